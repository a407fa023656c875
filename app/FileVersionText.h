// The program's version text, shown in the main window's caption and in the
// about box. It is the version the build was configured with.
#pragma once

#include <QString>

QString GetFileVersionText();
