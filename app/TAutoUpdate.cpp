#include "app/TAutoUpdate.h"

#include "app/TfmSoftUpdate.h"
#include "app/VersionFile.h"
#include "foundation/base/Utilities.h"
#include "foundation/io/IniFile.h"
#include "foundation/net/HttpDownload.h"

#include <QMetaObject>
#include <QPointer>
#include <QUrl>

#ifndef VKL_UPDATE_SERVER
#define VKL_UPDATE_SERVER ""
#endif

namespace {

// How often the waiting worker looks whether it has been aborted.
constexpr int AbortPollMs = 100;

} // namespace

TAutoUpdate::TAutoUpdate(bool createSuspended, const QString& versionUrl, const QString& programFile)
    : QThread(QCoreApplication::instance()), FVersionUrl(versionUrl), programFile_(programFile)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // The program ends without waiting for the server.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &TAutoUpdate::Abort);
    if (!createSuspended)
        Resume();
}

TAutoUpdate::~TAutoUpdate()
{
    Abort();
}

void TAutoUpdate::Resume()
{
    if (!isRunning() && !isFinished())
        start(QThread::IdlePriority);
}

void TAutoUpdate::Abort()
{
    shared_->aborted = true;
    wait();
}

std::int32_t TAutoUpdate::ReadDate(const QString& text)
{
    return vkl::ReadVersionDate(text);
}

void TAutoUpdate::ShowUpdateForm(const QString& httpUrl, const QString& downloadUrl, const QString& exeUrl)
{
    // The notice frees itself when it closes, so only a guarded pointer is kept.
    QPointer<TfmSoftUpdate> notice = new TfmSoftUpdate(nullptr, httpUrl, downloadUrl, exeUrl);
    notice->exec();
}

void TAutoUpdate::run()
{
    Execute();
}

void TAutoUpdate::Execute()
{
    CheckForUpdate();
}

std::int32_t TAutoUpdate::ReadVersionFile(QString& httpUrl, QString& downloadUrl, QString& exeUrl, std::int32_t& exeVer)
{
    const QByteArray text = vkl::HttpGetToMemory(FVersionUrl, VersionFileLimit, &shared_->aborted);
    const vkl::VersionFileInfo info = vkl::ReadVersionFileText(text);
    httpUrl = info.httpUrl;
    downloadUrl = info.downloadUrl;
    exeUrl = info.exeUrl;
    exeVer = info.exeVer;
    return info.fileVer;
}

void TAutoUpdate::CheckForUpdate()
{
    // -1 when the program file's date cannot be read: then every date counts
    // as newer.
    const std::int32_t programDate = GetFileDateInt(programFile_);
    QString httpUrl;
    QString downloadUrl;
    QString exeUrl;
    std::int32_t exeVer = -1;
    std::int32_t fileVer = -1;
    try {
        fileVer = ReadVersionFile(httpUrl, downloadUrl, exeUrl, exeVer);
    } catch (const vkl::HttpDownloadError&) {
        return; // no server, no answer or no file: the program runs on
    }
    if (fileVer > programDate) {
        FHttpUrl = httpUrl;
        FDownloadUrl = downloadUrl;
    }
    if (exeVer > programDate) {
        FExeUrl = exeUrl;
        ShowNoticeAndWait();
    } else if (fileVer > programDate) {
        ShowNoticeAndWait();
    }
}

void TAutoUpdate::ShowNoticeAndWait()
{
    if (shared_->aborted)
        return;
    // The call holds what it needs by value: it may run after this object has
    // gone, and the notice may still be open then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared = shared_, httpUrl = FHttpUrl, downloadUrl = FDownloadUrl, exeUrl = FExeUrl] {
            if (!shared->aborted)
                ShowUpdateForm(httpUrl, downloadUrl, exeUrl);
            shared->noticeClosed.release();
        },
        Qt::QueuedConnection);
    while (!shared_->noticeClosed.tryAcquire(1, AbortPollMs)) {
        if (shared_->aborted)
            return;
    }
}

namespace vkl {

QString UpdateServerAddress(const QString& appDir)
{
    const IniFile ini(appDir + QStringLiteral("zqvklIniFile.INI"));
    if (ini.ValueExists(QStringLiteral("AutoUpdate"), QStringLiteral("Server")))
        return ini.ReadString(QStringLiteral("AutoUpdate"), QStringLiteral("Server"));
    return QStringLiteral(VKL_UPDATE_SERVER);
}

void StartUpdateCheck(const QString& appDir)
{
    const QString versionUrl = BuildVersionUrl(appDir);
    if (!versionUrl.isEmpty())
        new TAutoUpdate(false, versionUrl); // owned by the application, freed when it ends
}

} // namespace vkl

QString BuildVersionUrl(const QString& appDir)
{
    QString server = vkl::UpdateServerAddress(appDir).trimmed();
    if (!vkl::IsWebAddress(QUrl(server)))
        return {};
    if (!server.endsWith(u'/'))
        server += u'/';
    return server + QStringLiteral("SoftNetchk/Vklbanben.txt");
}
