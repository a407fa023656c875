/*
 * Wraps the build's VKL_VERSION_STRING macro in a QString whose data is laid down at compile time.
 */
#include "app/FileVersionText.h"

QString GetFileVersionText()
{
    return QStringLiteral(VKL_VERSION_STRING);
}
