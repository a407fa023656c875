/*
 * Builds a fixed-size dialog by hand, without layouts, and fills in its texts each time it is
 * shown. The constructor creates and places the controls but leaves the title, version, telephone
 * and link texts empty. showEvent then calls FormShow, which reads them and resizes the controls
 * to fit, so the constructor itself reads nothing from the data folder.
 */
#include "app/TAboutBox.h"

#include "app/ToolGlyphs.h"
#include "app/Vklpublicvar.h"
#include "foundation/base/Utilities.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

const QColor kSkyBlue(166, 202, 240);

void SetTextColour(QWidget* widget, const QColor& colour)
{
    // palette() gives a copy, so it must be set back to take effect. Both roles are changed
    // because labels draw their text with WindowText and tool buttons with ButtonText.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFont PixelFont(const QString& family, int pixels)
{
    QFont font(family);
    // A size in pixels keeps the text in step with the fixed pixel positions, whatever the
    // screen's font resolution.
    font.setPixelSize(pixels);
    return font;
}

QPixmap ProgramPicture(int side, qreal ratio)
{
    // The pixmap holds device pixels while the painter works in logical ones: side 48 at ratio 1.5
    // gives 72 x 72 pixels, still painted as 0 to 48. The ratio must therefore be set before the
    // painter is opened.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so it is cleared before the glyph is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    vkl::PaintGlyph(painter, QStringLiteral("ProgramIcon"), QRectF(0, 0, side, side));
    return pixmap;
}

} // namespace

TAboutBox::TAboutBox(const QString& appDir, QWidget* parent) : QDialog(parent), appDir_(appDir)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(352, 256);
    QPalette background = palette();
    background.setColor(QPalette::Window, kSkyBlue);
    setPalette(background);
    setAutoFillBackground(true);

    constexpr int kBottomHeight = 41;
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFrameShape(QFrame::Panel);
    pnlTop->setFrameShadow(QFrame::Sunken);
    pnlTop->setGeometry(0, 0, width(), height() - kBottomHeight);

    ProgramIcon = new QLabel(pnlTop);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(12, 16, 48, 48);
    ProgramIcon->setPixmap(ProgramPicture(48, devicePixelRatioF()));

    lblSoftname = new QLabel(pnlTop);
    lblSoftname->setObjectName(QStringLiteral("lblSoftname"));
    lblSoftname->setTextFormat(Qt::PlainText); // from the branding file, never markup
    lblSoftname->setFont(PixelFont(QStringLiteral("隶书"), 21));
    SetTextColour(lblSoftname, Qt::red);
    lblSoftname->move(74, 16);

    Version = new QLabel(pnlTop);
    Version->setObjectName(QStringLiteral("Version"));
    Version->move(74, 46);

    lbTEL = new QLabel(pnlTop);
    lbTEL->setObjectName(QStringLiteral("lbTEL"));
    lbTEL->setTextFormat(Qt::PlainText);
    lbTEL->setFont(PixelFont(QStringLiteral("黑体"), 15));
    SetTextColour(lbTEL, Qt::blue);
    lbTEL->move(91, 154);

    WebBut = new QToolButton(pnlTop);
    WebBut->setObjectName(QStringLiteral("WebBut"));
    WebBut->setAutoRaise(true);
    WebBut->setGeometry(76, 172, 165, 22);
    WebBut->setCursor(Qt::PointingHandCursor);
    QFont linkFont(QStringLiteral("宋体"));
    linkFont.setUnderline(true);
    WebBut->setFont(linkFont);
    SetTextColour(WebBut, Qt::blue);
    connect(WebBut, &QToolButton::clicked, this, &TAboutBox::WebButClick);

    pnlbot = new QWidget(this);
    pnlbot->setObjectName(QStringLiteral("pnlbot"));
    pnlbot->setGeometry(0, height() - kBottomHeight, width(), kBottomHeight);

    btnExit = new QToolButton(pnlbot);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setText(QStringLiteral("退出"));
    btnExit->setAutoRaise(true);
    // Centred in the strip's height, (41 - 25) / 2 = 8, and 12 pixels from its right edge: 352 -
    // 87 + 75 = 340.
    btnExit->setGeometry(pnlbot->width() - 87, (kBottomHeight - 25) / 2, 75, 25);
    connect(btnExit, &QToolButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, and again on every later show.
    FormShow();
    QDialog::showEvent(event);
}

void TAboutBox::FormShow()
{
    lblSoftname->setText(GetAppTitle(appDir_));
    // No layout manages the labels, so each one must be resized after its text changes or the text
    // would be cut off.
    lblSoftname->adjustSize();
    lbTEL->setText(GetTelText(appDir_));
    lbTEL->adjustSize();
    const QString site = GetWebSiteText(appDir_);
    // The text comes first because the width below is measured from it.
    WebBut->setText(site);
    // Wide enough for the whole address.
    WebBut->resize(std::max(165, WebBut->sizeHint().width()), 22);
    WebBut->setVisible(!site.isEmpty());
    Version->setText(QStringLiteral("版本号：") + GetFileVersionText(QCoreApplication::applicationFilePath()));
    Version->adjustSize();
}

void TAboutBox::WebButClick()
{
    QDesktopServices::openUrl(QUrl(vkl::BuiltInWebSite()));
}
