/*
 * Walks a tagged binary byte stream once, front to back, and picks out the font settings of the
 * one component at its head. Reader is the cursor that the parsing functions share; a read past
 * the end returns false, and the callers pass that up until the whole parse fails. After the
 * signature and the component header, ReadProperties hands each name and value to
 * ApplyFontProperty, which keeps the font ones. Values of no interest are still parsed, since
 * nothing but their own structure tells where the next property begins.
 */
#include "foundation/io/ComponentStream.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/Units.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace vkl {

namespace {

// Value tags of the binary component stream.
enum ValueTag : uint8_t {
    TagNull = 0,
    TagList = 1,
    TagInt8 = 2,
    TagInt16 = 3,
    TagInt32 = 4,
    TagExtended = 5,
    TagString = 6,
    TagIdent = 7,
    TagFalse = 8,
    TagTrue = 9,
    TagBinary = 10,
    TagSet = 11,
    TagLString = 12,
    TagNil = 13,
    TagCollection = 14,
    TagSingle = 15,
    TagCurrency = 16,
    TagDate = 17,
    TagWString = 18,
    TagInt64 = 19,
    TagUtf8String = 20,
    TagDouble = 21,
};

// Nesting of lists and collections deeper than this is taken as damage.
constexpr int MaxNesting = 32;
// The resolution at which stored font heights (pixels) were written.
constexpr int StoredFontDpi = 96;

// One property value, as far as the font needs it.
struct Value {
    enum class Kind { Other, Integer, Ident, Text, Set } kind = Kind::Other;
    int64_t integer = 0;
    QString text;
    QStringList set;
};

// Cursor over the bytes. The checks compare a length with what is left, data_.size() - pos_,
// rather than adding it to pos_, so a huge stored length cannot overflow. A refused read leaves
// the position where it was, except where a length or count in front was already consumed.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : data_(bytes) {}

    bool AtEnd() const { return pos_ >= data_.size(); }

    bool Peek(uint8_t& byte) const
    {
        if (AtEnd())
            return false;
        byte = static_cast<uint8_t>(data_[pos_]);
        return true;
    }

    bool Byte(uint8_t& byte)
    {
        if (!Peek(byte))
            return false;
        ++pos_;
        return true;
    }

    bool Bytes(qsizetype n, QByteArray& out)
    {
        if (n < 0 || n > data_.size() - pos_)
            return false;
        out = data_.mid(pos_, n);
        pos_ += n;
        return true;
    }

    bool Skip(qsizetype n)
    {
        if (n < 0 || n > data_.size() - pos_)
            return false;
        pos_ += n;
        return true;
    }

    template <typename T> bool Number(T& value)
    {
        if (static_cast<qsizetype>(sizeof(T)) > data_.size() - pos_)
            return false;
        value = qFromLittleEndian<T>(data_.constData() + pos_);
        pos_ += sizeof(T);
        return true;
    }

    // A length byte and that many bytes.
    bool ShortString(QByteArray& out)
    {
        uint8_t n = 0;
        return Byte(n) && Bytes(n, out);
    }

