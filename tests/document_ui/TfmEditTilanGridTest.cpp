// The table editor driven as a user drives it: keys into the grid and the
// cell box, the buttons, the row-height box, and what OK leaves in the model.
#include "document/forms/TfmEditTilanGrid.h"

#include "document/forms/ColorComboBox.h"
#include "document/forms/RadioGroup.h"
#include "document/forms/TFontSetfm.h"
#include "document/forms/UpDownButtons.h"
#include "foundation/base/Numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Lines = std::vector<QString>;

// columns x rows single cells, each holding "c,r".
TTilanGrid Table(int columns, int rows, double width = 20.0, double height = 6.0)
{
    TTilanGrid grid;
    for (int c = 0; c < columns; ++c)
        grid.AddColumn(width);
    for (int r = 0; r < rows; ++r)
        grid.AddRow(height);
    // The texts are set once all rows and columns exist, because AddColumn and AddRow create the
    // cells. Each text names the cell's first position, column before row, so a test can tell
    // where a cell has moved after an insert or delete.
    for (TTilanCell& cell : grid.cells)
        cell.lines = {QStringLiteral("%1,%2").arg(cell.column).arg(cell.row)};
    return grid;
}

// Any position inside a merged cell finds that cell, not just its top left corner. Column comes
// first here, whereas the QTableWidget calls take the row first. The result is null if no cell
// covers the position, so tests that are unsure check it before use.
const TTilanCell* CellAt(const TfmEditTilanGrid& form, int column, int row)
{
    return form.GetModel().FindMergedCell(column, row);
}

// Each test calls Open with its own model, drives the widgets found by object name and reads the
// outcome back through form->GetModel(). Edits reach the model when the cell box loses the focus,
// so many tests hand the focus back to the grid before they look.
class TableEditor : public ::testing::Test {
protected:
    // The window must be active before the focus can move, and both typing and committing depend
    // on the focus. Starting on the grid gives every test the same state. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void Open(const TTilanGrid& model)
    {
        form = std::make_unique<TfmEditTilanGrid>(nullptr, model);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        grid()->setFocus(Qt::OtherFocusReason);
    }

    // The lookups go by object name and give null if no child has it, so renaming a control in the
    // form breaks the tests at run time and not when they are built.
    QTableWidget* grid() const { return form->findChild<QTableWidget*>(QStringLiteral("sgTilan")); }
    QPlainTextEdit* memo() const { return form->findChild<QPlainTextEdit*>(QStringLiteral("mmoEditcell")); }
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Starts editing the cell at (column, row) with F2.
    void EditAt(int column, int row)
    {
        // QTableWidget wants the row first, so the arguments swap places here.
        grid()->setCurrentCell(row, column);
        QTest::keyClick(grid(), Qt::Key_F2);
        ASSERT_TRUE(memo()->isVisible());
        // The box must have the focus, not merely be visible: losing it is what later commits the
        // text and hides the box.
        ASSERT_TRUE(memo()->hasFocus());
    }

    // Null until Open has run, because the form needs the test's model at construction. A second
    // Open in the same test would destroy the first form.
    std::unique_ptr<TfmEditTilanGrid> form;
};

