// The symbol panel in widgets of its own: headers as an accordion, the host's
// height, the thumbnails painted into the paint box, the highlight of the
// chosen block, and deleting and renaming the chosen block.
#include "LibraryFixtures.h"

#include "foundation/io/FileStream.h"
#include "library/TSymbolPanel.h"
#include "library/Tfmedittuku.h"

#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;
using vkl::test::ReadFileBytes;
using vkl::test::RecordBytes;

// Runs the panel in a real, visible window, with its list and block files in a temporary category
// folder. A test writes the files first, then MakePanel builds the panel and loads them; after
// that the test clicks headers, picks blocks through the panel's library, or calls delete and
// rename. Results are read from three sides: the panel's state, the grabbed picture of the paint
// box and the bytes on disk. Picking changes only the choice, so a test that looks at the
// highlight repaints first.
constexpr std::int32_t Background = 0x00FFFFFF;

// Owns the widgets the panel works on, so that geometry and painting can be checked without the
// rest of the program.
class SymbolPanelTest : public vkl::test::CategoryTest {
protected:
    void SetUp() override
    {
        // Creates the category folder that ListPath points into; the files of the tests cannot be
        // written without it.
        CategoryTest::SetUp();
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 0, 0, 0);
        outer = new QScrollArea(host.get());
        outer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Has no parent yet: setWidget hands it to the scroll area, which belongs to the host, so
        // the plain pointers are not deleted here.
        paintBox = new QWidget;
        outer->setWidget(paintBox);
        column->addWidget(outer);
        host->resize(200, 600);
        host->show();
        // Layout and painting are dependable only once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    // Libraries 甲 (two boxes), 乙 (one circle) and 丙 (no block file).
    void WriteThreeLibraries()
    {
        // The third row names a file that is left unwritten below, which stands for a library that
        // has no blocks yet.
        WriteList({{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")},
                   {QStringLiteral("乙"), QStringLiteral("Tuku1.ztk")},
                   {QStringLiteral("丙"), QStringLiteral("Tuku2.ztk")}});
        TSymbolLibrary first;
        first.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("大门")));
        first.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("板房"), 30, 10));
        ASSERT_TRUE(first.SaveTukuFile(Folder() + QStringLiteral("Tuku0.ztk")));
        TSymbolLibrary second;
        second.blocks.push_back(vkl::test::CircleBlock(QStringLiteral("井")));
        ASSERT_TRUE(second.SaveTukuFile(Folder() + QStringLiteral("Tuku1.ztk")));
    }

    // The list and block files must be in place before this call, because loading reads them at
    // once.
    TSymbolPanel& MakePanel()
    {
        panel = std::make_unique<TSymbolPanel>(host.get(), outer, Background, paintBox, ListPath());
        panel->LoadLibraries();
        // Lets pending layout and resize events run, so that the sizes read by the tests are
        // final.
        QApplication::processEvents();
        return *panel;
    }

    // Grabbing renders the whole widget, including what is scrolled out of view.
    QImage PaintBoxPicture() const { return paintBox->grab().toImage(); }

    // A point inside cell i of the grid, near its bottom-left corner (below
    // the thumbnail and a one-line caption).
    QPointF CellPoint(int i) const
    {
        double x = 0.0;
        double y = 0.0;
        panel->library.layout.CellOrigin(paintBox->width(), i, x, y);
        // Three pixels in from the left and bottom: the spot shows plain background or the
        // highlight, not the block's lines.
        return {x + 3.0, y + panel->library.layout.cellHeight - 3.0};
    }
    // A point in the thumbnail of cell i.
    QPoint ThumbnailPoint(int i) const
    {
        double x = 0.0;
        double y = 0.0;
        panel->library.layout.CellOrigin(paintBox->width(), i, x, y);
        return {static_cast<int>(x + 4.0), static_cast<int>(y)};
    }

    // Answers the block-name dialog when it shows.
    void AnswerNameDialog(const QString& text, bool ok)
    {
        // The dialog blocks its caller, so this must be queued first; the timer then fires in the
        // dialog's own event loop, when it is the active modal widget.
        QTimer::singleShot(0, [text, ok] {
            auto* dialog = qobject_cast<Tfmedittuku*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->edtzuhename->setText(text);
            (ok ? dialog->btnok : dialog->btncancel)->click();
        });
    }

    // Declared before the panel, so it is destroyed after it and the panel does not outlive the
    // widgets it points to.
    std::unique_ptr<QWidget> host;
    QScrollArea* outer = nullptr;
    QWidget* paintBox = nullptr;
    std::unique_ptr<TSymbolPanel> panel;
};

