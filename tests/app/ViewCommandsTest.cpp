// The main window's view, print and export commands on a drawing in a
// document window: zoom in and out about the visible centre, fit and the
// previous zoom, the pick-frame switch, printing (with and without a
// printer), the preview and the settings form, picture export and the
// picture copy of the selection.
#include "app/TfmZqvklMain.h"
#include "app/Vklpublicvar.h"
#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"
#include "commands/window/ViewSwitches.h"
#include "document/BitmapClipboard.h"
#include "document/TVklGra.h"
#include "document/forms/Tsetvklgrafm.h"
#include "document/print/PrinterLayer.h"
#include "document/print/Tpreviewfm.h"
#include "entities/core/CLine.h"
#include "support/FakePrinter.h"
#include "support/PrintedDrawing.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vkl::test::FakePrinter;
using vkl::test::PageProbe;
using vkl::test::Prompts;

// Each test starts from a shown main window, triggers its actions or buttons as a user would, and
// then reads the outcome from the drawing window or from fakes. SetUp puts the fake printer, a
// known title and a scripted file dialog in place, and Open supplies the child window that the
// commands act on. Answers such as the printer's dialog callback or the chosen file must be set
// before the action is triggered, since the command consumes them while it runs. The current
// printer, title, frame switch and picture clipboard are process-wide, so TearDown puts them back
// for the next test.
class RecordingClipboard : public vkl::IBitmapClipboard {
public:
    // Returning true reports a successful copy to the command. The stored QImage shares its pixels
    // until someone writes to them, so later drawing by the caller doesn't alter the record.
    bool SetBitmap(const QImage& image) override
    {
        images.push_back(image);
        return true;
    }
    std::vector<QImage> images;
};

class ViewCommandsTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        // A tool left current by an earlier test would otherwise still be there when the new
        // window starts.
        CurrentCommand.reset();
        previousPrinter = CurrentPrinter;
        CurrentPrinter = &printer;
        previousTitle = ApplicationTitle();
        // The print test expects exactly this text as the job title.
        SetApplicationTitle(QStringLiteral("工地平面"));
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        // Runs in place of showing the dialog: it notes how the command set the dialog up, then
        // hands back the scripted answer. An empty answer plays the user pressing Cancel.
        window->SetFileDialogRunner([this](QFileDialog& dialog, QString& file) {
            dialogName = dialog.objectName();
            dialogFilters = dialog.nameFilters();
            dialogSuffix = dialog.defaultSuffix();
            const QStringList chosen = dialog.selectedFiles();
            // Without a proposed name the dialog offers just its folder.
            const QFileInfo name(chosen.isEmpty() ? QString() : chosen.front());
            // A path such as "/tmp/x/site.v2" that is no folder gives "site.v2", while a bare
            // folder gives an empty string, so a test can tell "no name proposed" from a real
            // proposal.
            proposed = name.isDir() ? QString() : name.fileName();
            file = answer;
            return !answer.isEmpty();
        });
        window->resize(1280, 860);
        window->show();
        // The zoom tests read the paint box's size and scroll positions, so the window has to be
        // laid out and on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the fake printer is still installed and the fixture members
        // captured by the dialog runner still exist.
        window.reset();
        CurrentPrinter = previousPrinter;
        SetApplicationTitle(previousTitle);
        FramePickMode = false;
        // A recording clipboard is a local of its test and is already destroyed here, so the
        // registered pointer has to be dropped.
        vkl::SetBitmapClipboard(nullptr);
    }

    // The default argument is evaluated per call, so each plain Open() gets a new empty drawing.
    // The view is a plain pointer and must not be used once the window is reset.
    Tvklfm* Open(std::unique_ptr<TVklGra> document = std::make_unique<TVklGra>())
    {
        view = window->CreateChildWindow(std::move(document), QStringLiteral("平面图1"));
        return view;
    }
    // The drawing point at the centre of the visible part.
    CVklPos VisibleCentre() const
    {
        // Half the paint box plus the scroll offset gives the pixel that ScreenToDrawing converts
        // in place. The division is whole-number: 801 pixels wide and scrolled by 60 gives 400 +
        // 60 = 460, half a pixel short of the true middle.
        double x = view->paintbox->width() / 2 + view->GetHScrollPos();
        double y = view->paintbox->height() / 2 + view->GetVScrollPos();
        view->ScreenToDrawing(x, y);
        return {x, y};
    }

    FakePrinter printer;
    vkl::IPrinter* previousPrinter = nullptr;
    QString previousTitle;
    std::unique_ptr<TfmZqvklMain> window;
    Tvklfm* view = nullptr;
    QString answer;
    QString dialogName;
    QStringList dialogFilters;
    QString dialogSuffix;
    QString proposed;
};

