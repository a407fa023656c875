/*
 * Carries out the edit commands on the active window and its drawing. The constructor binds each
 * command id to a method, and the tool buttons go through the command table to reach the same
 * methods. A method looks up the active window or drawing anew on every call and returns when what
 * it needs is missing. Those that delete or replace selected entities release the window's tool
 * first and refresh the view afterwards. The clipboard holds clones of its own, so it does not
 * depend on the drawing they came from.
 */
#include "app/EditController.h"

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

// These two texts are the button's hints and also the values GroupButtonClicked compares the tool
// tip with, so both uses must go through the same constants.
const QString kGroupHint = QStringLiteral("组合");
const QString kUngroupHint = QStringLiteral("取消组合");

// Runs a handler whenever the pointer moves over a widget (or enters it).
class PointerWatcher : public QObject {
public:
    PointerWatcher(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            handler_();
        // The base filter returns false, so the event still reaches the button and its normal
        // hover and click behaviour is kept.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Compose asks this of each selected entity, so a single unsuitable type or null entry makes it
// refuse the whole selection.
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
    // A single null entry also comes back as null, so callers need only one check.
    return document.selection.size() == 1 ? document.selection.front() : nullptr;
}

// Callers pass a list of their own rather than the document's selection, so the walk does not
// depend on what DeleteEntity does to that selection.
void DeleteAll(TVklGra& document, const vkl::EntityPtrList& entities)
{
    for (CEntity* entity : entities)
        document.DeleteEntity(entity);
}

using Id = vkl::MainCommand;

} // namespace

namespace vkl {

// The Buttons struct may be a temporary, since the members bind to the widgets it refers to. The
// frame, the command table and the clipboard are kept by reference and must live as long as the
// handlers can run.
EditController::EditController(IMainFrame& frame, MainCommandTable& commands, EntityClipboard& clipboard,
                               const Buttons& buttons)
    : frame_(frame), commands_(commands), clipboard_(clipboard), select_(buttons.select), group_(buttons.group)
{
    commands_.SetHandler(Id::EditCopy, [this] { Copy(); });
    commands_.SetHandler(Id::EditCut, [this] { Cut(); });
    commands_.SetHandler(Id::EditPaste, [this] { Paste(); });
    commands_.SetHandler(Id::EditDelete, [this] { Delete(); });
    commands_.SetHandler(Id::SelectAll, [this] { SelectAll(); });
    commands_.SetHandler(Id::EditUndo, [this] { Undo(); });
    commands_.SetHandler(Id::EditRedo, [this] { Redo(); });
    commands_.SetHandler(Id::BringToTop, [this] { BringToTop(); });
    QObject::connect(&buttons.bringToTop, &QToolButton::clicked, &buttons.bringToTop,
                     [this] { commands_.Run(Id::BringToTop); });
    commands_.SetHandler(Id::SendToBottom, [this] { SendToBottom(); });
    QObject::connect(&buttons.sendToBottom, &QToolButton::clicked, &buttons.sendToBottom,
                     [this] { commands_.Run(Id::SendToBottom); });
    commands_.SetHandler(Id::Group, [this] { Group(); });
    commands_.SetHandler(Id::Ungroup, [this] { Ungroup(); });
    QObject::connect(&group_, &QToolButton::clicked, &group_, [this] { GroupButtonClicked(); });
    // Without tracking, Qt reports moves only while a mouse button is held, and the hint would be
    // refreshed on entry alone.
    group_.setMouseTracking(true);
    auto* watcher = new PointerWatcher(&group_, [this] { GroupButtonHovered(); });
    group_.installEventFilter(watcher);
    groupWatcher_ = watcher;
    commands_.SetHandler(Id::CloseLines, [this] { CloseLines(); });
    QObject::connect(&buttons.closeLines, &QToolButton::clicked, &buttons.closeLines,
                     [this] { commands_.Trigger(Id::CloseLines); });
    commands_.SetHandler(Id::ConvertEntity, [this] { ConvertEntities(); });
    commands_.SetHandler(Id::Compose, [this] { Compose(); });
    commands_.SetHandler(Id::Decompose, [this] { Decompose(); });
    commands_.SetHandler(Id::MoveCopy, [this] { MoveCopy(); });
    commands_.SetHandler(Id::EntityProperties, [this] { EntityProperties(); });
    // The tool bar's "图元属性" is the menu item's twin.
    QObject::connect(&buttons.entityProperties, &QToolButton::clicked, &buttons.entityProperties,
                     [this] { commands_.Trigger(Id::EntityProperties); });
    commands_.SetHandler(Id::ExtractFillEntities, [this] { ExtractFillEntities(); });
}

// The watcher is a child of the group button and may already have gone with it. The QPointer is
// then null and the delete does nothing; otherwise deleting the watcher also removes it as an
// event filter.
EditController::~EditController()
{
    // The pointer watcher calls this controller.
    delete groupWatcher_.data();
}

bool EditController::IsSelectMode() const
{
    return select_.isChecked();
}

void EditController::Copy()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    // The clones go into a local list first, so the old clipboard survives until there is
    // something to replace it with.
    EntityList copies;
    document->CopySelection(copies);
    if (!copies.empty()) {
        clipboard_.clear();
        // Moving hands the clone's ownership to the clipboard.
        for (auto& copy : copies)
            clipboard_.push_back(std::move(copy));
    }
    window->RefreshView();
}

