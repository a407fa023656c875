// The main window's side of the symbol library and the fill-style library:
// the category combo, building and rebuilding the symbol panel, opening and
// closing it, picking a block to place it, renaming and deleting blocks from
// the panel's popup, the library managers, and storing the selection as a
// block or as a fill style. It works on the frame, the command table and the
// widgets of the symbol panel, and owns the panel of the chosen category.
#pragma once

#include "app/IMainFrame.h"
#include "app/MainCommandTable.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QComboBox;
class QMenu;
class QScrollArea;
class QToolButton;
class QWidget;
class TSymbolPanel;
class TVklGra;

namespace vkl {

// The widgets the frame builds for the libraries.
struct LibraryControls {
    // The category combo and the symbol panel's close button.
    QComboBox& categories;
    QToolButton& close;
    // The tool bar's "store as block" button.
    QToolButton& saveBlock;
    // The whole panel (its resizes), its headers' area, the scroll box and
    // the paint box of the thumbnails, and the popup on a chosen block.
    QWidget& panel;
    QWidget& headers;
    QScrollArea& scrollBox;
    QWidget& paintBox;
    QMenu& popup;
    // The select button: storing a block needs select mode, and deleting a
    // block gives the select tool back.
    QToolButton& selectTool;
};

class LibraryController {
public:
    // Installs the commands' handlers and builds the first panel.
    LibraryController(IMainFrame& frame, MainCommandTable& commands, const LibraryControls& controls);
    // Takes its event relays off the widgets, which outlive it.
    ~LibraryController();
    LibraryController(const LibraryController&) = delete;
    LibraryController& operator=(const LibraryController&) = delete;

    // The panel of the chosen category's libraries (rebuilt by a category
    // change, the library manager and a stored block).
    TSymbolPanel* SymbolPanel() const { return panel_.get(); }
    // One step of the wheel over the thumbnails, down or up.
    void ScrollDown();
    void ScrollUp();

private:
    // The categories of the symbol library into the combo, the stored one
    // chosen (none when the stored position is outside the list).
    void LoadCategories();
    // A panel on the list file, loaded and painted.
    std::unique_ptr<TSymbolPanel> CreatePanel(const QString& listPath);
    // Deletes the panel, then builds a new one on the list file.
    void RebuildPanel(const QString& listPath);
    // The list file of the category chosen in the combo.
    QString CurrentCategoryListPath() const;
    void CategoryChanged();
    // A press in the paint box chooses the block under it (none in a gap);
    // a left press on a block starts placing it.
    void PaintBoxPressed(Qt::MouseButton button, double x, double y);
    void RenameBlock();
    void DeleteBlock();
    void ManageLibrary();
    // The selection as one block, stored through the library manager into a
    // library of the list; false when there is no list file or selection
    // (the user is told), true once the manager has closed.
    bool SaveSelectionAsBlock(TVklGra& document, const QString& listPath, int libraryIndex);
    void SaveBlock();
    void SaveFillStyle();
    void ManageFillStyles();

    IMainFrame& frame_;
    LibraryControls controls_;
    std::unique_ptr<TSymbolPanel> panel_;
    // The relays of the paint box's presses, the panel's resizes and the
    // scroll box's wheel.
    std::vector<QPointer<QObject>> relays_;
};

} // namespace vkl
