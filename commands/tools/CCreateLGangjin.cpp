/*
 * Returns null until the rectangle tool's TakePoint completes a box, then replaces that box with a
 * CLGangjin over the same rectangle, passed through the property form.
 */
#include "commands/tools/CCreateLGangjin.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CLGangjin.h"

CCreateLGangjin::~CCreateLGangjin() = default;

std::int32_t CCreateLGangjin::GetCmdType() const
{
    return CmdLGangjin;
}

std::unique_ptr<CEntity> CCreateLGangjin::TakePoint(const CVklPos& point)
{
    const std::unique_ptr<CEntity> box = CCreateRect::TakePoint(point);
    if (!box)
        return nullptr;
    auto symbol = std::make_unique<CLGangjin>(static_cast<const CRectangle&>(*box));
    return vkl::ConfirmInPropertyForm(std::move(symbol));
}
