// The name box of a file dialog completes a typed path in a list that pops up
// in a window of its own. When the dialog ends while that list shows (a path
// typed and Enter pressed at once), the list would stay over the windows
// behind the dialog until the next click anywhere; a dialog prepared here
// closes it as it finishes.
#pragma once

class QFileDialog;

namespace vkl {

// From now on, every end of the dialog (accepted or not) also closes the
// completion lists of its name boxes.
void CloseCompletionWhenFinished(QFileDialog& dialog);

} // namespace vkl