    // An int32 count and count elements of `unit` bytes.
    bool LongBytes(qsizetype unit, QByteArray& out)
    {
        int32_t n = 0;
        // Dividing what is left by unit bounds the count before it is multiplied: with 7 bytes
        // left and unit 2, a count of 3 passes and 4 is refused.
        if (!Number(n) || n < 0 || n > (data_.size() - pos_) / unit)
            return false;
        return Bytes(static_cast<qsizetype>(n) * unit, out);
    }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

// Declared ahead because lists and collections hold values that may be lists or collections again.
bool ReadValue(Reader& reader, Value& value, int depth);

// Expects the tag to be consumed already and reads just the number behind it. The comma
// expressions store the result and yield true, so even a stored 0 counts as success.
bool ReadInteger(Reader& reader, uint8_t tag, int64_t& out)
{
    switch (tag) {
    case TagInt8: {
        // A signed byte: the sign extends.
        int8_t v = 0;
        return reader.Number(v) && ((out = static_cast<int64_t>(v)), true); // NOLINT(bugprone-signed-char-misuse)
    }
    case TagInt16: {
        int16_t v = 0;
        return reader.Number(v) && ((out = v), true);
    }
    case TagInt32: {
        int32_t v = 0;
        return reader.Number(v) && ((out = v), true);
    }
    case TagInt64: {
        int64_t v = 0;
        return reader.Number(v) && ((out = v), true);
    }
    default:
        return false;
    }
}

bool IsIntegerTag(uint8_t tag)
{
    return tag == TagInt8 || tag == TagInt16 || tag == TagInt32 || tag == TagInt64;
}

// Consumes the 0 that ends a list; true when it was there.
bool EndOfList(Reader& reader, bool& ended)
{
    uint8_t next = 0;
    if (!reader.Peek(next))
        return false;
    // The same zero byte is a null value in a list and the length of an empty name in a run of
    // properties, so one test ends both. Any other byte stays unread for the caller.
    ended = next == TagNull;
    if (ended)
        reader.Skip(1);
    return true;
}

// Entered after the list's tag was read. Elements go one level deeper, which is how ReadValue can
// stop runaway nesting.
bool SkipList(Reader& reader, int depth)
{
    for (;;) {
        bool ended = false;
        if (!EndOfList(reader, ended))
            return false;
        if (ended)
            return true;
        Value ignored;
        if (!ReadValue(reader, ignored, depth + 1))
            return false;
    }
}

// Name and value pairs up to the empty name that ends them; `apply` sees each.
template <typename Apply> bool ReadProperties(Reader& reader, int depth, Apply apply)
{
    for (;;) {
        bool ended = false;
        if (!EndOfList(reader, ended))
            return false;
        if (ended)
            return true;
        QByteArray name;
        Value value;
        if (!reader.ShortString(name) || !ReadValue(reader, value, depth + 1))
            return false;
        apply(QString::fromLatin1(name), value);
    }
}

// Each item is an optional integer, then a TagList byte, then properties up to an empty name; a
// zero byte where an item would start ends the collection.
bool SkipCollection(Reader& reader, int depth)
{
    for (;;) {
        bool ended = false;
        if (!EndOfList(reader, ended))
            return false;
        if (ended)
            return true;
        uint8_t tag = 0;
        // Cannot fail: EndOfList has just seen a byte here. An integer tag must then be skipped
        // before ReadInteger, which starts behind it.
        reader.Peek(tag);
        if (IsIntegerTag(tag)) {
            int64_t order = 0;
            reader.Skip(1);
            if (!ReadInteger(reader, tag, order))
                return false;
        }
        if (!reader.Byte(tag) || tag != TagList)
            return false;
        // The empty callback keeps an item's properties from reaching the font, even if one is
        // called Font.Name. Their values are read at depth + 2.
        if (!ReadProperties(reader, depth + 1, [](const QString&, const Value&) {}))
            return false;
    }
}

bool ReadSet(Reader& reader, QStringList& names)
{
    for (;;) {
        QByteArray name;
        if (!reader.ShortString(name))
            return false;
        if (name.isEmpty())
            return true;
        names.push_back(QString::fromLatin1(name));
    }
}

bool ReadText(Reader& reader, uint8_t tag, QString& text)
{
    QByteArray bytes;
    switch (tag) {
    case TagString:
        if (!reader.ShortString(bytes))
            return false;
        text = StrToWStr(bytes);
        return true;
    case TagLString:
        if (!reader.LongBytes(1, bytes))
            return false;
        text = StrToWStr(bytes);
        return true;
    case TagUtf8String:
        if (!reader.LongBytes(1, bytes))
            return false;
        text = QString::fromUtf8(bytes);
        return true;
    case TagWString:
        if (!reader.LongBytes(2, bytes))
            return false;
        // The count in the stream is of 16-bit units, so bytes.size() is even and no half unit is
        // lost.
        text.resize(bytes.size() / 2);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<uint16_t>(bytes.constData() + 2 * i));
        return true;
    default:
        return false;
    }
}

