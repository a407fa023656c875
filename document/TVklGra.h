// One open drawing: the sheet (paper size and background colour), the
// display-unit text, the drawing settings, the layer table, the entities in
// drawing order, the selection, the entity under the cursor (the hot entity),
// the title and countersign blocks, the print settings, the file name and
// two flags.
//
// The document owns its entities; the selection and the hot entity only point
// into the entity list. Drawing order is list order (first drawn first, the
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

#include "document/TDocSettings.h"
#include "document/TLayerItem.h"
#include "document/TPrintSettings.h"
#include "document/TVklGrid.h"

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
    vkl::EntityList entities;     // owned, in drawing order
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

private:
    std::int32_t FindEntity(const CEntity* entity) const;
    const TLayerItem* FindLayer(std::int32_t number) const;
};

// Fills a fresh destination from the source: flags, sheet, display unit,
// settings, layers, clones of the entities in order, both blocks and the
// print settings. The file name, the selection and the hot entity stay.
void CopyDocument(TVklGra& destination, const TVklGra& source);
