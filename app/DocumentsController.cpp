#include "app/DocumentsController.h"

#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "document/forms/FileDialogCompletion.h"
#include "document/forms/Tsetvklgrafm.h"
#include "foundation/base/Prompt.h"
#include "foundation/io/AppPaths.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <exception>

namespace {

const QString kDrawingExtension = QStringLiteral(".vkl");
// Interval of the autosave pacing timer.
constexpr int kTimeSaveMs = 60000;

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

using Id = vkl::MainCommand;

} // namespace

namespace vkl {

DocumentsController::DocumentsController(IMainFrame& frame, MainCommandTable& commands)
    : frame_(frame), commands_(commands)
{
    QWidget& owner = frame_.FrameWidget();
    saveTimer_ = new QTimer(&owner);
    saveTimer_->setObjectName(QStringLiteral("TimeSave"));
    saveTimer_->setInterval(kTimeSaveMs);
    QObject::connect(saveTimer_, &QTimer::timeout, saveTimer_, [this] { TimeSaveTimer(); });
    saveTimer_->start();

    openDialog_ = new QFileDialog(&owner);
    openDialog_->setObjectName(QStringLiteral("OpenDialog"));
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    openDialog_->setDefaultSuffix(QStringLiteral("vkl"));
    openDialog_->setNameFilters({QStringLiteral("vkl (*.vkl)"), QStringLiteral("All (*)")});
    CloseCompletionWhenFinished(*openDialog_);

    saveDialog_ = new QFileDialog(&owner);
    saveDialog_->setObjectName(QStringLiteral("SaveDialog"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    saveDialog_->setDefaultSuffix(QStringLiteral("vkl"));
    saveDialog_->setNameFilters({QStringLiteral("vkl (*.vkl)")});
    // The dialog asks before it replaces a file it was given the name of.
    saveDialog_->setOption(QFileDialog::DontConfirmOverwrite, false);
    CloseCompletionWhenFinished(*saveDialog_);

    commands_.SetHandler(Id::FileNew, [this] { NewDrawing(); });
    commands_.SetHandler(Id::FileOpen, [this] { Open(); });
    commands_.SetHandler(Id::FileSave, [this] { Save(); });
    commands_.SetHandler(Id::FileSaveAs, [this] { SaveAs(); });
    commands_.SetHandler(Id::OpenSample, [this] { OpenFromFolder(SampleFolder()); });
    commands_.SetHandler(Id::OpenAutoSave, [this] { OpenFromFolder(AutoSaveFolder()); });
}

QString DocumentsController::SampleFolder() const
{
    return frame_.AppDir() + QStringLiteral("平面图示例");
}

QString DocumentsController::AutoSaveFolder() const
{
    return frame_.AppDir() + Tvklfm::AutoSaveFolderName();
}

void DocumentsController::NewDrawing()
{
    // Windows being closed are hidden until they go.
    int open = 0;
    for (const QMdiSubWindow* window : frame_.DocumentArea().subWindowList()) {
        if (!window->isHidden())
            ++open;
    }
    const QString name = NewDrawingName(open + 1);
    auto document = std::make_unique<TVklGra>();
    bool confirmed = false;
    {
        // The drawing's settings before anything else; its entity list has
        // nothing to show yet.
        Tsetvklgrafm form(&frame_.FrameWidget(), document.get(), frame_.FramePrinter(), &frame_.FrameSwitches());
        form.setObjectName(QStringLiteral("setvklgrafm"));
        form.SetPageShown(form.tabentitylist, false);
        form.SetActivePage(form.PagevklSet->widget(0));
        confirmed = form.exec() == QDialog::Accepted;
    }
    if (confirmed)
        CreateChildWindow(std::move(document), name);
}

void DocumentsController::Open()
{
    QString path;
    if (frame_.ExecuteFileDialog(*openDialog_, path))
        OpenDocumentFile(path);
}

Tvklfm* DocumentsController::OpenDocumentFile(const QString& path)
{
    if (!PathExists(path)) {
        ShowMessage(path + QStringLiteral("\n找不到要打开的文件\n请检查文件名是否正确，再重新打开！"),
                    QStringLiteral("打开文件"), PromptIcon::Information);
        return nullptr;
    }
    // The file is listed before it is read: one that fails to load stays
    // at the top of the list.
    frame_.RecordRecentFile(path);
    auto document = std::make_unique<TVklGra>();
    // A file that cannot be read has told the user why.
    if (!document->LoadFromFile(path))
        return nullptr;
    return CreateChildWindow(std::move(document), path);
}

Tvklfm* DocumentsController::CreateChildWindow(std::unique_ptr<TVklGra> document, const QString& title)
{
    auto* window = new Tvklfm(nullptr, std::move(document));
    window->SetScreen(frame_.FrameScreen());
    window->SetViewSwitches(&frame_.FrameSwitches());
    window->SetBitmapClipboard(&frame_.FrameClipboard());
    window->setWindowTitle(title);
    window->FFileName = title;
    QMdiSubWindow* child = frame_.DocumentArea().addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowIcon(frame_.FrameWidget().windowIcon());
    commands_.Action(Id::EditCopy)->setEnabled(true);
    commands_.Action(Id::EditCut)->setEnabled(true);
    child->showMaximized();
    // The window must have its final size before the sheet is fitted in.
    if (child->layout())
        child->layout()->activate();
    if (window->layout())
        window->layout()->activate();
    window->FitToWindow();
    return window;
}

void DocumentsController::Save()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    if (!document->Save(window->FFileName))
        SaveWindowAs(*window);
    window->paintbox->repaint();
}

void DocumentsController::SaveAs()
{
    Tvklfm* window = frame_.ActiveVklfm();
    if (!window || !window->GetDocument())
        return;
    SaveWindowAs(*window);
    window->paintbox->repaint();
}

bool DocumentsController::ExecuteSaveDialog(QString& path)
{
    return frame_.ExecuteFileDialog(*saveDialog_, path);
}

void DocumentsController::SaveWindowAs(Tvklfm& window)
{
    QString chosen;
    if (!ExecuteSaveDialog(chosen))
        return;
    const QString path = SaveAsFile(*window.GetDocument(), chosen);
    if (path.isEmpty())
        return;
    window.setWindowTitle(path);
    window.FFileName = path;
}

QString DocumentsController::SaveAsFile(TVklGra& document, const QString& path)
{
    QString target = path;
    if (!HasDrawingExtension(target)) {
        ShowMessage(QStringLiteral("后缀名应该为.vkl！"), QStringLiteral("提示"), PromptIcon::Information);
        target = WithDrawingExtension(target);
        // The save dialog asked about the name it was given, not about this
        // one: a drawing already there is replaced only when the user says
        // so.
        if (PathExists(target) && !AskYesNo(QFileInfo(target).fileName() + QStringLiteral(" 已存在。\n要替换它吗？"),
                                            QStringLiteral("确认另存为"), PromptAnswer::No))
            return {};
    }
    // A failed write has told the user why and leaves the drawing as it was.
    if (!document.SaveAs(target))
        return {};
    frame_.RecordRecentFile(target);
    return target;
}

void DocumentsController::OpenFromFolder(const QString& folder)
{
    try {
        QFileDialog dialog(&frame_.FrameWidget());
        SetUpFolderDialog(dialog, folder);
        QString path;
        if (frame_.ExecuteFileDialog(dialog, path))
            OpenDocumentFile(path);
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("不能打开此文件!"), QStringLiteral("警告"), PromptIcon::Warning);
    }
}

void DocumentsController::TimeSaveTimer()
{
    saveTimer_->stop();
}

bool DocumentsController::IsSaveTimerActive() const
{
    return saveTimer_->isActive();
}

void DocumentsController::StartSaveTimer()
{
    saveTimer_->start();
}

} // namespace vkl
