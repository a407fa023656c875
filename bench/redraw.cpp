// Redrawing a document window's back buffer: a drawing of 100 000 entities
// (a quarter each of lines, five-vertex polylines, circles and one-line
// texts) spread over a 1920 × 1080 view at 96 dpi, painted as the window
// paints it (clear, sheet, grid, frame, entities, selection pass), against
// the same geometry painted with bare QPainter calls set up once, in the
// same iterations. The drawing either fills the view or spreads over a
// hundred views, of which the window shows one. The entities are drawn
// either in one pass or in bands on all cores, as the window draws them.
#include "bench/GuiBenchmarkMain.h"
#include "document/BandedRedraw.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kEntities = 100000;
constexpr double kPxPerMm = 96.0 / 25.4;
// The view shows 508 × 285.75 mm at 1:1; the drawing fills it.
constexpr double kHalfWidthMm = kWidth / 2.0 / kPxPerMm;
constexpr double kHalfHeightMm = kHeight / 2.0 / kPxPerMm;
constexpr float kPenPoints = 0.5f;
constexpr float kTextPoints = 9.0f;

// One entity's geometry in world millimetres (y up), whatever its kind.
struct Shape {
    int kind = 0; // 0 line, 1 polyline, 2 circle, 3 text
    std::vector<CVklPos> points;
    double radius = 0.0;
    QString text;
};

// The drawing spreads over `spread` × `spread` views: 1, the whole drawing
// is in view; 10, the window is zoomed in on a hundredth of it.
const std::vector<Shape>& Shapes(int spread)
{
    static std::map<int, std::vector<Shape>> cache;
    std::vector<Shape>& shapes = cache[spread];
    if (shapes.empty()) {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<double> x(-kHalfWidthMm * spread + 10, kHalfWidthMm * spread - 10);
        std::uniform_real_distribution<double> y(-kHalfHeightMm * spread + 10, kHalfHeightMm * spread - 10);
        std::uniform_real_distribution<double> step(-8.0, 8.0);
        std::uniform_real_distribution<double> radius(1.0, 8.0);
        std::uniform_int_distribution<int> number(1, 999);
        std::vector<Shape> result(kEntities);
        for (int i = 0; i < kEntities; ++i) {
            Shape& s = result[static_cast<std::size_t>(i)];
            s.kind = i % 4;
            CVklPos p(x(random), y(random));
            s.points.push_back(p);
            if (s.kind == 0) {
                s.points.emplace_back(p.x + step(random), p.y + step(random));
            } else if (s.kind == 1) {
                for (int k = 0; k < 4; ++k) {
                    p = CVklPos(p.x + step(random), p.y + step(random));
                    s.points.push_back(p);
                }
            } else if (s.kind == 2) {
                s.radius = radius(random);
            } else {
                s.text = QStringLiteral("W-%1").arg(number(random));
            }
        }
        shapes = std::move(result);
    }
    return shapes;
}

std::unique_ptr<CEntity> MakeEntity(const Shape& s)
{
    std::unique_ptr<CEntity> entity;
    switch (s.kind) {
    case 0:
        entity = std::make_unique<CLine>(s.points[0], s.points[1]);
        break;
    case 1:
        entity = std::make_unique<CBreakLine>(s.points);
        break;
    case 2:
        entity = std::make_unique<CCircle>(s.points[0], s.radius);
        break;
    default: {
        TFontRec font;
        font.pointSize = kTextPoints;
        const CRectangle box(s.points[0].x, s.points[0].y, s.points[0].x + 10, s.points[0].y - 4);
        entity = std::make_unique<CMText>(box, std::vector<QString>{s.text}, font);
        break;
    }
    }
    entity->SetPenWidth(kPenPoints);
    return entity;
}

// Which shapes a run paints: one kind (0-3) or all of them (AllKinds).
constexpr int AllKinds = 4;

bool Included(const Shape& s, int kinds)
{
    return kinds == AllKinds || s.kind == kinds;
}

TVklGra& Document(int kinds, int spread)
{
    static std::map<std::pair<int, int>, TVklGra> docs;
    TVklGra& doc = docs[{kinds, spread}];
    if (doc.Entities().empty()) {
        // A sheet as large as the view, so that grid and frame are drawn too.
        doc.paperWidth = 2 * kHalfWidthMm;
        doc.paperHeight = 2 * kHalfHeightMm;
        for (const Shape& s : Shapes(spread)) {
            if (Included(s, kinds))
                doc.AppendEntity(MakeEntity(s));
        }
    }
    return doc;
}

// The same geometry in device pixels, in drawing order, for the bare run.
struct BareItem {
    int kind = 0;
    QPolygonF points; // the line's ends, the polyline, the text's position
    QRectF box;       // the circle
    QString text;
};

