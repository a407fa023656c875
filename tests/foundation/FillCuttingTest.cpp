// Fills that reach far past the device are cut to it before Qt rasterizes
// them: the pixels on the device are those of the whole path but for a
// few levels of an edge's antialiasing, and what is left for Qt lies within the
// device and its margin.
#include "foundation/draw/FillCutting.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <vector>

namespace {

constexpr int kSize = 160;

struct FarFill {
    const char* name;
    std::vector<std::vector<QPointF>> subpaths; // device-sized world units
    Qt::FillRule rule;
    double turnDegrees;
};

QPainterPath PathOf(const FarFill& fill)
{
    QPainterPath path;
    path.setFillRule(fill.rule);
    for (const auto& points : fill.subpaths) {
        path.moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            path.lineTo(points[i]);
        path.closeSubpath();
    }
    return path;
}

QTransform WorldOf(const FarFill& fill)
{
    QTransform world;
    world.translate(kSize / 2.0 + 0.5, kSize / 2.0 + 0.5);
    world.rotate(fill.turnDegrees);
    return world;
}

QImage Filled(const QPainterPath& path, const QTransform& world)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(world);
    painter.fillPath(path, QColor(20, 40, 200));
    return image;
}

const std::vector<FarFill>& FarFills()
{
    static const std::vector<FarFill> fills = {
        {"triangle a million pixels long", {{{-30, -20}, {1e6, 25}, {-10, 60}}}, Qt::OddEvenFill, 0.0},
        {"wide band under a turn", {{{-3e6, -15}, {3e6, -5}, {3e6, 12}, {-3e6, 30}}}, Qt::WindingFill, 17.0},
        {"ring with a hole, even-odd",
         {{{-2e6, -2e6}, {2e6, -2e6}, {2e6, 2e6}, {-2e6, 2e6}}, {{-40, -30}, {35, -30}, {35, 25}, {-40, 25}}},
         Qt::OddEvenFill,
         0.0},
        {"two overlapping, winding",
         {{{-5e5, -10}, {5e5, -10}, {5e5, 10}, {-5e5, 10}}, {{-10, -5e5}, {10, -5e5}, {10, 5e5}, {-10, 5e5}}},
         Qt::WindingFill,
         -33.0},
        {"corner far outside on both axes", {{{-50, -50}, {4e6, 9e5}, {-60, 70}}}, Qt::OddEvenFill, 90.0},
    };
    return fills;
}

TEST(FillCutting, FarFillsGiveTheSamePixelsOnTheDevice)
{
    for (const FarFill& fill : FarFills()) {
        SCOPED_TRACE(fill.name);
        const QPainterPath path = PathOf(fill);
        const QTransform world = WorldOf(fill);
        const QPainterPath cut = vkl::CutFillToDevice(path, world, QRectF(0, 0, kSize, kSize));
        ASSERT_NE(cut, path) << "the far path is cut";
        EXPECT_EQ(cut.fillRule(), path.fillRule());
        const QRectF window = QRectF(0, 0, kSize, kSize)
                                  .adjusted(-vkl::kFillCutMargin - 1, -vkl::kFillCutMargin - 1,
                                            vkl::kFillCutMargin + 1, vkl::kFillCutMargin + 1);
        EXPECT_TRUE(window.contains(world.map(cut).controlPointRect()));

        const QImage whole = Filled(path, world);
        const QImage cutImage = Filled(cut, world);
        // Only the antialiasing of edges may differ, by a few levels: Qt
        // rounds the far endpoints to its 1/64-pixel grid, and the whole
        // path's lie a million pixels away where the cut's lie at the margin.
        int largest = 0;
        int inked = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const QRgb a = whole.pixel(x, y);
                const QRgb b = cutImage.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
                inked += a != QColor(Qt::white).rgb() ? 1 : 0;
            }
        }
        EXPECT_LE(largest, 4);
        EXPECT_GT(inked, kSize * 4) << "the fill shows on the device";
    }
}

