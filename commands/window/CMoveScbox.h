// The right-button pan of a document window: while the select tool is
// current, a right drag moves the view with the pointer, and only a right
// click that did not move opens the window's popup menu.
//
// Positions are pixels of the window's paint box (the whole zoomed sheet),
// so that a press point plus the scroll position at the press is a point of
// the content that the drag keeps under the pointer.
#pragma once

#include "entities/core/CVklPos.h"

#include <cstdint>

class Tvklfm;

class CMoveScbox {
public:
    std::int32_t panning = 0; // 1 while a pan is under way
    CVklPos pressPoint;       // paint-box pixel of the right press
    CVklPos anchor;           // the press point plus the scroll positions at the press
    CVklPos curPoint;         // paint-box pixel of the latest drag event
    bool ended = false;       // the latest pan has been ended

    void StartPan(Tvklfm& window, const CVklPos& point);
    // Scrolls by three quarters of the pointer's way from the press point,
    // against it; the window then redraws. Nothing unless a pan is under way.
    void DragTo(Tvklfm& window, const CVklPos& point);
    // Switches the popup menu's automatic popup off, and on again for a
    // right click that moved the content by at most a pixel. True when the
    // pointer moved more than a pixel; false (the popup stays off) when the
    // pan had already ended.
    bool EndPan(Tvklfm& window);
};
