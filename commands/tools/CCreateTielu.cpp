/*
 * Draws the vertices taken so far and the pointer as a CTielu while the inherited tool collects
 * them.
 */
#include "commands/tools/CCreateTielu.h"

#include "commands/tools/PolylinePreview.h"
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
