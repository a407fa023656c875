// The main window's edit commands: the application clipboard (copy, cut,
// paste), delete, select all, undo and redo, drawing order, group and
// ungroup, close, convert, compose and decompose, move-copy, the property
// form and the extraction of a fill pattern's entities.
#include "app/TfmZqvklMain.h"

#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include <QAction>
#include <QEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Handlers behind the edit commands. Each one fetches the active window and its document when it
// runs and does nothing without them, so no handler keeps a document pointer between calls. The
// clipboard, FClipEntities, belongs to the main window and holds clones, so what was copied in one
// drawing can be pasted into another. Commands that swap entities for others walk a local copy of
// the selection, add the replacement first and delete the original afterwards. Most then have the
// window redraw itself.
const QString kGroupHint = QStringLiteral("组合");
// These two texts are more than display strings: zuhebutClick compares the button's tool tip with
// them to choose its command, so they must stay different from each other.
const QString kUngroupHint = QStringLiteral("取消组合");

// Runs a handler whenever the pointer moves over a widget (or enters it).
class PointerWatcher : public QObject {
public:
    // The parent owns the watcher. Passing the watched widget itself as parent makes the filter go
    // away together with that widget.
    PointerWatcher(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Enter is handled too, so the handler has already run when the pointer arrives, before
        // its first move inside the widget.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            handler_();
        // The base implementation returns false, so the widget still receives the event and goes
        // on behaving as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Decides by the type tag whether an entity may become part of a compound. A compound is itself
// accepted, so it can be composed again with other entities; a group (TypeZuhe) or a
// TypeDBbreakLine is not. A null entry counts as unsuitable and so blocks the whole command.
bool IsComposable(const CEntity* entity)
{
    if (!entity)
        return false;
    switch (entity->GetType()) {
    case vkl::TypeArc:
    case vkl::TypeBreakLine:
    case vkl::TypeBezierLine:
    case vkl::TypeCurveline:
    case vkl::TypeAllEntity:
        return true;
    default:
        return false;
    }
}

// The one selected entity, or null when none or several are selected.
CEntity* SoleSelected(const TVklGra& document)
{
    return document.selection.size() == 1 ? document.selection.front() : nullptr;
}

// The list must not be the document's own selection, since it is walked by reference while
// entities are being deleted. The callers pass local lists.
void DeleteAll(TVklGra& document, const vkl::EntityPtrList& entities)
{
    for (CEntity* entity : entities)
        document.DeleteEntity(entity);
}

} // namespace

// To be called once: Qt does not merge repeated connections, so a second call would run each
// command twice per click.
void TfmZqvklMain::ConnectEditCommands()
{
    connect(actEditCopy, &QAction::triggered, this, &TfmZqvklMain::actEditCopyExecute);
    connect(actEditCut, &QAction::triggered, this, &TfmZqvklMain::actEditCutExecute);
    connect(actEditPaste, &QAction::triggered, this, &TfmZqvklMain::actEditPasteExecute);
    connect(actEditDelete, &QAction::triggered, this, &TfmZqvklMain::actEditDeleteExecute);
    connect(actAllsel, &QAction::triggered, this, &TfmZqvklMain::actAllselExecute);
    connect(actEditUndo, &QAction::triggered, this, &TfmZqvklMain::actEditUndoExecute);
    connect(actEditRedo, &QAction::triggered, this, &TfmZqvklMain::actEditRedoExecute);
    connect(playtopmenu, &QAction::triggered, this, &TfmZqvklMain::playtopmenuClick);
    connect(playtopbut, &QToolButton::clicked, this, &TfmZqvklMain::playtopmenuClick);
    connect(playbottommenu, &QAction::triggered, this, &TfmZqvklMain::playbottommenuClick);
    connect(playbottombut, &QToolButton::clicked, this, &TfmZqvklMain::playbottommenuClick);
    connect(zuhemenu, &QAction::triggered, this, &TfmZqvklMain::zuhemenuClick);
    connect(cancelzuhemenu, &QAction::triggered, this, &TfmZqvklMain::cancelzuhemenuClick);
    connect(zuhebut, &QToolButton::clicked, this, &TfmZqvklMain::zuhebutClick);
    // Without mouse tracking a widget gets move events only while a mouse button is held down, and
    // the hint would not follow plain hovering.
    zuhebut->setMouseTracking(true);
    zuhebut->installEventFilter(new PointerWatcher(zuhebut, [this] { zuhebutMouseMove(); }));
    connect(menuclosebreakline, &QAction::triggered, this, &TfmZqvklMain::menuclosebreaklineClick);
    // Going through the action instead of the handler means that disabling the menu item also
    // disables the button's effect.
    connect(closebreaklinebut, &QToolButton::clicked, menuclosebreakline, &QAction::trigger);
    connect(menutransEntity, &QAction::triggered, this, &TfmZqvklMain::menutransEntityClick);
    connect(hechengsubmenu, &QAction::triggered, this, &TfmZqvklMain::hechengsubmenuClick);
    connect(fenjiesubmenu, &QAction::triggered, this, &TfmZqvklMain::fenjiesubmenuClick);
    connect(copymove, &QAction::triggered, this, &TfmZqvklMain::copymoveExecute);
    connect(shuxingmenu, &QAction::triggered, this, &TfmZqvklMain::shuxingmenuClick);
    // The tool bar's "图元属性" is the menu item's twin.
    connect(butEntitysx, &QToolButton::clicked, shuxingmenu, &QAction::trigger);
    connect(mniGetCusStyleEntity, &QAction::triggered, this, &TfmZqvklMain::mniGetCusStyleEntityClick);
}

bool TfmZqvklMain::IsSelectMode() const
{
    // The checked state of the button is the only record of the mode here; there is no separate
    // flag to keep in step with it.
    return movebut->isChecked();
}

void TfmZqvklMain::actEditCopyExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    vkl::EntityList copies;
    document->CopySelection(copies);
    // When nothing was copied the previous clipboard stays, so a copy with no selection does not
    // lose earlier contents.
    if (!copies.empty()) {
        FClipEntities.clear();
        for (auto& copy : copies)
            FClipEntities.push_back(std::move(copy));
    }
    window->RefreshView();
}

