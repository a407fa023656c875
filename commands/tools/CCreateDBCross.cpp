/*
 * Builds a junction from a box dragged between two corners. Click and move both reduce the corners
 * to a box, ask a virtual function for its points and pass those to MakeJunction. A derived tool
 * can therefore change the shape through the point lists and MakeJunction while the click sequence
 * stays here.
 */
#include "commands/tools/CCreateDBCross.h"

#include "commands/tools/ToolCommit.h"
#include "document/TVklGra.h"
#include "entities/construction/CDBCross.h"
#include "entities/core/CBoundRect.h"

CCreateDBCross::CCreateDBCross()
{
    kind = CmdDBCross;
}

CCreateDBCross::~CCreateDBCross() = default;

std::int32_t CCreateDBCross::GetCmdType() const
{
    return CmdDBCross;
}

std::int32_t CCreateDBCross::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos& point)
{
    if (!TakePoint(point))
        return 0;
    std::unique_ptr<CEntity> junction = MakeJunction(ResultPoints(BoxOf(firstCorner, secondCorner)));
    vkl::CommitNewEntity(document, vkl::ConfirmInPropertyForm(std::move(junction)));
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CCreateDBCross::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    // Kept up to date before the first corner too, when there is nothing to draw yet.
    curPoint = p;
    if (step != 1)
        return 0;
    secondCorner = p;
    const std::unique_ptr<CEntity> preview = MakeJunction(PreviewPoints(BoxOf(firstCorner, p)));
    preview->Draw(dm);
    return 0;
}

std::vector<CVklPos> CCreateDBCross::PreviewPoints(const CBoundRect& box) const
{
    return ResultPoints(box);
}

std::vector<CVklPos> CCreateDBCross::ResultPoints(const CBoundRect& box) const
{
    // The order is left, top, centre, right, bottom: a box from (0, 0) to (10, 6) gives (0, 3),
    // (5, 6), (5, 3), (10, 3), (5, 0).
    const double xm = (box.minX + box.maxX) * 0.5;
    const double ym = (box.minY + box.maxY) * 0.5;
    return {{box.minX, ym}, {xm, box.maxY}, {xm, ym}, {box.maxX, ym}, {xm, box.minY}};
}

std::unique_ptr<CEntity> CCreateDBCross::MakeJunction(const std::vector<CVklPos>& points) const
{
    return std::make_unique<CDBCross>(points);
}

CBoundRect CCreateDBCross::BoxOf(const CVklPos& a, const CVklPos& b)
{
    CBoundRect box;
    box.SetCorners(a.x, a.y, b.x, b.y);
    return box;
}