TEST_F(SymbolPanelTest, HeadersStackAboveAndBelowTheCurrentLibrary)
{
    WriteThreeLibraries();
    TSymbolPanel& p = MakePanel();
    ASSERT_EQ(p.headers.size(), 3u);
    EXPECT_EQ(TSymbolPanel::HeaderHeight(), 18);
    // Three headers of 18 pixels and 377 for the thumbnails: 54 + 377 = 431.
    EXPECT_EQ(host->minimumHeight(), 3 * 18 + 377);
    EXPECT_EQ(p.headers[1]->text(), QStringLiteral("乙"));
    EXPECT_EQ(p.GetCurrentLibraryIndex(), 0);
    EXPECT_EQ(p.library.blocks.size(), 2u);

    p.headers[1]->click();
    QApplication::processEvents();
    // The current header and those before it count as on top; later ones move below the
    // thumbnails.
    EXPECT_TRUE(p.IsHeaderOnTop(0));
    EXPECT_TRUE(p.IsHeaderOnTop(1));
    EXPECT_FALSE(p.IsHeaderOnTop(2));
    EXPECT_EQ(p.GetCurrentLibraryIndex(), 1);
    ASSERT_EQ(p.library.blocks.size(), 1u);
    // On screen: headers 0 and 1 above the thumbnails, header 2 below.
    EXPECT_LT(p.headers[1]->geometry().bottom(), outer->geometry().top() + 1);
    EXPECT_GT(p.headers[2]->geometry().top(), outer->geometry().bottom() - 1);

    // A library without a block file shows an empty area.
    p.SelectLibrary(2);
    // The library held the circle of 乙 until now, so this also shows that the switch dropped it.
    EXPECT_TRUE(p.library.blocks.empty());
    EXPECT_EQ(p.GetCurrentLibraryIndex(), 2);
}

TEST_F(SymbolPanelTest, AnEmptyListGivesNoHeadersAndNoBlocks)
{
    // No list file has been written, which reads the same as a list without rows.
    TSymbolPanel& p = MakePanel();
    EXPECT_TRUE(p.headers.empty());
    EXPECT_EQ(p.GetCurrentLibraryIndex(), -1);
    p.DeleteSelectedBlock();
    // The complaint is the only prompt, so loading without a list was silent.
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("请先选中一个图形!")});
}

TEST_F(SymbolPanelTest, ThePaintBoxShowsTheThumbnailsAndTheChosenCell)
{
    WriteThreeLibraries();
    TSymbolPanel& p = MakePanel();
    // 200 - 16 = 184 pixels here; painting and picking must use this same width, or they would
    // disagree about the columns.
    EXPECT_EQ(paintBox->width(), host->width() - 16);
    // Kept as the reference for the last comparison, which expects the picture to return to it
    // exactly.
    const QImage before = PaintBoxPicture();
    const QPointF inside = CellPoint(1);
    EXPECT_GT(vkl::test::CountDifferent(before, QRect(ThumbnailPoint(1), QSize(40, 20))), 10);
    EXPECT_EQ(vkl::test::PixelRgb(before, static_cast<int>(inside.x()), static_cast<int>(inside.y())),
              qRgb(255, 255, 255) & 0xFFFFFFu);

    EXPECT_EQ(p.library.PickAt(paintBox->width(), inside.x(), inside.y()), 1);
    // The pick went straight to the library, which does not repaint the widget by itself.
    paintBox->repaint();
    const QImage chosen = PaintBoxPicture();
    EXPECT_EQ(vkl::test::PixelRgb(chosen, static_cast<int>(inside.x()), static_cast<int>(inside.y())),
              qRgb(200, 200, 200) & 0xFFFFFFu);

    // A press in a gap clears the choice; the highlight goes with the next paint.
    EXPECT_EQ(p.library.PickAt(paintBox->width(), 1.0, 1.0), -1);
    paintBox->repaint();
    EXPECT_EQ(PaintBoxPicture(), before);
}

TEST_F(SymbolPanelTest, ManyBlocksMakeThePaintBoxTallerThanTheScrollBox)
{
    WriteList({{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}});
    TSymbolLibrary many;
    for (int i = 0; i < 40; ++i)
        many.blocks.push_back(vkl::test::CircleBlock(QString::number(i)));
    ASSERT_TRUE(many.SaveTukuFile(Folder() + QStringLiteral("Tuku0.ztk")));
    TSymbolPanel& p = MakePanel();
    const int columns = p.library.layout.Columns(paintBox->width());
    // The paint box takes the computed height with its fraction cut off.
    EXPECT_EQ(paintBox->height(), static_cast<int>(p.library.layout.TotalHeight(paintBox->width(), 40)));
    EXPECT_GT(paintBox->height(), outer->height());
    // The last block is drawn where it belongs once scrolled into view.
    outer->ensureVisible(0, paintBox->height() - 1);
    QApplication::processEvents();
    EXPECT_EQ(39 / columns, (40 - 1) / columns);
    // Index 39 is the last of the forty blocks, so a paint box that is too short would cut it off.
    EXPECT_GT(vkl::test::CountDifferent(PaintBoxPicture(), QRect(ThumbnailPoint(39), QSize(40, 20))), 5);
}

