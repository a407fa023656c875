/*
 * Runs the rectangle tool's TakePoint first and, once that yields a box, builds a scissor brace
 * over the same rectangle and returns the property form's result instead.
 */
#include "commands/tools/CCreateJianDaoCheng.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CJianDaoCheng.h"

CCreateJianDaoCheng::~CCreateJianDaoCheng() = default;

std::int32_t CCreateJianDaoCheng::GetCmdType() const
{
    return CmdJianDaoCheng;
}

std::unique_ptr<CEntity> CCreateJianDaoCheng::TakePoint(const CVklPos& point)
{
    const std::unique_ptr<CEntity> box = CCreateRect::TakePoint(point);
    if (!box)
        return nullptr;
    auto symbol = std::make_unique<CJianDaoCheng>(static_cast<const CRectangle&>(*box));
    return vkl::ConfirmInPropertyForm(std::move(symbol));
}
