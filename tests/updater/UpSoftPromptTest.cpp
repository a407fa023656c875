// The updater's message box as the user sees it: topmost, with the caption,
// the text, the icon and a Chinese OK button.
#include "updater/UpSoftPrompt.h"
#include "updater/UpdaterStart.h"

#include <QApplication>
#include <QDir>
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

} // namespace
