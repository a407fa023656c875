// Stand-ins for what a window test needs from the user and the desktop: a
// window that refuses to close (as a document window does when its save
// question is cancelled) and a recorder of the addresses the program asks the
// desktop to open.
#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QUrl>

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

} // namespace vkl::test
