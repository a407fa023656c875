// Stand-ins for what a window test needs from the user and the desktop: a
// window that refuses to close (as a document window does when its save
// question is cancelled), a recorder of the addresses the program asks the
// desktop to open, and the answer to a modal form that is about to run.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vkl::test {

// Installed as an event filter, refuses every close of the watched object.
class CloseRefuser : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Receives the addresses of QDesktopServices::setUrlHandler(scheme, this, "open").
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

// Runs `answer` on the modal form once it is up: looked for from a timer
// every few milliseconds (other popups may come first), for at most two
// seconds.
inline void WhenModal(std::function<void(QWidget*)> answer, int triesLeft = 200)
{
    QTimer::singleShot(10, [answer, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->windowType() != Qt::Popup) {
            answer(modal);
            return;
        }
        if (triesLeft > 0)
            WhenModal(answer, triesLeft - 1);
        else
            ADD_FAILURE() << "no modal form";
    });
}

} // namespace vkl::test
