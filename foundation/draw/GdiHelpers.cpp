/*
 * Resolves Windows colour values into plain, ARGB and Qt colours, and converts lengths between
 * millimetres and device pixels at a canvas's resolution. Colour values are resolved through
 * ColorToRGBValue, which takes system colours from one table. The canvas conversions ask
 * CanvasResolution for the two resolutions first and return 0 after ReportNullDevice when there is
 * no device. How often that message appears depends on two per-thread variables kept by
 * DrawOperationScope, so an operation has to open its scope before its first conversion.
 */
#include "foundation/draw/GdiHelpers.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Prompt.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"

#include <array>

namespace {

constexpr double kMmZeroTolerance = 1e-6;
constexpr double kPixelZeroTolerance = 1e-8;
// A resolution this close to zero counts as not reported by the device.
constexpr double kResolutionZeroTolerance = 1e-6;

constexpr std::int32_t Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// The classic Windows colour scheme, by system colour index.
constexpr std::array<std::int32_t, 31> kSystemColors = {
    Rgb(200, 200, 200), // scroll bar
    Rgb(0, 0, 0),       // desktop
    Rgb(153, 180, 209), // active caption
    Rgb(191, 205, 219), // inactive caption
    Rgb(240, 240, 240), // menu
    Rgb(255, 255, 255), // window
    Rgb(100, 100, 100), // window frame
    Rgb(0, 0, 0),       // menu text
    Rgb(0, 0, 0),       // window text
    Rgb(0, 0, 0),       // caption text
    Rgb(180, 180, 180), // active border
    Rgb(244, 247, 252), // inactive border
    Rgb(171, 171, 171), // application workspace
    Rgb(0, 120, 215),   // highlight
    Rgb(255, 255, 255), // highlight text
    Rgb(240, 240, 240), // button face
    Rgb(160, 160, 160), // button shadow
    Rgb(109, 109, 109), // grey text
    Rgb(0, 0, 0),       // button text
    Rgb(0, 0, 0),       // inactive caption text
    Rgb(255, 255, 255), // button highlight
    Rgb(105, 105, 105), // 3-D dark shadow
    Rgb(227, 227, 227), // 3-D light
    Rgb(0, 0, 0),       // tooltip text
    Rgb(255, 255, 225), // tooltip background
    Rgb(0, 0, 0),       // (unused)
    Rgb(0, 102, 204),   // hot-tracked item
    Rgb(185, 209, 234), // active caption gradient
    Rgb(215, 228, 242), // inactive caption gradient
    Rgb(0, 120, 215),   // menu highlight
    Rgb(240, 240, 240), // menu bar
};

// Per thread: the bands of a redraw run their drawing operations on several
// threads at once, each with its own nesting.
thread_local int g_operationDepth = 0;
// True once the current outermost operation has shown the message; read only while
// g_operationDepth is above 0.
thread_local bool g_operationReported = false;

void ShowNullDeviceMessage()
{
    vkl::ShowMessage(QStringLiteral("HDC 出错！"), QStringLiteral("提示"), vkl::PromptIcon::Information);
}

// Both axes fall back to ScreenDpiX, so a device that reports neither resolution is measured with
// equal ones.
double ResolveZero(double dpi)
{
    return Compare(dpi, 0.0, kResolutionZeroTolerance) == 0 ? ScreenDpiX : dpi;
}

} // namespace

std::int32_t ColorToRGBValue(std::int32_t colour)
{
    // 0x8000000F has the low byte 15, button face, and gives Rgb(240, 240, 240). Low bytes from 31
    // up lie past the table and give 0, black.
    if (colour < 0)
        return vkl::SystemColor(colour & 0xFF);
    return colour;
}

std::uint32_t ColorToArgb(std::int32_t colour)
{
    const auto rgb = static_cast<std::uint32_t>(ColorToRGBValue(colour));
    const std::uint32_t red = rgb & 0xFFu;
    const std::uint32_t green = (rgb >> 8) & 0xFFu;
    const std::uint32_t blue = (rgb >> 16) & 0xFFu;
    // Red and blue change places: 0x000000FF, pure red, becomes 0xFFFF0000.
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

double MmToPixels(const ZCanvas* canvas, double mm)
{
    double rx = 0.0;
    double ry = 0.0;
    if (!vkl::CanvasResolution(canvas, rx, ry)) {
        vkl::ReportNullDevice();
        return 0.0;
    }
    return vkl::MmToPixelsAt(rx, ry, mm);
}

double PixelsToMm(const ZCanvas* canvas, double pixels)
{
    double rx = 0.0;
    double ry = 0.0;
    if (!vkl::CanvasResolution(canvas, rx, ry)) {
        vkl::ReportNullDevice();
        return 0.0;
    }
    return vkl::PixelsToMmAt(rx, ry, pixels);
}

double vkl::MmToPixelsAt(double dpiX, double dpiY, double mm)
{
    if (Compare(mm, 0.0, kMmZeroTolerance) == 0)
        return 0.0;
    // At 96 by 192 dpi, 25.4 mm is 96 and 192 pixels, so the result is 144.
    return (vkl::MmToPixels(mm, dpiX) + vkl::MmToPixels(mm, dpiY)) * 0.5;
}

double vkl::PixelsToMmAt(double dpiX, double dpiY, double pixels)
{
    if (Compare(pixels, 0.0, kPixelZeroTolerance) == 0)
        return 0.0;
    // Averages the two lengths, not the two resolutions: 96 pixels at 96 by 192 dpi are 25.4 and
    // 12.7 mm, giving 19.05.
    return (vkl::PixelsToMm(pixels, dpiX) + vkl::PixelsToMm(pixels, dpiY)) * 0.5;
}

double CanvasMmToPixels(const ZCanvas* canvas, double mm)
{
    return RoundDecimals(MmToPixels(canvas, mm), 6);
}

double CanvasPixelsToMm(const ZCanvas* canvas, double pixels)
{
    return RoundDecimals(PixelsToMm(canvas, pixels), 6);
}

namespace vkl {

std::int32_t SystemColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kSystemColors.size()))
        return 0;
    return kSystemColors[static_cast<std::size_t>(index)];
}

QColor ToQColor(std::int32_t colour)
{
    const std::int32_t rgb = ColorToRGBValue(colour);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return Rgb(c.red(), c.green(), c.blue());
}

bool CanvasResolution(const ZCanvas* canvas, double& dpiX, double& dpiY)
{
    // On failure dpiX and dpiY keep their old values, so a caller must test the result before
    // using them.
    if (canvas == nullptr || canvas->GetHdc() == nullptr)
        return false;
    dpiX = ResolveZero(canvas->DpiX());
    dpiY = ResolveZero(canvas->DpiY());
    return true;
}

DrawOperationScope::DrawOperationScope()
{
    // Only the step from depth 0 to 1 clears the flag; a nested scope leaves it set, so an inner
    // operation cannot bring the message up again.
    if (g_operationDepth++ == 0)
        g_operationReported = false;
}

DrawOperationScope::~DrawOperationScope()
{
    --g_operationDepth;
}

void ReportNullDevice()
{
    if (g_operationDepth > 0) {
        if (g_operationReported)
            return;
        // Set before the message is shown, so a further report on this thread while the message is
        // still open returns at once.
        g_operationReported = true;
    }
    ShowNullDeviceMessage();
}

bool CanvasReady(const ZCanvas* canvas)
{
    if (canvas == nullptr || canvas->GetHdc() == nullptr) {
        ReportNullDevice();
        return false;
    }
    // A device without a painter gives false without a message.
    return canvas->Painter() != nullptr;
}

} // namespace vkl
