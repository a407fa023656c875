/*
 * Creates and frees the one screen canvas and publishes it, with the screen resolution, through
 * the globals ScreenDpiX and DrawModeScreenCanvas. The holder owns the canvas; the global pointer
 * only borrows it.
 */
#include "foundation/draw/DrawingLayer.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZScrCanvas.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

constexpr double kDefaultScreenDpi = 96.0;

std::unique_ptr<ZScrCanvas>& ScreenCanvasHolder()
{
    static std::unique_ptr<ZScrCanvas> canvas;
    return canvas;
}

double PrimaryScreenDpi()
{
    if (qGuiApp == nullptr)
        return kDefaultScreenDpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->logicalDotsPerInchX() <= 0.0)
        return kDefaultScreenDpi;
    return screen->logicalDotsPerInchX();
}

} // namespace

namespace vkl {

ScreenMetrics StartDrawingLayer()
{
    return StartDrawingLayer(PrimaryScreenDpi());
}

ScreenMetrics StartDrawingLayer(double screenDpi)
{
    StopDrawingLayer();
    // A zero, negative or NaN resolution fails this comparison and falls back to 96.
    ScreenDpiX = screenDpi > 0.0 ? screenDpi : kDefaultScreenDpi;
    auto& holder = ScreenCanvasHolder();
    holder = std::make_unique<ZScrCanvas>();
    DrawModeScreenCanvas = holder.get();
    ScreenMetrics screen;
    screen.dpiX = ScreenDpiX;
    // Needs the canvas created above; at 96 dpi one millimetre is 1 / 25.4 × 96, about 3.78
    // pixels.
    screen.pickTolerancePx = CanvasMmToPixels(DrawModeScreenCanvas, 1.0);
    return screen;
}

void StopDrawingLayer()
{
    // Cleared before the canvas is freed, so the global never points to a destroyed object.
    DrawModeScreenCanvas = nullptr;
    ScreenCanvasHolder().reset();
}

} // namespace vkl
