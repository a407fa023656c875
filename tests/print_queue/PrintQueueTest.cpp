// The sample drawings printed on a real CUPS queue through the program's own
// print path, with the print dialog (accepted as it opens) and without it:
// the job carries the drawing's paper and orientation, and the page that
// comes out of the queue has that paper with the drawing frame whole on it.
//
// The tests run only when VKL_TEST_PRINT_QUEUE names a cups-pdf queue,
// VKL_TEST_PRINT_OUT its output folder and VKL_TEST_SAMPLES the folder of
// the sample drawings (scripts/ci-cups-print sets them up); elsewhere they
// are skipped.
#include "document/TVklGra.h"
#include "document/print/DocumentPrinting.h"
#include "document/print/PrinterLayer.h"
#include "document/print/QtPrinter.h"
#include "document/print/TfmPrtdevSet.h"

#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using vkl::test::Prompts;

QString Env(const char* name)
{
    return qEnvironmentVariable(name);
}

// The output of a tool run to its end; empty when it did not run.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (exitCode != nullptr)
        *exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The queue's address for ipptool: on the server CUPS_SERVER names (a local
// socket or a host), else on the local server.
QString QueueUri(const QString& queue)
{
    QString server = Env("CUPS_SERVER");
    if (server.isEmpty())
        server = QStringLiteral("localhost");
    else if (server.startsWith(u'/'))
        server = QString::fromLatin1(QUrl::toPercentEncoding(server));
    return QStringLiteral("ipp://%1/printers/%2").arg(server, queue);
}

// The numbers of the queue's jobs, all of them, finished ones too.
std::vector<int> JobIds(const QString& queue)
{
    std::vector<int> ids;
    const QRegularExpression line(QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(queue)),
                                  QRegularExpression::MultilineOption);
    const QString listing =
        Run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    for (auto match = line.globalMatch(listing); match.hasNext();)
        ids.push_back(match.next().captured(1).toInt());
    return ids;
}

// The attributes of one job as ipptool shows them: name -> value.
std::map<QString, QString> JobAttributes(const QString& folder, const QString& queue, int job)
{
    const QString test = folder + QStringLiteral("job.test");
    QFile file(test);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write("{\n"
               "  OPERATION Get-Job-Attributes\n"
               "  GROUP operation-attributes-tag\n"
               "  ATTR charset attributes-charset utf-8\n"
               "  ATTR naturalLanguage attributes-natural-language en\n"
               "  ATTR uri printer-uri $uri\n"
               "  ATTR integer job-id $job_id\n"
               "  ATTR name requesting-user-name $user\n"
               "  ATTR keyword requested-attributes all\n"
               "  STATUS successful-ok\n"
               "  DISPLAY job-state\n"
               "  DISPLAY job-name\n"
               "  DISPLAY media\n"
               "  DISPLAY orientation-requested\n"
               "}\n");
    file.close();
    const QString shown = Run(QStringLiteral("ipptool"), {QStringLiteral("-t"), QStringLiteral("-d"),
                                                          QStringLiteral("job_id=%1").arg(job), QueueUri(queue), test});
    std::map<QString, QString> attributes;
    const QRegularExpression line(QStringLiteral("^\\s*([a-z-]+) \\([^)]*\\) = (.*)$"),
                                  QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(shown); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        attributes[m.captured(1)] = m.captured(2).trimmed();
    }
    return attributes;
}

// Waits until the job has left the queue; its attributes then.
std::map<QString, QString> FinishedJob(const QString& folder, const QString& queue, int job)
{
    const QDeadlineTimer deadline(60000);
    std::map<QString, QString> attributes;
    while (!deadline.hasExpired()) {
        attributes = JobAttributes(folder, queue, job);
        const QString state = attributes[QStringLiteral("job-state")];
        if (state == QLatin1String("completed") || state == QLatin1String("aborted") ||
            state == QLatin1String("canceled"))
            return attributes;
        QThread::msleep(200);
    }
    return attributes;
}

// The file cups-pdf wrote for the job ("<title>-job_<n>.pdf").
QString OutputOf(int job)
{
    const QDeadlineTimer deadline(30000);
    const QDir folder(Env("VKL_TEST_PRINT_OUT"));
    const QString suffix = QStringLiteral("-job_%1.pdf").arg(job);
    while (!deadline.hasExpired()) {
        for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (file.fileName().endsWith(suffix) && file.size() > 0)
                return file.absoluteFilePath();
        }
        QThread::msleep(200);
    }
    return {};
}

