// The text tool (id 18, "文本"): a multi-line text box over a dragged box,
// filled with the default text and shown in the property form at once, so
// that the user types the text and sets its style there. The box is taken
// like the rectangle tool's (snapped corners, size read-out, the right
// button cancels). OK adds the text as the only selection; Cancel adds
// nothing; either way the tool ends.
//
// The flow-chart shape tool derives from it.
#pragma once

#include "commands/tools/CCreateRect.h"

#include <QString>

#include <vector>

class CRectangle;
class TFontRec;

inline constexpr std::int32_t CmdMText = 18;

class CCreateMText : public CCreateRect {
public:
    CCreateMText();

    // ---- CCommand operations, in their fixed order.
    ~CCreateMText() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- Operations of the text family.
    // The entity for the completed box.
    virtual std::unique_ptr<CEntity> MakeTextEntity(const CRectangle& box, const std::vector<QString>& lines,
                                                    const TFontRec& font);

    // What a new text holds before the user edits it: one line "文本" in
    // 宋体, 12 points, black.
    static std::vector<QString> DefaultLines();
    static TFontRec DefaultFont();

protected:
    // The box corner of a click (the second completes the box), the entity
    // through the property form, committed on OK; the tool ends with the
    // second corner.
    void PlaceAt(TVklGra& document, const CVklPos& corner);
};
