#include "app/TfmSoftUpdate.h"

#include "app/StartUp.h"
#include "app/ToolGlyphs.h"
#include "app/Vklpublicvar.h"
#include "foundation/base/Prompt.h"
#include "foundation/net/HttpDownload.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr int kClientWidth = 636;
constexpr int kClientHeight = 269;
constexpr int kBottomHeight = 65;
const QColor kLinkBlue(0, 0, 255);

// The picture behind the notice: a light sky with a faint drawing grid.
QPixmap BackgroundPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(244, 249, 255));
    sky.setColorAt(1.0, QColor(203, 223, 247));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    for (int x = 0; x < size.width(); x += 24)
        p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 24)
        p.drawLine(0, y, size.width(), y);
    p.fillRect(QRect(0, size.height() - 3, size.width(), 3), QColor(29, 95, 191));
    return pixmap;
}

QToolButton* NewFlatButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

// A link-like button: underlined blue text.
void MakeLink(QToolButton* button, int pixelSize)
{
    QFont font = button->font();
    font.setPixelSize(pixelSize);
    font.setBold(false);
    font.setUnderline(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, kLinkBlue);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, kLinkBlue);
    button->setPalette(palette);
}

} // namespace

TfmSoftUpdate::TfmSoftUpdate(QWidget* owner) : TfmSoftUpdate(owner, QString(), QString(), QString()) {}

TfmSoftUpdate::TfmSoftUpdate(QWidget* owner, const QString& httpUrl, const QString& downloadUrl, const QString& exeUrl)
    : QDialog(owner), FHttpUrl(httpUrl), FDownloadUrl(downloadUrl), FExeUrl(exeUrl),
      updaterProgram_(DefaultUpdaterProgram())
{
    BuildForm();
    FormCreate();
}

QString TfmSoftUpdate::DefaultUpdaterProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("ZqAutoUpSoft"));
}

void TfmSoftUpdate::BuildForm()
{
    setObjectName(QStringLiteral("fmSoftUpdate"));
    setWindowTitle(QStringLiteral("软件更新"));
    // A title bar with the close button only, above the other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);
    // Every way out closes the notice, and closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);

    pnlbot = new QWidget(this);
    pnlbot->setObjectName(QStringLiteral("pnlbot"));
    pnlbot->setGeometry(0, kClientHeight - kBottomHeight, kClientWidth, kBottomHeight);
    btnOk = NewFlatButton(pnlbot, "btnOk", QStringLiteral("退出"));
    btnOk->setGeometry(kClientWidth - 124, (kBottomHeight - 30) / 2, 100, 30);
    QFont buttonFont = btnOk->font();
    buttonFont.setPixelSize(14);
    btnOk->setFont(buttonFont);
    connect(btnOk, &QToolButton::clicked, this, &TfmSoftUpdate::btnOkClick);

    pnlCenter = new QWidget(this);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
    pnlCenter->setGeometry(0, 0, kClientWidth, kClientHeight - kBottomHeight);
    Image1 = new QLabel(pnlCenter);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(pnlCenter->rect());
    Image1->setScaledContents(true);
    Image1->setPixmap(BackgroundPicture(pnlCenter->size()));

    grpDownfile = new QGroupBox(QStringLiteral("发现新版本"), pnlCenter);
    grpDownfile->setObjectName(QStringLiteral("grpDownfile"));
    grpDownfile->setGeometry(24, 20, 430, 160);
    QFont groupFont = grpDownfile->font();
    groupFont.setPixelSize(15);
    groupFont.setBold(true);
    grpDownfile->setFont(groupFont);

    btnDownloadfile = NewFlatButton(grpDownfile, "btnDownloadfile", QStringLiteral("可直接点击这里下载"));
    MakeLink(btnDownloadfile, 16);
    btnDownloadfile->setGeometry(24, 42, 382, 34);
    connect(btnDownloadfile, &QToolButton::clicked, this, &TfmSoftUpdate::btnDownloadfileClick);

    const QString siteName = QUrl(vkl::BuiltInWebSite()).host();
    btnHttp = NewFlatButton(grpDownfile, "btnHttp", QStringLiteral("或者到") + siteName + QStringLiteral("下载"));
    MakeLink(btnHttp, 16);
    btnHttp->setGeometry(24, 96, 382, 34);
    connect(btnHttp, &QToolButton::clicked, this, &TfmSoftUpdate::btnHttpClick);

    btnAutpSoft = NewFlatButton(pnlCenter, "btnAutpSoft", QStringLiteral("自动升级"));
    btnAutpSoft->setGeometry(486, 52, 125, 101);
    btnAutpSoft->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnAutpSoft->setIcon(vkl::GlyphIcon(QStringLiteral("btnAutpSoft")));
    btnAutpSoft->setIconSize(QSize(56, 56));
    QFont bigFont = btnAutpSoft->font();
    bigFont.setPixelSize(16);
    bigFont.setBold(true);
    btnAutpSoft->setFont(bigFont);
    connect(btnAutpSoft, &QToolButton::clicked, this, &TfmSoftUpdate::btnAutpSoftClick);
}

void TfmSoftUpdate::FormCreate()
{
    btnDownloadfile->setCursor(Qt::PointingHandCursor);
    btnHttp->setCursor(Qt::PointingHandCursor);
    // Both links go with the download link: without one neither is offered.
    grpDownfile->setEnabled(!FDownloadUrl.trimmed().isEmpty());
    btnAutpSoft->setVisible(!FExeUrl.trimmed().isEmpty());
}

void TfmSoftUpdate::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void TfmSoftUpdate::btnOkClick()
{
    close();
}

void TfmSoftUpdate::btnHttpClick()
{
    OpenLink(FHttpUrl);
    close();
}

void TfmSoftUpdate::btnDownloadfileClick()
{
    OpenLink(FDownloadUrl);
    close();
}

void TfmSoftUpdate::OpenLink(const QString& address)
{
    // The addresses come from the network: only a web address goes to the
    // desktop, never a file, a program or another scheme's handler.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (vkl::IsWebAddress(url))
        QDesktopServices::openUrl(url);
}

void TfmSoftUpdate::btnAutpSoftClick()
{
    const QFileInfo updater(updaterProgram_);
    if (!updater.isFile() || !updater.isExecutable()) {
        vkl::ShowMessage(QStringLiteral("没找到升级程序！"), QStringLiteral("提示"), vkl::PromptIcon::Information);
        return;
    }
    if (!vkl::AskYesNo(QStringLiteral("请确认文件是否保存，继续吗！"), QStringLiteral("自动关闭当前程序"),
                       vkl::PromptAnswer::No))
        return;
    close();
    // The updater replaces this program's files. It starts only once the
    // program's windows have closed as on a normal exit, with their save
    // questions; cancelling one keeps the program running and drops the
    // update. The updater itself waits until this process has ended.
    if (!CloseProgramWindows())
        return;
    // By its absolute path and without a shell: the package address is its
    // one argument, whatever characters it holds.
    if (!QProcess::startDetached(updater.absoluteFilePath(), {FExeUrl}, updater.absolutePath()))
        qWarning("The updater %s could not be started", qPrintable(updater.absoluteFilePath()));
    // Also when the notice opened during the start-up, before the event loop.
    vkl::EndProgram();
}

bool TfmSoftUpdate::CloseProgramWindows()
{
    QApplication::closeAllWindows();
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            return false;
    }
    return true;
}