// The first page's size in points, from pdfinfo.
QSizeF PdfPageSize(const QString& pdf)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The first page as a grey picture at `dpi`, from pdftoppm.
QImage PdfPage(const QString& pdf, const QString& folder, int dpi)
{
    const QString stem = folder + QStringLiteral("page");
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

bool Dark(const QImage& page, int x, int y)
{
    return qGray(page.pixel(x, y)) < 160;
}

// The drawing frame on a printed page: the outermost rows and columns that
// are dark along more than half the page. Null when there are none.
QRect FrameOn(const QImage& page)
{
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += Dark(page, x, y) ? 1 : 0;
        if (dark > page.width() / 2) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    for (int x = 0; x < page.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            dark += Dark(page, x, y) ? 1 : 0;
        if (dark > page.height() / 2) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    if (top < 0 || left < 0 || bottom <= top || right <= left)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The one job the queue got since `before`; 0 when there is not exactly one.
int NewJob(const QString& queue, const std::vector<int>& before)
{
    std::vector<int> after = JobIds(queue);
    std::erase_if(after, [&](int id) { return std::find(before.begin(), before.end(), id) != before.end(); });
    return after.size() == 1 ? after.front() : 0;
}

// The visible list of papers of the active dialog, or null.
QComboBox* ShownPaperList()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr)
        return nullptr;
    for (QComboBox* list : dialog->findChildren<QComboBox*>(QStringLiteral("pageSizeCombo")))
        if (list->isVisible())
            return list;
    return nullptr;
}

struct Sample {
    const char* file;
    // What the drawing asks for: its paper (portrait millimetres) and
    // orientation.
    QSizeF paperMm;
    bool landscape;
    const char* media;
};

struct Case {
    Sample sample;
    bool withDialog;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.sample.file << (c.withDialog ? " with the print dialog" : " without the dialog");
}

class PrintQueue : public vkl::test::TempDirTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        queue_ = Env("VKL_TEST_PRINT_QUEUE");
        if (queue_.isEmpty() || Env("VKL_TEST_PRINT_OUT").isEmpty() || Env("VKL_TEST_SAMPLES").isEmpty())
            GTEST_SKIP() << "no print queue to test on (VKL_TEST_PRINT_QUEUE, VKL_TEST_PRINT_OUT, VKL_TEST_SAMPLES)";
    }

    QString queue_;
};

