// The property form's frame and general page: its pages and which one each
// kind brings forward, the general style loaded from the first entity and
// written into all on OK, names kept for several, the input check that
// writes nothing before every field passes, Cancel, and the form as the
// select tool's double click and the double-line tool open it.
#include "properties/Tshuxingfm.h"

#include "commands/tools/CCreateBreakLine.h"
#include "commands/tools/CMove.h"
#include "commands/tools/ShowEntityProperties.h"
#include "document/forms/ShapeSwatch.h"
#include "entities/annotation/CArrowDBLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"
#include "properties/PropertyFormInstaller.h"
#include "properties/TArrowDBLinePage.h"
#include "properties/TArrowLinePage.h"
#include "properties/TBianyuanLinePage.h"
#include "properties/TBiaoGaoLinePage.h"
#include "properties/TCircleGangjinPage.h"
#include "properties/TGangjinPage.h"
#include "properties/TLGangjinPage.h"
#include "properties/TLiangPage.h"
#include "properties/TMTextPage.h"
#include "properties/TRectGangjinPage.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/TTadiaoPage.h"
#include "properties/TTieluPage.h"
#include "properties/TTuliPage.h"
#include "properties/TZBreakLinePage.h"
#include "properties/TZhouXianPage.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using vkl::test::ToolWindowDriver;

// Gives each style field its own easily told value (pen style 3, fill style 7, layer 2), so a
// field loaded from or written to the wrong place shows up. The caller keeps ownership and has to
// outlive any form built on the box, since the forms get raw pointers.
std::unique_ptr<CRectangle> Box(std::int32_t penColor, float penWidth, const QString& name)
{
    auto box = std::make_unique<CRectangle>(CVklPos(0, 10), CVklPos(20, 0));
    box->penColor = penColor;
    box->penWidth = penWidth;
    box->penStyle = 3;
    box->fillColor = 0x00FF00;
    box->fillStyle = 7;
    box->layer = 2;
    box->displayName = name;
    return box;
}

// The captions of the tabs that show, from the left.
std::vector<QString> VisibleTabs(const Tshuxingfm& form)
{
    // Hidden tabs still count in the tab widget, so the index runs over all of them and the filter
    // is the tab's own visible flag. That flag does not depend on the form being on screen, which
    // lets the tests ask before show().
    std::vector<QString> tabs;
    for (int i = 0; i < form.pageshuxing->count(); ++i)
        if (form.pageshuxing->isTabVisible(i))
            tabs.push_back(form.pageshuxing->tabText(i));
    return tabs;
}

TEST(Tshuxingfm, FrameHoldsTheSixteenPagesWithOnlyTheGeneralTabShown)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    Tshuxingfm form({&line});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("属性设置"));
    EXPECT_EQ(form.size(), QSize(401, 287));
    const char* const names[] = {"TabSheet1",   "tabzbreakline",    "tabmtext",        "tabarrowline",
                                 "tabtadiao",   "tabtuli",          "tabbianyuanline", "tabLiang",
                                 "tabGangjin",  "tabCircleGangjin", "tabRectGangjin",  "tabLGangjin",
                                 "tabZhouXian", "tabBiaoGaoLine",   "tabTielu",        "tabArrowdbLine"};
    const char* const captions[] = {
        "一般属性", "字线属性",     "文本属性",     "标称线属性",  "塔吊属性", "图例属性",   "边缘线属性", "梁参数",
        "钢筋参数", "圆形箍筋参数", "矩形箍筋参数", "L形箍筋参数", "轴线设置", "标高线设置", "铁路",       "箭头设置"};
    // Stops the test on a wrong count, because widget(i) past the last tab returns null and the
    // loop below would dereference it.
    ASSERT_EQ(form.pageshuxing->count(), 16);
    // The two arrays run parallel to the tab index, so this pins the order of the pages as well as
    // their names and captions.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(form.pageshuxing->widget(i)->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(form.pageshuxing->tabText(i), QString::fromUtf8(captions[i]));
    }
    EXPECT_EQ(VisibleTabs(form), std::vector<QString>{QStringLiteral("一般属性")});
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.TabSheet1);
    EXPECT_TRUE(form.okbut->isDefault());
    EXPECT_EQ(form.okbut->text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(form.cancelbut->text(), QStringLiteral("取消(&C)"));
    EXPECT_EQ(form.okbut->toolTip(), QStringLiteral("快捷键Alt+O"));
    // The size block waits hidden.
    for (const char* hidden : {"lblength", "editlength", "lbdanwei", "lbwidth", "editwidth", "lbdanwei1", "lblRadius",
                               "edtRadius", "cbklineclose", "chkFengkou1", "chkFengkou2"})
        EXPECT_TRUE(form.findChild<QWidget*>(QString::fromLatin1(hidden))->isHidden()) << hidden;
}

