/*
 * Builds a bar from start to end once TakeEnds reports true and returns what the property form
 * hands back; until then the caller gets null.
 */
#include "commands/tools/CCreateGangjin.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CGangjin.h"

CCreateGangjin::~CCreateGangjin() = default;

std::int32_t CCreateGangjin::GetCmdType() const
{
    return CmdGangjin;
}

std::unique_ptr<CEntity> CCreateGangjin::TakePoint(CVklDrawMode dm, TVklGra& document, int modifier,
                                                   const CVklPos& point)
{
    if (!TakeEnds(dm, document, modifier, point))
        return nullptr;
    return vkl::ConfirmInPropertyForm(std::make_unique<CGangjin>(start, end));
}