// Accepts the next modal dialog as soon as it is open.
void AcceptNextDialog(bool& seen)
{
    QTimer::singleShot(50, [&seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            AcceptNextDialog(seen);
            return;
        }
        seen = true;
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

TEST_P(PrintQueue, TheJobAndThePrintedPageHaveTheDrawingsPaperAndTheWholeFrame)
{
    const Case& c = GetParam();
    TVklGra document;
    const QString path = QDir(Env("VKL_TEST_SAMPLES")).filePath(QString::fromUtf8(c.sample.file));
    ASSERT_TRUE(document.LoadFromFile(path)) << path.toStdString();
    TPrintSettings drawing;
    document.GetPrintSettings(drawing);
    ASSERT_EQ(drawing.orientation == PrintOrientationLandscape, c.sample.landscape) << "the sample's own settings";

    vkl::QtPrinter printer;
    printer.Printer().setPrinterName(queue_);
    ASSERT_EQ(printer.Printer().printerName(), queue_);

    const std::vector<int> before = JobIds(queue_);
    const QString title = QStringLiteral("vkl-%1-%2").arg(QFileInfo(path).baseName()).arg(c.withDialog ? 1 : 0);
    if (c.withDialog) {
        bool seen = false;
        AcceptNextDialog(seen);
        ASSERT_TRUE(vkl::RunPrint(nullptr, document, &printer, title));
        EXPECT_TRUE(seen) << "the print dialog was shown";
        TPrintSettings after;
        document.GetPrintSettings(after);
        EXPECT_EQ(after, drawing) << "OK without a change keeps the drawing's paper";
    } else {
        // The calls 打印 makes, without the dialog.
        TPrintSettings settings = drawing;
        ASSERT_TRUE(SetupPrinter(&printer, settings, false));
        ASSERT_TRUE(PrintDocument(&printer, document, title));
    }
    EXPECT_TRUE(Prompts().Records().empty());

    std::vector<int> after = JobIds(queue_);
    std::erase_if(after, [&](int id) { return std::find(before.begin(), before.end(), id) != before.end(); });
    ASSERT_EQ(after.size(), 1u) << "one new job on the queue";
    const int job = after.front();

    std::map<QString, QString> attributes = FinishedJob(TempFolder(), queue_, job);
    EXPECT_EQ(attributes[QStringLiteral("job-state")], QStringLiteral("completed"));
    EXPECT_EQ(attributes[QStringLiteral("media")], QString::fromLatin1(c.sample.media));
    EXPECT_EQ(attributes[QStringLiteral("orientation-requested")],
              c.sample.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));

    const QString pdf = OutputOf(job);
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote the job";
    // The sheet that comes out is the paper; a landscape page lies across
    // it, so either way round.
    const QSizeF points = PdfPageSize(pdf);
    const QSizeF wanted = c.sample.paperMm * (72.0 / 25.4);
    const double shortSide = std::min(points.width(), points.height());
    const double longSide = std::max(points.width(), points.height());
    EXPECT_NEAR(shortSide, std::min(wanted.width(), wanted.height()), 2.0) << pdf.toStdString();
    EXPECT_NEAR(longSide, std::max(wanted.width(), wanted.height()), 2.0) << pdf.toStdString();

    // The frame's four corners on the page, not cut off at any side, and
    // the frame lying the way the page does.
    const QImage page = PdfPage(pdf, TempFolder(), 36);
    ASSERT_FALSE(page.isNull());
    const QRect frame = FrameOn(page);
    ASSERT_FALSE(frame.isNull()) << "no frame on the page";
    EXPECT_GT(frame.left(), 0);
    EXPECT_GT(frame.top(), 0);
    EXPECT_LT(frame.right(), page.width() - 1);
    EXPECT_LT(frame.bottom(), page.height() - 1);
    EXPECT_GT(frame.width(), page.width() * 0.75) << "the frame fills the page across";
    EXPECT_GT(frame.height(), page.height() * 0.75) << "the frame fills the page down";
    for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        EXPECT_TRUE(Dark(page, corner.x(), corner.y())) << corner.x() << "," << corner.y();

    // What was printed, for the log.
    std::printf("%s%s: job %d media=%s orientation-requested=%s; page %.0f x %.0f pt; frame %d,%d-%d,%d on "
                "%d x %d px\n",
                c.sample.file, c.withDialog ? " (print dialog)" : "", job,
                qPrintable(attributes[QStringLiteral("media")]),
                qPrintable(attributes[QStringLiteral("orientation-requested")]), points.width(), points.height(),
                frame.left(), frame.top(), frame.right(), frame.bottom(), page.width(), page.height());
}

const Sample SitePlan{"施工现场平面布置图.vkl", QSizeF(297, 420), true, "A3"};
const Sample Rebar{"梁柱配筋构造.vkl", QSizeF(210, 297), true, "A4"};
const Sample Scaffold{"门式脚手架立面.vkl", QSizeF(210, 297), true, "A4"};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const std::string file = info.param.sample.file;
    const char* name = file == SitePlan.file ? "SitePlan" : file == Rebar.file ? "Rebar" : "Scaffold";
    return std::string(name) + (info.param.withDialog ? "Dialog" : "Direct");
}

INSTANTIATE_TEST_SUITE_P(Samples, PrintQueue,
                         ::testing::Values(Case{SitePlan, false}, Case{SitePlan, true}, Case{Rebar, false},
                                           Case{Rebar, true}, Case{Scaffold, false}, Case{Scaffold, true}),
                         CaseName);

class PrintQueueDialogs : public PrintQueue {};

TPrintSettings SiteSettings()
{
    TPrintSettings settings;
    settings.Set(8, PrintOrientationLandscape, QStringLiteral("A3"));
    return settings;
}

