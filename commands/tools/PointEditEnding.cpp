/*
 * Both routines write only the tool's own fields; the release test reads state before EndPointEdit
 * clears it.
 */
#include "commands/tools/PointEditEnding.h"

#include "commands/tools/CCommand.h"

namespace vkl {

void EndPointEdit(CCommand& tool)
{
    tool.step = 0;
    tool.state = 0;
    tool.finished = true;
}

void EndPointEditOnRelease(CCommand& tool)
{
    if (tool.dblClicked || tool.state == 0)
        EndPointEdit(tool);
}

} // namespace vkl
