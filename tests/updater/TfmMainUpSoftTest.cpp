// The updater window from start to end against a local HTTP server: the
// download, the messages in order, what lands in the folder, and the window
// itself.
#include "updater/TfmMainUpSoft.h"
#include "updater/PackageSignature.h"
#include "updater/UpSoftPrompt.h"
#include "updater/UpdaterStart.h"

#include "UpdaterTestSupport.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>

namespace {

using upsoft::test::Bytes;
using upsoft::test::Snapshot;
using upsoft::test::ZipItem;
using vkl::test::Route;
using vkl::test::TestHttpServer;

const QString Success = QStringLiteral("升级成功,请重新运行软件！");
const QString Failed = QStringLiteral("升级失败！");
const QString NotAZip = QStringLiteral("不是有效的备份压缩文件！");

class UpdaterWindowTest : public vkl::test::TempDirTest {
protected:
    UpdaterWindowTest() : keys_(upsoft::test::TestKeys::Make()) { QDir().mkpath(Folder()); }

    QString Folder() const { return TempPath(QStringLiteral("install")) + QLatin1Char('/'); }
    QString ZipFile() const { return Folder() + QStringLiteral("upsoft.zip"); }

    UpSoftOptions Options()
    {
        UpSoftOptions options;
        options.folder = Folder();
        options.publicKey = keys_.publicKey;
        options.prompt = &prompt_;
        options.programRunning = [] { return false; };
        return options;
    }

    // A package of `items` and, unless they hold one, the manifest of a
    // release newer than any installed one.
    QByteArray Zip(std::vector<ZipItem> items) const
    {
        if (std::none_of(items.begin(), items.end(), [](const ZipItem& i) { return i.name == "ZqtrVkl.release"; }))
            items.emplace_back("ZqtrVkl.release", "[Release]\r\nVersion=99.0.0\r\n");
        return ZipAsItIs(items);
    }
    QByteArray ZipAsItIs(const std::vector<ZipItem>& items) const
    {
        return upsoft::test::BuildZip(items, TempPath(QStringLiteral("scratch.zip")));
    }

    // The routes of a package and its signature at "/upsoft.zip".
    std::map<std::string, Route> Package(const QByteArray& zip, const QByteArray& signature) const
    {
        return {{"/upsoft.zip", {TestHttpServer::Response("200 OK", Bytes(zip))}},
                {"/upsoft.zip.sig", {TestHttpServer::Response("200 OK", Bytes(signature))}}};
    }
    std::map<std::string, Route> SignedPackage(const QByteArray& zip) const { return Package(zip, keys_.Sign(zip)); }

    // Lets the window work until a run has ended (it is idle again after a
    // message) or `timeoutMs` have passed; `watch` is called on the way.
    void RunUntilDone(TfmMainUpSoft& form, int timeoutMs = 20000, const std::function<void()>& watch = {})
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && (form.IsBusy() || prompt_.Records().empty())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (watch)
                watch();
            QThread::msleep(2);
        }
        ASSERT_FALSE(form.IsBusy()) << "the run did not end";
    }

    std::vector<QString> Messages() const { return prompt_.Texts(); }

    // The whole test folder but the scratch archive and the downloaded package.
    std::map<QString, QByteArray> Everything() const
    {
        return Snapshot(TempFolder(), {QStringLiteral("scratch.zip"), QStringLiteral("install/upsoft.zip")});
    }

    upsoft::test::TestKeys keys_;
    upsoft::RecordingUpSoftPrompt prompt_;
};

