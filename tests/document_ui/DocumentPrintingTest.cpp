// Printing a drawing: the frame at sheet scale and the entities at the
// drawing's scale, both centred on the printable area, without the sheet's
// background or grid; the print command's pushing, asking and printing; and
// the same page written by Qt's PDF printer and read back as pixels.
#include "document/print/DocumentPrinting.h"

#include "document/TVklGra.h"
#include "document/print/PdfPrinter.h"
#include "document/print/PrinterLayer.h"
#include "entities/core/CLine.h"

#include "support/FakePrinter.h"
#include "support/PrintedDrawing.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vkl::PrinterOrientation;
using vkl::test::ExpectPrintedDrawing;
using vkl::test::FakePrinter;
using vkl::test::PageProbe;
using vkl::test::PrintedDrawing;
using vkl::test::Prompts;

TEST(PrintDocument, FrameAtSheetScaleAndEntitiesAtTheDrawingsScaleCentredOnThePage)
{
    FakePrinter printer; // 287 x 200 mm drawable at 96 dpi
    printer.caps[vkl::DeviceCap::HorzSize] = 287;
    printer.caps[vkl::DeviceCap::VertSize] = 200;
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    ASSERT_TRUE(PrintDocument(&printer, *document, QStringLiteral("工地平面")));
    EXPECT_EQ(printer.jobTitle, QStringLiteral("工地平面"));
    ASSERT_EQ(printer.pages.size(), 1u);
    const QImage& page = printer.pages[0];
    ExpectPrintedDrawing(PageProbe(page, QPointF(page.width() / 2.0, page.height() / 2.0), 96));
    EXPECT_EQ(document->modified, 0) << "printing changes nothing of the drawing";
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(RunPrint, PushesTheDrawingsPaperAsksAndPrints)
{
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    TPrintSettings a3;
    a3.Set(8, 1, QStringLiteral("A3"));
    document->SetPrintSettings(a3);

    FakePrinter printer;
    PrinterOrientation orientationAtDialog = PrinterOrientation::Portrait;
    std::int16_t paperAtDialog = 0;
    printer.printDialog = [&](FakePrinter& p) {
        orientationAtDialog = p.orientation;
        paperAtDialog = p.deviceMode.paperSize;
        return true;
    };
    EXPECT_TRUE(vkl::RunPrint(nullptr, *document, &printer, QStringLiteral("t")));
    EXPECT_EQ(orientationAtDialog, PrinterOrientation::Landscape);
    EXPECT_EQ(paperAtDialog, 8);
    EXPECT_EQ(printer.printDialogRuns, 1);
    EXPECT_EQ(printer.setupDialogRuns, 0);
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(RunPrint, PaperChosenInTheDialogBecomesTheDrawingsAndAnUnchangedOneChangesNothing)
{
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    TPrintSettings a3;
    a3.Set(8, 1, QStringLiteral("A3"));
    document->SetPrintSettings(a3);
    document->SetModified(0);

    // OK on what the drawing holds: the drawing is left as it was.
    FakePrinter same;
    same.printDialog = [](FakePrinter& p) {
        p.deviceMode.formName = QStringLiteral("A3");
        return true;
    };
    ASSERT_TRUE(vkl::RunPrint(nullptr, *document, &same, QStringLiteral("t")));
    TPrintSettings held;
    document->GetPrintSettings(held);
    EXPECT_EQ(held, a3);
    EXPECT_EQ(document->modified, 0);

    // A5 portrait chosen in the dialog: printed so, and the next preview and
    // print take it from the drawing.
    FakePrinter other;
    other.printDialog = [](FakePrinter& p) {
        p.deviceMode = {11, QStringLiteral("A5")};
        p.orientation = PrinterOrientation::Portrait;
        return true;
    };
    ASSERT_TRUE(vkl::RunPrint(nullptr, *document, &other, QStringLiteral("t")));
    document->GetPrintSettings(held);
    TPrintSettings a5;
    a5.Set(11, 0, QStringLiteral("A5"));
    EXPECT_EQ(held, a5);
    EXPECT_EQ(document->modified, 1);
    EXPECT_EQ(other.pages.size(), 1u);

    // Cancel keeps the drawing's paper.
    document->SetModified(0);
    FakePrinter cancelled;
    EXPECT_FALSE(vkl::RunPrint(nullptr, *document, &cancelled, QStringLiteral("t")));
    document->GetPrintSettings(held);
    EXPECT_EQ(held, a5);
    EXPECT_EQ(document->modified, 0);
}

TEST(RunPrint, CancelledOrFailingDialogPrintsNothing)
{
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    FakePrinter cancelled;
    EXPECT_FALSE(vkl::RunPrint(nullptr, *document, &cancelled, QStringLiteral("t")));
    EXPECT_EQ(cancelled.printDialogRuns, 1);
    EXPECT_TRUE(cancelled.pages.empty());
    EXPECT_TRUE(Prompts().Records().empty());

    FakePrinter failing;
    failing.printDialog = [](FakePrinter& p) {
        p.dialogError = QStringLiteral("对话框出错");
        return true;
    };
    failing.dialogError = QStringLiteral("对话框出错");
    EXPECT_FALSE(vkl::RunPrint(nullptr, *document, &failing, QStringLiteral("t")));
    EXPECT_TRUE(failing.pages.empty());
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("请重新选择或设置打印机！")});
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));

    EXPECT_FALSE(vkl::RunPrint(nullptr, *document, nullptr, QStringLiteral("t")));
}

