// The style chooser: the line-style shapes and the red mark of the chosen
// one, the grid of the 55 fill styles (its layout, its cells' hatches and the
// chosen cell's look, clicks in cells and gaps), the custom page with the
// fill-style library and the pattern brush OK makes of a chosen block, the
// pages each opener shows, Esc, and the chooser behind the drawing
// settings' line-style button.
#include "properties/Tsetstylefm.h"

#include "document/forms/PenStyleChooser.h"
#include "document/forms/ShapeSwatch.h"
#include "entities/core/CZqCusBrush.h"
#include "foundation/draw/HatchPatterns.h"
#include "library/LibraryFixtures.h"
#include "library/TSymbolPanel.h"
#include "library/TTukuList.h"
#include "properties/PropertyFormInstaller.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opaque colours in QRgb order (0xAARRGGBB), as QImage::pixel returns them. The shapes' PenColor
// and BrushColor hold red in the low byte instead, so the same red is 0x0000FF there and the two
// kinds must not be compared directly.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Grey = 0xFF808080;

// Holds the helpers for building a chooser and reading or clicking its widgets. The list path lies
// in the test's own folder, so a library exists only in tests that call WriteLibrary, and they do
// so before they build the chooser.
class TsetstylefmTest : public vkl::test::TempDirTest {
protected:
    // A chooser on a fill-style list in the test's folder (missing unless
    // the test makes it).
    std::unique_ptr<Tsetstylefm> MakeChooser()
    {
        // The window is shown and exposed before a test uses it, so that its pages are laid out
        // when cells are measured, clicked or grabbed. Because it is then already visible, a test
        // that wants to run it with exec() hides it first.
        auto chooser = std::make_unique<Tsetstylefm>(nullptr, ListPath());
        chooser->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
        return chooser;
    }
    QString ListPath() const { return TempPath(QStringLiteral("ZqBrushList.lst")); }

    // The grid's paint box as it shows.
    static QImage Grid(const Tsetstylefm& chooser) { return chooser.paintboxbrush->grab().toImage(); }

    // The point is in the widget's own coordinates. Tests pass the right button here to show that
    // the choice does not depend on which button is pressed.
    static void Press(QWidget* widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(widget, button, Qt::NoModifier, point);
        QTest::mouseRelease(widget, button, Qt::NoModifier, point);
    }
};

// A fill-style library with one library of two blocks.
void WriteLibrary(const QString& listPath)
{
    // The asserts return from this helper alone, so a failure here marks the test as failed but
    // the caller still goes on. The order of the two blocks matters: the box becomes index 0 and
    // the circle index 1, which the pattern brush test relies on.
    const TTukuList list(listPath);
    QString name = QStringLiteral("花纹");
    ASSERT_TRUE(list.NewTukuLibrary(name));
    auto first = vkl::test::BoxBlock(QStringLiteral("方格"));
    auto second = vkl::test::CircleBlock(QStringLiteral("圆点"));
    // Index 0 is the library made just above, since the list starts out empty in the test's
    // folder.
    ASSERT_TRUE(list.AddSymbolToLibrary(list.GetLibraryFileName(0), QStringLiteral("方格"), *first));
    ASSERT_TRUE(list.AddSymbolToLibrary(list.GetLibraryFileName(0), QStringLiteral("圆点"), *second));
}

