#include "foundation/text/FontSubstitutions.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace vkl {

void RegisterFontSubstitutions()
{
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const char16_t* serifFaces[] = {u"宋体", u"SimSun", u"新宋体", u"NSimSun"};
    const char16_t* sansFaces[] = {u"黑体",     u"SimHei",      u"微软雅黑", u"Microsoft YaHei", u"楷体",
                                   u"KaiTi",    u"楷体_GB2312", u"仿宋",     u"FangSong",        u"仿宋_GB2312",
                                   u"隶书",     u"LiSu",        u"幼圆",     u"YouYuan",         u"华文宋体",
                                   u"华文楷体", u"华文仿宋",    u"华文细黑", u"STSong",          u"STKaiti"};
    // The Latin faces of Windows dialogs, and "Sans Serif", the user-interface
    // face Qt starts with where no desktop names one: their Latin text in a
    // Latin face, their Chinese text in the Simplified Chinese one (the plain
    // fallback takes the Japanese glyph variants under a non-Chinese locale).
    const char16_t* dialogFaces[] = {u"Tahoma", u"Segoe UI", u"MS Shell Dlg", u"MS Shell Dlg 2", u"Sans Serif"};
    for (const char16_t* face : dialogFaces)
        QFont::insertSubstitutions(QString::fromUtf16(face), {QStringLiteral("DejaVu Sans"), sans});
    for (const char16_t* face : serifFaces)
        QFont::insertSubstitution(QString::fromUtf16(face), serif);
    for (const char16_t* face : sansFaces)
        QFont::insertSubstitution(QString::fromUtf16(face), sans);
}

} // namespace vkl