// Asks PagesForType directly with type numbers, so no entity of each kind has to be built; the
// line only gives the form something to open on.
TEST(Tshuxingfm, EachKindTakesItsPagesInTheirOrder)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    Tshuxingfm form({&line});
    TShuxingPage* general = form.TabSheet1;
    // The page lists are compared in order. An empty list means no page at all, not even the
    // general one, and a kind's own page does not imply the general one: 44 gives the general page
    // and then tabmtext, while 14 and 15 give tabmtext alone.
    const struct {
        std::vector<std::int32_t> types;
        std::vector<TShuxingPage*> pages;
    } cases[] = {
        {{2, 9, 11, 13, 21, 26, 27, 28, 46}, {}},
        {{3, 4, 5, 6, 7, 8, 12, 18, 20, 22, 23, 24, 29, 31, 32, 41, 42, 43}, {general}},
        {{10}, {form.tabzbreakline}},
        {{14, 15}, {form.tabmtext}},
        {{44}, {general, form.tabmtext}},
        {{16}, {general, form.tabarrowline}},
        {{17}, {general, form.tabtadiao}},
        {{19}, {form.tabtuli}},
        {{25}, {form.tabbianyuanline}},
        {{30}, {form.tabLiang}},
        {{33}, {form.tabGangjin}},
        {{34}, {form.tabCircleGangjin}},
        {{35}, {form.tabRectGangjin}},
        {{36}, {form.tabLGangjin}},
        {{37}, {form.tabZhouXian}},
        {{38}, {form.tabBiaoGaoLine}},
        {{39}, {form.tabTielu}},
        {{40, 45}, {form.tabArrowdbLine}},
    };
    for (const auto& c : cases)
        for (std::int32_t type : c.types)
            EXPECT_EQ(form.PagesForType(type), c.pages) << type;
}

TEST(Tshuxingfm, TextBringsItsPageForwardAndMixedKindsShowTheGeneralPageOnly)
{
    // The same text serves all three forms below. The inner blocks end each form before the next
    // one is built on it.
    CMText text;
    {
        Tshuxingfm form({&text});
        EXPECT_EQ(VisibleTabs(form), (std::vector<QString>{QStringLiteral("一般属性"), QStringLiteral("文本属性")}));
        EXPECT_EQ(form.pageshuxing->currentWidget(), form.tabmtext);
    }
    // Two entities of one kind still bring that kind's page forward; it takes a second kind, the
    // rectangle further down, to drop back to the general page.
    CMText second;
    {
        Tshuxingfm form({&text, &second});
        EXPECT_EQ(form.pageshuxing->currentWidget(), form.tabmtext);
    }
    CRectangle box(CVklPos(0, 5), CVklPos(5, 0));
    Tshuxingfm form({&text, &box});
    EXPECT_EQ(VisibleTabs(form), std::vector<QString>{QStringLiteral("一般属性")});
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.TabSheet1);
}

TEST(Tshuxingfm, GeneralPageShowsTheFirstEntity)
{
    // The two boxes differ in pen colour, width and name, so values taken from the second one, or
    // blended from both, would fail the checks.
    std::unique_ptr<CRectangle> first = Box(0x0000FF, 0.35f, QStringLiteral("基坑"));
    first->cusBrush = std::make_unique<CZqCusBrush>();
    first->layer = 150;
    std::unique_ptr<CRectangle> other = Box(0xFF0000, 2.0f, QStringLiteral("other"));
    Tshuxingfm form({first.get(), other.get()});
    TShuxingGeneralPage& page = *form.TabSheet1;
    // The float nearest to 0.35 is about 0.34999999, so the field has to show a rounded text and
    // not the widened value with all its digits.
    EXPECT_EQ(page.edtLinewidth->text(), QStringLiteral("0.35"));
    EXPECT_EQ(page.Shapepencolor->BrushColor(), 0x0000FF);
    EXPECT_EQ(page.Shapepenstyle->PenStyle(), 3);
    EXPECT_EQ(page.Shapebrushcolor->BrushColor(), 0x00FF00);
    EXPECT_EQ(form.FBrushStyle, 7);
    // A null brush would also differ from the entity's pointer, so the comparison on the next line
    // means something only once this one has passed.
    ASSERT_NE(form.FCusBrush, nullptr);
    EXPECT_NE(form.FCusBrush.get(), first->cusBrush.get()) << "the form holds its own copy";
    EXPECT_EQ(page.editname->text(), QStringLiteral("基坑"));
    // A layer beyond the up-down's range is shown as it is.
    EXPECT_EQ(page.gralayeredit->text(), QStringLiteral("150"));
}

