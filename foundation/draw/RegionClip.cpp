/*
 * Brackets drawing between a painter save and its restore, so nested scopes must end in reverse
 * order.
 */
#include "foundation/draw/RegionClip.h"

#include <QPainter>
#include <QTransform>

namespace vkl {

RegionClip::RegionClip(QPainter* painter, const QPainterPath& region) : painter_(painter)
{
    if (!painter_)
        return;
    painter_->save();
    const QTransform world = painter_->worldTransform();
    painter_->resetTransform();
    painter_->setClipPath(region, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The world transform returns, so later drawing keeps its coordinates.
    painter_->setWorldTransform(world);
}

RegionClip::~RegionClip()
{
    if (painter_)
        painter_->restore();
}

} // namespace vkl
