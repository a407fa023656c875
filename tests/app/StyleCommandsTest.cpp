// The main window's style commands on the selection of the active drawing:
// the line-style list (its items and the chosen style), the two colour
// commands, the line width typed or stepped by quarter points, the fill
// style and pattern brush through the style chooser, the font, and the
// warnings without a selection.
#include "app/TUpDown.h"
#include "app/TfmZqvklMain.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "document/forms/ColorComboBox.h"
#include "document/forms/TFontSetfm.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"
#include "properties/Tsetstylefm.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using vkl::test::Prompts;
using vkl::test::WhenModal;

// Runs the commands through the real main window, by clicks and keys on its widgets, and then
// reads the result from the entities. The window owns the drawing once it is opened; a, b and
// document_ only point into it and are valid no longer than the window.
class StyleCommandsTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The recorder of prompts is shared between tests, so earlier records have to go before a
        // test can count its own.
        Prompts().Clear();
    }
    void TearDown() override { window.reset(); }

    // A drawing with two boxes, both selected, the first one first.
    void OpenDrawingWithTwoBoxes()
    {
        auto document = std::make_unique<TVklGra>();
        auto first = std::make_unique<CRectangle>(CVklPos(-40, 30), CVklPos(0, 0));
        auto second = std::make_unique<CRectangle>(CVklPos(10, 30), CVklPos(50, 0));
        // Only the first box gets colours and a fill style of its own, so a dialog that opens with
        // these values must have taken them from the first selected entity.
        first->penColor = 0x010203;
        first->fillColor = 0x040506;
        first->fillStyle = 7;
        // Taken before the moves below, which leave first and second null. The entities keep their
        // addresses when their ownership passes to the document.
        a = first.get();
        b = second.get();
        document->AddEntity(std::move(first));
        document->AddEntity(std::move(second));
        document->selection = {a, b};
        Document() = window->CreateChildWindow(std::move(document), QStringLiteral("平面图1"))->GetDocument();
    }
    // Returns a reference to the pointer, so the same function both stores the drawing and hands
    // it out.
    TVklGra*& Document() { return document_; }

    std::unique_ptr<TfmZqvklMain> window;
    CRectangle* a = nullptr;
    CRectangle* b = nullptr;

private:
    TVklGra* document_ = nullptr;
};

TEST_F(StyleCommandsTest, LineColourGoesToEverySelectedEntity)
{
    OpenDrawingWithTwoBoxes();
    QColor shown;
    // Registered before the click, because the click does not return until the modal dialog is
    // closed.
    WhenModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentColor();
        dialog->setCurrentColor(Qt::red);
        dialog->accept();
    });
    window->btnPencl->click();
    // Colours are stored with red in the lowest byte: 0x010203 is red 3, green 2 and blue 1. The
    // red chosen in the dialog therefore arrives as 0x0000FF, and blue as 0xFF0000.
    EXPECT_EQ(shown, QColor(3, 2, 1)) << "the first selected entity's colour";
    EXPECT_EQ(a->penColor, 0x0000FF);
    EXPECT_EQ(b->penColor, 0x0000FF);

    // The fill colour likewise; Cancel changes nothing.
    WhenModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentColor();
        // Another colour is picked before the dialog is rejected, so the check shows that the
        // choice is thrown away, not that none was made.
        dialog->setCurrentColor(Qt::blue);
        dialog->reject();
    });
    window->clbrushbut->click();
    EXPECT_EQ(shown, QColor(6, 5, 4));
    EXPECT_EQ(a->fillColor, 0x040506);
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(Qt::blue);
        dialog->accept();
    });
    window->clbrushbut->click();
    EXPECT_EQ(a->fillColor, 0xFF0000);
    EXPECT_EQ(b->fillColor, 0xFF0000);
}

