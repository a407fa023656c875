// The creation tools as a user reaches them: each palette button installs
// its tool, which then draws its entity in the open drawing through the
// view's events (the property forms answered OK, the polyline family
// finished from its segment popup) and hands back to the select tool; the
// drawing saved and opened again holds the same entity. The menu items
// install the same tools as their buttons.
#include "app/TfmZqvklMain.h"
#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/construction/CTadiao.h"
#include "entities/core/EntityTypes.h"
#include "support/DeletionCountingTool.h"
#include "support/PropertyFormStandIn.h"
#include "support/TempDir.h"
#include "support/ViewPointer.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vkl::test::PropertyFormStandIn;
using vkl::test::SendPointer;

// Three points of the view whose segments lie off the 45° directions and off
// one another's horizontals and verticals, so no snap moves them.
const QPoint A(150, 120);
const QPoint B(380, 190);
const QPoint C(470, 420);

enum class Finish {
    LastClick,    // the tool ends with its last click
    SegmentPopup, // "完成" of the segment popup after the clicks
};

struct ToolScenario {
    const char* button;
    const char* menuItem; // null for a button without one
    std::int32_t tool;
    int clicks; // of A, B, C in turn
    Finish finish;
    std::int32_t type;
    bool form; // the property form is shown on the new entity
};

const ToolScenario Scenarios[] = {
    {"dblinebut", "menudbline", 9, 3, Finish::SegmentPopup, vkl::TypeDBbreakLine, true},
    {"arcbut", "Arcmenu", 5, 3, Finish::LastClick, vkl::TypeArc, false},
    {"Rectanglebut", "Rectanglemenu", 2, 2, Finish::LastClick, vkl::TypeRectangle, false},
    {"RoundRectbut", "RoundRectmenu", 56, 3, Finish::LastClick, vkl::TypeRoudRect, false},
    {"Polygonbut", "Polygonmenu", 11, 3, Finish::SegmentPopup, vkl::TypePolygon, false},
    {"Circlebut", "circlemenu", 3, 2, Finish::LastClick, vkl::TypeCircle, false},
    {"Ellipsebut", "Ellipsemenu", 55, 3, Finish::LastClick, vkl::TypeEllipse, false},
    {"Chordbut", "Chordmenu", 6, 3, Finish::LastClick, vkl::TypeChord, false},
    {"Piebut", "Piemenu", 7, 3, Finish::LastClick, vkl::TypePie, false},
    {"arrowlinebut", "arrowlinemenu", 13, 3, Finish::LastClick, vkl::TypeArrowLine, false},
    {"ArrowdbLinebut", "ArrowdbLinemenu", 14, 3, Finish::SegmentPopup, vkl::TypeArrowDBLine, true},
    {"ZBreaklinebut", "ZBreaklinemenu", 12, 3, Finish::SegmentPopup, vkl::TypeZBreakLine, true},
    {"BYBreaklinebut", nullptr, 17, 3, Finish::SegmentPopup, vkl::TypeBYBreakLine, true},
    {"ZhouXianbut", "ZhouXianmenu", 32, 2, Finish::LastClick, vkl::TypeZhouXian, true},
    {"ZheDuanLinebut", "ZheDuanLinemenu", 35, 2, Finish::LastClick, vkl::TypeZheDuanLine, false},
    {"BiaoGaoLinebut", "BiaoGaoLinemenu", 36, 2, Finish::LastClick, vkl::TypeBiaoGaoLine, true},
    {"tadiaobut", "Tadiaomenu", 41, 2, Finish::LastClick, vkl::TypeTadiao, false},
    {"Menjiabut", "Menjiamenu", 34, 2, Finish::LastClick, vkl::TypeMenjia, true},
    {"JianDaoChengbut", "JianDaoChengmenu", 31, 2, Finish::LastClick, vkl::TypeJianDaoCheng, true},
    {"Liangbut", "Liangmenu", 33, 2, Finish::LastClick, vkl::TypeLiang, true},
    {"RectangleGangjinbut", "RectangleGangjinmenu", 29, 2, Finish::LastClick, vkl::TypeRectangleGangjin, true},
    {"Gangjinbut", "Gangjinmenu", 27, 2, Finish::LastClick, vkl::TypeGangjin, true},
    {"LGangjinbut", "LGangjinmenu", 28, 2, Finish::LastClick, vkl::TypeLGangjin, true},
    {"CircleGangjinbut", "CircleGangjinmenu", 30, 2, Finish::LastClick, vkl::TypeCircleGangjin, false},
    {"btnCreateDBLineArc", "menuDBLineArc", 38, 3, Finish::SegmentPopup, vkl::TypeDBLineArc, true},
    {"btnCreateTielu", "menuTielu", 37, 3, Finish::SegmentPopup, vkl::TypeTielu, true},
};

