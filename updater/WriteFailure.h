// Why writing a file failed, in words the user can act on.
#pragma once

#include <QString>

class QIODevice;

namespace upsoft {

// A full disk (also when the system's own text would reach the user only as
// "unknown error") and the file-size limit are said plainly; anything else as
// the device says it. `code` is errno right after the failed write.
QString WriteFailureText(int code, const QIODevice& device);

} // namespace upsoft
