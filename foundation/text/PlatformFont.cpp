/*
 * Converts the font object to a QFont and back. Sizes are whole points here, so a fractional or
 * pixel-based size is rounded when a QFont is taken over.
 */
#include "foundation/text/PlatformFont.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"

namespace vkl {

namespace {

constexpr uint8_t PitchFixed = 2;
constexpr uint8_t QualityNonAntialiased = 3;
constexpr uint8_t QualityAntialiased = 4;
// Resolution at which a QFont given in pixels converts to points.
constexpr double PixelFontDpi = 96.0;

} // namespace

QFont PlatformFont::ToQFont() const
{
    QFont font(name);
    // QFont accepts only positive point sizes; otherwise its default size stays.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setFixedPitch(pitch == PitchFixed);
    if (quality == QualityNonAntialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (quality >= QualityAntialiased)
        font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void PlatformFont::AssignQFont(const QFont& font)
{
    name = font.family();
    // A font set in pixels reports −1 points, so its pixel size is converted instead: 16 pixels ×
    // 72 / 96 = 12 points.
    if (font.pointSizeF() > 0)
        size = static_cast<int32_t>(RoundInt(font.pointSizeF()));
    else if (font.pixelSize() > 0)
        size = static_cast<int32_t>(RoundInt(font.pixelSize() * vkl::kPointsPerInch / PixelFontDpi));
    bold = font.bold();
    italic = font.italic();
    underline = font.underline();
    strikeOut = font.strikeOut();
    // Only a fixed pitch is reset, so a stored variable pitch (1) survives.
    if (font.fixedPitch())
        pitch = PitchFixed;
    else if (pitch == PitchFixed)
        pitch = 0;
}

} // namespace vkl
