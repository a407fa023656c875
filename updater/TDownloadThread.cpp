#include "updater/TDownloadThread.h"

#include "updater/ProgramWatch.h"
#include "updater/WriteFailure.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include <cerrno>

TDownloadThread::TDownloadThread(Request request, QObject* parent) : QThread(parent), request_(std::move(request)) {}

TDownloadThread::~TDownloadThread()
{
    Cancel();
    wait();
}

// The body's size is announced once it is known; it changes when a redirect
// leads to another answer.
void TDownloadThread::FetchBegin(std::int64_t expected)
{
    expected_ = expected;
    lastSent_ = -1;
    Q_EMIT WorkBegin(expected);
}

// Reports at each new percent (or each 64 KiB when the size is unknown), so
// that a fast transfer does not flood the window with events.
void TDownloadThread::FetchWork(std::int64_t received)
{
    constexpr std::int64_t UnknownSizeStep = std::int64_t{64} * 1024;
    const bool send = lastSent_ < 0 || received == expected_ ||
                      (expected_ > 0 ? received * 100 / expected_ != lastSent_ * 100 / expected_
                                     : received - lastSent_ >= UnknownSizeStep);
    if (send) {
        lastSent_ = received;
        Q_EMIT Work(received);
    }
}

void TDownloadThread::DownloadPackage()
{
    QSaveFile file(request_.zipFile);
    if (!file.open(QIODevice::WriteOnly)) {
        result_.error =
            QStringLiteral("无法建立“%1”：%2").arg(QDir::toNativeSeparators(request_.zipFile), file.errorString());
        return;
    }
    const upsoft::FetchResult fetched =
        upsoft::HttpFetch(request_.address, file, request_.packageLimits, &cancel_, this);
    Q_EMIT WorkEnd();
    if (!fetched.ok) {
        result_.cancelled = fetched.cancelled;
        result_.error = fetched.error;
        return; // the temporary file goes with `file`; an older "upsoft.zip" stays as it was
    }
    errno = 0;
    if (!file.commit()) {
        const int code = errno;
        result_.error = QStringLiteral("无法保存“%1”：%2")
                            .arg(QDir::toNativeSeparators(request_.zipFile), upsoft::WriteFailureText(code, file));
        return;
    }
    result_.downloaded = true;
}

void TDownloadThread::DownloadSignature()
{
    QBuffer buffer(&result_.signature);
    buffer.open(QIODevice::WriteOnly);
    const upsoft::FetchResult fetched = upsoft::HttpFetch(request_.address.trimmed() + QStringLiteral(".sig"), buffer,
                                                          request_.signatureLimits, &cancel_);
    if (!fetched.ok) {
        result_.signature.clear();
        result_.signatureError = fetched.error;
        result_.cancelled = fetched.cancelled;
    }
}

void TDownloadThread::run()
{
    DownloadPackage();
    if (!result_.downloaded)
        return;
    DownloadSignature();
    if (result_.cancelled || !request_.programRunning)
        return;
    if (request_.programRunning()) {
        Q_EMIT WaitingForProgram();
        result_.programRunning = upsoft::WaitWhileRunning(request_.programRunning, request_.programExitWaitMs,
                                                          request_.programPollMs, cancel_);
    }
}
