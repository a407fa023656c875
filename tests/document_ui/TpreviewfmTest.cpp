// The print preview on the fake printer, driven through its controls: the
// drawing's paper pushed on opening, the fit and the view steps, the print
// scale steps, the page it paints, and the commands it runs.
#include "document/print/Tpreviewfm.h"

#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "document/forms/Tsetvklgrafm.h"
#include "document/print/PrinterLayer.h"
#include "foundation/base/ApplicationTitle.h"

#include "support/FakePrinter.h"
#include "support/PrintedDrawing.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vkl::PrinterOrientation;
using vkl::test::FakePrinter;
using vkl::test::PageProbe;
using vkl::test::Prompts;

// Screen pixels of a length in millimetres at the tests' 96 dpi.
double Pixels(double mm)
{
    // The result is not rounded: 297 mm gives about 1122.52 and 210 mm about 793.70. Widget sizes
    // are whole pixels, which is why many checks allow a difference of 1.
    return mm / 25.4 * 96;
}

// Google Test builds a new fixture for each test, so changes to the printer or the drawing don't
// carry over. The form holds plain pointers to both; each test keeps its form in a local variable,
// which is destroyed before these members.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A4 landscape less 5 mm all round.
        printer.caps[vkl::DeviceCap::HorzSize] = 287;
        // 297 - 2 x 5 = 287 and 210 - 2 x 5 = 200. The page is thus smaller than the sheet, which
        // the fit and the grey border tests rely on.
        printer.caps[vkl::DeviceCap::VertSize] = 200;
    }

    // The form shown in a window of the given size rather than maximised.
    std::unique_ptr<Tpreviewfm> Open(QSize size = QSize(1000, 700), vkl::PreviewCommands commands = {})
    {
        auto form = std::make_unique<Tpreviewfm>(nullptr, document.get(), &printer, std::move(commands));
        // The constructor asks for a maximised window. That state has to be cleared before show(),
        // or the requested size would not hold.
        form->setWindowState(Qt::WindowNoState);
        form->resize(size);
        form->show();
        // Lets pending resize and layout events arrive first, so that the scroll box has its final
        // size when the fit is worked out.
        QCoreApplication::processEvents();
        // Called directly so that the result doesn't depend on the window system activating the
        // window.
        form->FormActivate();
        return form;
    }

    template <typename T> static T* Find(const QWidget& form, const char* name)
    {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Looks for push buttons only. A missing one ends this helper, while the calling test
    // continues.
    static void Click(const QWidget& form, const char* name)
    {
        auto* button = Find<QPushButton>(form, name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QWidget* PaintBox(const QWidget& form) { return Find<QWidget>(form, "paintbox"); }

    // The zoom that fits the given page area (the larger of sheet and
    // printer page) into the scroll box.
    static double FitZoom(const QWidget& form, double pageWidth, double pageHeight)
    {
        const QScrollArea* scbox = Find<QScrollArea>(form, "scbox");
        // The page may not use the margin strips: 16 left and 16 right here, 16 above and 15 below
        // in the height.
        const double availableWidth = scbox->width() - 16 - 16;
        const double availableHeight = scbox->height() - 16 - 15;
        // Zoom is a divisor: 2 shows the page at half size. The larger ratio is needed for both
        // sides to fit. With a scroll box of 1000 x 670, A4 landscape gives 1122.52 / 968 = 1.16
        // and 793.70 / 639 = 1.24, so 1.24 is used.
        return std::max(Pixels(pageWidth) / availableWidth, Pixels(pageHeight) / availableHeight);
    }

    // The probe of the page in the form's bitmap: the sheet's centre in the
    // middle, paper millimetres at the preview zoom.
    static PageProbe Page(const Tpreviewfm& form)
    {
        // Image() is null when the sheet could not be painted, so call this only on a form that
        // has a picture.
        const QImage& image = *form.ViewBitmap().Image();
        // Dividing 96 by the zoom gives the picture's pixels per inch of paper, for example 48 at
        // zoom 2. Probe positions can then be given in paper millimetres whatever the window size.
        return PageProbe(image, QPointF(image.width() / 2.0, image.height() / 2.0), 96 / form.previewZoom);
    }

    FakePrinter printer;
    vkl::IPrinter* previous = nullptr;
    // Starts as a 297 x 210 sheet at scale 100. The tests change it through this pointer while a
    // form is open, and the form sees the change at its next redraw.
    std::unique_ptr<TVklGra> document = vkl::test::PrintedDrawing();
};

TEST_F(Preview, ControlsCarryTheirNamesCaptionsAndPlaces)
{
    Tpreviewfm form(nullptr, document.get(), &printer);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("预览"));
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    struct Button {
        const char* name;
        const char16_t* caption;
        QRect place;
    };
    // The names don't tell the direction. zoominshowbut is captioned as enlarging the view and
    // lowers previewZoom, while zoominbut is captioned as printing smaller and raises the
    // drawing's scale.
    const Button buttons[] = {
        {"fullpagebut", u"整页", QRect(16, 0, 40, 30)},     {"zoominshowbut", u"放大", QRect(56, 0, 40, 30)},
        {"zoomoutshowbut", u"缩小", QRect(96, 0, 40, 30)},  {"zoominbut", u"缩小打印", QRect(344, 0, 57, 30)},
        {"zoomoutbut", u"放大打印", QRect(400, 0, 57, 30)}, {"tuxingsetbut", u"总图设置", QRect(530, 0, 57, 30)},
        {"btnprint", u"打印", QRect(600, 0, 40, 30)},       {"quitbut", u"关闭", QRect(646, 0, 40, 30)},
    };
    for (const Button& b : buttons) {
        auto* button = Find<QPushButton>(form, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf16(b.caption)) << b.name;
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_EQ(button->parentWidget()->objectName(), QStringLiteral("pnlTop")) << b.name;
    }
    EXPECT_EQ(Find<QFrame>(form, "pnlTop")->height(), 30);
    // The margins around the page.
    EXPECT_EQ(Find<QFrame>(form, "pnlTopinv")->height(), 16);
    EXPECT_EQ(Find<QFrame>(form, "pnlLeftinv")->width(), 16);
    EXPECT_EQ(Find<QFrame>(form, "pnlBotinv")->height(), 15);
    EXPECT_EQ(Find<QFrame>(form, "pnlRightinv")->width(), 16);
    EXPECT_EQ(PaintBox(form)->pos(), QPoint(16, 16));
    EXPECT_TRUE(Find<QScrollArea>(form, "scbox")->isAncestorOf(PaintBox(form)));
    // The form has not been shown or activated here, so no fit has been computed and the zoom
    // still has its starting value.
    EXPECT_EQ(form.previewZoom, 1.0);
}

TEST_F(Preview, OpeningPushesTheDrawingsPaperIntoThePrinter)
{
    TPrintSettings a3;
    a3.Set(8, 1, QStringLiteral("A3"));
    document->SetPrintSettings(a3);
    printer.orientation = PrinterOrientation::Portrait;
    {
        // The form is neither shown nor activated, so the push can't depend on either. The inner
        // block destroys it before the printer is checked.
        Tpreviewfm form(nullptr, document.get(), &printer);
    }
    // The printer keeps them after the preview has gone.
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(printer.deviceMode.paperSize, 8);
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(Preview, FitZoomIsTheLargerOfTheTwoRatios)
{
    // A wide window fits the height, a tall one the width; the sheet
    // (297 x 210) is larger than the page (287 x 200), so the sheet is what
    // has to fit.
    for (const QSize size : {QSize(1000, 700), QSize(900, 1000)}) {
        const auto form = Open(size);
        const double expected = FitZoom(*form, 297, 210);
        EXPECT_NEAR(form->previewZoom, expected, 1e-9) << size.width();
        EXPECT_NEAR(PaintBox(*form)->width(), Pixels(297 / expected), 1.0);
        EXPECT_NEAR(PaintBox(*form)->height(), Pixels(210 / expected), 1.0);
        // The bitmap must match the paint box exactly, with no tolerance, since the box shows it
        // pixel for pixel.
        EXPECT_EQ(form->ViewBitmap().GetWidth(), PaintBox(*form)->width());
        EXPECT_EQ(form->ViewBitmap().GetHeight(), PaintBox(*form)->height());
    }
    const auto wide = Open(QSize(1000, 700));
    const QScrollArea* scbox = Find<QScrollArea>(*wide, "scbox");
    EXPECT_GT(Pixels(210) / (scbox->height() - 31), Pixels(297) / (scbox->width() - 32)) << "the height decides";

    // "整页" fits again after a view step.
    Click(*wide, "zoomoutshowbut");
    EXPECT_NE(wide->previewZoom, FitZoom(*wide, 297, 210));
    Click(*wide, "fullpagebut");
    EXPECT_NEAR(wide->previewZoom, FitZoom(*wide, 297, 210), 1e-9);
}

// The site plan: an A3 landscape sheet on an A3 landscape printer page whose
// drawable area is smaller than the sheet. "整页" shows all of it, the
// sheet's bottom edge too, with no scroll bar left.
TEST_F(Preview, FullPageShowsTheWholeSheetWithoutScrollBars)
{
    document->paperWidth = 420;
    document->paperHeight = 297;
    printer.caps[vkl::DeviceCap::HorzSize] = 410;
    printer.caps[vkl::DeviceCap::VertSize] = 287;
    for (const QSize size : {QSize(1000, 700), QSize(700, 900), QSize(1400, 640)}) {
        const auto form = Open(size);
        // One step out and two in leave the zoom 0.05 below the fit, so the picture is larger than
        // the space available. The full page button then has to bring it back and get rid of any
        // scroll bars.
        Click(*form, "zoomoutshowbut");
        Click(*form, "zoominshowbut");
        Click(*form, "zoominshowbut");
        Click(*form, "fullpagebut");
        // The scroll area updates its bars while handling events, so visibility and viewport size
        // are read after this.
        QCoreApplication::processEvents();
        const QScrollArea* scbox = Find<QScrollArea>(*form, "scbox");
        const QWidget* area = scbox->widget();
        EXPECT_FALSE(scbox->verticalScrollBar()->isVisible()) << size.width();
        EXPECT_FALSE(scbox->horizontalScrollBar()->isVisible()) << size.width();
        EXPECT_LE(area->height(), scbox->viewport()->height()) << size.width();
        EXPECT_LE(area->width(), scbox->viewport()->width()) << size.width();
        // The paint box holds the whole sheet: its bottom edge lies inside.
        EXPECT_NEAR(PaintBox(*form)->height(), Pixels(297 / form->previewZoom), 1.0);
        const QRect shown = PaintBox(*form)->geometry();
        // Taking off the 15 pixels below and the 16 at the right checks that the margin strips are
        // in view as well, not just the page.
        EXPECT_LE(shown.bottom(), scbox->viewport()->height() - 15) << size.width();
        EXPECT_LE(shown.right(), scbox->viewport()->width() - 16) << size.width();
        if (size == QSize(1000, 700)) {
            const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
            QDir().mkpath(folder);
            EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/Tpreviewfm-fullpage-a3.png")));
        }
    }
}

TEST_F(Preview, PaintsThePrinterPageTheFrameAndTheEntitiesButNotTheSheet)
{
    const auto form = Open();
    const QImage& image = *form->ViewBitmap().Image();
    // Grey where the sheet reaches past the page: 5 mm each side.
    const QColor grey(0x80, 0x80, 0x80);
    // At a zoom of about 1.24 the 5 mm border is some 15 pixels wide, so pixel 1 lies well inside
    // it. The next check but one looks 8 mm in, at about pixel 24, which is past the border and on
    // the white page.
    EXPECT_EQ(image.pixelColor(1, image.height() / 2), grey);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 1), grey);
    EXPECT_EQ(image.pixelColor(static_cast<int>(Pixels(8 / form->previewZoom)), image.height() / 2), QColor(Qt::white));
    vkl::test::ExpectPrintedDrawing(Page(*form));

    // The paint box shows the bitmap.
    const QImage shown = PaintBox(*form)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, shown.height() / 2), grey);
    // Both images have the same size, so one coordinate names the same point in each.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2),
              image.pixelColor(shown.width() / 2, shown.height() / 2));
}