TEST_F(TableEditor, ControlsCarryTheirNamesAndTexts)
{
    Open(Table(2, 2));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("表格编辑"));
    const struct {
        const char* name;
        const char16_t* text;
    } buttons[] = {{"btnAddRow", u"增加行"},     {"btnInsRow", u"插入行"},      {"btnDelRow", u"删除行"},
                   {"btnAddCol", u"增加列"},     {"btnInsCol", u"插入列"},      {"btnDelCol", u"删除列"},
                   {"btnHebing", u"合并单元格"}, {"btnChaifen", u"拆分单元格"}, {"btnFont", u"字体"},
                   {"btnOk", u"确定"},           {"btnCancel", u"取消"}};
    for (const auto& b : buttons) {
        // Checked before the text is read, so a missing button ends the test with its name and not
        // with a null pointer.
        ASSERT_NE(button(b.name), nullptr) << b.name;
        EXPECT_EQ(button(b.name)->text(), QString::fromUtf16(b.text)) << b.name;
    }
    EXPECT_EQ(form->findChild<QCheckBox*>(QStringLiteral("chkShowTilan"))->text(), QStringLiteral("显示该题栏"));
    EXPECT_EQ(form->findChild<QGroupBox*>(QStringLiteral("rgHplacemode"))->title(), QStringLiteral("左右位置"));
    EXPECT_EQ(form->findChild<QRadioButton*>(QStringLiteral("rgVplacemode_2"))->text(), QStringLiteral("居下"));
    // The cell box exists from the start but stays hidden until an edit begins.
    EXPECT_FALSE(memo()->isVisible());
    for (const char* name : {"pnlTop", "pnlRight", "pnlBot", "pnlCenter", "scrlbrV", "scrlbrH", "udHeight", "lbl1"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(TableEditor, GridShowsTheModelWithMergedCellsAsOne)
{
    TTilanGrid model = Table(4, 2);
    // The arguments are left, top, right and bottom, both ends included: columns 1 to 3 and rows 0
    // to 1, hence the spans 3 and 2 below.
    model.MergeCells(1, 0, 3, 1);
    model.hAlign = 2;
    model.vAlign = 0;
    model.show = false;
    Open(model);
    EXPECT_EQ(grid()->columnCount(), 4);
    EXPECT_EQ(grid()->rowCount(), 2);
    // columnSpan and rowSpan take row, then column, so (0, 1) is the top left corner of the merged
    // cell.
    EXPECT_EQ(grid()->columnSpan(0, 1), 3);
    EXPECT_EQ(grid()->rowSpan(0, 1), 2);
    EXPECT_EQ(grid()->horizontalHeader()->sectionSize(0), 75); // 20 mm at 96 dpi, fraction cut off
    EXPECT_EQ(grid()->verticalHeader()->sectionSize(0), 23);   // 6 mm, rounded
    EXPECT_EQ(grid()->verticalHeader()->width(), 15);
    EXPECT_EQ(grid()->horizontalHeader()->height(), 15);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtRowHeight"))->text(), QStringLiteral("6"));
    EXPECT_FALSE(form->chkShowTilan->isChecked());
    EXPECT_EQ(form->rgHplacemode->ItemIndex(), 2);
    EXPECT_EQ(form->rgVplacemode->ItemIndex(), 0);
    // The whole grid is visible in its panel: nothing to scroll.
    EXPECT_EQ(grid()->width(), 15 + 4 * 75);
    EXPECT_EQ(grid()->height(), 15 + 2 * 23);
}

TEST_F(TableEditor, OkStoresColumnWidthsInWholeScreenPixels)
{
    TTilanGrid model = Table(3, 1);
    // At 96 dpi these are 75.59, 94.49 and 46.49 pixels. The first has a fraction above one half,
    // so it shows that widths are cut off and not rounded.
    model.columnWidths = {20.0, 25.0, 12.3};
    Open(model);
    // Every pixel count in these tests assumes 96 dpi. On another resolution the test stops here,
    // before the numbers below mislead.
    ASSERT_EQ(form->GridDpi(), 96.0);
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const std::vector<double>& widths = form->GetModel().columnWidths;
    // 20 mm is shown as 75 pixels, and 75 / 96 * 25.4 is 19.84375 mm. OK stores what the screen
    // shows, not the 20 mm that came in.
    EXPECT_DOUBLE_EQ(widths[0], 19.84375);
    for (double w : widths) {
        const double pixels = w / 25.4 * 96.0;
        // Widths are kept to six decimals of a millimetre, so the way back to pixels misses a
        // whole number by a tiny amount. The tolerance allows for that and for nothing near a real
        // fraction.
        EXPECT_NEAR(pixels, std::round(pixels), 1e-4) << w;
    }
    // The test touched none of these controls, so OK must hand back the values the model was
    // opened with.
    EXPECT_TRUE(form->GetModel().show);
    EXPECT_EQ(form->GetModel().hAlign, 1);
    EXPECT_EQ(form->GetModel().vAlign, 2);
}

TEST_F(TableEditor, ShownWidthsSurviveEveryRelayout)
{
    // 76 pixels come back as 20.108333 mm, whose pixels lie a hair below 76.
    TTilanGrid model = Table(2, 1);
    // Both widths are whole pixel counts written in millimetres, 76 and 94. Cutting 75.999999 off
    // without any allowance would give 75.
    model.columnWidths = {76 / 96.0 * 25.4, 94 / 96.0 * 25.4};
    Open(model);
    // Each added row lays the grid out again. Five in a row would make a loss of one pixel per
    // layout add up, so 76 would end well below its start.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(button("btnAddRow"), Qt::LeftButton);
    EXPECT_EQ(grid()->horizontalHeader()->sectionSize(0), 76);
    EXPECT_EQ(grid()->horizontalHeader()->sectionSize(1), 94);
    EXPECT_DOUBLE_EQ(form->GetModel().columnWidths[0], 20.108333);
}

TEST_F(TableEditor, OkTakesTheCheckBoxAndThePlacements)
{
    Open(Table(1, 1));
    form->chkShowTilan->setChecked(false);
    // The radio buttons are named after their group with the index appended, and that index is the
    // value stored in hAlign or vAlign.
    QTest::mouseClick(form->findChild<QRadioButton*>(QStringLiteral("rgHplacemode_2")), Qt::LeftButton);
    QTest::mouseClick(form->findChild<QRadioButton*>(QStringLiteral("rgVplacemode_0")), Qt::LeftButton);
    // Nothing before OK.
    EXPECT_TRUE(form->GetModel().show);
    EXPECT_EQ(form->GetModel().hAlign, 1);
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);
    EXPECT_FALSE(form->GetModel().show);
    EXPECT_EQ(form->GetModel().hAlign, 2);
    EXPECT_EQ(form->GetModel().vAlign, 0);
}

TEST_F(TableEditor, CancelClosesWithoutOk)
{
    Open(Table(1, 1));
    QTest::mouseClick(button("btnCancel"), Qt::LeftButton);
    // A QDialog's result is Rejected before anything happens, so it is the hidden form that shows
    // the click did its work.
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TableEditor, TypingReplacesTheTextAndEscBringsItBack)
{
    Open(Table(2, 2));
    // Row 1, column 0, which is the cell whose text reads "0,1".
    grid()->setCurrentCell(1, 0);
    // A letter typed in the grid opens the box and replaces the old text, so "a" stands alone. F2
    // and Space keep the text instead.
    QTest::keyClick(grid(), Qt::Key_A);
    ASSERT_TRUE(memo()->isVisible());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("a"));
    QTest::keyClick(memo(), Qt::Key_Escape);
    EXPECT_TRUE(memo()->isVisible());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("0,1"));
    // Esc goes to the box, not to the dialog.
    EXPECT_TRUE(form->isVisible());
    // Leaving the box after Esc commits the restored text, so the model ends as it began.
    grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(memo()->isVisible());
    EXPECT_EQ(CellAt(*form, 0, 1)->lines, Lines{QStringLiteral("0,1")});

    // The first letter goes to the grid and opens the box. The others must go to the box, which
    // has the focus by then.
    QTest::keyClick(grid(), Qt::Key_A);
    QTest::keyClicks(memo(), QStringLiteral("bc"));
    grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(CellAt(*form, 0, 1)->lines, Lines{QStringLiteral("abc")});
    EXPECT_FALSE(memo()->isVisible());
}

