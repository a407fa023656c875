// The tools that keep what they picked between clicks, against the main
// window's commands that change the drawing's entities from outside the
// tool: every such command hands over to a fresh select tool, so that no
// tool can reach an entity the command freed (the sanitizers would see it
// on the clicks that follow). The same when another drawing becomes active
// and when the drawing is closed.
#include "app/TfmZqvklMain.h"
#include "app/ToolCommands.h"
#include "commands/tools/CCommand.h"
#include "commands/tools/CCreatetuku.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"
#include "support/ViewPointer.h"
#include "support/WindowHelpers.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using vkl::test::ClickView;
using vkl::test::Prompts;

// The tools that hold entities, or points on them, from one click to the
// next, and the tool command that installs each (null: the symbol
// placement, installed as the symbol panel does).
struct ToolCase {
    const char* name;
    const char* handler;
};

const ToolCase Tools[] = {
    {"fillet", "filletmenuClick"},
    {"link", "linkmenuClick"},
    {"break", "breakpointmenuClick"},
    {"add vertex", "addpointmenuClick"},
    {"delete vertex", "delpointmenuClick"},
    {"rotate", "rotatememuClick"},
    {"mirror", "mirrormenuClick"},
    {"connector", "btnCreateFlowLineClick"},
    {"compound polyline", "AllEntitybutClick"},
    {"symbol placement", nullptr},
};

// Where the drawing's entities lie, in view pixels: a three-vertex polyline
// (the one the tools pick), a second polyline, a group and a compound
// polyline.
const QPoint P1a(200, 200);
const QPoint P1b(400, 200);
const QPoint P1c(400, 350);
const QPoint OnP1(300, 200);
const QPoint P2a(200, 430);
const QPoint P2b(450, 430);
const QPoint OnP2(320, 430);

class ToolsAndEntityCommandsTest : public vkl::test::TempDirTest {
public:
    // Public: the command table reaches the window and the drawing.
    void SetUp() override
    {
        CurrentCommand.reset();
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图1"));
        ASSERT_NE(view, nullptr);
        CLine stroke(CVklPos(0, 0), CVklPos(10, 5));
        block = std::make_unique<CZuhe>(vkl::EntityPtrList{&stroke});
        window->FClipEntities.push_back(std::make_unique<CLine>(CVklPos(-30, -30), CVklPos(-10, -20)));
    }
    void TearDown() override
    {
        window.reset();
        CurrentCommand.reset();
    }

    TVklGra& Doc() const { return *view->GetDocument(); }
    std::int32_t CurrentTool() const { return CurrentCommand ? CurrentCommand->GetCmdType() : -1; }

    CVklPos Drawing(QPoint pixel) const
    {
        double x = pixel.x() + view->GetHScrollPos();
        double y = pixel.y() + view->GetVScrollPos();
        view->ScreenToDrawing(x, y);
        return {x, y};
    }

    // The drawing as every case starts: the entities in the document, with
    // undo and redo both possible (the latest snapshot holds one more line,
    // undone).
    void StartDrawing()
    {
        window->movebut->click();
        TVklGra& doc = Doc();
        doc.entities.clear();
        doc.ClearSelection();
        doc.hotEntity = nullptr;
        doc.AddEntity(std::make_unique<CBreakLine>(std::vector<CVklPos>{Drawing(P1a), Drawing(P1b), Drawing(P1c)}));
        doc.AddEntity(std::make_unique<CBreakLine>(std::vector<CVklPos>{Drawing(P2a), Drawing(P2b)}));
        CLine top(Drawing({650, 150}), Drawing({750, 150}));
        CLine bottom(Drawing({650, 190}), Drawing({750, 190}));
        doc.AddEntity(std::make_unique<CZuhe>(vkl::EntityPtrList{&top, &bottom}));
        CBreakLine left({Drawing({650, 300}), Drawing({700, 330})});
        CBreakLine right({Drawing({700, 330}), Drawing({760, 300})});
        doc.AddEntity(std::make_unique<CAllEntity>(vkl::EntityPtrList{&left, &right}));
        view->PushUndoSnapshot(doc);
        doc.AddEntity(std::make_unique<CLine>(Drawing({650, 500}), Drawing({750, 520})));
        view->PushUndoSnapshot(doc);
        view->UndoSnapshot();
        ASSERT_EQ(Doc().GetEntityCount(), 4);
        // The vertex and break tools work on the selected entity.
        Doc().selection = {Entity(0)};
    }

    // The polyline the tools pick, the second one, the group, the compound.
    CEntity* Entity(int index) const { return Doc().entities.at(static_cast<std::size_t>(index)).get(); }

    void InstallTool(const ToolCase& tool)
    {
        if (tool.handler) {
            window->RunToolCommand(QString::fromLatin1(tool.handler));
        } else {
            vkl::ReplaceCurrentTool([this] { return std::make_unique<CCreatetuku>([this] { return block.get(); }); });
        }
        ASSERT_NE(CurrentCommand, nullptr);
        ASSERT_NE(CurrentTool(), CmdSelect);
    }

    // What the document holds, to tell whether a command changed it.
    std::vector<const void*> Contents() const
    {
        std::vector<const void*> contents{view->GetDocument()};
        for (const auto& entity : Doc().entities)
            contents.push_back(entity.get());
        return contents;
    }

    static void CloseTheModalForm()
    {
        vkl::test::WhenModal([](QWidget* form) {
            if (auto* dialog = qobject_cast<QDialog*>(form))
                dialog->reject();
            else
                form->close();
        });
    }

    std::unique_ptr<TfmZqvklMain> window;
    Tvklfm* view = nullptr;
    std::unique_ptr<CZuhe> block; // the symbol placed
};

