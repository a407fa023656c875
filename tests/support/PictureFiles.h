// Picture files made in the test: plain colours, and a picture whose top-left
// quarter is red and the rest blue, so that its place and its orientation
// show, in each format a picture may hold.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace vkl::test {

// The image as a file of a Qt format ("PNG", "JPEG", "BMP", "ICO"), or "GIF"
// through the program's own writer.
QByteArray ImageFileBytes(const QImage& image, const char* format);
// A square PNG of one colour.
QByteArray SolidPng(QColor colour, int size = 10);

QImage QuarteredImage(int size = 16);
QByteArray QuarteredFile(const char* format);
// The quartered picture as an enhanced metafile of 100 × 100 pixels.
QByteArray QuarteredEmf();

// Near a colour within what JPEG leaves of a flat area.
bool NearColour(QRgb pixel, QRgb expected, int tolerance = 60);

} // namespace vkl::test