TEST_F(ViewCommandsTest, ZoomInThenOutComesBackToTheSameView)
{
    Open();
    const double fitted = view->GetZoom();
    // Zoomed in far enough to scroll, and scrolled off the centre.
    for (int i = 0; i < 6; ++i)
        window->actZoomOut->trigger();
    // Six steps of 0.9 leave about 0.531 of the fitted value, so GetZoom falls as the picture
    // grows on screen.
    EXPECT_NEAR(view->GetZoom(), fitted * std::pow(0.9, 6), 1e-12);
    // The uneven shift moves the visible centre away from the drawing's own centre. A zoom about
    // the wrong point would then move the centre measured below.
    view->SetHScrollPos(view->GetHScrollPos() - 60);
    view->SetVScrollPos(view->GetVScrollPos() + 40);
    const double zoom = view->GetZoom();
    const int h = view->GetHScrollPos();
    const int v = view->GetVScrollPos();
    const CVklPos centre = VisibleCentre();

    window->actZoomOut->trigger();
    EXPECT_NEAR(view->GetZoom(), zoom * 0.9, 1e-12);
    // The centre of the visible part stays where it was.
    EXPECT_NEAR(VisibleCentre().x, centre.x, 0.5);
    EXPECT_NEAR(VisibleCentre().y, centre.y, 0.5);
    window->actZoomin->trigger();
    EXPECT_NEAR(view->GetZoom(), zoom, 1e-12);
    // Scroll positions are whole pixels, so the rounding of one step out and one back may leave a
    // difference of one.
    EXPECT_NEAR(view->GetHScrollPos(), h, 1);
    EXPECT_NEAR(view->GetVScrollPos(), v, 1);
}

TEST_F(ViewCommandsTest, FitThenPreviousZoomRestoresTheZoom)
{
    Open();
    window->actZoomOut->trigger();
    window->actZoomOut->trigger();
    const double zoomed = view->GetZoom();
    window->actFillformShow->trigger();
    const double fitted = view->GetZoom();
    // Without this check the restore below would pass even if fitting had changed nothing.
    EXPECT_NE(fitted, zoomed);
    window->actRedobili->trigger();
    EXPECT_DOUBLE_EQ(view->GetZoom(), zoomed);
    // A second run goes back to the fitted zoom, so the command swaps two zooms and does not walk
    // further back through a history.
    window->actRedobili->trigger();
    EXPECT_DOUBLE_EQ(view->GetZoom(), fitted);
    // The display menu's item fits too.
    window->actZoomOut->trigger();
    window->fillformmenu->trigger();
    EXPECT_DOUBLE_EQ(view->GetZoom(), fitted);
}

TEST_F(ViewCommandsTest, FramePickButtonSwitchesTheFramesOnAndOff)
{
    // Clicked before Open on purpose, while there is no drawing window to act on.
    window->butPicktext->click();
    EXPECT_FALSE(FramePickMode) << "without a drawing the switch stays";
    Open();
    window->butPicktext->click();
    EXPECT_TRUE(FramePickMode);
    // The button's checked state and the global switch are separate, so both are compared after
    // each click with a drawing open.
    EXPECT_TRUE(window->butPicktext->isChecked());
    window->butPicktext->click();
    EXPECT_FALSE(FramePickMode);
    EXPECT_FALSE(window->butPicktext->isChecked());
}

TEST_F(ViewCommandsTest, PrintDrawsTheFrameAtSheetScaleAndTheEntitiesAtTheDrawingsScale)
{
    Open(vkl::test::PrintedDrawing());
    // Setting the sizes here keeps the expected page independent of the fake's defaults.
    printer.caps[vkl::DeviceCap::HorzSize] = 287;
    printer.caps[vkl::DeviceCap::VertSize] = 200;
    printer.printDialog = [](FakePrinter&) { return true; };
    window->actPrint->trigger();
    EXPECT_EQ(printer.printDialogRuns, 1);
    EXPECT_EQ(printer.jobTitle, QStringLiteral("工地平面"));
    ASSERT_EQ(printer.pages.size(), 1u);
    const QImage& page = printer.pages[0];
    // Dividing by 2.0 keeps the half pixel of an odd size: a page 1085 pixels wide has its middle
    // at 542.5.
    vkl::test::ExpectPrintedDrawing(PageProbe(page, QPointF(page.width() / 2.0, page.height() / 2.0), 96));
    EXPECT_TRUE(Prompts().Records().empty());

    // Cancel in the print dialog prints nothing.
    printer.printDialog = nullptr;
    // The dialog count rises to 2 while the page count stays at 1, which shows that the user was
    // asked and the refusal was respected.
    window->actPrint->trigger();
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(printer.printDialogRuns, 2);
}

