// The drawing settings form driven through its controls: what it shows of a
// drawing, the checks of OK and their order, what OK writes and what Cancel
// leaves, the layer list and its menu, the selection by entity name, and the
// dialogs it opens.
#include "document/forms/Tsetvklgrafm.h"

#include "document/TVklGra.h"
#include "document/forms/PenStyleChooser.h"
#include "document/forms/ShapeSwatch.h"
#include "document/forms/TfmEditTilanGrid.h"
#include "document/forms/ViewSwitches.h"
#include "document/print/PrinterLayer.h"
#include "document/print/TfmPrtdevSet.h"
#include "entities/core/EntityTypes.h"
#include "support/FakePrinter.h"
#include "support/TestPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using vkl::test::Prompts;

// A drawing with one line per given layer, each named after its place
// ("图元0", "图元1", ...).
std::unique_ptr<TVklGra> Drawing(std::initializer_list<std::int32_t> entityLayers = {})
{
    // The helper sets only the entities and leaves `document->layers` alone. A test that needs
    // certain layer states fills that list itself, before `Open`.
    auto document = std::make_unique<TVklGra>();
    for (const std::int32_t layer : entityLayers) {
        auto entity = CreateEntityByType(vkl::TypeLine);
        entity->layer = layer;
        // The name has to be built before the append, while the count is still the place the
        // entity will take: the first sees 0 entities and becomes 图元0, the second sees 1 and
        // becomes 图元1.
        entity->displayName = QStringLiteral("图元%1").arg(document->Entities().size());
        document->AppendEntity(std::move(entity));
    }
    return document;
}

// Gives a layer as "number:state", for example "10:隐藏". The number goes in first, so a percent
// sign in the state text could not be taken for a placeholder.
QString LayerStateOf(const TLayerItem& row)
{
    return QStringLiteral("%1:%2").arg(row.number).arg(row.state);
}

// Keeps the order of the drawing's own list, so comparing the result checks the sorting of the
// layers as well as their numbers and states.
std::vector<QString> LayerRows(const TVklGra& document)
{
    std::vector<QString> rows;
    for (const TLayerItem& row : document.layers)
        rows.push_back(LayerStateOf(row));
    return rows;
}

