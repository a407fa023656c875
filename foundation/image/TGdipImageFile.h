// A raster picture that is drawn like any canvas and then saved to a file in
// the format its extension names: BMP, JPEG, PNG, TIFF through Qt's image
// writers, GIF through giflib. The picture export of the document uses it.
//
// The picture is a 32-bit ARGB image at the screen's resolution. A picture
// too large to allocate gives a canvas without a device; saving it writes
// nothing and returns false.
#pragma once

#include "foundation/draw/ZCanvas.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class TGdipImageFile {
public:
    // Width and height in pixels; `ext` is the file's extension without the
    // dot (compared in lower case).
    TGdipImageFile(int width, int height, const QString& name, const QString& ext);
    ~TGdipImageFile();

    TGdipImageFile(const TGdipImageFile&) = delete;
    TGdipImageFile& operator=(const TGdipImageFile&) = delete;

    // The canvas over the picture; it has no device when the bitmap could not be made.
    ZCanvas* GetCanvas() { return &canvas; }
    // Paints the colour (0x00BBGGRR) over the picture of width × height
    // millimetres and 5 mm beyond each edge.
    void FillBackground(double widthMm, double heightMm, std::int32_t colour);
    // Writes the whole picture to the file; the picture can still be drawn on
    // and saved again afterwards. False when nothing was written.
    bool SaveToFile();

    QString fileName;
    QString extension;
    std::unique_ptr<QImage> bitmap;
    ZCanvas canvas;

private:
    double dpi_ = 96.0;
};
