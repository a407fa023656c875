/*
 * Decides which tool object each tool command of the main window puts to work. ConnectToolCommands
 * gives the window a handler for each command name, and a handler, when run, passes its factory to
 * ReplaceCurrentTool. That function swaps the tool held in CurrentCommand, the state shared with
 * the main window, which reads it to see whether a tool is in use. No tool is built while
 * connecting: handlers keep factories, so choosing a command again discards the tool in progress
 * and starts a new one.
 */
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

// CurrentCommand is empty while the factory runs, so a tool's constructor must not expect to find
// its predecessor there. If the factory throws, no tool is left in use.
void ReplaceCurrentTool(const ToolFactory& makeTool)
{
    // The old tool goes first: it may hold boxes or rubber bands of its own.
    CurrentCommand.reset();
    // Assigning without the reset above would build the new tool first and destroy the old one
    // after it, so both would exist for a moment and the old one's clean-up could undo what the
    // new one had set up.
    CurrentCommand = makeTool();
}

// The factory is moved into the handler, which owns it for as long as the window keeps the
// handler. It is called once per run, so it must be able to make any number of tools. The result
// is the window's own answer to the registration.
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
    // The template form takes just the class, for tools built without arguments. The names are
    // keys, not labels: they mix endings and spellings, such as modifymoveExecute and
    // rotatememuClick, and have to be kept exactly as the window knows them.
    ConnectTool<CMove>(window, "modifymoveExecute");
    ConnectTool<CCreateBreakLine>(window, "breaklinemenuClick");
    // Creation tools: lines, boxes, arcs, circles, polyline-family entities, line and box symbols, crane.
    ConnectTool<CCreateDBline>(window, "menudblineClick");
    ConnectTool<CCreateArc>(window, "ArcmenuClick");
    ConnectTool<CCreateRect>(window, "RectanglemenuClick");
    // CCreateRectRadian serves two commands, told apart by its constructor argument: CmdRoundRect
    // here and CmdEllipse for EllipsemenuClick. The argument is the reason for a factory.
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
    // Fillet and link are listed among the creation tools, although kToolCommands marks both as
    // editing. The place in this list does not matter, as each line registers a different name.
    ConnectTool<CFilletCmd>(window, "filletmenuClick");
    ConnectTool<CLinkbreakline>(window, "linkmenuClick");
    // The number goes to the CCreateFlowChart constructor and does not follow the palette
    // captions: btnCreateRRectFlowChart is 图3 there but shape 1 here, while
    // btnCreateDiamondFlowChart is 图2 and shape 2. Reordering the palette must leave these pairs
    // alone. Each factory copies its number into kindOfShape, so it stays valid after the loop has
    // ended.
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
