// The window above its tools, their dialogs and the snap index.
#include "commands/dialogs/TfmKeyInput.h"
#include "commands/snap/SnapIndex.h"
#include "commands/tools/CCommand.h"
