// The break mark, type code 32, display name "折断线": the break-line symbol
// of construction drawings. A straight line from the start to the end point
// with a zigzag at its middle, drawn as one line or as two parallel lines
// with the band between them filled.
//
// Only the two end points are stored with the zigzag's width and height,
// the spacing of the double form and the form; the zigzag is computed from
// them whenever it is needed (BuildZigzag). Crossings, the window tests, the
// end points, rotation and mirroring are the line's.
#pragma once

#include "entities/core/CLine.h"

#include <cstdint>
#include <memory>
#include <vector>

class CZheDuanLine : public CLine {
public:
    // The stored forms.
    enum Form : std::int32_t {
        FormSingle = 1,
        FormDouble = 2,
    };

    // Length of the zigzag along the line, centred on the midpoint (world mm).
    double zigzagWidth = 10.0;
    // Distance between the zigzag's two peaks across the line.
    double zigzagHeight = 10.0;
    // Distance between the two lines of the double form.
    double spacing = 6.0;
    // A Form value; any other value draws nothing.
    std::int32_t form = FormDouble;

    // Both points (0, 0), type 32, "折断线", the defaults above.
    CZheDuanLine();
    // The default state with the start and end of another entity.
    explicit CZheDuanLine(const CEntity& line);
    CZheDuanLine(const CVklPos& start, const CVklPos& end);
    CZheDuanLine(const CZheDuanLine& other);
    // Style, end points and the four settings; the type code stays.
    CZheDuanLine& operator=(const CZheDuanLine& other) = default;

    // The six points of the zigzag from a to b: a, where it leaves the line,
    // the two peaks, where it comes back, b.
    void BuildZigzag(const CVklPos& a, const CVklPos& b, std::vector<CVklPos>& points) const;
    // The zigzag between the line's own end points.
    std::vector<CVklPos> GetZigzag() const;
    // The two zigzags of the double form, on the line moved half the spacing
    // to the left and to the right.
    void GetDoubleZigzags(std::vector<CVklPos>& left, std::vector<CVklPos>& right) const;

    // ---- CEntity operations, in their fixed order ----
    ~CZheDuanLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
};
