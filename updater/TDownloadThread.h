// The updater's network work, off the user-interface thread: the package is
// streamed into a temporary file beside its target and renamed to
// "upsoft.zip" only once it has arrived whole; then its signature is fetched
// (the package address followed by ".sig"), and the thread waits for the
// drawing program to end. Progress and the end reach the window as signals,
// which Qt queues over to the window's thread.
#pragma once

#include "updater/HttpFetch.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class TDownloadThread : public QThread, private upsoft::IFetchProgress {
    Q_OBJECT
public:
    struct Request {
        QString address;
        QString zipFile; // where the package goes ("upsoft.zip" beside the updater)
        upsoft::FetchLimits packageLimits;
        upsoft::FetchLimits signatureLimits;
        std::function<bool()> programRunning; // called on this thread
        int programExitWaitMs = 0;
        int programPollMs = 250;
    };
    struct Result {
        bool downloaded = false; // the package is saved as `zipFile`
        bool cancelled = false;
        QString error;               // why the package could not be downloaded or saved
        QByteArray signature;        // empty when it could not be fetched
        QString signatureError;      // why not
        bool programRunning = false; // still running when the wait gave up
    };

    explicit TDownloadThread(Request request, QObject* parent = nullptr);
    // Cancels a running transfer and waits for the thread.
    ~TDownloadThread() override;

    // Asks the transfer or the wait to stop; the thread ends within about a second.
    void Cancel() { cancel_ = true; }
    // Valid once the thread has finished.
    const Result& GetResult() const { return result_; }

Q_SIGNALS:
    void WorkBegin(qint64 expected);
    void Work(qint64 count);
    void WorkEnd();
    void WaitingForProgram();

protected:
    void run() override;

private:
    void FetchBegin(std::int64_t expected) override;
    void FetchWork(std::int64_t received) override;
    void DownloadPackage();
    void DownloadSignature();

    Request request_;
    Result result_;
    std::atomic<bool> cancel_{false};
    std::int64_t expected_ = 0;
    std::int64_t lastSent_ = -1;
};