// Holds a drawing, the form opened on it and what the form is given besides. A test changes
// `document`, `switches` or `formPrinter` first and calls `Open` afterwards, because the form is
// handed their current pointers and fills its controls from the drawing at that moment. After
// `document` is replaced, `Open` has to be called again before the form is used.
class SettingsForm : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The form goes first, while everything it was given pointers to still exists. Without
        // this, members declared after `form`, such as `switches`, and the printer of a derived
        // fixture would be destroyed before it.
        form.reset();
        // The chooser is set through a free function and so outlives the form. One installed by a
        // test captures that test's locals by reference and must not be left for the next test,
        // which may also rely on none being installed.
        vkl::SetPenStyleChooser({});
    }

    // Builds a fresh form, replacing an earlier one. With `show` false the form stays hidden,
    // which is enough for reading controls. Tests that look at focus need the shown, active
    // window, hence the wait. The assertion ends only this helper when it fails, not the test that
    // called it.
    void Open(bool show = true)
    {
        form = std::make_unique<Tsetvklgrafm>(nullptr, document.get(), formPrinter, &switches);
        if (!show)
            return;
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Looks through all descendants by object name and type together, so a control that has the
    // right name but another class counts as missing. The name is put in the failure message
    // because the caller gets a null pointer back and cannot tell which lookup failed.
    template <typename T> T* Find(const char* name) const
    {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QTableWidget* Layers() const { return Find<QTableWidget>("gralayerlist"); }
    QTableWidget* Entities() const { return Find<QTableWidget>("listentity"); }
    QString ActivePage() const { return form->PagevklSet->tabText(form->PagevklSet->currentIndex()); }

    // Goes through real mouse events instead of calling the handler, so the connection of the
    // button is covered too.
    void ClickOk() { QTest::mouseClick(Find<QPushButton>("okbut"), Qt::LeftButton); }

    // Releases the mouse button over the layer list's row (-1: below the rows).
    void ReleaseOverLayerRow(int row, Qt::MouseButton button = Qt::RightButton)
    {
        // Sends a release with no press before it, so Qt's own selection on press plays no part
        // and any change of selection comes from the form. The event goes to the viewport, which
        // is where item views receive the mouse. The point for -1 lies 4 pixels above the bottom
        // edge, which is below the rows as long as they do not fill the list.
        QTableWidget* list = Layers();
        QPoint at(20, list->viewport()->height() - 4);
        if (row >= 0)
            at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseRelease(list->viewport(), button, Qt::NoModifier, at);
    }

    // Starts as a drawing without entities; tests that need some assign a new one before `Open`.
    std::unique_ptr<TVklGra> document = Drawing();
    std::unique_ptr<Tsetvklgrafm> form;
    // The printer the form is given (none unless a fixture has one).
    vkl::IPrinter* formPrinter = nullptr;
    // The view switches the form is given.
    vkl::ViewSwitches switches;
};

// Pins object names, texts and page order. The other tests find controls by these names and some
// switch pages by index, so a renamed control or a moved page shows up here first.
TEST_F(SettingsForm, PagesAndControlsCarryTheirNamesAndTexts)
{
    Open(false);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("总图设置"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowContextHelpButtonHint);
    ASSERT_EQ(form->PagevklSet->count(), 4);
    const QString pages[] = {QStringLiteral("图形设置"), QStringLiteral("图框、题栏"), QStringLiteral("图元列表"),
                             QStringLiteral("图层设置")};
    // Runs parallel to `pages`: the same index must give both the caption and the page widget, so
    // neither can be moved without the other.
    const QWidget* pageWidgets[] = {form->tabvklset, form->tabframe, form->tabentitylist, form->tablayer};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->PagevklSet->tabText(i), pages[i]);
        EXPECT_EQ(form->PagevklSet->widget(i), pageWidgets[i]);
    }
    EXPECT_EQ(form->PagevklSet->currentIndex(), 0);
    EXPECT_EQ(form->tabentitylist->objectName(), QStringLiteral("tabentitylist"));

    const struct {
        const char* name;
        const char16_t* text;
    } buttons[] = {{"btnpageset", u"页面设置"}, {"Button1", u"颜色"},         {"Button2", u"线形"},
                   {"btnFrmcl", u"图框颜色"},   {"btnTilanSet", u"题栏设置"}, {"btnHuiqianlan", u"会签栏设置"},
                   {"btnclGrid", u"颜色"},      {"okbut", u"确定"},           {"cancelbut", u"取消"}};
    for (const auto& b : buttons)
        EXPECT_EQ(Find<QPushButton>(b.name)->text(), QString::fromUtf16(b.text)) << b.name;
    EXPECT_TRUE(Find<QPushButton>("okbut")->isDefault());
    const struct {
        const char* name;
        const char16_t* text;
    } checks[] = {{"blgridlineckb", u"显示网格线"}, {"CKBblcursor", u"显示大光标"}, {"chkblframe", u"显示图框"}};
    for (const auto& c : checks)
        EXPECT_EQ(Find<QCheckBox>(c.name)->text(), QString::fromUtf16(c.text)) << c.name;
    for (const char* name : {"editvklwidth", "editvklheight", "editbilichi", "editdanwei", "editgridx", "editgridy",
                             "edtFrmlineW", "editframetop", "editframeleft", "editframebottom", "editframeright"})
        EXPECT_NE(Edit(name), nullptr) << name;
    for (const char* name : {"spgridcl", "spgridps", "spclframe", "spclGrid"})
        EXPECT_NE(Find<vkl::ShapeSwatch>(name), nullptr) << name;
    EXPECT_NE(Find<QColorDialog>("colordlg"), nullptr);

    QComboBox* lineWidth = Find<QComboBox>("cbbGridlineW");
    EXPECT_TRUE(lineWidth->isEditable());
    // The widths rise in steps of 0.25, so the entry at index i reads (i + 1) * 0.25: index 0 is
    // 0.25, index 19 is 5. Index 4, picked in OkWritesEveryControlIntoTheDrawing, is therefore
    // 1.25.
    ASSERT_EQ(lineWidth->count(), 20);
    EXPECT_EQ(lineWidth->itemText(0), QStringLiteral("0.25"));
    EXPECT_EQ(lineWidth->itemText(1), QStringLiteral("0.5"));
    EXPECT_EQ(lineWidth->itemText(19), QStringLiteral("5"));

    EXPECT_EQ(Entities()->columnCount(), 1);
    EXPECT_EQ(Entities()->horizontalHeaderItem(0)->text(), QStringLiteral("图元名称"));
    EXPECT_EQ(Entities()->columnWidth(0), 260);
    EXPECT_EQ(Entities()->selectionMode(), QAbstractItemView::SingleSelection);
    ASSERT_EQ(Layers()->columnCount(), 2);
    EXPECT_EQ(Layers()->horizontalHeaderItem(0)->text(), QStringLiteral("图层"));
    EXPECT_EQ(Layers()->horizontalHeaderItem(1)->text(), QStringLiteral("显示方式"));
    EXPECT_EQ(Layers()->columnWidth(1), 100);
    EXPECT_EQ(Layers()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Layers()->editTriggers(), QAbstractItemView::NoEditTriggers);

    QMenu* menu = Find<QMenu>("gralayerpopm");
    ASSERT_EQ(menu->actions().size(), 3);
    const char* const items[] = {"editpopm", "showpopm", "hidepopm"};
    const QString texts[] = {QStringLiteral("可编辑"), QStringLiteral("只显示"), QStringLiteral("隐藏")};
    // The actions are checkable because the menu ticks the state of the layer it was opened on,
    // see ReleasingTheMouseOverALayerOpensItsStateMenu.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->actions()[i]->objectName(), QString::fromLatin1(items[i]));
        EXPECT_EQ(menu->actions()[i]->text(), texts[i]);
        EXPECT_TRUE(menu->actions()[i]->isCheckable());
    }
}

