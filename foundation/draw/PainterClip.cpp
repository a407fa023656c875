/*
 * Saves the painter's state on construction and restores it on destruction, so scopes must nest.
 */
#include "foundation/draw/PainterClip.h"

#include <QPainter>

namespace vkl {

PainterClip::PainterClip(QPainter* painter, const QPainterPath& regionPixels) : painter_(painter)
{
    if (!painter_)
        return;
    painter_->save();
    const QTransform world = painter_->worldTransform();
    // A clip path passes through the world transform; identity makes it device pixels.
    painter_->resetTransform();
    painter_->setClipPath(regionPixels, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_->setWorldTransform(world);
}

PainterClip::~PainterClip()
{
    if (painter_)
        painter_->restore();
}

} // namespace vkl
