// The document window: one drawing shown in the main window's document area
// (the content of an MDI child). It owns its document and the undo
// snapshots, draws the document into a back buffer the size of its view and
// shows it, maps between view pixels and drawing units, scrolls and zooms,
// hands pointer and key events to the current tool, asks to save when it
// closes and offers a popup menu of edit commands.
//
// View geometry. The zoomed sheet is the paint box: PaintboxWidth() ×
// PaintboxHeight() pixels, never smaller than the scroll box less 16 pixels
// each way, with the sheet centred in it. The paint box is never a widget:
// the scroll box's viewport (`paintbox`) shows the part of it at the scroll
// positions, and the back buffer holds exactly that part, so that memory and
// drawing stay the size of the view at any zoom. Paint-box pixels are
// viewport pixels plus the scroll positions.
//
// At zoom 1 a paper millimetre is shown as a millimetre of the screen; the
// zoom is a divisor (larger shows the drawing smaller), kept between MinZoom
// and MaxZoom. A drawing point (x, y) is shown at paint-box pixel
// (cx + mm_to_px(x / s), cy − mm_to_px(y / s)) with s = zoom × the drawing
// scale N and (cx, cy) the paint box's integer half size.
//
// What the window needs of the main window goes through the installed
// IDocumentWindowHost. Closing: the main window puts the window into a
// QMdiSubWindow that deletes itself on close; the window's close query can
// refuse.
#pragma once

#include "commands/snap/SnapIndex.h"
#include "commands/tools/CCreatecursor.h"
#include "commands/window/CMoveScbox.h"

#include "entities/core/CVklPos.h"
#include "foundation/draw/CVklDrawMode.h"

#include <QCursor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QScrollBar;
class TScrollBox;
class TVklBitmap;
class TVklGra;

class Tvklfm : public QWidget {
    Q_OBJECT

public:
    // Limits of the zoom divisor: at most 1000 times enlarged, at least a
    // thousandth.
    static constexpr double MinZoom = 1e-3;
    static constexpr double MaxZoom = 1e3;
    // Undo snapshots kept.
    static constexpr int MaxSnapshots = 10;
    // Folder of the autosave copies in the program's data folder, the stem
    // of their names and the size of their ring.
    static QString AutoSaveFolderName();
    static QString AutoSaveStem();
    static constexpr int AutoSaveRing = 15;

    // The window for a document, which it then owns; the first snapshot is
    // the document as it comes. The main window then sets the caption and
    // FFileName, maximises the window and fits the sheet.
    Tvklfm(QWidget* owner, std::unique_ptr<TVklGra> document);
    // The same window without a document and without a snapshot.
    explicit Tvklfm(QWidget* owner);
    ~Tvklfm() override;

    Tvklfm(const Tvklfm&) = delete;
    Tvklfm& operator=(const Tvklfm&) = delete;

    TVklGra* GetDocument() const { return FDocument.get(); }
    // A context on the back buffer's canvas, mode 0, with the view's scale
    // and the paint box's centre (not shifted by scrolling): for conversions
    // and tolerances.
    CVklDrawMode GetDrawMode() const;
    // Paint-box pixels to drawing units, in place.
    void ScreenToDrawing(double& x, double& y) const;

    // The paint box's size, the back buffer and the view, all at once.
    void RefreshView();
    void RedrawBackBuffer();
    void UpdatePaintboxSize();
    void UpdateScrollBars();

    // Zooms by `factor` (0.9 enlarges by a ninth) keeping the drawing point
    // where it is in the view, as far as the scroll ranges allow.
    void ZoomAtPoint(const CVklPos& point, double factor);
    // Exchanges the zoom and the previous zoom (0.01 when there was none).
    void TogglePreviousZoom();
    // The zoom that shows the whole sheet.
    void FitToWindow();

    int GetHScrollPos() const;
    int GetVScrollPos() const;
    // Set a scroll position; the scroll bars clamp it to their range.
    void SetHScrollPos(int position);
    void SetVScrollPos(int position);
    int PaintboxWidth() const { return paintboxWidth_; }
    int PaintboxHeight() const { return paintboxHeight_; }
    double GetZoom() const { return FZoom; }

    // The move dialog ("平移复制"): moves the selection by the offset, or
    // lays out that many chained copies of it; the document is marked
    // modified. Nothing after Cancel.
    void MoveCopySelection(TVklGra& document, const CVklDrawMode& dm);

    // Undo and redo over whole-document snapshots, and the autosave copy
    // written with a snapshot while the main window's pacing timer is idle.
    void PushUndoSnapshot(const TVklGra& document);
    void UndoSnapshot();
    void RedoSnapshot();
    int SnapshotCount() const { return static_cast<int>(FSnapshots.size()); }
    int UndoPosition() const { return FUndoPos; }

    // The pan state's hold on the popup menu and the view's cursor.
    void SetPopupAutomatic(bool on) { popupAutomatic_ = on; }
    bool PopupAutomatic() const { return popupAutomatic_; }
    void SetViewCursor(const QCursor& cursor);

    // Called by every command that changes the document's entities from
    // outside the current tool (delete, cut, paste, group, convert, the
    // entity list, ...), before it changes them: the tool gives way to a
    // fresh select tool, so that nothing it picked between two events can
    // outlive the change. Undo and redo do the same.
    void ReleaseTool();

    // The entities of the document have changed in place: the snap index is
    // made anew before the next snap. The window calls it itself after every
    // finished tool, double click, edit command, undo and redo.
    void EntitiesChanged();

