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
    if (!FDocument)
        return;
    vkl::UndoHistory& history = FDocument->History();
    history.Push(document);

    vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
    if (host && !host->IsSaveTimerActive()) {
        WriteAutoSaveCopy(history.Newest());
        host->StartSaveTimer();
    }
}

int Tvklfm::SnapshotCount() const
{
    return FDocument ? FDocument->History().Count() : 0;
}

int Tvklfm::UndoPosition() const
{
    return FDocument ? FDocument->History().Position() : 0;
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
    FDocument->RestoreSnapshot(snapshot);
    RefreshView();
}

void Tvklfm::UndoSnapshot()
{
    if (!FDocument)
        return;
    if (const TVklGra* snapshot = FDocument->History().Undo())
        ReplaceDocument(*snapshot);
}

void Tvklfm::RedoSnapshot()
{
    if (!FDocument)
        return;
    if (const TVklGra* snapshot = FDocument->History().Redo())
        ReplaceDocument(*snapshot);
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
