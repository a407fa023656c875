// The main window as its controllers see it: the active document window and
// its document, the widget their forms and dialogs belong to, the way a file
// dialog is run (tests answer it themselves), and the objects the window owns
// and hands down: the view switches, the printer and the picture clipboard;
// its data folder and the symbol panel beside the document area.
#pragma once

class QFileDialog;
class QString;
class QWidget;
class TVklGra;
class Tvklfm;

namespace vkl {

class IBitmapClipboard;
class IPrinter;
struct ViewSwitches;

class IMainFrame {
public:
    virtual ~IMainFrame() = default;

    // The drawing window that is active and its document; null when no
    // document window is open.
    virtual Tvklfm* ActiveVklfm() const = 0;
    virtual TVklGra* ActiveDocument() const = 0;
    // The parent of the forms and dialogs the commands open.
    virtual QWidget& FrameWidget() = 0;
    // Runs a file dialog modally; true with the chosen file.
    virtual bool ExecuteFileDialog(QFileDialog& dialog, QString& file) = 0;
    // The switches every document window draws by.
    virtual ViewSwitches& FrameSwitches() = 0;
    // The printer the commands print on (null until the start-up hands one
    // down) and the clipboard pictures are copied to.
    virtual IPrinter* FramePrinter() const = 0;
    virtual IBitmapClipboard& FrameClipboard() = 0;
    // The program's data folder (with its trailing '/'): the libraries and
    // their lists are found there.
    virtual const QString& FrameAppDir() const = 0;
    // Opens the symbol panel at its width, or closes it to a sliver.
    virtual void ShowSymbolPanel(bool open) = 0;

protected:
    IMainFrame() = default;
    IMainFrame(const IMainFrame&) = default;
    IMainFrame& operator=(const IMainFrame&) = default;
};

} // namespace vkl
