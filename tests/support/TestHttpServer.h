// A small blocking HTTP server for download tests: it runs on an ephemeral
// port of 127.0.0.1 in a thread of its own and answers one connection at a
// time with canned responses chosen by the request path (unknown paths get
// 404). A route can stall before it answers, to run a client into its
// time-out, or pause in the middle of its bytes, so a test can look at the
// client while the transfer is half done, or drip its rest a byte at a time.
#pragma once

#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace vkl::test {

// One canned answer of the server.
struct Route {
    std::string response; // the raw bytes sent back (status line, headers, body)
    int stallMs = 0;      // wait this long (or until the client gives up) before answering
    size_t pauseAt = 0;   // when non-zero: after this many bytes of `response` ...
    int pauseMs = 0;      // ... wait this long before sending the rest
    int dripMs = 0;       // when non-zero: the rest goes one byte every this many milliseconds
};

class TestHttpServer {
public:
    explicit TestHttpServer(std::map<std::string, Route> routes);
    ~TestHttpServer();

    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // The address of `path` ("/file.zip") on this server.
    QString Url(const std::string& path) const;
    // How many requests asked for `path` so far.
    int RequestCount(const std::string& path) const;

    // A complete response with a Content-Length header; `extra` holds further
    // header lines, each ending with "\r\n".
    static std::string Response(const std::string& status, const std::string& body, const std::string& extra = {});

private:
    bool WaitReadable(int fd, int ms) const;
    void Serve();
    void Answer(int client);
    bool Send(int client, const char* data, size_t size) const;

    std::map<std::string, Route> routes_;
    std::map<std::string, int> requests_;
    mutable std::mutex mutex_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace vkl::test