// The entity as a file gives it back: every font read carries the Chinese
// charset, whatever the entity had before it was written.
std::unique_ptr<CEntity> AsReadBack(const CEntity& entity)
{
    std::unique_ptr<CEntity> copy = entity.Clone();
    auto* crane = dynamic_cast<CTadiao*>(copy.get());
    TFontRec font = crane ? crane->dimension.GetFont() : copy->GetFont();
    font.charset = 134;
    copy->SetFont(font);
    return copy;
}

class CreationToolCommandsTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        CurrentCommand.reset();
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        CurrentCommand.reset();
    }

    std::int32_t CurrentTool() const { return CurrentCommand ? CurrentCommand->GetCmdType() : -1; }

    // A right click whose segment popup is answered with "完成".
    static void FinishFromPopup(Tvklfm& view, QPoint at)
    {
        vkl::test::AnswerSegmentPopup("btn2");
        SendPointer(view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
        SendPointer(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
    }

    std::unique_ptr<TfmZqvklMain> window;
};

TEST_F(CreationToolCommandsTest, EachPaletteButtonDrawsItsEntityWhichSurvivesSaveAndOpen)
{
    Tvklfm* view = window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图1"));
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->paintbox->width(), C.x());
    ASSERT_GT(view->paintbox->height(), C.y());
    TVklGra& document = *view->GetDocument();
    const QPoint points[] = {A, B, C};

    for (const ToolScenario& s : Scenarios) {
        SCOPED_TRACE(s.button);
        document.entities.clear();
        document.selection.clear();
        PropertyFormStandIn form(true);

        QToolButton* button = window->ToolButton(QString::fromLatin1(s.button));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(CurrentTool(), s.tool);
        EXPECT_TRUE(button->isChecked());

        for (int i = 0; i < s.clicks; ++i)
            vkl::test::ClickView(*view, points[i]);
        if (s.finish == Finish::SegmentPopup)
            FinishFromPopup(*view, QPoint(600, 480));

        ASSERT_EQ(document.GetEntityCount(), 1);
        CEntity& made = *document.entities[0];
        EXPECT_EQ(made.GetType(), s.type);
        EXPECT_EQ(document.selection, vkl::EntityPtrList{&made});
        EXPECT_EQ(form.shown.size(), s.form ? 1u : 0u);
        EXPECT_EQ(CurrentTool(), CmdSelect);
        EXPECT_TRUE(window->movebut->isChecked());

        const QString path = TempPath(QStringLiteral("%1.vkl").arg(QString::fromLatin1(s.button)));
        ASSERT_TRUE(document.SaveToFile(path));
        TVklGra reopened;
        ASSERT_TRUE(reopened.LoadFromFile(path));
        ASSERT_EQ(reopened.GetEntityCount(), 1);
        EXPECT_EQ(reopened.entities[0]->GetType(), s.type);
        EXPECT_TRUE(reopened.entities[0]->IsEqual(*AsReadBack(made)));
    }
}

TEST_F(CreationToolCommandsTest, MenuItemsInstallTheToolsOfTheirButtons)
{
    // No drawing needs to be open: the first window then uses the tool.
    for (const ToolScenario& s : Scenarios) {
        if (!s.menuItem)
            continue;
        SCOPED_TRACE(s.menuItem);
        // The tool before is one that counts its end: the item must delete
        // it and install a new tool of its own kind. (A new tool may well
        // get the old one's address.)
        int ended = 0;
        CurrentCommand = std::make_unique<vkl::test::DeletionCountingTool>(ended, 1);
        QAction* item = window->MenuItem(QString::fromLatin1(s.menuItem));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(CurrentTool(), s.tool);
        ASSERT_NE(CurrentCommand, nullptr);
        EXPECT_EQ(CurrentCommand->step, 0) << "a fresh tool";
        EXPECT_TRUE(window->ToolButton(QString::fromLatin1(s.button))->isChecked());
    }
    window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图1"));
    EXPECT_EQ(CurrentTool(), 37);
}

} // namespace
