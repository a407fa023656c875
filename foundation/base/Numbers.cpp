#include "foundation/base/Numbers.h"

#include "foundation/base/TextCodec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// Tolerances of the span clippers: how far a span may lie outside the box
// across its direction, and how much its clipped ends may cross.
constexpr double SpanAcrossTolerance = 1e-7;
constexpr double SpanAlongTolerance = 1e-8;

// More significant digits than any double can show; larger requests are cut
// to this, so the text always fits the buffer below.
constexpr int64_t MaxSignificantDigits = 400;

// The general notation ("%g") with the given number of significant digits;
// a negative precision means the default of 6, as a stream takes it.
std::string GeneralNotation(double v, int64_t precision)
{
    if (precision < 0)
        precision = 6;
    precision = std::min(precision, MaxSignificantDigits);
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, static_cast<int>(precision));
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

// Characters of the decimal text of |RoundInt(x)| taken as a 32-bit integer.
int IntegerDigits(double x)
{
    const int64_t rounded = RoundInt(x);
    const uint64_t magnitude = rounded < 0 ? 0 - static_cast<uint64_t>(rounded) : static_cast<uint64_t>(rounded);
    const auto truncated = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    return static_cast<int>(std::to_string(truncated).size());
}

std::string FloatText(double x, int n)
{
    const int k = IntegerDigits(x);
    return GeneralNotation(RoundDecimals(x, n), static_cast<int64_t>(n) + k);
}

bool ClipSpan(double lo, double hi, double across, double boxLo, double boxHi, double boxAcrossLo, double boxAcrossHi,
              double& a, double& b)
{
    const bool before =
        !(across > boxAcrossLo + SpanAcrossTolerance) && !(std::fabs(across - boxAcrossLo) < SpanAcrossTolerance);
    const bool after =
        across > boxAcrossHi + SpanAcrossTolerance && !(std::fabs(across - boxAcrossHi) < SpanAcrossTolerance);
    if (before || after)
        return false;
    const double clippedLo = std::max(lo, boxLo);
    const double clippedHi = std::min(hi, boxHi);
    if (clippedLo - clippedHi > SpanAlongTolerance)
        return false;
    a = clippedLo;
    b = clippedHi;
    return true;
}

} // namespace

namespace {

// 10^n exactly as std::pow(10.0, n) gives it, from a table for the small
// exponents that the tolerances and roundings use every time.
double TenToThe(int n)
{
    constexpr int Lowest = -30;
    constexpr int Highest = 30;
    static const std::array<double, Highest - Lowest + 1> powers = [] {
        std::array<double, Highest - Lowest + 1> table{};
        for (int k = Lowest; k <= Highest; ++k)
            table[static_cast<std::size_t>(k - Lowest)] = std::pow(10.0, k);
        return table;
    }();
    if (n < Lowest || n > Highest)
        return std::pow(10.0, n);
    return powers[static_cast<std::size_t>(n - Lowest)];
}

} // namespace

int32_t Compare(double a, double b, double eps)
{
    if (eps >= 1.0)
        return -1;
    if (std::fabs(a - b) < eps)
        return 0;
    if (a > b + eps)
        return 1;
    return -1;
}

bool SameDouble(double a, double b, int n)
{
    const double tolerance = TenToThe(-n);
    return tolerance < 1.0 && std::fabs(a - b) < tolerance;
}

int64_t RoundInt(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (r >= limit)
        return std::numeric_limits<int64_t>::max();
    if (r < -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

double RoundDecimals(double x, int n)
{
    if (std::isnan(x))
        return 0.0;
    if (n > 9)
        return x;
    if (n == 0)
        return static_cast<double>(RoundInt(x));
    const double integral = std::trunc(x);
    // A fraction rounded to fewer than no decimals is 0 (and 10^n would
    // vanish for very negative n).
    if (n < 0)
        return integral;
    const double fraction = x - integral;
    const double factor = TenToThe(n);
    return static_cast<double>(RoundInt(fraction * factor)) / factor + integral;
}

QString FloatToWStrN(double x, int n)
{
    return QString::fromStdString(FloatText(x, n));
}

QByteArray FloatToStrN(double x, int n)
{
    return QByteArray::fromStdString(FloatText(x, n));
}

QString IntToWStr(int32_t value)
{
    return QString::number(value);
}

bool IsNumericText(const QByteArray& text)
{
    if (text.isEmpty() || text == "-")
        return false;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0)
            continue;
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool IsNumericUStr(const QString& text)
{
    return IsNumericText(UStrToStr(text));
}

bool IsRealNumberText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Read without regard to the locale; any character outside Latin-1 turns
    // into '?' and fails the parse.
    const QByteArray latin = trimmed.toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // One sign at most: from_chars takes a minus but not a plus.
    if (*begin == '+') {
        ++begin;
        if (begin != end && (*begin == '-' || *begin == '+'))
            return false;
    }
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

QString JoinStrings(const std::vector<QString>& texts)
{
    QString joined;
    for (const QString& text : texts)
        joined += text;
    return joined;
}

bool ClipSpanX(const vkl::SpanBox& box, double& x1, double& x2, double y)
{
    return ClipSpan(x1, x2, y, box.minX, box.maxX, box.minY, box.maxY, x1, x2);
}

bool ClipSpanY(const vkl::SpanBox& box, double& y1, double& y2, double x)
{
    return ClipSpan(y1, y2, x, box.minY, box.maxY, box.minX, box.maxX, y1, y2);
}

int32_t RandomInRange(int32_t a, int32_t b)
{
    if (a >= b)
        return b;
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int64_t> distribution(a, static_cast<int64_t>(b) - 1);
    return static_cast<int32_t>(distribution(generator));
}

int64_t MakeInt64(uint32_t high, uint32_t low)
{
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}