TEST_F(UpdaterWindowTest, ASignedPackageIsUnpackedAndKept)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(ZipFile(), "the package of the last update"));
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "old program"));
    const QByteArray zip = Zip({{"ZqtrVkl", "new program"}, {"自动保存文件/", {}, ZipItem::Kind::Directory}});
    TestHttpServer server(SignedPackage(zip));
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    form.show();

    RunUntilDone(form);
    EXPECT_EQ(Messages(), std::vector<QString>{Success});
    EXPECT_EQ(prompt_.Records().front().caption, QStringLiteral("提示"));
    EXPECT_EQ(prompt_.Records().front().icon, upsoft::UpSoftIcon::Warning);
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + "ZqtrVkl"), "new program");
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("自动保存文件")).isDir());
    EXPECT_EQ(vkl::test::ReadFileBytes(ZipFile()), zip); // kept, the older one replaced
    EXPECT_FALSE(form.isVisible()) << "the window closes after a successful update";
    EXPECT_EQ(server.RequestCount("/upsoft.zip"), 1) << "the start timer fires once";
}

TEST_F(UpdaterWindowTest, FollowsRedirectsToThePackageAndItsSignature)
{
    const QByteArray zip = Zip({{"ZqtrVkl", "new program"}});
    auto routes = SignedPackage(zip);
    const std::string moved = "<html>moved</html>";
    routes["/latest"] = {TestHttpServer::Response("302 Found", moved, "Location: /upsoft.zip\r\n")};
    routes["/latest.sig"] = {TestHttpServer::Response("301 Moved Permanently", moved, "Location: /upsoft.zip.sig\r\n")};
    TestHttpServer server(routes);
    TfmMainUpSoft form(server.Url("/latest"), Options());

    RunUntilDone(form);
    EXPECT_EQ(Messages(), std::vector<QString>{Success});
    EXPECT_EQ(vkl::test::ReadFileBytes(ZipFile()), zip);
}

TEST_F(UpdaterWindowTest, ABodyThatIsNoZipIsSavedAndRefused)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "old program"));
    const QByteArray page("<html><body>Service unavailable</body></html>");
    TestHttpServer server(SignedPackage(page));
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    const auto before = Everything();

    RunUntilDone(form);
    EXPECT_EQ(Messages(), (std::vector<QString>{NotAZip, Failed}));
    EXPECT_EQ(prompt_.Records().front().icon, upsoft::UpSoftIcon::Information);
    EXPECT_EQ(vkl::test::ReadFileBytes(ZipFile()), page);
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(form.btnUpSoft->isEnabled());
}

// The package is a valid zip archive, but it does not carry the publisher's
// signature: nothing is unpacked, and only the failure is shown.
TEST_F(UpdaterWindowTest, AnUnsignedPackageIsNeverUnpacked)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "old program"));
    const QByteArray zip = Zip({{"ZqtrVkl", "tampered program"}});
    const auto stranger = upsoft::test::TestKeys::Make();
    const struct {
        const char* name;
        std::map<std::string, Route> routes;
    } cases[] = {
        {"signed by another key", Package(zip, stranger.Sign(zip))},
        {"signature of other bytes", Package(zip, keys_.Sign(zip + "x"))},
        {"no signature on the server", {{"/upsoft.zip", {TestHttpServer::Response("200 OK", Bytes(zip))}}}},
        {"garbage signature", Package(zip, QByteArray(64, 'S'))},
    };
    const auto before = Everything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt_ = {};
        TestHttpServer server(c.routes);
        TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
        RunUntilDone(form);
        EXPECT_EQ(Messages(), std::vector<QString>{Failed});
        EXPECT_EQ(Everything(), before);
    }
}

TEST_F(UpdaterWindowTest, WithoutAKeyBuiltInNothingVerifies)
{
    const QByteArray zip = Zip({{"ZqtrVkl", "new program"}});
    TestHttpServer server(SignedPackage(zip));
    UpSoftOptions options = Options();
    options.publicKey = QByteArray();
    TfmMainUpSoft form(server.Url("/upsoft.zip"), options);
    RunUntilDone(form);
    EXPECT_EQ(Messages(), std::vector<QString>{Failed});
    EXPECT_FALSE(QFileInfo::exists(Folder() + "ZqtrVkl"));
}

