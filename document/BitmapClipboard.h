// Where a copied picture goes: the system clipboard, or whatever a test
// gives instead. The main window owns the program's clipboard and hands it to
// its document windows; the document copies a picture of the selection
// through the clipboard it is given and never talks to the platform itself.
#pragma once

#include <QImage>

namespace vkl {

class IBitmapClipboard {
public:
    virtual ~IBitmapClipboard() = default;
    // Replaces the clipboard's content by the picture; false when the
    // clipboard could not take it.
    virtual bool SetBitmap(const QImage& image) = 0;
};

// The clipboard of the desktop session (QClipboard::setImage); false when
// the program has no GUI application object to reach it through.
class SystemBitmapClipboard : public IBitmapClipboard {
public:
    bool SetBitmap(const QImage& image) override;
};

} // namespace vkl