TEST_F(StyleCommandsTest, LineWidthTypedOrSteppedByQuarterPoints)
{
    OpenDrawingWithTwoBoxes();
    // A step lands on whole quarters: 0.6 counts as 0.5 and goes to 0.75 or 0.25, not to 0.85 or
    // 0.35. Stepping down ends at 0, even from -2. Enter takes the text as it stands: "abc" gives
    // width 0, -2 stays -2, and the text is not rewritten.
    const struct {
        const char* text;
        int step; // 0: Enter
        const char* shown;
        float width;
    } cases[] = {
        {"0.6", 1, "0.75", 0.75f}, {"0.6", -1, "0.25", 0.25f}, {"0.1", -1, "0", 0.0f}, {"2.3", 1, "2.5", 2.5f},
        {"abc", 0, "abc", 0.0f},   {"1.5", 0, "1.5", 1.5f},    {"-2", 0, "-2", -2.0f}, {"-2", -1, "0", 0.0f},
    };
    for (const auto& c : cases) {
        // The boxes keep the width of the case before, so the order matters: "abc" follows a width
        // of 2.5, and its 0 must have been set, not left over.
        window->edtLineW->setText(QString::fromLatin1(c.text));
        if (c.step > 0)
            window->udLineW->stepUp();
        else if (c.step < 0)
            window->udLineW->stepDown();
        else
            QTest::keyClick(window->edtLineW, Qt::Key_Return);
        EXPECT_EQ(window->edtLineW->text(), QString::fromLatin1(c.shown)) << c.text << " " << c.step;
        EXPECT_FLOAT_EQ(a->penWidth, c.width) << c.text << " " << c.step;
        EXPECT_FLOAT_EQ(b->penWidth, c.width) << c.text << " " << c.step;
    }
    // The arrows step at the ends of their own range too.
    window->udLineW->setValue(window->udLineW->maximum());
    window->edtLineW->setText(QStringLiteral("1"));
    window->udLineW->stepUp();
    // The step starts from the text in the edit, 1 + 0.25 = 1.25, although the arrows' own value
    // already stood at its maximum.
    EXPECT_FLOAT_EQ(a->penWidth, 1.25f);
    // Neither the unreadable text nor the negative width brings up a message.
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(StyleCommandsTest, LineStyleListAppliesTheChosenStyle)
{
    OpenDrawingWithTwoBoxes();
    window->btnpenstyle->click();
    QComboBox* list = window->cbbpenstyle;
    ASSERT_TRUE(list->isVisible());
    QAbstractItemView* view = list->view();
    // The item rectangles and the grab below need the popup laid out and on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    EXPECT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentIndex(), 0);
    // The combo box itself takes no height; only its popup is seen, lined up with the button's
    // left edge.
    EXPECT_EQ(list->height(), 0);
    EXPECT_EQ(list->x(), window->btnpenstyle->x());
    EXPECT_EQ(view->visualRect(list->model()->index(1, 0)).height(), 16);

    // Each item draws its line; "透明" stands for no line.
    const QImage items = view->viewport()->grab().toImage();
    // Counts the dark pixels in one pixel line of an item, y pixels below its top. The right end
    // is capped at the image's width, since an item may be wider than what was grabbed.
    const auto darkIn = [&](int row, int y) {
        const QRect rect = view->visualRect(list->model()->index(row, 0));
        int dark = 0;
        for (int x = rect.left(); x <= std::min(rect.right(), items.width() - 1); ++x)
            dark += qGray(items.pixel(x, rect.top() + y)) < 100 ? 1 : 0;
        return dark;
    };
    const int middle = 7;
    const int solid = darkIn(0, middle);
    EXPECT_GT(solid, 60);
    // Rows 1 to 4 are the broken lines: dark enough to be there, but with fewer dark pixels than
    // the solid line of row 0.
    for (int row = 1; row < 5; ++row) {
        EXPECT_GT(darkIn(row, middle), 10) << row;
        EXPECT_LT(darkIn(row, middle), solid) << "gaps in line " << row;
    }
    int text = 0;
    // Letters spread over many pixel lines, so these are added up, leaving out the two at the top
    // and the two at the bottom of the item.
    for (int y = 2; y < 14; ++y)
        text += darkIn(5, y);
    EXPECT_GT(text, 10) << "the word 透明";

    const QRect last = view->visualRect(list->model()->index(5, 0));
    // The click goes to the viewport, because visualRect gives its coordinates. The style's number
    // is the row's index, so row 5 sets penStyle 5.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    EXPECT_EQ(a->penStyle, 5);
    EXPECT_EQ(b->penStyle, 5);
    EXPECT_FALSE(list->isVisible());

    // Closed without a choice the list goes and nothing changes.
    window->btnpenstyle->click();
    ASSERT_TRUE(list->isVisible());
    list->hidePopup();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(a->penStyle, 5);
}

TEST_F(StyleCommandsTest, PlainFillStyleDropsThePatternBrush)
{
    OpenDrawingWithTwoBoxes();
    for (CRectangle* box : {a, b}) {
        // Both boxes start with a pattern brush that holds a tile, so a null brush afterwards
        // means that the command removed it.
        box->cusBrush = std::make_unique<CZqCusBrush>();
        box->cusBrush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    }
    // Starts at a value that differs from the expected 7, so the check fails if the chooser was
    // never looked at.
    std::int32_t preset = -1;
    WhenModal([&preset](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        // For a fill only the pages 1 and 2 are offered; page 0 is hidden.
        EXPECT_FALSE(chooser->PageStyleSet->isTabVisible(0));
        EXPECT_TRUE(chooser->PageStyleSet->isTabVisible(1));
        EXPECT_TRUE(chooser->PageStyleSet->isTabVisible(2));
        preset = chooser->GetSelectedStyle();
        // The cells are drawn in one paint box, so a cell is picked by a click on the middle of
        // its rectangle. The cell's number is the fill style that OK applies, here 9.
        QTest::mouseClick(chooser->paintboxbrush, Qt::LeftButton, Qt::NoModifier, chooser->FillCellRect(9).center());
        chooser->okbut->click();
    });
    window->brushstylebut->click();
    EXPECT_EQ(preset, 7) << "the first selected entity's fill style";
    for (CRectangle* box : {a, b}) {
        EXPECT_EQ(box->fillStyle, 9);
        EXPECT_EQ(box->cusBrush, nullptr);
    }

    // Cancel changes nothing.
    WhenModal([](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        // Cell 3 is picked first, so a style that is still 9 afterwards shows that Cancel dropped
        // the choice.
        QTest::mouseClick(chooser->paintboxbrush, Qt::LeftButton, Qt::NoModifier, chooser->FillCellRect(3).center());
        chooser->btncancel->click();
    });
    window->brushstylebut->click();
    EXPECT_EQ(a->fillStyle, 9);
}

TEST_F(StyleCommandsTest, FontGoesToTheSelectedTexts)
{
    auto document = std::make_unique<TVklGra>();
    auto text = std::make_unique<CMText>();
    text->font.color = 0x0000FF;
    // Kept for the checks, as text is null after the move into the document.
    CMText* raw = text.get();
    auto box = std::make_unique<CRectangle>(CVklPos(10, 30), CVklPos(50, 0));
    CRectangle* other = box.get();
    document->AddEntity(std::move(text));
    document->AddEntity(std::move(box));
    // The selection mixes a text with a box. The dialog must show the text's colour, and the box
    // in the selection must not stop the command.
    document->selection = {raw, other};
    window->CreateChildWindow(std::move(document), QStringLiteral("平面图1"));
    bool printHidden = false;
    std::int32_t shown = -1;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFontSetfm*>(modal);
        ASSERT_NE(dialog, nullptr);
        printHidden = dialog->lblPrintcl->isHidden() && dialog->clboxPrint->isHidden();
        shown = dialog->clboxShow->Selected();
        dialog->clboxShow->SetSelected(0x00FF00);
        dialog->btnOk->click();
    });
    window->fontbut->click();
    EXPECT_TRUE(printHidden) << "no print colour to choose";
    EXPECT_EQ(shown, 0x0000FF);
    EXPECT_EQ(raw->font.color, 0x00FF00);
}

