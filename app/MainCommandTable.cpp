/*
 * Looks a handler up by id at the moment the command runs, so an action can be registered before
 * its handler and the handler can be replaced later.
 */
#include "app/MainCommandTable.h"

#include <QAction>

namespace vkl {

void MainCommandTable::SetAction(MainCommand id, QAction* action)
{
    actions_[Index(id)] = action;
    // The action is also the connection's context, so the connection ends with it.
    QObject::connect(action, &QAction::triggered, action, [this, id] { Run(id); });
}

void MainCommandTable::SetHandler(MainCommand id, std::function<void()> handler)
{
    handlers_[Index(id)] = std::move(handler);
}

void MainCommandTable::Run(MainCommand id) const
{
    // A copy: the handler may replace itself while it runs.
    const std::function<void()> handler = handlers_[Index(id)];
    if (handler)
        handler();
}

void MainCommandTable::Trigger(MainCommand id) const
{
    if (QAction* action = actions_[Index(id)])
        action->trigger();
    else
        Run(id);
}

} // namespace vkl