// Every value set here differs from its neighbours, such as the margins 11, 22, 13 and 14, so two
// boxes filled from each other's field would be noticed. The form may stay hidden, since it fills
// its controls while it is built.
TEST_F(SettingsForm, ShowsTheDrawingsSettings)
{
    document = Drawing({0, 0, 0});
    document->paperWidth = 420.5;
    document->paperHeight = 297.0;
    document->SetDisplayUnit(QStringLiteral("米"));
    TDocSettings& s = document->settings;
    s.scale = 500.0;
    s.showGrid = 0;
    s.gridSpacingX = 2.5;
    s.gridSpacingY = 7.0;
    s.gridColor = 0x123456;
    s.gridPenStyle = 3;
    s.showFrame = 1;
    s.frameLineWidth = 4;
    s.frameMarginTop = 11;
    s.frameMarginLeft = 22;
    s.frameMarginBottom = 13;
    s.frameMarginRight = 14;
    s.frameColor = 0x0000FF;
    document->titleBlock.penWidth = 0.1f;
    document->titleBlock.penColor = 0x00FF00;
    document->selection = {document->Entities()[0].get(), document->Entities()[2].get()};
    switches.showBigCursor = false;
    Open(false);

    const struct {
        const char* name;
        const char* text;
    } boxes[] = {{"editvklwidth", "420.5"}, {"editvklheight", "297"},  {"editbilichi", "500.0000"},
                 {"editgridx", "2.5"},      {"editgridy", "7"},        {"editframetop", "11"},
                 {"editframeleft", "22"},   {"editframebottom", "13"}, {"editframeright", "14"},
                 {"edtFrmlineW", "4"}};
    for (const auto& b : boxes)
        EXPECT_EQ(Edit(b.name)->text(), QString::fromLatin1(b.text)) << b.name;
    EXPECT_EQ(Edit("editdanwei")->text(), QStringLiteral("米"));
    // The pen width as it was typed, not the digits of its binary form.
    EXPECT_EQ(Find<QComboBox>("cbbGridlineW")->currentText(), QStringLiteral("0.1"));
    EXPECT_FALSE(Find<QCheckBox>("blgridlineckb")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkblframe")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CKBblcursor")->isChecked());
    EXPECT_EQ(form->spgridcl->BrushColor(), 0x123456);
    EXPECT_EQ(form->spgridps->PenStyle(), 3);
    // The sample line is always drawn 1 wide here: neither the frame's width of 4 nor the blocks'
    // pen width of 0.1 may reach it.
    EXPECT_EQ(form->spgridps->PenWidth(), 1);
    EXPECT_EQ(form->spclframe->BrushColor(), 0x0000FF);
    EXPECT_EQ(form->spclGrid->BrushColor(), 0x00FF00);

    ASSERT_EQ(Entities()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Entities()->item(row, 0)->text(), QStringLiteral("图元%1").arg(row));
    // A list of one selected row keeps the last selected entity.
    const QList<QTableWidgetItem*> selected = Entities()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0]->row(), 2);
}

TEST_F(SettingsForm, ScaleShowsSixSignificantDigitsWithFourDecimals)
{
    // The value is first rounded to six significant digits and then written with four decimals:
    // 1234.5678 becomes 1234.57 and shows as 1234.5700. 2500000 has more than six digits before
    // the point and goes over to exponent form, with five decimals.
    const struct {
        double scale;
        const char* text;
    } cases[] = {{1.0, "1.0000"}, {0.333333333, "0.3333"}, {1234.5678, "1234.5700"}, {2500000.0, "2.50000E+06"}};
    for (const auto& c : cases) {
        document->settings.scale = c.scale;
        Open(false);
        EXPECT_EQ(Edit("editbilichi")->text(), QString::fromLatin1(c.text)) << c.scale;
    }
}

TEST_F(SettingsForm, OkChecksTheBoxesInTheirOrderAndAppliesNothingOnAFailure)
{
    // Each row: the box, the text that fails it, the page, the message. Every
    // box after it fails too, so only the order decides which one is named.
    const struct {
        // The messages are compared to the letter, including the exclamation mark: the first four
        // boxes end in the full-width ！, those from `editgridy` on in the ASCII one. The right
        // margin is checked before the bottom one, unlike the order in which the boxes are listed
        // elsewhere.
        const char* name;
        const char* bad;
        const char16_t* page;
        const char16_t* message;
    } order[] = {
        {"editvklwidth", "abc", u"图形设置", u"请输入数字！"},   {"editvklheight", "", u"图形设置", u"请输入数字！"},
        {"editbilichi", "1:5", u"图形设置", u"请输入数字！"},    {"editgridx", "x", u"图形设置", u"请输入数字！"},
        {"editgridy", "-", u"图形设置", u"请输入数字!"},         {"editframetop", "a", u"图框、题栏", u"请输入数字!"},
        {"editframeleft", "?", u"图框、题栏", u"请输入数字!"},   {"editframeright", "", u"图框、题栏", u"请输入数字!"},
        {"editframebottom", ".", u"图框、题栏", u"请输入数字!"}, {"edtFrmlineW", "2,5", u"图框、题栏", u"请输入数字!"},
    };
    const double oldWidth = document->paperWidth;
    const TDocSettings oldSettings = document->settings;
    const float oldPen = document->titleBlock.penWidth;
    Open();
    // Everything is made wrong at the start and put right one box at a time, so each click of OK
    // has to stop at the first box still wrong. `setText` also gets "2,5" past the digit filter
    // that the frame width box applies to the keyboard.
    for (const auto& box : order)
        Edit(box.name)->setText(QString::fromLatin1(box.bad));
    Find<QComboBox>("cbbGridlineW")->setEditText(QStringLiteral("wide"));

    for (const auto& box : order) {
        Prompts().Clear();
        // The entity list page is none of the expected pages, so it is OK itself that must have
        // switched to the page of the failing box.
        form->PagevklSet->setCurrentIndex(2);
        ClickOk();
        ASSERT_EQ(Prompts().Records().size(), 1u) << box.name;
        const auto& prompt = Prompts().Records()[0];
        EXPECT_EQ(prompt.text, QString::fromUtf16(box.message)) << box.name;
        EXPECT_EQ(prompt.caption, QStringLiteral("警告"));
        EXPECT_EQ(prompt.icon, vkl::PromptIcon::Warning);
        EXPECT_EQ(ActivePage(), QString::fromUtf16(box.page)) << box.name;
        EXPECT_TRUE(Edit(box.name)->hasFocus()) << box.name;
        EXPECT_TRUE(form->isVisible());
        // Put right, the next box is the one named.
        Edit(box.name)->setText(QStringLiteral("7"));
    }
    Prompts().Clear();
    // With all the line edits right, the pen width in the combo box is the last check left to
    // fail.
    ClickOk();
    ASSERT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(ActivePage(), QStringLiteral("图框、题栏"));
    EXPECT_TRUE(Find<QComboBox>("cbbGridlineW")->hasFocus());
    EXPECT_TRUE(form->isVisible());
    // By now the width box holds a valid 7, yet the drawing still has its old width. All checks
    // therefore have to come before the first write; writing each box right after its own check
    // would break this.
    EXPECT_EQ(document->paperWidth, oldWidth);
    EXPECT_EQ(document->settings, oldSettings);
    EXPECT_EQ(document->titleBlock.penWidth, oldPen);
    EXPECT_EQ(document->modified, 0);

    Find<QComboBox>("cbbGridlineW")->setEditText(QStringLiteral("1.25"));
    Prompts().Clear();
    ClickOk();
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// Covers texts that fail in less obvious ways. A margin has two messages: text that is no number
// gets the one seen in the order test, while 10.5 and 99999999999, which is too large for a 32-bit
// integer, get the one asking for a whole number. The frame width answers 1e12 with the plain
// number message, and "nan" is refused although number parsers commonly accept it.
TEST_F(SettingsForm, OkRefusesMarginsThatAreNoWholeNumbersAndSpacingsThatAreNoNumbers)
{
    const struct {
        const char* name;
        const char* text;
        const char16_t* message;
    } cases[] = {
        {"editframetop", "10.5", u"请输入整数!"}, {"editframeright", "99999999999", u"请输入整数!"},
        {"editgridx", "abc", u"请输入数字！"},    {"editgridy", "2,5", u"请输入数字!"},
        {"edtFrmlineW", "1e12", u"请输入数字!"},  {"editgridx", "nan", u"请输入数字！"},
    };
    for (const auto& c : cases) {
        document = Drawing();
        const TDocSettings oldSettings = document->settings;
        Open();
        Edit(c.name)->setText(QString::fromLatin1(c.text));
        Prompts().Clear();
        ClickOk();
        EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QString::fromUtf16(c.message)}) << c.name << " " << c.text;
        EXPECT_TRUE(Edit(c.name)->hasFocus()) << c.name;
        EXPECT_EQ(document->settings, oldSettings) << c.name;
        // The form must not have been accepted; the drawing and the form are made anew in each
        // pass so that one refusal cannot hide behind another.
        EXPECT_NE(form->result(), QDialog::Accepted) << c.name;
    }
}