TEST_F(TableEditor, SpaceAndDoubleClickEditTheText)
{
    Open(Table(2, 2));
    grid()->setCurrentCell(0, 1);
    // Space only opens the box; it must neither replace the text nor be added to it. The x typed
    // next lands behind the old text, so the caret starts at the end.
    QTest::keyClick(grid(), Qt::Key_Space);
    ASSERT_TRUE(memo()->isVisible());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("1,0"));
    QTest::keyClicks(memo(), QStringLiteral("x"));
    grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(CellAt(*form, 1, 0)->lines, Lines{QStringLiteral("1,0x")});

    // visualRect is in viewport coordinates, the same that the mouse events below use.
    const QRect rect = grid()->visualRect(grid()->model()->index(1, 1));
    // The whole sequence a double click makes: press, release, double click,
    // release.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    ASSERT_TRUE(memo()->isVisible());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("1,1"));
    // Backspace in the grid starts with an empty text.
    grid()->setFocus(Qt::OtherFocusReason);
    // The double click left (1, 1) as the current cell, so Backspace opens that one, this time
    // without its text.
    QTest::keyClick(grid(), Qt::Key_Backspace);
    EXPECT_TRUE(memo()->isVisible());
    EXPECT_TRUE(memo()->toPlainText().isEmpty());
}

