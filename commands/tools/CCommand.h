// The base of every interactive tool of the drawing window.
//
// Exactly one tool is active at a time: CurrentCommand holds it. The document
// window turns each press, move, release, double click and key of its view
// into drawing units and hands it to the tool through the virtual operations
// below, together with a drawing context (the tool may change its copy
// freely), the document and the modifier code. A tool never sees window
// pixels, scroll positions or the zoom except through that context. When it
// has done its job it sets `finished`; after the handler returns, the window
// installs a fresh select tool and takes an undo snapshot.
//
// Writing a tool: derive from CCommand, override the operations in the order
// given here (a family adds its own operations after ShowStatus), return the
// tool's id from GetCmdType, and keep everything the tool collects in its own
// fields or in pt1 .. pt4. Entities the tool creates go to the document with
// TVklGra::AddEntity; entities it edits belong to the document. Temporary
// figures (rubber bands, previews, snap markers) are drawn straight into the
// context handed to OnMouseMove: that is the window's overlay, refreshed
// from the back buffer before every move. A tool that changes entities in
// place and goes on without finishing calls vkl::MarkEntitiesChanged
// (SnapIndex.h), so that the snaps of its next move see the change.
//
// Tools that run the list helpers of the entity layer themselves
// (SnapPerpendicularInList, PickSegmentInList, ...) on the document's list
// during a move narrow it first with vkl::SnapCandidates at the point they
// query: the answers stay
// the same, the cost becomes that of the entities near the pointer.
#pragma once

#include "entities/core/CEntity.h"
#include "entities/core/CVklPos.h"
#include "foundation/draw/CVklDrawMode.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <memory>
#include <vector>

class TVklGra;

// Tool ids of the base family and the window's own tools.
inline constexpr std::int32_t CmdLine = 1;
inline constexpr std::int32_t CmdBreakLine = 10;
inline constexpr std::int32_t CmdCursor = 42;
inline constexpr std::int32_t CmdSelect = 44;

// Modifier codes handed to the tools: Ctrl held (whatever else is), Shift
// held without Ctrl, neither. Alt is ignored.
inline constexpr int ModifierCtrl = 2;
inline constexpr int ModifierShift = 1;
inline constexpr int ModifierNone = 0;

class CCommand {
public:
    std::int32_t step = 0;  // clicks or stages taken
    bool finished = false;  // done: the window replaces the tool after this event
    std::int32_t state = 0; // tool-specific state
    bool dblClicked = false;
    bool dragging = false;
    CVklPos pt1; // working points, drawing units, as each tool needs them
    CVklPos pt2;
    CVklPos pt3;
    CVklPos pt4;
    std::int32_t kind = 0; // the id of tools whose GetCmdType returns this field

    CCommand() = default;
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // ---- Virtual operations, in their fixed order. The int32 results of
    // the handlers are not used by the window.
    virtual ~CCommand();
    virtual std::int32_t GetCmdType() const = 0;
    virtual std::int32_t GetStep() const;
    virtual std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) = 0;
    virtual std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) = 0;
    // The window always passes the modifier 0.
    virtual std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) = 0;
    // `key` is a Windows virtual-key code (WindowsKeyCode); the tool may
    // change it. Returns 0.
    virtual std::int32_t OnKeyDown(CVklDrawMode dm, TVklGra& document, std::uint16_t& key, int modifier);
    // Returns 0.
    virtual std::int32_t OnRButtonUp(CVklDrawMode dm);
    virtual std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) = 0;
    // Sets dblClicked; tools that react to double clicks test and clear it.
    virtual void OnDblClick(CVklDrawMode dm, TVklGra& document);
    // A new entity made from the collected points, or null.
    virtual std::unique_ptr<CEntity> BuildEntity();
    // Object snap of the point against every entity of the document (every
    // layer, drawing order); true when it snapped, the point then moved.
    virtual bool SnapPoint(CVklDrawMode dm, TVklGra& document, CVklPos& point);
    // The tool's read-out; nothing in the base.
    virtual void ShowStatus();

    // ---- Shared helpers.
    // Object snap of the point against a list, with the perpendicular taken
    // from `base` (a polyline tool's previous vertex). Returns the entity the
    // point snapped to, which then moved, or null.
    CEntity* SnapPointFrom(const CVklPos& base, CVklPos& point, const CVklDrawMode& dm,
                           const vkl::EntityPtrList& entities);
    // Aligns the point with the first earlier vertex on its horizontal and
    // the first on its vertical (both searched from the point as it came),
    // marking each with a red cross. 0 both applied, 1 only the horizontal,
    // 2 only the vertical, -1 neither.
    std::int32_t AlignToVertices(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices, CVklPos& point,
                                 double tolerance);
};

// The current tool: owned here, null at start. The main window's tool
// commands replace it (the old tool is deleted first); closing a document
// window or the main window deletes it and leaves null.
extern std::unique_ptr<CCommand> CurrentCommand;

namespace vkl {

// The modifier code of a state of the keyboard modifiers.
int ModifierCode(Qt::KeyboardModifiers modifiers);

// The document's entities as a list of pointers, in drawing order.
EntityPtrList EntityPointers(const TVklGra& document);

} // namespace vkl
