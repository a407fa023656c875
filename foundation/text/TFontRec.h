// The font of every text: face, size, colour and style, with its stored
// form (version 7, and the older versions the reader accepts), the Chinese
// type-size names and style names, and conversion to the font object of the
// user-interface layer.
#pragma once

#include "foundation/io/FileStream.h"
#include "foundation/text/PlatformFont.h"

#include <QString>

#include <cstdint>

namespace vkl {
// The character set every read of a font record ends with (GB 2312).
inline constexpr uint8_t ChineseCharset = 134;
} // namespace vkl

class TFontRec {
public:
    TFontRec() = default;
    TFontRec(const QString& face, int32_t size, int32_t colour);

    // Every field, angle included, is copied by the implicit copy operations.
    bool operator==(const TFontRec& other) const;

    uint8_t charset = 1; // 134 (GB 2312) after every read
    int32_t color = 0;   // 0x00BBGGRR
    QString faceName = QStringLiteral("宋体");
    float pointSize = 10.0f;
    int32_t intSize = 10; // not stored
    int32_t height = -11; // not stored
    int32_t bold = 0;     // the style flags count when they equal 1
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t strikeOut = 0;
    int32_t orientation = 0; // tenths of a degree
    uint8_t pitch = 0;
    uint8_t quality = 0;
    double angle = 0.0; // radians, the escapement of the text line
};

// The current record, version 7.
void WriteFontRec(const TFontRec& font, vkl::FileStream* handle);
// A record of any accepted version; then sets charset to vkl::ChineseCharset.
void ReadFontRec(TFontRec& font, vkl::FileStream* handle);

// The font layout of the older records (font record version 2, the older
// text and legend records) into a font object: int32 colour; int32 byte count
// and the face name in code page 936; int32 size in points. A size of −1 is
// followed by an int32 byte count and a component stream of one edit control
// whose font replaces the whole font object; any other negative size leaves
// the size alone. The font is the caller's: fields the stream does not reach
// keep their values, and a control stream that cannot be read leaves the font
// as the face name and colour made it.
void ReadOldFontRecord(vkl::FileStream* handle, vkl::PlatformFont& font);

// The Chinese size name within 1e-5 of the size, else the size with one decimal.
QString FontSizeToName(float points);
// The points of a size name, else the text's leading decimal number (0 when none).
float FontSizeFromName(const QString& text);
// "常规", "粗体", "倾斜", "粗偏斜体"; other texts leave both outputs unchanged.
void FontStyleFromName(const QString& text, int32_t& bold, int32_t& italic);
QString FontStyleToName(int32_t bold, int32_t italic);

void FontRecFromTFont(const vkl::PlatformFont& font, TFontRec& record);
void FontRecToTFont(const TFontRec& record, vkl::PlatformFont& font);

// Width and height in screen pixels of a text in the font; 0 for an empty text.
double TextWidthOnScreen(const QString& text, const vkl::PlatformFont& font);
double TextHeightOnScreen(const QString& text, const vkl::PlatformFont& font);

namespace vkl {

// The screen's horizontal resolution used by the two measurements above.
double TextMeasureDpi();

} // namespace vkl
