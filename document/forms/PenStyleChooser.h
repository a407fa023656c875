// The way the document's forms ask for a pen style. The line and fill style
// chooser belongs to a higher layer, which installs its line-style page here
// at start-up; until then no chooser is available and the forms offer none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace vkl {

// Shows the chooser modally over `owner` with only its line-style page; the
// chosen pen style after OK, nothing after Cancel.
using PenStyleChooser = std::function<std::optional<std::int32_t>(QWidget* owner)>;

// Installs the chooser used from now on; an empty one removes it.
void SetPenStyleChooser(PenStyleChooser chooser);
// The installed chooser (empty when none is).
const PenStyleChooser& CurrentPenStyleChooser();

} // namespace vkl
