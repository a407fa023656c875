#include "app/ToolCommands.h"

#include "app/TfmZqvklMain.h"
#include "commands/tools/CAddpoint.h"
#include "commands/tools/CBreakpoint.h"
#include "commands/tools/CCreateAllEntity.h"
#include "commands/tools/CCreateArc.h"
#include "commands/tools/CCreateArrowLine.h"
#include "commands/tools/CCreateArrowdbLine.h"
#include "commands/tools/CCreateBYBreakLine.h"
#include "commands/tools/CCreateBezierLine.h"
#include "commands/tools/CCreateBiaoGaoLine.h"
#include "commands/tools/CCreateBreakLine.h"
#include "commands/tools/CCreateChord.h"
#include "commands/tools/CCreateCircle.h"
#include "commands/tools/CCreateCircleGangjin.h"
#include "commands/tools/CCreateDBCross.h"
#include "commands/tools/CCreateDBLineArc.h"
#include "commands/tools/CCreateDBThreefork.h"
#include "commands/tools/CCreateDBline.h"
#include "commands/tools/CCreateFlowChart.h"
#include "commands/tools/CCreateFlowLine.h"
#include "commands/tools/CCreateGangjin.h"
#include "commands/tools/CCreateGrid.h"
#include "commands/tools/CCreateJianDaoCheng.h"
#include "commands/tools/CCreateLGangjin.h"
#include "commands/tools/CCreateLiang.h"
#include "commands/tools/CCreateMText.h"
#include "commands/tools/CCreateMenjia.h"
#include "commands/tools/CCreatePie.h"
#include "commands/tools/CCreatePolygon.h"
#include "commands/tools/CCreateRect.h"
#include "commands/tools/CCreateRectRadian.h"
#include "commands/tools/CCreateRectangleGangjin.h"
#include "commands/tools/CCreateTadiao.h"
#include "commands/tools/CCreateTielu.h"
#include "commands/tools/CCreateZBreakLine.h"
#include "commands/tools/CCreateZheDuanLine.h"
#include "commands/tools/CCreateZhouXian.h"
#include "commands/tools/CCreatepic.h"
#include "commands/tools/CCreatetuli.h"
#include "commands/tools/CDelpoint.h"
#include "commands/tools/CFilletCmd.h"
#include "commands/tools/CLinkbreakline.h"
#include "commands/tools/CMirror.h"
#include "commands/tools/CMove.h"
#include "commands/tools/CRotate.h"