TEST_F(SettingsForm, AnyGridSpacingThatIsANumberIsTaken)
{
    // 0 is the drawing without a grid; the painting draws none for spacings
    // below 0 or finer than a pixel either.
    const struct {
        const char* x;
        const char* y;
        // The expected values are compared exactly, which works because the text and the literal
        // name the same double. Even 1e-9 has to arrive unrounded.
        double spacingX;
        double spacingY;
    } cases[] = {{"0", "0", 0.0, 0.0}, {"-2", "5", -2.0, 5.0}, {"1e-9", "0", 1e-9, 0.0}, {"1e300", "10", 1e300, 10.0}};
    for (const auto& c : cases) {
        document = Drawing();
        Open();
        Edit("editgridx")->setText(QString::fromLatin1(c.x));
        Edit("editgridy")->setText(QString::fromLatin1(c.y));
        Prompts().Clear();
        ClickOk();
        EXPECT_TRUE(Prompts().Records().empty()) << c.x << " " << c.y;
        EXPECT_EQ(form->result(), QDialog::Accepted) << c.x << " " << c.y;
        EXPECT_EQ(document->settings.gridSpacingX, c.spacingX) << c.x;
        EXPECT_EQ(document->settings.gridSpacingY, c.spacingY) << c.y;
    }
}

TEST_F(SettingsForm, ADrawingReadWithoutAGridCanBeConfirmedAsItIs)
{
    // What the form shows for a spacing of 0 has to pass its own check. If OK demanded a positive
    // spacing, a drawing without a grid could not be confirmed without changing it.
    document = Drawing();
    document->settings.gridSpacingX = 0.0;
    document->settings.gridSpacingY = 0.0;
    Open();
    Prompts().Clear();
    ClickOk();
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(document->settings.gridSpacingX, 0.0);
}

// Changes the controls and confirms once, then reads the drawing back. The texts include forms
// that must be understood as well as plain digits: spaces around 420.25 and the exponent in 1e1,
// which is 10.
TEST_F(SettingsForm, OkWritesEveryControlIntoTheDrawing)
{
    document = Drawing({0});
    Open();
    Edit("editvklwidth")->setText(QStringLiteral("594"));
    Edit("editvklheight")->setText(QStringLiteral(" 420.25 "));
    Edit("editdanwei")->setText(QStringLiteral("mm"));
    Edit("editbilichi")->setText(QStringLiteral("200"));
    Find<QCheckBox>("blgridlineckb")->setChecked(false);
    Edit("editgridx")->setText(QStringLiteral("5"));
    Edit("editgridy")->setText(QStringLiteral("1e1"));
    form->spgridcl->SetBrushColor(0x0000FF);
    Find<QCheckBox>("chkblframe")->setChecked(false);
    Edit("editframetop")->setText(QStringLiteral("1"));
    Edit("editframeleft")->setText(QStringLiteral("2"));
    Edit("editframebottom")->setText(QStringLiteral("3"));
    Edit("editframeright")->setText(QStringLiteral("4"));
    form->spclframe->SetBrushColor(0x00FF00);
    // Index 4 is the entry 1.25, expected below in both blocks.
    Find<QComboBox>("cbbGridlineW")->setCurrentIndex(4);
    form->spclGrid->SetBrushColor(0xFF0000);
    Find<QCheckBox>("CKBblcursor")->setChecked(false);
    ClickOk();

    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(document->paperWidth, 594.0);
    EXPECT_EQ(document->paperHeight, 420.25);
    EXPECT_EQ(document->GetDisplayUnit(), QStringLiteral("mm"));
    const TDocSettings& s = document->settings;
    EXPECT_EQ(s.scale, 200.0);
    EXPECT_EQ(s.showGrid, 0);
    EXPECT_EQ(s.gridSpacingX, 5.0);
    EXPECT_EQ(s.gridSpacingY, 10.0);
    EXPECT_EQ(s.gridColor, 0x0000FF);
    EXPECT_EQ(s.showFrame, 0);
    EXPECT_EQ(s.frameMarginTop, 1);
    EXPECT_EQ(s.frameMarginLeft, 2);
    EXPECT_EQ(s.frameMarginBottom, 3);
    EXPECT_EQ(s.frameMarginRight, 4);
    EXPECT_EQ(s.frameColor, 0x00FF00);
    // The form has a single width box and a single colour swatch for the two blocks. It shows the
    // title block's values, but OK has to write them to the countersign block too.
    for (const TVklGrid* block : {&document->titleBlock, &document->countersignBlock}) {
        EXPECT_FLOAT_EQ(block->penWidth, 1.25f);
        EXPECT_EQ(block->penColor, 0xFF0000);
    }
    // The cursor switch is not part of the drawing; the form writes it through the pointer it was
    // given.
    EXPECT_FALSE(switches.showBigCursor);
    EXPECT_EQ(document->modified, 1);
}

