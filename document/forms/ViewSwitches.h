// The switches of the drawing windows that hold for the whole program. The
// main window owns them and hands them to each document window, which draws
// by them, and to the drawing settings form, which turns the big cursor on
// and off.
#pragma once

namespace vkl {

struct ViewSwitches {
    // The big cursor: while it is on, each document window draws two thin
    // lines through the pointer across its whole visible area. On at start.
    bool showBigCursor = true;
    // Every entity's pick frame drawn as well; off at start, toggled by the
    // main window's frame-pick button.
    bool framePickMode = false;
};

} // namespace vkl
