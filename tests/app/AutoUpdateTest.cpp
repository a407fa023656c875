// The update check against a version file on a local server, its end when the
// program quits, and the update notice with its links and the hand-over to
// the updater.
#include "app/StartUp.h"
#include "app/TAutoUpdate.h"
#include "app/TfmSoftUpdate.h"
#include "app/TfmZqvklMain.h"
#include "foundation/base/Utilities.h"
#include "support/MainWindowHelpers.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

namespace {

using vkl::test::Prompts;
using vkl::test::TestHttpServer;

// The program's date as the number yyyymmdd, the form in which the version file gives its dates.
// SetUp stamps the program file with the same day, so 20240511 is newer and 20240509 older.
constexpr std::int32_t kProgramDate = 20240510;
const char* const kVersionPath = "/SoftNetchk/Vklbanben.txt";

// A version file with the five keys; a null value leaves its key out.
std::string VersionFile(const char* fileVer, const char* exeVer,
                        const char* download = "https://www.example.com/full.zip",
                        const char* package = "https://www.example.com/upsoft.zip")
{
    // The web page section is written in each case. For the other parameters null and empty
    // differ: null drops the section, while an empty string leaves the key there with no value.
    std::string text = "[HTTP]\r\nhttp=https://www.example.com/\r\n";
    if (download != nullptr)
        text += std::string("[DownLoadFile]\r\ndownloadfile=") + download + "\r\n";
    if (package != nullptr)
        text += std::string("[DownExefile]\r\nDownExefile=") + package + "\r\n";
    if (fileVer != nullptr)
        text += std::string("[filever]\r\nFileVer=") + fileVer + "\r\n";
    if (exeVer != nullptr)
        text += std::string("[ExeVer]\r\nExeVer=") + exeVer + "\r\n";
    return text;
}

// What one check showed.
struct Notice {
    // The defaults describe a check that showed no notice, so a test can compare the fields
    // without knowing whether one appeared.
    bool shown = false;
    QString http;
    QString download;
    QString exe;
    bool linksEnabled = false;
    bool handOverOffered = false;
};

// Gives each test a program file of known date in a temporary folder, and a way to run a whole
// check against it. The notice is modal and opens in the middle of a check, so it has to be read
// from a timer.
class UpdateCheckTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        programFile = TempPath(QStringLiteral("ZqtrVkl"));
        ASSERT_TRUE(vkl::test::WriteFileBytes(programFile, "program"));
        QFile file(programFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Noon keeps the file on the intended day even if the time is read back some hours off.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 5, 10), QTime(12, 0)), QFileDevice::FileModificationTime));
        file.close();
        // Confirms the starting point, as the expected results below depend on the program's date
        // being read as this number.
        ASSERT_EQ(GetFileDateInt(programFile), kProgramDate);
    }

    // Runs one check of `url` against the date of `program` until its thread
    // has ended; a notice it shows is read and closed through "退出".
    Notice RunCheck(const QString& url, const QString& program)
    {
        Notice notice;
        QTimer watcher;
        // Fires while the notice runs its own event loop. It copies what the tests need before
        // closing the form, because the form may be freed after the click.
        QObject::connect(&watcher, &QTimer::timeout, [&notice] {
            auto* form = qobject_cast<TfmSoftUpdate*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            notice.shown = true;
            notice.http = form->FHttpUrl;
            notice.download = form->FDownloadUrl;
            notice.exe = form->FExeUrl;
            notice.linksEnabled = form->grpDownfile->isEnabled();
            // isHidden tells whether the button itself was hidden, whereas isVisible would also
            // depend on its parents being on screen.
            notice.handOverOffered = !form->btnAutpSoft->isHidden();
            form->btnOk->click();
        });
        watcher.start(10);
        // Constructing the object is enough to start the check. It frees itself at the end, so the
        // test holds a QPointer and takes its turning null as the sign that the check is over.
        QPointer<TAutoUpdate> update = new TAutoUpdate(false, url, program);
        EXPECT_TRUE(QTest::qWaitFor([&update] { return update.isNull(); }, 30000));
        return notice;
    }

    Notice RunCheck(const std::string& versionFile)
    {
        // The server is a local object and must outlive the check. RunCheck returns after the
        // check has ended, so it does.
        TestHttpServer server({{kVersionPath, {TestHttpServer::Response("200 OK", versionFile)}}});
        return RunCheck(server.Url(kVersionPath), programFile);
    }

    QString programFile;
};

