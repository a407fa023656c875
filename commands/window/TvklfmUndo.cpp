// The document window's undo snapshots, its autosave copies and its close
// query.
#include "commands/window/Tvklfm.h"

#include "commands/tools/CCommand.h"
#include "commands/tools/IDocumentWindowHost.h"
#include "document/TVklGra.h"
#include "foundation/base/Prompt.h"
#include "foundation/base/Utilities.h"

#include <QCloseEvent>

void Tvklfm::PushUndoSnapshot(const TVklGra& document)
{
    std::unique_ptr<TVklGra> copy = document.Clone();
    // The states that were undone can no longer be redone. They go before
    // the oldest is dropped, so that the state the new edit was made on
    // stays among the snapshots.
    const int undone = std::min(FUndoPos, static_cast<int>(FSnapshots.size()));
    FSnapshots.erase(FSnapshots.begin(), FSnapshots.begin() + undone);
    while (static_cast<int>(FSnapshots.size()) >= MaxSnapshots)
        FSnapshots.pop_back();
    FSnapshots.push_front(std::move(copy));
    FUndoPos = 0;

    vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
    if (host && !host->IsSaveTimerActive()) {
        WriteAutoSaveCopy(*FSnapshots.front());
        host->StartSaveTimer();
    }
}

void Tvklfm::WriteAutoSaveCopy(TVklGra& snapshot)
{
    vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
    if (!host)
        return;
    const QString folder = host->AppDir() + AutoSaveFolderName() + QLatin1Char('/');
    const QString path = NextBackupFileName(folder, AutoSaveStem(), QStringLiteral(".vkl"), AutoSaveRing);
    // Writing the copy must not make the snapshot look saved: undo takes the
    // file and modified flags from it.
    const QString fileName = snapshot.fileName;
    const std::uint8_t hasFile = snapshot.hasFile;
    const std::uint8_t modified = snapshot.modified;
    snapshot.SaveToFile(path);
    snapshot.fileName = fileName;
    snapshot.hasFile = hasFile;
    snapshot.modified = modified;
}

void Tvklfm::ReplaceDocument(const TVklGra& snapshot)
{
    // A tool may hold entities of the document about to be replaced: it
    // gives way to a fresh select tool first.
    ReleaseTool();
    std::unique_ptr<TVklGra> restored = snapshot.Clone();
    if (FDocument)
        restored->fileName = FDocument->fileName;
    FDocument = std::move(restored);
    RefreshView();
}

void Tvklfm::UndoSnapshot()
{
    const int count = static_cast<int>(FSnapshots.size());
    if (count < 2 || FUndoPos >= count)
        return;
    if (FUndoPos < count - 1)
        ++FUndoPos;
    ReplaceDocument(*FSnapshots[static_cast<std::size_t>(FUndoPos)]);
}

void Tvklfm::RedoSnapshot()
{
    const int count = static_cast<int>(FSnapshots.size());
    if (count < 2 || FUndoPos < 0)
        return;
    if (FUndoPos > 0)
        --FUndoPos;
    ReplaceDocument(*FSnapshots[static_cast<std::size_t>(FUndoPos)]);
}

bool Tvklfm::FormCloseQuery()
{
    const vkl::PromptAnswer answer =
        vkl::AskYesNoCancel(QStringLiteral("是否保存") + windowTitle() + QStringLiteral("?"), QStringLiteral("退出"));
    if (answer == vkl::PromptAnswer::No)
        return true;
    if (answer != vkl::PromptAnswer::Yes)
        return false;
    bool canClose = true;
    if (FDocument && !FDocument->Save(FFileName)) {
        // Never saved (or the file could not be written): ask for a name. A
        // cancelled dialog or a failed write keeps the window, so that the
        // drawing is not lost.
        canClose = false;
        vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
        QString path;
        if (host && host->ExecuteSaveDialog(path)) {
            const QString written = host->SaveAsFile(*FDocument, path);
            if (FDocument->hasFile && !FDocument->modified) {
                setWindowTitle(written);
                FFileName = written;
                canClose = true;
            }
        }
    }
    paintbox->update();
    return canClose;
}

void Tvklfm::FormClose()
{
    CurrentCommand.reset();
}

void Tvklfm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
