/*
 * Measures for the screen through a tiny image, while the clip box comes from the primary screen's
 * size, asked anew at each call.
 */
#include "foundation/draw/ZScrCanvas.h"

#include "foundation/draw/CVklDrawMode.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

ZScrCanvas::ZScrCanvas() : surface_(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    surface_.setDotsPerMeterX(vkl::DotsPerMeter(ScreenDpiX));
    surface_.setDotsPerMeterY(vkl::DotsPerMeter(ScreenDpiX));
    surface_.fill(Qt::white);
    // Passing the resolution explicitly avoids the rounding of the image's whole dots per metre:
    // 96 dpi is stored as 3780, not 3779.53.
    Attach(&surface_, ScreenDpiX, ScreenDpiX);
}

ZScrCanvas::~ZScrCanvas()
{
    // End the painter while the surface still exists.
    Detach();
}

void ZScrCanvas::GetClipBox(double& left, double& top, double& right, double& bottom) const
{
    const QSize size = vkl::ScreenPixelSize();
    left = 0.0;
    top = 0.0;
    right = size.width();
    bottom = size.height();
}

namespace vkl {

QSize ScreenPixelSize()
{
    // Without an application object there is no screen to ask.
    if (qGuiApp == nullptr)
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize();
}

int DotsPerMeter(double dpi)
{
    return static_cast<int>(std::lround(dpi / 0.0254));
}

} // namespace vkl
