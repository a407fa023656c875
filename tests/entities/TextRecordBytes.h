// The text records built field by field: the style and box record
// the texts begin with, the older font layout and a component stream of one
// edit control as the older font records embed it.
#pragma once

#include "support/RecordBytes.h"

#include "foundation/base/TextCodec.h"
#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace vkl::test {

// The style record of a text in its defaults (no fill, no outline).
inline RecordBytes& TextStyle(RecordBytes& r, std::int32_t typeCode, const QString& name)
{
    return r.Int(-3).WideString(name).Int(typeCode).Int(0).Int(5).Float(0.5f).Int(1).Int(0).Int(0).Int(0);
}

// The box record (marker -1, style, corners in storage order) of an
// axis-parallel box with top-left (x, y), w wide and h high.
inline RecordBytes& TextBox(RecordBytes& r, std::int32_t typeCode, const QString& name, double x, double y, double w,
                            double h)
{
    r.Int(-1);
    TextStyle(r, typeCode, name);
    return r.Double(x).Double(y).Double(x + w).Double(y - h).Double(x).Double(y - h).Double(x + w).Double(y);
}

inline RecordBytes& GbkString(RecordBytes& r, const QString& text)
{
    return r.NarrowString(WStrToStr(text));
}

// The older font layout with a plain size.
inline RecordBytes& OldFont(RecordBytes& r, std::int32_t colour, const QString& face, std::int32_t size)
{
    r.Int(colour);
    return GbkString(r, face).Int(size);
}

inline QByteArray ShortString(const QByteArray& s)
{
    return QByteArray(1, static_cast<char>(s.size())) + s;
}

// A component stream of one edit control whose font is blue, bold and
// underlined "黑体", 20 pixels high (15 points at 96 dpi).
inline QByteArray EditControlStream()
{
    QByteArray s("TPF0");
    s += ShortString("TEdit") + ShortString("Edit1");
    s += ShortString("Left") + "\x02\x10";
    s += ShortString("Font.Charset") + "\x07" + ShortString("GB2312_CHARSET");
    s += ShortString("Font.Color") + "\x07" + ShortString("clBlue");
    s += ShortString("Font.Height") + "\x02\xEC";
    s += ShortString("Font.Name") + "\x06" + ShortString(WStrToStr(QStringLiteral("黑体")));
    s += ShortString("Font.Style") + "\x0B" + ShortString("fsBold") + ShortString("fsUnderline") + QByteArray(1, '\0');
    s += ShortString("TabOrder") + QByteArray("\x02\x00", 2);
    s += QByteArray(2, '\0'); // end of properties, end of children
    return s;
}

} // namespace vkl::test