TEST_F(TableEditor, BlankLinesAreDroppedOnCommit)
{
    Open(Table(1, 1));
    EditAt(0, 0);
    // Lines holding nothing but spaces or tabs vanish wherever they stand. The others keep their
    // spaces, so the second line stays "  第二行 " and is not trimmed.
    memo()->setPlainText(QStringLiteral("  \n第一行\n\t \n  第二行 \n\n"));
    grid()->setFocus(Qt::OtherFocusReason);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(CellAt(*form, 0, 0)->lines, (Lines{QStringLiteral("第一行"), QStringLiteral("  第二行 ")}));
}

TEST_F(TableEditor, EditorCoversTheCellAndGrowsWithItsText)
{
    TTilanGrid model = Table(3, 2);
    model.MergeCells(0, 0, 1, 0);
    Open(model);
    // Column 1 belongs to the merged cell that starts at column 0, so the box must take its place
    // from that cell and not from the position given.
    EditAt(1, 0);
    // The merged cell's whole rectangle, one pixel in.
    const QRect cell = grid()->visualRect(grid()->model()->index(0, 0));
    // The cell's corner is in viewport coordinates, while the box is placed in those of its
    // parent. They must be mapped before they can be compared.
    const QPoint corner = grid()->viewport()->mapTo(memo()->parentWidget(), cell.topLeft());
    EXPECT_EQ(memo()->pos(), corner + QPoint(1, 1));
    // Two merged columns of 75 pixels each.
    EXPECT_GE(memo()->width(), 150);
    const int height = memo()->height();
    const int width = memo()->width();
    // Setting the text is enough to make the box grow, with no key or relayout in between. Four
    // lines force the height and the long last line the width.
    memo()->setPlainText(QStringLiteral("一\n二\n三\n四行的文字要比这个单元格宽得多得多"));
    EXPECT_GT(memo()->height(), height);
    EXPECT_GT(memo()->width(), width);
    // Every line is visible: nothing scrolled out of the box.
    const QFontMetrics metrics(memo()->font());
    EXPECT_GE(memo()->height(), 4 * metrics.lineSpacing() + 2);
    EXPECT_GE(memo()->width(), metrics.horizontalAdvance(QStringLiteral("四行的文字要比这个单元格宽得多得多")) + 2);
    // It never shrinks while open.
    memo()->setPlainText(QStringLiteral("短"));
    EXPECT_GT(memo()->height(), height);
}