TEST(Tshuxingfm, OkWritesTheGeneralPageIntoEveryEntityAndTheNameOfOne)
{
    std::unique_ptr<CRectangle> a = Box(0x0000FF, 0.5f, QStringLiteral("甲"));
    std::unique_ptr<CRectangle> b = Box(0xFF0000, 2.0f, QStringLiteral("乙"));
    // The second box starts with a custom brush and another fill style, so the checks below prove
    // that OK also clears a brush when the first entity has none.
    b->cusBrush = std::make_unique<CZqCusBrush>();
    b->fillStyle = 1;
    {
        Tshuxingfm form({a.get(), b.get()});
        TShuxingGeneralPage& page = *form.TabSheet1;
        // Typed but expected to be dropped: with two entities in the form each keeps its own name,
        // as the last two checks of this part show.
        page.editname->setText(QStringLiteral("丙"));
        page.edtLinewidth->setText(QStringLiteral("2.5"));
        page.gralayeredit->setText(QStringLiteral("4"));
        page.Shapepencolor->SetBrushColor(0x123456);
        form.okbut->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // Only width, layer and pen colour were edited. Pen style, fill colour and fill style come
    // from what the form loaded from the first box, so the second box's fill style goes from 1 to
    // 7 without anyone touching it.
    for (const CRectangle* box : {a.get(), b.get()}) {
        EXPECT_FLOAT_EQ(box->penWidth, 2.5f);
        EXPECT_EQ(box->layer, 4);
        EXPECT_EQ(box->penColor, 0x123456);
        EXPECT_EQ(box->penStyle, 3) << "the first one's";
        EXPECT_EQ(box->fillStyle, 7);
        EXPECT_EQ(box->fillColor, 0x00FF00);
        EXPECT_EQ(box->cusBrush, nullptr) << "the first one's: none";
    }
    EXPECT_EQ(a->displayName, QStringLiteral("甲"));
    EXPECT_EQ(b->displayName, QStringLiteral("乙"));

    // With a single entity the name is written. The box now has width 2.5 and layer 4 from the
    // first round, so the zeros checked below can come only from the unreadable and the empty
    // text.
    Tshuxingfm form({a.get()});
    form.TabSheet1->editname->setText(QStringLiteral("丙"));
    // Text that is no number gives pen width 0, an empty layer 0; the
    // start of a number counts.
    form.TabSheet1->edtLinewidth->setText(QStringLiteral("abc"));
    form.TabSheet1->gralayeredit->clear();
    // Enter in a field presses OK.
    form.show();
    QTest::keyClick(form.TabSheet1->editname, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(a->displayName, QStringLiteral("丙"));
    EXPECT_FLOAT_EQ(a->penWidth, 0.0f);
    EXPECT_EQ(a->layer, 0);
}

TEST(Tshuxingfm, UntouchedOkKeepsTheStyle)
{
    std::unique_ptr<CRectangle> a = Box(0x0000FF, 0.35f, QStringLiteral("甲"));
    // Lies beyond the up-down's range, so the layer must travel through the text field unclamped
    // in both directions to come back as 150.
    a->layer = 150;
    a->cusBrush = std::make_unique<CZqCusBrush>();
    // One tile tells a full copy of the brush from a fresh, empty one.
    a->cusBrush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    Tshuxingfm form({a.get()});
    form.okbut->click();
    EXPECT_FLOAT_EQ(a->penWidth, 0.35f);
    EXPECT_EQ(a->layer, 150);
    EXPECT_EQ(a->penStyle, 3);
    // The form held a copy of its own, so the entity must still have a brush with its tile after
    // the form has let go of the one it held.
    ASSERT_NE(a->cusBrush, nullptr);
    EXPECT_EQ(a->cusBrush->tiles.size(), 1u);
    EXPECT_EQ(form.FCusBrush, nullptr) << "released when the form closed";
}

TEST(Tshuxingfm, CancelWritesNothing)
{
    std::unique_ptr<CRectangle> a = Box(0x0000FF, 0.5f, QStringLiteral("甲"));
    a->cusBrush = std::make_unique<CZqCusBrush>();
    Tshuxingfm form({a.get()});
    form.TabSheet1->editname->setText(QStringLiteral("丙"));
    form.TabSheet1->edtLinewidth->setText(QStringLiteral("3"));
    // The fill style is held in the form and not in a text field, so it is changed there directly;
    // after Cancel the box must still have 7.
    form.FBrushStyle = 0;
    form.cancelbut->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(a->displayName, QStringLiteral("甲"));
    EXPECT_FLOAT_EQ(a->penWidth, 0.5f);
    EXPECT_EQ(a->fillStyle, 7);
    // Cancel releases the form's brush copy just as OK does.
    EXPECT_EQ(form.FCusBrush, nullptr);
}

TEST(Tshuxingfm, FieldThatIsNoNumberComesForwardFocusedAndNothingIsWritten)
{
    // A text on its own page; the size block's length field shown as a
    // kind that uses it shows it.
    CMText text;
    // Differs from the 3 typed below, so a width written too early would show.
    text.penWidth = 0.5f;
    Tshuxingfm form({&text});
    form.show();
    TShuxingGeneralPage& page = *form.TabSheet1;
    // The field's tab is not the current one, so it is marked as shown without being on screen,
    // and the check still has to find it.
    page.editlength->show();
    // Starts with a number but is not one as a whole. The length is refused for that, whereas a
    // pen width such as "abc" is taken as 0.
    page.editlength->setText(QStringLiteral("12x"));
    page.edtLinewidth->setText(QStringLiteral("3"));
    // Makes sure the later switch to the general page is the work of the failed check and not the
    // state the form opened in.
    ASSERT_EQ(form.pageshuxing->currentWidget(), form.tabmtext);

    form.okbut->click();
    EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(vkl::test::Prompts().Records()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(vkl::test::Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.TabSheet1);
    // Asks the form which child holds its focus, which works even when the window is not the
    // active one, as can happen in a test run.
    EXPECT_EQ(form.focusWidget(), page.editlength);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FLOAT_EQ(text.penWidth, 0.5f) << "nothing written before every field passes";

    // A hidden field is not checked; the shown one corrected, OK goes
    // through.
    page.editwidth->setText(QStringLiteral("abc"));
    page.editlength->setText(QStringLiteral("12"));
    form.okbut->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The width typed before the refused OK is still in its field and is written by the second
    // one.
    EXPECT_FLOAT_EQ(text.penWidth, 3.0f);
}

TEST(Tshuxingfm, LooksRight)
{
    std::unique_ptr<CRectangle> a = Box(0x0000FF, 0.5f, QStringLiteral("矩形"));
    Tshuxingfm form({a.get()});
    form.HideUnitLabels();
    form.show();
    // Lets pending layout and paint events run before the form is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage();
    // Pixmap sizes are in device pixels, so the two agree at a scale factor of 1.
    EXPECT_EQ(shot.size(), form.size());
    // Saving an image does not create its folder. The path is relative to the working directory of
    // the test run.
    QDir().mkpath(QStringLiteral("property-grabs"));
    EXPECT_TRUE(shot.save(QStringLiteral("property-grabs/shuxingfm-general.png")));
    // Every control of the group box lies inside it.
    const QRect inside = form.TabSheet1->gbox->rect();
    for (QWidget* child : form.TabSheet1->gbox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(inside.contains(child->geometry())) << child->objectName().toStdString();
}

// ---- Opened by the tools ----

class FormFromTools : public ::testing::Test {
protected:
    // The editor set here is shared beyond this fixture, so the destructor puts an empty one back;
    // otherwise later tests would open the form too.
    FormFromTools() { vkl::InstallPropertyForm(); }
    ~FormFromTools() override { vkl::SetEntityPropertiesEditor({}); }

    // The entity in the drawing and the select tool current (also after it
    // finishes); the entity is returned.
    template <typename Entity> Entity* AddUnderTheSelectTool(std::unique_ptr<Entity> entity)
    {
        // Taken before the move, which leaves the unique_ptr empty. The document owns the entity
        // from then on, so the pointer is good as long as the entity stays there.
        Entity* raw = entity.get();
        ui.Document().AddEntity(std::move(entity));
        ui.host.selectToolMaker = [] { return std::make_unique<CMove>(); };
        ui.host.Install(std::make_unique<CMove>());
        return raw;
    }

    // As a member it is built before the constructor body installs the form and destroyed after
    // the destructor body has removed it.
    ToolWindowDriver ui;
};

TEST_F(FormFromTools, DoubleClickOnARectangleOpensTheForm)
{
    CRectangle* rectangle = AddUnderTheSelectTool(std::make_unique<CRectangle>(CVklPos(-40, 30), CVklPos(0, -10)));
    bool opened = false;
    // Has to be set up before the double click, because the modal form runs inside that call. An
    // ASSERT in the lambda leaves only the lambda, so the flag tells the test afterwards whether
    // the form was really reached.
    ToolWindowDriver::WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<Tshuxingfm*>(modal);
        ASSERT_NE(form, nullptr);
        opened = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("属性设置"));
        EXPECT_EQ(form->FEntities, vkl::EntityPtrList{rectangle});
        EXPECT_TRUE(form->TabSheet1->lbdanwei->isHidden());
        EXPECT_TRUE(form->TabSheet1->lbdanwei1->isHidden());
        form->TabSheet1->edtLinewidth->setText(QStringLiteral("1.5"));
        form->okbut->click();
    });
    // The point lies on the rectangle's left edge, x = -40, between its corners at y = 30 and y =
    // -10.
    ui.DoubleClick(ui.ViewPixel(CVklPos(-40, 20)));
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(rectangle->penWidth, 1.5f);
    // Read after the form has closed, so the next mouse move must account for exactly one more
    // snapshot.
    const int snapshots = ui.window->SnapshotCount();
    ui.Move(ui.ViewPixel(CVklPos(-40, 20)));
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
}

TEST_F(FormFromTools, DoubleClickOnAnArrowSegmentEditsANewLabelInTheForm)
{
    CArrowDBLine* band =
        AddUnderTheSelectTool(std::make_unique<CArrowDBLine>(std::vector<CVklPos>{{-40, -40}, {0, -40}}));
    bool opened = false;
    ToolWindowDriver::WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<Tshuxingfm*>(modal);
        ASSERT_NE(form, nullptr);
        opened = true;
        // Guards the index on the next line. The entity in the form is a text and not the band
        // that was clicked.
        ASSERT_EQ(form->FEntities.size(), 1u);
        EXPECT_EQ(form->FEntities[0]->GetType(), vkl::TypeMText);
        EXPECT_EQ(form->pageshuxing->currentWidget(), form->tabmtext);
        EXPECT_TRUE(form->TabSheet1->lbdanwei->isHidden());
        form->cancelbut->click();
    });
    // Halfway along the band's only segment, which runs from (-40, -40) to (0, -40).
    ui.DoubleClick(ui.ViewPixel(CVklPos(-20, -40)));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(band->segmentLabels.empty()) << "cancelled: no label";
}

