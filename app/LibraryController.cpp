/*
 * Joins the library widgets to the symbol panel: category choices, commands and relayed widget
 * events arrive here and act on panel_. The chosen category gives a list path, CreatePanel loads a
 * panel on it, and later changes replace the whole panel through RebuildPanel. Between two panels
 * panel_ is null, so the event relays test it before use. A left press on a thumbnail starts a
 * placing tool that asks this controller for the chosen block; the selection goes the opposite
 * way, through SaveSelectionAsBlock into a library.
 */
#include "app/LibraryController.h"

#include "app/ToolCommands.h"
#include "commands/tools/CCreatetuku.h"
#include "document/TVklGra.h"
#include "entities/annotation/CZuhe.h"
#include "foundation/base/ApplicationTitle.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/GdiHelpers.h"
#include "library/BrushLibrary.h"
#include "library/LibraryMessages.h"
#include "library/SymbolCategories.h"
#include "library/TSymbolPanel.h"
#include "library/Tfmsavetuku.h"
#include "properties/Tsetstylefm.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace {

// Hands the events of one watched widget to a function; true from the
// function swallows the event.
class EventRelay : public QObject {
public:
    // The watched widget becomes the relay's parent, so the relay dies with the widget unless it
    // is deleted sooner.
    EventRelay(QObject* watched, std::function<bool(QEvent*)> handler) : QObject(watched), handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The parent test limits the handler to the one widget the relay was made for.
        if (watched == parent() && handler_(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent*)> handler_;
};

// The scroll box moves by this much for each step of the wheel.
constexpr int WheelStep = 32;

} // namespace

namespace vkl {

LibraryController::LibraryController(IMainFrame& frame, MainCommandTable& commands, const LibraryControls& controls)
    : frame_(frame), controls_(controls)
{
    // The panel sizes its paint box itself (to the blocks it shows).
    QScrollArea& scrollBox = controls_.scrollBox;
    scrollBox.setWidgetResizable(false);
    scrollBox.verticalScrollBar()->setSingleStep(WheelStep);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // LoadCategories can fill the combo without rebuilding the panel or writing the setting back.
    QObject::connect(&controls_.categories, &QComboBox::activated, &controls_.categories,
                     [this] { CategoryChanged(); });
    // The command toggles: a closed panel is a sliver, so a width of 0 or 1 opens it and a greater
    // width closes it.
    commands.SetHandler(MainCommand::OpenLibrary, [this] { frame_.ShowSymbolPanel(controls_.panel.width() <= 1); });
    QObject::connect(&controls_.close, &QToolButton::clicked, &controls_.close,
                     [this] { frame_.ShowSymbolPanel(false); });
    commands.SetHandler(MainCommand::RenameBlock, [this] { RenameBlock(); });
    commands.SetHandler(MainCommand::DeleteBlock, [this] { DeleteBlock(); });
    commands.SetHandler(MainCommand::ManageLibrary, [this] { ManageLibrary(); });
    commands.SetHandler(MainCommand::SaveBlock, [this] { SaveBlock(); });
    // Run goes straight to the handler, whether or not the menu item is enabled; SaveBlock makes
    // its own checks.
    QObject::connect(&controls_.saveBlock, &QToolButton::clicked, &controls_.saveBlock,
                     [&commands] { commands.Run(MainCommand::SaveBlock); });
    commands.SetHandler(MainCommand::SaveFillStyle, [this] { SaveFillStyle(); });
    commands.SetHandler(MainCommand::ManageFillStyles, [this] { ManageFillStyles(); });

    relays_.emplace_back(new EventRelay(&controls_.paintBox, [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            // The pick comes first, so that the popup test below sees the choice made by this
            // press and not the one before it.
            PaintBoxPressed(press->button(), press->position().x(), press->position().y());
            if (press->button() == Qt::RightButton && panel_ && panel_->library.chosen >= 0)
                controls_.popup.popup(press->globalPosition().toPoint());
            return true;
        }
        return false;
    }));
    relays_.emplace_back(new EventRelay(&controls_.panel, [this](QEvent* event) {
        if (event->type() == QEvent::Resize && panel_)
            panel_->Resize();
        return false;
    }));
    relays_.emplace_back(new EventRelay(scrollBox.viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::Wheel)
            return false;
        // One notch of a usual wheel is 120: a delta of 240 makes two steps up, -120 one step
        // down. The event is then swallowed, so the scroll area doesn't move a second time for the
        // same turn.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        for (int i = 0; i < steps; ++i)
            ScrollUp();
        for (int i = 0; i > steps; --i)
            ScrollDown();
        return true;
    }));

    // The combo must be filled first, because the path of the first panel is read from its current
    // entry.
    LoadCategories();
    panel_ = CreatePanel(CurrentCategoryListPath());
}

LibraryController::~LibraryController()
{
    // The relays are children of the watched widgets. If a widget went first, its QPointer is
    // already null and the delete does nothing.
    for (const QPointer<QObject>& relay : relays_)
        delete relay;
}

void LibraryController::LoadCategories()
{
    QComboBox& combo = controls_.categories;
    const SymbolCategoryList categories = ReadSymbolCategories(frame_.AppDir());
    combo.clear();
    combo.addItems(categories.names);
    // The first category is the default, but if the ini file exists its stored position replaces
    // it, even when unusable. With three categories a stored 2 picks the last one and a stored 3
    // gives -1, nothing chosen.
    combo.setCurrentIndex(categories.names.isEmpty() ? -1 : 0);
    if (categories.iniExists)
        combo.setCurrentIndex(
            categories.storedIndex >= 0 && categories.storedIndex < combo.count() ? categories.storedIndex : -1);
    ReportLibraryProblem(UnusableCategoriesText(categories.refused));
}