void TfmZqvklMain::actEditCutExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->ReleaseTool();
    FClipEntities.clear();
    // A copy is walked because the loop deletes entities, and the document's own list must not
    // change under the iteration.
    const vkl::EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        // The clone has to be taken before the deletion, as the clipboard needs entities of its
        // own that outlive the originals.
        FClipEntities.push_back(entity->Clone());
        // The hot entity goes with it when it was this one.
        document->DeleteEntity(entity);
    }
    document->ClearSelection();
    window->RefreshView();
}

void TfmZqvklMain::actEditPasteExecute()
{
    if (!ActiveDocument())
        return;
    vkl::EntityPtrList clipboard;
    for (const auto& entity : FClipEntities)
        clipboard.push_back(entity.get());
    CBoundRect box;
    GetEntitiesBoundRect(clipboard, box);
    // PasteEntities moves from the centre of this same box to the point given here, so the copies
    // are shifted by 2 in x and -2 in y. For a box from (10, 40) to (30, 60) the centre is (20,
    // 50) and the point (22, 48). The clipboard entities themselves stay put, so pasting again
    // aims at the same point.
    PasteEntities(CVklPos((box.minX + box.maxX) * 0.5 + 2.0, (box.minY + box.maxY) * 0.5 - 2.0));
}

void TfmZqvklMain::actEditDeleteExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    // With nothing selected the running tool is left alone.
    if (!document->selection.empty())
        window->ReleaseTool();
    // The snapshot is pushed only after a deletion that went through, and so records the drawing
    // as it is afterwards. A refusal adds no undo step.
    if (document->ConfirmDeleteSelected()) {
        window->PushUndoSnapshot(*document);
        window->RefreshView();
    }
}

