// The main window's view, print and export commands: zoom about the centre
// of the visible part, fit and the previous zoom, the pick-frame display,
// the drawing settings, the print preview, printing, picture export and the
// picture copy of the selection.
#include "app/TfmZqvklMain.h"

#include "app/Vklpublicvar.h"
#include "commands/window/Tvklfm.h"
#include "commands/window/ViewSwitches.h"
#include "document/PictureExport.h"
#include "document/TVklGra.h"
#include "document/forms/FileDialogCompletion.h"
#include "document/forms/Tsetvklgrafm.h"
#include "document/print/DocumentPrinting.h"
#include "document/print/PrinterLayer.h"
#include "document/print/Tpreviewfm.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Zoom factors of "放大" and "缩小": the window's zoom divisor is multiplied
// by them.
constexpr double kZoomInFactor = 0.9;
constexpr double kZoomOutFactor = 1.0 / 0.9;

// The picture types of the export dialog, and the one proposed.
const char* const kPictureTypes[] = {"emf", "bmp", "jpg", "png", "gif", "tiff"};
const QString kDefaultPictureType = QStringLiteral("bmp");

// Zooms the window about the centre of its visible part.
void ZoomAboutVisibleCentre(Tvklfm& window, double factor)
{
    // The visible centre in whole pixels.
    // NOLINTBEGIN(bugprone-integer-division)
    double x = window.paintbox->width() / 2 + window.GetHScrollPos();
    double y = window.paintbox->height() / 2 + window.GetVScrollPos();
    // NOLINTEND(bugprone-integer-division)
    window.ScreenToDrawing(x, y);
    window.ZoomAtPoint(CVklPos(x, y), factor);
}

} // namespace

void TfmZqvklMain::ConnectViewCommands()
{
    saveemfdlg = new QFileDialog(this);
    saveemfdlg->setObjectName(QStringLiteral("saveemfdlg"));
    saveemfdlg->setAcceptMode(QFileDialog::AcceptSave);
    saveemfdlg->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const char* type : kPictureTypes)
        filters << QStringLiteral("%1 (*.%1)").arg(QString::fromLatin1(type));
    saveemfdlg->setNameFilters(filters);
    saveemfdlg->selectNameFilter(filters.at(1));
    saveemfdlg->setDefaultSuffix(kDefaultPictureType);
    vkl::CloseCompletionWhenFinished(*saveemfdlg);
    // A name typed without an extension gets the chosen type's.
    connect(saveemfdlg, &QFileDialog::filterSelected, saveemfdlg, [this](const QString& filter) {
        const QRegularExpressionMatch type = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
        if (type.hasMatch())
            saveemfdlg->setDefaultSuffix(type.captured(1));
    });

    connect(actZoomOut, &QAction::triggered, this, &TfmZqvklMain::actZoomOutExecute);
    connect(actZoomin, &QAction::triggered, this, &TfmZqvklMain::actZoominExecute);
    connect(actFillformShow, &QAction::triggered, this, &TfmZqvklMain::actFillformShowExecute);
    // The display menu's "满屏显示" is the tool bar's "满屏".
    connect(fillformmenu, &QAction::triggered, actFillformShow, &QAction::trigger);
    connect(actRedobili, &QAction::triggered, this, &TfmZqvklMain::actRedobiliExecute);
    butPicktext->setCheckable(true);
    butPicktext->setChecked(FramePickMode);
    connect(butPicktext, &QToolButton::clicked, this, &TfmZqvklMain::butPicktextClick);
    connect(vklgraset, &QAction::triggered, this, &TfmZqvklMain::vklgrasetExecute);
    connect(actPreview, &QAction::triggered, this, &TfmZqvklMain::actPreviewExecute);
    connect(actPrint, &QAction::triggered, this, &TfmZqvklMain::actPrintExecute);
    connect(actSaveEmf, &QAction::triggered, this, &TfmZqvklMain::actSaveEmfExecute);
    connect(CopyTobmpmenu, &QAction::triggered, this, &TfmZqvklMain::CopyTobmpmenuClick);
}

void TfmZqvklMain::actZoomOutExecute()
{
    if (Tvklfm* window = ActiveVklfm())
        ZoomAboutVisibleCentre(*window, kZoomInFactor);
}

void TfmZqvklMain::actZoominExecute()
{
    if (Tvklfm* window = ActiveVklfm())
        ZoomAboutVisibleCentre(*window, kZoomOutFactor);
}

void TfmZqvklMain::actFillformShowExecute()
{
    Tvklfm* window = ActiveVklfm();
    if (!window)
        return;
    window->FPrevZoom = window->FZoom;
    window->FitToWindow();
}

void TfmZqvklMain::actRedobiliExecute()
{
    if (Tvklfm* window = ActiveVklfm())
        window->TogglePreviousZoom();
}

void TfmZqvklMain::butPicktextClick()
{
    Tvklfm* window = ActiveVklfm();
    if (window) {
        FramePickMode = !FramePickMode;
        window->RefreshView();
    }
    // The button shows the switch as it stands.
    butPicktext->setChecked(FramePickMode);
}

void TfmZqvklMain::vklgrasetExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    // The form's entity list can delete entities.
    window->ReleaseTool();
    {
        Tsetvklgrafm form(this, document);
        form.setObjectName(QStringLiteral("setvklgrafm"));
        form.exec();
    }
    window->RefreshView();
}

void TfmZqvklMain::actPreviewExecute()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    vkl::PreviewCommands commands;
    commands.drawingSettings = [this] { vklgrasetExecute(); };
    commands.print = [this] { PrintActiveDocument(); };
    commands.refreshView = [this] {
        if (Tvklfm* active = ActiveVklfm())
            active->RefreshView();
    };
    {
        Tpreviewfm preview(this, document, std::move(commands));
        preview.exec();
    }
    window->RefreshView();
}

void TfmZqvklMain::actPrintExecute()
{
    PrintActiveDocument();
}

void TfmZqvklMain::PrintActiveDocument()
{
    if (TVklGra* document = ActiveDocument())
        vkl::RunPrint(this, *document, CurrentPrinter, ApplicationTitle());
}

void TfmZqvklMain::actSaveEmfExecute()
{
    Tvklfm* window = ActiveVklfm();
    const TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    // The drawing's own name is proposed; a drawing that never had a file
    // proposes none.
    const QString name = document->hasFile ? QFileInfo(document->fileName).completeBaseName() : QString();
    saveemfdlg->selectFile(name);
    QString path;
    if (ExecuteFileDialog(*saveemfdlg, path))
        ExportPictureFile(*document, path);
    window->paintbox->repaint();
}

void TfmZqvklMain::CopyTobmpmenuClick()
{
    if (const TVklGra* document = ActiveDocument())
        CopyBitmapToClipboard(*document);
}
