// How the one- and two-click editing tools (add and delete vertex, break)
// end: the right button ends them at once, and a left release ends them
// after a double click or when no click was taken.
#pragma once

class CCommand;

namespace vkl {

// Step and state back to 0, and the tool finished.
void EndPointEdit(CCommand& tool);
// The left release: EndPointEdit after a double click or while the tool's
// state is still 0; nothing otherwise.
void EndPointEditOnRelease(CCommand& tool);

} // namespace vkl
