// The updater including only itself.
#include "updater/Updater.h"
#include <QWidget>
