/*
 * Places a flow-chart shape through the text tool's input. The click passes its point to PlaceAt
 * as received, and MakeTextEntity combines shapeKind with the box, lines and font.
 */
#include "commands/tools/CCreateFlowChart.h"

#include "entities/annotation/CFlowChart.h"

CCreateFlowChart::CCreateFlowChart()
{
    kind = CmdFlowChart;
}

// Delegating sets the tool id in kind; shapeKind is a separate number for the outline.
CCreateFlowChart::CCreateFlowChart(std::int32_t kindOfShape) : CCreateFlowChart()
{
    shapeKind = kindOfShape;
}

CCreateFlowChart::~CCreateFlowChart() = default;

std::int32_t CCreateFlowChart::GetCmdType() const
{
    return CmdFlowChart;
}

std::int32_t CCreateFlowChart::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos& point)
{
    PlaceAt(document, point);
    return 0;
}

std::unique_ptr<CEntity> CCreateFlowChart::MakeTextEntity(const CRectangle& box, const std::vector<QString>& lines,
                                                          const TFontRec& font)
{
    return std::make_unique<CFlowChart>(box, shapeKind, lines, font);
}