bool ReadValue(Reader& reader, Value& value, int depth)
{
    // Properties of the component start at depth 1, so a value at depth 32 is still read and one
    // at 33 fails the parse; this bounds the stack the recursion can use.
    if (depth > MaxNesting)
        return false;
    uint8_t tag = 0;
    if (!reader.Byte(tag))
        return false;
    switch (tag) {
    case TagNull:
    case TagFalse:
    case TagTrue:
    case TagNil:
        return true;
    case TagInt8:
    case TagInt16:
    case TagInt32:
    case TagInt64:
        value.kind = Value::Kind::Integer;
        return ReadInteger(reader, tag, value.integer);
    // The sizes of the skipped numbers must match the format exactly; one byte off and the next
    // name would be read from the wrong place.
    case TagExtended:
        return reader.Skip(10);
    case TagSingle:
        return reader.Skip(4);
    case TagCurrency:
    case TagDate:
    case TagDouble:
        return reader.Skip(8);
    case TagIdent: {
        QByteArray ident;
        value.kind = Value::Kind::Ident;
        return reader.ShortString(ident) && ((value.text = QString::fromLatin1(ident)), true);
    }
    case TagString:
    case TagLString:
    case TagWString:
    case TagUtf8String:
        value.kind = Value::Kind::Text;
        return ReadText(reader, tag, value.text);
    case TagBinary: {
        QByteArray ignored;
        return reader.LongBytes(1, ignored);
    }
    case TagSet:
        value.kind = Value::Kind::Set;
        return ReadSet(reader, value.set);
    case TagList:
        return SkipList(reader, depth);
    case TagCollection:
        return SkipCollection(reader, depth);
    default:
        // The length of an unknown value cannot be told, so the parse cannot go on behind it.
        return false;
    }
}

bool SameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Linear search that ignores case. No match gives nullopt rather than 0, since 0 is a real code in
// these tables.
template <typename T, size_t N>
std::optional<int64_t> Lookup(const std::pair<const char*, T> (&table)[N], const QString& ident)
{
    for (const auto& [name, code] : table) {
        if (SameName(ident, name))
            return static_cast<int64_t>(code);
    }
    return std::nullopt;
}

const std::pair<const char*, int> CharsetNames[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129},    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},      {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},      {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},  {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

// Named colours as 0x00BBGGRR; the system colours of texts and windows are
// resolved to the values they have on a standard desktop.
const std::pair<const char*, int> ColorNames[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000},         {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},          {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},          {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},          {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},         {"clMedGray", 0xA4A0A0},
    {"clWindowText", 0x000000}, {"clBtnText", 0x000000}, {"clCaptionText", 0x000000},   {"clMenuText", 0x000000},
    {"clInfoText", 0x000000},   {"clWindow", 0xFFFFFF},  {"clHighlightText", 0xFFFFFF}, {"clGrayText", 0x6D6D6D},
};

const std::pair<const char*, int> PitchNames[] = {{"fpDefault", 0}, {"fpVariable", 1}, {"fpFixed", 2}};

const std::pair<const char*, int> QualityNames[] = {
    {"fqDefault", 0},          {"fqDraft", 1},       {"fqProof", 2},
    {"fqNonAntialiased", 3},   {"fqAntialiased", 4}, {"fqClearType", 5},
    {"fqClearTypeNatural", 6},
};

// Integers are returned as stored and ignore identCode. Callers may work that out beforehand even
// for an integer: its text is empty, so the lookup finds nothing. Any other kind gives nullopt,
// which leaves the font field alone.
std::optional<int64_t> Code(const Value& value, std::optional<int64_t> identCode)
{
    if (value.kind == Value::Kind::Integer)
        return value.integer;
    if (value.kind == Value::Kind::Ident)
        return identCode;
    return std::nullopt;
}

// Colours stored as numbers: system colours (high byte 0xFF) take their
// standard value, text black, everything else keeps its low three bytes.
int32_t ColorFromNumber(int64_t number)
{
    // Negative 32-bit values arrive sign-extended and the mask still sees their high byte:
    // -16777211 is 0xFF000005, whose low byte 5 gives white, while -16777208 (0xFF000008) gives
    // black.
    if ((number & 0xFF000000) == 0xFF000000)
        return (number & 0xFF) == 5 ? 0xFFFFFF : 0;
    return static_cast<int32_t>(number & 0xFFFFFF);
}

