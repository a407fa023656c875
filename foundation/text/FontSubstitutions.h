// Maps the Windows Chinese font faces that drawings name to the CJK faces
// installed here, so "宋体" renders with Simplified Chinese glyphs whatever the
// locale, and the Latin faces of dialogs ("Tahoma") and Qt's default face
// show Chinese text in the Simplified Chinese face too. Called once at
// start-up (and by the test main).
#pragma once

namespace vkl {

void RegisterFontSubstitutions();

} // namespace vkl
