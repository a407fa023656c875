// The command line of the program and the drawing it names, and the message
// boxes of the running program.
#include "app/StartUp.h"
#include "app/QtPromptService.h"
#include "app/TfmZqvklMain.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ArgumentsAfterTheProgramFormOneText)
{
    // The program's own name is dropped, so a start without arguments gives an empty text.
    EXPECT_EQ(vkl::CommandLineText({"ZqtrVkl"}), QString());
    // The arguments are joined with one space, so a path with a space in it that arrived in two
    // pieces is whole again.
    EXPECT_EQ(vkl::CommandLineText({"ZqtrVkl", "my", "plan.vkl"}), QStringLiteral("my plan.vkl"));
    // Quotes survive this step; taking them off is left to CommandLineFile.
    EXPECT_EQ(vkl::CommandLineText({"ZqtrVkl", "\"/tmp/a b.vkl\""}), QStringLiteral("\"/tmp/a b.vkl\""));
}

TEST(CommandLine, NamedFileLosesItsQuotesAndBecomesAbsolute)
{
    // An empty text and a bare pair of quotes must both give an empty name, not the current
    // folder. The path with ".." shows that the result is also cleaned, and the last case that a
    // relative name counts from the current folder.
    const struct {
        QString commandLine;
        QString file;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("\"\""), QString()},
        {QStringLiteral("\"/home/user/施工 图/a.vkl\""), QStringLiteral("/home/user/施工 图/a.vkl")},
        {QStringLiteral("/tmp/../tmp/b.vkl"), QStringLiteral("/tmp/b.vkl")},
        {QStringLiteral("plans/c.vkl"), QDir::current().absoluteFilePath(QStringLiteral("plans/c.vkl"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkl::CommandLineFile(c.commandLine), c.file) << c.commandLine.toStdString();
}

class OpenCommandLineFileTest : public vkl::test::TempDirTest {};

// What an interrupted update left in the program folder is handed to the
// updater, started without an address, before the program goes on.
class InterruptedUpdateTest : public vkl::test::TempDirTest {
protected:
    // Writes a shell script in place of the updater. Each run changes to the script's own folder
    // and appends the number of its arguments as a line to runs.txt, so the file tells both how
    // often it ran and with how many arguments.
    QString FakeUpdater() const
    {
        const QString path = TempPath(QStringLiteral("ZqAutoUpSoft"));
        EXPECT_TRUE(vkl::test::WriteFileBytes(path, "#!/bin/sh\n"
                                                    "cd \"$(dirname \"$0\")\"\n"
                                                    "echo \"$#\" >> runs.txt\n"));
        // Without the execute permission the system would refuse to start the script.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

TEST_F(InterruptedUpdateTest, OnlyLeftoversOfAnUpdateStartTheUpdater)
{
    const QString updater = FakeUpdater();
    // The folder holds only the updater here, so its mere presence must not count as a leftover.
    EXPECT_FALSE(vkl::FinishInterruptedUpdate(TempFolder(), updater));
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("runs.txt"))));

    // An empty folder with this kind of name is enough to count as a leftover.
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral(".upsoft-staging-Ab12Cd"))));
    // runs.txt is read right after this call, so the call may return only when the updater has
    // ended.
    EXPECT_TRUE(vkl::FinishInterruptedUpdate(TempFolder(), updater));
    // Run once, to its end, with no argument.
    EXPECT_EQ(vkl::test::ReadFileBytes(TempPath(QStringLiteral("runs.txt"))), QByteArray("0\n"));
}

TEST_F(OpenCommandLineFileTest, AsksTheMainWindowToOpenTheNamedDrawingOnly)
{
    TfmZqvklMain window(TempFolder());
    // The spy has to be connected before the first call, as it records only signals sent after
    // that.
    QSignalSpy opened(&window, &TfmZqvklMain::openDocumentRequested);
    // True also covers a start without a file: the program goes on, and no drawing is asked for.
    EXPECT_TRUE(OpenCommandLineFile(window, QString()));
    EXPECT_EQ(opened.count(), 0);
    EXPECT_TRUE(OpenCommandLineFile(window, QStringLiteral("\"/tmp/plan.vkl\"")));
    // The count runs over both calls, so 1 means that only the second one sent the signal.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toString(), QStringLiteral("/tmp/plan.vkl"));
}

TEST(QtPrompts, MessageBoxesCarryTextCaptionIconAndStayOnTop)
{
    vkl::QtPromptService prompts;
    bool seen = false;
    // ShowMessage blocks until its box is closed. The check is therefore queued first and runs
    // inside the box's own event loop, when the box is the active modal window.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("找不到要打开的文件"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("打开文件"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Shows that the checks above really ran; without it the test would also pass if no box
        // had appeared.
        seen = true;
        // Closes the box, which lets the blocked ShowMessage return.
        box->accept();
    });
    prompts.ShowMessage(QStringLiteral("找不到要打开的文件"), QStringLiteral("打开文件"), vkl::PromptIcon::Information);
    EXPECT_TRUE(seen);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompts.AskYesNoCancel(QStringLiteral("是否保存平面图1?"), QStringLiteral("退出")),
              vkl::PromptAnswer::No);
}

// A file name or a server's answer with markup in it is shown as it is: no
// link to follow, no local picture loaded.
TEST(QtPrompts, TextsWithMarkupAreShownAsPlainText)
{
    // By default a message box guesses whether its text is rich text, and tags such as these would
    // make it render a link and an image.
    const QString hostile =
        QStringLiteral("找不到文件 <a href=\"file:///etc/passwd\">打开</a><img src=\"file:///etc/hosts\">.vkl");
    vkl::QtPromptService prompts;
    const auto inspect = [&hostile] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // Qt gives the label that shows the message this object name. Looking at the label checks
        // what is displayed, not just the setting of the box.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), hostile);
        box->accept();
    };
    QTimer::singleShot(0, inspect);
    prompts.ShowMessage(hostile, QStringLiteral("打开文件"), vkl::PromptIcon::Information);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // Each of the three kinds of prompt is opened in turn with the same text, since each could
        // set the text format on its own.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompts.AskYesNo(hostile, QStringLiteral("提示"), vkl::PromptAnswer::No), vkl::PromptAnswer::No);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(prompts.AskYesNoCancel(hostile, QStringLiteral("退出")), vkl::PromptAnswer::Cancel);
}

TEST(QtPrompts, EnterGivesTheDefaultAnswerOfAYesNoQuestion)
{
    vkl::QtPromptService prompts;
    // Both defaults are tried, so an answer that ignored the parameter would fail in one of the
    // two rounds.
    for (const vkl::PromptAnswer defaultButton : {vkl::PromptAnswer::Yes, vkl::PromptAnswer::No}) {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The key goes to the box itself and not to one of its buttons, so the dialog passes
            // it on to its default button.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(prompts.AskYesNo(QStringLiteral("继续吗？"), QStringLiteral("提示"), defaultButton), defaultButton);
    }
}

} // namespace
