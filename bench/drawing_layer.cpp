// The drawing layer against bare Qt: random segments and hatched polygons on
// a 1920 × 1080 image at 96 dpi, once through the layer's operations (a
// painter per shape, millimetre conversion, pen and brush from the record)
// and once with one QPainter set up before the loop.
#include "bench/GuiBenchmarkMain.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/HatchPatterns.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/text/GdiText.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLines = 100000;
constexpr int kPolygons = 20000;
constexpr int kPolygonVertices = 5;
// 25.4 / 96 = 0.26458 mm per pixel, so the 1920 pixels of the target are 508 mm wide.
constexpr double kMmPerPx = 25.4 / 96.0;
constexpr int kHatchCode = 7; // diagonal cross

QImage MakeTarget()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre, the whole number that QImage stores.
    const int dpm = static_cast<int>(std::lround(96.0 / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A QImage made from a size and a format starts with undefined pixels, so it has to be filled
    // before drawing.
    image.fill(Qt::white);
    return image;
}

// Segments in pixels.
const std::vector<QLineF>& Segments()
{
    static const std::vector<QLineF> segments = [] {
        // The fixed seed gives the same segments in every run, and the static keeps one list for
        // both line benchmarks, so they draw the same data.
        std::mt19937 random(12345);
        // Segments of 5 to 100 pixels in every direction, as a drawing's
        // edges are, so the cost per operation shows beside the rasterising.
        std::uniform_real_distribution<double> x(0, kWidth);
        std::uniform_real_distribution<double> y(0, kHeight);
        std::uniform_real_distribution<double> angle(0, 2 * 3.141592653589793);
        std::uniform_real_distribution<double> length(5, 100);
        std::vector<QLineF> result;
        result.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const QPointF start(x(random), y(random));
            const double a = angle(random);
            const double l = length(random);
            // Only the start is kept inside the image; the end can lie up to 100 pixels beyond an
            // edge, so some segments are clipped.
            result.emplace_back(start, start + QPointF(l * std::cos(a), l * std::sin(a)));
        }
        return result;
    }();
    return segments;
}

const std::vector<QPolygonF>& Polygons()
{
    static const std::vector<QPolygonF> polygons = [] {
        std::mt19937 random(6789);
        // The margin of 40 equals the largest radius below, so no polygon reaches over the edge of
        // the image.
        std::uniform_real_distribution<double> x(40, kWidth - 40);
        std::uniform_real_distribution<double> y(40, kHeight - 40);
        std::uniform_real_distribution<double> radius(10, 40);
        std::vector<QPolygonF> result;
        result.reserve(kPolygons);
        for (int i = 0; i < kPolygons; ++i) {
            const QPointF centre(x(random), y(random));
            QPolygonF polygon;
            for (int k = 0; k < kPolygonVertices; ++k) {
                // The corners go round the centre in steps of 72 degrees, each at its own radius.
                // As the angle only rises, the outline is irregular but does not cross itself.
                const double a = k * 2 * 3.141592653589793 / kPolygonVertices;
                const double r = radius(random);
                polygon.append(centre + QPointF(r * std::cos(a), r * std::sin(a)));
            }
            result.push_back(polygon);
        }
        return result;
    }();
    return polygons;
}

std::vector<std::vector<TPos2D>> PolygonsInMm()
{
    // Converts the whole set ahead of the timed loop, so the hatched benchmark does not pay for
    // the millimetre conversion. The line benchmark converts inside its loop and does.
    std::vector<std::vector<TPos2D>> result;
    for (const QPolygonF& polygon : Polygons()) {
        std::vector<TPos2D> points;
        for (const QPointF& p : polygon)
            points.emplace_back(p.x() * kMmPerPx, p.y() * kMmPerPx);
        result.push_back(std::move(points));
    }
    return result;
}

void BM_LinesThroughLayer(benchmark::State& state)
{
    QImage image = MakeTarget();
    ZCanvas canvas(&image);
    const TCanvasProp prop;
    for (auto _ : state) {
        for (const QLineF& s : Segments())
            DrawLine(&canvas, prop, s.x1() * kMmPerPx, s.y1() * kMmPerPx, s.x2() * kMmPerPx, s.y2() * kMmPerPx);
    }
    // Counts single segments and not passes over the list, so the report gives segments per second
    // and compares directly with the bare version.
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_LinesBareQt(benchmark::State& state)
{
    QImage image = MakeTarget();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    // Half a pixel of shift puts whole coordinates on pixel centres. Without it, an antialiased
    // line one pixel wide along a whole coordinate would spread over two half-covered rows.
    painter.translate(0.5, 0.5);
    for (auto _ : state) {
        for (const QLineF& s : Segments())
            painter.drawLine(s);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_HatchedPolygonsThroughLayer(benchmark::State& state)
{
    QImage image = MakeTarget();
    ZCanvas canvas(&image);
    TCanvasProp prop;
    prop.brushStyle = kHatchCode;
    const auto polygons = PolygonsInMm();
    for (auto _ : state) {
        for (const auto& polygon : polygons)
            DrawPolygon(&canvas, prop, polygon);
    }
    state.SetItemsProcessed(state.iterations() * kPolygons);
}

void BM_HatchedPolygonsBareQt(benchmark::State& state)
{
    QImage image = MakeTarget();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.translate(0.5, 0.5);
    // The pattern set as brushStyle 7 in the layer's benchmark is asked for here as 7 - 2 = 5.
    QBrush brush = vkl::HatchBrush(kHatchCode - 2, qRgb(0, 0, 0), qRgb(255, 255, 255));
    // Cancels the half-pixel shift for the pattern only, so that its tile stays on whole pixels.
    // It has to follow the translate call, whose matrix it inverts.
    brush.setTransform(painter.worldTransform().inverted());
    painter.setBrush(brush);
    for (auto _ : state) {
        for (const QPolygonF& polygon : Polygons())
            painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    state.SetItemsProcessed(state.iterations() * kPolygons);
}

// One paragraph of many short words laid out in a rectangle as wide as the
// paragraph itself (a table cell of a damaged or generated drawing): the cost
// should grow with the paragraph's length, not with its square.
void BM_WideParagraphLayout(benchmark::State& state)
{
    const QImage image = MakeTarget();
    TFontRec font;
    // Passing the image makes the metrics use its resolution: 9 points at 96 dpi are 12 pixels.
    const QFontMetrics metrics(QFont(font.faceName, 9), &image);
    QString paragraph;
    for (int i = 0; i < state.range(0); ++i)
        paragraph += QStringLiteral("ab ");
    // 1 << 28 is 268 435 456 pixels, far wider than the longest paragraph here (4096 words, 12 288
    // characters), so the rectangle's width never forces a line break.
    const vkl::TextRect rect{0, 0, 1 << 28, 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(vkl::LayoutTextInRect(metrics, {paragraph}, rect, 0, 0, 0, false));
    // Hands the word count to the complexity fit that Complexity() asks for in the registration.
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_LinesThroughLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesBareQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchedPolygonsThroughLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchedPolygonsBareQt)->Unit(benchmark::kMillisecond);
// Runs 256, 1024 and 4096 words. From one size to the next, linear cost grows about 4 times and
// quadratic cost about 16 times, which the fitted curve tells apart.
BENCHMARK(BM_WideParagraphLayout)->RangeMultiplier(4)->Range(256, 4096)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    // Used in place of the library's stock main because fonts need a GUI application and the layer
    // has to be started before the first benchmark and stopped after the last.
    return vkl::bench::RunGuiBenchmarks(argc, argv);
}
