/*
 * Reads an ini text into a list of lines, answers lookups by scanning that list, and writes the
 * list back in the encoding it was read in. Load settles the encoding and hands the text to Parse,
 * or to ParseMixed when no single encoding fits; both build lines_ through ParseLine. Lookups and
 * edits find a header first, then a key between it and the next header, and pass indexes into
 * lines_ that hold only until a line is inserted or erased. Edits stay in memory until Save. The
 * free functions at the end load the file anew on each call.
 */
#include "foundation/io/IniFile.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

namespace vkl {

namespace {

// None of the three marks is the beginning of another, so the order in which Load tests for them
// does not matter.
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEBom("\xFF\xFE", 2);
const QByteArray Utf16BEBom("\xFE\xFF", 2);

// The one rule by which section and key names match. Stored names were trimmed by ParseLine but
// the name asked for is not, so a request with a space in front finds nothing.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// `text` is overwritten even when the result is false and then holds replacement characters, so
// callers must go by the result.
bool DecodeStrictUtf8(const QByteArray& bytes, QString& text)
{
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = decoder(bytes);
    return !decoder.hasError();
}

// GB 18030 text with every byte that starts no valid sequence replaced by
// U+FFFD: sequences are one byte below 0x80, two bytes, or four bytes.
QString DecodeGb18030Lossy(const QByteArray& bytes)
{
    // For example 41 FF 42 gives "A", U+FFFD, "B": FF starts no sequence, so it alone is replaced
    // and 42 is read afresh.
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            text += QChar(static_cast<char16_t>(byte));
            ++i;
            continue;
        }
        bool decoded = false;
        // Two bytes can be tried before four, because the second byte of a four-byte sequence is a
        // digit, which no two-byte sequence has there.
        for (const qsizetype length : {2, 4}) {
            QString piece;
            // The length is checked first because mid() would quietly return a shorter piece at
            // the end. An empty piece counts as not decoded, so that no byte vanishes without a
            // trace.
            if (i + length <= bytes.size() && DecodeGb18030(bytes.mid(i, length), piece) && !piece.isEmpty()) {
                text += piece;
                i += length;
                decoded = true;
                break;
            }
        }
        if (!decoded) {
            text += QChar::ReplacementCharacter;
            ++i;
        }
    }
    return text;
}

// Unpaired surrogates (which no encoding holds) become U+FFFD.
QString WithPairedSurrogates(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate counts as paired only with the low one right behind it. High, high, low
        // therefore becomes U+FFFD and then the intact pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += c;
            result += text[++i];
        } else if (c.isSurrogate()) {
            result += QChar::ReplacementCharacter;
        } else {
            result += c;
        }
    }
    return result;
}

// The text in the encoding, without a byte-order mark. Every encoding here
// holds all of Unicode, so nothing becomes "?".
QByteArray EncodeText(const QString& text, IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Utf8:
    case IniEncoding::Utf8Bom:
        return text.toUtf8();
    case IniEncoding::Utf16LE:
        // The encoder writes no mark of its own here. Save calls this function once per line, so a
        // mark would otherwise turn up inside the file.
        return QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
    case IniEncoding::Utf16BE:
        return QByteArray(QStringEncoder(QStringConverter::Utf16BE)(text));
    case IniEncoding::Gb18030: {
        QByteArray bytes;
        // The text is tried as it stands; the copy with repaired surrogates is made only when that
        // attempt fails.
        if (EncodeGb18030(text, bytes) || EncodeGb18030(WithPairedSurrogates(text), bytes))
            return bytes;
        // Only without a GB 18030 converter, and then no file is read as GB 18030.
        return text.toUtf8();
    }
    }
    return text.toUtf8();
}

