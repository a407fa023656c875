// Drawing attributes of an entity's style, and the fill and stroke of the
// outline path that a class supplies through AddOutlineToPath.
#include "entities/core/CEntity.h"

#include "entities/core/CZqCusBrush.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/TGdipPainter.h"

// Paints the outline that AddOutlineToPath appends, using a canvas record built from the entity's
// style fields. When cusBrush is set, its texture is the fill in both outline methods. Without it,
// DrawOutlinePath only hands the path to DrawPath, while FillOutlinePath uses the painter's own
// brush. FillWithCusBrush takes a finished path instead and returns false when there is no such
// brush.
TCanvasProp CEntity::GetCanvasProp() const
{
    TCanvasProp prop;
    prop.penWidthMm = vkl::RoundedPointsToMm(penWidth);
    prop.penColor = penColor;
    prop.penStyle = static_cast<std::uint8_t>(penStyle);
    prop.brushStyle = static_cast<std::uint8_t>(fillStyle);
    prop.brushColor = fillColor;
    return prop;
}

QBrush CEntity::CreateCusBrushTexture(const CVklDrawMode& dm)
{
    // The caller must have tested cusBrush, which is dereferenced here. Its foreColor is
    // overwritten from fillColor before each use, so a colour set directly on the brush does not
    // last.
    cusBrush->foreColor = fillColor;
    return BuildCusBrushTexture(*cusBrush, dm.canvas);
}

void CEntity::DrawOutlinePath(const CVklDrawMode& dm)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddOutlineToPath(dm, path);
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillPath(dm.canvas, &texture, path);
    }
    // Stroked after the fill, so the texture cannot cover the pen line.
    DrawPath(dm.canvas, GetCanvasProp(), path);
}

void CEntity::FillOutlinePath(const CVklDrawMode& dm)
{
    const TCanvasProp prop = GetCanvasProp();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        AddOutlineToPath(dm, path);
        FillPath(dm.canvas, &texture, path);
        return;
    }
    const TGdipPainter painter(dm.canvas, prop);
    if (!painter.Ready() || !painter.brush)
        return;
    AddOutlineToPath(dm, path);
    painter.Fill(path);
}

bool CEntity::FillWithCusBrush(const CVklDrawMode& dm, int, const QPainterPath& path)
{
    if (!cusBrush)
        return false;
    cusBrush->foreColor = fillColor;
    FillPathWithCusBrush(*cusBrush, dm.canvas, path);
    return true;
}
