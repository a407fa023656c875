// Downloads against a small HTTP server that the test runs on 127.0.0.1 in a
// thread of its own: success, error statuses, a stalled server, refused
// protocols (also behind a redirect) and bodies over the size cap. A failed
// download must leave no file behind and an existing file untouched.
#include "foundation/net/HttpDownload.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using vkl::test::TestHttpServer;

std::string BinaryBody()
{
    std::string body;
    for (int i = 0; i < 70000; ++i) {
        body.push_back(static_cast<char>((i * 7 + i / 256) & 0xff));
    }
    body[10] = '\0';
    return body;
}

class HttpGetToFileTest : public vkl::test::TempDirTest {
protected:
    ~HttpGetToFileTest() override
    {
        vkl::SetHttpBodyLimit(vkl::DefaultHttpBodyLimit);
        vkl::SetHttpTimeouts({});
    }

    // Only the given files are left in the test's folder (no temporary file).
    QStringList FolderEntries() const { return QDir(TempFolder()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(HttpGetToFileTest, WritesTheBodyByteForByte)
{
    const std::string body = BinaryBody();
    TestHttpServer server({{"/newver.txt", {TestHttpServer::Response("200 OK", body)}}});
    const QString target = TempPath(QStringLiteral("newver.txt"));

    EXPECT_TRUE(HttpGetToFile(server.Url("/newver.txt"), target));
    EXPECT_EQ(vkl::test::ReadFileBytes(target), QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("newver.txt")});
}

TEST_F(HttpGetToFileTest, ReplacesAnExistingFileAndFollowsHttpRedirects)
{
    TestHttpServer server({{"/old", {TestHttpServer::Response("302 Found", "", "Location: /new\r\n")}},
                           {"/new", {TestHttpServer::Response("200 OK", "fresh")}}});
    const QString target = TempPath(QStringLiteral("out.txt"));
    ASSERT_TRUE(vkl::test::WriteFileBytes(target, "previous content"));

    EXPECT_TRUE(HttpGetToFile(server.Url("/old"), target));
    EXPECT_EQ(vkl::test::ReadFileBytes(target), QByteArray("fresh"));
}

TEST_F(HttpGetToFileTest, AnEmptyBodyGivesAnEmptyFile)
{
    TestHttpServer server({{"/empty", {TestHttpServer::Response("200 OK", "")}}});
    const QString target = TempPath(QStringLiteral("empty.txt"));
    EXPECT_TRUE(HttpGetToFile(server.Url("/empty"), target));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(QFile(target).size(), 0);
}

// Every failure raises and leaves the folder as it was: once without a
// target file, once with one that must keep its content.
struct FailureCase {
    const char* name;
    std::string path; // path on the test server; empty when `url` is used as is
    QString url;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class HttpFailureTest : public HttpGetToFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, RaisesAndLeavesTheTargetAlone)
{
    vkl::SetHttpBodyLimit(1000);
    const std::string big(1001, 'x');
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                "3e8\r\n" +
                                std::string(1000, 'y') + "\r\n3e8\r\n" + std::string(1000, 'y') + "\r\n0\r\n\r\n";
    TestHttpServer server({
        {"/error", {TestHttpServer::Response("500 Internal Server Error", "oops")}},
        {"/to-file", {TestHttpServer::Response("302 Found", "", "Location: file:///etc/passwd\r\n")}},
        {"/to-ftp", {TestHttpServer::Response("301 Moved Permanently", "", "Location: ftp://127.0.0.1/x\r\n")}},
        {"/loop", {TestHttpServer::Response("302 Found", "", "Location: /loop\r\n")}},
        {"/big", {TestHttpServer::Response("200 OK", big)}},
        {"/big-chunked", {chunked}},
        {"/short", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly part"}},
    });
    const FailureCase& c = GetParam();
    const QString url = c.path.empty() ? c.url : server.Url(c.path);

    const QString fresh = TempPath(QStringLiteral("fresh.txt"));
    EXPECT_THROW(HttpGetToFile(url, fresh), vkl::HttpDownloadError);
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_TRUE(FolderEntries().isEmpty()) << FolderEntries().join(u',').toStdString();

    const QString existing = TempPath(QStringLiteral("existing.txt"));
    ASSERT_TRUE(vkl::test::WriteFileBytes(existing, "keep me"));
    EXPECT_THROW(HttpGetToFile(url, existing), vkl::HttpDownloadError);
    EXPECT_EQ(vkl::test::ReadFileBytes(existing), QByteArray("keep me"));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("existing.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(FailureCase{"NotFound", "/missing", {}}, FailureCase{"ServerError", "/error", {}},
                      FailureCase{"RedirectToFile", "/to-file", {}}, FailureCase{"RedirectToFtp", "/to-ftp", {}},
                      FailureCase{"RedirectLoop", "/loop", {}}, FailureCase{"OverCap", "/big", {}},
                      FailureCase{"OverCapChunked", "/big-chunked", {}}, FailureCase{"TruncatedBody", "/short", {}},
                      FailureCase{"FileUrl", {}, QStringLiteral("file:///etc/passwd")},
                      FailureCase{"FtpUrl", {}, QStringLiteral("ftp://127.0.0.1/file")},
                      FailureCase{"NotAUrl", {}, QStringLiteral("no address")},
                      FailureCase{"ConnectionRefused", {}, QStringLiteral("http://127.0.0.1:1/x")}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(HttpGetToFileTest, AServerThatStallsRunsIntoTheReadTimeOut)
{
    // The server answers only after 6 s, past the read time-out (shortened
    // to its least, one second, from the program's five).
    vkl::SetHttpTimeouts({vkl::HttpConnectTimeoutMs, 1000, vkl::HttpTotalTimeoutMs});
    TestHttpServer server({{"/slow", {TestHttpServer::Response("200 OK", "late"), 6000}}});
    const QString target = TempPath(QStringLiteral("existing.txt"));
    ASSERT_TRUE(vkl::test::WriteFileBytes(target, "keep me"));

    EXPECT_THROW(HttpGetToFile(server.Url("/slow"), target), vkl::HttpDownloadError);
    EXPECT_EQ(vkl::test::ReadFileBytes(target), QByteArray("keep me"));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("existing.txt")});
}

// A server that keeps sending, too slowly to stall, is cut off at the limit
// of the whole transfer.
TEST_F(HttpGetToFileTest, AServerThatDripsRunsIntoTheTotalTimeOut)
{
    vkl::SetHttpTimeouts({vkl::HttpConnectTimeoutMs, vkl::HttpReadTimeoutMs, 1500});
    // Headers at once, then one byte of the body every 50 ms: 100 s in all.
    TestHttpServer server({{"/drip", {TestHttpServer::Response("200 OK", std::string(2000, 'd')), 0, 60, 0, 50}}});
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(HttpGetToFile(server.Url("/drip"), TempPath(QStringLiteral("drip.txt"))), vkl::HttpDownloadError);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(FolderEntries(), QStringList());
}

TEST_F(HttpGetToFileTest, AMissingTargetFolderIsAFailure)
{
    TestHttpServer server({{"/a", {TestHttpServer::Response("200 OK", "body")}}});
    EXPECT_THROW(HttpGetToFile(server.Url("/a"), TempPath(QStringLiteral("no/such/folder/a.txt"))),
                 vkl::HttpDownloadError);
}

TEST(HttpGetToMemory, ReturnsTheBodyUnderItsOwnCap)
{
    const std::string body = BinaryBody();
    TestHttpServer server({{"/a", {TestHttpServer::Response("200 OK", body)}},
                           {"/gone", {TestHttpServer::Response("404 Not Found", "no")}}});
    EXPECT_EQ(vkl::HttpGetToMemory(server.Url("/a"), 70000),
              QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    // The cap is the call's own, whatever the file downloads allow.
    EXPECT_THROW(vkl::HttpGetToMemory(server.Url("/a"), 69999), vkl::HttpDownloadError);
    EXPECT_THROW(vkl::HttpGetToMemory(server.Url("/gone"), 1000), vkl::HttpDownloadError);
    EXPECT_THROW(vkl::HttpGetToMemory(QStringLiteral("file:///etc/passwd"), 1000), vkl::HttpDownloadError);
}

TEST(HttpGetToMemory, ACancelFromAnotherThreadEndsAStalledTransfer)
{
    // The server would keep the client waiting far past the read time-out.
    TestHttpServer server({{"/slow", {TestHttpServer::Response("200 OK", "late"), 30000}}});
    std::atomic<bool> cancel{false};
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    try {
        vkl::HttpGetToMemory(server.Url("/slow"), 1000, &cancel);
        ADD_FAILURE() << "the stalled download delivered a body";
    } catch (const vkl::HttpDownloadError& error) {
        EXPECT_NE(std::string(error.what()).find("cancelled"), std::string::npos) << error.what();
    }
    canceller.join();
}

TEST(HttpBodyLimit, DefaultsTo64MiBAndClampsNegativeValues)
{
    EXPECT_EQ(vkl::HttpBodyLimit(), 64LL * 1024 * 1024);
    vkl::SetHttpBodyLimit(-5);
    EXPECT_EQ(vkl::HttpBodyLimit(), 0);
    vkl::SetHttpBodyLimit(vkl::DefaultHttpBodyLimit);
}

TEST_F(HttpGetToFileTest, DownloadsFromSeveralThreadsAtOnce)
{
    TestHttpServer server({{"/a", {TestHttpServer::Response("200 OK", "alpha")}}});
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back([&, i] {
            if (HttpGetToFile(server.Url("/a"), TempPath(QStringLiteral("t%1.txt").arg(i)))) {
                ++done;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(done.load(), 3);
    EXPECT_EQ(vkl::test::ReadFileBytes(TempPath(QStringLiteral("t2.txt"))), QByteArray("alpha"));
}

} // namespace

namespace {

TEST(HttpDownloadError, MessagesLeaveOutThePassword)
{
    try {
        HttpGetToFile(QStringLiteral("ftp://user:secret@127.0.0.1/x"), QStringLiteral("unused.txt"));
        FAIL() << "an ftp address was accepted";
    } catch (const vkl::HttpDownloadError& error) {
        EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("unused.txt")));
}

} // namespace