// UTF-16 is given its mark without exception, since Load recognises UTF-16 by the mark alone and a
// file saved without it would be read as something else.
QByteArray ByteOrderMark(IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Utf8Bom:
        return Utf8Bom;
    case IniEncoding::Utf16LE:
        return Utf16LEBom;
    case IniEncoding::Utf16BE:
        return Utf16BEBom;
    case IniEncoding::Utf8:
    case IniEncoding::Gb18030:
        break;
    }
    return {};
}

// Windows drops one pair of matching quotes around a value.
QString Unquote(const QString& value)
{
    // At least two characters are needed, or a lone quote would count as both the opening and the
    // closing one. Only the outer pair goes: ""a"" becomes "a", and quotes that differ stay.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path)
{
    QFile file(path);
    // A path that is no regular file, or cannot be opened, leaves exists_ false and the list
    // empty. The object can still be filled, and Save then creates the file as UTF-8 with CRLF
    // line ends.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    exists_ = true;
    Load(file.readAll());
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    IniFile ini{QString()};
    ini.exists_ = true;
    ini.Load(bytes);
    return ini;
}

// The order of the tests decides the result. UTF-8 comes before GB 18030 because many UTF-8 texts
// are valid GB 18030 too and would be read as wrong characters; plain ASCII and an empty file
// therefore count as UTF-8.
void IniFile::Load(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf16LEBom)) {
        encoding_ = IniEncoding::Utf16LE;
        Parse(QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2)));
        return;
    }
    if (bytes.startsWith(Utf16BEBom)) {
        encoding_ = IniEncoding::Utf16BE;
        Parse(QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2)));
        return;
    }
    const bool bom = bytes.startsWith(Utf8Bom);
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    QString text;
    if (DecodeStrictUtf8(body, text)) {
        encoding_ = bom ? IniEncoding::Utf8Bom : IniEncoding::Utf8;
        Parse(text);
        return;
    }
    // A UTF-8 mark rules out GB 18030 for the file as a whole. If the body has bad bytes all the
    // same, ParseMixed sorts them out line by line.
    if (!bom && DecodeGb18030(body, text)) {
        encoding_ = IniEncoding::Gb18030;
        Parse(text);
        return;
    }
    ParseMixed(body, bom);
}

void IniFile::ParseMixed(const QByteArray& body, bool bom)
{
    if (!body.contains("\r\n") && body.contains('\n'))
        newline_ = QStringLiteral("\n");
    // Splitting the raw bytes is possible because neither encoding uses the byte of a line feed
    // inside a longer sequence.
    QList<QByteArray> pieces = body.split('\n');
    if (!pieces.isEmpty() && pieces.back().isEmpty())
        pieces.removeLast();
    // Each line is decoded on its own, in the file's encoding when it is
    // valid there, else in the other one. The file's encoding (in which new
    // and changed lines are written too) is the one that more lines can only
    // be read in: short GB 18030 texts are often valid UTF-8 as well, and
    // UTF-8 texts valid GB 18030, so the lines that are both decide nothing.
    struct Decoded {
        // Both readings are kept with their flags; a text counts only when its flag is set, as a
        // failed decoding may leave something in it.
        QString utf8;
        QString gb;
        bool isUtf8 = false;
        bool isGb = false;
    };
    std::vector<Decoded> decoded(static_cast<size_t>(pieces.size()));
    int utf8Lines = 0;
    int gbLines = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QByteArray& piece = pieces[i];
        // The carriage return goes before the bytes are stored, since Save adds the whole line end
        // again.
        if (piece.endsWith('\r'))
            piece.chop(1);
        Decoded& line = decoded[static_cast<size_t>(i)];
        line.isUtf8 = DecodeStrictUtf8(piece, line.utf8);
        line.isGb = DecodeGb18030(piece, line.gb);
        if (line.isUtf8 && !line.isGb)
            ++utf8Lines;
        else if (line.isGb && !line.isUtf8)
            ++gbLines;
    }
    // The mark outweighs the count of lines. Without one, 2 lines that are only GB 18030 against 1
    // that is only UTF-8 give GB 18030; a tie gives UTF-8.
    if (bom)
        encoding_ = IniEncoding::Utf8Bom;
    else
        encoding_ = gbLines > utf8Lines ? IniEncoding::Gb18030 : IniEncoding::Utf8;
    const bool gbFirst = encoding_ == IniEncoding::Gb18030;
    // A line that is neither reads with its bad bytes as U+FFFD. Every line
    // keeps its bytes, so that saving writes back byte for byte what it did
    // not change.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Decoded& line = decoded[static_cast<size_t>(i)];
        QString text;
        if (gbFirst && line.isGb)
            text = line.gb;
        else if (line.isUtf8)
            text = line.utf8;
        else if (line.isGb)
            text = line.gb;
        else
            text = gbFirst ? DecodeGb18030Lossy(pieces[i]) : QStringDecoder(QStringConverter::Utf8)(pieces[i]);
        Line parsed = ParseLine(text);
        parsed.bytes = pieces[i];
        parsed.keepBytes = true;
        lines_.push_back(std::move(parsed));
    }
}

