// A tool reaching up into the document window that drives it (tools talk to
// the window through their host interface): must fail.
#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"
