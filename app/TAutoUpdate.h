// The update check: at every start a worker thread at idle priority fetches
// the version file from the update server, compares its release dates with
// the date of the running program file and, when something newer is offered,
// has the GUI thread show the update notice while it waits for it to close.
//
// The check never reports its own failures: when the server cannot be reached
// or answers with something else, the program simply runs on. The version
// file is read in memory; nothing is written to disk.
#pragma once

#include <QCoreApplication>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>

class TAutoUpdate : public QThread {
    Q_OBJECT
public:
    // Unless `createSuspended`, the thread starts at once; it frees itself
    // once its body has ended. `programFile` is the file whose last-write
    // date is the program's release date: the running program's own.
    TAutoUpdate(bool createSuspended, const QString& versionUrl,
                const QString& programFile = QCoreApplication::applicationFilePath());
    // Aborts the check and waits for the thread.
    ~TAutoUpdate() override;

    TAutoUpdate(const TAutoUpdate&) = delete;
    TAutoUpdate& operator=(const TAutoUpdate&) = delete;

    // Starts a suspended check at idle priority.
    void Resume();
    // Ends the check early: a download in progress is cancelled, a notice not
    // shown yet is not shown, and the worker stops waiting for a notice that
    // is open (the notice itself stays). Returns once the thread has ended.
    // The program calls this as it quits.
    void Abort();

    // Written by the worker only; read them once the thread has ended.
    QString FVersionUrl;
    QString FHttpUrl;     // web page; empty unless a newer release was found
    QString FDownloadUrl; // download page; empty unless a newer release was found
    QString FExeUrl;      // the updater's package; empty unless a newer package was found

    // The largest version file accepted; anything bigger is not one.
    static constexpr std::int64_t VersionFileLimit = std::int64_t{64} * 1024;

    // A release date of the version file: a decimal integer (yyyymmdd), or -1
    // for a missing value or any other text.
    static std::int32_t ReadDate(const QString& text);

    // On the GUI thread: creates the update notice with the three addresses
    // and shows it modally; the notice frees itself when it closes.
    static void ShowUpdateForm(const QString& httpUrl, const QString& downloadUrl, const QString& exeUrl);

protected:
    void run() override;

private:
    // What the worker shares with the notice's call on the GUI thread, which
    // may outlive this object.
    struct Shared {
        std::atomic<bool> aborted{false};
        QSemaphore noticeClosed;
    };

    void Execute();
    void CheckForUpdate();
    // Fetches and reads the version file; returns its FileVer. Throws
    // vkl::HttpDownloadError when the download fails.
    std::int32_t ReadVersionFile(QString& httpUrl, QString& downloadUrl, QString& exeUrl, std::int32_t& exeVer);
    // Has the GUI thread show the notice and waits until it has closed (or
    // the check is aborted).
    void ShowNoticeAndWait();

    QString programFile_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

namespace vkl {

// The update server's address: the key "Server" of the section
// "AutoUpdate" in the program's ini file "zqvklIniFile.INI" when it is given
// there, else the one this program was built with (the CMake setting
// VKL_UPDATE_SERVER). Empty when the check is switched off.
QString UpdateServerAddress(const QString& appDir);

// Starts the update check of a program start; installed as the start-up's
// update-check starter. Does nothing when no server address is set.
void StartUpdateCheck(const QString& appDir);

} // namespace vkl

// The address of the version file: the folder "SoftNetchk/" of the update
// server followed by "Vklbanben.txt"; empty when no http or https server
// address is set. `appDir` is the program's data folder with its trailing '/'.
QString BuildVersionUrl(const QString& appDir);
