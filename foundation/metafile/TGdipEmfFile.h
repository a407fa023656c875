// An enhanced metafile recorded while it is drawn on like a canvas, written
// to its file when the object is destroyed (through a temporary file renamed
// over the target, so a failed write leaves the old file). The picture export
// uses it for EMF files.
#pragma once

#include "foundation/metafile/EmfPaintDevice.h"
#include "foundation/draw/ZCanvas.h"

#include <QString>

#include <memory>

class TGdipEmfFile {
public:
    explicit TGdipEmfFile(const QString& name);
    ~TGdipEmfFile();

    TGdipEmfFile(const TGdipEmfFile&) = delete;
    TGdipEmfFile& operator=(const TGdipEmfFile&) = delete;

    // The canvas of the recording (96 pixels per inch, the reference device).
    ZCanvas* GetCanvas() { return &canvas; }

    std::unique_ptr<vkl::EmfPaintDevice> metafile;
    ZCanvas canvas;

private:
    QString fileName_;
};