TEST_F(TsetstylefmTest, FormHasItsPagesButtonsAndShapes)
{
    auto chooser = MakeChooser();
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("定义样式"));
    EXPECT_EQ(chooser->size(), QSize(382, 314));
    ASSERT_EQ(chooser->PageStyleSet->count(), 3);
    EXPECT_EQ(chooser->PageStyleSet->tabText(0), QStringLiteral("线条样式"));
    EXPECT_EQ(chooser->PageStyleSet->tabText(1), QStringLiteral("填充样式"));
    EXPECT_EQ(chooser->PageStyleSet->tabText(2), QStringLiteral("自定义填充样式"));
    EXPECT_EQ(chooser->okbut->text(), QStringLiteral("确定"));
    EXPECT_TRUE(chooser->okbut->isDefault());
    EXPECT_EQ(chooser->btncancel->text(), QStringLiteral("取消"));
    // The position in this array is the pen style number that the shape carries and
    // GetSelectedStyle answers, from 0 for the solid line to 5 for the transparent one.
    const char* const labels[] = {"实心线", "下画线", "点线", "点画线", "双点画线", "透明线"};
    for (int i = 0; i < Tsetstylefm::LineStyleCount; ++i) {
        vkl::ShapeSwatch* shape = chooser->lineShapes[static_cast<std::size_t>(i)];
        EXPECT_EQ(shape->PenStyle(), i);
        EXPECT_EQ(shape->size(), QSize(65, 25));
        // A black pen on a white ground is the unmarked state of a shape. The mark of the chosen
        // one replaces the pen colour, so a fresh form must show no red.
        EXPECT_EQ(shape->PenColor(), 0);
        EXPECT_EQ(shape->BrushColor(), 0xFFFFFF);
        EXPECT_EQ(chooser->lineLabels[static_cast<std::size_t>(i)]->text(), QString::fromUtf8(labels[i]));
        // Each label stands under its shape and shows whole.
        const QLabel* label = chooser->lineLabels[static_cast<std::size_t>(i)];
        // QRect::bottom() is the last row inside the shape, so a label that starts below it does
        // not overlap the shape.
        EXPECT_GT(label->y(), shape->geometry().bottom());
        EXPECT_GE(label->width(), label->sizeHint().width()) << labels[i];
    }
    // Four to a row, the last two in a second row.
    EXPECT_EQ(chooser->Shapedashdot->y(), chooser->Shapesolid->y());
    // Style 4 is the fifth shape: with four to a row it falls in the second row, first column, so
    // it shares its x with style 0.
    EXPECT_GT(chooser->Shapedashdotdot->y(), chooser->Shapesolid->y());
    EXPECT_EQ(chooser->Shapedashdotdot->x(), chooser->Shapesolid->x());
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false merely
    // because its page is not the current tab, and so would prove nothing.
    EXPECT_TRUE(chooser->pnlCusStyletop->isHidden());
    EXPECT_EQ(chooser->btnbsStyleManager->text(), QStringLiteral("备份与导入"));
}

TEST_F(TsetstylefmTest, LineStyleIsTheRedShape)
{
    auto chooser = MakeChooser();
    chooser->PrepareLineStyle(std::nullopt);
    EXPECT_EQ(chooser->GetSelectedStyle(), 0) << "no preset and no click: solid";

    // The point is well inside the 65 by 25 shape. Shapeclear is the sixth shape, so the answer
    // becomes 5, and its red pen is 0x0000FF because red sits in the low byte.
    Press(chooser->Shapeclear, QPoint(30, 12));
    EXPECT_EQ(chooser->Shapeclear->PenColor(), 0x0000FF);
    EXPECT_EQ(chooser->GetSelectedStyle(), 5);
    // The mark moves to the next shape clicked, with any button.
    Press(chooser->Shapedot, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(chooser->GetSelectedStyle(), 2);
    // The shape chosen before must get back both its black pen and its white ground, or two shapes
    // would look chosen.
    EXPECT_EQ(chooser->Shapeclear->PenColor(), 0);
    EXPECT_EQ(chooser->Shapeclear->BrushColor(), 0xFFFFFF);
    EXPECT_NE(chooser->Shapedot->BrushColor(), 0xFFFFFF) << "the chosen shape takes the button face";

    // A preset marks without changing fills; with several red the last wins.
    chooser->ResetLineShapes();
    chooser->MarkLineStyle(3);
    EXPECT_EQ(chooser->GetSelectedStyle(), 3);
    EXPECT_EQ(chooser->Shapedashdot->BrushColor(), 0xFFFFFF);
    // The colour is set straight on the swatch, without a click or MarkLineStyle, and the answer
    // still moves from 3 to 4. The red pen is therefore the selection itself, and code that
    // recolours a shape changes what the dialog returns.
    chooser->Shapedashdotdot->SetPenColor(0x0000FF);
    EXPECT_EQ(chooser->GetSelectedStyle(), 4);

    // Other modes answer 0.
    chooser->FStyleMode = 'x';
    EXPECT_EQ(chooser->GetSelectedStyle(), 0);
}

TEST_F(TsetstylefmTest, OkInLineModeWithoutClickAnswersSolid)
{
    Tsetstylefm chooser(nullptr, ListPath());
    chooser.PrepareLineStyle(std::nullopt);
    // The answer has to be arranged before exec(), which does not return until the dialog is
    // closed. The handler then runs on the open dialog and presses OK.
    vkl::test::WhenModal([](QWidget* modal) { static_cast<Tsetstylefm*>(modal)->okbut->click(); });
    ASSERT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.GetSelectedStyle(), 0);
    EXPECT_EQ(chooser.FCusBrush, nullptr);
}

