// One open drawing: the sheet (paper size and background colour), the
// display-unit text, the drawing settings, the layer table, the entities in
// drawing order, the selection, the entity under the cursor (the hot entity),
// the title and countersign blocks, the print settings, the file name and
// two flags.
//
// The document owns its entities; the selection and the hot entity only point
// into the entity list. The list is changed only through the document's
// operations (add, insert, delete, reorder, clear, the load and the undo
// snapshots), and each tells the document's observers what changed; code that
// changes entities in place says so (EntityChanged). The document keeps its
// undo history and the snap index over its entities, which follows these
// notifications. Drawing order is list order (first drawn first, the
// last on top); picking searches from the end. The two blocks and the print
// settings are members, never entities of the list.
//
// The document file (".vkl", no magic, no checksum): the format version as a
// double (3.0 is written), then
//   int32 0 (reserved; a negative value stands for an empty drawing)
//   double paper width, double paper height, int32 background colour
//   wide string display unit
//   96 bytes of drawing settings (TDocSettings)
//   int32 layer count, then each row (TLayerItem)
//   int32 entity count, then each entity's int32 type code and class record
//   the title block's and the countersign block's table records (TVklGrid)
//   the print settings record (TPrintSettings)
// Older files (version below 3) hold the display unit as a narrow string, no
// reserved word and no print record (their print settings come from the
// settings block); layers only from version 1.2 on, the two blocks only
// above version 1.9.
#pragma once

#include "document/DocumentObserver.h"
#include "document/EntitySnapIndex.h"
#include "document/TDocSettings.h"
#include "document/TLayerItem.h"
#include "document/TPrintSettings.h"
#include "document/TVklGrid.h"
#include "document/UndoHistory.h"

#include "entities/core/CEntity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vkl {

// What a load found besides the drawing, for the caller that wants to know.
struct DocumentLoadNotes {
    // The reserved word was negative: nothing but the defaults was read.
    bool defaultsOnly = false;
    // Something after the header could not be read (a damaged record, an
    // entity of a kind this program does not know, a file cut short): what
    // came before it was kept, the rest has its defaults. The user has been
    // told.
    bool incomplete = false;
};

} // namespace vkl

class CAllEntity;
class CVklDrawMode;
class CZqCusBrush;
class CZuhe;

class TVklGra {
public:
    double paperWidth = 297.0; // mm
    double paperHeight = 210.0;
    std::int32_t backgroundColor = 0xFFFFFF;
    QString displayUnit;
    std::vector<TLayerItem> layers;
    TVklGrid titleBlock;
    TVklGrid countersignBlock;
    TPrintSettings printSettings;
    QString fileName;
    std::uint8_t hasFile = 0;
    std::uint8_t modified = 0;
    TDocSettings settings;
    vkl::EntityPtrList selection; // not owned; each points into `entities`
    CEntity* hotEntity = nullptr; // not owned

    // The defaults: an A4 landscape sheet, white, scale 1:1, the grid and
    // frame of the settings defaults, the title block (4 × 4 cells of 20 × 6
    // mm, columns 1-3 of rows 0 and 1 merged) and the countersign block
    // (4 × 1 cells).
    TVklGra();
    ~TVklGra();
    TVklGra(const TVklGra&) = delete;
    TVklGra& operator=(const TVklGra&) = delete;
    TVklGra(TVklGra&&) noexcept;
    TVklGra& operator=(TVklGra&&) noexcept;

    // A copy with clones of every entity; the file name, the selection and
    // the hot entity are not copied, both flags are.
    std::unique_ptr<TVklGra> Clone() const;

    // The entities in drawing order; changed only through the operations
    // below.
    const vkl::EntityList& Entities() const { return entities; }
    std::int32_t GetEntityCount() const;
    std::int32_t GetSelectionCount() const;
    // A copy of the selection list; the entities are shared, not cloned.
    vkl::EntityPtrList GetSelection() const { return selection; }
    void SetModified(std::uint8_t value) { modified = value; }
    QString GetDisplayUnit() const { return displayUnit; }
    void SetDisplayUnit(const QString& unit) { displayUnit = unit; }
    void GetPrintSettings(TPrintSettings& out) const { out = printSettings; }
    void SetPrintSettings(const TPrintSettings& value) { printSettings = value; }