std::vector<BareItem> BareItems(int kinds, int spread)
{
    const auto toPx = [](const CVklPos& p) {
        return QPointF(kWidth / 2.0 + p.x * kPxPerMm, kHeight / 2.0 - p.y * kPxPerMm);
    };
    std::vector<BareItem> items;
    for (const Shape& s : Shapes(spread)) {
        if (!Included(s, kinds))
            continue;
        BareItem item;
        item.kind = s.kind;
        for (const CVklPos& p : s.points)
            item.points << toPx(p);
        if (s.kind == 2) {
            const double r = s.radius * kPxPerMm;
            item.box = QRectF(item.points[0] - QPointF(r, r), QSizeF(2 * r, 2 * r));
        }
        item.text = s.text;
        items.push_back(std::move(item));
    }
    return items;
}

// One painter set up once: a pen, a font, antialiasing; everything drawn,
// the device clips what lies outside.
void PaintBare(QImage& image, const std::vector<BareItem>& items, const QFont& font, const QPen& pen)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(0.5, 0.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    for (const BareItem& item : items) {
        switch (item.kind) {
        case 0:
            painter.drawLine(item.points[0], item.points[1]);
            break;
        case 1:
            painter.drawPolyline(item.points);
            break;
        case 2:
            painter.drawEllipse(item.box);
            break;
        default:
            painter.drawText(item.points[0] + QPointF(0, font.pixelSize()), item.text);
            break;
        }
    }
}

// The document window's redraw of its back buffer.
void PaintDocument(TVklBitmap& buffer, const TVklGra& doc, int bands)
{
    static vkl::BandedRedraw redraw; // as the document window keeps one
    buffer.Clear(0xFFFFFF);
    const CVklDrawMode dm = buffer.GetDrawMode(DrawModeOrdinary);
    CVklDrawMode sheet(dm);
    sheet.SetScale(1.0);
    doc.DrawSheet(sheet);
    doc.DrawFrame(sheet);
    redraw.DrawEntities(doc, dm, false, bands);
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration paints the document and then the bare geometry, so that a
// change of the machine's load hits both alike. The reported time is the
// document's; "bare_ms" is the bare run's, "ratio" the one over the other,
// "cpu_ms" the processor time of the document's redraw on all threads.
void BM_Redraw(benchmark::State& state)
{
    const int kinds = static_cast<int>(state.range(0));
    const int spread = static_cast<int>(state.range(1));
    const int bands = static_cast<int>(state.range(2));
    const TVklGra& doc = Document(kinds, spread);
    TVklBitmap buffer(kWidth, kHeight);
    buffer.SetMapping(1.0, 1.0, kWidth / 2.0, kHeight / 2.0, 0.0, 0.0);

    const std::vector<BareItem> items = BareItems(kinds, spread);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const int dpm = static_cast<int>(std::lround(96.0 / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(static_cast<int>(std::lround(kTextPoints / 72.0 * 96.0)));
    const QPen pen(Qt::black, std::max(1.0, kPenPoints / 72.0 * 96.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);

    double documentTotal = 0.0;
    double documentCpu = 0.0;
    double bareTotal = 0.0;
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        auto start = std::chrono::steady_clock::now();
        PaintDocument(buffer, doc, bands);
        const double documentSeconds = Seconds(start);
        documentCpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        start = std::chrono::steady_clock::now();
        PaintBare(image, items, font, pen);
        bareTotal += Seconds(start);
        documentTotal += documentSeconds;
        state.SetIterationTime(documentSeconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["entities"] = doc.GetEntityCount();
    state.counters["bare_ms"] = bareTotal / n * 1000.0;
    state.counters["ratio"] = documentTotal / bareTotal;
    // The processor time of the document's redraw summed over all threads:
    // what drawing in bands costs the machine beyond the single pass.
    state.counters["cpu_ms"] = documentCpu / n * 1000.0;
}

// Arguments: the kinds painted (0 lines, 1 polylines, 2 circles, 3 texts,
// 4 all), the spread (1 all in view, 10 zoomed in on a hundredth) and the
// bands the entities are drawn in (1 one pass on one thread, 0 as the
// window draws them: one band per thread the machine runs).
void Cases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"kinds", "spread", "bands"});
    for (int bands : {1, 0}) {
        for (int kinds = 0; kinds <= AllKinds; ++kinds)
            b->Args({kinds, 1, bands});
        b->Args({AllKinds, 10, bands});
    }
}

BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0)->Apply(Cases);

} // namespace

int main(int argc, char** argv)
{
    return vkl::bench::RunGuiBenchmarks(argc, argv);
}
