#include "commands/window/CMoveScbox.h"

#include "commands/window/Tvklfm.h"

#include <cmath>

namespace {

// The view moves by this part of the pointer's way; the pointer's next
// position already includes the scroll, so the view converges on following
// it one to one.
constexpr double PanFollow = 0.75;
// A right click that moved no further than this (content pixels) is a click.
constexpr double ClickSlack = 1.0;

int ScrolledPosition(int position, double delta)
{
    const double value = std::trunc(position - PanFollow * delta);
    if (value > 1e9)
        return 1000000000;
    if (value < -1e9)
        return -1000000000;
    return static_cast<int>(value);
}

} // namespace

void CMoveScbox::StartPan(Tvklfm& window, const CVklPos& point)
{
    ended = false;
    panning = 1;
    pressPoint = point;
    curPoint = point;
    anchor = CVklPos(point.x + window.GetHScrollPos(), point.y + window.GetVScrollPos());
}

void CMoveScbox::DragTo(Tvklfm& window, const CVklPos& point)
{
    if (panning != 1)
        return;
    curPoint = point;
    window.SetHScrollPos(ScrolledPosition(window.GetHScrollPos(), point.x - pressPoint.x));
    window.SetVScrollPos(ScrolledPosition(window.GetVScrollPos(), point.y - pressPoint.y));
    window.SetViewCursor(Qt::PointingHandCursor);
}

bool CMoveScbox::EndPan(Tvklfm& window)
{
    window.SetPopupAutomatic(false);
    window.SetViewCursor(Qt::ArrowCursor);
    // A release without a press of its own (the pan already ended, or none
    // was started in this window, as when the right press ended another
    // tool) leaves the popup off.
    if (ended || panning != 1)
        return false;
    panning = 0;
    const CVklPos now(curPoint.x + window.GetHScrollPos(), curPoint.y + window.GetVScrollPos());
    const double d = PosDistance(now, anchor);
    window.SetPopupAutomatic(d <= ClickSlack);
    ended = true;
    return d > ClickSlack;
}