TEST_F(Preview, PrintScaleStepsChangeTheDrawingsScale)
{
    const auto form = Open();
    const QSize box = PaintBox(*form)->size();
    Click(*form, "zoominbut");
    // The step divides the scale by 0.95: 100 / 0.95 = 105.263. The scale is a divisor of the
    // drawing's size, so a larger value prints smaller.
    EXPECT_DOUBLE_EQ(document->settings.scale, 105.26315789473684);
    EXPECT_EQ(document->modified, 1);
    EXPECT_EQ(PaintBox(*form)->size(), box) << "the paint box keeps its size";
    // The line of 100 mm now prints 95 mm long.
    const PageProbe smaller = Page(*form);
    // The shortened line reaches 47.5 mm from the centre instead of 50, so there is ink at 46 and
    // none at 49. After the step back, 49 has ink again.
    EXPECT_TRUE(smaller.Ink(46, 0));
    EXPECT_TRUE(smaller.White(49, 0));

    // Clears the mark left by the first step, so that the check below proves the second step sets
    // it too.
    document->SetModified(0);
    Click(*form, "zoomoutbut");
    // Multiplying back, 105.263 x 0.95, may leave a rounding error, hence the small tolerance.
    EXPECT_NEAR(document->settings.scale, 100.0, 1e-12);
    EXPECT_EQ(document->modified, 1);
    EXPECT_TRUE(Page(*form).Ink(49, 0));
}

