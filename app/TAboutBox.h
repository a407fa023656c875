// The about box: product title, version, telephone text and the link to the
// maker's web site (hidden for a private-label installation, which has none).
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // `appDir` is the program's data folder with its trailing '/'.
    explicit TAboutBox(const QString& appDir, QWidget* parent = nullptr);

    QFrame* pnlTop = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* lblSoftname = nullptr;
    QLabel* Version = nullptr;
    QLabel* lbTEL = nullptr;
    QToolButton* WebBut = nullptr;
    QWidget* pnlbot = nullptr;
    QToolButton* btnExit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void WebButClick();

    QString appDir_;
};