TEST_F(TableEditor, RowHeightBoxSetsEveryRow)
{
    Open(Table(2, 3));
    auto* box = form->findChild<QLineEdit*>(QStringLiteral("edtRowHeight"));
    // Without the selection the typed digits would be added to the "6" already there.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("7.456"));
    // The rows follow the text as it is typed, with no Enter or change of focus. 7.456 is rounded
    // to two decimals, 7.46, and goes to all three rows.
    EXPECT_EQ(form->GetModel().rowHeights, (std::vector<double>{7.46, 7.46, 7.46}));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid()->verticalHeader()->sectionSize(r), 28);
    // 7.46 mm is 28.2 pixels, rounded to 28, so the grid's own height must follow to 15 + 84 = 99.
    EXPECT_EQ(grid()->height(), 15 + 3 * 28);

    // Text that is no number, or a negative one, gives rows of no height.
    box->setText(QStringLiteral("abc"));
    EXPECT_EQ(form->GetModel().rowHeights, (std::vector<double>{0.0, 0.0, 0.0}));
    box->setText(QStringLiteral("-5"));
    EXPECT_EQ(form->GetModel().rowHeights, (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(TableEditor, UpDownStepsTheHeightByOneMillimetre)
{
    Open(Table(1, 2));
    auto* box = form->findChild<QLineEdit*>(QStringLiteral("edtRowHeight"));
    auto* up = form->findChild<QToolButton*>(QStringLiteral("udHeight_up"));
    auto* down = form->findChild<QToolButton*>(QStringLiteral("udHeight_down"));
    // A step changes the text of the box, and that change sets the rows: 6 mm becomes 8 after two
    // clicks.
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("8"));
    EXPECT_EQ(form->GetModel().rowHeights, (std::vector<double>{8.0, 8.0}));
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    // The steps end with the range of the buttons: here at 0 mm.
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(down, Qt::LeftButton);
    // Seven clicks bring 7 down to 0. The other thirteen must change neither the position nor the
    // text.
    EXPECT_EQ(form->udHeight->Position(), 0);
    EXPECT_EQ(box->text(), QStringLiteral("0"));
}

TEST_F(TableEditor, DraggedRowsAndColumnsGoIntoTheModel)
{
    Open(Table(2, 2));
    // resizeSection has the effect of dragging the header's edge, so the new sizes have to travel
    // from the view into the model.
    grid()->horizontalHeader()->resizeSection(1, 113);
    grid()->verticalHeader()->resizeSection(0, 30);
    // 113 pixels are about 29.897917 mm once rounded to six decimals, the precision the model
    // keeps for dragged sizes.
    EXPECT_DOUBLE_EQ(form->GetModel().columnWidths[1], RoundDecimals(113 / 96.0 * 25.4, 6));
    EXPECT_DOUBLE_EQ(form->GetModel().rowHeights[0], RoundDecimals(30 / 96.0 * 25.4, 6));
    // An untouched row keeps its exact height.
    EXPECT_EQ(form->GetModel().rowHeights[1], 6.0);
    // Column 0 keeps its 75 pixels, so only the dragged column makes the grid wider.
    EXPECT_EQ(grid()->width(), 15 + 75 + 113);
}

TEST_F(TableEditor, TabMovesOnAndWrapsToTheFirstCell)
{
    TTilanGrid model = Table(3, 2);
    model.MergeCells(0, 0, 1, 0);
    Open(model);
    EditAt(0, 0);
    QTest::keyClick(memo(), Qt::Key_Tab);
    // Past the merged cell to the next one.
    EXPECT_EQ(grid()->currentColumn(), 2);
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_FALSE(memo()->isVisible());
    // Tab closes the box and gives the focus back to the grid, so the next F2 or letter opens the
    // cell just reached.
    EXPECT_TRUE(grid()->hasFocus());

    EditAt(2, 0);
    QTest::keyClick(memo(), Qt::Key_Tab);
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_EQ(grid()->currentRow(), 1);

    // The last cell of the grid. Tab must store the added z before it wraps to the first cell.
    EditAt(2, 1);
    QTest::keyClicks(memo(), QStringLiteral("z"));
    QTest::keyClick(memo(), Qt::Key_Tab);
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(CellAt(*form, 2, 1)->lines, Lines{QStringLiteral("2,1z")});
}

TEST_F(TableEditor, ArrowsAtTheEdgeOfTheTextMoveToTheNeighbour)
{
    Open(Table(3, 3));
    EditAt(1, 1);
    // The caret stands at the end: Right leaves for the cell on the right.
    QTest::keyClicks(memo(), QStringLiteral("!"));
    QTest::keyClick(memo(), Qt::Key_Right);
    EXPECT_EQ(grid()->currentColumn(), 2);
    EXPECT_FALSE(memo()->isVisible());
    EXPECT_EQ(CellAt(*form, 1, 1)->lines, Lines{QStringLiteral("1,1!")});

    EditAt(1, 1);
    // Home takes the caret to the start of the text, the only place from which Left leaves the
    // cell.
    QTest::keyClick(memo(), Qt::Key_Home);
    QTest::keyClick(memo(), Qt::Key_Left);
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_FALSE(memo()->isVisible());

    EditAt(1, 1);
    // The text has one line, which is both its first and its last, so Up and Down leave at once
    // wherever the caret stands.
    QTest::keyClick(memo(), Qt::Key_Up);
    EXPECT_EQ(grid()->currentRow(), 0);
    EditAt(1, 1);
    QTest::keyClick(memo(), Qt::Key_Down);
    EXPECT_EQ(grid()->currentRow(), 2);

    // In the middle of the text an arrow only moves the caret; at the grid's
    // edge nothing happens.
    EditAt(0, 0);
    QTest::keyClick(memo(), Qt::Key_Left);
    EXPECT_TRUE(memo()->isVisible());
    // Row 0 has no neighbour above, so the box stays open instead of closing with nowhere to go.
    QTest::keyClick(memo(), Qt::Key_Up);
    EXPECT_TRUE(memo()->isVisible());
    EXPECT_EQ(grid()->currentColumn(), 0);
}

TEST_F(TableEditor, EnterAndEscInTheGridDoNothing)
{
    Open(Table(2, 2));
    grid()->setCurrentCell(0, 0);
    // A plain QDialog would take Return as a press on its default button and Escape as Cancel. The
    // grid has to stop both, or a stray key would close the editor.
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(memo()->isVisible());
}

TEST_F(TableEditor, OkCommitsAnOpenEdit)
{
    Open(Table(1, 1));
    EditAt(0, 0);
    memo()->setPlainText(QStringLiteral("新"));
    // Called directly and not through a click, so no change of focus commits the text first. The
    // handler has to do it itself.
    form->btnOkClick();
    EXPECT_EQ(CellAt(*form, 0, 0)->lines, Lines{QStringLiteral("新")});
}

TEST_F(TableEditor, RowAndColumnButtons)
{
    Open(Table(2, 2));
    QTest::mouseClick(button("btnAddRow"), Qt::LeftButton);
    QTest::mouseClick(button("btnAddCol"), Qt::LeftButton);
    EXPECT_EQ(form->GetModel().rowHeights.back(), 6.0);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->columnCount(), 3);
    // An added column is 25 mm wide, unlike the 20 mm ones from Table: 94.49 pixels, cut off to
    // 94.
    EXPECT_EQ(grid()->horizontalHeader()->sectionSize(2), 94); // 25 mm
    EXPECT_EQ(form->GetModel().cells.size(), 9u);

    // Inserting puts the new line before the current one.
    grid()->setCurrentCell(1, 1);
    QTest::mouseClick(button("btnInsRow"), Qt::LeftButton);
    QTest::mouseClick(button("btnInsCol"), Qt::LeftButton);
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(grid()->columnCount(), 4);
    EXPECT_EQ(CellAt(*form, 2, 2)->lines, Lines{QStringLiteral("1,1")});
    EXPECT_TRUE(CellAt(*form, 1, 1)->lines.empty());

    // Removing row 0 and column 0 moves every remaining cell one step up and left, which brings
    // "1,1" back to its first position.
    grid()->setCurrentCell(0, 0);
    QTest::mouseClick(button("btnDelRow"), Qt::LeftButton);
    QTest::mouseClick(button("btnDelCol"), Qt::LeftButton);
    EXPECT_EQ(form->GetModel().GetRowCount(), 3);
    EXPECT_EQ(form->GetModel().GetColumnCount(), 3);
    EXPECT_EQ(CellAt(*form, 1, 1)->lines, Lines{QStringLiteral("1,1")});

    // Without a current cell the buttons that need one do nothing.
    grid()->setCurrentIndex(QModelIndex());
    for (const char* name : {"btnInsRow", "btnInsCol", "btnDelRow", "btnDelCol"})
        QTest::mouseClick(button(name), Qt::LeftButton);
    EXPECT_EQ(form->GetModel().GetRowCount(), 3);
    EXPECT_EQ(form->GetModel().GetColumnCount(), 3);
}

