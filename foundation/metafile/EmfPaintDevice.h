// A paint device whose painting is recorded as an enhanced metafile.
//
// The device reports the metafile's reference resolution (96 pixels per inch)
// and a surface of the given size; what a QPainter draws on it becomes EMF
// records, and Bytes() gives the complete file at any time.
#pragma once

#include "foundation/metafile/EmfRecordWriter.h"

#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace vkl {

class EmfPaintEngine;

class EmfPaintDevice : public QPaintDevice {
public:
    explicit EmfPaintDevice(QSize sizePx = QSize(EmfRecordWriter::kReferenceWidthPx,
                                                 EmfRecordWriter::kReferenceHeightPx));
    ~EmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // The metafile as recorded so far, header and end record included.
    QByteArray Bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<EmfRecordWriter> writer_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

} // namespace vkl