TEST_F(TsetstylefmTest, GridLaysOutFiftyFiveCellsOfNineMillimetres)
{
    auto chooser = MakeChooser();
    // Nine millimetres at 96 dots per inch come to 34.02 pixels, hence 34. With the gap of 3, one
    // cell takes a pitch of 37 pixels in both directions.
    EXPECT_EQ(chooser->FCellWidth, 34);
    EXPECT_EQ(chooser->FCellHeight, 34);
    EXPECT_EQ(chooser->FCellGap, 3);
    // Ten pitches need 370 pixels and eleven need 407, so a width from 370 to 406 holds exactly
    // ten cells to a row.
    EXPECT_GE(chooser->paintboxbrush->width(), 370);
    EXPECT_LT(chooser->paintboxbrush->width(), 407) << "ten cells to a row";
    // A cell's place follows from its number n: the column is n % 10, the row n / 10, each times
    // the pitch of 37. Cell 9 starts at x = 333, cell 10 wraps to y = 37, and cell 54 is column 4
    // of row 5, at 148 and 185.
    EXPECT_EQ(chooser->FillCellRect(0), QRect(0, 0, 34, 34));
    EXPECT_EQ(chooser->FillCellRect(9), QRect(333, 0, 34, 34));
    EXPECT_EQ(chooser->FillCellRect(10), QRect(0, 37, 34, 34));
    EXPECT_EQ(chooser->FillCellRect(54), QRect(148, 185, 34, 34));
    // The last row shows whole.
    EXPECT_GE(chooser->paintboxbrush->height(), 185 + 34);
}

TEST_F(TsetstylefmTest, EveryHatchCellShowsItsOwnHatch)
{
    auto chooser = MakeChooser();
    // The preset is the no-fill cell, which keeps the chosen cell's red frame and grey ground out
    // of the cells compared below.
    chooser->PrepareFillStyle(1);
    const QImage grid = Grid(*chooser);
    // Styles 0 and 1 are the solid and no-fill cells, so style n shows hatch n - 2: cells 2 to 54
    // show hatches 0 to 52.
    for (int n = 2; n < Tsetstylefm::FillStyleCount; ++n) {
        const QRect cell = chooser->FillCellRect(n);
        // Mismatches are counted per cell, so a wrong hatch gives one failure with its cell number
        // instead of up to 900, one for each of the 30 by 30 pixels compared.
        int mismatches = 0;
        // Inside the frame every pixel is the hatch's, tiled from the paint
        // box's origin: black where the pattern is set, white elsewhere.
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                const QRgb expected = vkl::HatchPixelSet(n - 2, x, y) ? Black : White;
                if (grid.pixel(x, y) != expected)
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << "cell " << n;
        EXPECT_EQ(grid.pixel(cell.topLeft()), Black) << "frame of cell " << n;
    }
}

