// Qt's printer writing a PDF file takes the drawing's paper choice, gives it
// back, and prints a page of that paper with the drawing centred on the
// drawable area.
#include "document/print/PdfPrinter.h"

#include "document/print/PrinterLayer.h"
#include "document/print/TPrintJob.h"
#include "foundation/draw/ZCanvas.h"

#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QTransform>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vkl::test::Prompts;

// In these tests orientation 1 is landscape and 0 portrait. The name stays empty unless a case
// gives one, which shows whether the printer finds the name from the number by itself.
TPrintSettings Settings(std::int32_t code, std::int32_t orientation, const QString& name = QString())
{
    TPrintSettings settings;
    settings.Set(code, orientation, name);
    return settings;
}

double Number(const QString& text)
{
    return text.toDouble();
}

// What a page of a PDF written by Qt holds: the page box, the device-to-page
// matrix of its content and the rectangles it fills.
struct PdfContent {
    int pages = 0;
    // In points; QSizeF's invalid -1 x -1 stays if no page box was found.
    QSizeF mediaBox;
    // Identity until a stream with a matrix is read. PDF page space has y growing upwards, so this
    // matrix also carries the flip from the device's downward y.
    QTransform toPage;
    // As written in the stream, before toPage; map them through it before comparing with paper
    // sizes.
    std::vector<QRectF> rects;
};

// PDF's deflated streams are plain zlib data, while qUncompress reads Qt's own form with four
// big-endian size bytes ahead of it. Data that is not zlib gives an empty array, which ReadPdf
// passes over.
QByteArray Inflate(const QByteArray& deflated)
{
    // qUncompress wants the expected size in front; it grows past a low guess.
    char size[4];
    qToBigEndian<quint32>(1u << 20, size);
    return qUncompress(QByteArray(size, 4) + deflated);
}

// Searches the bytes for patterns instead of parsing PDF objects, so it depends on the spacing Qt
// writes and suits the one-page files made here. Latin-1 turns each byte into one character, so
// binary parts do no harm to the search.
PdfContent ReadPdf(const QByteArray& pdf)
{
    PdfContent content;
    const QString text = QString::fromLatin1(pdf);
    // The word boundary keeps the page tree's "/Type /Pages" out of the count, since the "s"
    // continues the word.
    content.pages = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))));
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch boxMatch = box.match(text);
    if (boxMatch.hasMatch())
        content.mediaBox = QSizeF(Number(boxMatch.captured(1)), Number(boxMatch.captured(2)));

    const QByteArray streamStart("stream\n");
    // Where a newline follows "endstream", its tail matches as a start too. What comes after it is
    // object text that does not inflate, so that pass finds no matrix and is skipped.
    for (qsizetype at = pdf.indexOf(streamStart); at >= 0; at = pdf.indexOf(streamStart, at + 1)) {
        const qsizetype begin = at + streamStart.size();
        const qsizetype end = pdf.indexOf("endstream", begin);
        // No end mark follows this start, so none can follow a later one either.
        if (end < 0)
            break;
        const QString stream = QString::fromLatin1(Inflate(pdf.mid(begin, end - begin)));
        // One capture group per number, so joining six copies gives groups 1 to 6 in the order the
        // operands are written.
        const QString number = QStringLiteral("(-?[0-9.]+)");
        const QRegularExpression cm(QStringList(6, number).join(u' ') + QStringLiteral(" cm"));
        const QRegularExpressionMatch cmMatch = cm.match(stream);
        // Streams without a matrix are not page drawing, and their data must not reach the
        // rectangles.
        if (!cmMatch.hasMatch())
            continue;
        // PDF writes its matrix as a b c d e f, the same order as QTransform's m11, m12, m21, m22,
        // dx, dy. Only a stream's first matrix is taken, and a later stream with one replaces it.
        content.toPage =
            QTransform(Number(cmMatch.captured(1)), Number(cmMatch.captured(2)), Number(cmMatch.captured(3)),
                       Number(cmMatch.captured(4)), Number(cmMatch.captured(5)), Number(cmMatch.captured(6)));
        // The operands of "re" are x, y, width and height. They are collected in painting order,
        // which the tests rely on to tell the rectangles apart.
        const QRegularExpression re(QStringList(4, number).join(u' ') + QStringLiteral(" re"));
        for (const QRegularExpressionMatch& m : re.globalMatch(stream))
            content.rects.emplace_back(Number(m.captured(1)), Number(m.captured(2)), Number(m.captured(3)),
                                       Number(m.captured(4)));
    }
    return content;
}