TEST_F(ViewCommandsTest, WithoutAPrinterTheUserIsToldAndThePdfPrintDialogStillPrints)
{
    Open(vkl::test::PrintedDrawing());
    // The dialog callback still accepts, so the page counted at the end shows that the warning
    // does not stop the command.
    printer.printers = 0;
    printer.printDialog = [](FakePrinter&) { return true; };
    window->actPrint->trigger();
    ASSERT_FALSE(Prompts().Records().empty());
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("未安装打印机！"));
    EXPECT_EQ(printer.printDialogRuns, 1) << "the print dialog is asked once";
    EXPECT_EQ(printer.pages.size(), 1u);
}

TEST_F(ViewCommandsTest, PreviewAndSettingsFormOpenOnTheActiveDrawing)
{
    Open(vkl::test::PrintedDrawing());
    QString shown;
    // The handler has to be set up before the trigger, because the action blocks in the modal form
    // until the handler closes it.
    vkl::test::WhenModal([&](QWidget* modal) {
        auto* preview = qobject_cast<Tpreviewfm*>(modal);
        // An ASSERT inside the lambda leaves just the lambda, so the test relies on the text in
        // "shown" after the trigger to prove that the form was reached.
        ASSERT_NE(preview, nullptr);
        shown = preview->metaObject()->className();
        EXPECT_TRUE(modal->grab().save(TempPath(QStringLiteral("preview.png"))));
        preview->reject();
    });
    window->actPreview->trigger();
    EXPECT_EQ(shown, QStringLiteral("Tpreviewfm"));

    vkl::test::WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<Tsetvklgrafm*>(modal);
        ASSERT_NE(form, nullptr);
        shown = form->objectName();
        form->cancelbut->click();
    });
    window->vklgraset->trigger();
    // If the second handler had not run, "shown" would still hold the preview's class name.
    EXPECT_EQ(shown, QStringLiteral("setvklgrafm"));
}

TEST_F(ViewCommandsTest, ExportWritesThePictureTheExtensionNames)
{
    Open(vkl::test::PrintedDrawing());
    // The png extension differs from the dialog's default suffix, bmp, so the format read back
    // shows which of the two decided.
    answer = TempPath(QStringLiteral("plan.png"));
    window->actSaveEmf->trigger();
    EXPECT_EQ(dialogName, QStringLiteral("saveemfdlg"));
    EXPECT_EQ(dialogFilters, QStringList({"emf (*.emf)", "bmp (*.bmp)", "jpg (*.jpg)", "png (*.png)", "gif (*.gif)",
                                          "tiff (*.tiff)"}));
    EXPECT_EQ(dialogSuffix, QStringLiteral("bmp"));
    EXPECT_TRUE(proposed.isEmpty()) << "a drawing without a file proposes no name";
    QImageReader reader(answer);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // Decoding the pixels proves that the file holds a usable picture, which the format name alone
    // does not.
    EXPECT_FALSE(reader.read().isNull());

    // A drawing with a file proposes its name without the extension; a
    // cancelled dialog writes nothing.
    ASSERT_TRUE(view->GetDocument()->SaveAs(TempPath(QStringLiteral("site.v2.vkl"))));
    answer.clear();
    window->actSaveEmf->trigger();
    // Just the last extension is cut from "site.v2.vkl"; cutting at the first dot would give
    // "site".
    EXPECT_EQ(proposed, QStringLiteral("site.v2"));
}

TEST_F(ViewCommandsTest, CopyAsPictureGivesTheClipboardThePictureOfTheSelection)
{
    RecordingClipboard clipboard;
    vkl::SetBitmapClipboard(&clipboard);
    Open();
    // With the margins the picture spans 50 mm, and 50 / 25.4 * 96 is about 189 pixels, which the
    // width check below allows to be off by 2.
    auto line = std::make_unique<CLine>(CVklPos(0, 0), CVklPos(40, 0));
    // The selection takes the plain pointer before the move, since "line" is null once the
    // document owns the entity.
    view->GetDocument()->selection.push_back(line.get());
    view->GetDocument()->AddEntity(std::move(line));
    window->CopyTobmpmenu->trigger();
    ASSERT_EQ(clipboard.images.size(), 1u);
    // 40 mm of line and 5 mm of white either side at the screen's 96 dpi.
    EXPECT_NEAR(clipboard.images[0].width(), 50 / 25.4 * 96, 2);
}

} // namespace
