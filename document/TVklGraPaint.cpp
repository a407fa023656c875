// TVklGra: painting the sheet, the grid, the frame with its two blocks, the
// entities and the grips of the selection into a drawing context.
#include "document/TVklGra.h"

#include "document/LegendEntries.h"

#include "entities/annotation/CTuli.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/geometry/Geometry.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The sheet's outline: 0.5 pt, black.
constexpr double SheetPenPoints = 0.5;
// The grid's lines: 0.25 pt.
constexpr double GridPenPoints = 0.25;
constexpr std::int32_t NoLinePenStyle = 5;
constexpr std::int32_t White = 0xFFFFFF;

// A box centred on a world point, in the context's device millimetres.
void DrawCentredBox(const CVklDrawMode& dm, const TCanvasProp& prop, double cx, double cy, double width, double height)
{
    dm.WorldToDeviceMm(cx, cy);
    DrawRectangle(dm.canvas, prop, cx, cy, dm.WidthToDevice(width), dm.HeightToDevice(height), 0.0);
}

// How many lines a grid of this spacing puts across a length; -1 when the
// spacing is no positive number or the count could not be drawn.
double GridLineCount(double length, double spacing)
{
    if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(length))
        return -1.0;
    return length > 0.0 ? std::ceil(length / spacing) : 0.0;
}

// The visible area of the canvas in device millimetres.
vkl::SpanBox VisibleDeviceMm(const CVklDrawMode& dm)
{
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    dm.GetClipBox(left, top, right, bottom);
    vkl::SpanBox box;
    box.minX = CanvasPixelsToMm(dm.canvas, left);
    box.minY = CanvasPixelsToMm(dm.canvas, top);
    box.maxX = CanvasPixelsToMm(dm.canvas, right);
    box.maxY = CanvasPixelsToMm(dm.canvas, bottom);
    return box;
}

// The visible area of the canvas in world units.
struct WorldSpan {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

WorldSpan VisibleWorldSpan(const CVklDrawMode& dm)
{
    WorldSpan span;
    dm.GetWorldClipBounds(span.minX, span.minY, span.maxX, span.maxY);
    if (span.minX > span.maxX)
        std::swap(span.minX, span.maxX);
    if (span.minY > span.maxY)
        std::swap(span.minY, span.maxY);
    return span;
}

// The numbers of the grid lines (0 to count - 1) whose offsets from the
// sheet's edge lie within [from, to], one line more on either side.
struct LineRange {
    double first = 0.0;
    double last = -1.0;
};

// The most grid lines one draw visits along an axis: more than any device
// shows pixels.
constexpr double MaxVisibleGridLines = 100000.0;

// The lines of a range are visited by their offset from the first: far out
// on a huge sheet the line numbers are so large that adding one to them no
// longer changes them, and a loop over the numbers themselves would never end.
template <typename Visit> void ForEachLine(const LineRange& range, Visit visit)
{
    const double steps = range.last - range.first;
    for (double i = 0.0; i <= steps && i < MaxVisibleGridLines; ++i) {
        if (!visit(range.first + i))
            return;
    }
}

LineRange VisibleLines(double from, double to, double spacing, double count)
{
    LineRange range;
    if (!std::isfinite(from) || !std::isfinite(to))
        return range;
    range.first = std::max(0.0, std::floor(from / spacing) - 1.0);
    range.last = std::min(count - 1.0, std::ceil(to / spacing) + 1.0);
    return range;
}

} // namespace

void TVklGra::DrawSheet(const CVklDrawMode& dm) const
{
    TCanvasProp prop;
    prop.penWidthMm = vkl::RoundedPointsToMm(SheetPenPoints);
    prop.penColor = 0;
    prop.penStyle = 0;
    prop.brushStyle = 0;
    prop.brushColor = backgroundColor;
    DrawCentredBox(dm, prop, 0.0, 0.0, paperWidth, paperHeight);
    DrawGrid(dm);
}

