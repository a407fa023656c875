// Stored forms of the table records built field by field, and a drawing
// context over an image for the table tests.
#pragma once

#include "support/RecordBytes.h"
#include "support/TestCanvas.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"

#include <QImage>

#include <memory>

namespace vkl::test {

// The font record (version 7) of a plain, upright font.
inline RecordBytes& FontRecord(RecordBytes& r, const QString& face, float points, std::int32_t colour,
                               std::uint8_t charset)
{
    r.Int(7).WideString(face).Float(points).Int(colour).Byte(charset).Int(0).Byte(0).Byte(0);
    return r.Int(0).Int(0).Int(0).Int(0).Double(0.0);
}

// The cell record (version 2) of a cell in its default style and font.
inline RecordBytes& CellRecord(RecordBytes& r, const std::vector<QString>& lines, std::int32_t column, std::int32_t row,
                               std::int32_t columnSpan = 1, std::int32_t rowSpan = 1)
{
    r.Int(2).DefaultStyle(27, QString()).Int(static_cast<std::int32_t>(lines.size()));
    for (const QString& line : lines)
        r.WideString(line);
    FontRecord(r, QStringLiteral("宋体"), 12.0f, 0, 1);
    return r.Int(column).Int(row).Int(columnSpan).Int(rowSpan);
}

// The rectangle record of a table anchored with its top-left corner at (x, y)
// and its corners all there (a table made from nothing but its anchor).
inline RecordBytes& TableBox(RecordBytes& r, double x, double y)
{
    r.Int(-1).DefaultStyle(28, QStringLiteral("表格"));
    for (int i = 0; i < 4; ++i)
        r.Double(x).Double(y);
    return r;
}

// A drawing context over an image: world millimetres at scale 1, the world
// origin at pixel (originX, originY).
struct TableCanvas {
    QImage image;
    std::unique_ptr<ZCanvas> canvas;
    CVklDrawMode dm;
    double originX;
    double originY;

    TableCanvas(int width, int height, double x, double y)
        : image(MakeImage(width, height)), canvas(std::make_unique<ZCanvas>(&image)), originX(x), originY(y)
    {
        dm.Set(canvas.get(), 0, 1.0, 1.0, x, y, 0.0, 0.0);
    }
    const QImage& Finish()
    {
        canvas->Detach();
        return image;
    }
    QPoint Pixel(double wx, double wy) const
    {
        const double perMm = 96.0 / 25.4;
        return {static_cast<int>(std::lround(wx * perMm + originX)),
                static_cast<int>(std::lround(originY - wy * perMm))};
    }
    // Pixels that differ from white in a small window around a world point.
    int InkNear(double wx, double wy, int radius = 1) const
    {
        const QPoint p = Pixel(wx, wy);
        return CountDifferent(image, QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1));
    }
};

} // namespace vkl::test
