// The table, legend and picture tools: the 4 × 4 table through the table
// editor (and nothing after Cancel), the legend committed at the second
// click without a form, the picture that keeps the chosen file's bytes (and
// the EMF mark only for .emf files), the 5 × 5 box of a click on one spot,
// and the cancelled file dialog.
#include "commands/tools/CCreateGrid.h"
#include "commands/tools/CCreatepic.h"
#include "commands/tools/CCreatetuli.h"

#include "document/TTilanGrid.h"
#include "document/TVklGra.h"
#include "document/TVklGrid.h"
#include "document/forms/TfmEditTilanGrid.h"
#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CTuli.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "support/TempDir.h"
#include "support/ToolWindowDriver.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

// Every test gets a new fixture, so each starts with its own temporary folder and its own tool
// window. The two helpers cover the picture tool: WriteFile makes the file, AnswerFileDialog
// chooses it or cancels.
class TablePictureTools : public vkl::test::TempDirTest {
protected:
    // Answers the next picture dialog with the file, or cancels it.
    static void AnswerFileDialog(const QString& file)
    {
        // The answer must be set up before the click that opens the dialog. A modal dialog runs
        // its own event loop inside that click, so code placed after the click would not run until
        // the dialog had closed.
        ToolWindowDriver::WhenModal([file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // ASSERT inside a lambda leaves only the lambda. The test body goes on and has to
            // notice the failure through its own checks.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameFilters(),
                      QStringList{QStringLiteral("All(*.jpg *.jpeg *.bmp *.ico *.png *.gif *.emf *.wmf)")});
            // An empty name stands for a user who cancels.
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            // QFileDialog makes accept() protected, while QDialog has it public. The cast gets
            // past the access rule, and because the method is virtual the file dialog's own
            // version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        // Opening is checked with EXPECT because ASSERT cannot be used in a function that returns
        // a value. The QFile closes and flushes when it goes out of scope, so the bytes are on
        // disk before the caller uses the path.
        const QString path = TempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    ToolWindowDriver ui;
};

TEST_F(TablePictureTools, TableOfFourByFourCellsThroughTheTableEditor)
{
    // The same two clicks run once with OK and once with Cancel, so the editor's button is the
    // sole difference between a table and an empty document.
    for (const bool confirm : {true, false}) {
        ui.Document().entities.clear();
        // The selection holds plain pointers to entities the document owns, so it has to be
        // emptied whenever the entities are.
        ui.Document().selection.clear();
        CCreateGrid& tool = ui.host.Install(std::make_unique<CCreateGrid>());
        EXPECT_EQ(tool.GetCmdType(), 43);
        // The checks inside the callback prove nothing if it never runs. The count turns an editor
        // that did not open, or that opened twice, into a failure.
        int editorRuns = 0;
        // The callback captures locals by reference. That works because it runs during the clicks
        // below, while this pass of the loop is still active.
        ToolWindowDriver::WhenModal([&](QWidget* modal) {
            auto* editor = qobject_cast<TfmEditTilanGrid*>(modal);
            ASSERT_NE(editor, nullptr);
            ++editorRuns;
            // The editor shows the column widths on its pixel grid: 25 mm
            // to within a pixel.
            const TTilanGrid& model = editor->GetModel();
            // The size is asserted first, so an editor with a wrong column count stops here
            // instead of passing with fewer widths to compare.
            ASSERT_EQ(model.columnWidths.size(), 4u);
            for (const double width : model.columnWidths)
                EXPECT_NEAR(width, 25.0, 0.5);
            // Row heights are compared exactly, unlike the widths: the four values of 6.0 must
            // come through the editor unchanged.
            EXPECT_EQ(model.rowHeights, std::vector<double>(4, 6.0));
            // Clicking the button closes the editor and lets the tool's second click finish, so
            // this has to be the last step of the callback.
            editor->findChild<QPushButton*>(confirm ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"))->click();
        });
        ui.Click(QPoint(200, 150));
        ui.Click(QPoint(260, 190));
        EXPECT_EQ(editorRuns, 1);
        // A select tool in the host is how these tests see that the creating tool has ended. It is
        // expected after Cancel as well as after OK.
        EXPECT_NE(ui.host.SelectTool(), nullptr);
        if (!confirm) {
            EXPECT_TRUE(ui.Document().entities.empty());
            continue;
        }
        ASSERT_EQ(ui.Document().entities.size(), 1u);
        // The cast gives null for any other entity class, and the assertion below stops the test
        // before the pointer is used.
        auto* table = dynamic_cast<TVklGrid*>(ui.Document().entities[0].get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetType(), 28);
        ASSERT_EQ(table->columnWidths.size(), 4u);
        EXPECT_NEAR(table->columnWidths[0], 25.0, 0.5);
        EXPECT_EQ(table->rowHeights.size(), 4u);
        // One cell for each crossing of a row and a column: 4 × 4 = 16.
        EXPECT_EQ(table->cells.size(), 16u);
        // The first click places the table's top left corner. The size is checked through the
        // widths and heights of the model, not against the second click.
        ExpectSamePos(table->GetTopLeft(), ui.Drawing(QPoint(200, 150)));
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{table});
        EXPECT_NE(ui.Document().modified, 0);
    }
}

TEST_F(TablePictureTools, LegendCommitsAtTheSecondClickWithoutAForm)
{
    CCreatetuli& tool = ui.host.Install(std::make_unique<CCreatetuli>());
    EXPECT_EQ(tool.GetCmdType(), 24);
    // Raw points: a line end beside the corner does not pull it.
    ui.Document().AddEntity(std::make_unique<CLine>(ui.Drawing(QPoint(202, 151)), ui.Drawing(QPoint(202, 40))));
    // The click is 2 pixels left of the line's end and 1 above it. A snapping tool would move the
    // corner onto that end, and the top left check below would then fail.
    ui.Click(QPoint(200, 150));
    ui.Move(QPoint(380, 330));
    // The second corner follows the pointer before it is clicked. It is read here, while the tool
    // is still installed.
    ExpectSamePos(tool.legendSecond, ui.Drawing(QPoint(380, 330)));
    ui.Click(QPoint(400, 350));
    // The line added above is entity 0, so the legend is entity 1.
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    auto* legend = dynamic_cast<CTuli*>(ui.Document().entities[1].get());
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->GetType(), vkl::TypeTuli);
    ExpectSamePos(legend->GetTopLeft(), ui.Drawing(QPoint(200, 150)));
    // The corner comes from the second click at (400, 350), not from the earlier move to (380,
    // 330).
    ExpectSamePos(legend->GetBottomRight(), ui.Drawing(QPoint(400, 350)));
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{legend});
    EXPECT_NE(ui.host.SelectTool(), nullptr);