TEST_F(Preview, ViewStepsAndTheirLimit)
{
    const auto form = Open();
    // Setting the field redraws nothing. The limit is tested before the step is taken, so 0.52
    // passes and the press goes to 0.47, below 0.5.
    form->previewZoom = 0.52;
    Click(*form, "zoominshowbut");
    EXPECT_NEAR(form->previewZoom, 0.47, 1e-12);
    // Sizes are cut to whole pixels, not rounded: 793.70 / 0.47 = 1688.7 becomes 1688. The
    // comparison is exact, so the cast has to stay.
    const QSize at047(static_cast<int>(Pixels(297 / form->previewZoom)),
                      static_cast<int>(Pixels(210 / form->previewZoom)));
    EXPECT_EQ(PaintBox(*form)->size(), at047);
    EXPECT_EQ(form->ViewBitmap().GetWidth(), at047.width());

    // Below the limit the press sets it and leaves the picture as it was.
    Click(*form, "zoominshowbut");
    // The zoom now says 0.5 while the picture is still the one drawn at 0.47. The two agree again
    // after the next step that redraws, here 0.5 + 0.05 = 0.55.
    EXPECT_EQ(form->previewZoom, 0.5);
    EXPECT_EQ(PaintBox(*form)->size(), at047);
    EXPECT_EQ(form->ViewBitmap().GetWidth(), at047.width());

    // "缩小" has no limit.
    Click(*form, "zoomoutshowbut");
    EXPECT_NEAR(form->previewZoom, 0.55, 1e-12);
    EXPECT_NEAR(PaintBox(*form)->width(), Pixels(297 / 0.55), 1.0);
}