void EditController::Cut()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->ReleaseTool();
    clipboard_.clear();
    // A copy of the list, because the loop deletes entities of the document that owns the original
    // one.
    const EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        // The clone must be taken before the deletion, after which the entity can no longer be
        // read.
        clipboard_.push_back(entity->Clone());
        // The hot entity goes with it when it was this one.
        document->DeleteEntity(entity);
    }
    // Pointers still in the selection would name deleted entities.
    document->ClearSelection();
    window->RefreshView();
}

void EditController::Paste()
{
    if (!frame_.ActiveDocument())
        return;
    EntityPtrList clipboard;
    for (const auto& entity : clipboard_)
        clipboard.push_back(entity.get());
    CBoundRect box;
    GetEntitiesBoundRect(clipboard, box);
    // The target is the centre of the clipboard's box, shifted by (2, -2). A box from 10 to 20 in
    // x and 30 to 50 in y has its centre at (15, 40), so the paste is centred on (17, 38). The
    // clipboard's own entities do not move, so a repeated paste lands on the same spot.
    PasteEntities(CVklPos((box.minX + box.maxX) * 0.5 + 2.0, (box.minY + box.maxY) * 0.5 - 2.0));
}

void EditController::Delete()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    if (!document->selection.empty())
        window->ReleaseTool();
    // The snapshot follows the deletion and records the drawing as it is afterwards. A false
    // result leaves no undo step and no refresh.
    if (document->ConfirmDeleteSelected()) {
        window->PushUndoSnapshot(*document);
        window->RefreshView();
    }
}

void EditController::SelectAll()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    // Emptied first, so that an entity already selected is not listed twice.
    document->ClearSelection();
    for (const auto& entity : document->Entities())
        document->selection.push_back(entity.get());
    window->RefreshView();
}

void EditController::Undo()
{
    if (Tvklfm* window = frame_.ActiveVklfm())
        window->UndoSnapshot();
}

void EditController::Redo()
{
    if (Tvklfm* window = frame_.ActiveVklfm())
        window->RedoSnapshot();
}

void EditController::BringToTop()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    // Without a document the entity is null too, so the check below covers both.
    CEntity* entity = document ? SoleSelected(*document) : nullptr;
    if (!window || !entity)
        return;
    document->BringToTop(entity);
    window->RefreshView();
}

