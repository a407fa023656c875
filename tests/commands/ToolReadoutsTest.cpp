// The tools' read-outs reach the main window through its host, and do
// nothing while there is none; the line width of the selection.
#include "commands/tools/ToolReadouts.h"

#include "commands/tools/IDocumentWindowHost.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "support/DocumentWindowTestHost.h"
#include "support/TestPrompts.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// Creating the test host is enough to make it the one the free functions reach; no call here names
// it.
TEST(ToolReadouts, GoToTheHost)
{
    vkl::test::DocumentWindowTestHost host;
    ShowPrompt(QStringLiteral("按下Shift键以任意角度绘制"));
    // ReadoutLength gives two decimals, a space and the unit, so 12.5 becomes "12.50 mm".
    // ShowInputBox sets the text and makes the box visible in one call.
    ShowInputBox(QStringLiteral("长度：") + vkl::ReadoutLength(12.5, QStringLiteral("mm")));
    EXPECT_EQ(host.prompt, QStringLiteral("按下Shift键以任意角度绘制"));
    EXPECT_EQ(host.inputBox, QStringLiteral("长度：12.50 mm"));
    EXPECT_TRUE(host.inputBoxVisible);
    HideInputBox();
    EXPECT_FALSE(host.inputBoxVisible);
    // Rounded to two decimals with the half going away from zero: -0.005 gives -0.01 and not
    // -0.00.
    EXPECT_EQ(vkl::ReadoutNumber(-0.005), QStringLiteral("-0.01"));
    // Without a unit the space is left out as well.
    EXPECT_EQ(vkl::ReadoutLength(3.0, QString()), QStringLiteral("3.00"));
}

TEST(ToolReadouts, WithoutAHostNothingHappens)
{
    // The document has a selected line with a width, so ShowLineWidth would have something to
    // report. With an empty selection the checks below would prove little.
    TVklGra document;
    document.AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 0)));
    document.entities[0]->penWidth = 0.7f;
    document.selection = {document.entities[0].get()};
    // Building the document may have marked it as modified; from 0, a later change can come only
    // from the calls under test.
    document.SetModified(0);
    {
        // A host that has gone must not be reached (the sanitizers see it).
        vkl::test::DocumentWindowTestHost gone;
    }
    // The host that went out of scope must have taken itself off. If one were still registered,
    // the calls below would test something else, so the test stops here.
    ASSERT_EQ(vkl::DocumentWindowHost(), nullptr);
    ShowPrompt(QStringLiteral("x"));
    ShowInputBox(QStringLiteral("x"));
    HideInputBox();
    ShowLineWidth(document);
    // Nothing was kept for a host that comes later, and the document is as
    // it was.
    vkl::test::DocumentWindowTestHost later;
    EXPECT_TRUE(later.prompt.isEmpty());
    EXPECT_TRUE(later.inputBox.isEmpty());
    EXPECT_FALSE(later.inputBoxVisible);
    // ShowLineWidth resets the stepper even for an empty selection, as the next test shows, so
    // zero resets means the call never got as far as a host.
    EXPECT_EQ(later.stepperResets, 0);
    EXPECT_TRUE(later.lineWidthText.isEmpty());
    EXPECT_EQ(document.selection, vkl::EntityPtrList{document.entities[0].get()});
    EXPECT_FLOAT_EQ(document.entities[0]->penWidth, 0.7f);
    EXPECT_EQ(document.modified, 0);
}

TEST(ToolReadouts, LineWidthOfTheFirstSelectedEntity)
{
    vkl::test::DocumentWindowTestHost host;
    TVklGra document;
    // With nothing selected the stepper is still reset and the width text is empty, so the width
    // of an earlier selection does not stay on display.
    ShowLineWidth(document);
    EXPECT_EQ(host.stepperResets, 1);
    EXPECT_EQ(host.lineWidthText, QString());
    const struct {
        // The width is shown with at most two decimals and no trailing zeros: 1.0 gives "1" and
        // 0.254 gives "0.25". 0.35 has no exact float value and still has to read "0.35".
        float width;
        const char* text;
    } cases[] = {{0.5f, "0.5"}, {1.0f, "1"}, {0.35f, "0.35"}, {0.254f, "0.25"}, {12.0f, "12"}};
    for (const auto& c : cases) {
        // The selection holds plain pointers to objects that entities owns, so the two are emptied
        // together and filled again for each width.
        document.entities.clear();
        document.selection.clear();
        document.AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 0)));
        document.entities[0]->penWidth = c.width;
        document.selection = {document.entities[0].get()};
        ShowLineWidth(document);
        EXPECT_EQ(host.lineWidthText, QString::fromLatin1(c.text)) << c.width;
    }
}

TEST(DocumentWindowInMdi, ClosingTheChildAsksAndCanBeRefused)
{
    vkl::test::DocumentWindowTestHost host;
    QMdiArea area;
    area.resize(900, 700);
    // The window is handed over by plain pointer: addSubWindow puts it into the sub-window, which
    // belongs to the area.
    auto* window = new Tvklfm(nullptr, std::make_unique<TVklGra>());
    QMdiSubWindow* child = area.addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    child->show();
    EXPECT_EQ(child->windowTitle(), QStringLiteral("平面图"));
    // The answer is scripted before close(), because the question is asked and answered inside
    // that call. Cancel makes close() return false and the child stays in the area.
    vkl::test::Prompts().Script(vkl::PromptAnswer::Cancel);
    EXPECT_FALSE(child->close());
    EXPECT_EQ(area.subWindowList().size(), 1);
    vkl::test::Prompts().Script(vkl::PromptAnswer::No);
    EXPECT_TRUE(child->close());
    // An accepted close only posts the deletion asked for by WA_DeleteOnClose. No event loop is
    // running here that would carry it out, so it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

} // namespace
