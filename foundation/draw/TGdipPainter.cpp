#include "foundation/draw/TGdipPainter.h"

#include "foundation/draw/FillCutting.h"
#include "foundation/draw/GdipPens.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"

#include <QPaintDevice>
#include <QPaintEngine>

namespace {

// GDI+ puts pixel centres on whole coordinates, Qt half a pixel further on.
constexpr double kPixelCentreOffset = 0.5;
// The painter turns by degrees computed with this value of π.
constexpr double kRotationPi = 3.1415926;

} // namespace

TGdipPainter::TGdipPainter(const ZCanvas* canvas, const TCanvasProp& prop)
{
    Begin(canvas, prop);
    if (brush && graphics)
        brush->setTransform(graphics->worldTransform().inverted());
}

TGdipPainter::TGdipPainter(const ZCanvas* canvas, const TCanvasProp& prop, double dx, double dy, double angle)
    : rotation(angle)
{
    Begin(canvas, prop);
    if (!graphics)
        return;
    graphics->translate(vkl::PixelFloat(dx), vkl::PixelFloat(dy));
    graphics->rotate(-angle * 180.0 / kRotationPi);
    if (brush)
        brush->setTransform(graphics->worldTransform().inverted());
}

void TGdipPainter::Begin(const ZCanvas* canvas, const TCanvasProp& prop)
{
    brush = CreateFillBrush(prop, canvas);
    SetupPen(pen, canvas, prop);
    outlineHidden_ = prop.penStyle == vkl::PenStyleNone;
    if (!vkl::CanvasReady(canvas))
        return;
    activePainter_ = canvas->Painter();
    activePainter_->save();
    graphics = activePainter_;
    // Each change of state costs the paint engine work: change only what
    // differs.
    if (!graphics->testRenderHint(QPainter::Antialiasing))
        graphics->setRenderHint(QPainter::Antialiasing, true);
    if (graphics->pen() != pen)
        graphics->setPen(pen);
    if (graphics->brush().style() != Qt::NoBrush)
        graphics->setBrush(Qt::NoBrush);
    graphics->translate(kPixelCentreOffset, kPixelCentreOffset);
}

TGdipPainter::~TGdipPainter()
{
    if (activePainter_)
        activePainter_->restore();
}

QPainterPath TGdipPainter::OnDevice(const QPainterPath& path) const
{
    // Only the raster engine walks what lies off the device; vector devices
    // (printers, PDF, metafiles) keep the path as drawn.
    const QPaintDevice* device = graphics->device();
    const QPaintEngine* engine = graphics->paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster)
        return path;
    return vkl::CutFillToDevice(path, graphics->worldTransform(), QRectF(0, 0, device->width(), device->height()));
}

void TGdipPainter::Fill(const QPainterPath& path) const
{
    if (graphics && brush)
        graphics->fillPath(OnDevice(path), *brush);
}

void TGdipPainter::Fill(const QPainterPath& path, const QBrush& callerBrush) const
{
    if (!graphics)
        return;
    // The brush lies in the shape's coordinates as GDI+ has them, without
    // the half-pixel shift onto Qt's pixel centres: a texture's first texel
    // covers the pixel at the origin, not the one after it.
    const QTransform world = graphics->worldTransform();
    const QTransform unshifted =
        world * QTransform::fromTranslate(-kPixelCentreOffset, -kPixelCentreOffset) * world.inverted();
    QBrush placed(callerBrush);
    placed.setTransform(callerBrush.transform() * unshifted);
    graphics->fillPath(OnDevice(path), placed);
}

void TGdipPainter::Stroke(const QPainterPath& path) const
{
    if (graphics && pen.style() != Qt::NoPen)
        graphics->strokePath(path, pen);
}
