// Bounds-checked little-endian reads over the bytes of a metafile record.
//
// Every read outside the view yields 0 instead of touching memory beyond it,
// and Has() lets a player test a field or an array against the bytes that
// remain before it trusts a count.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <cstring>

namespace vkl {

class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype Size() const { return bytes_.size(); }
    QByteArrayView Bytes() const { return bytes_; }

    // True when `count` bytes from `offset` lie inside the view (64-bit sums,
    // so a hostile count cannot wrap around).
    bool Has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    uint8_t U8(qint64 offset) const { return Has(offset, 1) ? static_cast<uint8_t>(bytes_[offset]) : 0; }
    uint16_t U16(qint64 offset) const
    {
        return Has(offset, 2) ? static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8)) : 0;
    }
    int16_t I16(qint64 offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(qint64 offset) const
    {
        if (!Has(offset, 4))
            return 0;
        return static_cast<uint32_t>(U8(offset)) | (static_cast<uint32_t>(U8(offset + 1)) << 8) |
               (static_cast<uint32_t>(U8(offset + 2)) << 16) | (static_cast<uint32_t>(U8(offset + 3)) << 24);
    }
    int32_t I32(qint64 offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(qint64 offset) const
    {
        const uint32_t bits = U32(offset);
        float value = 0.0F;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The sub-view of `count` bytes at `offset`, or an empty view when it does not fit.
    QByteArrayView Slice(qint64 offset, qint64 count) const
    {
        return Has(offset, count) ? bytes_.sliced(offset, count) : QByteArrayView();
    }

private:
    QByteArrayView bytes_;
};

} // namespace vkl