    // Appends the entity (drawn last, on top), sets the modified flag and
    // returns the number of entities. A null entity is not added.
    std::int32_t AddEntity(std::unique_ptr<CEntity> entity);
    // Removes the entity from the list and destroys it; it leaves the
    // selection, and the hot entity is cleared when it was this one. Nothing happens for an entity that is not in the
    // list.
    void DeleteEntity(CEntity* entity);
    // Moves the entity to the end (drawn last) or the front of the list;
    // nothing for an entity that is not in it.
    void BringToTop(CEntity* entity);
    void SendToBottom(CEntity* entity);
    // Puts the entity at `index` (at the end when past it) without touching
    // the modified flag; a null entity is not added. Answers the entity.
    CEntity* InsertEntity(std::size_t index, std::unique_ptr<CEntity> entity);
    CEntity* AppendEntity(std::unique_ptr<CEntity> entity);
    // Room for `count` more entities without growing the list again (a
    // reader that knows how many follow).
    void ReserveEntities(std::size_t count);
    // Destroys every entity; the selection is emptied and the hot entity
    // cleared. The modified flag stays.
    void ClearEntities();
    // The entity (or each of the list) has been changed in place: moved,
    // reshaped, restyled. Entities not in the drawing are passed over.
    void EntityChanged(const CEntity* entity);
    void EntitiesChanged(const vkl::EntityPtrList& changed);
    // Any entity may have been changed in place.
    void AllEntitiesChanged();

    // Observers hear of every change of the entity list (see
    // DocumentObserver); an observer removes itself before it goes. They
    // are not part of a clone, a copy, a load or a snapshot shown.
    void AddObserver(vkl::DocumentObserver* observer);
    void RemoveObserver(vkl::DocumentObserver* observer);
    // The snap index over the entities, kept current by the notifications;
    // built on first use (see SnapIndexScope).
    vkl::SnapIndex& EntitySnapIndex() const { return snapIndex_; }

    // False only when the first row with the number is hidden.
    bool IsLayerVisible(std::int32_t number) const;
    // The state code of the entity's row; 0 when it has none.
    std::int32_t GetEntityLayerState(const CEntity& entity) const;
    // Appends an editable row for each layer number in use that has none.
    void AddMissingLayers();

    // Writes the document file, replacing the file at `path` only when every
    // byte was written (the old file is untouched otherwise). On success the
    // document takes the path as its file name, has a file and is no longer
    // modified; on failure the user is told why and nothing changes.
    bool SaveToFile(const QString& path);
    // SaveToFile when the document has a file; false without writing when it
    // has none (the caller then asks for a name and uses SaveAs), or when the
    // write failed.
    bool Save(const QString& path);
    bool SaveAs(const QString& path);
    // Reads a document file of any version. On success the document holds
    // what the file holds, takes the path as its file name, has a file and is
    // not modified. A file that cannot be opened, or whose header is cut
    // short, gives false with a message and leaves the document as it was.
    bool LoadFromFile(const QString& path, vkl::DocumentLoadNotes* notes = nullptr);

    // ---- Painting ----
    // Two scales: the sheet, grid, frame and blocks are drawn with a context
    // in paper millimetres (its scale leaves the drawing scale N out), the
    // entities with one in drawing units (N of them to a paper millimetre).
    // Any canvas will do: a back buffer, a printer page, a metafile, an image.
    // Only the legends change while drawing: each is handed the entries it
    // shows.

    // The paper in the background colour with a thin black outline, centred
    // on the world origin, then the grid.
    void DrawSheet(const CVklDrawMode& dm) const;
    // The grid lines, clipped to the visible area and drawn without
    // anti-aliasing. Nothing when the grid is off, a spacing is not a
    // positive number, its pen draws no line, or it would have more lines
    // than the sheet has device pixels across.
    void DrawGrid(const CVklDrawMode& dm) const;
    // The frame inside the margins, the title block in its bottom-right
    // corner and the countersign block turned along its left edge from the
    // top-left corner; nothing when the frame is off.
    void DrawFrame(const CVklDrawMode& dm) const;
    // Every entity of a visible layer that meets the visible area, in drawing
    // order (with its pick frame when `framePick` is set), then the grips of
    // the selection.
    void DrawEntities(const CVklDrawMode& dm, bool framePick) const;
    // One entity with the document's display unit; a legend gets its entries
    // first.
    void DrawOneEntity(CEntity& entity, const CVklDrawMode& dm) const;
    // What a legend lists: one group per display name, then one graphic per
    // display name, merged by their legend index (groups first on a tie).
    vkl::EntityPtrList GetLegendEntries() const;
    // The grips of each selected entity of a visible layer, in selection order.
    void DrawSelection(const CVklDrawMode& dm) const;
    // Every entity of a visible layer, in drawing order, with no visible-area
    // test, pick frames or grips; an entity that fails to draw is passed over.
    void DrawEntitiesForPreview(const CVklDrawMode& dm) const;
    // The white page of the print preview, width × height world units centred
    // on the world origin, without outline.
    void DrawPreviewPaper(const CVklDrawMode& dm, double width, double height) const;

    // ---- Selection, picking and grouping ----
    // Only entities of editable layers (and of layers without a row) can be
    // picked or caught by a selection rectangle; display-only ones are drawn
    // but stay out of reach, hidden ones are out of reach and unseen.