// One version file and what the notice should then offer. The fields after shown are compared only
// when a notice is expected.
struct CheckCase {
    const char* name;
    std::string versionFile;
    bool shown;
    bool httpAndDownload; // the notice got the web page and the download link
    bool package;         // ... and the package address
    bool linksEnabled;
    bool handOverOffered;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class UpdateCheckCases : public UpdateCheckTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(UpdateCheckCases, DatesDecideWhatTheNoticeOffers)
{
    const CheckCase& c = GetParam();
    const Notice notice = RunCheck(c.versionFile);
    // This has to stop the test on a mismatch, since the comparisons below would be meaningless
    // without a notice.
    ASSERT_EQ(notice.shown, c.shown);
    if (!c.shown)
        return;
    EXPECT_EQ(notice.http, c.httpAndDownload ? QStringLiteral("https://www.example.com/") : QString());
    // The download link is empty in two situations: the notice got no web part at all, or the link
    // in the file was blank. In BlankDownloadLink three blanks arrive as an empty address, while
    // the web page address is still there.
    EXPECT_EQ(notice.download.isEmpty(), !c.httpAndDownload || !c.linksEnabled);
    EXPECT_EQ(notice.exe, c.package ? QStringLiteral("https://www.example.com/upsoft.zip") : QString());
    EXPECT_EQ(notice.linksEnabled, c.linksEnabled);
    EXPECT_EQ(notice.handOverOffered, c.handOverOffered);
}

// Each file is held against the program date 20240510. A newer FileVer brings the web page and
// download link, a newer ExeVer the package and the hand-over, each on its own: NewerFileVer has
// 20240511 and 20240101, so it offers links without a hand-over. Equal dates are not newer, and
// dates with dashes or trailing text count as unreadable rather than being cut to their digits.
// NamesInAnyCase shows that sections and keys match in any case and that a link as short as "x"
// enables the links.
INSTANTIATE_TEST_SUITE_P(
    VersionFiles, UpdateCheckCases,
    ::testing::Values(
        CheckCase{"EqualDates", VersionFile("20240510", "20240510"), false, false, false, false, false},
        CheckCase{"OlderDates", VersionFile("20230101", "20240509"), false, false, false, false, false},
        CheckCase{"NewerFileVer", VersionFile("20240511", "20240101"), true, true, false, true, false},
        CheckCase{"NewerExeVerNoFileVer", VersionFile(nullptr, "20240511"), true, false, true, false, true},
        CheckCase{"BothNewer", VersionFile("20240601", "20240511"), true, true, true, true, true},
        // Nothing to act on but "退出".
        CheckCase{"NewerExeVerWithoutPackage",
                  VersionFile("20240510", "20240511", "https://www.example.com/full.zip", ""), true, false, false,
                  false, false},
        CheckCase{"BlankDownloadLink", VersionFile("20240511", "20240101", "   "), true, true, false, false, false},
        CheckCase{"DatesWithDashes", VersionFile("2024-05-11", "2024-05-11"), false, false, false, false, false},
        CheckCase{"DateWithTrailingText", VersionFile("20240511b", "20240511 12:00"), false, false, false, false,
                  false},
        CheckCase{"NamesInAnyCase",
                  "[http]\r\nHTTP=https://www.example.com/\r\n[DOWNLOADFILE]\r\nDownLoadFile=x\r\n[FILEVER]\r\n"
                  "filever=20240511\r\n",
                  true, true, false, true, false},
        CheckCase{"ErrorPageWithSuccessStatus", "<html><body><h1>Welcome</h1></body></html>", false, false, false,
                  false, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Uses a program path in a folder that does not exist, so no file date can be read. FileVer 0 then
// counts as newer and enables the links, but ExeVer -5 still does not offer the hand-over.
TEST_F(UpdateCheckTest, AProgramWithoutAReadableDateTakesEveryDateAsNewer)
{
    // The second file leaves FileVer out and gives an ExeVer that is no number, so it holds no
    // readable date at all.
    TestHttpServer server({{"/zero", {TestHttpServer::Response("200 OK", VersionFile("0", "-5"))}},
                           {"/none", {TestHttpServer::Response("200 OK", VersionFile(nullptr, "x"))}}});
    const QString missing = TempPath(QStringLiteral("gone/ZqtrVkl"));
    const Notice zero = RunCheck(server.Url("/zero"), missing);
    EXPECT_TRUE(zero.shown);
    EXPECT_TRUE(zero.linksEnabled);
    EXPECT_FALSE(zero.handOverOffered);
    // Dates that cannot be read are never newer, not even then.
    EXPECT_FALSE(RunCheck(server.Url("/none"), missing).shown);
}

// Goes through the ways a download can fail: no server, unknown path, error status, too large an
// answer, a scheme other than http, and an empty address.
TEST_F(UpdateCheckTest, AFailedDownloadShowsNothingAndWritesNothing)
{
    // Both answers carry dates far in the future, so a notice would appear if the text were used.
    // That leaves the error status in the one and the size in the other as the reason for silence.
    // The large one adds 70 * 1024 = 71680 bytes after valid keys, so using just its beginning
    // would also fail the test.
    TestHttpServer server(
        {{"/error", {TestHttpServer::Response("500 Internal Server Error", VersionFile("20990101", "20990101"))}},
         {"/big",
          {TestHttpServer::Response("200 OK", VersionFile("20990101", "20990101") + std::string(70 * 1024, ';'))}}});
    for (const QString& url :
         {QStringLiteral("http://127.0.0.1:1/SoftNetchk/Vklbanben.txt"), server.Url("/missing"), server.Url("/error"),
          server.Url("/big"), QStringLiteral("ftp://127.0.0.1/x"), QString()}) {
        EXPECT_FALSE(RunCheck(url, programFile).shown) << url.toStdString();
    }
    // The listing includes hidden entries, so a leftover temporary file would show up beside the
    // program file as well.
    EXPECT_EQ(QDir(TempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("ZqtrVkl")});
    EXPECT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("newver.txt"))));
}

// The server holds its answer back for 30 seconds. A check that is gone within 5 seconds of Abort
// was therefore ended by Abort and not by the answer.
TEST_F(UpdateCheckTest, AbortEndsACheckThatWaitsForTheServer)
{
    TestHttpServer server({{kVersionPath, {TestHttpServer::Response("200 OK", VersionFile("20990101", "0")), 30000}}});
    QPointer<TAutoUpdate> update = new TAutoUpdate(false, server.Url(kVersionPath), programFile);
    // Waits until the request has reached the server; otherwise Abort might come before the check
    // is waiting for anything.
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.RequestCount(kVersionPath) == 1; }, 10000));
    update->Abort();
    // Tested without running the event loop in between: Abort must not return before the thread
    // has ended. The object itself is freed later, through the event loop, hence the wait that
    // follows.
    EXPECT_TRUE(update->isFinished());
    ASSERT_TRUE(QTest::qWaitFor([&update] { return update.isNull(); }, 5000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Stopping the check must end its thread but leave an open notice alone. The test acts from a
// timer, as the modal notice is running its own event loop at that moment.
TEST_F(UpdateCheckTest, AbortWhileTheNoticeIsOpenLeavesTheNoticeToTheUser)
{
    TestHttpServer server({{kVersionPath, {TestHttpServer::Response("200 OK", VersionFile("20240511", "0"))}}});
    QPointer<TAutoUpdate> update = new TAutoUpdate(false, server.Url(kVersionPath), programFile);
    bool checked = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TfmSoftUpdate*>(QApplication::activeModalWidget());
        if (form == nullptr || checked)
            return;
        // Set before the wait below, which runs the event loop again. A further tick then finds
        // the flag and neither aborts nor clicks a second time.
        checked = true;
        // The worker waits for the notice; told to stop, it ends at once.
        update->Abort();
        EXPECT_TRUE(QTest::qWaitFor([&update] { return update.isNull(); }, 5000));
        // The check is gone by now, and the notice must have survived it. The click then closes it
        // as the user would.
        EXPECT_TRUE(form->isVisible());
        form->btnOk->click();
    });
    watcher.start(10);
    // Needs both conditions: an update that ended without showing a notice would leave checked
    // false and fail here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return checked && update.isNull(); }, 20000));
}

