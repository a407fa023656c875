// Where a copied picture goes: the system clipboard, or whatever the program
// (or a test) installs instead. The document copies a picture of the
// selection through it and never talks to the platform itself.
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

// Installs the clipboard used from now on (not owned); null goes back to the
// system clipboard.
void SetBitmapClipboard(IBitmapClipboard* clipboard);
IBitmapClipboard& CurrentBitmapClipboard();

} // namespace vkl