    ui.host.Install(std::make_unique<CCreatetuli>());
    ui.Click(QPoint(200, 150));
    // The right press comes after one corner only. The count stays at 2, the line and the first
    // legend, and the press alone is enough to end the tool.
    ui.Press(QPoint(300, 300), {}, Qt::RightButton);
    EXPECT_EQ(ui.Document().entities.size(), 2u);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(TablePictureTools, PictureKeepsTheFileBytesAndMarksOnlyEmf)
{
    // The length is given because the data holds zero bytes: measured as a C string it would end
    // after the first byte. The 26 bytes are the 25 written ones (4 + 15 + 2 + 4) and the closing
    // zero of the literal.
    const QByteArray bytes("\x01\x00\x00\x00 picture bytes \xff\x00 end", 26);
    const struct {
        // The first name has its extension in capitals, so the test also shows that letter case
        // does not matter and that the mark is stored as "emf" in small letters.
        const char* name;
        const char* format;
    } cases[] = {{"plan.EMF", "emf"}, {"plan.wmf", ""}, {"photo.png", ""}};
    for (const auto& c : cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        CCreatepic& tool = ui.host.Install(std::make_unique<CCreatepic>());
        EXPECT_EQ(tool.GetCmdType(), 26);
        const QString path = WriteFile(QString::fromLatin1(c.name), bytes);
        ui.Click(QPoint(200, 150));
        // The answer is set up between the clicks, which ties the dialog to the second one, when
        // both corners are known.
        AnswerFileDialog(path);
        ui.Click(QPoint(300, 260));
        ASSERT_EQ(ui.Document().entities.size(), 1u) << c.name;
        auto* picture = dynamic_cast<CGraphic*>(ui.Document().entities[0].get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetType(), vkl::TypeGraphic);
        // QByteArray compares the full length, so a copy cut off at a zero byte would fail here.
        EXPECT_EQ(picture->imageData, bytes);
        EXPECT_EQ(picture->format, QString::fromLatin1(c.format)) << c.name;
        ExpectSamePos(picture->GetTopLeft(), ui.Drawing(QPoint(200, 150)));
        ExpectSamePos(picture->GetBottomRight(), ui.Drawing(QPoint(300, 260)));
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{picture});
    }
}

TEST_F(TablePictureTools, ClickOnOneSpotGivesAFiveByFiveBox)
{
    ui.host.Install(std::make_unique<CCreatepic>());
    // Four letters are not a readable image, yet a picture is expected. The tool therefore has to
    // store the file without decoding it first.
    const QString path = WriteFile(QStringLiteral("a.jpg"), QByteArray("jpeg"));
    ui.Click(QPoint(300, 300));
    AnswerFileDialog(path);
    ui.Click(QPoint(300, 300));
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    // A cast to a reference throws on a wrong class and the test then fails, so no null check is
    // needed.
    auto& picture = dynamic_cast<CGraphic&>(*ui.Document().entities[0]);
    const CVklPos click = ui.Drawing(QPoint(300, 300));
    ExpectSamePos(picture.GetTopLeft(), click);
    // The y axis points up in the drawing, so the bottom edge is y − 5. A click at (10, 20) would
    // give a box from (10, 20) to (15, 15).
    ExpectSamePos(picture.GetBottomRight(), CVklPos(click.x + 5, click.y - 5));
}

TEST_F(TablePictureTools, CancelledDialogOrMissingFileAddsNothing)
{
    // The empty string picks the cancel branch. The other value only has to be non-empty, since
    // that branch writes the file of the same name itself.
    for (const QString& answer : {QString(), TempPath(QStringLiteral("gone.png"))}) {
        ui.host.Install(std::make_unique<CCreatepic>());
        ui.Click(QPoint(200, 150));
        if (answer.isEmpty()) {
            AnswerFileDialog(answer);
        } else {
            // The dialog only offers existing files; the file vanishes after the choice.
            const QString path = WriteFile(QStringLiteral("gone.png"), QByteArray("png"));
            // This case needs its own callback because the file must be removed after it is
            // selected and before the dialog closes.
            ToolWindowDriver::WhenModal([path](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->selectFile(path);
                QFile::remove(path);
                // A file dialog for existing files checks the name again in accept() and would
                // stay open with a warning. Calling done() closes it with the accepted result, so
                // the missing file is met by the tool.
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            });
        }
        ui.Click(QPoint(300, 260));
        EXPECT_TRUE(ui.Document().entities.empty());
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

} // namespace