void EditController::SendToBottom()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    CEntity* entity = document ? SoleSelected(*document) : nullptr;
    if (!window || !entity)
        return;
    document->SendToBottom(entity);
    window->RefreshView();
}

void EditController::Group()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || !IsSelectMode())
        return;
    if (!document->selection.empty())
        window->ReleaseTool();
    // The number of selected entities is left to GroupSelection; it is only the group button's
    // hint that asks for two or more.
    document->GroupSelection();
    window->RefreshView();
}

void EditController::Ungroup()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || !IsSelectMode())
        return;
    CEntity* entity = SoleSelected(*document);
    // The type code and the cast must agree; anything else ends the command with the tool still in
    // place.
    const auto* group = entity && entity->GetType() == TypeZuhe ? dynamic_cast<CZuhe*>(entity) : nullptr;
    if (!group)
        return;
    window->ReleaseTool();
    // The members are taken from the group, so this has to come before the group is deleted.
    document->AddGroupMembers(*group);
    document->DeleteEntity(entity);
    window->RefreshView();
}

void EditController::GroupButtonHovered()
{
    const TVklGra* document = frame_.ActiveDocument();
    if (!document || !IsSelectMode())
        return;
    QString hint;
    // Three selected entities give the group hint, one selected group gives the ungroup hint, and
    // one selected arc gives none.
    if (document->selection.size() >= 2)
        hint = kGroupHint;
    else if (const CEntity* entity = SoleSelected(*document); entity && entity->GetType() == TypeZuhe)
        hint = kUngroupHint;
    // With nothing to group or ungroup the previous hint stays, and with it the command a click
    // would run.
    if (hint.isEmpty())
        return;
    group_.setToolTip(hint);
    group_.setStatusTip(hint);
}

// The tool tip serves as the button's state: GroupButtonHovered writes it and this reads it. A
// tool tip with any other text runs nothing.
void EditController::GroupButtonClicked()
{
    if (group_.toolTip() == kGroupHint)
        commands_.Trigger(Id::Group);
    else if (group_.toolTip() == kUngroupHint)
        commands_.Trigger(Id::Ungroup);
}

void EditController::CloseLines()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->ReleaseTool();
    // Polylines that got a polygon are collected here and deleted after the loop, so no entity
    // goes away while the selection is still being walked.
    EntityPtrList replaced;
    const EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        // Only polylines are replaced by a new entity; the other kinds are closed in place. With a
        // four-vertex polyline, a two-vertex one and a smooth curve selected, the first becomes a
        // polygon, the second stays and the curve gets its closed flag.
        switch (entity->GetType()) {
        case TypeBreakLine:
            // A polyline of fewer than three vertices has no polygon and
            // stays.
            if (auto* polyline = dynamic_cast<CBreakLine*>(entity)) {
                if (std::unique_ptr<CPolygon> polygon = polyline->ToPolygon()) {
                    document->AddEntity(std::move(polygon));
                    replaced.push_back(entity);
                }
            }
            break;
        case TypeDBbreakLine:
            if (auto* band = dynamic_cast<CDBbreakLine*>(entity))
                band->closed = true;
            break;
        case TypeCurveline:
            if (auto* curve = dynamic_cast<CCurveline*>(entity))
                curve->closed = true;
            break;
        case TypeAllEntity:
            if (auto* compound = dynamic_cast<CAllEntity*>(entity))
                compound->SetClosed(1);
            break;
        default:
            break;
        }
    }
    DeleteAll(*document, replaced);
    // The closed flags are set directly on the entities, past the document, so the change is
    // reported to it here.
    document->SetModified(1);
    window->RefreshView();
}