QString LibraryController::CurrentCategoryListPath() const
{
    // No category chosen: an empty name, whose list is never found.
    const QComboBox& combo = controls_.categories;
    return CategoryListPath(frame_.AppDir(), combo.currentIndex() < 0 ? QString() : combo.currentText());
}

std::unique_ptr<TSymbolPanel> LibraryController::CreatePanel(const QString& listPath)
{
    auto panel = std::make_unique<TSymbolPanel>(&controls_.headers, &controls_.scrollBox,
                                                FromQColor(controls_.scrollBox.palette().color(QPalette::Base)),
                                                &controls_.paintBox, listPath);
    panel->LoadLibraries();
    controls_.paintBox.update();
    return panel;
}

void LibraryController::RebuildPanel(const QString& listPath)
{
    // The old panel takes its headers with it before the new one makes its own.
    panel_.reset();
    panel_ = CreatePanel(listPath);
}

void LibraryController::CategoryChanged()
{
    RebuildPanel(CurrentCategoryListPath());
    WriteCurrentCategory(frame_.AppDir(), controls_.categories.currentIndex());
}

void LibraryController::PaintBoxPressed(Qt::MouseButton button, double x, double y)
{
    if (!panel_)
        return;
    const int index = panel_->library.PickAt(controls_.paintBox.width(), x, y);
    controls_.paintBox.update();
    if (button == Qt::RightButton)
        return;
    if (index < 0)
        return;
    // The tool asks for the chosen block when it places it, and asks the
    // panel of that moment: a category change or a stored block rebuilds
    // the panel, and a right press picks another block meanwhile.
    ReplaceCurrentTool([this] {
        return std::make_unique<CCreatetuku>(
            [this]() -> const CZuhe* { return panel_ ? panel_->GetSelectedBlock() : nullptr; });
    });
}

void LibraryController::ScrollDown()
{
    QScrollBar* bar = controls_.scrollBox.verticalScrollBar();
    // setValue clamps to the bar's range, so a step at the end goes no further. With the step of
    // 32, a value of 100 becomes 132.
    bar->setValue(bar->value() + bar->singleStep());
}

void LibraryController::ScrollUp()
{
    QScrollBar* bar = controls_.scrollBox.verticalScrollBar();
    bar->setValue(bar->value() - bar->singleStep());
}

void LibraryController::RenameBlock()
{
    if (panel_)
        panel_->RenameSelectedBlock();
}

void LibraryController::DeleteBlock()
{
    if (panel_)
        panel_->DeleteSelectedBlock();
    // click() runs what is connected to the button but can also toggle it up if it was down, so
    // the next line sets it down in any case. Both run even without a panel.
    controls_.selectTool.click();
    controls_.selectTool.setChecked(true);
}

void LibraryController::ManageLibrary()
{
    if (!panel_)
        return;
    // A copy, because RebuildPanel deletes the panel that owns this string before it uses the
    // path.
    const QString listPath = panel_->listPath;
    QStringList categories;
    for (int i = 0; i < controls_.categories.count(); ++i)
        categories << controls_.categories.itemText(i);
    {
        Tfmsavetuku manager(&frame_.FrameWidget(), categories, frame_.AppDir());
        manager.exec();
    }
    RebuildPanel(listPath);
}

bool LibraryController::SaveSelectionAsBlock(TVklGra& document, const QString& listPath, int libraryIndex)
{
    if (!QFileInfo(listPath).isFile()) {
        ShowMessage(QStringLiteral("没有找到图库文件！") + listPath, ApplicationTitle(), PromptIcon::Information);
        return false;
    }
    if (document.selection.empty()) {
        ShowMessage(QStringLiteral("至少选择一个图元!"), QStringLiteral("提示"), PromptIcon::Warning);
        return false;
    }
    // The group owns the new entity until the function returns; block is only a typed view of it.
    // The manager borrows that pointer and is destroyed at the end of the inner scope, while the
    // group is still alive.
    std::unique_ptr<CEntity> group = TVklGra::MakeGroup(document.selection);
    auto* block = dynamic_cast<CZuhe*>(group.get());
    if (!block)
        return false;
    {
        Tfmsavetuku manager(&frame_.FrameWidget(), libraryIndex, block, listPath);
        manager.exec();
    }
    // The dialog's result isn't looked at, so SaveBlock rebuilds the panel even when the user
    // cancelled.
    return true;
}

void LibraryController::SaveBlock()
{
    TVklGra* document = frame_.ActiveDocument();
    if (!document || !controls_.selectTool.isChecked() || !panel_)
        return;
    // Path and index are taken now because the rebuild deletes the panel they come from; the index
    // then selects the same library in the new one.
    const QString listPath = panel_->listPath;
    const int index = panel_->GetCurrentLibraryIndex();
    if (!SaveSelectionAsBlock(*document, listPath, index))
        return;
    RebuildPanel(listPath);
    panel_->SelectLibrary(index);
}

void LibraryController::SaveFillStyle()
{
    // Takes the same route as a block, but into library 0 of the brush list. Select mode isn't
    // required, and the symbol panel is left as it is.
    if (TVklGra* document = frame_.ActiveDocument())
        SaveSelectionAsBlock(*document, BrushListFileName(frame_.AppDir()), 0);
}

void LibraryController::ManageFillStyles()
{
    // The style chooser on its custom-fill page alone, with the strip that
    // renames and deletes single patterns and opens the manager of whole
    // libraries. Nothing is read from it afterwards; it needs no drawing.
    Tsetstylefm chooser(&frame_.FrameWidget(), BrushListFileName(frame_.AppDir()));
    chooser.PrepareBrushLibrary();
    chooser.exec();
}

} // namespace vkl
