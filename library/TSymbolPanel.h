// The symbol panel: the libraries of one list file as an accordion, one
// clickable header per library, and between the headers a scrolling paint
// box with the thumbnail and name of every block of the current library.
//
// The panel works in widgets its owner made: the host holds the headers and
// the scroll box (the outer control) and gets the height they need; the
// paint box sits in the scroll box and is sized by the panel. The headers up
// to the current library stand above the scroll box, the others below it.
// The panel paints the paint box itself (it watches the paint box's paint
// events) and follows the host's size; the owner handles presses in the paint
// box (TSymbolLibrary::PickAt on `library`, then a repaint) and the popup.
//
// Painting draws only the cells in the exposed part of the paint box, from
// thumbnails kept since the library was loaded, so a library of many blocks
// scrolls as quickly as a small one.
#pragma once

#include "library/TSymbolLibrary.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class CZuhe;
class QPushButton;
class QWidget;

class TSymbolPanel : public QObject {
    Q_OBJECT
public:
    // Keeps the widgets (not owned) and the list path; the library starts
    // empty. Call LoadLibraries next.
    TSymbolPanel(QWidget* hostControl, QWidget* outerControl, std::int32_t backColor, QWidget* paintBox,
                 const QString& listPath);
    // Deletes the headers and the blocks; the paint box paints nothing more
    // of this panel.
    ~TSymbolPanel() override;

    QString listPath;
    TSymbolLibrary library;
    std::int32_t backColor;
    QWidget* hostControl;
    QWidget* outerControl;
    QWidget* paintBox;
    std::vector<QPushButton*> headers; // one per row of the list, owned

    // Header height (5 mm) and the thumbnail area added to the host's height
    // (100 mm), in screen pixels.
    static int HeaderHeight();
    static int ThumbnailAreaHeight();

    // One header per library of the list file, then library 0. A list
    // without rows leaves the panel without headers and blocks. A damaged
    // list, or rows that cannot be used, are told about once.
    void LoadLibraries();
    // Loads library n (an empty one when n is out of range or its file is
    // missing) and moves the headers: those up to n above the thumbnails,
    // the later ones below.
    void SelectLibrary(int n);
    // The paint box as wide as the host less 16 pixels and as high as the
    // blocks need (at least the scroll box less 16 pixels); repaints it.
    void Resize();
    // The current library: the headers above the thumbnails, less one; -1
    // without headers.
    int GetCurrentLibraryIndex() const;
    CZuhe* GetSelectedBlock() const;
    // "请先选中一个图形!" without a choice; otherwise asks "真的要删除吗?", and
    // on Yes removes the chosen block and rewrites the library file.
    void DeleteSelectedBlock();
    // "请先选中一个图形!" without a choice; otherwise edits the chosen block's
    // name in the block-name dialog and rewrites the library file, whatever
    // the dialog's answer.
    void RenameSelectedBlock();
    void HeaderClick(QObject* sender);

    // Whether header i stands above the thumbnails.
    bool IsHeaderOnTop(int i) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintHandler(const QRect& exposed);
    void ArrangeHeaders();
    // Rewrites the current library's file and loads it again (the choice is
    // cleared), then repaints.
    void SaveAndReload();

    std::vector<bool> onTop_;
    // The widgets may go before the panel does (a window being destroyed):
    // the panel then leaves them alone.
    QPointer<QWidget> hostGuard_;
    QPointer<QWidget> paintBoxGuard_;
    std::vector<QPointer<QPushButton>> headerGuards_;
};