TEST_F(TsetstylefmTest, SolidAndNoFillCellsShowTheirWords)
{
    auto chooser = MakeChooser();
    // Any preset other than 0 and 1 would do: both cells have to be seen in their unchosen look.
    chooser->PrepareFillStyle(7);
    const QImage grid = Grid(*chooser);
    for (int n : {0, 1}) {
        const QRect cell = chooser->FillCellRect(n);
        // The words are found by counting dark pixels, as the exact glyphs depend on the font. The
        // limit of 100 takes in softened glyph edges but not the grounds: white has a grey value
        // of 255 and the sky blue about 195.
        int dark = 0;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                dark += qGray(grid.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(dark, 20) << "the word of cell " << n;
    }
    // The solid cell is white under its word, the no-fill cell shows the
    // grid's sky blue.
    const QRect solid = chooser->FillCellRect(0);
    // Two pixels in from the corner lies inside the frame, where the ground is seen and not the
    // word.
    EXPECT_EQ(grid.pixel(solid.left() + 2, solid.top() + 2), White);
    const QRect none = chooser->FillCellRect(1);
    EXPECT_EQ(grid.pixel(none.left() + 2, none.top() + 2), qRgb(166, 202, 240));
}

TEST_F(TsetstylefmTest, PresetCellHasARedTwoPixelFrameOnGrey)
{
    auto chooser = MakeChooser();
    chooser->PrepareFillStyle(7);
    EXPECT_EQ(chooser->PageStyleSet->currentWidget(), chooser->tabbrushstyle);
    const QImage grid = Grid(*chooser);
    const QRect cell = chooser->FillCellRect(7);
    // Each side is sampled at its middle, away from the corners, where two sides of the frame
    // meet.
    const int midY = cell.center().y();
    const int midX = cell.center().x();
    // Two red pixels across each side, inside the cell.
    for (const QPoint& p : {QPoint(cell.left(), midY), QPoint(cell.left() + 1, midY), QPoint(midX, cell.top()),
                            QPoint(midX, cell.top() + 1), QPoint(cell.right(), midY), QPoint(cell.right() - 1, midY),
                            QPoint(midX, cell.bottom()), QPoint(midX, cell.bottom() - 1)})
        EXPECT_EQ(grid.pixel(p), Red) << p.x() << "," << p.y();
    // The frame is exactly two pixels wide and stays within the cell: the third pixel from the
    // left is no longer red, nor is the one just outside, which lies in the gap after cell 6.
    EXPECT_NE(grid.pixel(cell.left() + 2, midY), Red);
    EXPECT_NE(grid.pixel(cell.left() - 1, midY), Red);
    // The diagonal cross in black on grey.
    int grey = 0;
    int black = 0;
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
        for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
            // Style 7 shows hatch 5. Its pattern is the same as in the unchosen state; the ground
            // turns from white to grey.
            const QRgb expected = vkl::HatchPixelSet(5, x, y) ? Black : Grey;
            EXPECT_EQ(grid.pixel(x, y), expected) << x << "," << y;
            (expected == Grey ? grey : black) += 1;
        }
    }
    // Both colours must occur, otherwise a pattern that came out all set or all clear would pass
    // the comparison above.
    EXPECT_GT(grey, 0);
    EXPECT_GT(black, 0);
    // The other cells keep a black frame and white ground.
    const QRect other = chooser->FillCellRect(6);
    // Cell 6 is the neighbour to the left of the chosen one. Its own left edge is black, and the
    // pixel before it lies in the gap and shows the grid's sky blue.
    EXPECT_EQ(grid.pixel(other.left(), other.center().y()), Black);
    EXPECT_EQ(grid.pixel(other.left() - 1, other.center().y()), qRgb(166, 202, 240));

    vkl::test::WhenModal([](QWidget* modal) { static_cast<Tsetstylefm*>(modal)->okbut->click(); });
    // Qt does not make a window modal while it is already visible. Hiding the chooser first lets
    // exec() show it again as a modal window, which the prepared handler needs.
    chooser->hide();
    ASSERT_EQ(chooser->exec(), QDialog::Accepted);
    EXPECT_EQ(chooser->GetSelectedStyle(), 7);
}

