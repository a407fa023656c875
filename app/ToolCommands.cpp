#include "app/ToolCommands.h"

#include "app/TfmZqvklMain.h"
#include "commands/CAddpoint.h"
#include "commands/CBreakpoint.h"
#include "commands/CCreateAllEntity.h"
#include "commands/CCreateArc.h"
#include "commands/CCreateArrowLine.h"
#include "commands/CCreateArrowdbLine.h"
#include "commands/CCreateBYBreakLine.h"
#include "commands/CCreateBezierLine.h"
#include "commands/CCreateBiaoGaoLine.h"
#include "commands/CCreateBreakLine.h"
#include "commands/CCreateChord.h"
#include "commands/CCreateCircle.h"
#include "commands/CCreateCircleGangjin.h"
#include "commands/CCreateDBCross.h"
#include "commands/CCreateDBLineArc.h"
#include "commands/CCreateDBThreefork.h"
#include "commands/CCreateDBline.h"
#include "commands/CCreateFlowChart.h"
#include "commands/CCreateFlowLine.h"
#include "commands/CCreateGangjin.h"
#include "commands/CCreateGrid.h"
#include "commands/CCreateJianDaoCheng.h"
#include "commands/CCreateLGangjin.h"
#include "commands/CCreateLiang.h"
#include "commands/CCreateMText.h"
#include "commands/CCreateMenjia.h"
#include "commands/CCreatePie.h"
#include "commands/CCreatePolygon.h"
#include "commands/CCreateRect.h"
#include "commands/CCreateRectRadian.h"
#include "commands/CCreateRectangleGangjin.h"
#include "commands/CCreateTadiao.h"
#include "commands/CCreateTielu.h"
#include "commands/CCreateZBreakLine.h"
#include "commands/CCreateZheDuanLine.h"
#include "commands/CCreateZhouXian.h"
#include "commands/CCreatepic.h"
#include "commands/CCreatetuli.h"
#include "commands/CDelpoint.h"
#include "commands/CFilletCmd.h"
#include "commands/CLinkbreakline.h"
#include "commands/CMirror.h"
#include "commands/CMove.h"
#include "commands/CRotate.h"

