// The main window as its controllers see it: the active document window and
// its document, the area the document windows live in, the widget their forms
// and dialogs belong to, the way a file dialog is run (tests answer it
// themselves), the data folder and the recent files, the symbol panel beside
// the document area, and the objects the window owns and hands down: the
// screen, the view switches, the printer and the picture clipboard.
#pragma once

class QFileDialog;
class QMdiArea;
class QString;
class QWidget;
class TVklGra;
class Tvklfm;

namespace vkl {

class IBitmapClipboard;
class IPrinter;
struct ScreenMetrics;
struct ViewSwitches;

class IMainFrame {
public:
    virtual ~IMainFrame() = default;

    // The drawing window that is active and its document; null when no
    // document window is open.
    virtual Tvklfm* ActiveVklfm() const = 0;
    virtual TVklGra* ActiveDocument() const = 0;
    // The area of the document windows, one per open drawing.
    virtual QMdiArea& DocumentArea() = 0;
    // The parent of the forms and dialogs the commands open.
    virtual QWidget& FrameWidget() = 0;
    // Runs a file dialog modally; true with the chosen file.
    virtual bool ExecuteFileDialog(QFileDialog& dialog, QString& file) = 0;
    // The program's data folder, with its trailing '/': the libraries and
    // their lists, the samples and the autosaves are found there.
    virtual const QString& AppDir() const = 0;
    // Puts a drawing file at the top of the recent files (menu and ini file).
    virtual void RecordRecentFile(const QString& path) = 0;
    // The screen the drawing layer measured, handed to every document window.
    virtual const ScreenMetrics& FrameScreen() const = 0;
    // The switches every document window draws by.
    virtual ViewSwitches& FrameSwitches() = 0;
    // The printer the commands print on (null until the start-up hands one
    // down) and the clipboard pictures are copied to.
    virtual IPrinter* FramePrinter() const = 0;
    virtual IBitmapClipboard& FrameClipboard() = 0;
    // Opens the symbol panel at its width, or closes it to a sliver.
    virtual void ShowSymbolPanel(bool open) = 0;

protected:
    IMainFrame() = default;
    IMainFrame(const IMainFrame&) = default;
    IMainFrame& operator=(const IMainFrame&) = default;
};

} // namespace vkl
