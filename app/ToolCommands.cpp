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
