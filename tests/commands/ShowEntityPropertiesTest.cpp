// The launcher of the entity editors: a single table goes to the table
// editor (OK writes the model back), everything else to the installed
// property form, and the window's property command runs it for the
// selection.
#include "commands/tools/ShowEntityProperties.h"

#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "document/TVklGrid.h"
#include "document/forms/TfmEditTilanGrid.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CRectangle.h"
#include "support/DocumentWindowTestHost.h"
#include "support/PropertyFormStandIn.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TVklGrid> MakeTable()
{
    auto table = std::make_unique<TVklGrid>(CRectangle(CVklPos(0, 20), CVklPos(40, 0)));
    table->AddColumn(20.0);
    table->AddColumn(20.0);
    table->AddRow(10.0);
    return table;
}

using vkl::test::PropertyFormStandIn;

TEST(ShowEntityProperties, SingleTableOpensTheTableEditor)
{
    PropertyFormStandIn form(true);
    std::unique_ptr<TVklGrid> table = MakeTable();
    bool sawEditor = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TfmEditTilanGrid*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        sawEditor = true;
        EXPECT_TRUE(editor->chkShowTilan->isHidden());
        editor->btnAddColClick();
        editor->btnOkClick();
    });
    EXPECT_TRUE(ShowEntityProperties({table.get()}));
    EXPECT_TRUE(sawEditor);
    EXPECT_TRUE(form.shown.empty());
    // The column added in the editor is in the table now.
    EXPECT_EQ(table->columnWidths.size(), 3u);
}

TEST(ShowEntityProperties, CancelledTableEditorChangesNothing)
{
    std::unique_ptr<TVklGrid> table = MakeTable();
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TfmEditTilanGrid*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->btnAddColClick();
        editor->reject();
    });
    EXPECT_FALSE(ShowEntityProperties({table.get()}));
    EXPECT_EQ(table->columnWidths.size(), 2u);
}

TEST(ShowEntityProperties, TableWithAnotherEntityOpensThePropertyForm)
{
    PropertyFormStandIn form(false);
    std::unique_ptr<TVklGrid> table = MakeTable();
    CLine line(CVklPos(0, 0), CVklPos(1, 1));
    EXPECT_FALSE(ShowEntityProperties({table.get(), &line}));
    ASSERT_EQ(form.shown.size(), 1u);
    const vkl::EntityPtrList expected{table.get(), &line};
    EXPECT_EQ(form.shown[0], expected);
}

TEST(ShowEntityProperties, WithoutAPropertyFormNothingOpens)
{
    CLine line(CVklPos(0, 0), CVklPos(1, 1));
    EXPECT_FALSE(ShowEntityProperties({&line}));
    EXPECT_FALSE(ShowEntityProperties({}));
}

TEST(ShowEntityProperties, WindowCommandEditsTheSelectionWithTheSelectTool)
{
    vkl::test::DocumentWindowTestHost host;
    PropertyFormStandIn form(true);
    Tvklfm window(nullptr, std::make_unique<TVklGra>());
    TVklGra& document = *window.GetDocument();
    // Nothing selected: a warning.
    window.mniEntitypropClick();
    ASSERT_EQ(vkl::test::Prompts().Texts().size(), 1u);
    EXPECT_EQ(vkl::test::Prompts().Texts()[0], QStringLiteral("至少选择一个图元!"));
    EXPECT_EQ(vkl::test::Prompts().Records()[0].caption, QStringLiteral("提示"));

    document.AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    document.selection = {document.entities[0].get()};
    window.mniEntitypropClick();
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_EQ(form.shown[0], document.selection);
    // A confirmed edit is a step of its own.
    EXPECT_EQ(window.SnapshotCount(), 2);

    // Only while the select tool's button is down.
    host.selectToolDown = false;
    window.mniEntitypropClick();
    EXPECT_EQ(form.shown.size(), 1u);
}

} // namespace
