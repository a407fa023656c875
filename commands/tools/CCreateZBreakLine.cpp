/*
 * Previews the collected vertices and the pointer as a CZBreakLine; taking the vertices is left to
 * the inherited tool.
 */
#include "commands/tools/CCreateZBreakLine.h"

#include "commands/tools/PolylinePreview.h"
#include "entities/construction/CZBreakLine.h"

CCreateZBreakLine::~CCreateZBreakLine() = default;

std::int32_t CCreateZBreakLine::GetCmdType() const
{
    return CmdZBreakLine;
}

void CCreateZBreakLine::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    vkl::DrawPolylinePreview<CZBreakLine>(vertices, point, dm);
}
