// The dimension line, type code 16, display name "标称线": two measured points,
// a dimension line through a third point that the user picks, and around it
// optional arrow heads, extension lines from the measured points, oblique
// ticks and dots at the two ends, and a label that shows either the measured
// length with the drawing's display unit or a text of the user's.
//
// The inherited start and end points are the ends of the dimension line
// itself. Changing a measured point places the line again through its own
// midpoint; changing the line (a typed length, the tower crane's jib) places
// the measured points again on a parallel at the first one's old distance.
// The label's box is never meaningful in storage: every draw lays it out
// anew from the line, the text and the font.
//
// Whatever is not overridden is the line's: snapping, crossings, the visible
// test and point editing see the dimension line alone.
//
// CArrowLine.cpp holds construction, the placement rules, picks and
// transforms; CArrowLineDraw.cpp the drawing and the label; CArrowLineRecord.cpp
// the stored record.
#pragma once

#include "entities/core/CLine.h"
#include "entities/shapes/CMText.h"

#include <cstdint>
#include <memory>

class CArrowLine : public CLine {
public:
    // Where the arrow heads go (arrowPosition).
    enum ArrowPosition : std::int32_t {
        ArrowAtStart = 0,
        ArrowAtEnd = 1,
        ArrowAtBothEnds = 2,
        ArrowNone = 3,
    };
    // Where the label goes (bits 0-3 of labelMode): the placements of
    // CLine::GetTextPlacement, or no label.
    enum LabelPosition : std::int32_t {
        LabelAbove = 0,
        LabelMiddle = 1,
        LabelBelow = 2,
        LabelNone = 3,
    };
    // How the dimension line runs (bits 4-7 of labelMode).
    enum PlacementMode : std::int32_t {
        PlaceAligned = 0,
        PlaceVertical = 1,
        PlaceHorizontal = 2,
    };

    // The first measured point; its extension line runs to the line's start.
    CVklPos measurePoint1;
    // The second measured point; its extension line runs to the line's end.
    CVklPos measurePoint2;
    std::int32_t arrowPosition = ArrowNone;
    // Full opening angle of a head (degrees) and the length of its wings.
    double arrowAngle = 16.0;
    double arrowLength = 4.0;
    // Heads filled in the pen colour; heads drawn as closed triangles (else
    // as two open strokes).
    bool arrowFilled = true;
    bool arrowClosed = true;
    // Lines from the measured points to the line's ends, running past the
    // ends by the overshoots.
    bool extensionLines = true;
    double extensionOvershoot1 = 3.0;
    double extensionOvershoot2 = 3.0;
    // Oblique ticks through both ends: the two halves' lengths and the slant
    // (degrees).
    bool obliqueTicks = false;
    double obliqueLength1 = 3.0;
    double obliqueLength2 = 3.0;
    double obliqueAngle = 135.0;
    // Dot circles at both ends.
    bool endDots = false;
    double dotRadius = 1.5;
    // The label shows the measured length and the display unit.
    bool autoLabel = true;
    // Bits 0-3 the LabelPosition, bits 4-7 the PlacementMode, the rest 0.
    std::int32_t labelMode = 0;
    // The label's text, font and layout settings.
    CMText label;

    CArrowLine();
    // The measured points p1 and p2 and the line placed through `through` in
    // the placement mode (a PlacementMode; it is kept in labelMode).
    CArrowLine(const CVklPos& p1, const CVklPos& p2, const CVklPos& through, std::int32_t mode);
    CArrowLine(const CArrowLine& other);
    CArrowLine& operator=(const CArrowLine& other);

    // The line's ends, the measured points, every own field and the label,
    // then the style; the type code stays.
    void Assign(const CArrowLine& other);

    // Places the dimension line from the measured points through the point:
    // horizontal (ends at the measured points' x, at the point's y), vertical
    // (ends at their y, at the point's x) or aligned (parallel to the
    // measured points' line). Any other mode leaves the line as it is.
    void PlaceDimensionLine(const CVklPos& through, std::int32_t mode);
    // New ends of the dimension line; the measured points move onto the
    // parallel to it at the old first measured point's distance.
    void SetLinePoints(const CVklPos& start, const CVklPos& end);
    // The same with only the end replaced.
    void SetLineEnd(const CVklPos& end);
    void SetLabelPosition(std::int32_t position);
    std::int32_t GetLabelPosition() const { return labelMode & 0xF; }
    std::int32_t GetPlacementMode() const { return (labelMode >> 4) & 0xF; }
    // The defaults of the dimension the tower crane carries on its jib: the
    // head at the end, no extension lines, overshoots of 2.64, ticks at 45°.
    void InitCraneDefaults();

    // The text the label shows in this context: the length with two
    // decimals followed by the display unit, or the label's own lines joined.
    QString GetLabelText(const CVklDrawMode& dm) const;
    // The ends of the label's top edge, centred on the line at the label
    // position and turned so that the text reads upright.
    void GetLabelPlacement(const CVklDrawMode& dm, CVklPos& first, CVklPos& second) const;
    // The label's width along the line in world units.
    double GetLabelWidth(const CVklDrawMode& dm) const;

    // ---- CEntity operations, in their fixed order ----
    ~CArrowLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    TFontRec GetFont() const override;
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
    // The defaults both InitDefaults and InitCraneDefaults start from.
    void SetCommonDefaults();
    // The measured points moved onto the parallel to the current line at
    // the first measured point's distance from it.
    void PlaceMeasuredPoints();
    // The own fields between the line record and the label, in stored order.
    void WriteOwnFields(vkl::FileStream* stream) const;
    void ReadOwnFields(vkl::FileStream* stream);

    // Drawing, one step each.
    void DrawDimensionStrokes(const CVklDrawMode& dm) const;
    void DrawExtensionLines(const CVklDrawMode& dm) const;
    void DrawArrowHeads(const CVklDrawMode& dm) const;
    void DrawObliqueTicks(const CVklDrawMode& dm) const;
    void DrawEndDots(const CVklDrawMode& dm) const;
    void DrawLabel(const CVklDrawMode& dm) const;
};