// Only in a build that carries a release key (scripts/ci-signed-update makes
// one for the run and names the file of its secret half in
// VKL_TEST_RELEASE_KEY): a package signed with that key installs, one signed
// with another key does not. The window uses the key built in.
class SignedReleaseTest : public UpdaterWindowTest {
protected:
    void SetUp() override
    {
        if (upsoft::ReleasePublicKey().isEmpty())
            GTEST_SKIP() << "this build carries no release key";
        QFile file(qEnvironmentVariable("VKL_TEST_RELEASE_KEY"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly))
            << "the build carries a release key: VKL_TEST_RELEASE_KEY must name the file of its secret half";
        release_ = upsoft::test::TestKeys::FromSeed(file.readAll().right(32));
        ASSERT_EQ(release_.publicKey.toHex(), upsoft::ReleasePublicKey().toHex())
            << "VKL_TEST_RELEASE_KEY is not the secret half of the key built in";
    }

    UpSoftOptions BuiltInKeyOptions()
    {
        UpSoftOptions options = Options();
        options.publicKey.reset();
        return options;
    }

    upsoft::test::TestKeys release_;
};

TEST_F(SignedReleaseTest, APackageSignedWithTheReleaseKeyInstalls)
{
    const QByteArray zip = Zip({{"ZqtrVkl", "new program"}});
    TestHttpServer server(Package(zip, release_.Sign(zip)));
    TfmMainUpSoft form(server.Url("/upsoft.zip"), BuiltInKeyOptions());
    RunUntilDone(form);
    EXPECT_EQ(Messages(), std::vector<QString>{Success});
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + "ZqtrVkl"), "new program");
}

TEST_F(SignedReleaseTest, APackageSignedWithAnotherKeyIsRefused)
{
    const QByteArray zip = Zip({{"ZqtrVkl", "new program"}});
    TestHttpServer server(Package(zip, keys_.Sign(zip)));
    TfmMainUpSoft form(server.Url("/upsoft.zip"), BuiltInKeyOptions());
    RunUntilDone(form);
    EXPECT_EQ(Messages(), std::vector<QString>{Failed});
    EXPECT_FALSE(QFileInfo::exists(Folder() + "ZqtrVkl"));
}

struct ReleaseCase {
    const char* name;
    std::optional<QByteArray> manifest; // none: the package has no manifest
    QString refusal;                    // empty: the package installs
};

void PrintTo(const ReleaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReleaseTest : public UpdaterWindowTest, public ::testing::WithParamInterface<ReleaseCase> {};

// A signed package installs only when the release its signed manifest names
// is newer than the one installed (1.4.0 here).
TEST_P(ReleaseTest, OnlyANewerReleaseInstalls)
{
    const ReleaseCase& c = GetParam();
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "installed program"));
    std::vector<ZipItem> items{{"ZqtrVkl", "packaged program"}};
    if (c.manifest)
        items.emplace_back("ZqtrVkl.release", *c.manifest);
    const QByteArray zip = ZipAsItIs(items);
    TestHttpServer server(SignedPackage(zip));
    UpSoftOptions options = Options();
    options.installedRelease = QStringLiteral("1.4.0");
    const auto before = Snapshot(Folder());
    TfmMainUpSoft form(server.Url("/upsoft.zip"), options);
    RunUntilDone(form);
    if (c.refusal.isEmpty()) {
        EXPECT_EQ(Messages(), std::vector<QString>{Success});
        EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + "ZqtrVkl"), "packaged program");
    } else {
        EXPECT_EQ(Messages(), (std::vector<QString>{c.refusal, Failed}));
        EXPECT_EQ(Snapshot(Folder(), {QStringLiteral("upsoft.zip")}), before);
    }
}

const QString NoManifest = QStringLiteral("升级包中没有说明版本的“ZqtrVkl.release”，已拒绝。");

INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseTest,
    ::testing::Values(ReleaseCase{"Newer", QByteArray("[Release]\r\nVersion=1.4.1\r\n"), {}},
                      ReleaseCase{"NewerMinor", QByteArray("[release]\nversion = 1.10\n"), {}},
                      ReleaseCase{"Same", QByteArray("[Release]\nVersion=1.4.0\n"),
                                  QStringLiteral("升级包的版本 1.4.0 不比已安装的版本 1.4.0 新，已拒绝。")},
                      ReleaseCase{"SameShort", QByteArray("[Release]\nVersion=1.4\n"),
                                  QStringLiteral("升级包的版本 1.4 不比已安装的版本 1.4.0 新，已拒绝。")},
                      ReleaseCase{"Older", QByteArray("[Release]\nVersion=1.3.9\n"),
                                  QStringLiteral("升级包的版本 1.3.9 不比已安装的版本 1.4.0 新，已拒绝。")},
                      ReleaseCase{"NoManifest", std::nullopt, NoManifest},
                      ReleaseCase{"NotAVersion", QByteArray("[Release]\nVersion=1.5-beta\n"), NoManifest},
                      ReleaseCase{"OtherSection", QByteArray("[Other]\nVersion=9.0\n"), NoManifest},
                      ReleaseCase{"Huge", QByteArray("[Release]\nVersion=9.0\n") + QByteArray(5000, ' '), NoManifest}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

struct HostileCase {
    const char* name;
    ZipItem item;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostilePackageTest : public UpdaterWindowTest, public ::testing::WithParamInterface<HostileCase> {};

// Even signed, a package cannot write outside the folder or plant a link.
TEST_P(HostilePackageTest, FailsAndWritesNothing)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "old program"));
    ZipItem item = GetParam().item;
    if (item.name == "<absolute>")
        item.name = QFile::encodeName(TempPath(QStringLiteral("x")));
    TestHttpServer server(SignedPackage(Zip({{"ZqtrVkl", "new program"}, item})));
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    const auto before = Everything();

    RunUntilDone(form);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], Failed);
    EXPECT_EQ(prompt_.Records()[0].icon, upsoft::UpSoftIcon::Information);
    EXPECT_EQ(Everything(), before);
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("x"))));
}

