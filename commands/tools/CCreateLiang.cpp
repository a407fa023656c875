/*
 * Turns a dragged box into a beam, setting its fill before the property form opens so that the
 * form receives the symbol already hatched.
 */
#include "commands/tools/CCreateLiang.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CLiang.h"

namespace {

// A new beam is hatched in black.
constexpr std::int32_t BeamFillStyle = 37;
constexpr std::int32_t BeamFillColour = 0;

} // namespace

CCreateLiang::~CCreateLiang() = default;

std::int32_t CCreateLiang::GetCmdType() const
{
    return CmdLiang;
}

std::unique_ptr<CEntity> CCreateLiang::TakePoint(const CVklPos& point)
{
    const std::unique_ptr<CEntity> box = CCreateRect::TakePoint(point);
    if (!box)
        return nullptr;
    // The cast is unchecked, so the inherited TakePoint has to yield a CRectangle.
    auto symbol = std::make_unique<CLiang>(static_cast<const CRectangle&>(*box));
    symbol->SetFillStyle(BeamFillStyle);
    symbol->SetFillColor(BeamFillColour);
    return vkl::ConfirmInPropertyForm(std::move(symbol));
}
