// The pick tolerance that the fixtures calling SetScreenGlobals pick with: one
// millimetre of a 96 dpi screen in its pixels, unrounded (the reference
// screen's contexts carry it rounded to 6 decimals, as a canvas measures it).
#pragma once

namespace vkl::test {

inline constexpr double kScreenPickTolerancePx = 96.0 / 25.4;

} // namespace vkl::test