TEST_F(StyleCommandsTest, WithoutSelectionOnlyThreeCommandsWarn)
{
    // No drawing: nothing at all.
    for (QToolButton* button :
         {window->btnpenstyle, window->btnPencl, window->brushstylebut, window->clbrushbut, window->fontbut})
        button->click();
    // Enter in the width edit and a click on the arrows warn when a drawing has no selection, but
    // without a drawing they must stay silent too.
    QTest::keyClick(window->edtLineW, Qt::Key_Return);
    QTest::mouseClick(window->udLineW, Qt::LeftButton);
    EXPECT_TRUE(Prompts().Records().empty());

    OpenDrawingWithTwoBoxes();
    // The boxes stay in the drawing and are only deselected, so a width changed by mistake would
    // still show in a.
    Document()->selection.clear();
    const float width = a->penWidth;
    for (QToolButton* button : {window->btnPencl, window->brushstylebut, window->clbrushbut, window->fontbut})
        button->click();
    // Called directly, the step gives no warning; the mouse click on the same arrows further down
    // does. The warning thus comes with the click and not with the step.
    window->udLineW->stepUp();
    EXPECT_TRUE(Prompts().Records().empty()) << "these do nothing, silently";

    window->btnpenstyle->click();
    // The warning takes the place of the list, which must not open.
    EXPECT_FALSE(window->cbbpenstyle->isVisible());
    QTest::keyClick(window->edtLineW, Qt::Key_Return);
    QTest::mouseClick(window->udLineW, Qt::LeftButton);
    const QString warning = QStringLiteral("请先选中图元！");
    // One warning each for the line-style button, Enter in the width edit and the click on the
    // arrows. The exact list also rules out a second message from any of them.
    EXPECT_EQ(Prompts().Texts(), (std::vector<QString>{warning, warning, warning}));
    for (const auto& record : Prompts().Records())
        EXPECT_EQ(record.caption, QStringLiteral("提示"));
    EXPECT_FLOAT_EQ(a->penWidth, width);
}