TEST_F(TsetstylefmTest, ClickInACellChoosesItAndAGapChangesNothing)
{
    auto chooser = MakeChooser();
    chooser->PrepareFillStyle(7);
    // The clicks build on each other, so their order matters: the gap cases expect 54 because the
    // click before them chose it. In cell 3, which starts at x = 111, offset 33 is the last pixel
    // that chooses it and offset 34 is already the gap. The point 50 pixels right of cell 54 falls
    // where a cell 56 would be, and must not produce a style beyond the last.
    const struct {
        QPoint point;
        int style;
    } cases[] = {
        {chooser->FillCellRect(1).center(), 1},
        {chooser->FillCellRect(2).topLeft(), 2},
        {chooser->FillCellRect(54).center(), 54},
        // The gap right of cell 54, the gap below row 0 and below the cells:
        // the choice stays.
        {QPoint(chooser->FillCellRect(54).right() + 2, chooser->FillCellRect(54).center().y()), 54},
        {QPoint(10, 35), 54},
        {QPoint(chooser->FillCellRect(54).right() + 50, chooser->FillCellRect(54).center().y()), 54},
        // The right and bottom edges belong to no cell.
        {QPoint(chooser->FillCellRect(3).left() + 34, 5), 54},
        {chooser->FillCellRect(3).topLeft() + QPoint(33, 33), 3},
    };
    for (const auto& c : cases) {
        Press(chooser->paintboxbrush, c.point, Qt::RightButton);
        EXPECT_EQ(chooser->GetSelectedStyle(), c.style) << c.point.x() << "," << c.point.y();
    }
    // The repainted grid shows the new choice.
    const QRect cell = chooser->FillCellRect(3);
    // The frame is read from a fresh grab, so this checks the drawing as well as the stored index.
    EXPECT_EQ(Grid(*chooser).pixel(cell.left(), cell.center().y()), Red);
}

TEST_F(TsetstylefmTest, ChosenLibraryBlockBecomesThePatternBrush)
{
    WriteLibrary(ListPath());
    auto chooser = MakeChooser();
    // A hatch is preset before the page is changed, to show at the end that choosing a block
    // leaves the hatch number as it was.
    chooser->PrepareFillStyle(4);
    chooser->PageStyleSet->setCurrentWidget(chooser->tabCusBrush);
    ASSERT_NE(chooser->FBrushPanel, nullptr);
    ASSERT_EQ(chooser->FBrushPanel->headers.size(), 1u);
    ASSERT_EQ(chooser->FBrushPanel->library.blocks.size(), 2u);
    EXPECT_TRUE(chooser->FBrushPanel->headers[0]->isVisible());
    // The headers and the thumbnails share the page.
    EXPECT_LE(chooser->pnlEnyTools->height(), chooser->tabCusBrush->height());

    const TShowPlace& layout = chooser->FBrushPanel->library.layout;
    double x = 0;
    double y = 0;
    // The layout writes the top left corner of the second thumbnail into x and y for the present
    // width. Ten pixels further in is inside the thumbnail, so the click does not depend on the
    // number of columns.
    layout.CellOrigin(chooser->pboxtuku->width(), 1, x, y);
    Press(chooser->pboxtuku, QPoint(static_cast<int>(x + 10), static_cast<int>(y + 10)));
    ASSERT_EQ(chooser->FBrushPanel->library.chosen, 1);
    // The pointer is tested for null before the dialog runs and not used later, since the panel it
    // was taken from is gone once the dialog has closed.
    const CZuhe* block = chooser->FBrushPanel->GetSelectedBlock();
    ASSERT_NE(block, nullptr);

    vkl::test::WhenModal([](QWidget* modal) { static_cast<Tsetstylefm*>(modal)->okbut->click(); });
    chooser->hide();
    ASSERT_EQ(chooser->exec(), QDialog::Accepted);
    ASSERT_NE(chooser->FCusBrush, nullptr);
    // The brush holds the one entity of the chosen block. Type 4 is the circle, which tells the
    // second block from the box in the first. The colours checked below are black on white.
    ASSERT_EQ(chooser->FCusBrush->tiles.size(), 1u);
    EXPECT_EQ(chooser->FCusBrush->tiles[0]->GetType(), 4) << "the circle of the second block";
    EXPECT_EQ(chooser->FCusBrush->foreColor, 0);
    EXPECT_EQ(chooser->FCusBrush->backColor, 0xFFFFFF);
    // The hatch chosen before stays the answer too.
    EXPECT_EQ(chooser->GetSelectedStyle(), 4);
    // The panel has gone with the dialog's closing.
    EXPECT_EQ(chooser->FBrushPanel, nullptr);
}

