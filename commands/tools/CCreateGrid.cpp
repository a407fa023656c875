/*
 * Makes a table from a dragged box. The inherited TakePoint gives null until the box is complete;
 * its rectangle then becomes a grid, filled with columns and rows before the form opens.
 */
#include "commands/tools/CCreateGrid.h"

#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolReadouts.h"
#include "document/TVklGrid.h"

CCreateGrid::CCreateGrid()
{
    kind = CmdGrid;
}

CCreateGrid::~CCreateGrid() = default;

std::int32_t CCreateGrid::GetCmdType() const
{
    return CmdGrid;
}

std::int32_t CCreateGrid::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos& point)
{
    const std::unique_ptr<CEntity> box = TakePoint(point);
    if (!box)
        return 0;
    HideInputBox();
    auto table = std::make_unique<TVklGrid>(static_cast<const CRectangle&>(*box));
    // The sizes passed add up to 100 across and 24 down, whatever the size of the box.
    for (int i = 0; i < NewColumns; ++i)
        table->AddColumn(NewColumnWidth);
    for (int i = 0; i < NewRows; ++i)
        table->AddRow(NewRowHeight);
    // A single table opens the table editor rather than the property form.
    vkl::CommitNewEntity(document, vkl::ConfirmInPropertyForm(std::move(table)));
    step = 0;
    finished = true;
    return 0;
}
