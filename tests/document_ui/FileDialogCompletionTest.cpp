// The completion list of a file dialog's name box closes with the dialog.
#include "document/forms/FileDialogCompletion.h"

#include "support/FileDialogTyping.h"
#include "support/TempDir.h"
#include "support/WindowHelpers.h"

#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vkl::test::VisibleCompletionLists;

// Runs real file dialogs modally with typed input and counts the completion lists still visible
// once exec() has returned. The fixture writes three small files for the typed paths to match: the
// first test enters a whole path in open and save mode, the second stops at a prefix and cancels.
// Both hook up CloseCompletionWhenFinished and queue their typing before exec(), which blocks
// until the dialog closes.
class FileDialogCompletionTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        // Two of the names begin with "pl", the prefix typed in the cancel test, and "other.vkl"
        // does not.
        for (const char* name : {"plan.vkl", "plan2.vkl", "other.vkl"})
            ASSERT_TRUE(vkl::test::WriteFileBytes(TempPath(QString::fromLatin1(name)), "x"));
    }
};

TEST_F(FileDialogCompletionTest, APathTypedAndEnteredLeavesNoCompletionListBehind)
{
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        QFileDialog dialog(&owner);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // A file typed over is replaced without a question here.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setNameFilters({QStringLiteral("vkl (*.vkl)")});
        dialog.setDirectory(QDir::homePath());
        vkl::CloseCompletionWhenFinished(dialog);
        bool listShowed = false;
        vkl::test::WhenModal([&](QWidget*) {
            listShowed = vkl::test::TypePathAndEnter(dialog, TempPath(QStringLiteral("plan.vkl")));
            // If Enter did not close the dialog, rejecting it lets exec() return, so the test
            // fails on the result below instead of hanging.
            if (dialog.isVisible())
                dialog.reject();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted) << mode;
        // Without a list having shown, the zero counts below would prove nothing.
        ASSERT_TRUE(listShowed) << mode;
        EXPECT_EQ(dialog.selectedFiles(), QStringList{TempPath(QStringLiteral("plan.vkl"))}) << mode;
        EXPECT_EQ(VisibleCompletionLists(), 0) << mode;
        // Nor does it come back once the dialog's folders are read.
        QTest::qWait(200);
        EXPECT_EQ(VisibleCompletionLists(), 0) << mode;
    }
}

TEST_F(FileDialogCompletionTest, ACancelledDialogClosesItsCompletionListToo)
{
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QDir::homePath());
    vkl::CloseCompletionWhenFinished(dialog);
    bool listShowed = false;
    vkl::test::WhenModal([&](QWidget*) {
        // The start of a name, its list showing, and the dialog cancelled.
        listShowed = vkl::test::TypePathUntilCompletionShows(dialog, TempPath(QStringLiteral("pl")));
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // Rules out a pass where no list ever opened and there was nothing to close.
    ASSERT_TRUE(listShowed);
    EXPECT_EQ(VisibleCompletionLists(), 0);
}

} // namespace