void EditController::ConvertEntities()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->ReleaseTool();
    EntityPtrList converted;
    // The loop walks the entities selected at the start. Replacements added on the way are not in
    // this list, so a new curve is not turned back into a polyline in the same run.
    const EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        std::unique_ptr<CEntity> other;
        if (entity->GetType() == TypeBreakLine) {
            if (auto* polyline = dynamic_cast<CBreakLine*>(entity))
                other = polyline->ToCurveline();
        } else if (entity->GetType() == TypeCurveline) {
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

void EditController::Compose()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || !IsSelectMode() || document->selection.empty())
        return;
    const EntityPtrList selection = document->selection;
    // All or nothing: two arcs and a group leave the drawing, the selection and the tool
    // untouched.
    if (!std::all_of(selection.begin(), selection.end(), IsComposable))
        return;
    window->ReleaseTool();
    auto compound = std::make_unique<CAllEntity>(selection);
    // The plain pointer is taken before the move, which leaves compound null; it is needed below
    // to select the new entity.
    CEntity* added = compound.get();
    document->AddEntity(std::move(compound));
    // The parts go only after the compound has been built from them.
    DeleteAll(*document, selection);
    // The old selection names deleted parts, so it is emptied before the compound becomes the one
    // selected entity.
    document->ClearSelection();
    document->hotEntity = nullptr;
    document->selection.push_back(added);
    window->RefreshView();
}

void EditController::Decompose()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || !IsSelectMode() || document->selection.empty())
        return;
    window->ReleaseTool();
    const EntityPtrList selection = document->selection;
    for (CEntity* entity : selection) {
        const auto* compound =
            entity && entity->GetType() == TypeAllEntity ? dynamic_cast<CAllEntity*>(entity) : nullptr;
        // Unlike Compose, a mixed selection is accepted: compounds are taken apart and other
        // entities are passed over.
        if (!compound)
            continue;
        // The parts are read from the compound, so it is deleted only afterwards.
        document->AddCompoundParts(*compound);
        document->DeleteEntity(entity);
    }
    window->RefreshView();
}

void EditController::MoveCopy()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    window->MoveCopySelection(*document, window->GetDrawMode());
    window->RefreshView();
}

void EditController::EntityProperties()
{
    if (Tvklfm* window = frame_.ActiveVklfm())
        window->mniEntitypropClick();
}

void EditController::ExtractFillEntities()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || !IsSelectMode())
        return;
    const CEntity* entity = SoleSelected(*document);
    // The view is refreshed only when AddBrushTileEntities returns true.
    if (entity && document->AddBrushTileEntities(entity->GetCusBrushPtr()))
        window->RefreshView();
}

void EditController::PasteEntities(const CVklPos& point)
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    const CVklDrawMode dm = window->GetDrawMode();
    // Plain pointers for the box calculation; the clipboard keeps ownership and must not change
    // while this list is in use.
    EntityPtrList clipboard;
    for (const auto& entity : clipboard_)
        clipboard.push_back(entity.get());
    CBoundRect box;
    GetEntitiesBoundRect(clipboard, box);
    // Each copy gets the same pair of points, centre and target, so the entities keep their
    // positions relative to one another. With the centre at (15, 40) and the target at (100, 100),
    // the whole set moves by (85, 60).
    const CVklPos centre((box.minX + box.maxX) * 0.5, (box.minY + box.maxY) * 0.5);
    window->ReleaseTool();
    document->ClearSelection();
    for (const CEntity* entity : clipboard) {
        if (!entity)
            continue;
        // The clipboard's entity is cloned again rather than handed over, so the same contents can
        // be pasted any number of times.
        std::unique_ptr<CEntity> copy = entity->Clone();
        // Taken before the move empties copy; the document owns the entity from then on, and this
        // pointer is used to move and select it.
        CEntity* placed = copy.get();
        document->AddEntity(std::move(copy));
        placed->MoveOrStretch(dm, centre, point, 2);
        document->selection.push_back(placed);
    }
    // One snapshot after the loop makes the paste a single undo step, with the copies already at
    // their final place.
    window->PushUndoSnapshot(*document);
    window->RefreshView();
}

} // namespace vkl
