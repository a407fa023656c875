// The document window's popup menu and the move-copy of the selection.
#include "commands/window/Tvklfm.h"

#include "commands/dialogs/Tmovefm.h"
#include "commands/tools/IDocumentWindowHost.h"
#include "commands/tools/ShowEntityProperties.h"
#include "document/PictureExport.h"
#include "document/TVklGra.h"
#include "document/forms/Tsetvklgrafm.h"
#include "entities/core/EntityTypes.h"
#include "foundation/base/Prompt.h"

#include <QAction>

namespace {

// Hands a command name to the main window, which does the work; without an installed host the menu
// item does nothing.
void RunMainCommand(const char* name)
{
    if (vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost())
        host->TriggerMainCommand(QString::fromLatin1(name));
}

} // namespace

// Sets the enabled state of the items that depend on the selection or on an installed command,
// afresh at every popup. Without a document the selection counts as empty, so the four grouping
// items end up disabled.
void Tvklfm::vklfmpopupPopup()
{
    const vkl::EntityPtrList selection = FDocument ? FDocument->selection : vkl::EntityPtrList();
    const bool several = selection.size() > 1;
    mniZuhe->setEnabled(several);
    mniHecheng->setEnabled(several);
    // Both start disabled because the actions keep their state from the last popup and the loop
    // below only ever enables.
    mniCancelzuhe->setEnabled(false);
    mniFenjie->setEnabled(false);
    for (const CEntity* entity : selection) {
        if (!entity)
            continue;
        if (entity->GetType() == vkl::TypeZuhe) {
            mniCancelzuhe->setEnabled(true);
            break;
        }
        if (entity->GetType() == vkl::TypeAllEntity)
            mniFenjie->setEnabled(true);
    }
    mniRota->setEnabled(static_cast<bool>(RotateCommand()));
    mniZoom->setEnabled(static_cast<bool>(ScaleCommand()));
}

void Tvklfm::mniCopy1Click()
{
    RunMainCommand("actEditCopy");
}

void Tvklfm::mniCopybmpToClipClick()
{
    if (FDocument)
        CopyBitmapToClipboard(*FDocument);
}

void Tvklfm::mniCutClick()
{
    RunMainCommand("actEditCut");
}

void Tvklfm::mniPasteClick()
{
    // The paste point is the pointer's last tracked position in drawing units. Moves that pan the
    // view return before updating it.
    if (vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost())
        host->PasteEntities(FMousePos);
}

void Tvklfm::mniDelClick()
{
    RunMainCommand("actEditDelete");
}

void Tvklfm::mniAllselClick()
{
    RunMainCommand("actAllsel");
}

void Tvklfm::mniMovecopy1Click()
{
    if (!FDocument)
        return;
    MoveCopySelection(*FDocument, GetDrawMode());
    RefreshView();
}

void Tvklfm::RunSelectionDialog(const SelectionDialogCommand& command)
{
    // An empty std::function throws when called, so the command is tested here as well as in the
    // menu's enabling.
    if (!FDocument || !command)
        return;
    command(*FDocument, GetDrawMode());
    RefreshView();
}

void Tvklfm::mniRotaClick()
{
    RunSelectionDialog(RotateCommand());
}

void Tvklfm::mniZoomClick()
{
    RunSelectionDialog(ScaleCommand());
}

void Tvklfm::mniZuheClick()
{
    RunMainCommand("zuhemenu");
}

void Tvklfm::mniCancelzuheClick()
{
    RunMainCommand("cancelzuhemenu");
}

void Tvklfm::mniHechengClick()
{
    RunMainCommand("hechengsubmenu");
}

void Tvklfm::mniFenjieClick()
{
    RunMainCommand("fenjiesubmenu");
}

void Tvklfm::mniSavetukuClick()
{
    RunMainCommand("menusavetuku");
}

void Tvklfm::mniSavecusbrushClick()
{
    RunMainCommand("mniSavebsStyle");
}

void Tvklfm::mniEntiyilistClick()
{
    if (!FDocument)
        return;
    // The list can delete entities.
    ReleaseTool();
    {
        // Only the entity list and the layers, the layers first.
        Tsetvklgrafm form(this, FDocument.get());
        form.SetPageShown(form.tabvklset, false);
        form.SetPageShown(form.tabframe, false);
        form.SetPageShown(form.tabentitylist, true);
        form.SetPageShown(form.tablayer, true);
        form.SetActivePage(form.tablayer);
        form.exec();
    }
    // The form holds a raw pointer to the document, so the block above ends its life before the
    // view is rebuilt. This runs however the dialog was closed.
    RefreshView();
}

void Tvklfm::mniEntitypropClick()
{
    vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
    if (!FDocument || !host || !host->IsSelectToolDown())
        return;
    if (FDocument->selection.empty()) {
        vkl::ShowMessage(QStringLiteral("至少选择一个图元!"), QStringLiteral("提示"), vkl::PromptIcon::Warning);
        return;
    }
    // The list is a copy but its pointers are the document's own entities, so confirmed changes
    // show in the document at once. The snapshot is taken after them because the newest snapshot
    // mirrors the current state.
    const vkl::EntityPtrList entities = FDocument->selection;
    // Confirmed changes are an edit of their own.
    if (ShowEntityProperties(entities))
        PushUndoSnapshot(*FDocument);
    RefreshView();
}

// The dialog fills in the offset and the count through the pointers it is given. Count 0 moves the
// selected entities themselves; a positive count leaves them in place and adds clones.
void Tvklfm::MoveCopySelection(TVklGra& document, const CVklDrawMode& dm)
{
    double offsets[2] = {0.0, 0.0};
    std::int32_t copies = 0;
    Tmovefm dialog(this, offsets, &copies);
    dialog.setWindowTitle(QStringLiteral("平移复制"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CVklPos origin(0.0, 0.0);
    const CVklPos offset(offsets[0], offsets[1]);
    // A copy of the list, so that nothing AddEntity does to the document's selection can disturb
    // the loop.
    const vkl::EntityPtrList selection = document.selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        if (copies == 0) {
            entity->MoveOrStretch(dm, origin, offset, 2);
            continue;
        }
        // A chain: each copy is the previous one moved on by the offset.
        const CEntity* previous = entity;
        // With offset (10, 0) and 3 copies, an entity at x = 0 stays there and its copies land at
        // 10, 20 and 30.
        for (std::int32_t k = 0; k < copies; ++k) {
            std::unique_ptr<CEntity> copy = previous->Clone();
            copy->MoveOrStretch(dm, origin, offset, 2);
            // Taken before the move below, which leaves `copy` empty. The next round clones
            // through this pointer, so it relies on the document keeping the added entity alive.
            previous = copy.get();
            document.AddEntity(std::move(copy));
        }
    }
    document.SetModified(1);
}
