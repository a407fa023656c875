// The main window's document commands: new drawing, open, the sample and
// autosave folders, save and save as, the creation of the document windows,
// the autosave pacing tick and the paste of the application clipboard.
#include "app/TfmZqvklMain.h"

#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "document/forms/FileDialogCompletion.h"
#include "document/forms/Tsetvklgrafm.h"
#include "entities/core/EntityListHelpers.h"
#include "foundation/base/Prompt.h"
#include "foundation/io/AppPaths.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolButton>

#include <exception>

namespace {

const QString kDrawingExtension = QStringLiteral(".vkl");

// The name of a new drawing: "平面图" and a number.
QString NewDrawingName(int number)
{
    return QStringLiteral("平面图") + QString::number(number);
}

// The path with its extension (the part of the file name from its last dot)
// replaced by ".vkl"; a name without a dot gets it appended.
QString WithDrawingExtension(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() && !info.fileName().endsWith(u'.'))
        return path + kDrawingExtension;
    return path.left(path.size() - suffix.size() - 1) + kDrawingExtension;
}

bool HasDrawingExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return !suffix.isEmpty() && QLatin1Char('.') + suffix.toLower() == kDrawingExtension;
}

// An open dialog on drawing files in a folder, as the sample and autosave
// commands show it.
void SetUpFolderDialog(QFileDialog& dialog, const QString& folder)
{
    dialog.setObjectName(QStringLiteral("FolderOpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(folder);
    dialog.setNameFilters({QStringLiteral("vkl (*.vkl)")});
    dialog.selectNameFilter(dialog.nameFilters().front());
    vkl::CloseCompletionWhenFinished(dialog);
}

} // namespace

void TfmZqvklMain::BuildFileDialogs()
{
    OpenDialog = new QFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setDefaultSuffix(QStringLiteral("vkl"));
    OpenDialog->setNameFilters({QStringLiteral("vkl (*.vkl)"), QStringLiteral("All (*)")});
    vkl::CloseCompletionWhenFinished(*OpenDialog);

    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setDefaultSuffix(QStringLiteral("vkl"));
    SaveDialog->setNameFilters({QStringLiteral("vkl (*.vkl)")});
    // The dialog asks before it replaces a file it was given the name of.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    vkl::CloseCompletionWhenFinished(*SaveDialog);
}

void TfmZqvklMain::ConnectDocumentCommands()
{
    connect(actFileNew, &QAction::triggered, this, &TfmZqvklMain::actFileNewExecute);
    connect(actFileOpen, &QAction::triggered, this, &TfmZqvklMain::actFileOpenExecute);
    connect(actFileSave, &QAction::triggered, this, &TfmZqvklMain::actFileSaveExecute);
    connect(actFileSaveAs, &QAction::triggered, this, &TfmZqvklMain::actFileSaveAsExecute);
    connect(menuOpenSample, &QAction::triggered, this, &TfmZqvklMain::menuOpenSampleClick);
    connect(menuOpenAutoSavefile, &QAction::triggered, this, &TfmZqvklMain::menuOpenAutoSavefileClick);
    connect(this, &TfmZqvklMain::openDocumentRequested, this, &TfmZqvklMain::OpenDocumentFile);
}

void TfmZqvklMain::SetFileDialogRunner(FileDialogRunner runner)
{
    fileDialogRunner_ = std::move(runner);
}

bool TfmZqvklMain::ExecuteFileDialog(QFileDialog& dialog, QString& file)
{
    if (fileDialogRunner_)
        return fileDialogRunner_(dialog, file);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    file = files.front();
    return true;
}

Tvklfm* TfmZqvklMain::ActiveVklfm() const
{
    QMdiSubWindow* window = ActiveDocumentWindow();
    return window ? qobject_cast<Tvklfm*>(window->widget()) : nullptr;
}

TVklGra* TfmZqvklMain::ActiveDocument() const
{
    Tvklfm* window = ActiveVklfm();
    return window ? window->GetDocument() : nullptr;
}

QString TfmZqvklMain::SampleFolder() const
{
    return AppDir() + QStringLiteral("平面图示例");
}

QString TfmZqvklMain::AutoSaveFolder() const
{
    return AppDir() + Tvklfm::AutoSaveFolderName();
}

void TfmZqvklMain::actFileNewExecute()
{
    // Windows being closed are hidden until they go.
    int open = 0;
    for (const QMdiSubWindow* window : MdiClient->subWindowList()) {
        if (!window->isHidden())
            ++open;
    }
    const QString name = NewDrawingName(open + 1);
    auto document = std::make_unique<TVklGra>();
    bool confirmed = false;
    {
        // The drawing's settings before anything else; its entity list has
        // nothing to show yet.
        Tsetvklgrafm form(this, document.get());
        form.setObjectName(QStringLiteral("setvklgrafm"));
        form.SetPageShown(form.tabentitylist, false);
        form.SetActivePage(form.PagevklSet->widget(0));
        confirmed = form.exec() == QDialog::Accepted;
    }
    if (confirmed)
        CreateChildWindow(std::move(document), name);
}

void TfmZqvklMain::actFileOpenExecute()
{
    QString path;
    if (ExecuteFileDialog(*OpenDialog, path))
        OpenDocumentFile(path);
}

Tvklfm* TfmZqvklMain::OpenDocumentFile(const QString& path)
{
    if (!PathExists(path)) {
        vkl::ShowMessage(path + QStringLiteral("\n找不到要打开的文件\n请检查文件名是否正确，再重新打开！"),
                         QStringLiteral("打开文件"), vkl::PromptIcon::Information);
        return nullptr;
    }
    // The file is listed before it is read: one that fails to load stays
    // at the top of the list.
    AddRecentFile(FRecentFiles, RecentFilesIniPath(), path);
    auto document = std::make_unique<TVklGra>();
    // A file that cannot be read has told the user why.
    if (!document->LoadFromFile(path))
        return nullptr;
    return CreateChildWindow(std::move(document), path);
}

Tvklfm* TfmZqvklMain::CreateChildWindow(std::unique_ptr<TVklGra> document, const QString& title)
{
    auto* window = new Tvklfm(nullptr, std::move(document));
    window->setWindowTitle(title);
    window->FFileName = title;
    QMdiSubWindow* child = MdiClient->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowIcon(windowIcon());
    actEditCopy->setEnabled(true);
    actEditCut->setEnabled(true);
    child->showMaximized();
    // The window must have its final size before the sheet is fitted in.
    if (child->layout())
        child->layout()->activate();
    if (window->layout())
        window->layout()->activate();
    window->FitToWindow();
    return window;
}

void TfmZqvklMain::DocumentWindowActivated(QMdiSubWindow* window)
{
    // Null when the area merely lost the activation (another application,
    // a dialog): the same window coming back keeps its tool.
    if (!window || !qobject_cast<Tvklfm*>(window->widget()))
        return;
    // A tool chosen with no drawing open goes to the first window. Another
    // window gets a fresh select tool: what the old tool picked belongs to
    // the drawing left behind.
    const bool otherWindow = toolWindow_ && toolWindow_ != window;
    toolWindow_ = window;
    if (CurrentCommand && !otherWindow)
        return;
    RunToolCommand(QStringLiteral("modifymoveExecute"));
}

void TfmZqvklMain::actFileSaveExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    if (!document->Save(window->FFileName))
        SaveWindowAs(*window);
    window->paintbox->repaint();
}

