/*
 * Stores and restores the font record, converts it to and from the user interface's font object,
 * translates size and style names, and measures text. ReadFontRec picks a layout by the version
 * number at the front: versions 5 and up fill the record in place, while versions 2 to 4 first
 * fill a vkl::PlatformFont that FontRecFromTFont copies over. WriteFontRec writes the newest
 * layout, and its field order has to match ReadFontRec and ReadVersion6Body.
 */
#include "foundation/text/TFontRec.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/TextCodec.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZScrCanvas.h"
#include "foundation/io/ComponentStream.h"
#include "foundation/io/StreamIO.h"

#include <QFontMetricsF>
#include <QImage>

#include <charconv>
#include <cmath>

namespace {

// Goes at the front of each written record, and ReadFontRec reads an angle only from this version
// up. Raising it alone would make version 7 records lose their angle.
constexpr int32_t CurrentVersion = 7;
constexpr double PointSizeTolerance = 1e-6;
constexpr double AngleTolerance = 1e-7;
constexpr double SizeNameTolerance = 1e-5;
// The older font layout stores this size when a component stream follows.
constexpr int32_t ComponentStreamFollows = -1;

struct SizeName {
    const char16_t* name;
    float points;
};

// In the order in which they are tested.
const SizeName SizeNames[] = {
    {u"初号", 42},   {u"小初", 36},   {u"一号", 26},   {u"小一", 24}, {u"二号", 22},    {u"小二", 18},
    {u"三号", 16},   {u"小三", 15},   {u"四号", 14},   {u"小四", 12}, {u"五号", 10.5f}, {u"小五", 9},
    {u"六号", 7.5f}, {u"小六", 6.5f}, {u"七号", 5.5f}, {u"八号", 5},
};

struct StyleName {
    const char16_t* name;
    int32_t bold;
    int32_t italic;
};

// The first row doubles as the answer of FontStyleToName for flags that match no row, such as bold
// 2, so it has to stay the plain style.
const StyleName StyleNames[] = {{u"常规", 0, 0}, {u"粗体", 1, 0}, {u"倾斜", 0, 1}, {u"粗偏斜体", 1, 1}};

// Only 1 counts as set: 2 or −1 in a record gives false.
bool Flag(int32_t value)
{
    return value == 1;
}

template <typename T> T Preset(vkl::FileStream* handle, T preset)
{
    vkl::ReadValue(handle, preset);
    return preset;
}

// A size or angle: a stored value that is not a finite number (damage)
// leaves the field as it was, as sizes and lengths of the drawing do.
template <typename T> void ReadFiniteField(vkl::FileStream* handle, T& value)
{
    T read = value;
    vkl::ReadValue(handle, read);
    if (std::isfinite(read))
        value = read;
}

// Fields 3 to 9 of versions 6 and 7 (after the face name).
void ReadVersion6Body(TFontRec& font, vkl::FileStream* handle)
{
    ReadFiniteField(handle, font.pointSize);
    vkl::ReadValue(handle, font.color);
    vkl::ReadValue(handle, font.charset);
    vkl::ReadValue(handle, font.orientation);
    vkl::ReadValue(handle, font.pitch);
    vkl::ReadValue(handle, font.quality);
    vkl::ReadValue(handle, font.bold);
    vkl::ReadValue(handle, font.italic);
    vkl::ReadValue(handle, font.underline);
    vkl::ReadValue(handle, font.strikeOut);
}

void ReadVersion5(TFontRec& font, vkl::FileStream* handle)
{
    // Any lead value but 0 ends the record here: the font keeps what it had, apart from the
    // charset that ReadFontRec sets afterwards.
    if (Preset<int32_t>(handle, 0) != 0)
        return;
    vkl::ReadValue(handle, font.charset);
    vkl::ReadValue(handle, font.color);
    ReadWStringOver(handle, font.faceName);
    vkl::ReadValue(handle, font.orientation);
    vkl::ReadValue(handle, font.pitch);
    vkl::ReadValue(handle, font.quality);
    // Whole points; a record that ends here keeps the size the font had.
    int32_t size = 0;
    vkl::ReadValue(handle, size);
    if (!vkl::StreamFailed(handle))
        font.pointSize = static_cast<float>(size);
    Preset<int32_t>(handle, 0); // read and ignored
    vkl::ReadValue(handle, font.bold);
    vkl::ReadValue(handle, font.italic);
    vkl::ReadValue(handle, font.underline);
    vkl::ReadValue(handle, font.strikeOut);
}

// An int32 byte count and a component stream whose edit-control font
// replaces the temporary font; an unreadable stream changes nothing.
void ReadComponentFont(vkl::FileStream* handle, vkl::PlatformFont& font)
{
    const int32_t n = Preset<int32_t>(handle, 0);
    if (n == 0 || !vkl::CountFits(handle, n, 1))
        return;
    QByteArray bytes(n, Qt::Uninitialized);
    FileIOTable.FileRead(handle, bytes.data(), n);
    if (!vkl::StreamFailed(handle))
        vkl::ReadEditFontFromComponentStream(bytes, font);
}

void ReadStyleFlags(vkl::FileStream* handle, vkl::PlatformFont& font)
{
    font.bold = Flag(Preset<int32_t>(handle, 0));
    font.italic = Flag(Preset<int32_t>(handle, 0));
    font.underline = Flag(Preset<int32_t>(handle, 0));
    font.strikeOut = Flag(Preset<int32_t>(handle, 0));
}

void ReadVersion4(vkl::FileStream* handle, vkl::PlatformFont& font)
{
    // Only a lead value above 0 stops here, where version 5 stops at any value but 0. The font
    // object's defaults then go into the record.
    if (Preset<int32_t>(handle, 0) > 0)
        return;
    ReadComponentFont(handle, font);
}

void ReadVersion3(vkl::FileStream* handle, vkl::PlatformFont& font)
{
    TStreamIO io;
    font.name = StrToWStr(io.ReadString(handle));
    vkl::ReadValue(handle, font.color);
    vkl::ReadValue(handle, font.size);
    vkl::ReadValue(handle, font.charset);
    ReadStyleFlags(handle, font);
}

// Versions 2 to 4 fill a new font object; the record takes every field of it.
template <typename ReadOld> void ReadThroughPlatformFont(TFontRec& record, vkl::FileStream* handle, ReadOld readOld)
{
    // Made afresh, so what the old layout lacks or a short stream does not reach takes this
    // object's defaults, not the record's former values.
    vkl::PlatformFont font;
    readOld(handle, font);
    FontRecFromTFont(font, record);
}

QFontMetricsF ScreenMetrics(const vkl::PlatformFont& font)
{
    // A one-pixel device with the screen's resolution gives the metrics the
    // screen would.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage takes its resolution in whole dots per metre; 96 dpi is about 3780.
    const int dotsPerMeter = vkl::DotsPerMeter(vkl::TextMeasureDpi());
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return QFontMetricsF(font.ToQFont(), &device);
}

} // namespace

