// Is the drawing program still running? The updater replaces the program's
// files only after it has ended. The drawing program closes itself normally
// after it has started the updater, so its process may live on for a moment
// (or longer, while the user answers its save questions).
//
// The check looks at the processes of this machine (Linux's /proc) for one
// that runs the drawing program's executable beside the updater. It needs
// nothing from the drawing program and also sees a second copy the user has
// started meanwhile. Processes of other users cannot be looked at and do not
// count: they cannot hold files in the user's own program folder open for
// writing either way.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace upsoft {

// The drawing program's executable in `folder` (ending with '/').
QString DrawingProgramFile(const QString& folder);

// True when a process other than this one runs the executable `programFile`
// (also when the file has been replaced or deleted since it started).
bool IsProgramRunning(const QString& programFile);

// Calls `running` every `pollMs` until it answers false, `timeoutMs` have
// passed or `cancel` is set; returns the last answer.
bool WaitWhileRunning(const std::function<bool()>& running, int timeoutMs, int pollMs, const std::atomic<bool>& cancel);

} // namespace upsoft