TEST_F(Preview, WheelOverTheScrollBoxStepsTheView)
{
    const auto form = Open();
    QWidget* viewport = Find<QScrollArea>(*form, "scbox")->viewport();
    const auto wheel = [&](int delta) {
        // The delta goes in as the angle, where 120 is one notch of a common wheel; the pixel
        // delta stays empty. A positive turn lowers the zoom by 0.05 and so enlarges the view.
        QWheelEvent event(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    const double fit = form->previewZoom;
    wheel(120);
    EXPECT_NEAR(form->previewZoom, fit - 0.05, 1e-12);
    wheel(-120);
    // The first turn back returns to the fit and the second goes one step beyond it, so both
    // directions are checked from a known value.
    wheel(-120);
    EXPECT_NEAR(form->previewZoom, fit + 0.05, 1e-12);
}

TEST_F(Preview, PrinterThatCannotTellItsPageIsReportedOnceAndThePaperTableStandsIn)
{
    // Set before opening, so each attempt to read the page size fails. Opening, two button presses
    // and a second activation must still give a single message.
    printer.capsError = QStringLiteral("读不出尺寸");
    const auto form = Open();
    Click(*form, "zoomoutshowbut");
    Click(*form, "fullpagebut");
    form->FormActivate();
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("读不出尺寸,GetDeviceCaps_mm")});
    // A4 landscape from the table: the page is the sheet.
    EXPECT_EQ(form->GetPrinterPageWidth(), 297.0);
    EXPECT_EQ(form->GetPrinterPageHeight(), 210.0);
    EXPECT_NEAR(form->previewZoom, FitZoom(*form, 297, 210), 1e-9);
}

TEST_F(Preview, SheetTooLargeToPaintLeavesTheViewGreyAndSaysSo)
{
    document->paperWidth = 1e7;
    const auto form = Open();
    // A null image is how the form says that it has no picture. The label takes its place, and the
    // print scale button below must still work and mark the drawing as modified.
    EXPECT_EQ(form->ViewBitmap().Image(), nullptr);
    EXPECT_TRUE(Find<QLabel>(*form, "lblTooLarge")->isVisible());
    Click(*form, "zoominbut");
    EXPECT_EQ(document->modified, 1);

    // The state must not stick: once the sheet has a normal width, a full page fit creates the
    // bitmap and hides the label.
    document->paperWidth = 297;
    Click(*form, "fullpagebut");
    ASSERT_NE(form->ViewBitmap().Image(), nullptr);
    EXPECT_FALSE(Find<QLabel>(*form, "lblTooLarge")->isVisible());
}

