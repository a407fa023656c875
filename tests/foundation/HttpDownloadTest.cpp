// Downloads against a small HTTP server that the test runs on 127.0.0.1 in a
// thread of its own: success, error statuses, a stalled server, refused
// protocols (also behind a redirect) and bodies over the size cap. A failed
// download must leave no file behind and an existing file untouched.
#include "foundation/net/HttpDownload.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace {

// One canned answer of the server.
struct Route {
    std::string response; // the raw bytes sent back (status line, headers, body)
    int stallMs = 0;      // wait this long (or until the client gives up) before answering
};

// A blocking one-connection-at-a-time HTTP server on an ephemeral port of
// 127.0.0.1. Requests are matched by path; unknown paths get 404.
class TestHttpServer {
public:
    explicit TestHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0) {
            ADD_FAILURE() << "test server cannot listen";
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~TestHttpServer()
    {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(listener_);
    }

    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    QString Url(const std::string& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromStdString(path));
    }

    static std::string Response(const std::string& status, const std::string& body, const std::string& extra = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

private:
    // Waits up to `ms` for the socket to become readable; false on time-out or stop.
    bool WaitReadable(int fd, int ms) const
    {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, ms) > 0;
    }

    void Serve()
    {
        while (!stop_) {
            if (!WaitReadable(listener_, 50)) {
                continue;
            }
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) {
                Answer(client);
                ::close(client);
            }
        }
    }

    static std::string RequestPath(const std::string& request)
    {
        const size_t start = request.find(' ');
        const size_t end = request.find(' ', start + 1);
        return start == std::string::npos || end == std::string::npos ? std::string()
                                                                      : request.substr(start + 1, end - start - 1);
    }

    void Answer(int client)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client, 2000)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        const auto found = routes_.find(RequestPath(request));
        const Route route = found != routes_.end() ? found->second : Route{Response("404 Not Found", "missing")};
        if (route.stallMs > 0) {
            // Readable again means the client closed the connection (it timed out).
            WaitReadable(client, route.stallMs);
        }
        size_t sent = 0;
        while (sent < route.response.size()) {
            const ssize_t n = ::send(client, route.response.data() + sent, route.response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }

    std::map<std::string, Route> routes_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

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
    ~HttpGetToFileTest() override { vkl::SetHttpBodyLimit(vkl::DefaultHttpBodyLimit); }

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
    // The server answers only after 6 s, past the 5 s read time-out.
    TestHttpServer server({{"/slow", {TestHttpServer::Response("200 OK", "late"), 6000}}});
    const QString target = TempPath(QStringLiteral("existing.txt"));
    ASSERT_TRUE(vkl::test::WriteFileBytes(target, "keep me"));

    EXPECT_THROW(HttpGetToFile(server.Url("/slow"), target), vkl::HttpDownloadError);
    EXPECT_EQ(vkl::test::ReadFileBytes(target), QByteArray("keep me"));
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("existing.txt")});
}

TEST_F(HttpGetToFileTest, AMissingTargetFolderIsAFailure)
{
    TestHttpServer server({{"/a", {TestHttpServer::Response("200 OK", "body")}}});
    EXPECT_THROW(HttpGetToFile(server.Url("/a"), TempPath(QStringLiteral("no/such/folder/a.txt"))),
                 vkl::HttpDownloadError);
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
