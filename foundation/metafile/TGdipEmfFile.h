// An enhanced metafile recorded while it is drawn on like a canvas, written
// to its file when it is closed or destroyed (through a temporary file
// renamed over the target, so a failed write leaves the old file). The
// picture export uses it for EMF files.
#pragma once

#include "foundation/draw/ZCanvas.h"
#include "foundation/metafile/EmfPaintDevice.h"

#include <QSize>
#include <QString>

#include <memory>

class TGdipEmfFile {
public:
    explicit TGdipEmfFile(const QString& name);
    // A recording surface of the given size in pixels (what the canvas
    // reports as its clip box); the reference device stays the same.
    TGdipEmfFile(const QString& name, QSize surfacePx);
    // Closes the file unless Close already did.
    ~TGdipEmfFile();

    TGdipEmfFile(const TGdipEmfFile&) = delete;
    TGdipEmfFile& operator=(const TGdipEmfFile&) = delete;

    // The canvas of the recording (96 pixels per inch, the reference device).
    ZCanvas* GetCanvas() { return &canvas; }

    // Ends the recording and writes the file: true when every byte is in it.
    // Later calls do nothing and repeat the answer.
    bool Close();

    std::unique_ptr<vkl::EmfPaintDevice> metafile;
    ZCanvas canvas;

private:
    QString fileName_;
    bool closed_ = false;
    bool written_ = false;
};
