// The rebar, type code 33, display name "钢筋": a straight bar between the
// line's two points with a hook at one end, at both or at none. A hook is a
// semicircle (a 180° bend) or a straight stub of the hook's diameter, always
// on the same side of the bar: on the left of start → end for a positive
// hookRadius, on the right for a negative one.
//
// Only the bar and the three hook values are stored. Drawing, hit tests, the
// box, the window test and the outline go through the part list that
// BuildParts makes (the bar as a line, then the hooks); grips, drags,
// translation, rotation and snaps are the line's.
#pragma once

#include "entities/construction/SymbolParts.h"
#include "entities/core/CLine.h"

#include <cstdint>
#include <memory>

class CGangjin : public CLine {
public:
    // Which ends carry a hook (stored values).
    enum HookEnds : std::int32_t {
        HookBothEnds = 0,
        HookStartOnly = 1,
        HookEndOnly = 2,
        HookNoEnd = -1,
    };
    // The shape of a hook (stored values).
    enum HookKind : std::int32_t {
        HookCurved = 0,
        HookStraight = 1,
    };

    // Signed radius of a curved hook (world mm); a straight hook is
    // 2·|hookRadius| long. Its sign gives the side of the hooks.
    double hookRadius = 2.0;
    // A HookEnds value; any other value gives no hook.
    std::int32_t hookEnds = HookBothEnds;
    // A HookKind value; any other value gives no hook.
    std::int32_t hookKind = HookCurved;

    CGangjin();
    // The defaults with the bar from start to end.
    CGangjin(const CVklPos& start, const CVklPos& end);
    CGangjin(const CGangjin& other);
    CGangjin& operator=(const CGangjin& other);

    // ---- CEntity operations, in their fixed order ----
    ~CGangjin() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    // The bar is mirrored and the hooks change side, so the result is the
    // mirror image.
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // The shape of the current values: the bar, then the start hook and the
    // end hook where hookEnds asks for them.
    void BuildParts(vkl::PartList& parts) const;
    // One new hook at the start or the end of the bar (without style), or
    // null when that hook's kind makes none.
    std::unique_ptr<CEntity> MakeStartHook() const;
    std::unique_ptr<CEntity> MakeEndHook() const;

private:
    std::unique_ptr<CEntity> MakeHook(const CVklPos& end, bool atStart) const;
};
