/*
 * Builds a CZhouXian between two clicked ends and passes it through the property form.
 */
#include "commands/tools/CCreateZhouXian.h"

#include "commands/tools/ToolCommit.h"
#include "entities/annotation/CZhouXian.h"

CCreateZhouXian::~CCreateZhouXian() = default;

std::int32_t CCreateZhouXian::GetCmdType() const
{
    return CmdZhouXian;
}

std::unique_ptr<CEntity> CCreateZhouXian::TakePoint(CVklDrawMode dm, TVklGra& document, int modifier,
                                                    const CVklPos& point)
{
    if (!TakeEnds(dm, document, modifier, point))
        return nullptr;
    // TakeEnds has already set `finished`, so the tool ends even after Cancel.
    return vkl::ConfirmInPropertyForm(std::make_unique<CZhouXian>(start, end));
}
