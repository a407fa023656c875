// The fill-style library: where its list lives, the manager on it with the
// reload notice after every closing, a missing folder that reads as empty
// and is never made, and the pattern brush of a block.
#include "LibraryFixtures.h"

#include "entities/core/CZqCusBrush.h"
#include "library/BrushLibrary.h"
#include "library/TSymbolPanel.h"
#include "library/Tfmsavetuku.h"

#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;
using vkl::test::ReadFileBytes;

// Exercises the fill-style library on a temporary folder: the path of its list, the manager
// window, the panel that shows it and the brush made from a block. The manager is modal, so Manage
// first registers a handler that copies window state into the fixture and then runs the test's
// callback, which must close the window. The tests check that state, the recorded prompts and the
// files on disk once the call has returned.
class BrushLibraryTest : public vkl::test::TempDirTest {
protected:
    QString ListPath() const { return vkl::BrushListFileName(TempFolder()); }

    // Runs the manager on the list; `inside` acts on it and closes it.
    void Manage(std::function<void(Tfmsavetuku&)> inside)
    {
        // Registered before the call below, which does not return until the window has been
        // closed.
        vkl::test::WhenModal([this, inside](QWidget* modal) {
            auto* manager = qobject_cast<Tfmsavetuku*>(modal);
            ASSERT_NE(manager, nullptr);
            caption = manager->windowTitle();
            // Read before the callback runs, because a closed window reports its buttons as
            // invisible anyway.
            addVisible = manager->btnAddtuyuan->isVisible();
            inside(*manager);
        });
        ManageBrushLibrary(ListPath());
    }

    QString caption;
    // Starts as true so that the expectation of false fails if the handler was not reached.
    bool addVisible = true;
};

const QString Notice = QStringLiteral("如导入或修改了填充库，需重新载入才能显示!");

TEST_F(BrushLibraryTest, TheListLivesInTheFillStyleFolderOfTheDataFolder)
{
    EXPECT_EQ(vkl::BrushListFileName(QStringLiteral("/opt/zq/")), QStringLiteral("/opt/zq/填充图库/ZqBrushList.lst"));
    EXPECT_TRUE(GetBrushListFileName().endsWith(QStringLiteral("/填充图库/ZqBrushList.lst")));
}

TEST_F(BrushLibraryTest, TheManagerOpensWithoutTheBlockControlsAndTheNoticeFollowsEveryClosing)
{
    // Without this folder the new row could not be written, and a failure prompt would come before
    // the notice.
    ASSERT_TRUE(QDir(TempFolder()).mkdir(QStringLiteral("填充图库")));
    Manage([](Tfmsavetuku& manager) {
        manager.butNew->click();
        // The new row opens an inline editor in the tree; Return accepts the proposed name, 图库0.
        auto* editor = manager.tvtuku->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        manager.btnCancel->click();
    });
    EXPECT_EQ(caption, QStringLiteral("填充样式库管理"));
    EXPECT_FALSE(addVisible);
    // Exactly one record means that creating and storing the row raised no prompt of its own.
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, Notice);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
    ASSERT_EQ(TTukuList(ListPath()).ReadTukuList().size(), 1u);
    EXPECT_EQ(TTukuList(ListPath()).ReadTukuList()[0].name, QStringLiteral("图库0"));

    // Closed by the window's own close: the notice again.
    Prompts().Clear();
    Manage([](Tfmsavetuku& manager) { manager.reject(); });
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{Notice});
}

TEST_F(BrushLibraryTest, WithoutItsFolderTheLibraryIsEmptyAndTheFolderIsNeverMade)
{
    auto host = std::make_unique<QWidget>();
    auto* paintBox = new QWidget(host.get());
    // The panel gets no scroll area here; an empty library has to load without one.
    TSymbolPanel panel(host.get(), nullptr, 0xFFFFFF, paintBox, ListPath());
    panel.LoadLibraries();
    EXPECT_TRUE(panel.headers.empty());
    EXPECT_TRUE(panel.library.blocks.empty());

    Manage([](Tfmsavetuku& manager) {
        EXPECT_EQ(manager.tvtuku->topLevelItemCount(), 0);
        manager.butNew->click();
        // The editor may be absent, since the row has no folder to be stored in.
        if (auto* editor = manager.tvtuku->findChild<QLineEdit*>())
            QTest::keyClick(editor, Qt::Key_Return);
        manager.btnCancel->click();
    });
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("填充图库"))));
    // The failed write is told, then the notice.
    ASSERT_FALSE(Prompts().Texts().empty());
    // Compares the last text alone, so the wording of the write failure stays open.
    EXPECT_EQ(Prompts().Texts().back(), Notice);
}

TEST(BrushFromBlock, TheTilesAreCopiesOfTheMembersInOrder)
{
    const auto block = vkl::test::BoxBlock(QStringLiteral("砖"));
    const std::unique_ptr<CZqCusBrush> brush = vkl::MakeCusBrushFromBlock(*block);
    ASSERT_EQ(brush->tiles.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Different pointers show that the members were copied; equal types at equal indexes show
        // that the order, box then diagonal, was kept.
        EXPECT_NE(brush->tiles[i].get(), block->members[i].get());
        EXPECT_EQ(brush->tiles[i]->GetType(), block->members[i]->GetType());
    }
    EXPECT_EQ(brush->foreColor, 0);
    EXPECT_EQ(brush->backColor, 0xFFFFFF);
    double width = 0.0;
    double height = 0.0;
    GetCusBrushTileExtent(*brush, width, height);
    // The box runs from (0, 10) to (20, 0) and the diagonal stays inside it, so the tile is 20 by
    // 10.
    EXPECT_DOUBLE_EQ(width, 20.0);
    EXPECT_DOUBLE_EQ(height, 10.0);
}

} // namespace
