#include "foundation/net/HttpDownload.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace vkl {

namespace {

std::atomic<std::int64_t> g_bodyLimit{DefaultHttpBodyLimit};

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

// State shared with the write callback.
struct Transfer {
    QSaveFile* file = nullptr;
    std::int64_t limit = 0;
    std::int64_t received = 0;
    bool overLimit = false;
    bool writeFailed = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->received + static_cast<std::int64_t>(bytes) > transfer->limit) {
        transfer->overLimit = true;
        return 0; // anything short of `bytes` aborts the transfer
    }
    if (transfer->file->write(data, static_cast<qint64>(bytes)) != static_cast<qint64>(bytes)) {
        transfer->writeFailed = true;
        return 0;
    }
    transfer->received += static_cast<std::int64_t>(bytes);
    return bytes;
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
    SetOption(handle, CURLOPT_CONNECTTIMEOUT_MS, HttpConnectTimeoutMs);
    // Abort when less than one byte per second arrives for the read time-out.
    SetOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    SetOption(handle, CURLOPT_LOW_SPEED_TIME, (HttpReadTimeoutMs + 999) / 1000);
    SetOption(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    SetOption(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    SetOption(handle, CURLOPT_ERRORBUFFER, errorBuffer);
}

std::string Describe(CURLcode code, const char* errorBuffer)
{
    return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

void Perform(CURL* handle, const std::string& what, const Transfer& transfer, const char* errorBuffer)
{
    const CURLcode code = curl_easy_perform(handle);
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
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw HttpDownloadError("not an http or https address: " +
                                url.toDisplayString(QUrl::RemoveUserInfo).toStdString());
    }
    return url;
}

} // namespace

void SetHttpBodyLimit(std::int64_t bytes)
{
    g_bodyLimit.store(bytes < 0 ? 0 : bytes);
}

std::int64_t HttpBodyLimit()
{
    return g_bodyLimit.load();
}

} // namespace vkl

bool HttpGetToFile(const QString& address, const QString& fileName)
{
    using vkl::HttpDownloadError;
    const QUrl checked = vkl::CheckedUrl(address);
    const QByteArray url = checked.toEncoded();
    // Messages name the address without any user name or password in it.
    const std::string what = "download of " + checked.toDisplayString(QUrl::RemoveUserInfo).toStdString();
    vkl::EnsureCurlInitialised();

    // The error buffer, the file and the transfer state are handed to the
    // handle: they are declared first so that they outlive its clean-up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw HttpDownloadError(what + ": cannot create " + fileName.toStdString() + ": " +
                                file.errorString().toStdString());
    }
    vkl::Transfer transfer;
    transfer.file = &file;
    transfer.limit = vkl::HttpBodyLimit();
    vkl::CurlHandle handle(curl_easy_init());
    if (!handle) {
        throw HttpDownloadError(what + ": no transfer handle");
    }
    vkl::Configure(handle.get(), url, transfer, errorBuffer);
    vkl::Perform(handle.get(), what, transfer, errorBuffer); // QSaveFile discards the temporary file on throw
    if (!file.commit()) {
        throw HttpDownloadError(what + ": cannot write " + fileName.toStdString() + ": " +
                                file.errorString().toStdString());
    }
    return true;
}
