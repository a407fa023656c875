/*
 * Turns the pen and brush fields of a drawing record into a Qt pen and fill brush for a given
 * canvas.
 */
#include "foundation/draw/GdipPens.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/HatchPatterns.h"
#include "foundation/draw/PenDashes.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"

namespace {

// GDI+'s default miter limit, in pen widths.
constexpr double kMiterLimit = 10.0;

} // namespace

void SetupPen(QPen& pen, const ZCanvas* canvas, const TCanvasProp& prop)
{
    const auto w = vkl::PixelFloat(vkl::GdipPixels(canvas, prop.penWidthMm));
    // The pixel width has a lower limit of one, which also keeps it off 0, Qt's hairline width.
    const double width = vkl::PenPixelWidth(w);
    pen.setColor(QColor::fromRgba(ColorToArgb(prop.penColor)));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(kMiterLimit);
    if (prop.penStyle == vkl::PenStyleNone) {
        pen.setStyle(Qt::NoPen);
        return;
    }
    // Qt measures dash patterns in pen widths, so the gap is passed as a factor of the final
    // width; the width must be settled first.
    const QList<double> dashes = vkl::PenDashPattern(prop.penStyle, vkl::PenGapFactor(width));
    if (dashes.isEmpty())
        pen.setStyle(Qt::SolidLine);
    else
        pen.setDashPattern(dashes);
}

std::unique_ptr<QBrush> CreateFillBrush(const TCanvasProp& prop, const ZCanvas* canvas)
{
    const int style = prop.brushStyle;
    const QRgb fore = ColorToArgb(prop.brushColor);
    if (style == vkl::FillStyleSolid)
        return std::make_unique<QBrush>(QColor::fromRgba(fore));
    // The null result means no fill, and callers have to test for it.
    if (style < vkl::FillStyleFirstHatch || style > vkl::FillStyleLastHatch)
        return nullptr;
    const QRgb back = ColorToArgb(prop.hatchBackColor);
    double dpiX = vkl::HatchScreenDpi, dpiY = vkl::HatchScreenDpi;
    // Both resolutions must be positive, otherwise both stay at the screen value; the two are
    // never mixed.
    if (canvas != nullptr && canvas->DpiX() > 0 && canvas->DpiY() > 0) {
        dpiX = canvas->DpiX();
        dpiY = canvas->DpiY();
    }
    return std::make_unique<QBrush>(vkl::HatchBrush(style - vkl::FillStyleFirstHatch, fore, back, dpiX, dpiY));
}
