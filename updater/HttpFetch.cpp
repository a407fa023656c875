/*
 * Downloads one http or https address into a QIODevice with a blocking libcurl transfer and turns
 * the end of it into a FetchResult. HttpFetch checks the address, fills a Transfer on its stack
 * and has Configure hand that struct to libcurl, which passes it back to the body, header and
 * progress callbacks during curl_easy_perform. A callback can stop the transfer just by its return
 * value, so it first sets a flag in the Transfer saying why. Outcome then reads curl's code
 * together with those flags to choose the message. The callbacks run on the calling thread, so the
 * sink and the progress object are used there too.
 */
#include "updater/HttpFetch.h"

#include "updater/WriteFailure.h"

#include <QIODevice>
#include <QUrl>

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>

namespace upsoft {

namespace {

// A sixth redirect in a row ends the transfer with a curl error, which Outcome reports in curl's
// own words.
constexpr long MaxRedirects = 5;
// Applied to the first address and to redirects alike, so a server cannot send the transfer on to
// a file: or ftp: address.
constexpr char AllowedProtocols[] = "http,https";
constexpr char AcceptHeader[] = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr char UserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";

// call_once makes concurrent first downloads wait for one initialisation. The result is kept, so a
// failed start is not tried again in this process.
bool CurlReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// State shared with the callbacks of one transfer.
struct Transfer {
    CURL* handle = nullptr;
    // Borrowed from HttpFetch's caller, like cancel and progress; the latter two may be null.
    QIODevice* sink = nullptr;
    std::int64_t limit = 0;
    std::int64_t received = 0;
    const std::atomic<bool>* cancel = nullptr;
    IFetchProgress* progress = nullptr;
    // -1 differs from any size curl reports, so the first progress call gets through even when the
    // value is 0.
    std::int64_t announced = -1;
    std::int64_t reported = -1;
    QByteArray statusLine;
    bool overLimit = false;
    bool writeFailed = false;
    int writeError = 0; // errno of the failed write
    bool badStatus = false;
    // The read time-out, kept here: curl's own low-speed check guards the
    // average speed. The clock runs from the connection on.
    long stallMs = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastByte = start;
    curl_off_t lastNow = -1;
    bool stalled = false;
};

// The connect time stays 0 until a connection stands, so name lookup and connecting do not count
// as silence; the connect time-out covers them.
bool Connected(CURL* handle)
{
    curl_off_t connectTime = 0;
    return curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK && connectTime > 0;
}

// True when no byte has arrived for the read time-out since the connection
// was made; libcurl calls the progress function at least once a second.
bool Stalled(Transfer& t, curl_off_t now)
{
    const auto clock = std::chrono::steady_clock::now();
    // A changed byte count or a missing connection restarts the clock. With stallMs 30000 and the
    // last byte seen at 10 s, the first call at 40 s or later reports the stall.
    if (now != t.lastNow || !Connected(t.handle)) {
        t.lastNow = now;
        t.lastByte = clock;
        return false;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock - t.lastByte).count() >= t.stallMs;
}

// Gives 0 while no answer has arrived, which IsSuccess treats as no success.
long StatusOf(CURL* handle)
{
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

bool IsSuccess(long status)
{
    return status >= 200 && status <= 299;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // An error answer's body is not the resource: stop reading it.
    if (!IsSuccess(StatusOf(t->handle))) {
        t->badStatus = true;
        return 0;
    }
    // Checked before writing, so the sink never gets more than the limit: with limit 1000 and 900
    // received, a chunk of 100 is written and one of 101 is refused whole.
    if (t->received + static_cast<std::int64_t>(bytes) > t->limit) {
        t->overLimit = true;
        return 0; // anything short of `bytes` aborts the transfer
    }
    // A short write counts as failed too. errno is read straight after it, before another call can
    // change it.
    if (t->sink->write(data, static_cast<qint64>(bytes)) != static_cast<qint64>(bytes)) {
        t->writeError = errno;
        t->writeFailed = true;
        return 0;
    }
    t->received += static_cast<std::int64_t>(bytes);
    return bytes;
}

// Keeps the last status line: after redirects it is the final answer's.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // curl passes one header line per call, not null-terminated, so the length has to be given.
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(bytes)).trimmed();
    if (line.startsWith("HTTP/"))
        t->statusLine = line.left(200);
    return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->cancel && t->cancel->load())
        return 1; // aborts with CURLE_ABORTED_BY_CALLBACK
    if (Stalled(*t, now)) {
        t->stalled = true;
        return 1;
    }
    // Redirect and error answers are kept from the progress object; it hears of 2xx answers only.
    if (!t->progress || !IsSuccess(StatusOf(t->handle)))
        return 0;
    // The total is 0 while the length is unknown, so FetchBegin may come first with 0 and again
    // with the real size.
    if (total != t->announced) {
        t->announced = total;
        t->progress->FetchBegin(total);
    }
    if (now != t->reported) {
        t->reported = now;
        t->progress->FetchWork(now);
    }
    return 0;
}