// The width is cut to its whole part, not rounded: 2.9 is stored as 2 and 0.99 as 0. An empty box
// means 0 and raises no prompt, whereas the size, spacing and margin boxes refuse an empty text.
TEST_F(SettingsForm, FrameWidthKeepsItsWholePointsAndAnEmptyBoxIsNone)
{
    const struct {
        const char* text;
        std::int32_t stored;
    } cases[] = {{"2.9", 2}, {"", 0}, {"7", 7}, {"0.99", 0}};
    for (const auto& c : cases) {
        document = Drawing();
        Open();
        Edit("edtFrmlineW")->setText(QString::fromLatin1(c.text));
        ClickOk();
        EXPECT_TRUE(Prompts().Records().empty()) << c.text;
        EXPECT_EQ(document->settings.frameLineWidth, c.stored) << c.text;
    }
}

TEST_F(SettingsForm, FrameWidthBoxTakesOnlyDigitsFromTheKeyboard)
{
    Open();
    form->PagevklSet->setCurrentWidget(form->tabframe);
    QLineEdit* width = Edit("edtFrmlineW");
    width->clear();
    width->setFocus();
    // The point, the letter and the minus sign are dropped one by one as they are typed, which
    // leaves 2, 9 and 1. A fraction such as 2.9 can therefore reach the box only when the text is
    // set by code.
    QTest::keyClicks(width, QStringLiteral("2.9a-1"));
    EXPECT_EQ(width->text(), QStringLiteral("291"));
}

// A scale of zero or less is handled unlike a text that is no number: one warning appears, the old
// scale of 500 stays, and the form still closes with the other values written, here the spacing of
// 4. Negative scales get the same message as 0.
TEST_F(SettingsForm, AScaleOfZeroOrLessIsRefusedAndTheRestStillApplies)
{
    for (const char* text : {"0", "0.0", "00", "-1", " -0.5 "}) {
        document = Drawing();
        document->settings.scale = 500.0;
        Open();
        Edit("editbilichi")->setText(QString::fromLatin1(text));
        Edit("editgridx")->setText(QStringLiteral("4"));
        ClickOk();
        ASSERT_EQ(Prompts().Records().size(), 1u) << text;
        EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("比例尺不能为0!"));
        EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(document->settings.scale, 500.0) << text;
        EXPECT_EQ(document->settings.gridSpacingX, 4.0) << text;
        EXPECT_EQ(form->result(), QDialog::Accepted) << text;
        // The recorded prompts are kept across passes, so without this the next pass would count
        // two of them.
        Prompts().Clear();
    }
    // Opens on the drawing of the last pass, whose scale is still 500. A scale of 0.5 must be
    // taken, so the limit is zero and not one.
    Open();
    Edit("editbilichi")->setText(QStringLiteral("0.5"));
    ClickOk();
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(document->settings.scale, 0.5);
}

