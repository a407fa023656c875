/*
 * Carries one update from the start timer or a button click to the final message. btnUpSoftClick
 * passes the address to DownloadAndInstall, which starts a TDownloadThread; its signals move the
 * progress bar, and its finished signal leads to DownloadFinished. That keeps the signature in
 * signature_, lets ExtractUpdatePackage check signature, release and running program in that order
 * before installing, and ends in Done. busy_ spans all this and holds off a second click, while
 * closing_ makes a late finished signal end quietly.
 */
#include "updater/TfmMainUpSoft.h"

#include "updater/PackageSignature.h"
#include "updater/ProgramWatch.h"
#include "updater/ReleaseManifest.h"
#include "updater/TDownloadThread.h"
#include "updater/UpSoftError.h"
#include "updater/UpSoftPrompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("提示");
const QString ProgressText = QStringLiteral("下载进度");
// The bar has a fixed range instead of the byte count, because QProgressBar works in int and a
// size is a qint64.
constexpr int ProgressSteps = 10000;

// A raised panel, as the window's two panels are drawn.
QFrame* Panel(const QString& name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

QToolButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TfmMainUpSoft::TfmMainUpSoft(const QString& address, UpSoftOptions options, QWidget* parent)
    : QWidget(parent), address_(address), options_(std::move(options))
{
    if (options_.folder.isEmpty())
        options_.folder = QCoreApplication::applicationDirPath();
    // File names are appended by plain joining, so the slash is needed: without it "/opt/app"
    // would give "/opt/appupsoft.zip".
    if (!options_.folder.endsWith(QLatin1Char('/')))
        options_.folder += QLatin1Char('/');
    if (!options_.programRunning) {
        // Needs the completed folder, so it comes after the steps above. The lambda holds its own
        // copy of the path and not the window, since the download thread calls it too.
        const QString program = upsoft::DrawingProgramFile(options_.folder);
        options_.programRunning = [program] { return upsoft::IsProgramRunning(program); };
    }
    if (options_.installedRelease.isEmpty())
        options_.installedRelease = upsoft::InstalledRelease();
    if (!options_.prompt)
        ownPrompt_ = std::make_unique<upsoft::TopmostMessageBox>(this);
    prompt_ = options_.prompt ? options_.prompt : ownPrompt_.get();

    BuildControls();

    tmrStartdown = new QTimer(this);
    tmrStartdown->setObjectName(QStringLiteral("tmrStartdown"));
    tmrStartdown->setInterval(100);
    connect(tmrStartdown, &QTimer::timeout, this, &TfmMainUpSoft::tmrStartdownTimer);
    tmrStartdown->start();
}

// Defined here, where TDownloadThread is a complete type: the header just declares it, so the
// unique_ptr could not delete it there.
TfmMainUpSoft::~TfmMainUpSoft() = default;

void TfmMainUpSoft::BuildControls()
{
    setObjectName(QStringLiteral("fmMainUpSoft"));
    setWindowTitle(QStringLiteral("自动升级"));
    // Only the system menu among the title bar's buttons: no minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(501, 272);

    pnlCenter = Panel(QStringLiteral("pnlCenter"), this);
    lbl1 = new QLabel(QStringLiteral("升级成功后,请重新运行软件！"), pnlCenter);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont big = lbl1->font();
    big.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC")});
    big.setPixelSize(21);
    big.setBold(true);
    lbl1->setFont(big);
    QPalette red = lbl1->palette();
    red.setColor(QPalette::WindowText, QColor(0xff, 0, 0));
    lbl1->setPalette(red);
    lbl1->setAlignment(Qt::AlignCenter);

    btnUpSoft = Button(QStringLiteral("btnUpSoft"), QStringLiteral("开始升级"), pnlCenter);
    btnUpSoft->setFixedSize(103, 57);
    lblProg = new QLabel(ProgressText, pnlCenter);
    lblProg->setObjectName(QStringLiteral("lblProg"));
    progDownfile = new QProgressBar(pnlCenter);
    progDownfile->setObjectName(QStringLiteral("progDownfile"));
    progDownfile->setRange(0, ProgressSteps);
    progDownfile->setValue(0);
    progDownfile->setTextVisible(false);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 18, 16, 6);
    content->addWidget(lbl1);
    content->addStretch(1);
    content->addWidget(btnUpSoft, 0, Qt::AlignHCenter);
    content->addStretch(1);
    content->addWidget(lblProg);
    auto* center = new QVBoxLayout(pnlCenter);
    center->setContentsMargins(2, 2, 2, 2);
    center->setSpacing(0);
    center->addLayout(content, 1);
    center->addWidget(progDownfile);

    pnlBot = Panel(QStringLiteral("pnlBot"), this);
    pnlBot->setFixedHeight(47);
    btnExit = Button(QStringLiteral("btnExit"), QStringLiteral("退出"), pnlBot);
    btnExit->setFixedSize(88, 31);
    auto* bottom = new QHBoxLayout(pnlBot);
    bottom->setContentsMargins(8, 6, 14, 6);
    bottom->addStretch(1);
    bottom->addWidget(btnExit);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(pnlCenter, 1);
    form->addWidget(pnlBot);

    connect(btnUpSoft, &QToolButton::clicked, this, &TfmMainUpSoft::btnUpSoftClick);
    connect(btnExit, &QToolButton::clicked, this, &TfmMainUpSoft::btnExitClick);

    // The fixed size set above already applies, so width() and height() are right before the
    // window is shown. A free area of 1920 by 1040 at 0,0 has its centre at 959,519 and puts the
    // window at 709,383.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfmMainUpSoft::tmrStartdownTimer()
{
    // A QTimer repeats until it is stopped; without this the start would be tried again on each
    // tick.
    tmrStartdown->stop();
    btnUpSoftClick();
}

void TfmMainUpSoft::btnUpSoftClick()
{
    // busy_ stays set until DownloadFinished is through, message boxes included, so a click in
    // between cannot replace the thread whose result is in use.
    if (busy_)
        return;
    btnUpSoft->setEnabled(false);
    DownloadAndInstall(address_);
}

void TfmMainUpSoft::btnExitClick()
{
    close();
}

// Must not be called while busy_ is set: assigning idhtpDown destroys the earlier thread object,
// and that cancels a transfer still running.
void TfmMainUpSoft::DownloadAndInstall(const QString& address)
{
    busy_ = true;
    TDownloadThread::Request request;
    request.address = address;
    request.zipFile = options_.folder + QStringLiteral("upsoft.zip");
    request.packageLimits = options_.packageLimits;
    request.signatureLimits = options_.signatureLimits;
    request.programRunning = options_.programRunning;
    request.programExitWaitMs = options_.programExitWaitMs;
    idhtpDown = std::make_unique<TDownloadThread>(std::move(request));
    connect(idhtpDown.get(), &TDownloadThread::WorkBegin, this, &TfmMainUpSoft::idhtpDownWorkBegin);
    connect(idhtpDown.get(), &TDownloadThread::Work, this, &TfmMainUpSoft::idhtpDownWork);
    connect(idhtpDown.get(), &TDownloadThread::WorkEnd, this, &TfmMainUpSoft::idhtpDownWorkEnd);
    connect(idhtpDown.get(), &TDownloadThread::WaitingForProgram, this,
            [this] { lblProg->setText(QStringLiteral("正在等待软件退出……")); });
    connect(idhtpDown.get(), &QThread::finished, this, &TfmMainUpSoft::DownloadFinished);
    idhtpDown->start();
}

void TfmMainUpSoft::DownloadFinished()
{
    const TDownloadThread::Result& result = idhtpDown->GetResult();
    lblProg->setText(ProgressText);
    // closeEvent may have waited for the thread while this signal was still queued; then no
    // message appears and nothing is installed.
    if (closing_) {
        busy_ = false;
        return;
    }
    if (!result.downloaded) {
        Message(result.error, true);
        Done(false);
        return;
    }
    // ExtractUpdatePackage reads signature_, so it is set first. A signature that could not be
    // fetched is just logged: its empty bytes go on to the signature check, which decides.
    signature_ = result.signature;
    if (!result.signatureError.isEmpty())
        qWarning("ZqAutoUpSoft: no signature for the package: %s", qUtf8Printable(result.signatureError));
    const bool installed = ExtractUpdatePackage(options_.folder + QStringLiteral("upsoft.zip"), options_.folder);
    // Where ExtractUpdatePackage has already shown a reason, a failure gives the user two
    // messages; a failed signature check is logged there and brings up this one alone.
    if (installed) {
        Message(QStringLiteral("升级成功,请重新运行软件！"), true);
    } else {
        Message(QStringLiteral("升级失败！"), true);
    }
    Done(installed);
}

void TfmMainUpSoft::Done(bool success)
{
    // On success closeEvent's wait returns at once, because the thread has ended. After a failure
    // the window stays open, and the button starts a complete new download.
    busy_ = false;
    if (success) {
        close();
        return;
    }
    btnUpSoft->setEnabled(true);
}

bool TfmMainUpSoft::ExtractUpdatePackage(const QString& zipPath, const QString& folder)
{
    // The package is looked at through one mapping of its file: the bytes
    // whose signature is checked are the bytes that are unpacked.
    QFile file(zipPath);
    // Stays null when the file cannot be opened, is empty, exceeds the package limit or cannot be
    // mapped; Open then returns no archive, so these cases share one message with a damaged zip.
    const uchar* data = nullptr;
    qint64 size = 0;
    if (file.open(QIODevice::ReadOnly)) {
        size = file.size();
        if (size > 0 && size <= options_.packageLimits.maxBytes)
            data = file.map(0, size);
    }
    // The archive reads straight from the mapping, which ends with file; file is declared earlier
    // and so is destroyed later.
    const std::unique_ptr<upsoft::TUpdateArchive> archive = upsoft::TUpdateArchive::Open(data, size);
    if (!archive) {
        Message(QStringLiteral("不是有效的备份压缩文件！"), false);
        return false;
    }
    const QByteArray key = options_.publicKey.value_or(upsoft::ReleasePublicKey());
    if (!upsoft::VerifyPackageSignature(data, size, signature_, key)) {
        qWarning("ZqAutoUpSoft: %s is not signed by the publisher; nothing was unpacked", qUtf8Printable(zipPath));
        return false;
    }
    // What the signed package says it holds decides whether it is an update
    // at all: an older release, even one properly signed, is not installed.
    const std::optional<QByteArray> manifest =
        archive->ReadFile(upsoft::ReleaseManifestName, upsoft::ReleaseManifestLimit);
    const std::optional<QString> release = manifest ? upsoft::ManifestRelease(*manifest) : std::nullopt;
    if (!release) {
        Message(QStringLiteral("升级包中没有说明版本的“%1”，已拒绝。").arg(QLatin1String(upsoft::ReleaseManifestName)),
                false);
        return false;
    }
    if (!upsoft::IsNewerRelease(*release, options_.installedRelease)) {
        Message(
            QStringLiteral("升级包的版本 %1 不比已安装的版本 %2 新，已拒绝。").arg(*release, options_.installedRelease),
            false);
        return false;
    }
    try {
        // Asked again although the download thread has waited: that wait can give up, and the
        // program can be started in the meantime. Throwing sends this case through the same
        // handler as a failed install.
        if (options_.programRunning())
            throw upsoft::UpSoftError(QStringLiteral("软件仍在运行，无法替换它的文件。请退出软件后再点击“开始升级”。"));
        archive->InstallInto(folder, options_.extractLimits);
    } catch (const upsoft::UpSoftError& error) {
        Message(error.Text(), false);
        return false;
    }
    return true;
}

void TfmMainUpSoft::idhtpDownWorkBegin(qint64 expected)
{
    progressMax_ = expected;
    progDownfile->setValue(0);
}

void TfmMainUpSoft::idhtpDownWork(qint64 count)
{
    qint64 percent = 0;
    if (progressMax_ > 0) {
        // Clamped so that a count beyond the expected size stays at 100%. Multiplying before
        // dividing keeps the fraction: 2,000,000 of 8,000,000 bytes gives 2500 of 10000 steps and
        // 25%.
        const qint64 position = qBound<qint64>(0, count, progressMax_);
        progDownfile->setValue(static_cast<int>(position * ProgressSteps / progressMax_));
        percent = position * 100 / progressMax_;
    }
    lblProg->setText(ProgressText + QString::number(percent) + QLatin1Char('%'));
}

void TfmMainUpSoft::idhtpDownWorkEnd()
{
    progDownfile->setValue(0);
    lblProg->setText(ProgressText);
}

void TfmMainUpSoft::Message(const QString& text, bool warning)
{
    prompt_->ShowMessage(text, Caption, warning ? upsoft::UpSoftIcon::Warning : upsoft::UpSoftIcon::Information);
}

void TfmMainUpSoft::closeEvent(QCloseEvent* event)
{
    // A download under way is abandoned: its temporary file goes, and nothing
    // is unpacked.
    closing_ = true;
    // A window closed before the first tick must not start a download afterwards.
    tmrStartdown->stop();
    if (idhtpDown) {
        idhtpDown->Cancel();
        // Blocks the window's thread until run() has returned; Cancel comes first to keep that
        // short.
        idhtpDown->wait();
    }
    event->accept();
}