// curl_easy_setopt is variadic and converts nothing: T must be exactly the type the option
// expects, hence the 1L literals and the curl_off_t and void* casts at the calls.
template <typename T> bool SetOption(CURL* handle, CURLoption option, T value)
{
    return curl_easy_setopt(handle, option, value) == CURLE_OK;
}

// Stops at the first option libcurl refuses, so no transfer runs with part of its limits missing.
bool Configure(CURL* handle, const QByteArray& url, const FetchLimits& limits, Transfer& t, curl_slist* headers,
               char* errorBuffer)
{
    // Rounded up to whole seconds, 1500 ms giving 2. It is at least 1 because 0 would switch
    // curl's speed check off; the minimum speed below is raised to 1 for the same reason.
    const long slowSeconds = limits.slowWindowMs <= 0 ? 1 : (limits.slowWindowMs + 999) / 1000;
    bool ok = SetOption(handle, CURLOPT_URL, url.constData());
    ok = ok && SetOption(handle, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
    ok = ok && SetOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
    ok = ok && SetOption(handle, CURLOPT_FOLLOWLOCATION, 1L);
    ok = ok && SetOption(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    ok = ok && SetOption(handle, CURLOPT_HTTPGET, 1L);
    ok = ok && SetOption(handle, CURLOPT_PROXY, ""); // never through a proxy
    ok = ok && SetOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    ok = ok && SetOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    ok = ok && SetOption(handle, CURLOPT_NOSIGNAL, 1L); // time-outs without signals: safe on any thread
    ok = ok && SetOption(handle, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    ok = ok && SetOption(handle, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    ok = ok && SetOption(handle, CURLOPT_LOW_SPEED_LIMIT, limits.minBytesPerSecond < 1 ? 1L : limits.minBytesPerSecond);
    ok = ok && SetOption(handle, CURLOPT_LOW_SPEED_TIME, slowSeconds);
    // Refuses an announced length that is too large before the body is read; WriteBody counts the
    // bytes for answers that announce none.
    ok = ok && SetOption(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    ok = ok && SetOption(handle, CURLOPT_HTTPHEADER, headers);
    ok = ok && SetOption(handle, CURLOPT_USERAGENT, UserAgent);
    ok = ok && SetOption(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    ok = ok && SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&t));
    ok = ok && SetOption(handle, CURLOPT_HEADERFUNCTION, &ReadHeader);
    ok = ok && SetOption(handle, CURLOPT_HEADERDATA, static_cast<void*>(&t));
    ok = ok && SetOption(handle, CURLOPT_NOPROGRESS, 0L);
    ok = ok && SetOption(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    ok = ok && SetOption(handle, CURLOPT_XFERINFODATA, static_cast<void*>(&t));
    ok = ok && SetOption(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    return ok;
}

QString TooLarge(std::int64_t limit)
{
    return QStringLiteral("下载的文件超过允许的大小（%1 字节）。").arg(limit);
}

FetchResult Failure(const QString& text)
{
    FetchResult r;
    r.error = text;
    return r;
}

long ElapsedMs(const Transfer& t)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t.start).count());
}

// The order of the tests matters. A callback that refuses data leaves only a general write error
// in code, so the flags are tested before the branch that shows curl's text. A cancel request that
// arrives after the transfer has finished does not undo a success, since the code must be the
// abort as well.
FetchResult Outcome(CURLcode code, const Transfer& t, const FetchLimits& limits, const char* errorBuffer)
{
    FetchResult r;
    const long status = StatusOf(t.handle);
    if (code == CURLE_ABORTED_BY_CALLBACK && t.cancel && t.cancel->load()) {
        r.cancelled = true;
        r.error = QStringLiteral("下载已取消。");
    } else if (code == CURLE_ABORTED_BY_CALLBACK && t.stalled) {
        r.error = QStringLiteral("服务器 %1 秒没有送来数据，下载已停止。").arg((t.stallMs + 999) / 1000);
    } else if (code == CURLE_OPERATION_TIMEDOUT && ElapsedMs(t) >= limits.totalTimeoutMs - 100) {
        r.error = QStringLiteral("下载超过 %1 秒仍未完成，已停止。").arg((limits.totalTimeoutMs + 999) / 1000);
    } else if (code == CURLE_OPERATION_TIMEDOUT && Connected(t.handle)) {
        r.error = QStringLiteral("下载太慢（%1 秒内平均每秒不到 %2 字节），已停止。")
                      .arg((limits.slowWindowMs + 999) / 1000)
                      .arg(limits.minBytesPerSecond);
    } else if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = TooLarge(t.limit);
    } else if (t.writeFailed) {
        r.error = QStringLiteral("无法写入下载的文件：%1").arg(WriteFailureText(t.writeError, *t.sink));
    } else if (t.badStatus || (code == CURLE_OK && !IsSuccess(status))) {
        // The error answer's own text, as the server gave it.
        r.error = t.statusLine.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : QString::fromLatin1(t.statusLine);
    } else if (code != CURLE_OK) {
        r.error = QString::fromUtf8(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
    } else {
        r.ok = true;
    }
    return r;
}

// Blanks around the address are dropped; blanks inside it are encoded, as a
// browser does.
QUrl ParsedAddress(const QString& address)
{
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

} // namespace

// The host is required too, so "http:" alone is refused, as are relative and file addresses.
bool IsHttpAddress(const QString& address)
{
    const QUrl url = ParsedAddress(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Blocks until the transfer ends. On failure the bytes already written stay in the sink, so the
// caller must discard them unless ok is set.
FetchResult HttpFetch(const QString& address, QIODevice& sink, const FetchLimits& limits,
                      const std::atomic<bool>* cancel, IFetchProgress* progress)
{
    // The message leaves out any user name and password held in the address.
    if (!IsHttpAddress(address))
        return Failure(QStringLiteral("升级包的地址不是 http 或 https 地址：%1")
                           .arg(ParsedAddress(address).toDisplayString(QUrl::RemoveUserInfo)));
    if (!CurlReady())
        return Failure(QStringLiteral("无法启动网络传输。"));

    // The error buffer, the header list and the transfer state are handed to
    // the handle: they are declared first so that they outlive its clean-up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, SlistDeleter> headers(curl_slist_append(nullptr, AcceptHeader));
    Transfer t;
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle || !headers)
        return Failure(QStringLiteral("无法启动网络传输。"));
    t.handle = handle.get();
    t.sink = &sink;
    t.limit = limits.maxBytes;
    t.cancel = cancel;
    t.progress = progress;
    // lowSpeedTimeMs limits complete silence and is watched by Stalled, while slowWindowMs goes to
    // curl's average-speed check.
    t.stallMs = limits.lowSpeedTimeMs <= 0 ? 1 : limits.lowSpeedTimeMs;
    const QByteArray url = ParsedAddress(address).toEncoded();
    if (!Configure(handle.get(), url, limits, t, headers.get(), errorBuffer))
        return Failure(QStringLiteral("网络传输不接受下载的设置。"));
    // Restarted here so that the set-up above does not count towards the elapsed time that Outcome
    // compares with the total time-out.
    t.start = t.lastByte = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(handle.get());
    return Outcome(code, t, limits, errorBuffer);
}

} // namespace upsoft
