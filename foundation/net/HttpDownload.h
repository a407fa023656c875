// Blocking download of one resource over HTTP(S), into a local file or into
// memory.
//
// The update check calls this on its background thread. Each call owns its
// own transfer, so it may run on any thread. Failures leave as exceptions and
// never touch the target file: the body goes to a temporary file beside the
// target, which replaces it only once the whole body has arrived.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace vkl {

// A download that did not deliver the whole body (connection, time-out,
// protocol refused, HTTP error status, body over the size cap) or whose file
// could not be written.
class HttpDownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Time allowed for the connection, and the longest time the transfer may go
// without receiving a byte, in milliseconds.
inline constexpr long HttpConnectTimeoutMs = 5000;
inline constexpr long HttpReadTimeoutMs = 5000;
// The longest a whole transfer may take.
inline constexpr long HttpTotalTimeoutMs = 120000;

// The time-outs in force: the defaults above unless set (tests shorten them).
// The read time-out counts in whole seconds, at least one.
struct HttpTimeouts {
    long connectMs = HttpConnectTimeoutMs;
    long readMs = HttpReadTimeoutMs;
    long totalMs = HttpTotalTimeoutMs;
};
void SetHttpTimeouts(const HttpTimeouts& timeouts);
HttpTimeouts CurrentHttpTimeouts();

// The default and the current cap on the body size in bytes. A body larger
// than the cap is refused, so a hostile server cannot fill memory or disk.
inline constexpr std::int64_t DefaultHttpBodyLimit = 64LL * 1024 * 1024;
void SetHttpBodyLimit(std::int64_t bytes);
std::int64_t HttpBodyLimit();

// True for a valid http or https address with a host: the only addresses the
// program downloads from or hands to the browser.
bool IsWebAddress(const QUrl& url);

// Downloads `address` as HttpGetToFile does and returns the body, which may
// be at most `limit` bytes (the cap of small answers such as a version file).
// When `cancel` is given, setting it from another thread aborts the transfer
// within moments, also while it waits for the server; the call then throws.
QByteArray HttpGetToMemory(const QString& address, std::int64_t limit, const std::atomic<bool>* cancel = nullptr);

} // namespace vkl

// Downloads `address` (an http:// or https:// URL; redirects are followed but
// only to http or https) with a plain GET and writes the body to `fileName`,
// replacing an existing file. Returns true; every failure throws
// vkl::HttpDownloadError and leaves the target file as it was.
bool HttpGetToFile(const QString& address, const QString& fileName);