    // Empties the selection; the entities stay in the drawing.
    void ClearSelection();
    // Applies a click on the hot entity: `mode` 2 (Ctrl held) adds it, any
    // other value makes it the only selected entity. Without a hot entity
    // the selection is emptied (kept with mode 2) and the answer is false.
    bool SelectHotEntity(std::int32_t mode);
    // Appends every pickable entity that lies inside the rectangle (drawing
    // units), in drawing order; true when one was appended. The selection is
    // neither emptied nor checked for entities already in it.
    bool SelectInRect(const CBoundRect& rect);
    // Asks "真的要删除吗?" when something is selected; on Yes deletes the
    // selected entities and answers 1. Nothing selected, or No: 0.
    std::int32_t ConfirmDeleteSelected();
    // Replaces the clipboard's entities by clones of the selected ones, in
    // selection order; an empty selection leaves the clipboard alone.
    void CopySelection(vkl::EntityList& clipboard) const;

    // The hover and click test of the select-and-move tool, with the pick
    // tolerance: a grip of a selected entity first (PickSelectedGrip), else
    // the topmost pickable entity under the point becomes the hot entity and
    // the move marker is drawn there: 0. Nothing under the point: the hot
    // entity is cleared, -1; an empty drawing answers -1 and leaves it.
    std::int32_t PickAt(const CVklDrawMode& dm, CVklPos& point);
    // The first selected, pickable entity with a grip under the point becomes
    // the hot entity: a shape grip draws the cross marker and moves the point
    // onto the grip (1), the rotation grip draws the rotate marker and moves
    // the point onto it (5), a text grip draws the "T" marker and keeps the
    // point (6). No grip: -1.
    std::int32_t PickSelectedGrip(const CVklDrawMode& dm, CVklPos& point);
    // The topmost entity under the point, whatever its layer; null for none.
    CEntity* FindEntityAt(const CVklDrawMode& dm, const CVklPos& point) const;
    // Lands a pick on the entity's segment under it on a crossing of that
    // segment's line with a visible entity of the drawing that lies within
    // the pick tolerance: the first one found goes to `out`. False when the
    // pick is on no segment or no crossing is near.
    bool FindIntersectionNear(const CEntity& entity, const CVklPos& pick, CVklPos& out, const CVklDrawMode& dm) const;

    // A new group of clones of the listed entities, in list order; a list of
    // just one group gives a clone of that group. An empty list: null. The
    // listed entities are not changed.
    static std::unique_ptr<CEntity> MakeGroup(const vkl::EntityPtrList& list);
    // The selection becomes one group on top of the drawing: the group is
    // appended, the selected entities deleted, and the group is the only
    // selected entity (the hot entity is cleared, the drawing modified).
    // Nothing selected: null, nothing changes.
    CEntity* GroupSelection();
    // Appends a clone of each member of the group to the drawing and to the
    // selection, in member order; the group itself stays (ungrouping then
    // deletes it).
    void AddGroupMembers(const CZuhe& group);
    // The same with the children of a compound polyline (decomposing).
    void AddCompoundParts(const CAllEntity& compound);
    // Appends a clone of each of the brush's tile entities to the drawing and
    // makes them the selection (the fill style's tile edited as ordinary
    // entities): 1. A null brush: 0, nothing changes.
    std::int32_t AddBrushTileEntities(const CZqCusBrush* brush);

    // ---- Undo ----
    // The document's snapshots (see UndoHistory). They are not part of a
    // clone, a copy or a load: a document read from a file keeps its history.
    vkl::UndoHistory& History() { return history_; }
    const vkl::UndoHistory& History() const { return history_; }
    // Shows a snapshot: everything the snapshot holds replaces the document's
    // own (clones of its entities, both flags among them); the file name and
    // the history stay, the selection is emptied and the hot entity cleared.
    void RestoreSnapshot(const TVklGra& snapshot);

private:
    std::int32_t FindEntity(const CEntity* entity) const;
    // Editable layer, or a layer without a row.
    bool IsPickable(const CEntity& entity) const;
    // Appends a clone of each entity to the drawing and to the selection.
    void AppendAndSelectClones(const vkl::EntityList& source);
    const TLayerItem* FindLayer(std::int32_t number) const;

    // The entity list's operations tell the index and the observers.
    void Notify(const vkl::EntityChange& change);
    // Keeps what follows the document (history, observers) across a move of
    // another document's content into this one.
    void TakeContent(TVklGra&& other);

    vkl::EntityList entities; // owned, in drawing order
    vkl::UndoHistory history_;
    mutable vkl::SnapIndex snapIndex_;
    std::vector<vkl::DocumentObserver*> observers_;

    friend void CopyDocument(TVklGra& destination, const TVklGra& source);
};

// Fills a fresh destination from the source: flags, sheet, display unit,
// settings, layers, clones of the entities in order, both blocks and the
// print settings. The file name, the selection and the hot entity stay.
void CopyDocument(TVklGra& destination, const TVklGra& source);
