// Draws a picture held as bytes into a rotated rectangle of the canvas.
#pragma once

#include <QByteArray>
#include <QString>

class TCanvasProp;
class ZCanvas;

namespace vkl {
struct FileStream;
} // namespace vkl

// Draws the picture `bytes` stretched into the rectangle whose top-left
// corner is (x, y) and whose size is w × h, all in device millimetres, turned
// counter-clockwise on the screen by `angle` radians about (x, y).
//
// With `extension` exactly "emf" the bytes are played as an enhanced
// metafile (its frame fills the rectangle); otherwise they are played as a
// Windows or enhanced metafile when their signature says they are one, and
// decoded as a raster image by their own header (BMP, JPEG, PNG, GIF, TIFF,
// ICO) when not. Bytes that are not a valid picture of that kind draw
// nothing. Nothing is drawn outside the rectangle. The raster images decoded
// last are kept for the next draw of the same bytes (DecodedImageCache.h). `prop` serves only for
// the painter, as for every drawing operation: its pen and brush are not used.
void DrawEmfImage(ZCanvas* canvas, const TCanvasProp& prop, const QByteArray& bytes, const QString& extension, double x,
                  double y, double w, double h, double angle);
// The same with the picture's bytes read whole from the start of a stream of
// the file-stream table.
void DrawEmfImage(ZCanvas* canvas, const TCanvasProp& prop, vkl::FileStream* stream, const QString& extension, double x,
                  double y, double w, double h, double angle);
