// The crosshair drawer: two thin red lines through the pointer across the
// whole visible area, drawn into the overlay on each mouse move while
// ShowBigCursor is on. Every document window keeps one; it is never made the
// current tool, and the window calls only DrawCrosshair on it.
#pragma once

#include "commands/tools/CCommand.h"

class CCreatecursor : public CCommand {
public:
    ~CCreatecursor() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // The crosshair through the drawing point (x, y).
    void DrawCrosshair(const CVklDrawMode& dm, double x, double y);
    // A horizontal line at py and a vertical one at px (device pixels) across
    // the clip box (left, top, right, bottom in device pixels).
    void DrawCrossLines(const CVklDrawMode& dm, const double clip[4], int px, int py);
};
