/*
 * Builds an EMF file in a byte buffer. Append and AppendRaw add finished records to one running
 * buffer and count them, while handle allocation and AddBounds separately track the object slots
 * and the drawn area. Assemble wraps that buffer between a new header and an end record, then
 * patches the totals into the header. It leaves the writer unchanged, so recording can continue
 * afterwards.
 */
#include "foundation/metafile/EmfRecordWriter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <uemf.h>

namespace vkl {

namespace {

// Header fields patched once the whole file is known.
constexpr int kHeaderBytesOffset = 48;
constexpr int kHeaderRecordsOffset = 52;
constexpr int kHeaderHandlesOffset = 56;

void PutU32(QByteArray& bytes, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutU16(QByteArray& bytes, int offset, uint16_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

int32_t ClampToInt32(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Just inside the int32 range, because casting an out-of-range double is undefined.
    constexpr double limit = 2147483000.0;
    return static_cast<int32_t>(std::max(-limit, std::min(limit, v)));
}

// Appends a libUEMF record and frees it.
void AppendRecord(QByteArray& out, char* record)
{
    const auto* head = reinterpret_cast<const U_EMR*>(record);
    out.append(record, static_cast<qsizetype>(head->nSize));
    std::free(record);
}

} // namespace

void EmfRecordWriter::Append(char* record)
{
    if (record == nullptr)
        return;
    AppendRecord(records_, record);
    ++recordCount_;
}

// A record shorter than its 8-byte type and size fields, or not a multiple of 4, is dropped
// without being counted.
void EmfRecordWriter::AppendRaw(const QByteArray& record)
{
    if (record.size() < 8 || record.size() % 4 != 0)
        return;
    records_.append(record);
    ++recordCount_;
}

// Reuses the lowest free slot before growing the table. The table never shrinks, so its size
// records the peak: after handles 1 and 2, releasing 1 makes the next call return 1 and the size
// stays 3.
uint32_t EmfRecordWriter::AllocateHandle()
{
    for (size_t i = 1; i < handlesInUse_.size(); ++i) {
        if (!handlesInUse_[i]) {
            handlesInUse_[i] = true;
            return static_cast<uint32_t>(i);
        }
    }
    handlesInUse_.push_back(true);
    return static_cast<uint32_t>(handlesInUse_.size() - 1);
}

void EmfRecordWriter::ReleaseHandle(uint32_t handle)
{
    if (handle > 0 && handle < handlesInUse_.size())
        handlesInUse_[handle] = false;
}

void EmfRecordWriter::AddBounds(const QRectF& devicePixels)
{
    if (!devicePixels.isValid() && devicePixels.width() < 0)
        return;
    bounds_ = hasBounds_ ? bounds_.united(devicePixels) : devicePixels;
    hasBounds_ = true;
}

QByteArray EmfRecordWriter::Assemble() const
{
    // Bounds are inclusive device pixels; the frame covers the same area in
    // 0.01 mm of the reference device, measured to the far edge of the last
    // pixel so that a player maps exactly the drawn area onto its target.
    U_RECTL bounds{0, 0, -1, -1};
    // With nothing drawn, both rectangles stay inverted, which marks them as empty.
    U_RECTL frame{0, 0, -1, -1};
    if (hasBounds_) {
        const double left = std::floor(bounds_.left());
        const double top = std::floor(bounds_.top());
        const double right = std::ceil(bounds_.right());
        const double bottom = std::ceil(bounds_.bottom());
        bounds = U_RECTL{ClampToInt32(left), ClampToInt32(top), ClampToInt32(right - 1), ClampToInt32(bottom - 1)};
        // Hundredths of a millimetre per pixel, about 26.46. A right edge at 95.5 rounds up to 96,
        // giving an inclusive bound of 95 and a frame edge of 2540.
        const double perPixel = 2540.0 / kReferenceDpi;
        frame = U_RECTL{ClampToInt32(std::round(left * perPixel)), ClampToInt32(std::round(top * perPixel)),
                        ClampToInt32(std::round(right * perPixel)), ClampToInt32(std::round(bottom * perPixel))};
    }
    const U_SIZEL device{kReferenceWidthPx, kReferenceHeightPx};
    const U_SIZEL millimetres{kReferenceWidthMm, kReferenceHeightMm};

    QByteArray out;
    AppendRecord(out, U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
    out.append(records_);
    EMFTRACK track;
    std::memset(&track, 0, sizeof track);
    AppendRecord(out, U_EMREOF_set(0, nullptr, &track));

    PutU32(out, kHeaderBytesOffset, static_cast<uint32_t>(out.size()));
    // The two extra are the header and end records, which bypass Append.
    PutU32(out, kHeaderRecordsOffset, static_cast<uint32_t>(recordCount_ + 2));
    // The size includes reserved index 0, and the header field holds only 16 bits.
    const size_t handles = std::min<size_t>(handlesInUse_.size(), std::numeric_limits<uint16_t>::max());
    PutU16(out, kHeaderHandlesOffset, static_cast<uint16_t>(handles));
    return out;
}

} // namespace vkl
