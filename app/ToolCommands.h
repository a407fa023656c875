// The tools behind the main window's tool commands: each handler (a button
// of the palette or the bottom strip and its menu item) replaces the current
// tool by a new tool of its class.
#pragma once

#include "commands/tools/CCommand.h"

#include <QString>

#include <functional>
#include <memory>

class TfmZqvklMain;

namespace vkl {

// Makes a new tool for a tool command.
using ToolFactory = std::function<std::unique_ptr<CCommand>()>;

// Deletes the current tool (with whatever it had not finished) and makes the
// factory's tool current.
void ReplaceCurrentTool(const ToolFactory& makeTool);

// Connects a tool command to its tool; false for a name that is no tool
// command of the window.
bool ConnectTool(TfmZqvklMain& window, const QString& handlerName, ToolFactory makeTool);

// The same for a tool built with its default constructor.
template <typename Tool> bool ConnectTool(TfmZqvklMain& window, const char* handlerName)
{
    return ConnectTool(window, QString::fromLatin1(handlerName), [] { return std::make_unique<Tool>(); });
}

// Connects every tool command whose tool exists. Called by the main window
// as it is built.
void ConnectToolCommands(TfmZqvklMain& window);

} // namespace vkl
