/*
 * Returns null until TakeEnds reports that both ends are taken, then builds the mark from start
 * and end and returns whatever ConfirmInPropertyForm makes of it.
 */
#include "commands/tools/CCreateBiaoGaoLine.h"

#include "commands/tools/ToolCommit.h"
#include "entities/annotation/CBiaoGaoLine.h"

CCreateBiaoGaoLine::~CCreateBiaoGaoLine() = default;

std::int32_t CCreateBiaoGaoLine::GetCmdType() const
{
    return CmdBiaoGaoLine;
}

std::unique_ptr<CEntity> CCreateBiaoGaoLine::TakePoint(CVklDrawMode dm, TVklGra& document, int modifier,
                                                       const CVklPos& point)
{
    if (!TakeEnds(dm, document, modifier, point))
        return nullptr;
    return vkl::ConfirmInPropertyForm(std::make_unique<CBiaoGaoLine>(start, end));
}