// A font property whose value has an unexpected kind or an unknown identifier leaves its field as
// it was. A name met twice takes the later usable value.
void ApplyFontProperty(const QString& name, const Value& value, PlatformFont& font)
{
    if (SameName(name, "Font.Name") && value.kind == Value::Kind::Text) {
        font.name = value.text;
    } else if (SameName(name, "Font.Charset")) {
        if (auto code = Code(value, Lookup(CharsetNames, value.text)))
            font.charset = static_cast<uint8_t>(*code);
    } else if (SameName(name, "Font.Color")) {
        if (value.kind == Value::Kind::Integer)
            font.color = ColorFromNumber(value.integer);
        else if (auto code = Code(value, Lookup(ColorNames, value.text)))
            font.color = static_cast<int32_t>(*code);
    } else if (SameName(name, "Font.Height") && value.kind == Value::Kind::Integer) {
        // Heights are pixels at the resolution the stream was written with.
        // Held to a large size before the sign is dropped, so that no stored value overflows.
        constexpr int64_t MaxPixels = 1 << 20;
        // Both signs give the same size: with kPointsPerInch at 72, -16 and 16 both become 16 * 72
        // / 96 = 12.
        const int64_t pixels = std::clamp<int64_t>(value.integer, -MaxPixels, MaxPixels);
        font.size = static_cast<int32_t>(
            RoundInt(static_cast<double>(pixels < 0 ? -pixels : pixels) * vkl::kPointsPerInch / StoredFontDpi));
    } else if (SameName(name, "Font.Size") && value.kind == Value::Kind::Integer) {
        // Unlike the height, the sign is kept. Height and size write the same field, so the one
        // later in the stream wins.
        font.size = static_cast<int32_t>(std::clamp<int64_t>(value.integer, -(1 << 20), 1 << 20));
    } else if (SameName(name, "Font.Orientation") && value.kind == Value::Kind::Integer) {
        font.orientation = static_cast<int32_t>(value.integer);
    } else if (SameName(name, "Font.Pitch")) {
        if (auto code = Code(value, Lookup(PitchNames, value.text)))
            font.pitch = static_cast<uint8_t>(*code);
    } else if (SameName(name, "Font.Quality")) {
        if (auto code = Code(value, Lookup(QualityNames, value.text)))
            font.quality = static_cast<uint8_t>(*code);
    } else if (SameName(name, "Font.Style") && value.kind == Value::Kind::Set) {
        // The set replaces all four flags: a style it does not name is turned off, so an empty set
        // clears them all.
        font.bold = value.set.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive);
        font.italic = value.set.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive);
        font.underline = value.set.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive);
        font.strikeOut = value.set.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive);
    }
}

// The prefix of a component: optional filer flags (with a child position
// when flagged), class name and component name.
bool ReadComponentHeader(Reader& reader)
{
    constexpr uint8_t FlagsMarker = 0xF0;
    constexpr uint8_t ChildPosFlag = 0x02;
    uint8_t first = 0;
    if (!reader.Peek(first))
        return false;
    // A first byte from 0xF0 to 0xFF is flags, anything lower is the length of the class name.
    // 0xF2 also has bit 0x02 set, so an integer position follows; after 0xF0 the class name
    // follows directly.
    if ((first & FlagsMarker) == FlagsMarker) {
        reader.Skip(1);
        if (first & ChildPosFlag) {
            uint8_t tag = 0;
            int64_t position = 0;
            if (!reader.Byte(tag) || !ReadInteger(reader, tag, position))
                return false;
        }
    }
    QByteArray className;
    QByteArray componentName;
    return reader.ShortString(className) && !className.isEmpty() && reader.ShortString(componentName);
}

} // namespace

// Stops at the empty name that ends the component's own properties; whatever follows is neither
// read nor checked.
bool ReadEditFontFromComponentStream(const QByteArray& bytes, PlatformFont& font)
{
    if (!bytes.startsWith("TPF0"))
        return false;
    // Kept in a named variable because Reader holds a reference to it, not a copy.
    const QByteArray body = bytes.mid(4);
    Reader reader(body);
    if (!ReadComponentHeader(reader))
        return false;
    // Properties go into a local font, so a failure halfway cannot leave the caller with a
    // half-changed one.
    PlatformFont read;
    if (!ReadProperties(reader, 0,
                        [&](const QString& name, const Value& value) { ApplyFontProperty(name, value, read); }))
        return false;
    font = read;
    return true;
}

} // namespace vkl
