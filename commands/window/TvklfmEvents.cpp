// The document window's routing of pointer, double-click and key events to
// the current tool, and what it does around each call.
#include "commands/window/Tvklfm.h"

#include "commands/tools/CCommand.h"
#include "commands/tools/IDocumentWindowHost.h"
#include "commands/tools/ToolReadouts.h"
#include "commands/tools/ToolView.h"
#include "commands/window/TScrollBox.h"
#include "commands/window/ViewSwitches.h"
#include "commands/window/WindowsKeys.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

bool IsFinished()
{
    return CurrentCommand && CurrentCommand->finished;
}

// The window whose scroll box may take the keyboard focus on a mouse move:
// a window on its own, or the active one of a document area. Hovering over
// another document window does not activate it.
bool MayTakeFocus(const QWidget& window)
{
    for (QWidget* w = window.parentWidget(); w; w = w->parentWidget()) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(w)) {
            QMdiArea* area = child->mdiArea();
            return !area || area->activeSubWindow() == child;
        }
    }
    return true;
}

} // namespace

QPoint Tvklfm::ViewPixel(int x, int y) const
{
    return {x - GetHScrollPos(), y - GetVScrollPos()};
}

void Tvklfm::FinishTool()
{
    // The select-tool button's handler deletes the finished tool and makes a
    // new select tool current.
    vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
    if (host) {
        host->ClickSelectTool();
        host->SetSelectToolDown();
        host->HideInputBox();
    } else {
        CurrentCommand.reset();
    }
}

void Tvklfm::ReleaseTool()
{
    if (CurrentCommand)
        FinishTool();
}

void Tvklfm::FinishWithSnapshot()
{
    FinishTool();
    RefreshView();
    PushUndoSnapshot(*FDocument);
}

void Tvklfm::paintboxMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                               int y)
{
    if (!CurrentCommand || !FDocument)
        return;
    const std::int32_t type = CurrentCommand->GetCmdType();
    if ((buttons & Qt::RightButton) && type == CmdSelect) {
        FPanner.StartPan(*this, CVklPos(x, y));
        return;
    }
    const CVklDrawMode dm = FBackBuffer->GetDrawMode(DrawModeOrdinary);
    const CVklPos p = PixelToDrawing(x, y);
    // Every press that reaches a tool marks the drawing, whatever it does.
    FDocument->SetModified(1);
    viewPointer_ = ViewPixel(x, y);
    const vkl::ToolViewScope view(paintbox, viewPointer_);
    if (button == Qt::LeftButton)
        CurrentCommand->OnLButtonDown(dm, *FDocument, vkl::ModifierCode(modifiers), p);
    else if (button == Qt::RightButton)
        CurrentCommand->OnRButtonDown(dm, *FDocument, ModifierNone, p);
    if (IsFinished() && FDocument)
        FinishWithSnapshot();
}

void Tvklfm::paintboxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y)
{
    // Keys reach the window through its scroll box.
    if (!scbox->hasFocus() && MayTakeFocus(*this))
        scbox->setFocus(Qt::MouseFocusReason);
    if (!FDocument)
        return;
    if (!CurrentCommand) {
        if (vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost())
            host->ClickSelectTool();
        if (!CurrentCommand)
            return;
    }
    const std::int32_t type = CurrentCommand->GetCmdType();
    if ((buttons & Qt::RightButton) && type == CmdSelect) {
        WithoutScrollRedraw([&] { FPanner.DragTo(*this, CVklPos(x, y)); });
        RedrawBackBuffer();
        ShowBackBuffer();
        return;
    }
    FBackBuffer->CopyTo(*FOverlay);
    const CVklPos p = PixelToDrawing(x, y);
    FMousePos = p;
    viewPointer_ = ViewPixel(x, y);
    const CVklDrawMode dm = FOverlay->GetDrawMode(DrawModeOrdinary);
    if (ShowBigCursor)
        FCursorCmd->DrawCrosshair(dm, p.x, p.y);
    {
        // Nothing changes the entities during a move: the snaps of the tool
        // may take their candidates from the index.
        const vkl::SnapIndexScope snapScope(snapIndex_, *FDocument);
        const vkl::ToolViewScope view(paintbox, viewPointer_);
        CurrentCommand->OnMouseMove(dm, *FDocument, vkl::ModifierCode(modifiers), p);
    }
    ShowOverlay();
    if (IsFinished() && FDocument) {
        FinishTool();
        EntitiesChanged();
        ShowBackBuffer();
        PushUndoSnapshot(*FDocument);
    }
}

void Tvklfm::paintboxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (!CurrentCommand || !FDocument)
        return;
    const CVklDrawMode dm = FBackBuffer->GetDrawMode(DrawModeOrdinary);
    const std::int32_t type = CurrentCommand->GetCmdType();
    if (button == Qt::RightButton && type == CmdSelect) {
        FPanner.EndPan(*this);
        CurrentCommand->OnRButtonUp(dm);
        return;
    }
    const CVklPos p = PixelToDrawing(x, y);
    viewPointer_ = ViewPixel(x, y);
    if (button == Qt::LeftButton) {
        const vkl::ToolViewScope view(paintbox, viewPointer_);
        CurrentCommand->OnLButtonUp(dm, *FDocument, vkl::ModifierCode(modifiers), p);
    }
    if (IsFinished() && FDocument) {
        vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
        HideInputBox();
        // Only the select tool's own release takes a snapshot here.
        if (host && host->IsSelectToolDown())
            PushUndoSnapshot(*FDocument);
        FinishTool();
        ShowLineWidth(*FDocument);
        RefreshView();
    }
}

void Tvklfm::paintboxDblClick()
{
    // Without a tool (just after another window closed) there is nobody to
    // tell.
    if (!CurrentCommand || !FDocument)
        return;
    const CVklDrawMode dm = FOverlay->GetDrawMode(DrawModeOrdinary);
    {
        const vkl::ToolViewScope view(paintbox, viewPointer_);
        CurrentCommand->OnDblClick(dm, *FDocument);
    }
    RefreshView();
}

void Tvklfm::FormKeyDown(std::uint16_t& key, Qt::KeyboardModifiers modifiers)
{
    if (!CurrentCommand || !FDocument)
        return;
    {
        const vkl::ToolViewScope view(paintbox, viewPointer_);
        CurrentCommand->OnKeyDown(GetDrawMode(), *FDocument, key, vkl::ModifierCode(modifiers));
    }
    if (IsFinished() && FDocument)
        FinishWithSnapshot();
}

void Tvklfm::keyPressEvent(QKeyEvent* event)
{
    std::uint16_t key = vkl::WindowsKeyCode(event->key(), event->modifiers());
    if (key != 0)
        FormKeyDown(key, event->modifiers());
    event->accept();
}