TEST_F(SettingsForm, CancelWritesNothing)
{
    Open();
    Edit("editvklwidth")->setText(QStringLiteral("100"));
    // A scale of 0 would raise a warning on OK. That no prompt is recorded below shows that Cancel
    // runs none of the checks.
    Edit("editbilichi")->setText(QStringLiteral("0"));
    Find<QCheckBox>("CKBblcursor")->setChecked(false);
    QTest::mouseClick(Find<QPushButton>("cancelbut"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(document->paperWidth, 297.0);
    EXPECT_TRUE(switches.showBigCursor);
    EXPECT_EQ(document->modified, 0);
}

// Numbers are ordered as texts, so 10 comes before 2 and -3 before 1. A state that is none of the
// three known texts is shown as 可编辑, and OK stores it that way: "unknown" on layer -3 is replaced
// in the drawing. The drawing's list also takes over the sorted order.
TEST_F(SettingsForm, LayersAreListedInTextOrderAndOkKeepsThatOrder)
{
    document->layers = {{QStringLiteral("可编辑"), 2},
                        {QStringLiteral("隐藏"), 10},
                        {QStringLiteral("只显示"), 1},
                        {QStringLiteral("unknown"), -3}};
    Open();
    ASSERT_EQ(Layers()->rowCount(), 4);
    const QString captions[] = {QStringLiteral("-3"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2")};
    const QString states[] = {QStringLiteral("可编辑"), QStringLiteral("只显示"), QStringLiteral("隐藏"),
                              QStringLiteral("可编辑")};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Layers()->item(row, 0)->text(), captions[row]);
        EXPECT_EQ(Layers()->item(row, 1)->text(), states[row]);
    }
    ClickOk();
    const std::vector<QString> stored = {QStringLiteral("-3:可编辑"), QStringLiteral("1:只显示"),
                                         QStringLiteral("10:隐藏"), QStringLiteral("2:可编辑")};
    EXPECT_EQ(LayerRows(*document), stored);
}

// Opening the form already changes the drawing: each layer used by an entity but absent from the
// list is added as 可编辑. Layer 3 is used twice and added once, while layer 0 keeps its 隐藏. Cancel
// does not take these rows out again.
TEST_F(SettingsForm, LayerRowsAddedOnOpeningStayAfterCancel)
{
    document = Drawing({3, 0, 3, 7});
    document->layers = {{QStringLiteral("隐藏"), 0}};
    Open();
    QTest::mouseClick(Find<QPushButton>("cancelbut"), Qt::LeftButton);
    const std::vector<QString> stored = {QStringLiteral("0:隐藏"), QStringLiteral("3:可编辑"),
                                         QStringLiteral("7:可编辑")};
    EXPECT_EQ(LayerRows(*document), stored);
    EXPECT_EQ(Layers()->rowCount(), 3);
}

TEST_F(SettingsForm, ReleasingTheMouseOverALayerOpensItsStateMenu)
{
    document->layers = {{QStringLiteral("可编辑"), 0}, {QStringLiteral("只显示"), 1}, {QStringLiteral("可编辑"), 2}};
    Open();
    // The page has to be the current one before the mouse is released, as the click position is
    // worked out from the visible rows.
    form->PagevklSet->setCurrentWidget(form->tablayer);
    // Starts with all rows selected, so that the release has to narrow the selection to the row
    // under the mouse. Otherwise the chosen state would go to every layer.
    Layers()->selectAll();
    QMenu* menu = Find<QMenu>("gralayerpopm");

    ReleaseOverLayerRow(1);
    ASSERT_TRUE(menu->isVisible());
    const QList<QTableWidgetItem*> selected = Layers()->selectedItems();
    ASSERT_EQ(selected.size(), 2); // both cells of the one row
    EXPECT_EQ(selected[0]->row(), 1);
    EXPECT_TRUE(form->showpopm->isChecked());
    form->hidepopm->trigger();
    // Triggering an action from code does not close the popup. It is hidden by hand so that the
    // next check of `isVisible` proves that the menu was opened again.
    menu->hide();
    EXPECT_EQ(Layers()->item(1, 1)->text(), QStringLiteral("隐藏"));

    // A left button opens it as well, on that row's state.
    ReleaseOverLayerRow(2, Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(form->editpopm->isChecked());
    form->showpopm->trigger();
    menu->hide();
    EXPECT_EQ(Layers()->item(2, 1)->text(), QStringLiteral("只显示"));

    // Below the rows nothing is selected and the menu changes nothing.
    ReleaseOverLayerRow(-1);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(Layers()->selectedItems().isEmpty());
    form->editpopm->trigger();
    menu->hide();
    EXPECT_EQ(Layers()->item(0, 1)->text(), QStringLiteral("可编辑"));
    EXPECT_EQ(Layers()->item(1, 1)->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(Layers()->item(2, 1)->text(), QStringLiteral("只显示"));

    // The states chosen in the menu are in the table only; OK is what carries them into the
    // drawing.
    ClickOk();
    const std::vector<QString> stored = {QStringLiteral("0:可编辑"), QStringLiteral("1:隐藏"),
                                         QStringLiteral("2:只显示")};
    EXPECT_EQ(LayerRows(*document), stored);
}

// OK rebuilds the selection from the one row chosen in the entity list, and then only if the layer
// of that entity is editable. Three selected entities therefore shrink to the last one, since the
// list can hold a single row.
TEST_F(SettingsForm, OkLeavesAtMostOneEditableEntitySelected)
{
    document = Drawing({0, 0, 0});
    document->selection = {document->Entities()[0].get(), document->Entities()[1].get(), document->Entities()[2].get()};
    Open();
    ClickOk();
    ASSERT_EQ(document->selection.size(), 1u);
    EXPECT_EQ(document->selection[0], document->Entities()[2].get());

    // Entities on display-only and hidden layers are never taken.
    for (const char* state : {"只显示", "隐藏"}) {
        document = Drawing({0, 4});
        document->layers = {{QStringLiteral("可编辑"), 0}, {QString::fromUtf8(state), 4}};
        Open();
        Entities()->selectRow(1);
        ClickOk();
        EXPECT_TRUE(document->selection.empty()) << state;
    }

    // Nor an entity on a layer this form has just hidden.
    document = Drawing({0, 4});
    Open();
    Entities()->selectRow(1);
    form->PagevklSet->setCurrentWidget(form->tablayer);
    // Both layers were added to the list on opening and sort as "0" and "4", so row 1 is layer 4,
    // the layer of the entity chosen above. The state that counts is the one set in this form, not
    // the one the layer had when it opened.
    ReleaseOverLayerRow(1);
    form->hidepopm->trigger();
    Find<QMenu>("gralayerpopm")->hide();
    ClickOk();
    EXPECT_TRUE(document->selection.empty());

    // With no row chosen the selection is emptied.
    document = Drawing({0, 0});
    document->selection = {document->Entities()[0].get()};
    Open();
    Entities()->clearSelection();
    ClickOk();
    EXPECT_TRUE(document->selection.empty());
}

TEST_F(SettingsForm, ColourButtonsStartTheDialogAtTheSwatchAndTakeItsChoice)
{
    document->settings.gridColor = 0x010203;
    document->settings.frameColor = 0x040506;
    document->titleBlock.penColor = 0x070809;
    Open();
    const struct {
        // Colours are stored with red in the lowest byte: 0x010203 is red 3, green 2, blue 1,
        // which is the `QColor(3, 2, 1)` expected at the start. The choice of 0x11, 0x22, 0x33
        // comes back as 0x332211 by the same rule.
        const char* button;
        vkl::ShapeSwatch* swatch;
        QColor started;
    } cases[] = {{"Button1", form->spgridcl, QColor(3, 2, 1)},
                 {"btnFrmcl", form->spclframe, QColor(6, 5, 4)},
                 {"btnclGrid", form->spclGrid, QColor(9, 8, 7)}};
    for (const auto& c : cases) {
        QColor shown;
        // Has to be queued before the click, because the click does not return until the modal
        // dialog is closed. The timer fires in the dialog's own event loop, and the locals it
        // captures by reference are still alive then.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->currentColor();
            dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
            dialog->accept();
        });
        QTest::mouseClick(Find<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(shown, c.started) << c.button;
        EXPECT_EQ(c.swatch->BrushColor(), 0x332211) << c.button;

        // Second round with the same button: white is set in the dialog and then rejected, so the
        // swatch must keep the colour of the first round.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(Qt::white);
            dialog->reject();
        });
        QTest::mouseClick(Find<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(c.swatch->BrushColor(), 0x332211) << c.button << " after Cancel";
    }
    ClickOk();
    EXPECT_EQ(document->settings.gridColor, 0x332211);
    EXPECT_EQ(document->settings.frameColor, 0x332211);
    // The swatch for the block lines serves both blocks, so the countersign block is looked at
    // here although the colour shown came from the title block.
    EXPECT_EQ(document->countersignBlock.penColor, 0x332211);
}

TEST_F(SettingsForm, LineStyleButtonNeedsAnInstalledChooser)
{
    document->settings.gridPenStyle = 2;
    Open(false);
    EXPECT_FALSE(Find<QPushButton>("Button2")->isEnabled());
    // Called directly because a disabled button ignores clicks. Even so, the handler must leave
    // the style alone when no chooser is installed.
    form->Button2Click();
    EXPECT_EQ(form->spgridps->PenStyle(), 2);

    // Captured by reference, so the test can change the chooser's answer later without installing
    // a new one.
    std::optional<std::int32_t> answer = 3;
    QWidget* asked = nullptr;
    vkl::SetPenStyleChooser([&](QWidget* owner) {
        asked = owner;
        return answer;
    });
    // A new form is opened after the chooser is installed, and its button is enabled from the
    // start.
    Open();
    ASSERT_TRUE(Find<QPushButton>("Button2")->isEnabled());
    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(asked, form.get());
    EXPECT_EQ(form->spgridps->PenStyle(), 3);
    EXPECT_EQ(form->spgridps->PenWidth(), 1);
    // An empty answer stands for a chooser closed without a choice: the style taken before, 3, has
    // to stay.
    answer.reset();
    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(form->spgridps->PenStyle(), 3);
    ClickOk();
    EXPECT_EQ(document->settings.gridPenStyle, 3);
}

// The block editors work on the drawing itself and not on the form's controls. Their own OK or
// Cancel decides what happens to a block, and the form's Cancel afterwards undoes nothing.
TEST_F(SettingsForm, BlockButtonsEditTheBlocksAtOnceWhateverTheOutcome)
{
    const std::size_t titleCells = document->titleBlock.cells.size();
    const std::size_t countersignColumns = document->countersignBlock.columnWidths.size();
    Open();

    // Cancel in the table editor leaves the block.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TfmEditTilanGrid*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // A row is added before cancelling, so an editor that worked directly on the block would
        // be caught by the changed cell count.
        editor->btnAddRowClick();
        editor->btnCancelClick();
    });
    QTest::mouseClick(Find<QPushButton>("btnTilanSet"), Qt::LeftButton);
    EXPECT_EQ(document->titleBlock.cells.size(), titleCells);
    EXPECT_EQ(document->modified, 0);

    int shownColumns = 0;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TfmEditTilanGrid*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // Read before the column is added, to compare what the editor was opened with against the
        // countersign block's columns.
        shownColumns = editor->GetModel().GetColumnCount();
        editor->btnAddColClick();
        editor->btnOkClick();
    });
    QTest::mouseClick(Find<QPushButton>("btnHuiqianlan"), Qt::LeftButton);
    EXPECT_EQ(shownColumns, static_cast<int>(countersignColumns));
    EXPECT_EQ(document->countersignBlock.columnWidths.size(), countersignColumns + 1);

    QTest::mouseClick(Find<QPushButton>("cancelbut"), Qt::LeftButton);
    EXPECT_EQ(document->countersignBlock.columnWidths.size(), countersignColumns + 1);
    // The edited block is a change of the drawing that must be saved.
    EXPECT_EQ(document->modified, 1);
}

