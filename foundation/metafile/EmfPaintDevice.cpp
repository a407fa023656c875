/*
 * Gives QPainter a surface whose drawing ends up as metafile records: the engine turns paint calls
 * into records, the writer collects them, and Bytes() assembles the file from the writer without
 * ending the recording.
 */
#include "foundation/metafile/EmfPaintDevice.h"

#include "foundation/base/Units.h"
#include "foundation/metafile/EmfPaintEngine.h"

#include <cmath>

namespace vkl {

// The size is raised to at least 1 × 1. The engine keeps a reference to the writer, so the writer
// must be created first and destroyed last.
EmfPaintDevice::EmfPaintDevice(QSize sizePx)
    : size_(sizePx.expandedTo(QSize(1, 1))), writer_(std::make_unique<EmfRecordWriter>()),
      engine_(std::make_unique<EmfPaintEngine>(*writer_))
{
}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const
{
    return engine_.get();
}

QByteArray EmfPaintDevice::Bytes() const
{
    return writer_->Assemble();
}

int EmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    const double dpi = EmfRecordWriter::kReferenceDpi;
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // Rounded to whole millimetres: 96 pixels at 96 dpi give 25.
        return static_cast<int>(std::lround(size_.width() * vkl::kMmPerInch / dpi));
    case PdmHeightMM:
        return static_cast<int>(std::lround(size_.height() * vkl::kMmPerInch / dpi));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return static_cast<int>(dpi);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace vkl