INSTANTIATE_TEST_SUITE_P(Entries, HostilePackageTest,
                         ::testing::Values(HostileCase{"ParentFolder", {"../x", "outside"}},
                                           HostileCase{"AbsolutePath", {"<absolute>", "outside"}},
                                           HostileCase{"SymbolicLink", {"x", "../x", ZipItem::Kind::Symlink}}),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

struct DownloadFailure {
    const char* name;
    std::string path; // on the test server; empty: `address` as it is
    QString address;
    QString message; // the exact text, or empty when only a text is expected
};

void PrintTo(const DownloadFailure& c, std::ostream* out)
{
    *out << c.name;
}

class DownloadFailureTest : public UpdaterWindowTest, public ::testing::WithParamInterface<DownloadFailure> {};

// A failed download shows its own text alone, writes nothing and leaves an
// older package in place; the button is ready for another try.
TEST_P(DownloadFailureTest, ShowsItsTextAndWritesNothing)
{
    const DownloadFailure& c = GetParam();
    ASSERT_TRUE(vkl::test::WriteFileBytes(ZipFile(), "older package"));
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                "3e8\r\n" +
                                std::string(1000, 'y') + "\r\n3e8\r\n" + std::string(1000, 'y') + "\r\n0\r\n\r\n";
    TestHttpServer server({
        {"/error", {TestHttpServer::Response("500 Internal Server Error", "oops")}},
        {"/to-file", {TestHttpServer::Response("302 Found", "moved", "Location: file:///etc/passwd\r\n")}},
        {"/to-ftp", {TestHttpServer::Response("301 Moved Permanently", "", "Location: ftp://127.0.0.1/x\r\n")}},
        {"/big", {TestHttpServer::Response("200 OK", std::string(1001, 'x'))}},
        {"/big-chunked", {chunked}},
        {"/short", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly part"}},
    });
    UpSoftOptions options = Options();
    options.packageLimits.maxBytes = 1000;
    TfmMainUpSoft form(c.path.empty() ? c.address : server.Url(c.path), options);
    const auto before = Snapshot(Folder());

    RunUntilDone(form);
    ASSERT_EQ(Messages().size(), 1u);
    if (!c.message.isEmpty()) {
        EXPECT_EQ(Messages()[0], c.message);
    }
    EXPECT_FALSE(Messages()[0].isEmpty());
    EXPECT_EQ(prompt_.Records()[0].icon, upsoft::UpSoftIcon::Warning);
    EXPECT_EQ(Snapshot(Folder()), before);
    EXPECT_TRUE(form.btnUpSoft->isEnabled());
}

const QString OverCap = QStringLiteral("下载的文件超过允许的大小（1000 字节）。");

INSTANTIATE_TEST_SUITE_P(
    Failures, DownloadFailureTest,
    ::testing::Values(
        DownloadFailure{"NotFound", "/missing", {}, QStringLiteral("HTTP/1.1 404 Not Found")},
        DownloadFailure{"ServerError", "/error", {}, QStringLiteral("HTTP/1.1 500 Internal Server Error")},
        DownloadFailure{"RedirectToFile", "/to-file", {}, {}}, DownloadFailure{"RedirectToFtp", "/to-ftp", {}, {}},
        DownloadFailure{"OverCap", "/big", {}, OverCap}, DownloadFailure{"OverCapChunked", "/big-chunked", {}, OverCap},
        DownloadFailure{"TruncatedBody", "/short", {}, {}},
        DownloadFailure{"FtpAddress", {}, QStringLiteral("ftp://127.0.0.1/upsoft.zip"), {}},
        DownloadFailure{"FileAddress", {}, QStringLiteral("file:///etc/passwd"), {}},
        DownloadFailure{"ConnectionRefused", {}, QStringLiteral("http://127.0.0.1:1/upsoft.zip"), {}}),
    [](const ::testing::TestParamInfo<DownloadFailure>& info) { return std::string(info.param.name); });

struct SlowServer {
    const char* name;
    Route route;
    QString message;
};

void PrintTo(const SlowServer& c, std::ostream* out)
{
    *out << c.name;
}

class SlowServerTest : public UpdaterWindowTest, public ::testing::WithParamInterface<SlowServer> {};

// A server that stops sending, drips its bytes or never finishes is given
// up on with a message that says which, and nothing is written. The limits
// are short here; the program's are minutes.
TEST_P(SlowServerTest, IsGivenUpWithAClearMessage)
{
    const SlowServer& c = GetParam();
    TestHttpServer server({{"/upsoft.zip", c.route}});
    UpSoftOptions options = Options();
    options.packageLimits.lowSpeedTimeMs = 400;
    options.packageLimits.minBytesPerSecond = 10;
    options.packageLimits.slowWindowMs = 2000;
    options.packageLimits.totalTimeoutMs = 3000;
    TfmMainUpSoft form(server.Url("/upsoft.zip"), options);
    QElapsedTimer clock;
    clock.start();

    RunUntilDone(form, 15000);
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(Messages(), std::vector<QString>{c.message});
    EXPECT_FALSE(QFileInfo::exists(ZipFile()));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

const std::string LongBody = TestHttpServer::Response("200 OK", std::string(4000, 'z'));
// The 60 bytes of the headers arrive at once, the body as the route says.
constexpr size_t Headers = 60;

INSTANTIATE_TEST_SUITE_P(
    Servers, SlowServerTest,
    ::testing::Values(
        // Answers only after 9 s: nothing arrives within the read time-out.
        SlowServer{"StallsBeforeAnswering",
                   {TestHttpServer::Response("200 OK", "late"), 9000},
                   QStringLiteral("服务器 1 秒没有送来数据，下载已停止。")},
        // Thirty bytes of the body, then nothing.
        SlowServer{"StallsHalfway",
                   {LongBody, 0, Headers + 30, 9000},
                   QStringLiteral("服务器 1 秒没有送来数据，下载已停止。")},
        // Three bytes a second, below the ten asked for.
        SlowServer{"Drips",
                   {LongBody, 0, Headers, 0, 300},
                   QStringLiteral("下载太慢（2 秒内平均每秒不到 10 字节），已停止。")},
        // Fast enough, but the whole would take 40 s.
        SlowServer{"NeverEnds", {LongBody, 0, Headers, 0, 10}, QStringLiteral("下载超过 3 秒仍未完成，已停止。")}),
    [](const ::testing::TestParamInfo<SlowServer>& info) { return std::string(info.param.name); });

// The package does not fit on the disk: the message says so.
TEST_F(UpdaterWindowTest, AFullDiskIsNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a small file system";
    if (::mount("tmpfs", QFile::encodeName(Folder()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here";
    const QByteArray zip =
        Zip({ZipItem("data.bin", upsoft::test::TestKeys::Make().Sign(QByteArray(8, 'x')).repeated(2000)).Stored()});
    TestHttpServer server(SignedPackage(zip));
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    RunUntilDone(form);
    ::umount2(QFile::encodeName(Folder()).constData(), MNT_DETACH);
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral(
                              "无法写入下载的文件：磁盘已满，没有空间写入文件。请腾出磁盘空间后再试。")});
}

TEST_F(UpdaterWindowTest, TheLabelShowsThePercentWhileDataArrives)
{
    const QByteArray zip = Zip({ZipItem("payload.bin", QByteArray(200000, 'p')).Stored()});
    const std::string response = TestHttpServer::Response("200 OK", Bytes(zip));
    const size_t headers = response.size() - static_cast<size_t>(zip.size());
    const size_t half = static_cast<size_t>(zip.size()) / 2;
    auto routes = SignedPackage(zip);
    routes["/upsoft.zip"].pauseAt = headers + half;
    routes["/upsoft.zip"].pauseMs = 1500;
    TestHttpServer server(routes);
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    std::set<QString> seen;

    RunUntilDone(form, 20000, [&] { seen.insert(form.lblProg->text()); });
    const QString halfWay = QStringLiteral("下载进度%1%").arg(static_cast<qint64>(half) * 100 / zip.size());
    EXPECT_TRUE(seen.count(halfWay)) << halfWay.toStdString();
    EXPECT_EQ(Messages(), std::vector<QString>{Success});
    EXPECT_EQ(form.lblProg->text(), QStringLiteral("下载进度"));
}

TEST_F(UpdaterWindowTest, TheProgressHandlersFollowTheWorkEvents)
{
    TfmMainUpSoft form(QStringLiteral("http://127.0.0.1:1/never"), Options());
    form.tmrStartdown->stop();

    form.idhtpDownWorkBegin(200);
    form.idhtpDownWork(90);
    EXPECT_EQ(form.lblProg->text(), QStringLiteral("下载进度45%"));
    EXPECT_EQ(form.progDownfile->value(), form.progDownfile->maximum() * 45 / 100);
    form.idhtpDownWork(200);
    EXPECT_EQ(form.lblProg->text(), QStringLiteral("下载进度100%"));
    form.idhtpDownWorkEnd();
    EXPECT_EQ(form.lblProg->text(), QStringLiteral("下载进度"));
    EXPECT_EQ(form.progDownfile->value(), 0);

    // No size announced: the bar stands still and the text reads 0%.
    form.idhtpDownWorkBegin(0);
    form.idhtpDownWork(5000);
    EXPECT_EQ(form.lblProg->text(), QStringLiteral("下载进度0%"));
    EXPECT_EQ(form.progDownfile->value(), 0);
}

TEST_F(UpdaterWindowTest, AnotherClickAfterAFailureRunsTheWholeDownloadAgain)
{
    TestHttpServer server(std::map<std::string, Route>{});
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    RunUntilDone(form);
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("HTTP/1.1 404 Not Found")});

    prompt_ = {};
    form.btnUpSoft->click();
    EXPECT_FALSE(form.btnUpSoft->isEnabled());
    RunUntilDone(form);
    EXPECT_EQ(server.RequestCount("/upsoft.zip"), 2);
    EXPECT_TRUE(form.btnUpSoft->isEnabled());
}

TEST_F(UpdaterWindowTest, ClosingDuringTheDownloadStopsItAndWritesNothing)
{
    TestHttpServer server({{"/upsoft.zip", {TestHttpServer::Response("200 OK", "late"), 9000}}});
    TfmMainUpSoft form(server.Url("/upsoft.zip"), Options());
    form.show();
    QElapsedTimer clock;
    clock.start();
    while (!form.IsBusy() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(form.IsBusy());
    QThread::msleep(300);

    clock.restart();
    form.btnExit->click();
    EXPECT_LT(clock.elapsed(), 3000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(UpdaterWindowTest, WaitsForTheDrawingProgramToEnd)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "old program"));
    TestHttpServer server(SignedPackage(Zip({{"ZqtrVkl", "new program"}})));
    UpSoftOptions options = Options();
    auto checks = std::make_shared<std::atomic<int>>(0);
    options.programRunning = [checks] { return ++*checks <= 3; }; // ends after three looks
    TfmMainUpSoft form(server.Url("/upsoft.zip"), options);
    std::set<QString> seen;

    RunUntilDone(form, 20000, [&] { seen.insert(form.lblProg->text()); });
    EXPECT_EQ(Messages(), std::vector<QString>{Success});
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + "ZqtrVkl"), "new program");
    EXPECT_TRUE(seen.count(QStringLiteral("正在等待软件退出……")));
}

