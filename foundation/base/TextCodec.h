// Conversion between wide text (QString) and the narrow text of stored files
// and ini files. Narrow text is always code page 936 (GBK): that is what the
// files in the field hold, whatever the locale of this machine.
#pragma once

#include <QByteArray>
#include <QString>

// Wide text to code page 936; the empty text when a character has no GBK
// form or the converter is missing.
QByteArray WStrToStr(const QString& wide);
// The same conversion, reporting failure: returns the empty text and sets
// `narrow` on success; otherwise returns the error text and leaves `narrow`
// as it was.
QString WStrToStrChecked(const QString& wide, QByteArray& narrow);
// Code page 936 to wide text, up to its first 0 character; the empty text
// for bytes that are not valid GBK.
QString StrToWStr(const QByteArray& narrow);
// The program's own wide string type is QString as well: as WStrToStr.
QByteArray UStrToStr(const QString& text);

namespace vkl {

// Text of the failures of WStrToStrChecked.
QString ConverterMissingText();
QString InvalidCharacterText(const QString& input);

// GB 18030 (a superset of GBK that can encode every character); false when
// the bytes are not valid GB 18030 or the converter is missing.
bool DecodeGb18030(const QByteArray& bytes, QString& text);
bool EncodeGb18030(const QString& text, QByteArray& bytes);

} // namespace vkl
