// The main window's side of the symbol library and the fill-style library:
// the category combo, building and rebuilding the symbol panel, opening and
// closing it, picking a block to place it, renaming and deleting blocks from
// the popup, the library managers, and storing the selection as a block or
// as a fill style.
#include "app/TfmZqvklMain.h"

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
    EventRelay(QObject* watched, std::function<bool(QEvent*)> handler) : QObject(watched), handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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

void TfmZqvklMain::ConnectLibraryCommands()
{
    // The panel sizes its paint box itself (to the blocks it shows).
    scboxtuyuan->setWidgetResizable(false);
    scboxtuyuan->verticalScrollBar()->setSingleStep(WheelStep);

    connect(cbbChartype, &QComboBox::activated, this, [this] { cbbChartypeChange(); });
    connect(menuOpentk, &QAction::triggered, this, &TfmZqvklMain::menuOpentkClick);
    connect(closetukubut, &QToolButton::clicked, this, &TfmZqvklMain::closetukubutClick);
    connect(renamepop, &QAction::triggered, this, &TfmZqvklMain::renamepopClick);
    connect(delpop, &QAction::triggered, this, &TfmZqvklMain::delpopClick);
    connect(menuMangetuku, &QAction::triggered, this, &TfmZqvklMain::menuMangetukuClick);
    connect(menusavetuku, &QAction::triggered, this, &TfmZqvklMain::menusavetukuClick);
    connect(butSavetk, &QToolButton::clicked, this, &TfmZqvklMain::menusavetukuClick);
    connect(mniSavebsStyle, &QAction::triggered, this, &TfmZqvklMain::mniSavebsStyleClick);
    connect(mniBrushStyleManage, &QAction::triggered, this, &TfmZqvklMain::mniBrushStyleManageClick);

    new EventRelay(pboxtuku, [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            pboxtukuMouseDown(press->button(), press->position().x(), press->position().y());
            if (press->button() == Qt::RightButton && FSymbolPanel && FSymbolPanel->library.chosen >= 0)
                poptuku->popup(press->globalPosition().toPoint());
            return true;
        }
        return false;
    });
    new EventRelay(pnltuku, [this](QEvent* event) {
        if (event->type() == QEvent::Resize)
            pnltukuResize();
        return false;
    });
    new EventRelay(scboxtuyuan->viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::Wheel)
            return false;
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        for (int i = 0; i < steps; ++i)
            scboxtuyuanMouseWheelUp();
        for (int i = 0; i > steps; --i)
            scboxtuyuanMouseWheelDown();
        return true;
    });

    LoadSymbolCategories(cbbChartype);
    FSymbolPanel = CreateSymbolPanel(CurrentCategoryListPath());
}

void TfmZqvklMain::LoadSymbolCategories(QComboBox* combo)
{
    const vkl::SymbolCategoryList categories = vkl::ReadSymbolCategories(appDir_);
    combo->clear();
    combo->addItems(categories.names);
    combo->setCurrentIndex(categories.names.isEmpty() ? -1 : 0);
    if (categories.iniExists)
        combo->setCurrentIndex(
            categories.storedIndex >= 0 && categories.storedIndex < combo->count() ? categories.storedIndex : -1);
    vkl::ReportLibraryProblem(vkl::UnusableCategoriesText(categories.refused));
}

QString TfmZqvklMain::CurrentCategoryListPath() const
{
    // No category chosen: an empty name, whose list is never found.
    return vkl::CategoryListPath(appDir_, cbbChartype->currentIndex() < 0 ? QString() : cbbChartype->currentText());
}

std::unique_ptr<TSymbolPanel> TfmZqvklMain::CreateSymbolPanel(const QString& listPath)
{
    auto panel = std::make_unique<TSymbolPanel>(
        pnlEnyTools, scboxtuyuan, vkl::FromQColor(scboxtuyuan->palette().color(QPalette::Base)), pboxtuku, listPath);
    panel->LoadLibraries();
    pboxtuku->update();
    return panel;
}

void TfmZqvklMain::RebuildSymbolPanel(const QString& listPath)
{
    // The old panel takes its headers with it before the new one makes its own.
    FSymbolPanel.reset();
    FSymbolPanel = CreateSymbolPanel(listPath);
}

void TfmZqvklMain::cbbChartypeChange()
{
    RebuildSymbolPanel(CurrentCategoryListPath());
    vkl::WriteCurrentCategory(appDir_, cbbChartype->currentIndex());
}

