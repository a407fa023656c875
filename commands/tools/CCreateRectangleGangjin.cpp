/*
 * Turns the rectangle tool's finished box into a CRectangleGangjin and returns the property form's
 * answer for the inherited press handler to add.
 */
#include "commands/tools/CCreateRectangleGangjin.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CRectangleGangjin.h"

CCreateRectangleGangjin::~CCreateRectangleGangjin() = default;

std::int32_t CCreateRectangleGangjin::GetCmdType() const
{
    return CmdRectangleGangjin;
}

std::unique_ptr<CEntity> CCreateRectangleGangjin::TakePoint(const CVklPos& point)
{
    const std::unique_ptr<CEntity> box = CCreateRect::TakePoint(point);
    // The first corner gives no box, so no form opens yet.
    if (!box)
        return nullptr;
    auto symbol = std::make_unique<CRectangleGangjin>(static_cast<const CRectangle&>(*box));
    return vkl::ConfirmInPropertyForm(std::move(symbol));
}
