// The symbol placement tool (id 25): places the block chosen in the symbol
// panel into the drawing as a group. A click-click on one spot places the
// block at its own size with its top-left corner there; a dragged box places
// it fitted into the box. The group is committed without fill, and a
// question offers a label with the block's name under it.
//
// The tool does not keep the block, nor the library it came from: it asks
// its source for the chosen block at the second click, so that a different
// block picked in the meantime is the one placed, and a library rebuilt in
// the meantime (a category change, a stored block) is the one read.
#pragma once

#include "commands/tools/CCreateRect.h"

#include <functional>

class CZuhe;

inline constexpr std::int32_t CmdCreatetuku = 25;

class CCreatetuku : public CCreateRect {
public:
    // The block chosen now in the current library, or null.
    using BlockSource = std::function<const CZuhe*()>;

    explicit CCreatetuku(BlockSource source);

    // ---- CCommand operations, in their fixed order ----
    ~CCreatetuku() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

private:
    // The label: the group's name in 宋体 10 points, black, its top along
    // the group's bottom edge.
    static std::unique_ptr<CEntity> MakeNameLabel(const CZuhe& group);

    BlockSource source_;
};