void TfmZqvklMain::menuOpentkClick()
{
    SetSymbolPanelWidth(pnltuku->width() <= 1 ? SymbolPanelOpenWidth() : 1);
}

void TfmZqvklMain::closetukubutClick()
{
    SetSymbolPanelWidth(1);
}

void TfmZqvklMain::pnltukuResize()
{
    if (FSymbolPanel)
        FSymbolPanel->Resize();
}

void TfmZqvklMain::pboxtukuMouseDown(Qt::MouseButton button, double x, double y)
{
    if (!FSymbolPanel)
        return;
    const int index = FSymbolPanel->library.PickAt(pboxtuku->width(), x, y);
    pboxtuku->update();
    if (button == Qt::RightButton)
        return;
    if (index < 0)
        return;
    // The tool asks for the chosen block when it places it, and asks the
    // panel of that moment: a category change or a stored block rebuilds
    // the panel, and a right press picks another block meanwhile.
    vkl::ReplaceCurrentTool([this] {
        return std::make_unique<CCreatetuku>(
            [this]() -> const CZuhe* { return FSymbolPanel ? FSymbolPanel->GetSelectedBlock() : nullptr; });
    });
}

void TfmZqvklMain::scboxtuyuanMouseWheelDown()
{
    QScrollBar* bar = scboxtuyuan->verticalScrollBar();
    bar->setValue(bar->value() + bar->singleStep());
}

void TfmZqvklMain::scboxtuyuanMouseWheelUp()
{
    QScrollBar* bar = scboxtuyuan->verticalScrollBar();
    bar->setValue(bar->value() - bar->singleStep());
}

void TfmZqvklMain::renamepopClick()
{
    if (FSymbolPanel)
        FSymbolPanel->RenameSelectedBlock();
}

void TfmZqvklMain::delpopClick()
{
    if (FSymbolPanel)
        FSymbolPanel->DeleteSelectedBlock();
    movebut->click();
    movebut->setChecked(true);
}

void TfmZqvklMain::menuMangetukuClick()
{
    if (!FSymbolPanel)
        return;
    const QString listPath = FSymbolPanel->listPath;
    QStringList categories;
    for (int i = 0; i < cbbChartype->count(); ++i)
        categories << cbbChartype->itemText(i);
    {
        Tfmsavetuku manager(this, categories, appDir_);
        manager.exec();
    }
    RebuildSymbolPanel(listPath);
}

bool TfmZqvklMain::SaveSelectionAsBlock(TVklGra& document, const QString& listPath, int libraryIndex)
{
    if (!QFileInfo(listPath).isFile()) {
        vkl::ShowMessage(QStringLiteral("没有找到图库文件！") + listPath, ApplicationTitle(),
                         vkl::PromptIcon::Information);
        return false;
    }
    if (document.selection.empty()) {
        vkl::ShowMessage(QStringLiteral("至少选择一个图元!"), QStringLiteral("提示"), vkl::PromptIcon::Warning);
        return false;
    }
    std::unique_ptr<CEntity> group = TVklGra::MakeGroup(document.selection);
    auto* block = dynamic_cast<CZuhe*>(group.get());
    if (!block)
        return false;
    {
        Tfmsavetuku manager(this, libraryIndex, block, listPath);
        manager.exec();
    }
    return true;
}

void TfmZqvklMain::menusavetukuClick()
{
    TVklGra* document = ActiveDocument();
    if (!document || !movebut->isChecked() || !FSymbolPanel)
        return;
    const QString listPath = FSymbolPanel->listPath;
    const int index = FSymbolPanel->GetCurrentLibraryIndex();
    if (!SaveSelectionAsBlock(*document, listPath, index))
        return;
    RebuildSymbolPanel(listPath);
    FSymbolPanel->SelectLibrary(index);
}

void TfmZqvklMain::mniSavebsStyleClick()
{
    if (TVklGra* document = ActiveDocument())
        SaveSelectionAsBlock(*document, vkl::BrushListFileName(appDir_), 0);
}

void TfmZqvklMain::mniBrushStyleManageClick()
{
    // The style chooser on its custom-fill page alone, with the strip that
    // renames and deletes single patterns and opens the manager of whole
    // libraries. Nothing is read from it afterwards; it needs no drawing.
    Tsetstylefm chooser(this, vkl::BrushListFileName(appDir_));
    chooser.PrepareBrushLibrary();
    chooser.exec();
}
