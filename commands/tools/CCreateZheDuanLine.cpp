/*
 * Builds a CZheDuanLine from the line that the line tool returns on its second click; that line is
 * destroyed on return and never enters the document.
 */
#include "commands/tools/CCreateZheDuanLine.h"

#include "entities/construction/CZheDuanLine.h"

CCreateZheDuanLine::~CCreateZheDuanLine() = default;

std::int32_t CCreateZheDuanLine::GetCmdType() const
{
    return CmdZheDuanLine;
}

std::unique_ptr<CEntity> CCreateZheDuanLine::TakePoint(CVklDrawMode dm, TVklGra& document, int modifier,
                                                       const CVklPos& point)
{
    const std::unique_ptr<CEntity> line = CCreateLine::TakePoint(dm, document, modifier, point);
    if (!line)
        return nullptr;
    return std::make_unique<CZheDuanLine>(*line);
}
