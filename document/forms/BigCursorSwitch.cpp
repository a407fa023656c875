/*
 * Gives the big cursor's flag its one definition and starting value.
 */
#include "document/forms/BigCursorSwitch.h"

bool ShowBigCursor = true;
