// Collects enhanced-metafile records in memory and assembles the complete
// file: header, records, end-of-file record.
//
// Records are built with libUEMF's *_set builders, which return malloc'd
// buffers; Append takes such a buffer over and frees it. Object handles are
// handed out here so that the header can report how many the file uses.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace vkl {

class EmfRecordWriter {
public:
    // The reference device the metafile is recorded against: 96 pixels per
    // inch, 1920 × 1440 pixels (508 × 381 mm).
    static constexpr int kReferenceWidthPx = 1920;
    static constexpr int kReferenceHeightPx = 1440;
    static constexpr int kReferenceWidthMm = 508;
    static constexpr int kReferenceHeightMm = 381;
    static constexpr double kReferenceDpi = 96.0;

    // Takes over a record from a libUEMF builder (null is ignored) and frees it.
    void Append(char* record);
    // Appends a record given as raw little-endian bytes (size a multiple of 4).
    void AppendRaw(const QByteArray& record);

    // A free object-table index (1 and up; 0 is the metafile itself).
    uint32_t AllocateHandle();
    void ReleaseHandle(uint32_t handle);

    // Grows the bounds of what was drawn by a rectangle in device pixels.
    void AddBounds(const QRectF& devicePixels);

    int RecordCount() const { return recordCount_; }

    // The complete file as it stands now: header (with the bounds and the
    // frame of what was drawn), the records so far and an end-of-file record.
    QByteArray Assemble() const;

private:
    QByteArray records_;
    int recordCount_ = 0;
    std::vector<bool> handlesInUse_{true}; // index 0 is reserved
    QRectF bounds_;
    bool hasBounds_ = false;
};

} // namespace vkl