    // The popup items that run the rotate and scale dialogs on the
    // selection: the rotate and scale tools' own unless replaced. Without
    // one the item is disabled.
    using SelectionDialogCommand = std::function<void(TVklGra& document, const CVklDrawMode& dm)>;
    static void SetRotateByDialog(SelectionDialogCommand command);
    static void SetScaleByDialog(SelectionDialogCommand command);

    // ---- Handlers, as the form names them.
    // Asks "是否保存…?" (always); true when the window may close.
    bool FormCloseQuery();
    // Deletes the current tool.
    void FormClose();
    void paintboxPaint(QPainter& painter);
    void scrlbrHChange(int position);
    void scrlbrVChange(int position);
    void scboxMouseWheel(int delta);
    // Pixel coordinates of the paint box; `buttons` the buttons held.
    void paintboxMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                           int y);
    void paintboxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void paintboxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void paintboxDblClick();
    // `key` a Windows virtual-key code; the tool may change it.
    void FormKeyDown(std::uint16_t& key, Qt::KeyboardModifiers modifiers);
    void vklfmpopupPopup();
    void mniCopy1Click();
    void mniCopybmpToClipClick();
    void mniCutClick();
    void mniPasteClick();
    void mniDelClick();
    void mniAllselClick();
    void mniMovecopy1Click();
    void mniRotaClick();
    void mniZoomClick();
    void mniZuheClick();
    void mniCancelzuheClick();
    void mniHechengClick();
    void mniFenjieClick();
    void mniSavetukuClick();
    void mniSavecusbrushClick();
    void mniEntiyilistClick();
    void mniEntitypropClick();

    // ---- Components.
    TScrollBox* scbox = nullptr;
    QWidget* paintbox = nullptr; // the scroll box's viewport
    QScrollBar* scrlbrH = nullptr;
    QScrollBar* scrlbrV = nullptr;
    QMenu* vklfmpopup = nullptr;
    QAction* mniCopy1 = nullptr;
    QAction* mniCopybmpToClip = nullptr;
    QAction* mniCut = nullptr;
    QAction* mniPaste = nullptr;
    QAction* mniDel = nullptr;
    QAction* mniAllsel = nullptr;
    QMenu* mniMovecopy = nullptr;
    QAction* mniMovecopy1 = nullptr;
    QAction* mniRota = nullptr;
    QAction* mniZoom = nullptr;
    QMenu* mniZehuHc = nullptr;
    QAction* mniZuhe = nullptr;
    QAction* mniCancelzuhe = nullptr;
    QAction* mniHecheng = nullptr;
    QAction* mniFenjie = nullptr;
    QAction* mniSavetuku = nullptr;
    QAction* mniSavecusbrush = nullptr;
    QAction* mniEntiyilist = nullptr;
    QAction* mniEntityprop = nullptr;

    // ---- State.
    std::unique_ptr<TVklGra> FDocument;
    CVklPos FMousePos;      // the last pointer position, drawing units
    double FZoom = 1.0;     // zoom divisor
    double FPrevZoom = 0.0; // before the last zoom; 0 before any
    double FOriginX = 0.0;
    double FOriginY = 0.0;
    CMoveScbox FPanner;
    std::unique_ptr<TVklBitmap> FBackBuffer;
    std::unique_ptr<TVklBitmap> FOverlay;
    QString FFileName; // the document's path, or the name given to a new drawing
    std::unique_ptr<CCreatecursor> FCursorCmd;
    std::deque<std::unique_ptr<TVklGra>> FSnapshots; // newest first
    int FUndoPos = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TScrollBox;

    static SelectionDialogCommand& RotateCommand();
    static SelectionDialogCommand& ScaleCommand();
    void RunSelectionDialog(const SelectionDialogCommand& command);
    void BuildPopupMenu();
    QAction* AddPopupItem(QMenu* menu, const char* name, const QString& caption, void (Tvklfm::*handler)(),
                          const QKeySequence& shortcut = {});
    // The scroll box's size (the viewport with the scroll bars shown).
    QSize ScrollBoxSize() const;
    QSize ViewportSize() const;
    double ViewScale() const;
    double MmToPx(double mm) const;
    void EnsureBuffers();
    void SetZoom(double zoom);
    // Installs the select tool after a finished tool.
    void FinishTool();
    // The same, then the view rebuilt and a snapshot taken.
    void FinishWithSnapshot();
    void ShowBackBuffer();
    void ShowOverlay();
    void ViewResized();
    void ReplaceDocument(const TVklGra& snapshot);
    void WriteAutoSaveCopy(TVklGra& snapshot);
    CVklPos PixelToDrawing(int x, int y) const;
    // The viewport pixel of a paint-box pixel.
    QPoint ViewPixel(int x, int y) const;
    // Runs `change` with the scroll bars' own redraws held back.
    template <typename F> void WithoutScrollRedraw(F&& change)
    {
        const bool held = holdScrollRedraw_;
        holdScrollRedraw_ = true;
        change();
        holdScrollRedraw_ = held;
    }
    void ScrollChanged();

    int paintboxWidth_ = 0;
    int paintboxHeight_ = 0;
    bool popupAutomatic_ = false;
    bool overlayShown_ = false;
    bool holdScrollRedraw_ = false;
    bool layingOut_ = false;
    int wheelRemainder_ = 0;
    vkl::SnapIndex snapIndex_;
    // The pointer's last place over the view (viewport pixels), for the
    // tools' boxes and popups during key events.
    QPoint viewPointer_;
};
