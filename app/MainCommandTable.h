// The main window's commands at run time: for each id of MainCommand the
// action or menu item that shows it (none for a tool command without a menu
// item) and the handler that does it. The frame registers the actions as it
// builds them, the controllers install the handlers; an action's trigger runs
// its command's handler.
#pragma once

#include "app/MainCommands.h"

#include <array>
#include <cstddef>
#include <functional>

class QAction;

namespace vkl {

class MainCommandTable {
public:
    // The action or menu item of a command; null for a tool command without a
    // menu item.
    QAction* Action(MainCommand id) const { return actions_[Index(id)]; }
    // Makes `action` the command's action: its trigger runs the handler.
    void SetAction(MainCommand id, QAction* action);
    // What the command does; a command without a handler does nothing.
    void SetHandler(MainCommand id, std::function<void()> handler);
    // Runs the command's handler, as its buttons do.
    void Run(MainCommand id) const;
    // Runs the command as its menu item or action does: a disabled action
    // does nothing; a command without an action runs its handler.
    void Trigger(MainCommand id) const;

private:
    static constexpr std::size_t kCount = static_cast<std::size_t>(MainCommand::Link) + 1;
    static std::size_t Index(MainCommand id) { return static_cast<std::size_t>(id); }

    std::array<QAction*, kCount> actions_{};
    std::array<std::function<void()>, kCount> handlers_;
};

} // namespace vkl