struct CommandCase {
    const char* name;
    // The command ends the tool even when it changes nothing (it opens a
    // form that could).
    bool alwaysEnds;
    std::function<void(ToolsAndEntityCommandsTest&)> run;
};

TEST_F(ToolsAndEntityCommandsTest, EntityChangingCommandsHandOverToAFreshSelectTool)
{
    using T = ToolsAndEntityCommandsTest;
    const CommandCase commands[] = {
        {"delete", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(0), t.Entity(1)};
             Prompts().Script(vkl::PromptAnswer::Yes);
             t.window->actEditDelete->trigger();
         }},
        {"cut", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(0)};
             t.window->actEditCut->trigger();
         }},
        {"paste", false, [](T& t) { t.window->actEditPaste->trigger(); }},
        {"undo", false, [](T& t) { t.window->actEditUndo->trigger(); }},
        {"redo", false, [](T& t) { t.window->actEditRedo->trigger(); }},
        {"group", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(0), t.Entity(1)};
             t.window->zuhemenu->trigger();
         }},
        {"ungroup", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(2)};
             t.window->cancelzuhemenu->trigger();
         }},
        {"close polyline", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(0)};
             t.window->menuclosebreakline->trigger();
         }},
        {"convert", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(0)};
             t.window->menutransEntity->trigger();
         }},
        {"compose", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(0), t.Entity(1)};
             t.window->hechengsubmenu->trigger();
         }},
        {"decompose", false,
         [](T& t) {
             t.Doc().selection = {t.Entity(3)};
             t.window->fenjiesubmenu->trigger();
         }},
        {"drawing settings", true,
         [](T& t) {
             CloseTheModalForm();
             t.window->vklgraset->trigger();
         }},
        {"entity list", true,
         [](T& t) {
             CloseTheModalForm();
             t.view->mniEntiyilist->trigger();
         }},
    };
    std::map<std::string, int> acted;
    for (const ToolCase& tool : Tools) {
        for (const CommandCase& command : commands) {
            SCOPED_TRACE(std::string(tool.name) + " / " + command.name);
            Prompts().Clear();
            StartDrawing();
            InstallTool(tool);
            // The tool takes the first polyline.
            ClickView(*view, OnP1);
            const std::vector<const void*> before = Contents();
            command.run(*this);
            const bool changed = Contents() != before;
            if (changed)
                ++acted[command.name];
            if (changed || command.alwaysEnds) {
                EXPECT_EQ(CurrentTool(), CmdSelect);
                ASSERT_NE(CurrentCommand, nullptr);
                EXPECT_EQ(CurrentCommand->step, 0);
                EXPECT_TRUE(window->movebut->isChecked());
            }
            // Two clicks more: whatever tool is current must find only live
            // entities.
            ClickView(*view, OnP1);
            ClickView(*view, OnP2);
            // A tool may have opened its segment popup or a form; nothing of
            // it stays for the next case.
            window->movebut->click();
        }
    }
    for (const CommandCase& command : commands) {
        if (!command.alwaysEnds) {
            EXPECT_GT(acted[command.name], 0) << command.name << " never changed the drawing";
        }
    }
}

TEST_F(ToolsAndEntityCommandsTest, ChoosingASymbolReplacesTheToolAndPlacesTheBlock)
{
    for (const ToolCase& tool : Tools) {
        if (!tool.handler)
            continue;
        SCOPED_TRACE(tool.name);
        StartDrawing();
        InstallTool(tool);
        ClickView(*view, OnP1);
        InstallTool(Tools[std::size(Tools) - 1]);
        EXPECT_EQ(CurrentTool(), CmdCreatetuku);
        const int count = Doc().GetEntityCount();
        // The block's box: two corners.
        ClickView(*view, QPoint(500, 500));
        ClickView(*view, QPoint(580, 550));
        EXPECT_GT(Doc().GetEntityCount(), count);
    }
}

TEST_F(ToolsAndEntityCommandsTest, AnotherDrawingGetsAFreshSelectToolAndTheFirstKeepsItsEntities)
{
    Tvklfm* first = view;
    QMdiSubWindow* firstWindow = window->MdiClient->activeSubWindow();
    Tvklfm* second = window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图2"));
    ASSERT_NE(second, nullptr);
    QMdiSubWindow* secondWindow = window->MdiClient->activeSubWindow();
    ASSERT_NE(firstWindow, secondWindow);
    for (const ToolCase& tool : Tools) {
        SCOPED_TRACE(tool.name);
        window->MdiClient->setActiveSubWindow(firstWindow);
        view = first;
        StartDrawing();
        InstallTool(tool);
        ClickView(*view, OnP1);

        const std::vector<const void*> entities = Contents();
        window->MdiClient->setActiveSubWindow(secondWindow);
        EXPECT_EQ(CurrentTool(), CmdSelect);
        ClickView(*second, OnP1);
        ClickView(*second, OnP2);
        EXPECT_EQ(Contents(), entities) << "the first drawing is not touched from the second";
        window->movebut->click();
    }
}

TEST_F(ToolsAndEntityCommandsTest, ClosingTheDrawingEndsTheTool)
{
    for (const ToolCase& tool : Tools) {
        SCOPED_TRACE(tool.name);
        view = window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图"));
        ASSERT_NE(view, nullptr);
        StartDrawing();
        InstallTool(tool);
        ClickView(*view, OnP1);
        // "是否保存…?" answered No.
        Prompts().Script(vkl::PromptAnswer::No);
        QMdiSubWindow* child = window->MdiClient->activeSubWindow();
        ASSERT_TRUE(child->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(CurrentTool() == -1 || CurrentTool() == CmdSelect) << CurrentTool();
    }
}

} // namespace
