#include "document/BandedRedraw.h"

#include "document/TVklGra.h"

#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <latch>
#include <limits>
#include <mutex>
#include <vector>

// What full redraws keep from one to the next: the pool the bands are painted
// on (its own, so that a redraw never waits behind other work queued on the
// application's global pool) and the bands' images, kept while the bitmap
// keeps its size and format: making them anew costs the system more than the
// drawing of a band (pages mapped, zeroed and unmapped on every core).
struct vkl::BandedRedraw::Kept {
    QThreadPool pool;
    std::mutex lock;
    std::vector<QImage> images;
};

namespace {

// Runs work(0) … work(count - 1), all but the first on the pool and the
// first on the calling thread, and returns when every one has ended. The
// first exception thrown is thrown again here.
template <typename Work> void RunTogether(QThreadPool& pool, int count, const Work& work)
{
    std::latch done(count);
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto run = [&](int index) {
        try {
            work(index);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
        done.count_down();
    };
    for (int i = 1; i < count; ++i)
        pool.start([&run, i] { run(i); });
    run(0);
    done.wait();
    if (failure)
        std::rethrow_exception(failure);
}

// Whether drawing the entity changes something that a band drawing the same
// entity at the same time could read or change too: a pattern brush takes its
// owner's fill colour as it draws, a compound outline clears its children's
// fill, a legend draws the document's entities it lists. Such entities are
// drawn under one lock that all bands share; groups are looked into.
bool DrawChangesState(const CEntity& entity, int depth = 0)
{
    if (entity.cusBrush)
        return true;
    const std::int32_t kind = vkl::ClassTypeCode(entity);
    if (kind == vkl::TypeAllEntity || kind == vkl::TypeTuli)
        return true;
    if (kind != vkl::TypeZuhe)
        return false;
    // A group nested deeper than any file can hold is drawn under the lock.
    if (depth >= vkl::MaxEntityListNesting)
        return true;
    const auto* group = dynamic_cast<const CZuhe*>(&entity);
    if (group == nullptr)
        return true;
    return std::any_of(group->members.begin(), group->members.end(),
                       [depth](const auto& member) { return member && DrawChangesState(*member, depth + 1); });
}

// How far past its bounding box an entity of a kind may paint, in device
// pixels for its pen's width in pixels; negative for kinds whose drawing is
// not bounded by their box (a band draws those whatever its rows).
double PenReach(std::int32_t kind, double pen)
{
    // The pixels anti-aliasing touches around an edge.
    constexpr double Blur = 3.0;
    switch (kind) {
    case vkl::TypeLine:   // flat caps: half the pen across the line
    case vkl::TypeCircle: // half the pen outside the circle
        return pen / 2.0 + Blur;
    case vkl::TypeRectangle: // miter joins at right angles: √2 half pens
        return pen + Blur;
    case vkl::TypeBreakLine: // miter joins of any angle, cut at the pens' miter
    case vkl::TypePolygon:   // limit of ten pen widths
        return 10.0 * pen + Blur;
    default:
        return -1.0;
    }
}

constexpr double Everywhere = std::numeric_limits<double>::infinity();

// The fewest rows a band of the machine's own count has.
constexpr int MinBandRows = 32;

// What the bands need of one entity: whether the single pass would draw it,
// the device rows it can paint (a conservative range), and whether it is
// drawn under the shared lock.
struct Item {
    CEntity* entity = nullptr;
    double top = -Everywhere;
    double bottom = Everywhere;
    bool locked = false;
};

// The device rows (y down) of a world box, widened by `margin` pixels.
void DeviceRows(const CVklDrawMode& dm, const CBoundRect& box, double margin, Item& item)
{
    double x1 = box.minX;
    double y1 = box.minY;
    double x2 = box.maxX;
    double y2 = box.maxY;
    dm.WorldToDevice(x1, y1);
    dm.WorldToDevice(x2, y2);
    const double top = std::min(y1, y2) - margin;
    const double bottom = std::max(y1, y2) + margin;
    if (std::isfinite(top) && std::isfinite(bottom)) {
        item.top = top;
        item.bottom = bottom;
    }
}

// The rows an entity of a known kind can paint; other kinds every row.
void FindRows(const CEntity& entity, const CVklDrawMode& view, Item& item)
{
    const std::int32_t kind = vkl::ClassTypeCode(entity);
    // The pen's width rounded to whole pixels, and the fraction the pen may
    // have beyond that.
    const double reach = PenReach(kind, std::max(1, entity.GetPenDeviceWidth(view)) + 1.0);
    if (reach >= 0.0) {
        CBoundRect box;
        entity.GetBoundRect(box);
        DeviceRows(view, box, reach, item);
    } else if (kind == vkl::TypeMText) {
        // The text lines are laid out in this box, a line as high as the
        // font's ascent and descent; no glyph reaches out of it by half the
        // box's height.
        const CRectangle layout = static_cast<const CMText&>(entity).GetLayoutBox(view);
        CBoundRect box;
        layout.CRectangle::GetBoundRect(box);
        DeviceRows(view, box, 3.0, item);
        const double half = (item.bottom - item.top) / 2.0;
        item.top -= half;
        item.bottom += half;
    }
}

using ScratchImages = std::vector<QImage>;

bool Fits(const QImage& scratch, const QImage& image)
{
    return scratch.size() == image.size() && scratch.format() == image.format() &&
           scratch.bytesPerLine() == image.bytesPerLine();
}

// `bands` images of the bitmap's size, format and resolution; fewer when
// one could not be made.
ScratchImages TakeScratch(vkl::BandedRedraw::Kept& kept, const QImage& image, int bands)
{
    ScratchImages taken;
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        taken.swap(kept.images);
    }
    taken.erase(std::remove_if(taken.begin(), taken.end(), [&](const QImage& s) { return !Fits(s, image); }),
                taken.end());
    if (taken.size() > static_cast<std::size_t>(bands))
        taken.resize(static_cast<std::size_t>(bands));
    while (taken.size() < static_cast<std::size_t>(bands)) {
        QImage made(image.width(), image.height(), image.format());
        if (!Fits(made, image))
            break;
        taken.push_back(std::move(made));
    }
    for (QImage& s : taken) {
        s.setDotsPerMeterX(image.dotsPerMeterX());
        s.setDotsPerMeterY(image.dotsPerMeterY());
    }
    return taken;
}

void GiveBackScratch(vkl::BandedRedraw::Kept& kept, ScratchImages images)
{
    const std::lock_guard<std::mutex> hold(kept.lock);
    kept.images.swap(images);
}

// The device of a canvas when it is an image that bands can paint on: the
// painter active on it neither clips nor transforms.
QImage* BandableImage(const CVklDrawMode& dm)
{
    if (dm.canvas == nullptr)
        return nullptr;
    QPaintDevice* device = dm.canvas->GetHdc();
    QPainter* painter = dm.canvas->Painter();
    if (device == nullptr || painter == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    if (painter->hasClipping() || !painter->worldTransform().isIdentity())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->isNull() || image->height() < 2)
        return nullptr;
    return image;
}

} // namespace

