// The flow-chart shape tool (id 21): a shape of the kind the installing
// button writes (rectangle, parallelogram, diamond, ellipse, stadium or
// circle) over a dragged box, with the text tool's default text and the
// property form at once. Unlike the text tool the corners are the clicked
// points themselves; the preview and the read-out still follow the snapped
// pointer. A circle keeps to the square about the circle inscribed in the
// dragged box.
#pragma once

#include "commands/tools/CCreateMText.h"

inline constexpr std::int32_t CmdFlowChart = 21;

class CCreateFlowChart : public CCreateMText {
public:
    // The outline kind of the shapes placed (FlowChartKind, 0 to 5).
    std::int32_t shapeKind = 0;

    CCreateFlowChart();
    explicit CCreateFlowChart(std::int32_t kindOfShape);

    // ---- CCommand operations, in their fixed order.
    ~CCreateFlowChart() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- Operation of the text family.
    std::unique_ptr<CEntity> MakeTextEntity(const CRectangle& box, const std::vector<QString>& lines,
                                            const TFontRec& font) override;
};
