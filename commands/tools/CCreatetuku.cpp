/*
 * Turns a two-corner box into a CZuhe built from the source's block and adds it to the document,
 * with a text label if the user wants one. OnLButtonDown goes on only when the inherited TakePoint
 * hands back a rectangle, and asks the source for the block after that. The group has to be in
 * place before MakeNameLabel runs, because the label is laid out from the finished group's box.
 */
#include "commands/tools/CCreatetuku.h"

#include "commands/tools/ToolReadouts.h"
#include "document/TVklGra.h"
#include "entities/annotation/CZuhe.h"
#include "entities/shapes/CMText.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/StyleCodes.h"

#include <cmath>

CCreatetuku::CCreatetuku(BlockSource source) : source_(std::move(source))
{
    step = 0;
}

CCreatetuku::~CCreatetuku() = default;

std::int32_t CCreatetuku::GetCmdType() const
{
    return CmdCreatetuku;
}

std::unique_ptr<CEntity> CCreatetuku::MakeNameLabel(const CZuhe& group)
{
    TFontRec font;
    font.faceName = QStringLiteral("宋体");
    font.pointSize = 10.0f;
    font.intSize = 10;
    font.color = 0;
    CRectangle box;
    group.GetShapeBox(box);
    const CVklPos left = box.GetBottomLeft();
    const CVklPos right = box.GetBottomRight();
    // A box of no height along the group's bottom edge: the text hangs below.
    box.SetCorners(left, right, left, right);
    return std::make_unique<CMText>(box, std::vector<QString>{group.displayName}, font);
}

std::int32_t CCreatetuku::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos&)
{
    const std::unique_ptr<CEntity> corners = TakePoint(curPoint);
    if (!corners)
        return 0;
    // An unset source counts as no block chosen; either way the tool ends with the document
    // unchanged.
    const CZuhe* block = source_ ? source_() : nullptr;
    if (!block) {
        step = 0;
        finished = true;
        HideInputBox();
        return 0;
    }
    const auto* box = static_cast<const CRectangle*>(corners.get());
    const CVklPos topLeft = box->GetTopLeft();
    CVklPos bottomRight = box->GetBottomRight();
    if (SamePos(topLeft, bottomRight)) {
        // One spot: the block at its own size, hanging from the spot.
        CRectangle own;
        block->GetShapeBox(own);
        // fabs keeps the size positive however the block's box is oriented: a 30 by 20 block on
        // (100, 50) gets the bottom right (130, 30).
        bottomRight = CVklPos(topLeft.x + std::fabs(own.GetWidth()), topLeft.y - std::fabs(own.GetHeight()));
    }
    auto group = std::make_unique<CZuhe>(dm, topLeft, bottomRight, *block);
    group->SetFillStyle(vkl::FillStyleNone);
    CVklDrawMode shown = dm;
    shown.mode = DrawModeOrdinary;
    group->Draw(shown);
    // Taken before the move empties group; the label and the selection still need the pointer
    // afterwards.
    CZuhe* placed = group.get();
    document.AddEntity(std::move(group));
    HideInputBox();
    if (vkl::AskYesNo(QStringLiteral("需要显示该图块的名称吗?"), QStringLiteral("提示"), vkl::PromptAnswer::Yes))
        document.AddEntity(MakeNameLabel(*placed));
    // Only the group ends up selected, even when a label was added after it.
    document.ClearSelection();
    document.selection.push_back(placed);
    document.SetModified(1);
    step = 0;
    finished = true;
    return 0;
}
