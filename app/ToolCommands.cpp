#include "app/ToolCommands.h"

#include "app/TfmZqvklMain.h"
#include "commands/CAddpoint.h"
#include "commands/CBreakpoint.h"
#include "commands/CCreateBreakLine.h"
#include "commands/CDelpoint.h"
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
    // Editing tools: rotate, mirror, vertices and break.
    ConnectTool<CRotate>(window, "rotatememuClick");
    ConnectTool<CMirror>(window, "mirrormenuClick");
    ConnectTool<CAddpoint>(window, "addpointmenuClick");
    ConnectTool<CDelpoint>(window, "delpointmenuClick");
    ConnectTool<CBreakpoint>(window, "breakpointmenuClick");
}

} // namespace vkl
