/*
 * Builds a CMenjia over the box taken by the rectangle tool and returns the property form's
 * answer, which the inherited OnLButtonDown adds unless it is null.
 */
#include "commands/tools/CCreateMenjia.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CMenjia.h"

CCreateMenjia::~CCreateMenjia() = default;

std::int32_t CCreateMenjia::GetCmdType() const
{
    return CmdMenjia;
}

std::unique_ptr<CEntity> CCreateMenjia::TakePoint(const CVklPos& point)
{
    const std::unique_ptr<CEntity> box = CCreateRect::TakePoint(point);
    if (!box)
        return nullptr;
    auto symbol = std::make_unique<CMenjia>(static_cast<const CRectangle&>(*box));
    return vkl::ConfirmInPropertyForm(std::move(symbol));
}