// The version file is held back as in the abort test, so the check is still waiting when the
// window closes. The program must not wait for it.
TEST_F(UpdateCheckTest, ClosingTheMainWindowEndsTheProgramWhileTheCheckWaits)
{
    TestHttpServer server({{kVersionPath, {TestHttpServer::Response("200 OK", VersionFile("20990101", "0")), 30000}}});
    TfmZqvklMain window(TempFolder());
    window.show();
    QPointer<TAutoUpdate> update = new TAutoUpdate(false, server.Url(kVersionPath), programFile);
    // Queued so that it runs once exec has started. The window closes after the request has
    // arrived, with the check in the middle of its wait.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&server] { return server.RequestCount(kVersionPath) == 1; }, 10000));
        window.close();
    });
    // Should the program not end, this ends the loop with another code.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    // 0 means that closing the window ended the loop; 99 would come from the timer above.
    EXPECT_EQ(QApplication::exec(), 0);
    // The loop may have stopped before the object could be freed, so a finished thread that still
    // exists is accepted too.
    EXPECT_TRUE(update.isNull() || update->isFinished());
}

// Writes a settings file for each server value and compares the whole address built from it.
TEST(BuildVersionUrl, TheVersionFileLiesInTheServersFolderSoftNetchk)
{
    QTemporaryDir dir;
    // The file name is appended directly, so the folder needs its closing slash.
    const QString appDir = dir.path() + u'/';
    const QString ini = appDir + QStringLiteral("zqvklIniFile.INI");
    // A server with or without a closing slash gives a single slash before the folder. An empty
    // value gives no address rather than the built-in one, and so do a file address and a name
    // without a scheme.
    const struct {
        const char* server;
        QString url;
    } cases[] = {
        {"https://updates.example.org/", QStringLiteral("https://updates.example.org/SoftNetchk/Vklbanben.txt")},
        {"http://10.0.0.5:8080/vkl", QStringLiteral("http://10.0.0.5:8080/vkl/SoftNetchk/Vklbanben.txt")},
        {"", QString()},
        {"file:///srv/updates/", QString()},
        {"updates.example.org", QString()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(vkl::test::WriteFileBytes(ini, QByteArray("[menuname]\r\n0=-1\r\n[AutoUpdate]\r\nServer=") +
                                                       c.server + "\r\n"));
        EXPECT_EQ(BuildVersionUrl(appDir), c.url) << c.server;
    }
    // Without the key, the address the program was built with.
    ASSERT_TRUE(vkl::test::WriteFileBytes(ini, "[menuname]\r\n0=-1\r\n"));
    // Checks the ending alone, so the test does not depend on which server the program was built
    // with.
    EXPECT_TRUE(BuildVersionUrl(appDir).endsWith(QStringLiteral("/SoftNetchk/Vklbanben.txt")));
}

// ---- The update notice.

class SoftUpdateTest : public vkl::test::TempDirTest {
protected:
    // A notice that is shown (not modally) and freed when it closes.
    QPointer<TfmSoftUpdate> Show(const QString& http, const QString& download, const QString& exe)
    {
        // The notice frees itself on closing, so the test does not own it and holds a QPointer
        // that turns null by then.
        QPointer<TfmSoftUpdate> form = new TfmSoftUpdate(nullptr, http, download, exe);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.data()));
        return form;
    }

    static bool Gone(const QPointer<TfmSoftUpdate>& form)
    {
        // Waits rather than testing at once, because a widget that deletes itself on close is
        // freed later, from the event loop.
        return QTest::qWaitFor([&form] { return form.isNull(); }, 5000);
    }

    // A stand-in updater that writes how many arguments it got and the first.
    QString FakeUpdater()
    {
        // The script moves to its own folder first, so its result lands in the test's temporary
        // folder wherever it was started from. It writes to args.tmp and renames that at the end,
        // so a test waiting for args.txt never reads a half-written file. The third line it writes
        // is its working folder.
        const QString path = TempPath(QStringLiteral("ZqAutoUpSoft"));
        EXPECT_TRUE(vkl::test::WriteFileBytes(path, "#!/bin/sh\n"
                                                    "cd \"$(dirname \"$0\")\"\n"
                                                    "printf '%s\\n%s\\n%s\\n' \"$#\" \"$1\" \"$(pwd)\" > args.tmp\n"
                                                    "mv args.tmp args.txt\n"));
        // The file needs the execute permission, or it could not be started as a program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

// Fixes the names, captions, sizes and window flags of the notice with all three addresses given,
// which is the state where links and hand-over are both available.
TEST_F(SoftUpdateTest, FormLayoutNamesAndTexts)
{
    vkl::PrepareApplication(*qApp);
    QPointer<TfmSoftUpdate> form =
        Show(QStringLiteral("https://www.example.com/"), QStringLiteral("https://www.example.com/full.zip"),
             QStringLiteral("https://www.example.com/upsoft.zip"));
    EXPECT_EQ(form->objectName(), QStringLiteral("fmSoftUpdate"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("软件更新"));
    EXPECT_EQ(form->size(), QSize(636, 269));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
    ASSERT_NE(form->screen(), nullptr);
    // Allows a distance of one pixel, since halving odd sizes such as the height 269 rounds.
    EXPECT_LE((form->frameGeometry().center() - form->screen()->availableGeometry().center()).manhattanLength(), 1);

    for (const char* name :
         {"pnlbot", "btnOk", "pnlCenter", "Image1", "grpDownfile", "btnDownloadfile", "btnHttp", "btnAutpSoft"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form->pnlbot->geometry(), QRect(0, 269 - 65, 636, 65));
    // The picture has to fill the centre panel exactly, and the next check makes sure that it was
    // loaded at all.
    EXPECT_EQ(form->Image1->geometry(), form->pnlCenter->rect());
    EXPECT_FALSE(form->Image1->pixmap().isNull());
    EXPECT_EQ(form->btnOk->text(), QStringLiteral("退出"));
    EXPECT_EQ(form->grpDownfile->title(), QStringLiteral("发现新版本"));
    EXPECT_EQ(form->btnDownloadfile->text(), QStringLiteral("可直接点击这里下载"));
    EXPECT_EQ(form->btnHttp->text(), QStringLiteral("或者到zqtrvkl.example.com下载"));
    EXPECT_EQ(form->btnAutpSoft->text(), QStringLiteral("自动升级"));
    EXPECT_EQ(form->btnAutpSoft->size(), QSize(125, 101));
    for (QToolButton* link : {form->btnDownloadfile, form->btnHttp}) {
        EXPECT_TRUE(link->font().underline());
        // With the underline, this makes the two tool buttons look like links.
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        // The whole caption fits.
        EXPECT_LE(link->sizeHint().width(), link->width()) << link->objectName().toStdString();
    }
    EXPECT_TRUE(form->btnAutpSoft->isVisible());
    EXPECT_TRUE(form->grpDownfile->isEnabled());

    // Keeps a picture of the form in the working folder for looking at; a failed save fails the
    // test.
    QDir().mkpath(QStringLiteral("app-grabs"));
    EXPECT_TRUE(form->grab().save(QStringLiteral("app-grabs/soft-update.png")));
    form->btnOk->click();
    EXPECT_TRUE(Gone(form));
}

TEST_F(SoftUpdateTest, BlankAddressesTakeAwayTheLinksOrTheHandOver)
{
    // The download address decides for the whole group: when it is blank, the web page link is
    // disabled as well, although each case passes a web page address. Blanks and tabs count as no
    // address, and the hand-over depends on the package address alone.
    const struct {
        QString download;
        QString exe;
        bool linksEnabled;
        bool handOver;
    } cases[] = {
        {QStringLiteral("https://www.example.com/full.zip"), QString(), true, false},
        {QStringLiteral("   "), QStringLiteral("https://www.example.com/upsoft.zip"), false, true},
        {QString(), QStringLiteral(" \t "), false, false},
    };
    for (const auto& c : cases) {
        QPointer<TfmSoftUpdate> form = Show(QStringLiteral("https://www.example.com/"), c.download, c.exe);
        EXPECT_EQ(form->grpDownfile->isEnabled(), c.linksEnabled);
        EXPECT_EQ(form->btnHttp->isEnabled(), c.linksEnabled);
        EXPECT_EQ(form->btnDownloadfile->isEnabled(), c.linksEnabled);
        EXPECT_EQ(form->btnAutpSoft->isVisible(), c.handOver);
        // Just the second case meets this condition, the notice with a hand-over and disabled
        // links.
        if (c.handOver && !c.linksEnabled) {
            QDir().mkpath(QStringLiteral("app-grabs"));
            EXPECT_TRUE(form->grab().save(QStringLiteral("app-grabs/soft-update-package-only.png")));
        }
        form->close();
        EXPECT_TRUE(Gone(form));
    }
    // Made with its owner alone, it offers nothing.
    QPointer<TfmSoftUpdate> empty = new TfmSoftUpdate(nullptr);
    EXPECT_TRUE(empty->FHttpUrl.isEmpty() && empty->FDownloadUrl.isEmpty() && empty->FExeUrl.isEmpty());
    EXPECT_FALSE(empty->grpDownfile->isEnabled());
    EXPECT_TRUE(empty->btnAutpSoft->isHidden());
    delete empty.data();
}

// Puts each address behind both links in turn. A refused address opens nothing, yet the click
// still closes the notice.
TEST_F(SoftUpdateTest, LinksOpenOnlyWebAddressesAndCloseTheNotice)
{
    vkl::test::UrlRecorder recorder;
    const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),  QStringLiteral("file"),
                                 QStringLiteral("ftp"),  QStringLiteral("mailto"), QStringLiteral("javascript")};
    // Sends the listed schemes to the recorder, so that no browser or mail program starts and an
    // address opened by mistake is noticed.
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    const struct {
        QString address;
        bool opened;
    } cases[] = {
        {QStringLiteral("https://www.example.com/full.zip"), true},
        {QStringLiteral("HTTP://www.example.com/"), true},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("/home/user/setup.sh"), false},
        {QStringLiteral("C:\\Windows\\notepad.exe"), false},
        {QStringLiteral("ftp://www.example.com/full.zip"), false},
        {QStringLiteral("mailto:a@example.com"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("http://"), false},
    };
    for (const auto& c : cases) {
        // The link not under test carries a different address, so a button that opened the wrong
        // one would fail the comparison below.
        for (const bool viaDownload : {true, false}) {
            recorder.urls.clear();
            QPointer<TfmSoftUpdate> form =
                viaDownload ? Show(QStringLiteral("https://other.example.com/"), c.address, QString())
                            : Show(c.address, QStringLiteral("https://other.example.com/"), QString());
            (viaDownload ? form->btnDownloadfile : form->btnHttp)->click();
            EXPECT_TRUE(Gone(form)) << c.address.toStdString();
            // Stops the test on a wrong count, since the next check reads the first entry of the
            // list.
            ASSERT_EQ(recorder.urls.size(), c.opened ? 1 : 0) << c.address.toStdString();
            if (c.opened) {
                EXPECT_EQ(recorder.urls[0], QUrl(c.address));
            }
        }
    }
    // The handlers point at the local recorder and have to go before it does.
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// The hand-over must not close the program when there is nothing to start. The message appears,
// the notice stays, and the user can still leave through it.
TEST_F(SoftUpdateTest, WithoutTheUpdaterTheNoticeSaysSoAndStays)
{
    QPointer<TfmSoftUpdate> form = Show(QString(), QString(), QStringLiteral("https://www.example.com/upsoft.zip"));
    // Unless told otherwise, the notice looks for the updater beside the running program. The
    // rounds below replace that path.
    EXPECT_EQ(form->UpdaterProgram(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZqAutoUpSoft")));
    // Missing, and present but not a program.
    const QString notProgram = TempPath(QStringLiteral("ZqAutoUpSoft"));
    // A plain text file without the execute permission: that a file exists under the updater's
    // name is not enough.
    ASSERT_TRUE(vkl::test::WriteFileBytes(notProgram, "text"));
    for (const QString& path : {TempPath(QStringLiteral("none/ZqAutoUpSoft")), notProgram}) {
        // Clears the record each round, so that the count of 1 below belongs to this click.
        Prompts().Clear();
        form->SetUpdaterProgram(path);
        form->btnAutpSoft->click();
        ASSERT_EQ(Prompts().Records().size(), 1u);
        EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("没找到升级程序！"));
        EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Information);
        EXPECT_TRUE(form->isVisible());
    }
    form->close();
}

// The updater is present here, so the No answer is what holds the hand-over back.
TEST_F(SoftUpdateTest, AnsweringNoKeepsTheProgramAndTheNotice)
{
    TfmZqvklMain window(TempFolder());
    window.show();
    QPointer<TfmSoftUpdate> form = Show(QString(), QString(), QStringLiteral("https://www.example.com/upsoft.zip"));
    form->SetUpdaterProgram(FakeUpdater());
    // The answer is laid down beforehand because the question is asked, and answered, inside the
    // click.
    Prompts().Script(vkl::PromptAnswer::No);
    form->btnAutpSoft->click();
    ASSERT_EQ(Prompts().Records().size(), 1u);
    const auto& question = Prompts().Records()[0];
    EXPECT_EQ(question.kind, vkl::RecordingPromptService::Kind::YesNo);
    EXPECT_EQ(question.text, QStringLiteral("请确认文件是否保存，继续吗！"));
    EXPECT_EQ(question.caption, QStringLiteral("自动关闭当前程序"));
    // No is the default button, so pressing Enter by reflex does not close the program.
    EXPECT_EQ(question.defaultButton, vkl::PromptAnswer::No);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(window.isVisible());
    // A process started by mistake would need a moment to write its file. Without the pause the
    // next check could pass too early.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("args.txt"))));
    form->close();
}

// Runs the whole hand-over: the question is answered with Yes, the main window closes, the event
// loop ends and the updater receives the package address.
TEST_F(SoftUpdateTest, HandOverClosesTheProgramAndStartsTheUpdaterWithTheAddress)
{
    TfmZqvklMain window(TempFolder());
    window.show();
    // Blanks and shell characters stay inside the one argument.
    const QString address = QStringLiteral("https://www.example.com/up soft.zip?a=1&b=$(touch x);'\"");
    QPointer<TfmSoftUpdate> form = Show(QString(), QString(), address);
    form->SetUpdaterProgram(FakeUpdater());
    Prompts().Script(vkl::PromptAnswer::Yes);
    // The click is queued so that it happens inside exec, where quitting takes effect. Tying it to
    // the form drops the call should the form be gone first.
    QTimer::singleShot(0, form.data(), [&form] { form->btnAutpSoft->click(); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    // The program ends.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    // The loop may end before the closed notice has been freed, so a hidden one is accepted too.
    EXPECT_TRUE(form.isNull() || !form->isVisible());

    const QString args = TempPath(QStringLiteral("args.txt"));
    // The updater is a process of its own and may still be writing after the program's loop has
    // ended.
    ASSERT_TRUE(QTest::qWaitFor([&args] { return QFile::exists(args); }, 10000));
    const QStringList lines = QString::fromUtf8(vkl::test::ReadFileBytes(args)).split(u'\n');
    ASSERT_GE(lines.size(), 3);
    // The argument count comes first. A count of 1 together with the unchanged address on the next
    // line shows that the blank in it did not split it.
    EXPECT_EQ(lines[0], QStringLiteral("1"));
    EXPECT_EQ(lines[1], address);
    // Had a shell read the address, its touch command would have left a file named x.
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("x"))));
}

// The question is answered with Yes and the updater is present, so the window that refuses to
// close is the one thing that can stop the hand-over.
TEST_F(SoftUpdateTest, ACancelledSaveQuestionStopsTheHandOver)
{
    TfmZqvklMain window(TempFolder());
    window.show();
    // A document window that refuses to close, as one does when its save
    // question is cancelled.
    auto* content = new QWidget;
    QMdiSubWindow* sub = vkl::test::Control<QMdiArea>(window, "MdiClient")->addSubWindow(content);
    sub->show();
    vkl::test::CloseRefuser refuser;
    // The filter turns down the close of the document window, and the main window must then stay
    // open as well.
    sub->installEventFilter(&refuser);

    QPointer<TfmSoftUpdate> form = Show(QString(), QString(), QStringLiteral("https://www.example.com/upsoft.zip"));
    form->SetUpdaterProgram(FakeUpdater());
    Prompts().Script(vkl::PromptAnswer::Yes);
    form->btnAutpSoft->click();
    EXPECT_TRUE(window.isVisible());
    // Gives a wrongly started updater time to leave its file before the test looks for it.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("args.txt"))));
    // Taken off again so that the document window can close normally when the main window is
    // destroyed.
    sub->removeEventFilter(&refuser);
}

// The notice can open while the program is still starting, before its event
// loop runs, where asking the application to quit has no effect: the
// hand-over must end the program all the same. The start-up runs as a
// process of its own; it must end by itself, having started the updater.
TEST_F(SoftUpdateTest, AHandOverDuringTheStartUpEndsTheProgram)
{
    const QString appDir = TempPath(QStringLiteral("app")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(appDir));
    QProcess process;
    // Starts from the test's own environment and adds to it, so the helper still finds its
    // libraries. The added variables name the folders and the updater to use, and the offscreen
    // platform lets it run without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VKL_TEST_INSTANCE_DIR"), TempFolder());
    environment.insert(QStringLiteral("VKL_TEST_APP_DIR"), appDir);
    environment.insert(QStringLiteral("VKL_TEST_HAND_OVER_UPDATER"), FakeUpdater());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VKL_SECOND_START_HELPER), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    const bool ended = process.waitForFinished(30000);
    // A helper that hangs is killed and waited for, so it does not outlive the test. The failure
    // is reported after that.
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the program went on after the hand-over";
    // Ending is not enough: a crash would end the process as well, but not with exit code 0.
    EXPECT_EQ(process.exitCode(), 0);
    const QString args = TempPath(QStringLiteral("args.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&args] { return QFile::exists(args); }, 10000));
    EXPECT_EQ(QString::fromUtf8(vkl::test::ReadFileBytes(args)).split(u'\n').value(1),
              QStringLiteral("http://127.0.0.1:9/upsoft.zip"));
}

} // namespace
