// The font object of the user-interface layer: everything a text font carries
// besides its geometry (face, whole-point size, colour, character set,
// character orientation, pitch, output quality and the four styles). Font
// records convert to and from it, the readers of older records fill one, and
// it becomes a QFont where text is measured or a font is chosen.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

namespace vkl {

struct PlatformFont {
    // A new font object: the program's default face at 9 points, black.
    QString name = QStringLiteral("宋体");
    int32_t size = 9;  // whole points
    int32_t color = 0; // 0x00BBGGRR
    uint8_t charset = 1;
    int32_t orientation = 0; // tenths of a degree
    uint8_t pitch = 0;       // 0 default, 1 variable, 2 fixed
    uint8_t quality = 0;     // 0 default ... 6 natural ClearType
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // A QFont of this face, point size and style.
    QFont ToQFont() const;
    // Takes face, point size, style and pitch from a QFont (a chosen font);
    // colour, character set, orientation and quality stay.
    void AssignQFont(const QFont& font);
};

} // namespace vkl
