// The tower crane, type code 17, display name "塔吊": the plan symbol of a
// tower crane. A square base box around the mast (with its diagonals), a
// counterweight box behind the mast, two jib lines from the counterweight to
// the jib end, a swing arc about the mast at the jib's reach and a dimension
// line that labels the jib radius. Four flags choose which of the boxes, the
// arc and the dimension line are drawn; the jib lines always are.
//
// The crane owns its parts by value with five control points: A (the
// counterweight's centre), B (its top-left corner grip), C (the mast
// centre), D (the base box's top-left corner grip) and E (the jib end). The
// parts' own styles take no part in drawing: each is drawn in the crane's.
// The box sizes are multiples of a size factor, the drawing's scale
// denominator, so that the symbol keeps its size on paper.
//
// CTadiao.cpp holds construction, drawing, hit tests, grips, the box, the
// transforms and the record; CTadiaoEdit.cpp the grip drags, the jib end and
// the arrow kind.
#pragma once

#include "entities/annotation/CArrowLine.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CRectangle.h"

#include <array>
#include <cstdint>
#include <memory>

class CTadiao : public CEntity {
public:
    // The arrow of the dimension line as the property form offers it.
    enum ArrowKind : std::int32_t {
        ArrowFilled = 0,
        ArrowHollow = 1,
        ArrowOpen = 2,
        ArrowNone = 3,
    };

    bool drawCounterweight = true;
    bool drawBase = true;
    bool drawArc = true;
    bool drawDimension = true;
    CVklPos counterweightCentre; // A
    CVklPos counterweightGrip;   // B
    CRectangle counterweight;
    CVklPos mastCentre; // C
    CVklPos baseGrip;   // D
    CRectangle base;
    CVklPos jibEnd; // E
    CArc swingArc;
    CArrowLine dimension;

    // Every point (0, 0), the parts in their default states, all four flags
    // on, type 17, "塔吊".
    CTadiao();
    // The symbol of a crane with its mast at `centre` and its jib reaching
    // `jibEnd`; the boxes are `size` times their base measures (a 20 × 20
    // base, a 10 × 20 counterweight 30 behind the mast).
    CTadiao(const CVklPos& centre, const CVklPos& jibEnd, double size);
    CTadiao(const CTadiao& other);
    // Style, points, flags and parts; the type code stays.
    CTadiao& operator=(const CTadiao& other);

    // The two jib lines, from the counterweight's side facing the mast to E.
    void GetJibLines(CLine& upper, CLine& lower) const;
    // Moves E; the counterweight turns with the jib to stay opposite it, the
    // arc and the dimension line take the new reach; the base stays.
    void SetJibEnd(const CVklPos& end);
    // The dimension line's arrow as an ArrowKind.
    std::int32_t GetArrowKind() const;
    void SetArrowKind(std::int32_t kind);

    // ---- CEntity operations, in their fixed order ----
    ~CTadiao() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    // The dimension line's label font.
    void SetFont(const TFontRec& font) override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // The five control points A, B, C, D, E, for the transforms.
    std::array<CVklPos*, 5> ControlPoints()
    {
        return {&counterweightCentre, &counterweightGrip, &mastCentre, &baseGrip, &jibEnd};
    }
    std::array<const CVklPos*, 5> ControlPoints() const
    {
        return {&counterweightCentre, &counterweightGrip, &mastCentre, &baseGrip, &jibEnd};
    }
    // A copy of a part in the crane's pen and fill.
    template <typename Part> Part StyledCopy(const Part& part) const;
    // The drags of one grip each; false when the grip is not under `from`.
    bool DragCounterweight(const CVklPos& from, const CVklPos& to, double tol);
    bool DragArcEnd(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, double tol);
    // Resizes a box about its centre with its angle kept, so that its
    // top-left corner comes to `to`.
    static void ResizeBox(CRectangle& box, const CVklPos& oldCorner, const CVklPos& centre, const CVklPos& to);
    // Every point and part moved by to − from.
    void Translate(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
};
