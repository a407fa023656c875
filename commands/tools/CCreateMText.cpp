/*
 * Places a text entity over a box given by two clicks. Each press passes the last snapped point to
 * PlaceAt, which lets the rectangle tool collect the corners, builds the text through the virtual
 * MakeTextEntity and sends it through the property form.
 */
#include "commands/tools/CCreateMText.h"

#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolReadouts.h"
#include "entities/shapes/CMText.h"
#include "foundation/text/TFontRec.h"

CCreateMText::CCreateMText()
{
    kind = CmdMText;
}

CCreateMText::~CCreateMText() = default;

std::int32_t CCreateMText::GetCmdType() const
{
    return CmdMText;
}

std::int32_t CCreateMText::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    // A text box corner is the snapped point of the last move.
    PlaceAt(document, curPoint);
    return 0;
}

std::unique_ptr<CEntity> CCreateMText::MakeTextEntity(const CRectangle& box, const std::vector<QString>& lines,
                                                      const TFontRec& font)
{
    return std::make_unique<CMText>(box, lines, font);
}

std::vector<QString> CCreateMText::DefaultLines()
{
    return {QStringLiteral("文本")};
}

TFontRec CCreateMText::DefaultFont()
{
    TFontRec font;
    font.faceName = QStringLiteral("宋体");
    font.pointSize = 12.0f;
    font.intSize = 12;
    font.color = 0;
    return font;
}

void CCreateMText::PlaceAt(TVklGra& document, const CVklPos& corner)
{
    // The qualified call skips overrides, so the result is the plain rectangle that the cast below
    // relies on.
    const std::unique_ptr<CEntity> box = CCreateRect::TakePoint(corner);
    if (!box)
        return;
    HideInputBox();
    std::unique_ptr<CEntity> text = MakeTextEntity(static_cast<const CRectangle&>(*box), DefaultLines(), DefaultFont());
    vkl::CommitNewEntity(document, vkl::ConfirmInPropertyForm(std::move(text)));
    // Reached after OK and Cancel alike, so the tool never waits for a third press.
    step = 0;
    finished = true;
}