TFontRec::TFontRec(const QString& face, int32_t size, int32_t colour)
    : color(colour), faceName(face), pointSize(static_cast<float>(size)), intSize(size)
{
}

// The unstored intSize and height count too, and the flags are compared as numbers, so bold 2 and
// bold 0 differ though both show as not bold. A NaN size or angle makes a font unequal even to
// itself.
bool TFontRec::operator==(const TFontRec& other) const
{
    return charset == other.charset && color == other.color && faceName == other.faceName && intSize == other.intSize &&
           height == other.height && bold == other.bold && italic == other.italic && underline == other.underline &&
           strikeOut == other.strikeOut && orientation == other.orientation && pitch == other.pitch &&
           quality == other.quality &&
           std::fabs(static_cast<double>(pointSize) - static_cast<double>(other.pointSize)) <= PointSizeTolerance &&
           std::fabs(angle - other.angle) <= AngleTolerance;
}

void ReadOldFontRecord(vkl::FileStream* handle, vkl::PlatformFont& font)
{
    vkl::ReadValue(handle, font.color);
    const QByteArray face = ReadNarrowString(handle);
    if (!vkl::StreamFailed(handle))
        font.name = StrToWStr(face);
    // Starts at −2, which neither branch below acts on.
    int32_t size = ComponentStreamFollows - 1;
    vkl::ReadValue(handle, size);
    if (vkl::StreamFailed(handle))
        return;
    if (size >= 0)
        font.size = size;
    else if (size == ComponentStreamFollows)
        ReadComponentFont(handle, font);
}

// Leaves out intSize and height. The charset is written as held, but reading replaces it with 134,
// so a font with charset 1 does not come back equal.
void WriteFontRec(const TFontRec& font, vkl::FileStream* handle)
{
    TStreamIO io;
    vkl::WriteValue(handle, CurrentVersion);
    io.WriteWString(handle, font.faceName);
    vkl::WriteValue(handle, font.pointSize);
    vkl::WriteValue(handle, font.color);
    vkl::WriteValue(handle, font.charset);
    vkl::WriteValue(handle, font.orientation);
    vkl::WriteValue(handle, font.pitch);
    vkl::WriteValue(handle, font.quality);
    vkl::WriteValue(handle, font.bold);
    vkl::WriteValue(handle, font.italic);
    vkl::WriteValue(handle, font.underline);
    vkl::WriteValue(handle, font.strikeOut);
    // Stays last: a version 6 record is the same fields without it.
    vkl::WriteValue(handle, font.angle);
}

