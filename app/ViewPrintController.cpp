/*
 * Puts the view and output commands of the main window to work on the active drawing. The
 * constructor builds one export dialog, kept for later exports, and binds the handlers. The
 * methods ask the IMainFrame for the active window or document when they run, and leave the
 * drawing alone without one, because it can change or be missing between two commands. The
 * handlers capture this, so the controller has to stay alive as long as the command table, the
 * button or the dialog can call it.
 */
#include "app/ViewPrintController.h"

#include "app/Vklpublicvar.h"
#include "commands/window/Tvklfm.h"
#include "document/PictureExport.h"
#include "document/TVklGra.h"
#include "document/forms/FileDialogCompletion.h"
#include "document/forms/Tsetvklgrafm.h"
#include "document/forms/ViewSwitches.h"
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
// The inverse of the other factor, so one step in and one step out bring the divisor back, apart
// from rounding: 0.9 x (1 / 0.9) = 1.
constexpr double kZoomOutFactor = 1.0 / 0.9;

// The picture types of the export dialog, and the one proposed.
const char* const kPictureTypes[] = {"emf", "bmp", "jpg", "png", "gif", "tiff"};
// Has to stay equal to kPictureTypes[1], since the constructor selects the filter at index 1 and
// sets this suffix beside it.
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
    // ScreenToDrawing() has replaced x and y by drawing coordinates, which is what the zoom's
    // fixed point is given in.
    window.ZoomAtPoint(CVklPos(x, y), factor);
}

using Id = vkl::MainCommand;

} // namespace

namespace vkl {

ViewPrintController::ViewPrintController(IMainFrame& frame, MainCommandTable& commands, QToolButton& pickFrames)
    : frame_(frame), pickFrames_(pickFrames)
{
    exportDialog_ = new QFileDialog(&frame_.FrameWidget());
    exportDialog_->setObjectName(QStringLiteral("saveemfdlg"));
    exportDialog_->setAcceptMode(QFileDialog::AcceptSave);
    exportDialog_->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const char* type : kPictureTypes)
        filters << QStringLiteral("%1 (*.%1)").arg(QString::fromLatin1(type));
    exportDialog_->setNameFilters(filters);
    exportDialog_->selectNameFilter(filters.at(1));
    exportDialog_->setDefaultSuffix(kDefaultPictureType);
    CloseCompletionWhenFinished(*exportDialog_);
    // A name typed without an extension gets the chosen type's.
    QObject::connect(exportDialog_, &QFileDialog::filterSelected, exportDialog_, [this](const QString& filter) {
        // From "png (*.png)" the pattern takes "png". This covers later choices of the user; the
        // suffix for the first filter is set above.
        const QRegularExpressionMatch type = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
        if (type.hasMatch())
            exportDialog_->setDefaultSuffix(type.captured(1));
    });

    // ZoomOut takes the factor below 1, which shrinks the divisor and so enlarges the drawing, and
    // ZoomIn takes the other; the ids read the other way round.
    commands.SetHandler(Id::ZoomOut, [this] { ZoomBy(kZoomInFactor); });
    commands.SetHandler(Id::ZoomIn, [this] { ZoomBy(kZoomOutFactor); });
    commands.SetHandler(Id::FillForm, [this] { FillForm(); });
    // The display menu's "满屏显示" is the tool bar's "满屏".
    commands.SetHandler(Id::FillFormItem, [&commands] { commands.Trigger(Id::FillForm); });
    commands.SetHandler(Id::PreviousZoom, [this] { PreviousZoom(); });
    pickFrames_.setCheckable(true);
    pickFrames_.setChecked(frame_.FrameSwitches().framePickMode);
    QObject::connect(&pickFrames_, &QToolButton::clicked, &pickFrames_, [this] { TogglePickFrames(); });
    commands.SetHandler(Id::DrawingSettings, [this] { DrawingSettings(); });
    commands.SetHandler(Id::Preview, [this] { Preview(); });
    commands.SetHandler(Id::Print, [this] { Print(); });
    commands.SetHandler(Id::ExportPicture, [this] { ExportPicture(); });
    commands.SetHandler(Id::CopyAsPicture, [this] { CopyAsPicture(); });
}

void ViewPrintController::ZoomBy(double factor)
{
    if (Tvklfm* window = frame_.ActiveVklfm())
        ZoomAboutVisibleCentre(*window, factor);
}

void ViewPrintController::FillForm()
{
    Tvklfm* window = frame_.ActiveVklfm();
    if (!window)
        return;
    // Saved before the fit changes FZoom, or the zoom to go back to would be lost.
    window->FPrevZoom = window->FZoom;
    window->FitToWindow();
}

void ViewPrintController::PreviousZoom()
{
    if (Tvklfm* window = frame_.ActiveVklfm())
        window->TogglePreviousZoom();
}

// A checkable button has already flipped itself when clicked arrives. With no window the switch
// stays as it was, so the last line sets the button back; setChecked() emits no clicked, so the
// method isn't entered again.
void ViewPrintController::TogglePickFrames()
{
    Tvklfm* window = frame_.ActiveVklfm();
    if (window) {
        frame_.FrameSwitches().framePickMode = !frame_.FrameSwitches().framePickMode;
        window->RefreshView();
    }
    // The button shows the switch as it stands.
    pickFrames_.setChecked(frame_.FrameSwitches().framePickMode);
}

void ViewPrintController::DrawingSettings()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    // The form's entity list can delete entities.
    window->ReleaseTool();
    {
        // The inner block destroys the form before the view is refreshed.
        Tsetvklgrafm form(&frame_.FrameWidget(), document, frame_.FramePrinter(), &frame_.FrameSwitches());
        form.setObjectName(QStringLiteral("setvklgrafm"));
        form.exec();
    }
    window->RefreshView();
}

void ViewPrintController::Preview()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    // The preview gets callbacks instead of a window; each looks up the active window or document
    // afresh when it is called.
    PreviewCommands commands;
    commands.drawingSettings = [this] { DrawingSettings(); };
    commands.print = [this] { Print(); };
    commands.refreshView = [this] {
        if (Tvklfm* active = frame_.ActiveVklfm())
            active->RefreshView();
    };
    {
        Tpreviewfm preview(&frame_.FrameWidget(), document, frame_.FramePrinter(), std::move(commands));
        preview.exec();
    }
    window->RefreshView();
}

void ViewPrintController::Print()
{
    if (TVklGra* document = frame_.ActiveDocument())
        RunPrint(&frame_.FrameWidget(), *document, frame_.FramePrinter(), ApplicationTitle());
}

void ViewPrintController::ExportPicture()
{
    Tvklfm* window = frame_.ActiveVklfm();
    const TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    // The drawing's own name is proposed; a drawing that never had a file
    // proposes none.
    const QString name = document->hasFile ? QFileInfo(document->fileName).completeBaseName() : QString();
    exportDialog_->selectFile(name);
    QString path;
    // The path is used only when the dialog reports success; the repaint below follows a cancelled
    // dialog too.
    if (frame_.ExecuteFileDialog(*exportDialog_, path))
        ExportPictureFile(*document, path);
    window->paintbox->repaint();
}

// Needs a document but no window, as nothing in the view changes.
void ViewPrintController::CopyAsPicture()
{
    if (const TVklGra* document = frame_.ActiveDocument())
        CopyBitmapToClipboard(*document, frame_.FrameClipboard());
}

} // namespace vkl