TEST_F(Preview, DrawingSettingsRunsTheMainCommandThenResizesAndRedraws)
{
    vkl::PreviewCommands commands;
    int runs = 0;
    commands.drawingSettings = [&] {
        ++runs;
        // Doubles the sheet width from 297 to 594 mm while the command runs. The form must read
        // the width after the command returns.
        document->paperWidth = 594;
    };
    const auto form = Open(QSize(1000, 700), commands);
    const double zoom = form->previewZoom;
    Click(*form, "tuxingsetbut");
    EXPECT_EQ(runs, 1);
    // The zoom is kept rather than fitted again, so the paint box becomes about twice as wide.
    EXPECT_EQ(form->previewZoom, zoom);
    EXPECT_NEAR(PaintBox(*form)->width(), Pixels(594 / zoom), 1.0);
    EXPECT_EQ(form->ViewBitmap().GetWidth(), PaintBox(*form)->width());
}

TEST_F(Preview, DrawingSettingsOnItsOwnOpensTheSettingsFormOnTheDrawing)
{
    vkl::PreviewCommands commands;
    int refreshes = 0;
    // drawingSettings is left empty, which makes the button open the settings form itself. Only
    // the refresh is supplied, to count its calls.
    commands.refreshView = [&] { ++refreshes; };
    const auto form = Open(QSize(1000, 700), commands);
    bool opened = false;
    // Queued before the click because the click doesn't return while the modal form is open. The
    // timer fires inside that form's event loop and closes it; without it the test would hang.
    QTimer::singleShot(0, [&] {
        auto* settings = qobject_cast<Tsetvklgrafm*>(QApplication::activeModalWidget());
        ASSERT_NE(settings, nullptr);
        opened = true;
        settings->reject();
    });
    Click(*form, "tuxingsetbut");
    EXPECT_TRUE(opened);
    // The settings form was rejected, yet the refresh still runs once.
    EXPECT_EQ(refreshes, 1);
}

// Both commands write to one list, so the comparison checks their order as well as their number:
// the refresh has to come before printing.
TEST_F(Preview, PrintRefreshesTheDrawingsWindowThenRunsThePrintCommand)
{
    std::vector<QString> order;
    vkl::PreviewCommands commands;
    commands.refreshView = [&] { order.push_back(QStringLiteral("refresh")); };
    commands.print = [&] { order.push_back(QStringLiteral("print")); };
    const auto form = Open(QSize(1000, 700), commands);
    Click(*form, "btnprint");
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("refresh"), QStringLiteral("print")}));
}

TEST_F(Preview, PrintOnItsOwnPrintsTheDrawingOnTheProgramsPrinter)
{
    printer.printDialog = [](FakePrinter&) { return true; };
    SetApplicationTitle(QStringLiteral("工地平面"));
    // Opened without commands, so the print button does the work itself: it runs the print dialog
    // and prints a single page.
    const auto form = Open();
    Click(*form, "btnprint");
    // The title is shared by the whole program. It is put back before the checks, because a failed
    // ASSERT leaves the test at once and would pass the title on to later tests.
    SetApplicationTitle(QString());
    EXPECT_EQ(printer.printDialogRuns, 1);
    // The job is named after the application.
    EXPECT_EQ(printer.jobTitle, QStringLiteral("工地平面"));
    ASSERT_EQ(printer.pages.size(), 1u);
    const QImage& page = printer.pages[0];
    // The printed page is probed at a full 96 pixels per inch with no zoom. The same expectations
    // as for the preview then show that the two agree.
    vkl::test::ExpectPrintedDrawing(PageProbe(page, QPointF(page.width() / 2.0, page.height() / 2.0), 96));
}

TEST_F(Preview, CloseButtonClosesTheForm)
{
    const auto form = Open();
    ASSERT_TRUE(form->isVisible());
    Click(*form, "quitbut");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(Preview, GrabbedForALook)
{
    // Built without the Open helper, so the form keeps its maximised state for the pictures.
    Tpreviewfm form(nullptr, document.get(), &printer);
    form.show();
    QCoreApplication::processEvents();
    form.FormActivate();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/Tpreviewfm.png")));
    // Two steps raise the zoom by 0.10 in all, which gives a second picture with a smaller page.
    Click(form, "zoomoutshowbut");
    Click(form, "zoomoutshowbut");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/Tpreviewfm-small.png")));
}

} // namespace
