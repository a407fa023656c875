// The main window as its controllers see it: the active document window and
// its document, the widget their forms and dialogs belong to, and the way a
// file dialog is run (tests answer it themselves).
#pragma once

class QFileDialog;
class QString;
class QWidget;
class TVklGra;
class Tvklfm;

namespace vkl {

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

protected:
    IMainFrame() = default;
    IMainFrame(const IMainFrame&) = default;
    IMainFrame& operator=(const IMainFrame&) = default;
};

} // namespace vkl
