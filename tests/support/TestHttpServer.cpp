/*
 * Serves canned bytes over a loopback socket from a background thread. The constructor binds,
 * learns its port and starts Serve, which accepts one client at a time, hands it to Answer and
 * closes it. Answer reads the request header, counts the path, then sends the route's bytes with
 * its delays. The request counts are shared with the test thread under the mutex, while the routes
 * stay unchanged once the thread runs and need no lock.
 */
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace vkl::test {

namespace {

// Takes what lies between the first two spaces: "GET /file.zip HTTP/1.1" has them at 3 and 13,
// giving "/file.zip". A request lacking either space gives an empty path.
std::string RequestPath(const std::string& request)
{
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    return start == std::string::npos || end == std::string::npos ? std::string()
                                                                  : request.substr(start + 1, end - start - 1);
}

} // namespace

TestHttpServer::TestHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so parallel tests do not collide; getsockname below
    // reads back which it was.
    address.sin_port = 0;
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0) {
        ADD_FAILURE() << "test server cannot listen";
        return;
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, so the thread sees the listening socket and the port already set. After a
    // failed bind or listen there is no thread, and the destructor skips the join.
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer()
{
    // The flag must be set before the join, or Serve would never return. The listener is closed
    // only after the join, when the thread no longer polls it.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    ::close(listener_);
}

QString TestHttpServer::Url(const std::string& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromStdString(path));
}

int TestHttpServer::RequestCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

std::string TestHttpServer::Response(const std::string& status, const std::string& body, const std::string& extra)
{
    // The extra header lines must come before the empty line that ends the header. "Connection:
    // close" matches Serve, which closes the client after one answer.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extra + "\r\n" + body;
}

// Waits up to `ms` for the socket to become readable; false on time-out.
bool TestHttpServer::WaitReadable(int fd, int ms) const
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, ms) > 0;
}

void TestHttpServer::Serve()
{
    while (!stop_) {
        // The short time-out bounds how long an idle server takes to notice stop_.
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

bool TestHttpServer::Send(int client, const char* data, size_t size) const
{
    size_t sent = 0;
    while (sent < size) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // client into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(client, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

void TestHttpServer::Answer(int client)
{
    std::string request;
    char buffer[4096];
    // The header may arrive in several pieces. After 2 seconds of silence the loop ends and
    // whatever came is answered; a client that closes early is neither counted nor answered.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client, 2000)) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    const std::string path = RequestPath(request);
    {
        // Counted before any delay, so a test can see the request while its answer is still
        // stalled or half sent.
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_[path];
    }
    const auto found = routes_.find(path);
    const Route route = found != routes_.end() ? found->second : Route{Response("404 Not Found", "missing")};
    if (route.stallMs > 0) {
        // Readable again means the client closed the connection (it timed out).
        WaitReadable(client, route.stallMs);
    }
    const std::string& bytes = route.response;
    // For 100 bytes, pauseAt 40 sends 40 now and 60 later; 0 or 150 sends all 100 at once.
    const size_t first = route.pauseAt > 0 ? std::min(route.pauseAt, bytes.size()) : bytes.size();
    if (!Send(client, bytes.data(), first)) {
        return;
    }
    if (first < bytes.size() && route.dripMs > 0) {
        // Readable means the client closed the connection (it gave up).
        for (size_t i = first; i < bytes.size() && !stop_; ++i) {
            // The wait is both the gap between bytes and the check for a closed client.
            if (WaitReadable(client, route.dripMs) || !Send(client, bytes.data() + i, 1)) {
                return;
            }
        }
    } else if (first < bytes.size()) {
        WaitReadable(client, route.pauseMs);
        Send(client, bytes.data() + first, bytes.size() - first);
    }
}

} // namespace vkl::test
