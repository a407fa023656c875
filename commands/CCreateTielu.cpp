/*
 * Reports the CmdTielu command type and previews the vertices and the current point as a CTielu.
 */
#include "commands/CCreateTielu.h"

#include "commands/PolylinePreview.h"
#include "entities/construction/CTielu.h"

CCreateTielu::~CCreateTielu() = default;

std::int32_t CCreateTielu::GetCmdType() const
{
    return CmdTielu;
}

void CCreateTielu::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    vkl::DrawPolylinePreview<CTielu>(vertices, point, dm);
}
