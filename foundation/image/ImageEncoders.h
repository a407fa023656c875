// Image encoders by MIME type and the MIME type of a picture's extension.
#pragma once

#include <QByteArray>
#include <QString>

// The encoder lookup of the drawing layer: true when an encoder for the MIME
// type is available, with the name of its format ("png", "gif", ...) in
// `format`. GIF is written through giflib, every other format through the
// image writers that Qt has installed.
bool FindImageEncoder(const QString& mimeType, QByteArray& format);

namespace vkl {

// The MIME type that a picture file with this extension (without the dot) is
// written as: "bmp", "jpeg"/"jpg", "png", "tiff"/"tif" and "gif" name their
// formats, compared in lower case; anything else is written as BMP.
QString ImageMimeTypeForExtension(const QString& extension);

} // namespace vkl
