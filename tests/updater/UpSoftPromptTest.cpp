// The updater's message box as the user sees it: topmost, with the caption,
// the text, the icon and a Chinese OK button.
#include "updater/UpSoftPrompt.h"
#include "updater/UpdaterStart.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(TopmostMessageBox, ShowsTheMessageAboveEveryWindow)
{
    upsoft::SetUpChineseText();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("提示"));
        EXPECT_EQ(box->text(), QStringLiteral("升级失败！"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        EXPECT_NE(ok, nullptr);
        EXPECT_EQ(ok ? ok->text() : QString(), QStringLiteral("确定"));
        const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        EXPECT_TRUE(box->grab().save(shots + QStringLiteral("/UpSoftMessage.png")));
        box->accept();
    });
    upsoft::TopmostMessageBox prompt(nullptr);
    prompt.ShowMessage(QStringLiteral("升级失败！"), QStringLiteral("提示"), upsoft::UpSoftIcon::Warning);
    EXPECT_TRUE(seen);
}

// A server's status line with markup is shown as it is: no link to follow,
// no local picture loaded.
TEST(TopmostMessageBox, ShowsTextFromTheServerAsPlainText)
{
    const QString reason =
        QStringLiteral("HTTP/1.1 500 <a href=\"file:///etc/passwd\">点这里</a><img src=\"file:///etc/hosts\">");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), reason);
        box->accept();
    });
    upsoft::TopmostMessageBox prompt(nullptr);
    prompt.ShowMessage(reason, QStringLiteral("提示"), upsoft::UpSoftIcon::Warning);
    EXPECT_TRUE(seen);
}

} // namespace