// An inch is 25.4 mm or 72 points, so 297 mm gives 841.9 points and 10 mm gives 28.3.
double Points(double mm)
{
    return mm / 25.4 * 72;
}

class PdfPrinting : public vkl::test::TempDirTest {};

// One printer goes through all the cases, so each starts from what the one before left. That
// matters for the last two: 256 keeps the A5 set just before it, and orientation 2 keeps the
// portrait set by the 256 case.
TEST_F(PdfPrinting, SettingsGoInAndComeBack)
{
    vkl::PdfPrinter printer(TempPath(QStringLiteral("p.pdf")));
    struct Case {
        TPrintSettings pushed;
        TPrintSettings readBack;
    };
    const Case cases[] = {
        {Settings(9, 1, QStringLiteral("A4")), Settings(9, 1, QStringLiteral("A4"))},
        {Settings(8, 0), Settings(8, 0, QStringLiteral("A3"))},
        {Settings(11, 1), Settings(11, 1, QStringLiteral("A5"))},
        // A number Qt knows no paper for stays the driver's choice; the page stays A5.
        {Settings(256, 0), Settings(256, 0, QStringLiteral("A5"))},
        {Settings(1, 2), Settings(1, 0, QStringLiteral("Letter / ANSI A"))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(WriteToPrintDevMode(&printer, c.pushed));
        // Starting values that no case expects, so a field the read leaves untouched fails the
        // comparison.
        TPrintSettings back = Settings(0, 5, QStringLiteral("?"));
        ReadPrintSettings(&printer, back);
        EXPECT_EQ(back.paperCode, c.readBack.paperCode);
        EXPECT_EQ(back.orientation, c.readBack.orientation);
        EXPECT_EQ(back.paperName, c.readBack.paperName);
    }
    EXPECT_TRUE(Prompts().Records().empty());
}

// A4 turned to landscape is 297 mm wide and 210 mm high, and the device must report that less the
// margins on each side.
TEST_F(PdfPrinting, DrawableSizeIsThePaperLessTheMargins)
{
    vkl::PdfPrinter printer(TempPath(QStringLiteral("p.pdf")));
    ASSERT_TRUE(WriteToPrintDevMode(&printer, Settings(9, 1)));
    const QMarginsF margins = printer.Printer().pageLayout().margins(QPageLayout::Millimeter);
    double width = 0, height = 0;
    GetDeviceCaps_mm(GetPrinterHandle(&printer), Settings(9, 1), width, height);
    EXPECT_NEAR(width, 297 - margins.left() - margins.right(), 1.0);
    EXPECT_NEAR(height, 210 - margins.top() - margins.bottom(), 1.0);
    EXPECT_TRUE(Prompts().Records().empty());

    double dpiX = 0, dpiY = 0, offsetX = 0, offsetY = 0;
    // The offsets are device pixels, not millimetres: a 5 mm margin at 600 dpi would be about 118
    // pixels.
    ASSERT_TRUE(GetPrinterDpi(&printer, dpiX, dpiY, offsetX, offsetY));
    EXPECT_GT(dpiX, 0);
    EXPECT_NEAR(offsetX, margins.left() / 25.4 * dpiX, 1.0);
    EXPECT_NEAR(offsetY, margins.top() / 25.4 * dpiY, 1.0);
}

TEST_F(PdfPrinting, PrintsOnePageOfTheDrawingsPaperWithTheDrawingCentred)
{
    struct Case {
        TPrintSettings settings;
        double widthMm;
        double heightMm;
    };
    const Case cases[] = {
        {Settings(9, 1, QStringLiteral("A4")), 297, 210},
        {Settings(8, 0, QStringLiteral("A3")), 297, 420},
    };
    // Both cases write to the same path, and the file is read while its printer still exists. The
    // PDF must therefore be complete when PrintCentredPage returns.
    for (const Case& c : cases) {
        const QString path = TempPath(QStringLiteral("page.pdf"));
        vkl::PdfPrinter printer(path);
        ASSERT_TRUE(WriteToPrintDevMode(&printer, c.settings));
        // At scale 100 a paper millimetre is 100 drawing units, so the half side of 500 units is 5
        // mm on paper. The sheet context works in millimetres directly, hence its half side of 5.
        const bool printed = vkl::PrintCentredPage(
            &printer, c.settings, QStringLiteral("总图"), 100.0, [](const CVklDrawMode& sheet, const CVklDrawMode& e) {
                // A square of 10 mm about the drawing's origin, and one of
                // 10 mm about the sheet point (50, 30).
                for (const auto& [context, x, y, half] :
                     {std::tuple{&e, 0.0, 0.0, 500.0}, std::tuple{&sheet, 50.0, 30.0, 5.0}}) {
                    // WorldToDevice overwrites its arguments, so the corners need variables of
                    // their own. World y grows upwards, which makes y + half the top edge and
                    // gives QRectF a positive height on the device.
                    double left = x - half, top = y + half, right = x + half, bottom = y - half;
                    context->WorldToDevice(left, top);
                    context->WorldToDevice(right, bottom);
                    context->canvas->Painter()->fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), Qt::black);
                }
            });
        ASSERT_TRUE(printed);
        const PdfContent pdf = ReadPdf(vkl::test::ReadFileBytes(path));
        EXPECT_EQ(pdf.pages, 1);
        // The page box itself must be turned for landscape: about 842 x 595 points for A4. The
        // tolerance covers Qt's page sizes in whole points.
        EXPECT_NEAR(pdf.mediaBox.width(), Points(c.widthMm), 0.6);
        EXPECT_NEAR(pdf.mediaBox.height(), Points(c.heightMm), 0.6);
        // One rectangle for each fillRect, the drawing's square first and the sheet's second.
        ASSERT_EQ(pdf.rects.size(), 2u);
        // Page points, y up from the bottom: the paper's centre is the
        // drawable area's centre (the margins are even).
        const QRectF origin = pdf.toPage.mapRect(pdf.rects[0]);
        const QRectF sheetPoint = pdf.toPage.mapRect(pdf.rects[1]);
        EXPECT_NEAR(origin.center().x(), Points(c.widthMm) / 2, 1.5);
        EXPECT_NEAR(origin.center().y(), Points(c.heightMm) / 2, 1.5);
        EXPECT_NEAR(origin.width(), Points(10), 0.1);
        // The distance between the squares does not depend on where the page centre falls, so it
        // is held to 0.1 point: 50 mm is 141.7 points and 30 mm is 85.0. A positive y difference
        // shows that sheet y points up the page.
        EXPECT_NEAR(sheetPoint.center().x() - origin.center().x(), Points(50), 0.1);
        EXPECT_NEAR(sheetPoint.center().y() - origin.center().y(), Points(30), 0.1);
    }
    EXPECT_TRUE(Prompts().Records().empty());
}

