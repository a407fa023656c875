// The legend, type code 19, display name "图例": a box in which every symbol
// of the drawing (its groups and its pictures) is shown once as a small
// picture with its name beside it, in a grid of columns and rows.
//
// The legend neither owns nor stores its entries: the document hands it the
// drawing's current groups and pictures (one per display name, ordered by
// their legend index) in `entries` immediately before every draw, so the
// legend always shows the drawing as it is. An entry's own legend index
// decides whether it is shown (0 or more) and in which order. What the
// legend stores is its layout and the font of the names.
//
// The layout runs along the x and y axes: a legend stays axis-parallel
// (turning it does nothing, and it has no rotation grip).
#pragma once

#include "entities/shapes/CRectangle.h"

#include "foundation/text/TFontRec.h"

#include <cstdint>
#include <memory>

class CTuli : public CRectangle {
public:
    // Size of each symbol picture and the gaps, drawing units.
    double pictureWidth = 4.0;
    double pictureHeight = 4.0;
    // Vertical gap between two rows (the row pitch adds the picture height).
    double rowSpacing = 5.0;
    // Horizontal gap between a picture and its name.
    double nameGap = 1.5;
    // Entries per row, at least 1.
    std::int32_t columns = 2;
    // Font of the names.
    TFontRec font;
    // The symbols to show, set by the document before each draw: groups and
    // pictures (other kinds are skipped). Not owned; valid only while the
    // drawing is unchanged since it was set.
    vkl::EntityPtrList entries;

    CTuli();
    // Top-left = corner1, bottom-right = corner2, the other two corners
    // completing the axis-parallel box.
    CTuli(const CVklPos& corner1, const CVklPos& corner2);
    CTuli(const CTuli& other);
    CTuli& operator=(const CTuli& other);

    // Style, corners, layout, font and entries of another legend.
    void Assign(const CTuli& other);
    // The entries to show from now on (the document's list for this draw).
    void SetEntries(const vkl::EntityPtrList& list) { entries = list; }
    const vkl::EntityPtrList& GetEntries() const { return entries; }

    // The legend key of an entity: the legend index of a group or of a
    // picture, −1 for every other kind (never shown).
    static std::int32_t LegendKey(const CEntity& entity);
    // The cell width of the grid: the box's width less a margin of 1 on each
    // side, shared by the columns.
    double CellWidth() const;
    // Top-left corner of the picture in column c and row r.
    CVklPos CellOrigin(int column, int row) const;

    // ---- CEntity operations, in their fixed order ----
    ~CTuli() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    TFontRec GetFont() const override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // One shown entry: its picture in P–Q and its name beside it.
    void DrawEntry(const CVklDrawMode& dm, CEntity& entry, const CVklPos& p, const CVklPos& q) const;
    void DrawName(const CVklDrawMode& dm, const QString& name, const CVklPos& p, const CVklPos& q) const;
};