// Keeps the break-line tool's handling of clicks and changes only the command type it reports,
// which makes the finished entity a double line.
class DoubleLineTool : public CCreateBreakLine {
public:
    std::int32_t GetCmdType() const override { return CmdDBline; }
};

TEST_F(FormFromTools, FinishedDoubleLineOpensTheFormOnIt)
{
    ui.host.Install(std::make_unique<DoubleLineTool>());
    ui.Click(QPoint(100, 100));
    ui.Click(QPoint(300, 150));
    QString caption;
    // The list is copied out of the form while it is open; its pointers stay good afterwards
    // because the document owns the entity.
    vkl::EntityPtrList entities;
    ToolWindowDriver::WhenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (auto* form = qobject_cast<Tshuxingfm*>(modal)) {
            entities = form->FEntities;
            form->cancelbut->click();
        } else {
            // Closes any other dialog as well, so a wrong one fails at the caption check and does
            // not leave the test waiting.
            modal->close();
        }
    });
    ui.RightClickChoosing(QPoint(420, 330), "btn2");
    EXPECT_EQ(caption, QStringLiteral("属性设置"));
    // Cancelling the form leaves the finished line in the document; it is the one entity there.
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    EXPECT_EQ(entities, vkl::EntityPtrList{ui.Document().entities[0].get()});
    EXPECT_EQ(ui.Document().entities[0]->GetType(), vkl::TypeDBbreakLine);
}

} // namespace