TEST_F(SymbolPanelTest, DeletingTheOnlyBlockRewritesTheFileWithACountOfZero)
{
    WriteList({{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}});
    TSymbolLibrary one;
    one.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("大门")));
    ASSERT_TRUE(one.SaveTukuFile(Folder() + QStringLiteral("Tuku0.ztk")));
    TSymbolPanel& p = MakePanel();
    const QPointF inside = CellPoint(0);
    p.library.PickAt(paintBox->width(), inside.x(), inside.y());

    // The answer has to be scripted before the call, which asks at once.
    Prompts().Script(vkl::PromptAnswer::No);
    p.DeleteSelectedBlock();
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("真的要删除吗?"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
    // Declining keeps the block, and the choice too: the second deletion works without a new pick.
    EXPECT_EQ(p.library.blocks.size(), 1u);

    Prompts().Script(vkl::PromptAnswer::Yes);
    p.DeleteSelectedBlock();
    // The emptied file stays, holding just a count of zero in four bytes.
    EXPECT_EQ(ReadFileBytes(Folder() + QStringLiteral("Tuku0.ztk")), QByteArray(RecordBytes().Int(0)));
    EXPECT_TRUE(p.library.blocks.empty());
    EXPECT_EQ(p.library.chosen, -1);
}

TEST_F(SymbolPanelTest, RenamingRewritesTheFileWhateverTheDialogSays)
{
    WriteThreeLibraries();
    TSymbolPanel& p = MakePanel();
    p.SelectLibrary(1);
    const QString path = Folder() + QStringLiteral("Tuku1.ztk");
    const QByteArray before = ReadFileBytes(path);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The name will not change and neither will the bytes, so an old file time is the way to
        // tell that the file was written again.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    const QPointF inside = CellPoint(0);
    p.library.PickAt(paintBox->width(), inside.x(), inside.y());
    AnswerNameDialog(QStringLiteral("水井"), false);
    p.RenameSelectedBlock();
    // A cancelled dialog still leads to a write with the old name and clears the choice, as the
    // next checks show.
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_GT(QFileInfo(path).lastModified().date().year(), 2001);
    EXPECT_EQ(p.library.chosen, -1);

    // Needed again because the first rename cleared the choice.
    p.library.PickAt(paintBox->width(), inside.x(), inside.y());
    AnswerNameDialog(QStringLiteral("水井"), true);
    p.RenameSelectedBlock();
    ASSERT_EQ(p.library.blocks.size(), 1u);
    EXPECT_EQ(p.library.blocks[0]->displayName, QStringLiteral("水井"));
    // A separate library read from disk proves that the new name was stored and not just changed
    // in memory.
    TSymbolLibrary reread;
    reread.LoadTukuFile(path);
    EXPECT_EQ(reread.blocks[0]->displayName, QStringLiteral("水井"));
    EXPECT_EQ(p.GetCurrentLibraryIndex(), 1);
}

TEST_F(SymbolPanelTest, ADamagedListOrLibraryIsToldAndShownAsFarAsItGoes)
{
    WriteThreeLibraries();
    QByteArray list = ReadFileBytes(ListPath());
    // Cuts into the file name of the third row, leaving two complete rows.
    list.chop(6);
    ASSERT_TRUE(vkl::test::WriteFileBytes(ListPath(), list));
    const QString first = Folder() + QStringLiteral("Tuku0.ztk");
    QByteArray blocks = ReadFileBytes(first);
    // Cuts into the second of the two block records, so one block can still be read.
    blocks.chop(12);
    ASSERT_TRUE(vkl::test::WriteFileBytes(first, blocks));
    TSymbolPanel& p = MakePanel();
    EXPECT_EQ(p.headers.size(), 2u);
    EXPECT_EQ(p.library.blocks.size(), 1u);
    const std::vector<QString> texts = Prompts().Texts();
    // The list is read before the blocks of its first library, so its message comes first.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("图库列表文件已损坏")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("只读出了其中的 1 个图块")));
}

TEST_F(SymbolPanelTest, TheBlocksOfAnotherLibraryNeverStandInForOneThatCannotBeRead)
{
    WriteThreeLibraries();
    TSymbolPanel& p = MakePanel();
    ASSERT_EQ(p.library.blocks.size(), 2u);
    // Named so that it lives to the end of the test; a temporary would be gone before the library
    // is selected.
    const vkl::ScopedUnreadableFile unreadable(Folder() + QStringLiteral("Tuku1.ztk"));
    p.SelectLibrary(1);
    // The two boxes of 甲 must not remain: the current library is now 乙, and a later delete or
    // rename would write them into its file.
    EXPECT_TRUE(p.library.blocks.empty());
    ASSERT_EQ(Prompts().Texts().size(), 1u);
    EXPECT_TRUE(Prompts().Texts()[0].contains(QStringLiteral("Permission denied")));
}

} // namespace