// Sorts one line into header, key or neither. Blank lines, comments and lines without a usable "="
// set no flag, so lookups pass them by while their text is kept for saving.
IniFile::Line IniFile::ParseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.isSection = true;
        // For "[ab] x" the bracket closes at 3, so 2 characters from 1 are taken: "ab". Without a
        // closing bracket the length -1 takes the rest of the line.
        line.section = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c". A line that
    // starts with "=" has no name and is not a key.
    if (equals > 0) {
        line.isKey = true;
        line.key = trimmed.left(equals).trimmed();
    }
    return line;
}

void IniFile::Parse(const QString& content)
{
    // One line end serves the whole file: a single CRLF anywhere, or no line break at all, keeps
    // the CRLF default.
    if (!content.contains(u"\r\n") && content.contains(u'\n'))
        newline_ = QStringLiteral("\n");
    QStringList texts = content.split(u'\n');
    // A final line end leaves one empty piece behind.
    if (!texts.isEmpty() && texts.back().isEmpty())
        texts.removeLast();
    for (QString& text : texts) {
        if (text.endsWith(u'\r'))
            text.chop(1);
        lines_.push_back(ParseLine(text));
    }
}

// Keys above the first header belong to no section and cannot be reached by name. A later section
// of the same name is hidden behind the first.
int IniFile::FindSection(const QString& section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isSection && SameName(lines_[i].section, section))
            return static_cast<int>(i);
    }
    return -1;
}

// `header` must be an index that was found, so callers deal with -1 first. For the last section
// the result is the size of lines_.
int IniFile::SectionEnd(int header) const
{
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines_.size() && !lines_[i].isSection)
        ++i;
    return static_cast<int>(i);
}

int IniFile::FindKey(int header, const QString& key) const
{
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line& line = lines_[static_cast<size_t>(i)];
        if (line.isKey && SameName(line.key, key))
            return i;
    }
    return -1;
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) >= 0;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const int header = FindSection(section);
    return header >= 0 && FindKey(header, key) >= 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int header = FindSection(section);
    const int index = header < 0 ? -1 : FindKey(header, key);
    if (index < 0)
        return defaultValue;
    const QString& text = lines_[static_cast<size_t>(index)].text;
    // The value is cut from the line's text on each read; Line stores only the name. Quotes go
    // after trimming, so spaces inside them survive. A key with nothing after "=" gives an empty
    // string, not the default.
    return Unquote(text.mid(text.indexOf(u'=') + 1).trimmed());
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (const Line& line : lines_) {
        // A header is listed only when a search for its name leads back to itself, which drops
        // repeated sections. The index comes from the element's address, so the loop must run over
        // references, not copies.
        if (line.isSection && FindSection(line.section) == static_cast<int>(&line - lines_.data()))
            names.push_back(line.section);
    }
    return names;
}

