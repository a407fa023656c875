// The update notice "软件更新": a newer release exists. It offers the
// product's web page and the download link (opened in the browser, web
// addresses only) and, when an update package is offered, "自动升级": the hand
// over to the updater program ZqAutoUpSoft beside this program, which fetches
// and installs the package once this program has ended.
//
// The notice frees itself when it closes, whichever way.
#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

class TfmSoftUpdate : public QDialog {
    Q_OBJECT
public:
    // A notice with no addresses: nothing to open, no hand-over.
    explicit TfmSoftUpdate(QWidget* owner = nullptr);
    // `httpUrl` is the product's web page, `downloadUrl` the download link
    // (without it both links are disabled) and `exeUrl` the update package
    // handed to the updater (without it there is no "自动升级").
    TfmSoftUpdate(QWidget* owner, const QString& httpUrl, const QString& downloadUrl, const QString& exeUrl);

    QString FHttpUrl;
    QString FDownloadUrl;
    QString FExeUrl;

    QWidget* pnlbot = nullptr;
    QToolButton* btnOk = nullptr;
    QWidget* pnlCenter = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* grpDownfile = nullptr;
    QToolButton* btnDownloadfile = nullptr;
    QToolButton* btnHttp = nullptr;
    QToolButton* btnAutpSoft = nullptr;

    // The updater program "自动升级" starts: ZqAutoUpSoft in this program's
    // own folder, by its absolute path.
    const QString& UpdaterProgram() const { return updaterProgram_; }
    void SetUpdaterProgram(const QString& path) { updaterProgram_ = path; }
    static QString DefaultUpdaterProgram();

    void btnOkClick();
    void btnHttpClick();
    void btnDownloadfileClick();
    void btnAutpSoftClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void FormCreate();
    // Opens `address` in the browser when it is an http or https address.
    void OpenLink(const QString& address);
    // Closes the program's windows as a normal exit does (their save
    // questions included); true when none stayed open.
    static bool CloseProgramWindows();

    QString updaterProgram_;
};
