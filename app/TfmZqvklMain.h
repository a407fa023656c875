// The program's main window: a frame around the document windows (one per
// open drawing, in an MDI area) with the menu, the top tool bar, the tool
// palette on the left, the symbol panel on the right, the bottom strip with
// the editing tools and the tools' read-outs, and the status bar.
//
// The frame owns the recent-files list and the application clipboard, and it
// is the host of the document windows (IDocumentWindowHost) from its
// construction on. Its commands that work on a drawing address the active
// document window (ActiveVklfm) and its document; without one they do
// nothing. Its commands are those of the command table (app/MainCommands.h):
// the menus, the tool bar and the palette are built from it, each command's
// handler is installed under its id (SetCommandHandler; a tool command's tool
// through SetToolHandler, which ToolCommands.cpp connects), and a command is
// run by its id (RunCommand), as its menu item or action runs it.
#pragma once

#include "app/IMainFrame.h"
#include "app/MainCommandTable.h"
#include "app/TAddFileMenu.h"
#include "document/BitmapClipboard.h"
#include "document/forms/ViewSwitches.h"
#include "entities/core/CEntity.h"
#include "entities/core/CVklPos.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/AppPaths.h"

#include <QMainWindow>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QToolButton;
class TPageScroller;
class TSymbolPanel;
class TUpDown;
class TVklGra;
class Tvklfm;

namespace vkl {
class DocumentsController;
class EditController;
class IPrinter;
class LibraryController;
class MainWindowHost;
class StylesController;
class ViewPrintController;
class WindowCommandsController;
} // namespace vkl

class TfmZqvklMain : public QMainWindow, public vkl::IMainFrame {
    Q_OBJECT
public:
    // Builds the window for the program's data folder `appDir` (with its
    // trailing '/'), reads the recent-files list and adjusts the menus.
    explicit TfmZqvklMain(const QString& appDir = GetAppDir(), QWidget* parent = nullptr);
    ~TfmZqvklMain() override;

    // ---- The application clipboard: clones of copied entities, shared by
    // every document window and owned by this window.
    std::deque<std::unique_ptr<CEntity>>& Clipboard() { return FClipEntities; }
    // The recent-files list and its ini file.
    TAddFileMenu& RecentFiles() { return FRecentFiles; }

    QString RecentFilesIniPath() const;
    const QString& AppDir() const override { return appDir_; }
    void RecordRecentFile(const QString& path) override;
    // The screen the drawing layer measured, handed to every document window.
    void SetScreen(const vkl::ScreenMetrics& screen) { screen_ = screen; }
    const vkl::ScreenMetrics& FrameScreen() const override { return screen_; }
    // The program's printer (not owned; null for none), which the print
    // commands and the forms that print are given.
    void SetPrinter(vkl::IPrinter* printer) { printer_ = printer; }
    // The view switches of every document window, which the main window owns.
    const vkl::ViewSwitches& Switches() const { return switches_; }
    // Where "copy as picture" puts the picture, here and in every document
    // window (not owned; the system clipboard unless a test gives another).
    void SetBitmapClipboard(vkl::IBitmapClipboard* clipboard)
    {
        clipboard_ = clipboard ? clipboard : &systemClipboard_;
    }

    // ---- The command table: the action or menu item of a command (null for a
    // tool command without a menu item), running a command as its menu item
    // or action does, and installing what it does.
    QAction* CommandAction(vkl::MainCommand id) const;
    void RunCommand(vkl::MainCommand id);
    void SetCommandHandler(vkl::MainCommand id, std::function<void()> handler);

    // Installs what a tool command does (replace the current tool). The frame
    // runs it when the tool's button or menu item is used and then presses
    // the tool's buttons. False for a command that is no tool command.
    bool SetToolHandler(vkl::MainCommand id, std::function<void()> handler);
    // Every tool command.
    static std::vector<vkl::MainCommand> ToolCommands();
    // Runs a tool command as its button or menu item does.
    void RunToolCommand(vkl::MainCommand id);

