// General helpers of the application layer: command-line arguments, file
// dates, joining files, the rotating names of autosave copies and the
// program's version text.
#pragma once

#include "foundation/base/TDateTimeValue.h"

#include <QString>

#include <cstdint>

// Removes one double quote from the start and then one from the end of
// `text`, each only when present.
QString UnquoteParam(const QString& text);

// The creation, last-access and last-write times of `fileName` in local time.
// False when the file does not exist, cannot be opened for reading or its
// times cannot be read; the outputs are then unchanged. Where the file system
// keeps no creation time, the time of the last status change stands in.
bool GetFileTimes(const QString& fileName, TDateTimeValue& created, TDateTimeValue& lastAccess,
                  TDateTimeValue& lastWrite);

// The local date of the last write of `fileName` as year × 10000 + month × 100
// + day, or -1 when the file does not exist or cannot be opened for reading.
std::int32_t GetFileDateInt(const QString& fileName);

// Writes the whole of `first` and then the whole of `second` into `output`,
// replacing an existing output. False unless both inputs exist; also false
// when an input cannot be read or the output cannot be written, in which case
// an existing output is left as it was. The output may be one of the inputs.
bool JoinFiles(const QString& first, const QString& second, const QString& output);

// The name for the next autosave copy: folder + stem + number + extension with
// the first number from 1 up whose file does not exist. Creates the folder when
// needed and deletes the copy that follows the returned one (number + 1, or 1
// after `count`), so copies rotate through 1 .. count and at most count - 1
// exist once the caller has written the new one. `folder` ends with a '/'.
QString NextBackupFileName(const QString& folder, const QString& stem, const QString& extension, int count);

// The version text of the executable at `path`: the version this program was
// built as when the path names the running program's own file, the empty text
// for any other file (no other file carries our version block).
QString GetFileVersionText(const QString& path);
