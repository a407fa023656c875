// The main window's commands: one id per command and one row per id with what
// the menus, the tool bars and the palette show for it (the object name of its
// action or menu item, the caption, the category of an action and its
// shortcut). The frame builds its actions, menu items and tool buttons from
// these rows, the controllers install the commands' handlers by id
// (MainCommandTable), and tests trigger a command by its id.
#pragma once

#include <QKeySequence>
#include <QString>

#include <span>

namespace vkl {

enum class MainCommand {
    // ---- Actions of the frame (their shortcuts work anywhere in the window).
    FileNew,
    FileOpen,
    FileClose,
    FileSave,
    FileSaveAs,
    FileExit,
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    WindowCascade,
    WindowTileHorizontal,
    WindowTileVertical,
    WindowMinimizeAll,
    WindowArrangeAll,
    HelpAbout,
    SelectTool,
    MoveCopy,
    DrawingSettings,
    SelectAll,
    EditDelete,
    Preview,
    Print,
    ExportPicture,
    ZoomIn,
    ZoomOut,
    FillForm,
    PreviousZoom,
    LinkHelp,
    // ---- Menu items.
    OpenSample,
    OpenAutoSave,
    CopyAsPicture,
    CloseLines,
    Group,
    Ungroup,
    Compose,
    Decompose,
    ConvertEntity,
    BringToTop,
    SendToBottom,
    SavePicture,
    EntityProperties,
    OpenLibrary,
    ManageLibrary,
    SaveBlock,
    ManageFillStyles,
    ExtractFillEntities,
    SaveFillStyle,
    Pan,
    FillFormItem,
    Help,
    Line,
    SlantText,
    // ---- The symbol panel's popup menu.
    RenameBlock,
    DeleteBlock,
    // ---- Tool commands (a palette or bottom-strip button, some also a menu
    // item of their own): each replaces the current tool.
    BreakLine,
    DoubleLine,
    BezierLine,
    CompoundLine,
    Arc,
    Rectangle,
    RoundRect,
    Polygon,
    Circle,
    Ellipse,
    Chord,
    Pie,
    Text,
    Picture,
    ArrowLine,
    ArrowDoubleLine,
    Grid,
    Legend,
    LetterLine,
    Wall,
    AxisLine,
    BreakMark,
    LevelLine,
    Crane,
    GantryFrame,
    CrossBrace,
    Beam,
    RectangleStirrup,
    Rebar,
    LStirrup,
    CircleStirrup,
    Road,
    Crossroads,
    Railway,
    ThreeWayJunction,
    FlowLine,
    FlowRect,
    FlowRoundedRect,
    FlowDiamond,
    FlowEllipse,
    FlowRoundRect,
    FlowCircle,
    Rotate,
    Mirror,
    AddPoint,
    DeletePoint,
    BreakPoint,
    Fillet,
    Link,
};

// What a command is: an action of the frame (shown in the menus by items bound
// to it and on the top tool bar), a menu item of its own, or a tool command.
enum class MainCommandKind { Action, MenuItem, Tool };

struct MainCommandRow {
    MainCommand id;
    MainCommandKind kind;
    // The object name of its action or menu item; a tool command without a
    // menu item of its own has none.
    const char* name;
    // UTF-8; a tool command without a menu item has none.
    const char* caption;
    // The category of an action ("File", "Edit", ...); empty otherwise.
    const char* category;
    // Ctrl together with this key, for the actions that have a shortcut.
    int ctrlKey = 0;
};

// Every command, in the order of the enumeration.
std::span<const MainCommandRow> MainCommandRows();
const MainCommandRow& RowOf(MainCommand id);
// The shortcut of a command (Ctrl with its key), empty when it has none.
QKeySequence CommandShortcut(const MainCommandRow& row);
QString CommandCaption(const MainCommandRow& row);

} // namespace vkl