TEST_F(TsetstylefmTest, NoBlockOrCancelGivesNoBrush)
{
    WriteLibrary(ListPath());
    {
        Tsetstylefm chooser(nullptr, ListPath());
        chooser.PrepareFillStyle(0);
        // OK with no block picked is accepted and leaves the brush null, so a caller has to take a
        // null brush as "plain style" and not as a failure.
        vkl::test::WhenModal([](QWidget* modal) { static_cast<Tsetstylefm*>(modal)->okbut->click(); });
        ASSERT_EQ(chooser.exec(), QDialog::Accepted);
        EXPECT_EQ(chooser.FCusBrush, nullptr);
    }
    {
        Tsetstylefm chooser(nullptr, ListPath());
        chooser.PrepareFillStyle(0);
        // This chooser has not been shown yet, so the block is picked through the library and not
        // with a mouse click. The assert that follows makes sure there is a choice, so that the
        // null brush at the end is due to Cancel.
        chooser.FBrushPanel->library.PickAt(chooser.pboxtuku->width(), 20, 20);
        ASSERT_NE(chooser.FBrushPanel->GetSelectedBlock(), nullptr);
        vkl::test::WhenModal([](QWidget* modal) { static_cast<Tsetstylefm*>(modal)->btncancel->click(); });
        ASSERT_EQ(chooser.exec(), QDialog::Rejected);
        EXPECT_EQ(chooser.FCusBrush, nullptr);
    }
}

TEST_F(TsetstylefmTest, MissingLibraryGivesAnEmptyCustomPage)
{
    auto chooser = MakeChooser();
    EXPECT_TRUE(chooser->FBrushPanel->headers.empty());
    EXPECT_TRUE(chooser->FBrushPanel->library.blocks.empty());
    // A missing list file is taken as an empty library, without a message to the user.
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(TsetstylefmTest, EachOpenerShowsItsPages)
{
    auto chooser = MakeChooser();
    QTabWidget* pages = chooser->PageStyleSet;
    // Lists the tabs in page order: line styles, fill styles, custom fill styles.
    const auto shown = [pages] {
        std::vector<bool> tabs;
        for (int i = 0; i < pages->count(); ++i)
            tabs.push_back(pages->isTabVisible(i));
        return tabs;
    };
    // The three openers run one after another on the same chooser. Each must therefore set the
    // pages for itself and bring back those the one before had hidden: going from lines to fills
    // hides tab 0 and shows tabs 1 and 2.
    chooser->PrepareLineStyle(2);
    EXPECT_EQ(chooser->FStyleMode, 'p');
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pages->currentWidget(), chooser->tablinestyle);
    EXPECT_EQ(chooser->Shapedot->PenColor(), 0x0000FF);

    chooser->PrepareFillStyle(9);
    EXPECT_EQ(chooser->FStyleMode, 'b');
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(pages->currentWidget(), chooser->tabbrushstyle);
    EXPECT_EQ(chooser->FBrushIndex, 9u);
    EXPECT_TRUE(chooser->pnlCusStyletop->isHidden());

    chooser->PrepareBrushLibrary();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(pages->currentWidget(), chooser->tabCusBrush);
    // The panel of library buttons appears with this opener, while the fill-style opener leaves it
    // hidden although it also offers the custom page.
    EXPECT_FALSE(chooser->pnlCusStyletop->isHidden());
}

