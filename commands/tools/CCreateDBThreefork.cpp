/*
 * Replaces the crossroads tool's point lists and entity with those of a three-way junction; clicks
 * and moves are inherited.
 */
#include "commands/tools/CCreateDBThreefork.h"

#include "entities/construction/CDBThreefork.h"
#include "entities/core/CBoundRect.h"

CCreateDBThreefork::CCreateDBThreefork()
{
    kind = CmdDBThreefork;
}

CCreateDBThreefork::~CCreateDBThreefork() = default;

std::int32_t CCreateDBThreefork::GetCmdType() const
{
    return CmdDBThreefork;
}

std::vector<CVklPos> CCreateDBThreefork::PreviewPoints(const CBoundRect& box) const
{
    const double xm = (box.minX + box.maxX) * 0.5;
    const double ym = (box.minY + box.maxY) * 0.5;
    return {{box.minX, ym}, {box.maxX, ym}, {xm, ym}, {xm, box.minY}};
}

std::vector<CVklPos> CCreateDBThreefork::ResultPoints(const CBoundRect& box) const
{
    // A box from (0, 0) to (20, 30) gives (0, 22), (20, 22), (10, 22) and (10, 0), while its
    // preview has the road at 15.
    const double xm = (box.minX + box.maxX) * 0.5;
    const double road = box.maxY - ThroughRoadDrop;
    return {{box.minX, road}, {box.maxX, road}, {xm, road}, {xm, box.minY}};
}

std::unique_ptr<CEntity> CCreateDBThreefork::MakeJunction(const std::vector<CVklPos>& points) const
{
    return std::make_unique<CDBThreefork>(points);
}