TEST_F(TableEditor, MergeSplitsAnOverlappedCellFirst)
{
    TTilanGrid model = Table(4, 4);
    model.MergeCells(1, 0, 3, 1);
    // Relies on MergeCells putting the merged cell at the end of the list.
    model.cells.back().lines = {QStringLiteral("标题")};
    Open(model);
    // Columns 0-1 of rows 1-2 reach into the merged title.
    grid()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    QTest::mouseClick(button("btnHebing"), Qt::LeftButton);

    const TTilanCell* merged = CellAt(*form, 0, 1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->column, 0);
    EXPECT_EQ(merged->row, 1);
    EXPECT_EQ(merged->columnSpan, 2);
    EXPECT_EQ(merged->rowSpan, 2);
    // Merging throws the texts of the joined cells away; the new cell starts empty, with a 12
    // point font.
    EXPECT_TRUE(merged->lines.empty());
    EXPECT_FLOAT_EQ(merged->font.pointSize, 12.0f);
    // The title was split whole: its part outside the selection is single.
    for (int c = 2; c <= 3; ++c)
        for (int r = 0; r <= 1; ++r)
            EXPECT_EQ(CellAt(*form, c, r)->columnSpan * CellAt(*form, c, r)->rowSpan, 1) << c << "," << r;
    EXPECT_EQ(grid()->columnSpan(1, 0), 2);
    EXPECT_EQ(grid()->rowSpan(1, 0), 2);
    // Row 0, column 1 was the title's corner. The view must drop its old span too, not only the
    // model.
    EXPECT_EQ(grid()->columnSpan(0, 1), 1);

    grid()->clearSelection();
    // Selecting the corner alone is enough to split the whole merged cell.
    grid()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 0), true);
    QTest::mouseClick(button("btnChaifen"), Qt::LeftButton);
    EXPECT_EQ(CellAt(*form, 1, 2)->columnSpan, 1);
    // Splitting leaves one cell for each position again: 4 * 4 = 16.
    EXPECT_EQ(form->GetModel().cells.size(), 16u);
    EXPECT_EQ(grid()->columnSpan(1, 0), 1);
}