void TVklGra::DrawGrid(const CVklDrawMode& dm) const
{
    const double w = paperWidth;
    const double h = paperHeight;
    const double gx = settings.gridSpacingX;
    const double gy = settings.gridSpacingY;
    if (!settings.showGrid || gx == 0.0 || gy == 0.0 || settings.gridPenStyle == NoLinePenStyle)
        return;
    // A spacing that is no positive number would never reach the sheet's
    // edge, and one finer than a device pixel only paints the sheet grey.
    const double columns = GridLineCount(w, gx);
    const double rows = GridLineCount(h, gy);
    if (columns < 0.0 || rows < 0.0)
        return;
    if (columns > dm.MmToDevicePixels(std::abs(dm.WidthToDevice(w))) + 1.0 ||
        rows > dm.MmToDevicePixels(std::abs(dm.HeightToDevice(h))) + 1.0)
        return;

    TCanvasProp prop;
    prop.penWidthMm = vkl::RoundedPointsToMm(GridPenPoints);
    prop.penColor = settings.gridColor;
    prop.penStyle = static_cast<std::uint8_t>(settings.gridPenStyle);
    prop.brushStyle = 1;
    const vkl::SpanBox visible = VisibleDeviceMm(dm);
    const TGdipPainter painter(dm.canvas, prop);
    if (!painter.Ready() || painter.pen.style() == Qt::NoPen)
        return;
    painter.graphics->setRenderHint(QPainter::Antialiasing, false);
    const auto drawPx = [&](double x1, double y1, double x2, double y2) {
        painter.graphics->drawLine(QLineF(CanvasMmToPixels(dm.canvas, x1), CanvasMmToPixels(dm.canvas, y1),
                                          CanvasMmToPixels(dm.canvas, x2), CanvasMmToPixels(dm.canvas, y2)));
    };
    // Only the lines that can meet the visible area are visited, so a sheet
    // zoomed far in costs no more than the lines on the screen.
    const WorldSpan seen = VisibleWorldSpan(dm);
    if (w > 0.0) {
        const LineRange range = VisibleLines(seen.minX + w / 2.0, seen.maxX + w / 2.0, gx, columns);
        ForEachLine(range, [&](double k) {
            if (!(k * gx < w))
                return false;
            double x = -w / 2.0 + k * gx;
            double top = h / 2.0;
            double xb = x;
            double bottom = -h / 2.0;
            dm.WorldToDeviceMm(x, top);
            dm.WorldToDeviceMm(xb, bottom);
            if (ClipSpanY(visible, top, bottom, x))
                drawPx(x, top, x, bottom);
            return true;
        });
    }
    if (h > 0.0) {
        const LineRange range = VisibleLines(h / 2.0 - seen.maxY, h / 2.0 - seen.minY, gy, rows);
        ForEachLine(range, [&](double k) {
            if (!(k * gy < h))
                return false;
            double y = h / 2.0 - k * gy;
            double left = -w / 2.0;
            double yr = y;
            double right = w / 2.0;
            dm.WorldToDeviceMm(left, y);
            dm.WorldToDeviceMm(right, yr);
            if (ClipSpanX(visible, left, right, y))
                drawPx(left, y, right, y);
            return true;
        });
    }
}

void TVklGra::DrawFrame(const CVklDrawMode& dm) const
{
    if (!settings.showFrame)
        return;
    const double left = -paperWidth / 2.0 + settings.frameMarginLeft;
    const double right = paperWidth / 2.0 - settings.frameMarginRight;
    const double top = paperHeight / 2.0 - settings.frameMarginTop;
    const double bottom = -paperHeight / 2.0 + settings.frameMarginBottom;

    TCanvasProp prop;
    prop.penWidthMm = vkl::RoundedPointsToMm(settings.frameLineWidth);
    prop.penColor = settings.frameColor;
    prop.penStyle = 0;
    prop.brushStyle = 1;
    DrawCentredBox(dm, prop, (left + right) / 2.0, (top + bottom) / 2.0, std::abs(right - left),
                   std::abs(top - bottom));

    const CVklPos titleAnchor(right - titleBlock.GetTotalWidth(), bottom + titleBlock.GetTotalHeight());
    titleBlock.DrawCells(titleAnchor, 0.0, CVklDrawMode(dm));
    countersignBlock.DrawCells(CVklPos(left, top), -Pi / 2.0, CVklDrawMode(dm));
}

void TVklGra::DrawEntities(const CVklDrawMode& dm, bool framePick) const
{
    CVklDrawMode view(dm);
    view.name = displayUnit;
    CBoundRect visible;
    view.GetWorldClipRect(visible);
    for (const auto& entity : entities) {
        if (!entity || !IsLayerVisible(entity->layer))
            continue;
        if (!entity->IntersectsRect(visible, view))
            continue;
        DrawOneEntity(*entity, view);
        if (framePick)
            entity->DrawPickFrame(CVklDrawMode(view));
    }
    view.mode = DrawModeRotatePreview;
    DrawSelection(CVklDrawMode(view));
}

void TVklGra::DrawOneEntity(CEntity& entity, const CVklDrawMode& dm) const
{
    if (entity.GetType() == vkl::TypeTuli) {
        if (auto* legend = dynamic_cast<CTuli*>(&entity))
            legend->SetEntries(GetLegendEntries());
    }
    CVklDrawMode view(dm);
    view.name = displayUnit;
    entity.Draw(view);
}

vkl::EntityPtrList TVklGra::GetLegendEntries() const
{
    std::vector<vkl::LegendCandidate> groups;
    std::vector<vkl::LegendCandidate> graphics;
    for (const auto& entity : entities) {
        if (!entity)
            continue;
        const std::int32_t type = entity->GetType();
        if (type == vkl::TypeZuhe || type == vkl::TypeGraphic) {
            auto& kind = type == vkl::TypeZuhe ? groups : graphics;
            kind.push_back({entity.get(), CTuli::LegendKey(*entity)});
        }
    }
    return vkl::OrderLegendEntries(groups, graphics);
}

void TVklGra::DrawSelection(const CVklDrawMode& dm) const
{
    for (CEntity* entity : selection) {
        if (entity && IsLayerVisible(entity->layer))
            entity->DrawGrips(CVklDrawMode(dm));
    }
}

void TVklGra::DrawEntitiesForPreview(const CVklDrawMode& dm) const
{
    for (const auto& entity : entities) {
        if (!entity || !IsLayerVisible(entity->layer))
            continue;
        // One entity that cannot draw must not cost the page the others.
        try {
            DrawOneEntity(*entity, dm);
        } catch (const std::exception&) {
        }
    }
}

void TVklGra::DrawPreviewPaper(const CVklDrawMode& dm, double width, double height) const
{
    TCanvasProp prop;
    prop.penStyle = NoLinePenStyle;
    prop.brushStyle = 0;
    prop.brushColor = White;
    DrawCentredBox(dm, prop, 0.0, 0.0, width, height);
}