int vkl::RedrawBandCount()
{
    return std::max(1, QThread::idealThreadCount());
}

vkl::BandedRedraw::BandedRedraw() : kept_(std::make_unique<Kept>())
{
    kept_->pool.setMaxThreadCount(RedrawBandCount());
}

vkl::BandedRedraw::~BandedRedraw() = default;

void vkl::BandedRedraw::DrawEntities(const TVklGra& document, const CVklDrawMode& dm, bool framePick, int bands)
{
    QImage* image = BandableImage(dm);
    if (bands <= 0) {
        // Bands of a few rows would draw most entities more than once.
        bands = RedrawBandCount();
        if (image != nullptr)
            bands = std::min(bands, image->height() / MinBandRows);
    }
    if (image != nullptr)
        bands = std::min(bands, image->height());
    if (image == nullptr || bands <= 1) {
        document.DrawEntities(dm, framePick);
        return;
    }

    CVklDrawMode view(dm);
    view.name = document.displayUnit;
    CBoundRect visible;
    view.GetWorldClipRect(visible);

    // Which entities the single pass draws, and the rows each can reach,
    // found in slices at the same time.
    const auto& entities = document.Entities();
    std::vector<Item> items(entities.size());
    const int slices = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(bands), entities.size() + 1));
    RunTogether(kept_->pool, slices, [&](int slice) {
        const std::size_t n = entities.size();
        const std::size_t from = n * static_cast<std::size_t>(slice) / static_cast<std::size_t>(slices);
        const std::size_t to = n * static_cast<std::size_t>(slice + 1) / static_cast<std::size_t>(slices);
        for (std::size_t i = from; i < to; ++i) {
            CEntity* entity = entities[i].get();
            if (!entity || !document.IsLayerVisible(entity->layer) || !entity->IntersectsRect(visible, view))
                continue;
            Item& item = items[i];
            item.entity = entity;
            item.locked = DrawChangesState(*entity);
            // A pick frame reaches past the entity's own drawing.
            if (!framePick)
                FindRows(*entity, view, item);
        }
    });

    // The legends in view are handed their entries once, before any band
    // draws them (the single pass hands them over as it draws each).
    bool legendsShown = false;
    for (const Item& item : items)
        legendsShown = legendsShown || (item.entity && item.entity->GetType() == vkl::TypeTuli);
    if (legendsShown) {
        const vkl::EntityPtrList entries = document.GetLegendEntries();
        for (const Item& item : items) {
            if (item.entity && item.entity->GetType() == vkl::TypeTuli) {
                if (auto* legend = dynamic_cast<CTuli*>(item.entity))
                    legend->SetEntries(entries);
            }
        }
    }

    // Each band paints on an image of its own of the whole bitmap's size, so
    // that every shape is rasterised exactly as on the bitmap itself (a clip
    // or a smaller image would cut shapes that cross a band's edge, and Qt's
    // anti-aliasing of a cut shape differs from that of the whole one). Only
    // the band's rows are taken from the bitmap and given back to it; the
    // other rows of the band's image are never read back. Pages of the
    // images that nothing paints on are never touched.
    const int height = image->height();
    const qsizetype rowBytes = image->bytesPerLine();
    ScratchImages scratch = TakeScratch(*kept_, *image, bands);
    if (scratch.size() != static_cast<std::size_t>(bands)) {
        document.DrawEntities(dm, framePick);
        return;
    }
    const double dpiX = dm.canvas->DpiX();
    const double dpiY = dm.canvas->DpiY();
    // The bitmap's pixels are written in place: an image is not shared while
    // a painter is active on it, so its bits need no detaching.
    uchar* pixels = const_cast<uchar*>(image->constBits());
    std::mutex stateLock;
    RunTogether(kept_->pool, bands, [&](int band) {
        const int top = static_cast<int>(static_cast<long long>(height) * band / bands);
        const int bottom = static_cast<int>(static_cast<long long>(height) * (band + 1) / bands);
        QImage& rows = scratch[static_cast<std::size_t>(band)];
        const qsizetype offset = rowBytes * top;
        const auto bytes = static_cast<std::size_t>(rowBytes * (bottom - top));
        std::memcpy(rows.bits() + offset, pixels + offset, bytes);
        {
            ZCanvas canvas(&rows, dpiX, dpiY);
            if (canvas.Painter() == nullptr)
                return;
            CVklDrawMode bandView(view);
            bandView.canvas = &canvas;
            for (const Item& item : items) {
                if (item.entity == nullptr || item.bottom < top || item.top > bottom)
                    continue;
                std::unique_lock<std::mutex> hold(stateLock, std::defer_lock);
                if (item.locked)
                    hold.lock();
                item.entity->Draw(CVklDrawMode(bandView));
                if (framePick)
                    item.entity->DrawPickFrame(CVklDrawMode(bandView));
            }
        }
        std::memcpy(pixels + offset, rows.constBits() + offset, bytes);
    });

    GiveBackScratch(*kept_, std::move(scratch));

    // The grips of the selection lie over every entity, as in the single pass.
    view.mode = DrawModeRotatePreview;
    document.DrawSelection(CVklDrawMode(view));
}
