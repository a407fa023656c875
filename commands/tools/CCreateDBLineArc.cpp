/*
 * Supplies the road entity to the inherited vertex input, passing one CornerSize to both the
 * preview and the finished road so that the two cannot differ in rounding.
 */
#include "commands/tools/CCreateDBLineArc.h"

#include "commands/tools/PolylinePreview.h"
#include "entities/construction/CDBLineArc.h"

CCreateDBLineArc::~CCreateDBLineArc() = default;

std::int32_t CCreateDBLineArc::GetCmdType() const
{
    return CmdDBLineArc;
}

std::unique_ptr<CEntity> CCreateDBLineArc::BuildEntity()
{
    if (vertices.size() < 2)
        return nullptr;
    return std::make_unique<CDBLineArc>(vertices, CornerSize);
}

void CCreateDBLineArc::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    vkl::DrawPolylinePreview<CDBLineArc>(vertices, point, dm, CornerSize);
}
