// Blocking download of one resource over HTTP(S) into a device, on libcurl.
//
// The updater runs it on its download thread. Every byte comes from the
// network and is treated as hostile: only http and https are spoken (also
// after a redirect), the connection and a stalled transfer time out, the body
// is capped, and only a success status delivers a body.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

class QIODevice;

namespace upsoft {

struct FetchLimits {
    long connectTimeoutMs = 5000;
    // The transfer fails when no byte arrives for this long.
    long lowSpeedTimeMs = 5000;
    std::int64_t maxBytes = 200LL * 1024 * 1024;
    // The whole transfer, connection included, ends after this long.
    long totalTimeoutMs = 60L * 60 * 1000;
    // ... and when the speed stays below `minBytesPerSecond` for
    // `slowWindowMs` (whole seconds): a server that drips bytes is given up on.
    long minBytesPerSecond = 1024;
    long slowWindowMs = 60L * 1000;
};

// Told of the body as it arrives; called on the downloading thread.
class IFetchProgress {
public:
    virtual ~IFetchProgress() = default;
    // The body's announced size (0 when the server announces none).
    virtual void FetchBegin(std::int64_t expected) = 0;
    // The bytes of the body received so far.
    virtual void FetchWork(std::int64_t received) = 0;
};

struct FetchResult {
    bool ok = false;
    bool cancelled = false;
    // The failure's own text: the status line of an error answer ("HTTP/1.1
    // 404 Not Found"), the transfer library's message, or our own.
    QString error;
};

// True for an http:// or https:// address with a host.
bool IsHttpAddress(const QString& address);

// GETs `address` and writes the body to `sink`, which is open for writing.
// `cancel`, when set, aborts the transfer within about a second.
FetchResult HttpFetch(const QString& address, QIODevice& sink, const FetchLimits& limits,
                      const std::atomic<bool>* cancel = nullptr, IFetchProgress* progress = nullptr);

} // namespace upsoft