QStringList IniFile::Keys(const QString& section) const
{
    QStringList names;
    const int header = FindSection(section);
    if (header < 0)
        return names;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line& line = lines_[static_cast<size_t>(i)];
        // The same test as in Sections: a repeated key is listed once, at its first place.
        if (line.isKey && FindKey(header, line.key) == i)
            names.push_back(line.key);
    }
    return names;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    int header = FindSection(section);
    if (header < 0) {
        // A missing section is added at the end of the file, and the key then goes below it by the
        // ordinary path.
        lines_.push_back(ParseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        header = static_cast<int>(lines_.size()) - 1;
    }
    const int index = FindKey(header, key);
    if (index >= 0) {
        Line& line = lines_[static_cast<size_t>(index)];
        // The key keeps the spelling it has in the file. The fresh Line has keepBytes unset, so
        // Save encodes the new text instead of writing the old bytes.
        line = ParseLine(line.key + QLatin1Char('=') + value);
        return;
    }
    // After the section's last non-blank line.
    int at = SectionEnd(header);
    // With the header at 3, keys at 4 and 5, a blank line at 6 and the next header at 7, `at` goes
    // from 7 to 6 and the blank line stays between the sections. The bound keeps the new line
    // below its own header.
    while (at > header + 1 && lines_[static_cast<size_t>(at - 1)].text.trimmed().isEmpty())
        --at;
    lines_.insert(lines_.begin() + at, ParseLine(key + QLatin1Char('=') + value));
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    const int header = FindSection(section);
    const int index = header < 0 ? -1 : FindKey(header, key);
    if (index >= 0)
        lines_.erase(lines_.begin() + index);
}

void IniFile::EraseSection(const QString& section)
{
    // Removes each section of that name, with the comments and blank lines up to the next header.
    // The search starts again each time because erasing shifts the indexes.
    for (int header = FindSection(section); header >= 0; header = FindSection(section))
        lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
}

bool IniFile::Save()
{
    if (path_.isEmpty())
        return false;
    // The line end needs encoding as well: in UTF-16LE, CRLF is the four bytes 0D 00 0A 00.
    const QByteArray newline = EncodeText(newline_, encoding_);
    QByteArray bytes = ByteOrderMark(encoding_);
    for (const Line& line : lines_) {
        bytes += line.keepBytes ? line.bytes : EncodeText(line.text, encoding_);
        bytes += newline;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The target is replaced only by commit(), which a short write never reaches, so the old file
    // stays as it was on failure.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    exists_ = true;
    return true;
}

} // namespace vkl

namespace {

// Leading decimal integer: white space, an optional sign, digits; 0 when
// there are none; clamped to the int32 range.
int32_t LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Holding the value at 2147483648 keeps any number of digits from overflowing. It is one
        // above the int32 maximum so that "-2147483648" still comes out exactly; without the sign,
        // the final clamp gives 2147483647.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

bool IniWriteInt(const QString& file, const QString& section, const QString& key, int32_t value)
{
    vkl::IniFile ini(file);
    if (!ini.Exists())
        return false;
    // A missing section or key is created here; only a missing file is refused.
    ini.WriteString(section, key, IntToWStr(value));
    return ini.Save();
}

bool IniReadString(const QString& file, const QString& section, const QString& key, QString& text)
{
    const vkl::IniFile ini(file);
    if (!ini.Exists())
        return false;
    // A missing key and an empty value look the same to the caller.
    text = ini.ReadString(section, key);
    return true;
}

bool IniReadInt(const QString& file, const QString& section, const QString& key, int32_t& value)
{
    QString text;
    if (!IniReadString(file, section, key, text)) {
        value = 0;
        return false;
    }
    // ReadString has already taken off enclosing quotes, so "42" in quotes still reads as 42, and
    // 12ab reads as 12.
    value = LeadingInteger(text);
    return true;
}