TEST_F(UpdaterWindowTest, ADrawingProgramThatStaysKeepsItsFiles)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + "ZqtrVkl", "old program"));
    TestHttpServer server(SignedPackage(Zip({{"ZqtrVkl", "new program"}})));
    UpSoftOptions options = Options();
    options.programRunning = [] { return true; };
    options.programExitWaitMs = 600;
    TfmMainUpSoft form(server.Url("/upsoft.zip"), options);
    const auto before = Everything();

    RunUntilDone(form);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(Messages()[0].contains(QStringLiteral("仍在运行")));
    EXPECT_EQ(Messages()[1], Failed);
    EXPECT_EQ(Everything(), before);
}

TEST_F(UpdaterWindowTest, TheWindowAsTheUserSeesIt)
{
    upsoft::SetUpChineseText(); // as the program starts
    TfmMainUpSoft form(QStringLiteral("http://127.0.0.1:1/never"), Options());
    form.tmrStartdown->stop();
    form.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(form.objectName(), QStringLiteral("fmMainUpSoft"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("自动升级"));
    EXPECT_EQ(form.size(), QSize(501, 272));
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.findChild<QToolButton*>(QStringLiteral("btnUpSoft"))->text(), QStringLiteral("开始升级"));
    EXPECT_EQ(form.btnUpSoft->size(), QSize(103, 57));
    EXPECT_EQ(form.findChild<QToolButton*>(QStringLiteral("btnExit"))->text(), QStringLiteral("退出"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblProg"))->text(), QStringLiteral("下载进度"));
    EXPECT_EQ(form.pnlBot->height(), 47);
    QLabel* title = form.findChild<QLabel*>(QStringLiteral("lbl1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("升级成功后,请重新运行软件！"));
    EXPECT_LE(title->sizeHint().width(), form.pnlCenter->contentsRect().width()) << "the title is cut off";
    // The bar runs along the bottom of the centre panel, full width.
    const QRect bar = form.progDownfile->geometry();
    EXPECT_GE(bar.width(), form.pnlCenter->width() - 6);
    EXPECT_GE(bar.bottom(), form.pnlCenter->height() - 4);

    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(form.grab().save(shots + QStringLiteral("/fmMainUpSoft.png")));
    form.idhtpDownWorkBegin(200);
    form.idhtpDownWork(90);
    form.btnUpSoft->setEnabled(false);
    EXPECT_TRUE(form.grab().save(shots + QStringLiteral("/fmMainUpSoft-downloading.png")));
}

} // namespace