void TfmZqvklMain::actAllselExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    // Entities already selected would otherwise be listed twice.
    document->ClearSelection();
    // The selection holds plain pointers in the order of the entity list; ownership stays with the
    // document.
    for (const auto& entity : document->entities)
        document->selection.push_back(entity.get());
    window->RefreshView();
}

void TfmZqvklMain::actEditUndoExecute()
{
    if (Tvklfm* window = ActiveVklfm())
        window->UndoSnapshot();
}

void TfmZqvklMain::actEditRedoExecute()
{
    if (Tvklfm* window = ActiveVklfm())
        window->RedoSnapshot();
}

void TfmZqvklMain::playtopmenuClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    // With none or several selected this is null and the command does nothing.
    CEntity* entity = document ? SoleSelected(*document) : nullptr;
    if (!window || !entity)
        return;
    document->BringToTop(entity);
    window->RefreshView();
}

void TfmZqvklMain::playbottommenuClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    CEntity* entity = document ? SoleSelected(*document) : nullptr;
    if (!window || !entity)
        return;
    document->SendToBottom(entity);
    window->RefreshView();
}

void TfmZqvklMain::zuhemenuClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || !IsSelectMode())
        return;
    if (!document->selection.empty())
        window->ReleaseTool();
    document->GroupSelection();
    window->RefreshView();
}

void TfmZqvklMain::cancelzuhemenuClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || !IsSelectMode())
        return;
    CEntity* entity = SoleSelected(*document);
    // Both the type tag and the actual class must match before the entity is treated as a group.
    const auto* group = entity && entity->GetType() == vkl::TypeZuhe ? dynamic_cast<CZuhe*>(entity) : nullptr;
    if (!group)
        return;
    window->ReleaseTool();
    // The members are taken out first, because the group reference is no longer valid once the
    // entity is deleted.
    document->AddGroupMembers(*group);
    document->DeleteEntity(entity);
    window->RefreshView();
}

void TfmZqvklMain::zuhebutMouseMove()
{
    const TVklGra* document = ActiveDocument();
    if (!document || !IsSelectMode())
        return;
    // Two or more selected entities give the grouping hint, even if some are groups; a single
    // group gives the ungrouping hint. In other cases the hint stays empty and the button keeps
    // its last text.
    QString hint;
    if (document->selection.size() >= 2)
        hint = kGroupHint;
    else if (const CEntity* entity = SoleSelected(*document); entity && entity->GetType() == vkl::TypeZuhe)
        hint = kUngroupHint;
    if (hint.isEmpty())
        return;
    zuhebut->setToolTip(hint);
    zuhebut->setStatusTip(hint);
}

// The tool tip set by zuhebutMouseMove serves as the button's state. A text that is neither of the
// two hints makes the click do nothing.
void TfmZqvklMain::zuhebutClick()
{
    if (zuhebut->toolTip() == kGroupHint)
        zuhemenu->trigger();
    else if (zuhebut->toolTip() == kUngroupHint)
        cancelzuhemenu->trigger();
}

void TfmZqvklMain::menuclosebreaklineClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->ReleaseTool();
    vkl::EntityPtrList replaced;
    const vkl::EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        switch (entity->GetType()) {
        case vkl::TypeBreakLine:
            // A polyline of fewer than three vertices has no polygon and
            // stays.
            if (auto* polyline = dynamic_cast<CBreakLine*>(entity)) {
                // A polyline cannot be closed in place: a polygon takes its place, and the
                // original is noted for deletion after the loop.
                if (std::unique_ptr<CPolygon> polygon = polyline->ToPolygon()) {
                    document->AddEntity(std::move(polygon));
                    replaced.push_back(entity);
                }
            }
            break;
        // This type, like the two below, is closed in place, so the entity keeps its identity and
        // its position in the drawing.
        case vkl::TypeDBbreakLine:
            if (auto* band = dynamic_cast<CDBbreakLine*>(entity))
                band->closed = true;
            break;
        case vkl::TypeCurveline:
            if (auto* curve = dynamic_cast<CCurveline*>(entity))
                curve->closed = true;
            break;
        case vkl::TypeAllEntity:
            if (auto* compound = dynamic_cast<CAllEntity*>(entity))
                compound->SetClosed(1);
            break;
        default:
            break;
        }
    }
    DeleteAll(*document, replaced);
    // Setting a closed flag directly on an entity does not pass through the document, so the
    // change is reported here.
    document->SetModified(1);
    window->RefreshView();
}