void ReadFontRec(TFontRec& font, vkl::FileStream* handle)
{
    const int32_t version = Preset<int32_t>(handle, 0);
    // A negative number, say −1, is read as version 6, without an angle; 8 is read as version 7.
    // For 0 and 1 no branch applies and nothing more is read.
    if (version >= 6 || version < 0) {
        ReadWStringOver(handle, font.faceName);
        ReadVersion6Body(font, handle);
        if (version >= CurrentVersion)
            ReadFiniteField(handle, font.angle);
    } else if (version == 5) {
        ReadVersion5(font, handle);
    } else if (version == 4) {
        ReadThroughPlatformFont(font, handle, ReadVersion4);
    } else if (version == 3) {
        ReadThroughPlatformFont(font, handle, ReadVersion3);
    } else if (version == 2) {
        ReadThroughPlatformFont(font, handle, ReadOldFontRecord);
    }
    font.charset = vkl::ChineseCharset;
}

QString FontSizeToName(float points)
{
    // The sizes lie at least half a point apart, so at most one row matches: 10.5 gives 五号, while
    // 10.4 goes on to the decimal form.
    for (const SizeName& entry : SizeNames) {
        if (std::fabs(static_cast<double>(points) - static_cast<double>(entry.points)) < SizeNameTolerance)
            return QString::fromUtf16(entry.name);
    }
    return FloatToWStrN(points, 1);
}

float FontSizeFromName(const QString& text)
{
    for (const SizeName& entry : SizeNames) {
        // Compared before trimming, so a size name with a space around it is not found and ends as
        // 0.
        if (text == QString::fromUtf16(entry.name))
            return entry.points;
    }
    // The leading decimal number, read without regard to the locale.
    const QByteArray latin = text.trimmed().toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // from_chars accepts a minus but not a plus, so +12 would otherwise give 0.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    // Text after the number is ignored: 12.5pt gives 12.5. Out of range values such as 1e999, and
    // the words inf and nan that from_chars accepts, give 0.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0f;
    return static_cast<float>(value);
}

void FontStyleFromName(const QString& text, int32_t& bold, int32_t& italic)
{
    for (const StyleName& entry : StyleNames) {
        if (text == QString::fromUtf16(entry.name)) {
            bold = entry.bold;
            italic = entry.italic;
            return;
        }
    }
}

QString FontStyleToName(int32_t bold, int32_t italic)
{
    for (const StyleName& entry : StyleNames) {
        if (entry.bold == bold && entry.italic == italic)
            return QString::fromUtf16(entry.name);
    }
    return QString::fromUtf16(StyleNames[0].name);
}

// Flags become exactly 1 or 0 here; the record's angle, intSize and height keep their values.
void FontRecFromTFont(const vkl::PlatformFont& font, TFontRec& record)
{
    record.charset = font.charset;
    record.color = font.color;
    record.faceName = font.name;
    record.orientation = font.orientation;
    record.pitch = font.pitch;
    record.quality = font.quality;
    record.pointSize = static_cast<float>(font.size);
    record.bold = font.bold ? 1 : 0;
    record.italic = font.italic ? 1 : 0;
    record.underline = font.underline ? 1 : 0;
    record.strikeOut = font.strikeOut ? 1 : 0;
}

void FontRecToTFont(const TFontRec& record, vkl::PlatformFont& font)
{
    font.charset = record.charset;
    font.name = record.faceName;
    font.color = record.color;
    font.orientation = record.orientation;
    font.pitch = record.pitch;
    font.quality = record.quality;
    font.bold = Flag(record.bold);
    font.italic = Flag(record.italic);
    font.underline = Flag(record.underline);
    font.strikeOut = Flag(record.strikeOut);
    // The font object takes whole points, so 10.5 becomes 10 and does not survive a round trip.
    const float size = std::trunc(record.pointSize);
    // NaN, infinity and sizes of a million or more, of either sign, give 0. The range is tested
    // before the cast because converting a float that int32 cannot hold is undefined.
    font.size = std::isfinite(size) && std::fabs(size) < 1e6f ? static_cast<int32_t>(size) : 0;
}

double TextWidthOnScreen(const QString& text, const vkl::PlatformFont& font)
{
    if (text.isEmpty())
        return 0.0;
    return ScreenMetrics(font).horizontalAdvance(text);
}

double TextHeightOnScreen(const QString& text, const vkl::PlatformFont& font)
{
    if (text.isEmpty())
        return 0.0;
    // Comes from the font alone, so texts of one letter and of several lines get the same height.
    return ScreenMetrics(font).height();
}

namespace vkl {

double TextMeasureDpi()
{
    // Falls back to 96 dpi while ScreenDpiX is zero, negative or NaN.
    return ScreenDpiX > 0.0 ? ScreenDpiX : 96.0;
}

} // namespace vkl
