/*
 * Draws the rubber band as a CBYBreakLine and returns the id for which the inherited BuildEntity
 * makes that same type.
 */
#include "commands/tools/CCreateBYBreakLine.h"

#include "commands/tools/PolylinePreview.h"
#include "entities/construction/CBYBreakLine.h"

CCreateBYBreakLine::~CCreateBYBreakLine() = default;

std::int32_t CCreateBYBreakLine::GetCmdType() const
{
    return CmdBYBreakLine;
}

void CCreateBYBreakLine::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    vkl::DrawPolylinePreview<CBYBreakLine>(vertices, point, dm);
}
