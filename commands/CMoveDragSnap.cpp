// The snapping of the select tool's drags: the dragged point is pulled onto
// key points, crossings and entities near it, or onto the foot of the
// perpendicular from the drag origin, as the object snap of the drawing
// tools does.
#include "commands/CMove.h"

#include "document/TVklGra.h"

bool CMove::GripDragSnap(CVklPos& point, TVklGra& document, int, const CVklDrawMode& dm)
{
    return SnapPointFrom(pt3, point, dm, vkl::EntityPointers(document)) != nullptr;
}
