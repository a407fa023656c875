/*
 * Converts text between UTF-16 and two Chinese byte encodings through iconv. The public functions
 * pick one of four per-thread converters, and FromWide or ToWide passes the QString side as raw
 * UTF-16 bytes to or from Converter::Run, which does the work. Failures travel back as a
 * ConvertResult, which the public functions turn into an empty text, a message or false. Output
 * arguments are written only after a complete success, so a failed conversion leaves the caller's
 * value alone.
 */
#include "foundation/base/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr const char* NarrowCodePage = "CP936";
constexpr const char* Gb18030 = "GB18030";
// iconv names UTF-16 without a byte-order mark in this machine's byte order.
constexpr const char* WideCode = "UTF-16LE";

enum class ConvertResult { Ok, ConverterMissing, Invalid };

// One conversion descriptor per thread and direction, opened on first use:
// descriptors carry shift state and must not be shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1.
    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); } // NOLINT(performance-no-int-to-ptr)

    ConvertResult Run(const char* input, size_t inputSize, QByteArray& output)
    {
        if (!Valid())
            return ConvertResult::ConverterMissing;
        // Puts the descriptor back into its initial state: it is reused from call to call, and an
        // input that failed half way may have left state behind.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        QByteArray result;
        // Twice the input plus 16 bytes leaves room for the usual growth: 10 ASCII bytes become 20
        // bytes of UTF-16 in a buffer of 36. The 16 also keep the size above zero for empty input,
        // so doubling it below can make progress.
        result.resize(static_cast<qsizetype>(inputSize) * 2 + 16);
        char* in = const_cast<char*>(input);
        size_t inLeft = inputSize;
        size_t written = 0;
        for (;;) {
            char* out = result.data() + written;
            size_t outLeft = static_cast<size_t>(result.size()) - written;
            const size_t rc = iconv(handle_, &in, &inLeft, &out, &outLeft);
            // iconv moves `in` and `inLeft` past what it has consumed, so the next round goes on
            // from there. The output position is kept as an offset because resize may move the
            // buffer.
            written = static_cast<size_t>(out - result.data());
            if (rc != static_cast<size_t>(-1))
                break;
            // Only a full buffer earns another round. An unconvertible character and a multibyte
            // character cut off at the end of the input both end here, and the partial result is
            // dropped.
            if (errno != E2BIG)
                return ConvertResult::Invalid;
            result.resize(result.size() * 2);
        }
        // Flush any pending shift sequence.
        char* out = result.data() + written;
        size_t outLeft = static_cast<size_t>(result.size()) - written;
        if (iconv(handle_, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1))
            return ConvertResult::Invalid;
        written = static_cast<size_t>(out - result.data());
        result.truncate(static_cast<qsizetype>(written));
        output = result;
        return ConvertResult::Ok;
    }

private:
    iconv_t handle_;
};

Converter& WideToNarrow()
{
    thread_local Converter converter(NarrowCodePage, WideCode);
    return converter;
}

Converter& NarrowToWide()
{
    thread_local Converter converter(WideCode, NarrowCodePage);
    return converter;
}

Converter& WideToGb18030()
{
    thread_local Converter converter(Gb18030, WideCode);
    return converter;
}

Converter& Gb18030ToWide()
{
    thread_local Converter converter(WideCode, Gb18030);
    return converter;
}

ConvertResult FromWide(Converter& converter, const QString& wide, QByteArray& narrow)
{
    // Two bytes per UTF-16 unit, without the terminator; a character held as a surrogate pair
    // counts as two units, so 4 bytes.
    QByteArray units(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    // QString holds UTF-16 in host order; the project builds for little-endian hosts only.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    return converter.Run(units.constData(), static_cast<size_t>(units.size()), narrow);
}

ConvertResult ToWide(Converter& converter, const QByteArray& bytes, QString& wide)
{
    QByteArray units;
    const ConvertResult result = converter.Run(bytes.constData(), static_cast<size_t>(bytes.size()), units);
    if (result == ConvertResult::Ok)
        wide = QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
    return result;
}

} // namespace

QByteArray WStrToStr(const QString& wide)
{
    QByteArray narrow;
    if (FromWide(WideToNarrow(), wide, narrow) != ConvertResult::Ok)
        return {};
    return narrow;
}

QString WStrToStrChecked(const QString& wide, QByteArray& narrow)
{
    QByteArray converted;
    switch (FromWide(WideToNarrow(), wide, converted)) {
    case ConvertResult::Ok:
        narrow = converted;
        return {};
    case ConvertResult::ConverterMissing:
        return vkl::ConverterMissingText();
    case ConvertResult::Invalid:
        break;
    }
    return vkl::InvalidCharacterText(wide);
}

QString StrToWStr(const QByteArray& narrow)
{
    QString wide;
    if (ToWide(NarrowToWide(), narrow, wide) != ConvertResult::Ok)
        return {};
    // iconv converts a 0 character like any other, so the cut is made here: the bytes 41 00 42
    // give "A". DecodeGb18030 makes no such cut.
    const qsizetype end = wide.indexOf(QChar(u'\0'));
    if (end >= 0)
        wide.truncate(end);
    return wide;
}

QByteArray UStrToStr(const QString& text)
{
    return WStrToStr(text);
}

namespace vkl {

QString ConverterMissingText()
{
    return QStringLiteral("获取本地语言类型失败");
}

QString InvalidCharacterText(const QString& input)
{
    return input + QStringLiteral("\n：为无效的多字节字符！");
}

bool DecodeGb18030(const QByteArray& bytes, QString& text)
{
    return ToWide(Gb18030ToWide(), bytes, text) == ConvertResult::Ok;
}

bool EncodeGb18030(const QString& text, QByteArray& bytes)
{
    return FromWide(WideToGb18030(), text, bytes) == ConvertResult::Ok;
}

} // namespace vkl