void TfmZqvklMain::actFileSaveAsExecute()
{
    Tvklfm* window = ActiveVklfm();
    if (!window || !window->GetDocument())
        return;
    SaveWindowAs(*window);
    window->paintbox->repaint();
}

void TfmZqvklMain::SaveWindowAs(Tvklfm& window)
{
    QString chosen;
    if (!ExecuteFileDialog(*SaveDialog, chosen))
        return;
    const QString path = SaveAsFile(*window.GetDocument(), chosen);
    if (path.isEmpty())
        return;
    window.setWindowTitle(path);
    window.FFileName = path;
}

QString TfmZqvklMain::SaveAsFile(TVklGra& document, const QString& path)
{
    QString target = path;
    if (!HasDrawingExtension(target)) {
        vkl::ShowMessage(QStringLiteral("后缀名应该为.vkl！"), QStringLiteral("提示"), vkl::PromptIcon::Information);
        target = WithDrawingExtension(target);
        // The save dialog asked about the name it was given, not about this
        // one: a drawing already there is replaced only when the user says
        // so.
        if (PathExists(target) &&
            !vkl::AskYesNo(QFileInfo(target).fileName() + QStringLiteral(" 已存在。\n要替换它吗？"),
                           QStringLiteral("确认另存为"), vkl::PromptAnswer::No))
            return {};
    }
    // A failed write has told the user why and leaves the drawing as it was.
    if (!document.SaveAs(target))
        return {};
    AddRecentFile(FRecentFiles, RecentFilesIniPath(), target);
    return target;
}

void TfmZqvklMain::OpenFromFolder(const QString& folder)
{
    try {
        QFileDialog dialog(this);
        SetUpFolderDialog(dialog, folder);
        QString path;
        if (ExecuteFileDialog(dialog, path))
            OpenDocumentFile(path);
    } catch (const std::exception&) {
        vkl::ShowMessage(QStringLiteral("不能打开此文件!"), QStringLiteral("警告"), vkl::PromptIcon::Warning);
    }
}

void TfmZqvklMain::menuOpenSampleClick()
{
    OpenFromFolder(SampleFolder());
}

void TfmZqvklMain::menuOpenAutoSavefileClick()
{
    OpenFromFolder(AutoSaveFolder());
}

void TfmZqvklMain::TimeSaveTimer()
{
    TimeSave->stop();
}

void TfmZqvklMain::PasteEntities(const CVklPos& point)
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    const CVklDrawMode dm = window->GetDrawMode();
    vkl::EntityPtrList clipboard;
    for (const auto& entity : FClipEntities)
        clipboard.push_back(entity.get());
    CBoundRect box;
    GetEntitiesBoundRect(clipboard, box);
    const CVklPos centre((box.minX + box.maxX) * 0.5, (box.minY + box.maxY) * 0.5);
    window->ReleaseTool();
    document->ClearSelection();
    for (const CEntity* entity : clipboard) {
        if (!entity)
            continue;
        std::unique_ptr<CEntity> copy = entity->Clone();
        CEntity* placed = copy.get();
        document->AddEntity(std::move(copy));
        placed->MoveOrStretch(dm, centre, point, 2);
        document->selection.push_back(placed);
    }
    window->PushUndoSnapshot(*document);
    window->RefreshView();
}

bool TfmZqvklMain::TriggerCommand(const QString& name)
{
    QAction* action = findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    if (!action)
        action = MenuItem(name);
    if (!action)
        return false;
    action->trigger();
    return true;
}