// Adds a printer with two papers to the form's fixture. Its pointer is set in `SetUp`, before a
// test calls `Open`, since the form gets the printer when it is built. The base `TearDown`
// destroys the form while `printer` still exists.
class SettingsFormPrinter : public SettingsForm {
protected:
    void SetUp() override
    {
        SettingsForm::SetUp();
        // The three lists run in parallel, one entry per paper: A4 has the id 9 and A3 the id 8.
        printer.names = {QStringLiteral("A4"), QStringLiteral("A3")};
        printer.keys = printer.names;
        printer.ids = {9, 8};
        formPrinter = &printer;
    }

    // Answers the print set-up form: portrait, then OK or Cancel.
    void AnswerPageSetup(bool ok)
    {
        // Call this before clicking the button, as the click blocks until the set-up form closes.
        // `ok` is captured by value because the timer fires after this function has returned. Each
        // call answers one dialog.
        QTimer::singleShot(0, [ok] {
            auto* setup = qobject_cast<TfmPrtdevSet*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            setup->findChild<QRadioButton*>(QStringLiteral("rgPagefx0"))->setChecked(true);
            setup->findChild<QPushButton*>(QString::fromLatin1(ok ? "btnOk" : "btnCancel"))->click();
        });
    }

    vkl::test::FakePrinter printer;
};