// The page set-up dialog opens on the drawing's paper, not on the queue's
// default, and OK keeps it.
TEST_F(PrintQueueDialogs, PaperDialogOpensOnTheDrawingsPaper)
{
    vkl::QtPrinter printer;
    printer.Printer().setPrinterName(queue_);
    ASSERT_TRUE(WriteToPrintDevMode(&printer, SiteSettings()));
    QString shown;
    QTimer::singleShot(100, [&shown] {
        if (QComboBox* list = ShownPaperList())
            shown = list->currentText();
        if (QWidget* dialog = QApplication::activeModalWidget())
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    ASSERT_TRUE(printer.ExecSetupDialog(nullptr));
    EXPECT_EQ(shown, QStringLiteral("A3"));
    TPrintSettings back;
    ReadPrintSettings(&printer, back);
    EXPECT_EQ(back, SiteSettings());
}

// The print dialog's properties show the drawing's paper; what the user
// picks there is what the queue prints on, and it becomes the drawing's.
TEST_F(PrintQueueDialogs, PaperChosenInThePrintDialogIsPrintedAndKept)
{
    TVklGra document;
    ASSERT_TRUE(document.LoadFromFile(QDir(Env("VKL_TEST_SAMPLES")).filePath(QString::fromUtf8(SitePlan.file))));
    vkl::QtPrinter printer;
    printer.Printer().setPrinterName(queue_);
    QString shown;
    bool shownLandscape = false;
    int step = 0;
    std::function<void()> drive = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QComboBox* list = ShownPaperList();
        if (step == 0 && dialog != nullptr) {
            auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
            if (properties != nullptr) {
                step = 1;
                QMetaObject::invokeMethod(properties, "click", Qt::QueuedConnection);
            }
        } else if (step == 1 && list != nullptr) {
            shown = list->currentText();
            if (auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape")))
                shownLandscape = landscape->isChecked();
            list->setCurrentIndex(list->findText(QStringLiteral("A5")));
            step = 2;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (step == 2 && dialog != nullptr && list == nullptr) {
            step = 3;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        QTimer::singleShot(50, drive);
    };
    QTimer::singleShot(50, drive);
    const std::vector<int> before = JobIds(queue_);
    ASSERT_TRUE(vkl::RunPrint(nullptr, document, &printer, QStringLiteral("vkl-dialog-a5")));
    EXPECT_EQ(step, 3);
    EXPECT_EQ(shown, QStringLiteral("A3")) << "the properties open on the drawing's paper";
    EXPECT_TRUE(shownLandscape) << "and on its orientation";
    TPrintSettings kept;
    document.GetPrintSettings(kept);
    EXPECT_EQ(kept.paperCode, 11);
    EXPECT_EQ(kept.paperName, QStringLiteral("A5"));
    EXPECT_EQ(kept.orientation, PrintOrientationLandscape);
    EXPECT_EQ(document.modified, 1);

    const int job = NewJob(queue_, before);
    ASSERT_GT(job, 0);
    std::map<QString, QString> attributes = FinishedJob(TempFolder(), queue_, job);
    EXPECT_EQ(attributes[QStringLiteral("media")], QStringLiteral("A5"));
    EXPECT_EQ(attributes[QStringLiteral("orientation-requested")], QStringLiteral("landscape"));
}

// The print set-up form lists the queue's own papers, and the paper chosen
// there is the job's.
TEST_F(PrintQueueDialogs, SetUpFormListsTheQueuesPapersAndTheChoiceReachesTheJob)
{
    TVklGra document;
    ASSERT_TRUE(document.LoadFromFile(QDir(Env("VKL_TEST_SAMPLES")).filePath(QString::fromUtf8(Rebar.file))));
    vkl::QtPrinter printer;
    printer.Printer().setPrinterName(queue_);
    TPrintSettings settings;
    document.GetPrintSettings(settings);
    TfmPrtdevSet form(nullptr, settings, &printer);
    form.show();
    auto* papers = form.findChild<QComboBox*>(QStringLiteral("cbbPageSize"));
    ASSERT_NE(papers, nullptr);
    QStringList listed, queues;
    for (int i = 0; i < papers->count(); ++i)
        listed << papers->itemText(i);
    for (const QPageSize& size : QPrinterInfo::printerInfo(queue_).supportedPageSizes())
        queues << size.name();
    EXPECT_EQ(listed, queues);
    EXPECT_TRUE(listed.contains(QStringLiteral("A3")));
    papers->setCurrentIndex(papers->findText(QStringLiteral("A3")));
    QMetaObject::invokeMethod(form.findChild<QPushButton*>(QStringLiteral("btnOk")), "click");
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.settings.paperCode, 8);
    document.SetPrintSettings(form.settings);

    const std::vector<int> before = JobIds(queue_);
    TPrintSettings pushed = form.settings;
    ASSERT_TRUE(SetupPrinter(&printer, pushed, false));
    ASSERT_TRUE(PrintDocument(&printer, document, QStringLiteral("vkl-form-a3")));
    const int job = NewJob(queue_, before);
    ASSERT_GT(job, 0);
    std::map<QString, QString> attributes = FinishedJob(TempFolder(), queue_, job);
    EXPECT_EQ(attributes[QStringLiteral("media")], QStringLiteral("A3"));
}

} // namespace