TEST_F(TableEditor, MergingAWholeRowStaysInsideTheGrid)
{
    Open(Table(3, 3));
    // A click on the row header selects the whole row.
    QHeaderView* rows = grid()->verticalHeader();
    // Five pixels below the start of section 1 lies within its 23 pixels, clear of the edge that
    // would start a resize.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + 5));
    QTest::mouseClick(button("btnHebing"), Qt::LeftButton);
    const TTilanCell* merged = CellAt(*form, 0, 1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->column, 0);
    EXPECT_EQ(merged->columnSpan, 3);
    EXPECT_EQ(merged->rowSpan, 1);
    // A selection made by the header must not yield positions before the first row or column,
    // which would put the merged cell outside the grid.
    for (const TTilanCell& cell : form->GetModel().cells) {
        EXPECT_GE(cell.column, 0);
        EXPECT_GE(cell.row, 0);
    }

    // Nothing selected: nothing merged.
    grid()->clearSelection();
    // With an empty selection the button must leave the list of cells as it is, with none added
    // and none removed.
    const size_t before = form->GetModel().cells.size();
    QTest::mouseClick(button("btnHebing"), Qt::LeftButton);
    EXPECT_EQ(form->GetModel().cells.size(), before);
}

TEST_F(TableEditor, FontButtonSetsEveryCellsFont)
{
    TTilanGrid model = Table(2, 1);
    model.cells[0].font.color = 0x0000FF;
    Open(model);
    bool printHidden = false;
    QString shownSize;
    // The click below runs the font dialog modally and returns only after it closes. The steps
    // inside the dialog are therefore queued first and run from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFontSetfm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // isHidden tells that the controls were hidden on purpose, which isVisible would not
        // separate from a parent that is not shown.
        printHidden = dialog->clboxPrint->isHidden() && dialog->lblPrintcl->isHidden();
        shownSize = dialog->cbbFontsize->currentText();
        dialog->cbbFontsize->setEditText(QStringLiteral("五号"));
        dialog->btnOk->click();
    });
    QTest::mouseClick(button("btnFont"), Qt::LeftButton);
    EXPECT_TRUE(printHidden);
    // Table's cells have 12 points, which the dialog shows by the name 小四.
    EXPECT_EQ(shownSize, QStringLiteral("小四"));
    for (const TTilanCell& cell : form->GetModel().cells) {
        EXPECT_FLOAT_EQ(cell.font.pointSize, 10.5f);
        // The screen colour started as the first cell's own.
        EXPECT_EQ(cell.font.color, 0x0000FF);
    }
}