void TfmZqvklMain::menutransEntityClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->ReleaseTool();
    vkl::EntityPtrList converted;
    const vkl::EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        // Each entity goes to the opposite kind: in a mixed selection polylines become curves
        // while curves become polylines. Other types leave this null and are skipped.
        std::unique_ptr<CEntity> other;
        if (entity->GetType() == vkl::TypeBreakLine) {
            if (auto* polyline = dynamic_cast<CBreakLine*>(entity))
                other = polyline->ToCurveline();
        } else if (entity->GetType() == vkl::TypeCurveline) {
            if (auto* curve = dynamic_cast<CCurveline*>(entity))
                other = curve->ToBreakLine();
        }
        // Only an entity that has its replacement goes.
        if (!other)
            continue;
        document->AddEntity(std::move(other));
        converted.push_back(entity);
    }
    DeleteAll(*document, converted);
    window->RefreshView();
}

void TfmZqvklMain::hechengsubmenuClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || !IsSelectMode() || document->selection.empty())
        return;
    const vkl::EntityPtrList selection = document->selection;
    // All or nothing: one polygon among four arcs refuses the whole command. The test comes before
    // ReleaseTool, so a refusal leaves the tool undisturbed.
    if (!std::all_of(selection.begin(), selection.end(), IsComposable))
        return;
    window->ReleaseTool();
    // The compound is built from the selected entities, so it must exist before DeleteAll removes
    // them.
    auto compound = std::make_unique<CAllEntity>(selection);
    // Taken before the move, which leaves the unique_ptr empty; the pointer is needed below to
    // select the result.
    CEntity* added = compound.get();
    document->AddEntity(std::move(compound));
    DeleteAll(*document, selection);
    // Neither the selection nor the hot entity may go on pointing at the entities just deleted.
    // The new compound then becomes the sole selection.
    document->ClearSelection();
    document->hotEntity = nullptr;
    document->selection.push_back(added);
    window->RefreshView();
}

void TfmZqvklMain::fenjiesubmenuClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || !IsSelectMode() || document->selection.empty())
        return;
    window->ReleaseTool();
    const vkl::EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        const auto* compound =
            entity && entity->GetType() == vkl::TypeAllEntity ? dynamic_cast<CAllEntity*>(entity) : nullptr;
        // Other entities in a mixed selection stay as they are, and only the compounds are taken
        // apart.
        if (!compound)
            continue;
        // The parts are added while the compound still exists, since the reference dies with the
        // deletion that follows.
        document->AddCompoundParts(*compound);
        document->DeleteEntity(entity);
    }
    window->RefreshView();
}

void TfmZqvklMain::copymoveExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    // The window's current draw mode is passed along, the same value PasteEntities uses when it
    // moves its copies.
    window->MoveCopySelection(*document, window->GetDrawMode());
    window->RefreshView();
}

void TfmZqvklMain::shuxingmenuClick()
{
    if (Tvklfm* window = ActiveVklfm())
        window->mniEntitypropClick();
}

void TfmZqvklMain::mniGetCusStyleEntityClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || !IsSelectMode())
        return;
    const CEntity* entity = SoleSelected(*document);
    // A missing or multiple selection stops before the pointer is used, and the view is redrawn
    // only if the document reports success. The entity that carries the pattern is not deleted
    // here.
    if (entity && document->AddBrushTileEntities(entity->GetCusBrushPtr()))
        window->RefreshView();
}