TEST_F(StyleCommandsTest, GrabOfTheStyleToolbarWithItsList)
{
    OpenDrawingWithTwoBoxes();
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Saving an image does not create missing folders, so this has to come first.
    QDir().mkpath(shots);
    EXPECT_TRUE(window->pnlEntityProy->grab().save(shots + QStringLiteral("/style-toolbar.png")));
    window->btnpenstyle->click();
    QAbstractItemView* view = window->cbbpenstyle->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    EXPECT_TRUE(view->window()->grab().save(shots + QStringLiteral("/style-list.png")));
    // The list opens under the button, as far as the screen lets it.
    const QPoint listTop = view->window()->mapToGlobal(QPoint(0, 0));
    const QPoint button = window->btnpenstyle->mapToGlobal(QPoint(0, 0));
    const QRect screen = window->screen()->geometry();
    EXPECT_GE(listTop.y(), button.y());
    // A list that would run past the right edge is moved left. right() is the last pixel inside
    // the screen, hence the + 1: on a screen from 0 to 1919 with a list 200 wide, the limit is
    // 1919 + 1 - 200 = 1720, so a button at 1800 gets its list at 1720.
    EXPECT_NEAR(listTop.x(), std::min(button.x(), screen.right() + 1 - view->window()->width()), 4);
    // Closes the popup before TearDown destroys the window it belongs to.
    window->cbbpenstyle->hidePopup();
}

} // namespace
