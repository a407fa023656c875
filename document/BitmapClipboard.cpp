/*
 * Puts a picture on the desktop session's clipboard, without its transparency.
 */
#include "document/BitmapClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vkl {

bool SystemBitmapClipboard::SetBitmap(const QImage& image)
{
    // The cast also fails for a plain QCoreApplication, which has no clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    // A bitmap on the clipboard is opaque.
    clipboard->setImage(image.convertToFormat(QImage::Format_RGB32));
    return true;
}

} // namespace vkl
