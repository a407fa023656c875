/*
 * Keeps one chooser for the whole program, which the setter replaces and the getter hands out by
 * reference.
 */
#include "document/forms/PenStyleChooser.h"

#include <utility>

namespace vkl {

namespace {

PenStyleChooser& InstalledChooser()
{
    // Built on first use, so it exists even for a call made during static initialisation.
    static PenStyleChooser chooser;
    return chooser;
}

} // namespace

void SetPenStyleChooser(PenStyleChooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

const PenStyleChooser& CurrentPenStyleChooser()
{
    return InstalledChooser();
}

} // namespace vkl