TEST(TableEditorFont, WithoutCellsTheDefaultFontIsOffered)
{
    // A grid with no rows, columns or cells. The form is never shown here; the font handler is
    // called directly, so the fixture's focus handling is not needed.
    TfmEditTilanGrid form(nullptr, TTilanGrid());
    QString shownSize;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFontSetfm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownSize = dialog->cbbFontsize->currentText();
        dialog->btnCancel->click();
    });
    form.btnFontClick();
    // There is no first cell to take a font from, so the dialog starts from a default of 10
    // points, a size without a name.
    EXPECT_EQ(shownSize, QStringLiteral("10"));
}

TEST_F(TableEditor, SelectionIsMarkedAsTheGridPaintsIt)
{
    Open(Table(3, 2));
    grid()->setCurrentCell(0, 1);
    grid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
    ASSERT_TRUE(form->SelectionIsSingleCell());
    // Grabs the viewport and not the whole grid, so that visualRect's coordinates can be used as
    // pixel positions without adding the headers.
    QImage single = grid()->viewport()->grab().toImage();
    const QRect one = grid()->visualRect(grid()->model()->index(0, 1));
    // A single cell is marked by a green line along its edge while its inside stays white, as the
    // pixel five in from the left shows.
    EXPECT_EQ(QColor(single.pixel(one.left() + 1, one.top() + 5)), QColor(0, 128, 0));
    EXPECT_EQ(QColor(single.pixel(one.left() + 5, one.top() + 5)), QColor(Qt::white));
    // The border after the cell is black.
    EXPECT_EQ(QColor(single.pixel(one.right() + 1, one.center().y())), QColor(Qt::black));

    // The new range covers rows 0 to 1 and columns 0 to 1, so more than one cell is selected and
    // the marking changes to a filled background.
    grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    EXPECT_FALSE(form->SelectionIsSingleCell());
    QImage range = grid()->viewport()->grab().toImage();
    const QRect other = grid()->visualRect(grid()->model()->index(1, 0));
    EXPECT_EQ(QColor(range.pixel(other.left() + 2, other.top() + 2)), QColor(0xC0, 0xDC, 0xC0));
    // Column 2 is outside the range and must stay white.
    const QRect outside = grid()->visualRect(grid()->model()->index(1, 2));
    EXPECT_EQ(QColor(range.pixel(outside.left() + 2, outside.top() + 2)), QColor(Qt::white));
}

TEST_F(TableEditor, DamagedTablesOpenSafely)
{
    TTilanGrid model = Table(2, 2);
    // Not a number gives width 0, and a huge value is limited to 10000 pixels at most. Converting
    // either to an int unchecked would be undefined behaviour.
    model.columnWidths = {std::numeric_limits<double>::quiet_NaN(), 1e300};
    // A negative height becomes 0, and infinity is limited like the huge width.
    model.rowHeights = {-4.0, std::numeric_limits<double>::infinity()};
    // Overlapping and oversized cells, and one outside the grid.
    TTilanCell wide;
    // Column 0 and row 0 with a span of 50 each way, in a grid of two by two. It also overlaps the
    // four cells already there.
    wide.Set({QStringLiteral("x")}, 0, 0, 50, 50);
    model.cells.push_back(wide);
    TTilanCell outside;
    // Column -3 and row 7: no part of this cell falls within the grid.
    outside.Set({}, -3, 7, 2, 2);
    model.cells.push_back(outside);
    Open(model);
    EXPECT_EQ(grid()->horizontalHeader()->sectionSize(0), 0);
    EXPECT_LE(grid()->horizontalHeader()->sectionSize(1), 10000);
    EXPECT_EQ(grid()->verticalHeader()->sectionSize(0), 0);
    EXPECT_LE(grid()->verticalHeader()->sectionSize(1), 10000);
    // Opens and commits an edit on a position that several cells claim. Nothing is checked here
    // beyond getting through it.
    grid()->setCurrentCell(1, 1);
    QTest::keyClick(grid(), Qt::Key_F2);
    grid()->setFocus(Qt::OtherFocusReason);
    grid()->selectAll();
    QTest::mouseClick(button("btnHebing"), Qt::LeftButton);
    // After merging everything, the cell is as wide as the grid, two columns, and not the 50 that
    // the damaged cell claimed.
    EXPECT_EQ(CellAt(*form, 0, 0)->columnSpan, 2);
}

} // namespace