TEST(FillCutting, PathsNearTheDeviceAreLeftAsTheyAre)
{
    const QTransform world = QTransform::fromTranslate(80, 80);
    const QRectF device(0, 0, kSize, kSize);

    QPainterPath near;
    near.moveTo(-20000, -1000);
    near.lineTo(30000, -900);
    near.lineTo(500, 40000);
    near.closeSubpath();
    EXPECT_EQ(vkl::CutFillToDevice(near, world, device), near);

    QPainterPath curved;
    curved.addEllipse(QPointF(0, 0), 3e4, 2e4);
    EXPECT_EQ(vkl::CutFillToDevice(curved, world, device), curved);

    const QTransform flat(1, 0, 0, 0, 0, 0); // maps everything onto a line
    QPainterPath far;
    far.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
    EXPECT_EQ(vkl::CutFillToDevice(far, flat, device), far);

    EXPECT_TRUE(vkl::CutFillToDevice(QPainterPath(), world, device).isEmpty());
}

// The gray of a pixel of a filled ellipse, by 16 × 16 samples of its
// equation: what an exact fill gives.
int SampledGray(const QTransform& toWorld, QPointF centre, double rx, double ry, int x, int y)
{
    int inside = 0;
    for (int sy = 0; sy < 16; ++sy) {
        for (int sx = 0; sx < 16; ++sx) {
            const QPointF p = toWorld.map(QPointF(x + (sx + 0.5) / 16.0, y + (sy + 0.5) / 16.0));
            const double u = (p.x() - centre.x()) / rx, v = (p.y() - centre.y()) / ry;
            inside += u * u + v * v <= 1.0 ? 1 : 0;
        }
    }
    const double cover = inside / 256.0;
    return qRound(qGray(QColor(Qt::white).rgb()) * (1.0 - cover) + qGray(QColor(20, 40, 200).rgb()) * cover);
}

// Curves a hundred thousand pixels and more across are kept as curves where
// they pass the device (Qt flattens the whole of such a curve too coarsely
// to compare with), and curves of sizes no drawing has (a damaged file's)
// leave a short path.
TEST(FillCutting, FarCurvesAreKeptNearTheDeviceAndChordedAway)
{
    struct Case {
        const char* name;
        QPointF centre;
        double radius;
        double turnDegrees;
    };
    for (const Case& c : {Case{"circle whose edge crosses the device", {0, 1.6e5 + 20}, 2e5, 0.0},
                          Case{"turned ellipse edge", {3e5, 0}, 3e5 - 10, 25.0},
                          Case{"a million across", {-1e6 - 30, 0}, 1e6, -70.0}}) {
        SCOPED_TRACE(c.name);
        QPainterPath path;
        path.addEllipse(c.centre, c.radius, c.radius * 0.8);
        QTransform world;
        world.translate(kSize / 2.0 + 0.5, kSize / 2.0 + 0.5);
        world.rotate(c.turnDegrees);
        const QPainterPath cut = vkl::CutFillToDevice(path, world, QRectF(0, 0, kSize, kSize));
        ASSERT_NE(cut, path);
        const QImage cutImage = Filled(cut, world);
        const QTransform toWorld = world.inverted();
        int largest = 0;
        int inked = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int exact = SampledGray(toWorld, c.centre, c.radius, c.radius * 0.8, x, y);
                largest = std::max(largest, std::abs(qGray(cutImage.pixel(x, y)) - exact));
                inked += cutImage.pixel(x, y) != QColor(Qt::white).rgb() ? 1 : 0;
            }
        }
        EXPECT_LE(largest, 8);
        EXPECT_GT(inked, kSize * 4);
        EXPECT_LT(inked, kSize * kSize - kSize * 4);
    }

    QPainterPath huge;
    huge.moveTo(3.9e119, 3.9e119);
    huge.cubicTo(-4.3e103, 3.9e119, -1.95e119, -3.9e119, 8.7e103, -3.9e119);
    huge.lineTo(3.9e119, -3.9e119);
    huge.cubicTo(-1.95e119, 3.9e119, 9.1e103, -3.9e119, 3.9e119, 3.9e119);
    const QPainterPath cut = vkl::CutFillToDevice(huge, QTransform::fromTranslate(0.5, 0.5), QRectF(0, 0, 160, 120));
    EXPECT_LT(cut.elementCount(), 20000);
    EXPECT_TRUE(QRectF(-7e4, -7e4, 15e4, 15e4).contains(cut.controlPointRect()));
}

TEST(FillCutting, AFillWhollyOffTheDeviceLeavesNothing)
{
    QPainterPath away;
    away.addRect(QRectF(5e6, 5e6, 1e6, 1e6));
    EXPECT_TRUE(vkl::CutFillToDevice(away, QTransform(), QRectF(0, 0, kSize, kSize)).isEmpty());
}

} // namespace