namespace vkl {

void ReplaceCurrentTool(const ToolFactory& makeTool)
{
    // The old tool goes first: it may hold boxes or rubber bands of its own.
    CurrentCommand.reset();
    CurrentCommand = makeTool();
}

bool ConnectTool(TfmZqvklMain& window, MainCommand command, ToolFactory makeTool)
{
    return window.SetToolHandler(command, [makeTool = std::move(makeTool)] { ReplaceCurrentTool(makeTool); });
}

// One line per tool command, in the order of the palette and then the
// bottom strip: the handler's name (TfmZqvklMain::ToolHandlerNames) and the
// class of its tool. A tool with a constructor parameter or a setting (the
// flow-chart shapes' kind) passes a factory instead:
//     ConnectTool(window, MainCommand::FlowRect, [] { ... });
// A command without a line here installs nothing yet; its buttons only show
// pressed.
void ConnectToolCommands(TfmZqvklMain& window)
{
    ConnectTool<CMove>(window, MainCommand::SelectTool);
    ConnectTool<CCreateBreakLine>(window, MainCommand::BreakLine);
    // Creation tools: lines, boxes, arcs, circles, polyline-family entities, line and box symbols, crane.
    ConnectTool<CCreateDBline>(window, MainCommand::DoubleLine);
    ConnectTool<CCreateArc>(window, MainCommand::Arc);
    ConnectTool<CCreateRect>(window, MainCommand::Rectangle);
    ConnectTool(window, MainCommand::RoundRect, [] { return std::make_unique<CCreateRectRadian>(CmdRoundRect); });
    ConnectTool<CCreatePolygon>(window, MainCommand::Polygon);
    ConnectTool<CCreateCircle>(window, MainCommand::Circle);
    ConnectTool(window, MainCommand::Ellipse, [] { return std::make_unique<CCreateRectRadian>(CmdEllipse); });
    ConnectTool<CCreateChord>(window, MainCommand::Chord);
    ConnectTool<CCreatePie>(window, MainCommand::Pie);
    ConnectTool<CCreateArrowLine>(window, MainCommand::ArrowLine);
    ConnectTool<CCreateArrowdbLine>(window, MainCommand::ArrowDoubleLine);
    ConnectTool<CCreateZBreakLine>(window, MainCommand::LetterLine);
    ConnectTool<CCreateBYBreakLine>(window, MainCommand::Wall);
    ConnectTool<CCreateZhouXian>(window, MainCommand::AxisLine);
    ConnectTool<CCreateZheDuanLine>(window, MainCommand::BreakMark);
    ConnectTool<CCreateBiaoGaoLine>(window, MainCommand::LevelLine);
    ConnectTool<CCreateTadiao>(window, MainCommand::Crane);
    ConnectTool<CCreateMenjia>(window, MainCommand::GantryFrame);
    ConnectTool<CCreateJianDaoCheng>(window, MainCommand::CrossBrace);
    ConnectTool<CCreateLiang>(window, MainCommand::Beam);
    ConnectTool<CCreateRectangleGangjin>(window, MainCommand::RectangleStirrup);
    ConnectTool<CCreateGangjin>(window, MainCommand::Rebar);
    ConnectTool<CCreateLGangjin>(window, MainCommand::LStirrup);
    ConnectTool<CCreateCircleGangjin>(window, MainCommand::CircleStirrup);
    ConnectTool<CCreateDBLineArc>(window, MainCommand::Road);
    ConnectTool<CCreateTielu>(window, MainCommand::Railway);
    // Creation tools II: texts, flow charts, tables, legends, pictures, junctions, curves, connectors.
    ConnectTool<CCreateBezierLine>(window, MainCommand::BezierLine);
    ConnectTool<CCreateAllEntity>(window, MainCommand::CompoundLine);
    ConnectTool<CCreateMText>(window, MainCommand::Text);
    ConnectTool<CCreatepic>(window, MainCommand::Picture);
    ConnectTool<CCreateGrid>(window, MainCommand::Grid);
    ConnectTool<CCreatetuli>(window, MainCommand::Legend);
    ConnectTool<CCreateDBCross>(window, MainCommand::Crossroads);
    ConnectTool<CCreateDBThreefork>(window, MainCommand::ThreeWayJunction);
    ConnectTool<CCreateFlowLine>(window, MainCommand::FlowLine);
    ConnectTool<CFilletCmd>(window, MainCommand::Fillet);
    ConnectTool<CLinkbreakline>(window, MainCommand::Link);
    for (const auto& [command, shape] :
         {std::pair(MainCommand::FlowRect, 0), std::pair(MainCommand::FlowRoundedRect, 1),
          std::pair(MainCommand::FlowDiamond, 2), std::pair(MainCommand::FlowEllipse, 3),
          std::pair(MainCommand::FlowRoundRect, 4), std::pair(MainCommand::FlowCircle, 5)})
        ConnectTool(window, command, [kindOfShape = shape] { return std::make_unique<CCreateFlowChart>(kindOfShape); });
    // Editing tools: rotate, mirror, vertices and break.
    ConnectTool<CRotate>(window, MainCommand::Rotate);
    ConnectTool<CMirror>(window, MainCommand::Mirror);
    ConnectTool<CAddpoint>(window, MainCommand::AddPoint);
    ConnectTool<CDelpoint>(window, MainCommand::DeletePoint);
    ConnectTool<CBreakpoint>(window, MainCommand::BreakPoint);
}

} // namespace vkl
