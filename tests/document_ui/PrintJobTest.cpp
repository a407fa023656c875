// Print jobs through the printer interface on the fake printer: the page
// contexts are centred on the drawable area, and a printer that cannot
// start or finish a page is reported instead of passing as printed.
#include "document/print/TPrintJob.h"

#include "document/print/PrinterLayer.h"
#include "foundation/draw/ZCanvas.h"

#include "support/FakePrinter.h"
#include "support/TestPrompts.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using vkl::test::FakePrinter;
using vkl::test::Prompts;

// Fills a square of 4 x 4 device pixels centred on the world point.
void Mark(const CVklDrawMode& context, double x, double y, QColor colour)
{
    // Overwrites x and y with device pixels; they are the function's own copies, so the caller's
    // numbers stay as they are.
    context.WorldToDevice(x, y);
    context.canvas->Painter()->fillRect(QRectF(x - 2, y - 2, 4, 4), colour);
}

// Covers the whole path of a good print: the painter callback gets both contexts, the page is
// finished and kept by the fake printer, and no message appears. Each mark has its own colour, so
// a swapped context or a flipped axis shows at the checked pixels.
TEST(PrintCentredPage, SheetAndEntitiesAreCentredOnTheDrawableArea)
{
    FakePrinter printer; // 200 x 100 mm drawable at 96 dpi: 756 x 378 pixels
    bool painted = false;
    const bool printed = vkl::PrintCentredPage(&printer, TPrintSettings(), QStringLiteral("总图"), 100.0,
                                               [&](const CVklDrawMode& sheet, const CVklDrawMode& entities) {
                                                   // The sheet context counts paper millimetres and the
                                                   // entity context drawing units, 100 to the
                                                   // millimetre here. The point (-5000, -2500)
                                                   // therefore lies 50 mm left of the centre and 25 mm
                                                   // below it.
                                                   EXPECT_EQ(sheet.scale, 1.0);
                                                   EXPECT_EQ(entities.scale, 100.0);
                                                   EXPECT_EQ(entities.paperScale, 1.0);
                                                   EXPECT_EQ(entities.mode, DrawModeOrdinary);
                                                   Mark(entities, 0, 0, Qt::red);
                                                   // 50 mm right and 25 mm up on the sheet.
                                                   Mark(sheet, 50, 25, Qt::blue);
                                                   // The same paper place in drawing units.
                                                   Mark(entities, -5000, -2500, Qt::green);
                                                   painted = true;
                                               });
    EXPECT_TRUE(printed);
    EXPECT_TRUE(painted);
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(printer.jobTitle, QStringLiteral("总图"));
    ASSERT_EQ(printer.pages.size(), 1u);
    const QImage& page = printer.pages[0];
    // 200 / 25.4 * 96 is 755.9 and 100 / 25.4 * 96 is 377.95, both rounded to whole pixels.
    ASSERT_EQ(page.size(), QSize(756, 378));
    const double mm = 96 / 25.4;
    // The page centre, half of 756 x 378, is the origin of both contexts.
    EXPECT_EQ(page.pixelColor(378, 189), QColor(Qt::red));
    // 50 mm is 189 pixels and 25 mm is 94.5, so blue is looked for at (566, 94) and green at (189,
    // 283). Cutting off the fraction still lands inside the 4 x 4 marks. Sheet y grows upwards, so
    // +25 mm means a smaller pixel row.
    EXPECT_EQ(page.pixelColor(static_cast<int>(378 + 50 * mm), static_cast<int>(189 - 25 * mm)), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(static_cast<int>(378 - 50 * mm), static_cast<int>(189 + 25 * mm)), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
}

// Drives TPrintJob by hand: Begin already opens the first page and its canvas, and End hands that
// page over. No NewPage is needed for a single page.
TEST(PrintCentredPage, PageCanvasTakesThePrintersResolution)
{
    FakePrinter printer;
    // Set before Begin, because the canvas takes its resolution when the page is opened.
    printer.caps[vkl::DeviceCap::LogPixelsX] = 300;
    printer.caps[vkl::DeviceCap::LogPixelsY] = 300;
    vkl::TPrintJob job(&printer);
    ASSERT_TRUE(job.Begin(QStringLiteral("t")));
    EXPECT_EQ(job.Canvas()->DpiX(), 300);
    const CVklDrawMode context = vkl::CentredPageDrawMode(job.Canvas(), 200, 100, 1.0);
    // The origin is the middle of the 200 x 100 mm area in device pixels: 100 mm at 300 dpi is
    // 1181.1 and 50 mm is 590.6.
    EXPECT_NEAR(context.deviceOriginX, 100 / 25.4 * 300, 1e-6);
    EXPECT_NEAR(context.deviceOriginY, 50 / 25.4 * 300, 1e-6);
    EXPECT_TRUE(job.End());
    ASSERT_EQ(printer.pages.size(), 1u);
    // 200 mm at 300 dpi is 2362.2, kept as whole pixels.
    EXPECT_EQ(printer.pages[0].width(), 2362);
}

// A job that does not start must not call the painter, since there is no page to paint on, and the
// user gets a single warning.
TEST(PrintCentredPage, PrinterThatCannotStartIsReported)
{
    FakePrinter printer;
    printer.failBegin = true;
    bool painted = false;
    EXPECT_FALSE(vkl::PrintCentredPage(&printer, TPrintSettings(), QStringLiteral("t"), 1.0,
                                       [&](const CVklDrawMode&, const CVklDrawMode&) { painted = true; }));
    EXPECT_FALSE(painted);
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
    // A null printer is refused in the same way, before any painting.
    EXPECT_FALSE(vkl::PrintCentredPage(nullptr, TPrintSettings(), QStringLiteral("t"), 1.0,
                                       [&](const CVklDrawMode&, const CVklDrawMode&) { painted = true; }));
    EXPECT_FALSE(painted);
}

// Painting goes through here and only the finish fails. The result must still be false, because
// the page never left the printer.
TEST(PrintCentredPage, PageThatDoesNotGetOutIsReported)
{
    FakePrinter printer;
    printer.failEnd = true;
    EXPECT_FALSE(vkl::PrintCentredPage(&printer, TPrintSettings(), QStringLiteral("t"), 1.0,
                                       [](const CVklDrawMode&, const CVklDrawMode&) {}));
    EXPECT_TRUE(printer.pages.empty());
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
}

// After a failed NewPage the job is dead: no canvas, and End reports false. The two failed calls
// together show only one message.
TEST(PrintJob, FailedNewPageDropsTheJobAndAJobLeftOpenIsAborted)
{
    FakePrinter printer;
    printer.failNewPage = true;
    {
        vkl::TPrintJob job(&printer);
        ASSERT_TRUE(job.Begin(QStringLiteral("t")));
        EXPECT_FALSE(job.NewPage());
        EXPECT_EQ(job.Canvas(), nullptr);
        EXPECT_FALSE(job.End());
    }
    EXPECT_TRUE(printer.aborted);
    EXPECT_EQ(Prompts().Records().size(), 1u);

    // Begin without End: leaving the block must abort the job, not print the unfinished page.
    FakePrinter second;
    {
        vkl::TPrintJob job(&second);
        ASSERT_TRUE(job.Begin(QStringLiteral("t")));
    }
    EXPECT_TRUE(second.aborted);
    EXPECT_TRUE(second.pages.empty());
}

// A printer that cannot tell its size does not stop the print. The size is looked up by the
// paper's name instead, the message is shown once, and the result is still true.
TEST(PrintCentredPage, PageSizeFallsBackToThePaperTable)
{
    FakePrinter printer;
    printer.capsError = QStringLiteral("读不出尺寸");
    TPrintSettings settings;
    settings.Set(8, 0, QStringLiteral("A3"));
    double originX = 0;
    EXPECT_TRUE(
        vkl::PrintCentredPage(&printer, settings, QStringLiteral("t"), 1.0,
                              [&](const CVklDrawMode& sheet, const CVklDrawMode&) { originX = sheet.deviceOriginX; }));
    // Half of A3's 297 mm at the page device's own 96 dpi.
    EXPECT_NEAR(originX, 148.5 / 25.4 * 96, 1e-3);
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("读不出尺寸,GetDeviceCaps_mm")});
}

} // namespace