    // The active document window, or null when none is open.
    QMdiSubWindow* ActiveDocumentWindow() const;
    // The drawing window in it and that window's document; null when no
    // document window is open.
    Tvklfm* ActiveVklfm() const override;
    TVklGra* ActiveDocument() const override;
    QMdiArea& DocumentArea() override { return *MdiClient; }
    QWidget& FrameWidget() override { return *this; }
    vkl::ViewSwitches& FrameSwitches() override { return switches_; }
    vkl::IPrinter* FramePrinter() const override { return printer_; }
    vkl::IBitmapClipboard& FrameClipboard() override { return *clipboard_; }

    // ---- The document commands: new, open, save, the document windows'
    // creation and the autosave pacing timer.
    vkl::DocumentsController& Documents() { return *documents_; }

    // How a file dialog is run: modally, true with the chosen file. Tests
    // answer it themselves.
    using FileDialogRunner = std::function<bool(QFileDialog& dialog, QString& file)>;
    void SetFileDialogRunner(FileDialogRunner runner);
    bool ExecuteFileDialog(QFileDialog& dialog, QString& file) override;

    // The tools' read-outs: panel 0 of the bottom strip's status bar, and the
    // prompt panel with its edit.
    void ShowPrompt(const QString& text);
    void ShowInputBox(const QString& text);
    void HideInputBox();

    // Width of the open symbol panel: 40 mm in screen pixels.
    static int SymbolPanelOpenWidth();
    void SetSymbolPanelWidth(int pixels);

    // ---- The symbol panel and the libraries (app/LibraryController.*).
    // The panel of the chosen category's libraries; null before the first.
    TSymbolPanel* SymbolPanel() const;
    // The library commands and the panel's scrolling, which the frame owns.
    vkl::LibraryController& Library() { return *libraryCommands_; }
    void ShowSymbolPanel(bool open) override;

    // The running instance's side of a later start: opens the file it names
    // (when any) and brings the window forward, maximised.
    void ReceiveHandOff(const QString& text);

    // Menu visibility for a private-label installation and the symbol
    // panel's width.
    void AdjustMenusAtStart();

    // Opens the file a recent-file item stands for.
    void OpenRecentFile(QAction* item);

    // Deletes the current tool.
    void FormClose();
    void FileExit1Execute();
    void HelpAbout1Execute();
    void menuHelpClick();
    void acLinkhelpExecute();

Q_SIGNALS:
    // A drawing is to be opened in a new document window: from the command
    // line, a later start or a recent-file item. The window itself opens it
    // (DocumentsController::OpenDocumentFile).
    void openDocumentRequested(const QString& path);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A tool command: the buttons it presses, and whether it needs an open
    // document window (the select tool does).
    struct ToolRoute {
        vkl::MainCommand id;
        std::vector<QToolButton*> pressed;
        bool needsDocument = false;
    };

    // A palette or bottom-strip button by its name; null when there is none.
    QToolButton* ToolButton(const QString& name) const;
    void BuildActions();
    void BuildMenus();
    void BuildTopTools();
    void BuildPalette();
    void BuildDocumentArea();
    void BuildBottomStrip();
    void BuildStripButtons();
    void BuildStatusBar();
    void BuildToolRoutes();
    // Gives a document window that becomes active the select tool when no
    // tool is current, as the pressed select button promises, and when the
    // current tool was working in another window.
    void DocumentWindowActivated(QMdiSubWindow* window);

    QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    // The command's own menu item, registered as its action.
    QAction* AddCommandItem(QMenu* menu, vkl::MainCommand id);
    QAction* AddBoundItem(QMenu* menu, const char* name, vkl::MainCommand id, const QString& caption = {});
    QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& caption);
    QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                               QSize size);

    void PressToolButtons(const ToolRoute& route);

    // ---- The widgets, dialogs and data of the frame. The controls keep
    // their component names as object names.
    friend class vkl::MainWindowHost;
    std::deque<std::unique_ptr<CEntity>> FClipEntities;
    TAddFileMenu FRecentFiles;
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* mniDraw = nullptr;
    QMenu* prfToolmenu = nullptr;
    QMenu* creatlinemenu = nullptr;
    QMenu* mniEdit = nullptr;
    QMenu* menuzuhe = nullptr;
    QMenu* hechengmenu = nullptr;
    QMenu* menuTuku = nullptr;
    QMenu* N4 = nullptr;
    QMenu* Window1 = nullptr;
    QMenu* Helpmenu = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* menuLinkHelp = nullptr;
    QWidget* pnlMainTop = nullptr;
    TPageScroller* pgscrlrMaintools = nullptr;
    QWidget* pnlTopTools = nullptr;
    QWidget* pnlBaseTool = nullptr;
    QWidget* pnlSettool = nullptr;
    QToolButton* butEntitysx = nullptr;
    QToolButton* butvklShuxing = nullptr;
    QToolButton* butPicktext = nullptr;
    QToolButton* butSavetk = nullptr;
    QWidget* pnlEntityProy = nullptr;
    QToolButton* btnpenstyle = nullptr;
    QToolButton* btnPencl = nullptr;
    QWidget* pnlLineSet = nullptr;
    QLineEdit* edtLineW = nullptr;
    TUpDown* udLineW = nullptr;
    QLineEdit* edtLineWhide = nullptr;
    QToolButton* brushstylebut = nullptr;
    QToolButton* clbrushbut = nullptr;
    QToolButton* fontbut = nullptr;
    QComboBox* cbbpenstyle = nullptr;
    QWidget* pnlVklTools = nullptr;
    TPageScroller* pgscrlr1 = nullptr;
    QWidget* pnlBaseTools = nullptr;
    QLabel* pnlSplit2 = nullptr;
    QLabel* pnlSplit1 = nullptr;
    QButtonGroup* FPaletteGroup = nullptr;
    QToolButton* movebut = nullptr;
    QSplitter* spltuku = nullptr;
    QMdiArea* MdiClient = nullptr;
    QWidget* pnltuku = nullptr;
    QWidget* pnlRighttop = nullptr;
    QComboBox* cbbChartype = nullptr;
    QToolButton* closetukubut = nullptr;
    TPageScroller* pgscrTuku = nullptr;
    QWidget* pnlEnyTools = nullptr;
    QScrollArea* scboxtuyuan = nullptr;
    QWidget* pboxtuku = nullptr;
    QMenu* poptuku = nullptr;
    QWidget* pnlbottomtools = nullptr;
    QWidget* pnlBotcmd = nullptr;
    QButtonGroup* FBottomGroup = nullptr;
    QToolButton* movebut1 = nullptr;
    QToolButton* btnMovecopy = nullptr;
    QToolButton* rotatebut = nullptr;
    QToolButton* closebreaklinebut = nullptr;
    QToolButton* playbottombut = nullptr;
    QToolButton* playtopbut = nullptr;
    QToolButton* zuhebut = nullptr;
    QWidget* pnlShowdata = nullptr;
    QWidget* paneltishi = nullptr;
    QLineEdit* lbtishi = nullptr;
    QStatusBar* stabar = nullptr;
    QLabel* stabarPanel = nullptr;
    QStatusBar* StatusBar = nullptr;
    std::vector<QLabel*> StatusPanels;

    QString appDir_;
    vkl::ScreenMetrics screen_;
    vkl::IPrinter* printer_ = nullptr;
    vkl::ViewSwitches switches_;
    vkl::SystemBitmapClipboard systemClipboard_;
    vkl::IBitmapClipboard* clipboard_ = &systemClipboard_;
    std::vector<ToolRoute> routes_;
    std::map<vkl::MainCommand, std::function<void()>> toolHandlers_;
    // The palette's and the bottom strip's buttons by their names.
    std::map<QString, QToolButton*> toolButtons_;
    vkl::MainCommandTable commands_;
    // The document commands, their dialogs and the autosave pacing timer.
    std::unique_ptr<vkl::DocumentsController> documents_;
    // The edit commands.
    std::unique_ptr<vkl::EditController> edit_;
    // The window commands and the list of open windows in the window menu.
    std::unique_ptr<vkl::WindowCommandsController> windowCommands_;
    // The view, print and export commands.
    std::unique_ptr<vkl::ViewPrintController> viewCommands_;
    // The style group's commands on the selected entities.
    std::unique_ptr<vkl::StylesController> styleCommands_;
    // The symbol panel and the library commands.
    std::unique_ptr<vkl::LibraryController> libraryCommands_;
    FileDialogRunner fileDialogRunner_;
    std::unique_ptr<vkl::MainWindowHost> host_;
    // The document window that was active last: the current tool works in it.
    QPointer<QMdiSubWindow> toolWindow_;
};
