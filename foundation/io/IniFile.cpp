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

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEBom("\xFF\xFE", 2);
const QByteArray Utf16BEBom("\xFE\xFF", 2);

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool DecodeStrictUtf8(const QByteArray& bytes, QString& text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = decoder(bytes);
    return !decoder.hasError();
}

QString Decode(const QByteArray& bytes, IniEncoding& encoding)
{
    if (bytes.startsWith(Utf16LEBom)) {
        encoding = IniEncoding::Utf16LE;
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    }
    if (bytes.startsWith(Utf16BEBom)) {
        encoding = IniEncoding::Utf16BE;
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    }
    if (bytes.startsWith(Utf8Bom)) {
        encoding = IniEncoding::Utf8Bom;
        return QStringDecoder(QStringConverter::Utf8)(bytes.mid(3));
    }
    QString text;
    if (DecodeStrictUtf8(bytes, text)) {
        encoding = IniEncoding::Utf8;
        return text;
    }
    if (DecodeGb18030(bytes, text)) {
        encoding = IniEncoding::Gb18030;
        return text;
    }
    // Neither: keep the bytes as they are so that a rewrite loses nothing.
    encoding = IniEncoding::Latin1;
    return QString::fromLatin1(bytes);
}

QByteArray Encode(const QString& text, IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Utf8:
        return text.toUtf8();
    case IniEncoding::Utf8Bom:
        return Utf8Bom + text.toUtf8();
    case IniEncoding::Utf16LE:
        return Utf16LEBom + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
    case IniEncoding::Utf16BE:
        return Utf16BEBom + QByteArray(QStringEncoder(QStringConverter::Utf16BE)(text));
    case IniEncoding::Gb18030: {
        QByteArray bytes;
        if (EncodeGb18030(text, bytes))
            return bytes;
        return text.toUtf8();
    }
    case IniEncoding::Latin1:
        return text.toLatin1();
    }
    return text.toUtf8();
}

// Windows drops one pair of matching quotes around a value.
QString Unquote(const QString& value)
{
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
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    exists_ = true;
    const QByteArray bytes = file.readAll();
    Parse(Decode(bytes, encoding_));
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    IniFile ini{QString()};
    ini.exists_ = true;
    ini.Parse(Decode(bytes, ini.encoding_));
    return ini;
}

IniFile::Line IniFile::ParseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.isSection = true;
        line.section = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals > 0) {
        line.isKey = true;
        line.key = trimmed.left(equals).trimmed();
    }
    return line;
}

void IniFile::Parse(const QString& content)
{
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

int IniFile::FindSection(const QString& section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isSection && SameName(lines_[i].section, section))
            return static_cast<int>(i);
    }
    return -1;
}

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
    return Unquote(text.mid(text.indexOf(u'=') + 1).trimmed());
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (const Line& line : lines_) {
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
        if (line.isKey && FindKey(header, line.key) == i)
            names.push_back(line.key);
    }
    return names;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    int header = FindSection(section);
    if (header < 0) {
        lines_.push_back(ParseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        header = static_cast<int>(lines_.size()) - 1;
    }
    const int index = FindKey(header, key);
    if (index >= 0) {
        Line& line = lines_[static_cast<size_t>(index)];
        line = ParseLine(line.key + QLatin1Char('=') + value);
        return;
    }
    // After the section's last non-blank line.
    int at = SectionEnd(header);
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
    for (int header = FindSection(section); header >= 0; header = FindSection(section))
        lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
}

bool IniFile::Save()
{
    QString content;
    for (const Line& line : lines_)
        content += line.text + newline_;
    if (path_.isEmpty())
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Encode(content, encoding_);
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
    ini.WriteString(section, key, IntToWStr(value));
    return ini.Save();
}

bool IniReadString(const QString& file, const QString& section, const QString& key, QString& text)
{
    const vkl::IniFile ini(file);
    if (!ini.Exists())
        return false;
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
    value = LeadingInteger(text);
    return true;
}