// The folders in the path are not there, so the file cannot be opened. The failure must come back
// as false with exactly one warning.
TEST_F(PdfPrinting, FileThatCannotBeWrittenIsReported)
{
    vkl::PdfPrinter printer(TempPath(QStringLiteral("missing/folder/p.pdf")));
    EXPECT_FALSE(vkl::PrintCentredPage(&printer, TPrintSettings(), QStringLiteral("t"), 1.0,
                                       [](const CVklDrawMode&, const CVklDrawMode&) {}));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
}

// Names and numbers are parallel lists: the number of the paper at an index is at the same index
// in the other list.
TEST_F(PdfPrinting, PaperListOffersTheStandardPapersByNumber)
{
    vkl::PdfPrinter printer(TempPath(QStringLiteral("p.pdf")));
    const std::vector<QString> names = GetPaperNames(&printer);
    const std::vector<int> ids = GetPaperIds(&printer);
    ASSERT_EQ(names.size(), ids.size());
    ASSERT_GT(GetPaperCount(&printer), 20);
    const auto a4 = std::find(names.begin(), names.end(), QStringLiteral("A4"));
    ASSERT_NE(a4, names.end());
    EXPECT_EQ(ids[static_cast<size_t>(a4 - names.begin())], 9);
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A4"), &printer), 9);
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A3"), &printer), 8);
    // Qt calls it "Letter / ANSI A"; the key still finds it.
    EXPECT_EQ(PaperIdFromName(QStringLiteral("Letter"), &printer), 1);
    // A name that matches neither a paper nor a key gives -1, the number that means no paper.
    EXPECT_EQ(PaperIdFromName(QStringLiteral("无此纸张"), &printer), -1);
}