TEST_F(TsetstylefmTest, LibraryButtonsWarnWithoutAChosenBlock)
{
    WriteLibrary(ListPath());
    auto chooser = MakeChooser();
    chooser->PrepareBrushLibrary();
    for (QToolButton* button : {chooser->btnRename, chooser->btnDel}) {
        // The recorded messages are emptied before each click, so the list compared holds exactly
        // the one warning of the button under test.
        vkl::test::Prompts().Clear();
        button->click();
        EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("请先选中一个图形!")})
            << button->objectName().toStdString();
    }
}

TEST_F(TsetstylefmTest, EscapeLeavesTheChooserOpen)
{
    Tsetstylefm chooser(nullptr, ListPath());
    chooser.PrepareLineStyle(std::nullopt);
    bool stillOpen = false;
    // Escape and Cancel would both end in Rejected, so the result alone proves nothing. The
    // handler notes whether the dialog is still visible right after the key, and then presses
    // Cancel, without which exec() would not return.
    vkl::test::WhenModal([&stillOpen](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        stillOpen = modal->isVisible();
        static_cast<Tsetstylefm*>(modal)->btncancel->click();
    });
    EXPECT_EQ(chooser.exec(), QDialog::Rejected);
    EXPECT_TRUE(stillOpen);
}

TEST_F(TsetstylefmTest, DocumentFormsChooseTheirLineStyleHere)
{
    // Installs the chooser that the document forms call through CurrentPenStyleChooser, so the
    // dialog is reached here by the same route as from the drawing settings.
    vkl::InstallStyleChooser();
    const vkl::PenStyleChooser& chooser = vkl::CurrentPenStyleChooser();
    ASSERT_TRUE(chooser);
    vkl::test::WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->PageStyleSet->isTabVisible(1));
        EXPECT_FALSE(form->PageStyleSet->isTabVisible(2));
        QTest::mouseClick(form->Shapedashdot, Qt::LeftButton);
        form->okbut->click();
    });
    // The call runs the dialog and returns after the handler has pressed OK. The dash-dot shape
    // gives 3; Cancel gives no value at all, which a caller can tell apart from style 0, the solid
    // line.
    EXPECT_EQ(chooser(nullptr), std::optional<std::int32_t>(3));
    vkl::test::WhenModal([](QWidget* modal) { static_cast<Tsetstylefm*>(modal)->btncancel->click(); });
    EXPECT_EQ(chooser(nullptr), std::nullopt);
    // The installed chooser is global state, so it is emptied again and does not reach other
    // tests.
    vkl::SetPenStyleChooser({});
}

TEST_F(TsetstylefmTest, GrabOfThePages)
{
    WriteLibrary(ListPath());
    auto chooser = MakeChooser();
    // The pictures go beside the test program, for looking at by eye; the test itself checks only
    // that they could be saved.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    chooser->PrepareLineStyle(4);
    EXPECT_TRUE(chooser->grab().save(shots + QStringLiteral("/setstylefm-lines.png")));
    chooser->PrepareFillStyle(7);
    EXPECT_TRUE(chooser->grab().save(shots + QStringLiteral("/setstylefm-fills.png")));
    chooser->PrepareBrushLibrary();
    // A block is picked first so that the picture also shows a chosen thumbnail.
    chooser->FBrushPanel->library.PickAt(chooser->pboxtuku->width(), 20, 20);
    EXPECT_TRUE(chooser->grab().save(shots + QStringLiteral("/setstylefm-custom.png")));
}

} // namespace