namespace vkl {

void ReplaceCurrentTool(const ToolFactory& makeTool)
{
    // The old tool goes first: it may hold boxes or rubber bands of its own.
    CurrentCommand.reset();
    CurrentCommand = makeTool();
}

bool ConnectTool(TfmZqvklMain& window, const QString& handlerName, ToolFactory makeTool)
{
    return window.SetToolHandler(handlerName, [makeTool = std::move(makeTool)] { ReplaceCurrentTool(makeTool); });
}

// One line per tool command, in the order of the palette and then the
// bottom strip: the handler's name (TfmZqvklMain::ToolHandlerNames) and the
// class of its tool. A tool with a constructor parameter or a setting (the
// flow-chart shapes' kind) passes a factory instead:
//     ConnectTool(window, QStringLiteral("btnCreateRectFlowChartClick"), [] { ... });
// A command without a line here installs nothing yet; its buttons only show
// pressed.
void ConnectToolCommands(TfmZqvklMain& window)
{
    ConnectTool<CMove>(window, "modifymoveExecute");
    ConnectTool<CCreateBreakLine>(window, "breaklinemenuClick");
    // Creation tools: lines, boxes, arcs, circles, polyline-family entities, line and box symbols, crane.
    ConnectTool<CCreateDBline>(window, "menudblineClick");
    ConnectTool<CCreateArc>(window, "ArcmenuClick");
    ConnectTool<CCreateRect>(window, "RectanglemenuClick");
    ConnectTool(window, QStringLiteral("RoundRectmenuClick"),
                [] { return std::make_unique<CCreateRectRadian>(CmdRoundRect); });
    ConnectTool<CCreatePolygon>(window, "PolygonmenuClick");
    ConnectTool<CCreateCircle>(window, "circlemenuClick");
    ConnectTool(window, QStringLiteral("EllipsemenuClick"),
                [] { return std::make_unique<CCreateRectRadian>(CmdEllipse); });
    ConnectTool<CCreateChord>(window, "ChordmenuClick");
    ConnectTool<CCreatePie>(window, "PiemenuClick");
    ConnectTool<CCreateArrowLine>(window, "arrowlinemenuClick");
    ConnectTool<CCreateArrowdbLine>(window, "ArrowdbLinemenuClick");
    ConnectTool<CCreateZBreakLine>(window, "ZBreaklinemenuClick");
    ConnectTool<CCreateBYBreakLine>(window, "BYBreaklinebutClick");
    ConnectTool<CCreateZhouXian>(window, "ZhouXianmenuClick");
    ConnectTool<CCreateZheDuanLine>(window, "ZheDuanLinemenuClick");
    ConnectTool<CCreateBiaoGaoLine>(window, "BiaoGaoLinemenuClick");
    ConnectTool<CCreateTadiao>(window, "TadiaomenuClick");
    ConnectTool<CCreateMenjia>(window, "MenjiamenuClick");
    ConnectTool<CCreateJianDaoCheng>(window, "JianDaoChengmenuClick");
    ConnectTool<CCreateLiang>(window, "LiangmenuClick");
    ConnectTool<CCreateRectangleGangjin>(window, "RectangleGangjinmenuClick");
    ConnectTool<CCreateGangjin>(window, "GangjinmenuClick");
    ConnectTool<CCreateLGangjin>(window, "LGangjinmenuClick");
    ConnectTool<CCreateCircleGangjin>(window, "CircleGangjinmenuClick");
    ConnectTool<CCreateDBLineArc>(window, "menuDBLineArcClick");
    ConnectTool<CCreateTielu>(window, "menuTieluClick");
    // Creation tools II: texts, flow charts, tables, legends, pictures, junctions, curves, connectors.
    ConnectTool<CCreateBezierLine>(window, "BezierLinemenuClick");
    ConnectTool<CCreateAllEntity>(window, "AllEntitybutClick");
    ConnectTool<CCreateMText>(window, "MtextmenuClick");
    ConnectTool<CCreatepic>(window, "picturebutClick");
    ConnectTool<CCreateGrid>(window, "btnCreateGridClick");
    ConnectTool<CCreatetuli>(window, "tulibutClick");
    ConnectTool<CCreateDBCross>(window, "menuCreateDBCrossClick");
    ConnectTool<CCreateDBThreefork>(window, "menuCreateDBThreeforkClick");
    ConnectTool<CCreateFlowLine>(window, "btnCreateFlowLineClick");
    ConnectTool<CFilletCmd>(window, "filletmenuClick");
    ConnectTool<CLinkbreakline>(window, "linkmenuClick");
    for (const auto& [handler, shape] :
         {std::pair("btnCreateRectFlowChartClick", 0), std::pair("btnCreateRRectFlowChartClick", 1),
          std::pair("btnCreateDiamondFlowChartClick", 2), std::pair("btnCreateEllipseFlowChartClick", 3),
          std::pair("btnCreateRoudRectFlowChartClick", 4), std::pair("btnCrtCircleFlowChartClick", 5)})
        ConnectTool(window, QString::fromLatin1(handler),
                    [kindOfShape = shape] { return std::make_unique<CCreateFlowChart>(kindOfShape); });
    // Editing tools: rotate, mirror, vertices and break.
    ConnectTool<CRotate>(window, "rotatememuClick");
    ConnectTool<CMirror>(window, "mirrormenuClick");
    ConnectTool<CAddpoint>(window, "addpointmenuClick");
    ConnectTool<CDelpoint>(window, "delpointmenuClick");
    ConnectTool<CBreakpoint>(window, "breakpointmenuClick");
}

} // namespace vkl
