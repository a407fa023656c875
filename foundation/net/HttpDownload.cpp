#include "foundation/net/HttpDownload.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vkl {

namespace {

std::atomic<std::int64_t> g_bodyLimit{DefaultHttpBodyLimit};
std::atomic<long> g_connectTimeoutMs{HttpConnectTimeoutMs};
std::atomic<long> g_readTimeoutMs{HttpReadTimeoutMs};
std::atomic<long> g_totalTimeoutMs{HttpTotalTimeoutMs};

constexpr long MaxRedirects = 5;
constexpr char AllowedProtocols[] = "http,https";

// libcurl's global state must be set up once, before any handle exists, and
// curl_global_init itself is not thread-safe: guard it with call_once.
void EnsureCurlInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw HttpDownloadError("libcurl could not be initialised");
        }
    });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// State shared with the write and progress callbacks.
struct Transfer {
    std::function<bool(const char*, size_t)> keep; // stores a piece of the body; false when it could not
    std::int64_t limit = 0;
    const std::atomic<bool>* cancel = nullptr;
    std::int64_t received = 0;
    bool overLimit = false;
    bool writeFailed = false;
    bool cancelled = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->received + static_cast<std::int64_t>(bytes) > transfer->limit) {
        transfer->overLimit = true;
        return 0; // anything short of `bytes` aborts the transfer
    }
    if (!transfer->keep(data, bytes)) {
        transfer->writeFailed = true;
        return 0;
    }
    transfer->received += static_cast<std::int64_t>(bytes);
    return bytes;
}

// libcurl calls this often during a transfer and about once a second while it
// waits, connecting included; a non-zero answer aborts.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->cancel->load()) {
        transfer->cancelled = true;
        return 1;
    }
    return 0;
}

template <typename T> void SetOption(CURL* handle, CURLoption option, T value)
{
    if (curl_easy_setopt(handle, option, value) != CURLE_OK) {
        throw HttpDownloadError("libcurl refused a download option");
    }
}

void Configure(CURL* handle, const QByteArray& url, Transfer& transfer, char* errorBuffer)
{
    SetOption(handle, CURLOPT_URL, url.constData());
    SetOption(handle, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
    SetOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
    SetOption(handle, CURLOPT_FOLLOWLOCATION, 1L);
    SetOption(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    SetOption(handle, CURLOPT_HTTPGET, 1L);
    // The library's defaults already check the server; stated so no one loosens them by accident.
    SetOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    SetOption(handle, CURLOPT_NOSIGNAL, 1L); // time-outs without signals: safe on any thread
    const HttpTimeouts timeouts = CurrentHttpTimeouts();
    SetOption(handle, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    SetOption(handle, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    // Abort when less than one byte per second arrives for the read time-out.
    SetOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    SetOption(handle, CURLOPT_LOW_SPEED_TIME, timeouts.readMs <= 1000 ? 1L : (timeouts.readMs + 999) / 1000);
    SetOption(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    SetOption(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    SetOption(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    if (transfer.cancel != nullptr) {
        SetOption(handle, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
        SetOption(handle, CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
        SetOption(handle, CURLOPT_NOPROGRESS, 0L);
    }
}

std::string Describe(CURLcode code, const char* errorBuffer)
{
    return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

void Perform(CURL* handle, const std::string& what, const Transfer& transfer, const char* errorBuffer)
{
    const CURLcode code = curl_easy_perform(handle);
    if (transfer.cancelled) {
        throw HttpDownloadError(what + ": cancelled");
    }
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        throw HttpDownloadError(what + ": the response is larger than the allowed " + std::to_string(transfer.limit) +
                                " bytes");
    }
    if (transfer.writeFailed) {
        throw HttpDownloadError(what + ": the file could not be written");
    }
    if (code != CURLE_OK) {
        throw HttpDownloadError(what + ": " + Describe(code, errorBuffer));
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Only a success status delivers the resource; an error page, or a
    // redirect that was not followed, is not the file that was asked for.
    if (status < 200 || status > 299) {
        throw HttpDownloadError(what + ": the server answered with status " + std::to_string(status));
    }
}

QUrl CheckedUrl(const QString& address)
{
    QUrl url(address, QUrl::TolerantMode);
    if (!IsWebAddress(url)) {
        throw HttpDownloadError("not an http or https address: " +
                                url.toDisplayString(QUrl::RemoveUserInfo).toStdString());
    }
    return url;
}

// A checked address ready for libcurl, and how messages name it.
struct Request {
    QByteArray url;
    std::string what;
};

Request PrepareRequest(const QString& address)
{
    const QUrl checked = CheckedUrl(address);
    // Messages name the address without any user name or password in it.
    Request request{checked.toEncoded(), "download of " + checked.toDisplayString(QUrl::RemoveUserInfo).toStdString()};
    EnsureCurlInitialised();
    return request;
}

void RunTransfer(const Request& request, Transfer& transfer)
{
    // The error buffer and the transfer state are handed to the handle: they
    // are declared first so that they outlive its clean-up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CurlHandle handle(curl_easy_init());
    if (!handle) {
        throw HttpDownloadError(request.what + ": no transfer handle");
    }
    Configure(handle.get(), request.url, transfer, errorBuffer);
    Perform(handle.get(), request.what, transfer, errorBuffer);
}

} // namespace

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void SetHttpTimeouts(const HttpTimeouts& timeouts)
{
    g_connectTimeoutMs.store(timeouts.connectMs > 0 ? timeouts.connectMs : HttpConnectTimeoutMs);
    g_readTimeoutMs.store(timeouts.readMs > 0 ? timeouts.readMs : HttpReadTimeoutMs);
    g_totalTimeoutMs.store(timeouts.totalMs > 0 ? timeouts.totalMs : HttpTotalTimeoutMs);
}

HttpTimeouts CurrentHttpTimeouts()
{
    return {g_connectTimeoutMs.load(), g_readTimeoutMs.load(), g_totalTimeoutMs.load()};
}

void SetHttpBodyLimit(std::int64_t bytes)
{
    g_bodyLimit.store(bytes < 0 ? 0 : bytes);
}

std::int64_t HttpBodyLimit()
{
    return g_bodyLimit.load();
}

QByteArray HttpGetToMemory(const QString& address, std::int64_t limit, const std::atomic<bool>* cancel)
{
    const Request request = PrepareRequest(address);
    QByteArray body;
    Transfer transfer;
    transfer.keep = [&body](const char* data, size_t bytes) {
        body.append(data, static_cast<qsizetype>(bytes));
        return true;
    };
    transfer.limit = limit < 0 ? 0 : limit;
    transfer.cancel = cancel;
    RunTransfer(request, transfer);
    return body;
}

} // namespace vkl

bool HttpGetToFile(const QString& address, const QString& fileName)
{
    using vkl::HttpDownloadError;
    const vkl::Request request = vkl::PrepareRequest(address);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw HttpDownloadError(request.what + ": cannot create " + fileName.toStdString() + ": " +
                                file.errorString().toStdString());
    }
    vkl::Transfer transfer;
    transfer.keep = [&file](const char* data, size_t bytes) {
        return file.write(data, static_cast<qint64>(bytes)) == static_cast<qint64>(bytes);
    };
    transfer.limit = vkl::HttpBodyLimit();
    vkl::RunTransfer(request, transfer); // QSaveFile discards the temporary file on throw
    if (!file.commit()) {
        throw HttpDownloadError(request.what + ": cannot write " + fileName.toStdString() + ": " +
                                file.errorString().toStdString());
    }
    return true;
}
