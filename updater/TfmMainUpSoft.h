// The updater's only window "自动升级": it downloads the update package named
// on the command line about 100 ms after it opens, checks that it is a zip
// archive signed by the publisher, waits for the drawing program to end,
// unpacks the package into its own folder and tells the user to start the
// drawing program again.
#pragma once

#include "updater/HttpFetch.h"
#include "updater/UpdateArchive.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class TDownloadThread;

namespace upsoft {
class IUpSoftPrompt;
}

// What the window works with; the program uses the defaults, tests set
// their own folder, key, prompts and limits.
struct UpSoftOptions {
    // The folder that receives "upsoft.zip" and the package's files, ending
    // with '/'; empty: the updater's own folder.
    QString folder;
    // The key that must have signed the package; unset: the one built in.
    std::optional<QByteArray> publicKey;
    // Where messages go (not owned); null: topmost message boxes.
    upsoft::IUpSoftPrompt* prompt = nullptr;
    upsoft::FetchLimits packageLimits;
    upsoft::FetchLimits signatureLimits{5000, 5000, 4096};
    upsoft::ExtractLimits extractLimits;
    // Whether the drawing program still runs (called on the download thread
    // and before unpacking); unset: looks for it beside the updater.
    std::function<bool()> programRunning;
    // How long the updater waits for the drawing program to end.
    int programExitWaitMs = 60000;
    // The release installed now; only a newer one is installed. Empty: this
    // updater's own.
    QString installedRelease;
};

class TfmMainUpSoft : public QWidget {
    Q_OBJECT
public:
    explicit TfmMainUpSoft(const QString& address, UpSoftOptions options = {}, QWidget* parent = nullptr);
    ~TfmMainUpSoft() override;

    // Starts the download of `address`; the rest follows when it has ended.
    void DownloadAndInstall(const QString& address);
    // Checks and unpacks the package `zipPath` into `folder`; shows what went
    // wrong and returns false, or returns true when everything was unpacked.
    bool ExtractUpdatePackage(const QString& zipPath, const QString& folder);
    // A download or an installation is under way.
    bool IsBusy() const { return busy_; }

    QFrame* pnlCenter = nullptr;
    QLabel* lbl1 = nullptr;
    QToolButton* btnUpSoft = nullptr;
    QLabel* lblProg = nullptr;
    QProgressBar* progDownfile = nullptr;
    QFrame* pnlBot = nullptr;
    QToolButton* btnExit = nullptr;
    QTimer* tmrStartdown = nullptr;

public Q_SLOTS:
    void tmrStartdownTimer();
    void btnUpSoftClick();
    void btnExitClick();
    void idhtpDownWorkBegin(qint64 expected);
    void idhtpDownWork(qint64 count);
    void idhtpDownWorkEnd();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void DownloadFinished();
    void Message(const QString& text, bool warning);
    void Done(bool success);

    QString address_;
    UpSoftOptions options_;
    std::unique_ptr<upsoft::IUpSoftPrompt> ownPrompt_;
    upsoft::IUpSoftPrompt* prompt_ = nullptr;
    std::unique_ptr<TDownloadThread> idhtpDown;
    QByteArray signature_;
    qint64 progressMax_ = 0;
    bool busy_ = false;
    bool closing_ = false;
};
