// The updater reaching into the drawing program: must fail.
#include "foundation/net/HttpDownload.h"
