// The scissor brace, type code 31, display name "剪刀撑": two crossing
// diagonal tube bands spanning a box, the X-bracing of a scaffold face. The
// box itself is not drawn.
//
// The diagonals are temporary double lines from corner to corner
// (MakeDiagonalBand), drawn braceRadius · 2 wide. A pick tests the box's
// sides first and then the diagonals as bands of the double line's default
// width 2.0, whatever their drawn width. Grips, drags, window tests and the
// box are the rectangle's.
#pragma once

#include "entities/shapes/CRectangle.h"

#include <memory>

class CDBbreakLine;

class CJianDaoCheng : public CRectangle {
public:
    // Half the width of each diagonal band (world mm).
    double braceRadius = 0.5;

    CJianDaoCheng();
    // The defaults with the corners of the box; the box's style is not taken.
    explicit CJianDaoCheng(const CRectangle& box);
    CJianDaoCheng(const CJianDaoCheng& other);
    CJianDaoCheng& operator=(const CJianDaoCheng& other);

    // ---- CEntity operations, in their fixed order ----
    ~CJianDaoCheng() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // A new band in the brace's style along a diagonal: top-left to
    // bottom-right for 0, bottom-left to top-right for 1; `spacing` is its
    // full width.
    std::unique_ptr<CDBbreakLine> MakeDiagonalBand(int diagonal, double spacing) const;
};
