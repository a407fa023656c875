// The elevation mark, type code 38, display name "标高线": a level line with
// a small triangle hanging from its start and the elevation written along
// the line. The sign of the triangle height chooses the side: a positive
// height hangs the triangle below a horizontal line whichever way it was
// drawn, and stands the text above it; a negative one the other way round.
//
// Only the level line is stored as geometry: the triangle and the text's
// place are built from it on every draw, so hit tests, grips, snapping and
// the move, rotate and mirror operations are the line's.
#pragma once

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CRText.h"

#include <array>
#include <memory>

class CBiaoGaoLine : public CLine {
public:
    // The elevation text: its own string, font and layout.
    CRText text;
    // Signed height of the triangle, drawing units.
    double triangleHeight = 3.0;

    CBiaoGaoLine();
    CBiaoGaoLine(const CVklPos& start, const CVklPos& end);
    CBiaoGaoLine(const CBiaoGaoLine& other);
    // Ends, style, height and text; the type code stays.
    CBiaoGaoLine& operator=(const CBiaoGaoLine& other);

    // The triangle's lower corner: half the height along the line from the
    // start and the height off it, on the page's side the sign chooses.
    CVklPos GetApexPoint() const;
    // The start, the apex and the point on the line as far from the start
    // as the apex: the open triangle, its third side on the line.
    std::array<CVklPos, 3> GetTrianglePoints() const;
    // The triangle as a polyline in this entity's style, owned by the caller.
    std::unique_ptr<CBreakLine> BuildTriangle() const;
    // Puts the text's top edge along the line, above it (height 0 or more)
    // or below it, beginning as far from the start as the height.
    void PlaceText(const CVklDrawMode& dm, CRText& placed) const;

    // ---- CEntity operations, in their fixed order ----
    ~CBiaoGaoLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    TFontRec GetFont() const override;
    void SetFont(const TFontRec& font) override;
    void Draw(const CVklDrawMode& dm) override;
    void GetBoundRect(CBoundRect& box) const override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
};
