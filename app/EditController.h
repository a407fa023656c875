// The main window's edit commands on the active drawing (none does anything
// without one; only delete and paste record an undo step): the application
// clipboard (copy, cut, paste), delete, select all, undo and redo, drawing
// order, group and ungroup, close, convert, compose and decompose,
// move-copy, the property form and the extraction of a fill pattern's
// entities. The commands marked "select mode" run only while the select
// button is pressed. It works on IMainFrame, the frame's entity clipboard,
// the command table and the buttons of its commands, and installs its
// handlers in its constructor.
#pragma once

#include "app/IMainFrame.h"
#include "app/MainCommandTable.h"

#include <QPointer>

#include <deque>
#include <memory>

class CEntity;
class CVklPos;
class QObject;
class QToolButton;

namespace vkl {

class EditController {
public:
    // The clones of copied entities, shared by every document window.
    using EntityClipboard = std::deque<std::unique_ptr<CEntity>>;
    // The frame's buttons of the edit commands.
    struct Buttons {
        // The palette's select button: pressed, the frame is in select mode.
        QToolButton& select;
        QToolButton& group;
        QToolButton& bringToTop;
        QToolButton& sendToBottom;
        QToolButton& closeLines;
        // The tool bar's "图元属性".
        QToolButton& entityProperties;
    };

    EditController(IMainFrame& frame, MainCommandTable& commands, EntityClipboard& clipboard, const Buttons& buttons);
    ~EditController();
    EditController(const EditController&) = delete;
    EditController& operator=(const EditController&) = delete;

    // Pastes clones of the clipboard's entities into the active drawing,
    // their common box centred on the point, and selects them (an undo
    // step).
    void PasteEntities(const CVklPos& point);

private:
    // Replaces the clipboard by clones of the selection; nothing selected
    // leaves it as it was.
    void Copy();
    // Moves the selection into the clipboard (no question).
    void Cut();
    // Pastes the clipboard 2 units right of and 2 below where it was copied
    // from.
    void Paste();
    // Deletes the selection once the user confirms.
    void Delete();
    // Selects every entity of the drawing.
    void SelectAll();
    void Undo();
    void Redo();
    // One selected entity drawn last (on top) or first.
    void BringToTop();
    void SendToBottom();
    // Select mode: the selection becomes one group; one selected group is
    // replaced by its members.
    void Group();
    void Ungroup();
    // The group button names the command its click runs ("组合" or
    // "取消组合"), chosen by the selection when the pointer passes over it.
    void GroupButtonHovered();
    void GroupButtonClicked();
    // Polylines become polygons; double lines, smooth curves and compound
    // polylines are closed.
    void CloseLines();
    // Polylines and smooth curves into each other.
    void ConvertEntities();
    // Select mode: arcs, polylines, Bezier and smooth curves and compound
    // polylines composed into one compound polyline; compound polylines
    // decomposed into their parts.
    void Compose();
    void Decompose();
    // The move dialog on the selection (offset, or chained copies).
    void MoveCopy();
    // The property form on the selection.
    void EntityProperties();
    // Select mode: the tile entities of the one selected entity's fill
    // pattern put into the drawing and selected.
    void ExtractFillEntities();
    // The select button is pressed (the select tool or an editing tool).
    bool IsSelectMode() const;

    IMainFrame& frame_;
    MainCommandTable& commands_;
    EntityClipboard& clipboard_;
    QToolButton& select_;
    QToolButton& group_;
    // Watches the pointer over the group button; it goes with this
    // controller.
    QPointer<QObject> groupWatcher_;
};

} // namespace vkl
