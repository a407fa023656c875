// Colours, and millimetres against device pixels.
//
// Colour values are Windows colour values, 0x00BBGGRR; a negative value (top
// bit set) names a system colour whose index is the low byte. This unit is the
// one place where such values become Qt colours.
//
// Millimetres and pixels convert with the resolution of a canvas's device:
// the mean of its horizontal and vertical dots per inch. A canvas without a
// device converts to 0 and shows "HDC 出错！" (see DrawOperationScope for how
// often).
#pragma once

#include <QColor>

#include <cstdint>

class ZCanvas;

// The colour as a plain 0x00BBGGRR value: system colours resolved.
std::int32_t ColorToRGBValue(std::int32_t colour);
// The colour as 0xAARRGGBB with alpha 255 (any top byte of a plain value dropped).
std::uint32_t ColorToArgb(std::int32_t colour);

double MmToPixels(const ZCanvas* canvas, double mm);
double PixelsToMm(const ZCanvas* canvas, double pixels);
// The same, rounded to 6 decimals: the conversions the drawing code uses.
double CanvasMmToPixels(const ZCanvas* canvas, double mm);
double CanvasPixelsToMm(const ZCanvas* canvas, double pixels);

namespace vkl {

// The colour of a system colour index, from the classic Windows scheme; 0 for
// an index that names none.
std::int32_t SystemColor(int index);

// A colour value as an opaque Qt colour, system colours resolved.
QColor ToQColor(std::int32_t colour);
// An opaque Qt colour as a 0x00BBGGRR value (alpha dropped).
std::int32_t FromQColor(const QColor& colour);

// The conversions of MmToPixels and PixelsToMm for a resolution the caller
// has looked up once (CanvasResolution), for code that converts many values
// on one canvas.
double MmToPixelsAt(double dpiX, double dpiY, double mm);
double PixelsToMmAt(double dpiX, double dpiY, double pixels);

// The horizontal and vertical resolution a canvas measures with: the
// device's, or the screen's when the device reports none. False without a
// device.
bool CanvasResolution(const ZCanvas* canvas, double& dpiX, double& dpiY);

// One drawing operation (a shape, a text, a marker). While a scope is open a
// canvas without a device is reported once, however many values the
// operation converts; outside any scope every conversion reports it. Scopes
// nest: only the outermost one counts.
class DrawOperationScope {
public:
    DrawOperationScope();
    ~DrawOperationScope();
    DrawOperationScope(const DrawOperationScope&) = delete;
    DrawOperationScope& operator=(const DrawOperationScope&) = delete;
};

// Shows "HDC 出错！" (caption "提示") under the rule above.
void ReportNullDevice();

// True when the canvas has a device and a painter to draw with; otherwise
// reports the missing device (as above) and returns false, and the operation
// draws nothing.
bool CanvasReady(const ZCanvas* canvas);

} // namespace vkl