TEST(RunPrint, WithoutAPrinterThePrintDialogIsShownOnce)
{
    // No printer installed: the set-up step reports it and asks with the
    // print dialog (where a PDF file can be chosen); its OK prints, with no
    // second print dialog.
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    FakePrinter printer;
    printer.printers = 0;
    printer.printDialog = [](FakePrinter&) { return true; };
    EXPECT_TRUE(vkl::RunPrint(nullptr, *document, &printer, QStringLiteral("t")));
    EXPECT_EQ(printer.printDialogRuns, 1);
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("未安装打印机！")});

    FakePrinter cancelled;
    cancelled.printers = 0;
    EXPECT_FALSE(vkl::RunPrint(nullptr, *document, &cancelled, QStringLiteral("t")));
    EXPECT_EQ(cancelled.printDialogRuns, 1);
    EXPECT_TRUE(cancelled.pages.empty());
}

TEST(RunPrint, PrinterThatCannotFinishThePageIsReported)
{
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    FakePrinter printer;
    printer.printDialog = [](FakePrinter&) { return true; };
    printer.failEnd = true;
    EXPECT_FALSE(vkl::RunPrint(nullptr, *document, &printer, QStringLiteral("t")));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
}

// Runs one of poppler's tools; its standard output, or empty on failure.
QByteArray RunTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " (poppler-utils, installed by scripts/setup)";
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class PdfDocumentPrinting : public vkl::test::TempDirTest {};

TEST_F(PdfDocumentPrinting, OneA4LandscapePageWithTheDrawingCentredOnThePrintableArea)
{
    const QString path = TempPath(QStringLiteral("总图.pdf"));
    vkl::PdfPrinter printer(path);
    const std::unique_ptr<TVklGra> document = PrintedDrawing();
    TPrintSettings settings;
    document->GetPrintSettings(settings);
    ASSERT_TRUE(WriteToPrintDevMode(&printer, settings));
    // Margins that differ on each side, so that the printable area's centre
    // is not the paper's.
    ASSERT_TRUE(printer.Printer().setPageMargins(QMarginsF(12, 8, 4, 4), QPageLayout::Millimeter));
    ASSERT_TRUE(PrintDocument(&printer, *document, QStringLiteral("工地平面")));
    EXPECT_TRUE(Prompts().Records().empty());

    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {path}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 297 / 25.4 * 72, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 210 / 25.4 * 72, 0.5);

    constexpr double Dpi = 150;
    const QString picture = TempPath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), path, picture});
    const QImage page(picture + QStringLiteral(".png"));
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/grabs"));
    page.save(QCoreApplication::applicationDirPath() + QStringLiteral("/grabs/PrintDocumentPdf.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 297 / 25.4 * Dpi, 2.0);
    // The printable area runs from 12 mm to 293 mm across and 8 mm to 206 mm
    // down: its centre is 4 mm right of the paper's and 2 mm below it.
    const QRectF printable = printer.Printer().pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(printable.center().x(), 152.5, 1e-6);
    EXPECT_NEAR(printable.center().y(), 107, 1e-6);
    const QPointF centre(printable.center().x() / 25.4 * Dpi, printable.center().y() / 25.4 * Dpi);
    ExpectPrintedDrawing(PageProbe(page, centre, Dpi));
}

} // namespace