TEST(PrinterLayer, OwnsTheSystemsPrinterForItsWholeLife)
{
    const vkl::PrinterLayer layer;
    vkl::IPrinter* started = layer.Printer();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(layer.Printer(), started) << "one printer for the whole program";
    double dpiX = 0, dpiY = 0, offsetX = 0, offsetY = 0;
    EXPECT_TRUE(GetPrinterDpi(started, dpiX, dpiY, offsetX, offsetY));
}

// Closes the next modal dialog as soon as it runs, after `look` has seen it.
void CancelNextDialog(const std::function<void(QWidget*)>& look)
{
    // Exec blocks, so this must be called before the dialog is opened; the timer then fires inside
    // the dialog's own event loop. The lambda holds a copy of `look` because the caller's
    // temporary is gone by then.
    QTimer::singleShot(0, [look] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        look(dialog);
        // Queued, so the dialog closes only after this callback has returned to the event loop.
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
}

TEST_F(PdfPrinting, DialogsWorkOnThePrinterAndCancelChangesNothing)
{
    vkl::PdfPrinter printer(TempPath(QStringLiteral("p.pdf")));
    ASSERT_TRUE(WriteToPrintDevMode(&printer, Settings(8, 1)));
    bool printToFile = false;
    // Capturing by reference is fine here: ExecPrintDialog below does not return until the
    // callback has run.
    CancelNextDialog([&](QWidget* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        ASSERT_NE(print, nullptr);
        printToFile = print->testOption(QAbstractPrintDialog::PrintToFile);
        EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintSelection));
    });
    EXPECT_FALSE(printer.ExecPrintDialog(nullptr));
    EXPECT_TRUE(printToFile) << "a PDF file stays a choice";

    CancelNextDialog([](QWidget* dialog) { EXPECT_NE(qobject_cast<QPageSetupDialog*>(dialog), nullptr); });
    EXPECT_FALSE(printer.ExecSetupDialog(nullptr));
    // Read after both cancelled dialogs, so A3 landscape shows that neither touched the printer.
    TPrintSettings back;
    ReadPrintSettings(&printer, back);
    EXPECT_EQ(back, Settings(8, 1, QStringLiteral("A3")));

    // OK takes the paper chosen in the dialog.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        bool chosen = false;
        // The paper list is known only by its content, so every combo box offering an "A5" entry
        // is switched to it.
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            const int a5 = list->findText(QStringLiteral("A5"));
            if (a5 >= 0) {
                list->setCurrentIndex(a5);
                chosen = true;
            }
        }
        EXPECT_TRUE(chosen);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    EXPECT_TRUE(printer.ExecSetupDialog(nullptr));
    ReadPrintSettings(&printer, back);
    // Only the paper was changed in the dialog; landscape comes from the settings pushed at the
    // start.
    EXPECT_EQ(back, Settings(11, 1, QStringLiteral("A5")));
}

} // namespace