TEST_F(SettingsFormPrinter, PageSetupFillsTheSheetSizeFromThePrinter)
{
    printer.caps[vkl::DeviceCap::HorzSize] = 203;
    printer.caps[vkl::DeviceCap::VertSize] = 287;
    Open();
    // Portrait is chosen here as well but then cancelled, so the orientation must stay landscape,
    // the box must stay at 297 and the drawing must not count as modified.
    AnswerPageSetup(false);
    QTest::mouseClick(Find<QPushButton>("btnpageset"), Qt::LeftButton);
    EXPECT_EQ(Edit("editvklwidth")->text(), QStringLiteral("297"));
    EXPECT_EQ(document->printSettings.orientation, PrintOrientationLandscape);
    EXPECT_EQ(document->modified, 0);

    AnswerPageSetup(true);
    QTest::mouseClick(Find<QPushButton>("btnpageset"), Qt::LeftButton);
    // The sheet size comes from the two device values set above and is written with two decimals,
    // unlike the 297 shown when the form opened.
    EXPECT_EQ(Edit("editvklwidth")->text(), QStringLiteral("203.00"));
    EXPECT_EQ(Edit("editvklheight")->text(), QStringLiteral("287.00"));
    // The paper choice is the drawing's at once, the sheet only on OK.
    EXPECT_EQ(document->printSettings.orientation, PrintOrientationPortrait);
    EXPECT_EQ(document->modified, 1);
    EXPECT_EQ(document->paperWidth, 297.0);
    ClickOk();
    EXPECT_EQ(document->paperWidth, 203.0);
    EXPECT_EQ(document->paperHeight, 287.0);
}

// No answer is queued for a set-up form, so if one did open, the click would not return. Without a
// printer the button has to leave both the boxes and the drawing as they are.
TEST_F(SettingsForm, PageSetupWithoutAPrinterDoesNothing)
{
    ASSERT_EQ(formPrinter, nullptr);
    Open();
    QTest::mouseClick(Find<QPushButton>("btnpageset"), Qt::LeftButton);
    EXPECT_EQ(Edit("editvklwidth")->text(), QStringLiteral("297"));
    EXPECT_EQ(document->modified, 0);
}

TEST_F(SettingsForm, ANewDrawingsFormHasNoEntityPage)
{
    Open(false);
    form->SetPageShown(form->tabentitylist, false);
    form->SetActivePage(form->tabvklset);
    form->show();
    // Hiding a page keeps its index: the entity list is still page 2, and the indexes of the pages
    // behind it do not move.
    EXPECT_FALSE(form->PagevklSet->isTabVisible(2));
    EXPECT_EQ(ActivePage(), QStringLiteral("图形设置"));
    // OK still has to work with the entity page hidden; with no row chosen there the selection
    // stays empty.
    ClickOk();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(document->selection.empty());
}

TEST_F(SettingsForm, TheEntityListsFormShowsItsOwnPagesAndOpensAHiddenOneToPutItRight)
{
    document = Drawing({0, 0});
    Open();
    form->SetPageShown(form->tabvklset, false);
    form->SetPageShown(form->tabframe, false);
    form->SetActivePage(form->tablayer);
    EXPECT_EQ(ActivePage(), QStringLiteral("图层设置"));
    // A hidden page cannot be made active.
    form->SetActivePage(form->tabframe);
    EXPECT_EQ(ActivePage(), QStringLiteral("图层设置"));

    // Switching to the entity page moves the focus into its list, so the keyboard can be used
    // there at once.
    form->PagevklSet->setCurrentWidget(form->tabentitylist);
    EXPECT_TRUE(Entities()->hasFocus());

    // A grid spacing that cannot be taken: its page returns.
    Edit("editgridx")->setText(QStringLiteral("x"));
    ClickOk();
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字！")});
    EXPECT_TRUE(form->PagevklSet->isTabVisible(0));
    EXPECT_EQ(ActivePage(), QStringLiteral("图形设置"));
    EXPECT_TRUE(Edit("editgridx")->hasFocus());
}

TEST_F(SettingsForm, NoTextIsCutOffOnAnyPage)
{
    Open();
    for (int page = 0; page < form->PagevklSet->count(); ++page) {
        form->PagevklSet->setCurrentIndex(page);
        // Lets the pending layout of the newly shown page run, so that the sizes measured below
        // are the final ones.
        QApplication::processEvents();
        // The search goes through all levels, so a control may sit inside another container. That
        // is why its position is mapped to the page before it is compared with the page's
        // rectangle.
        for (QWidget* control : form->PagevklSet->currentWidget()->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control))
                continue;
            EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
            EXPECT_GE(control->height(), control->sizeHint().height()) << control->objectName().toStdString();
            // Inside its page.
            const QRect placed(control->mapTo(form->PagevklSet->currentWidget(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(form->PagevklSet->currentWidget()->rect().contains(placed))
                << control->objectName().toStdString();
        }
    }
}

} // namespace
