// The pen and fill style codes of the drawing attributes, as entities store
// them: pen styles 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 no
// line, 6 long dash, 7 longer dash, 8 long dash-dot; fill styles 0 solid,
// 1 no fill, 2 to 54 the hatches.
#pragma once

namespace vkl {

enum PenStyleCode {
    PenStyleSolid = 0,
    PenStyleDash = 1,
    PenStyleDot = 2,
    PenStyleDashDot = 3,
    PenStyleDashDotDot = 4,
    PenStyleNone = 5,
    PenStyleLongDash = 6,
    PenStyleLongerDash = 7,
    PenStyleLongDashDot = 8,
};

inline constexpr int FillStyleSolid = 0;
inline constexpr int FillStyleNone = 1;
inline constexpr int FillStyleFirstHatch = 2;
inline constexpr int FillStyleLastHatch = 54;

} // namespace vkl
