// The print set-up form on the fake printer, driven through its controls.
#include "document/print/TfmPrtdevSet.h"

#include "support/FakePrinter.h"
#include "support/TestPrompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using vkl::PrinterOrientation;
using vkl::test::FakePrinter;
using vkl::test::Prompts;

// Drives a print settings dialog through its child widgets against a fake printer and checks which
// values end up in the form, in the printer, or in neither. A typical test fills the fake, builds
// the form on it with a paper number, an orientation index and a paper name, clicks buttons, then
// compares the form's settings and the fake's fields and counters. The forms get the fake by
// pointer, so it is declared before them and outlives them. Orientation index 0 stands for the
// portrait item and 1 for the landscape item. Paper is identified by its name, and OK looks the
// number up again from that name.
TPrintSettings Settings(std::int32_t code, std::int32_t orientation, const QString& name)
{
    TPrintSettings settings;
    settings.Set(code, orientation, name);
    return settings;
}

// The three lists run in parallel: the entry at one index in names, keys and ids describes one
// paper. A3 is at index 2, so its number is ids[2] = 8. Keep the lists the same length and in the
// same order when adding a paper.
FakePrinter PrinterWithPapers()
{
    FakePrinter printer;
    printer.names = {QStringLiteral("Letter"), QStringLiteral("A4"), QStringLiteral("A3")};
    printer.keys = {QStringLiteral("Letter"), QStringLiteral("A4"), QStringLiteral("A3")};
    printer.ids = {1, 9, 8};
    return printer;
}

// Searches all descendants by type and object name, so controls inside panels are found too. T may
// be a base class: QAbstractButton matches push buttons and tool buttons alike. A miss is recorded
// as a non-fatal failure and null is returned, so the test keeps running.
template <typename T> T* Find(const QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The radio buttons are told apart by their visible text, searched for inside the group box alone.
// No match records a failure and returns null.
QRadioButton* Item(const QWidget& form, const QString& text)
{
    for (QRadioButton* item : Find<QGroupBox>(form, "rgPagefx")->findChildren<QRadioButton*>())
        if (item->text() == text)
            return item;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// ASSERT_NE returns from this helper, not from the calling test, so after a null button the test
// goes on without the click.
void Click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(TfmPrtdevSet, ControlsCarryTheirNamesTextsAndPlaces)
{
    FakePrinter printer = PrinterWithPapers();
    TfmPrtdevSet form(nullptr, TPrintSettings(), &printer);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("打印设置"));
    EXPECT_EQ(form.size(), QSize(359, 226));
    // The hint is a mask of the minimise and maximise bits, so the check holds only when both are
    // clear.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowContextHelpButtonHint);

    struct Expected {
        const char* name;
        QString text;
        QRect geometry;
    };
    // Geometry is relative to the parent widget. btnOk sits in pnlBot, so its y of 10 counts from
    // the top of that panel, not from the top of the form.
    const Expected buttons[] = {
        {"btnOk", QStringLiteral("确定"), QRect(186, 10, 75, 25)},
        {"btnCancel", QStringLiteral("取消"), QRect(276, 10, 75, 25)},
        {"btnPrtSel", QStringLiteral("选择打印机"), QRect(12, 28, 71, 57)},
        {"btnPrtSet", QStringLiteral("纸张设置"), QRect(207, 24, 65, 27)},
    };
    for (const Expected& e : buttons) {
        QAbstractButton* button = Find<QAbstractButton>(form, e.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), e.text) << e.name;
        EXPECT_EQ(button->geometry(), e.geometry) << e.name;
    }
    EXPECT_EQ(Find<QToolButton>(form, "btnPrtSel")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(Find<QToolButton>(form, "btnPrtSel")->icon().isNull());
    EXPECT_EQ(Find<QWidget>(form, "pnlBot")->geometry(), QRect(0, 185, 359, 41));
    EXPECT_EQ(Find<QWidget>(form, "btnOk")->parentWidget()->objectName(), QStringLiteral("pnlBot"));
    // The two panels fill the form's height exactly: 185 + 41 = 226. Changing one height means
    // changing the other, or the form.
    EXPECT_EQ(Find<QWidget>(form, "pnlClient")->geometry(), QRect(0, 0, 359, 185));
    EXPECT_EQ(Find<QLabel>(form, "lbl1")->text(), QStringLiteral("纸张："));
    EXPECT_EQ(Find<QLabel>(form, "lbl1")->pos(), QPoint(108, 31));
    QComboBox* paper = Find<QComboBox>(form, "cbbPageSize");
    EXPECT_EQ(paper->pos(), QPoint(142, 26));
    EXPECT_EQ(paper->height(), 21);
    EXPECT_FALSE(paper->isEditable()) << "a choice among the printer's papers";
    QGroupBox* group = Find<QGroupBox>(form, "rgPagefx");
    EXPECT_EQ(group->title(), QStringLiteral("纸张方向："));
    EXPECT_EQ(group->geometry(), QRect(108, 76, 203, 67));
    QRadioButton* portrait = Item(form, QStringLiteral("纵向"));
    QRadioButton* landscape = Item(form, QStringLiteral("横向"));
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(landscape, nullptr);
    EXPECT_TRUE(portrait->isChecked()) << "the first item before the form is shown";
    form.show();
    // Positions are compared after show(), by which time Qt has placed widgets that a layout
    // manages.
    EXPECT_EQ(portrait->y(), landscape->y()) << "two columns";
    EXPECT_LT(portrait->x(), landscape->x());
}

TEST(TfmPrtdevSet, ShowsTheSettingsItWasGiven)
{
    FakePrinter printer = PrinterWithPapers();
    TfmPrtdevSet form(nullptr, Settings(9, 1, QStringLiteral("A4")), &printer);
    form.show();
    EXPECT_EQ(Find<QComboBox>(form, "cbbPageSize")->currentText(), QStringLiteral("A4"));
    EXPECT_TRUE(Item(form, QStringLiteral("横向"))->isChecked());
    EXPECT_FALSE(Item(form, QStringLiteral("纵向"))->isChecked());

    // Grabbed for a look at what the user sees.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    // mkpath also creates missing parent folders. save returns false when it can't write the file,
    // so an unwritable folder next to the test program fails the test.
    QDir().mkpath(folder);
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/TfmPrtdevSet.png")));
}

// Keeps the list order, so comparisons also catch a paper that is listed in the wrong place.
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Picking A3 and pressing OK turns (9, 1, A4) into (8, 1, A3): the name is found at index 2 and
// ids[2] is 8, while the orientation stays as it was.
TEST(TfmPrtdevSet, ListsThePrintersPapersAndTheChoiceGetsItsNumber)
{
    FakePrinter printer = PrinterWithPapers();
    TfmPrtdevSet form(nullptr, Settings(9, 1, QStringLiteral("A4")), &printer);
    form.show();
    QComboBox* papers = Find<QComboBox>(form, "cbbPageSize");
    EXPECT_EQ(Items(papers), QStringList({QStringLiteral("Letter"), QStringLiteral("A4"), QStringLiteral("A3")}));
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    // findText gives -1 for an unknown name, which would clear the selection instead of choosing a
    // paper.
    papers->setCurrentIndex(papers->findText(QStringLiteral("A3")));
    Click(Find<QPushButton>(form, "btnOk"));
    EXPECT_EQ(form.settings, Settings(8, 1, QStringLiteral("A3")));
    EXPECT_EQ(printer.paperWrites, 0) << "printing pushes it, not the form";
}

TEST(TfmPrtdevSet, PaperThePrinterDoesNotListIsShownFirstAndAnotherPrinterBringsItsPapers)
{
    FakePrinter printer = PrinterWithPapers();
    // Stands for the user picking another printer: the dialog swaps all three lists while it is
    // open, and the form has to read them again afterwards.
    printer.printDialog = [](FakePrinter& p) {
        p.names = {QStringLiteral("A4"), QStringLiteral("B5 (JIS)")};
        p.keys = {QStringLiteral("A4"), QStringLiteral("JISB5")};
        p.ids = {9, 13};
        return true;
    };
    TfmPrtdevSet form(nullptr, Settings(13, 0, QStringLiteral("B5 (JIS)")), &printer);
    form.show();
    QComboBox* papers = Find<QComboBox>(form, "cbbPageSize");
    // The name from the settings isn't among the three papers, so it is put in front of them,
    // making four entries with the given one selected.
    EXPECT_EQ(Items(papers), QStringList({QStringLiteral("B5 (JIS)"), QStringLiteral("Letter"), QStringLiteral("A4"),
                                          QStringLiteral("A3")}));
    EXPECT_EQ(papers->currentText(), QStringLiteral("B5 (JIS)"));
    Click(Find<QToolButton>(form, "btnPrtSel"));
    // The new printer lists B5 (JIS) itself, so there is no extra entry in front. The selection is
    // carried over by name, from index 0 to index 1.
    EXPECT_EQ(Items(papers), QStringList({QStringLiteral("A4"), QStringLiteral("B5 (JIS)")}));
    EXPECT_EQ(papers->currentText(), QStringLiteral("B5 (JIS)"));
    Click(Find<QPushButton>(form, "btnOk"));
    EXPECT_EQ(form.settings, Settings(13, 0, QStringLiteral("B5 (JIS)")));
}

// An index past the end, 5, selects the last item, while -1 selects none. OK must then keep -1 in
// the settings and must not write an orientation.
TEST(TfmPrtdevSet, OrientationOutsideTheItemsSelectsAsTheRadioGroupDoes)
{
    FakePrinter printer = PrinterWithPapers();
    TfmPrtdevSet wide(nullptr, Settings(9, 5, QStringLiteral("A4")), &printer);
    wide.show();
    EXPECT_TRUE(Item(wide, QStringLiteral("横向"))->isChecked());

    TfmPrtdevSet none(nullptr, Settings(9, -1, QStringLiteral("A4")), &printer);
    none.show();
    EXPECT_FALSE(Item(none, QStringLiteral("横向"))->isChecked());
    EXPECT_FALSE(Item(none, QStringLiteral("纵向"))->isChecked());
    // Assigned directly, this isn't counted in orientationWrites. The count of 0 below therefore
    // covers both forms on this printer.
    printer.orientation = PrinterOrientation::Landscape;
    Click(Find<QPushButton>(none, "btnOk"));
    EXPECT_EQ(none.settings.orientation, -1);
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape) << "no item leaves the printer alone";
    EXPECT_EQ(printer.orientationWrites, 0);
}

TEST(TfmPrtdevSet, OkStoresTheOrientationAndLooksThePaperUpByName)
{
    FakePrinter printer = PrinterWithPapers();
    printer.orientation = PrinterOrientation::Landscape;
    // The 70 belongs to none of the listed papers. OK ignores it, finds A4 at index 1 and stores
    // ids[1] = 9.
    TfmPrtdevSet form(nullptr, Settings(70, 1, QStringLiteral("A4")), &printer);
    form.show();
    Click(Item(form, QStringLiteral("纵向")));
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape) << "nothing is pushed before OK";
    Click(Find<QPushButton>(form, "btnOk"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.settings, Settings(9, 0, QStringLiteral("A4")));
    EXPECT_EQ(printer.orientation, PrinterOrientation::Portrait) << "the printer is put into portrait at once";
    // paperWrites is 0, so the form did not put this 9 there; the fake held it before OK was
    // pressed.
    EXPECT_EQ(printer.deviceMode.paperSize, 9);
    EXPECT_EQ(printer.paperWrites, 0) << "the paper number is not pushed";
    EXPECT_EQ(printer.setupDialogRuns + printer.printDialogRuns, 0);
    EXPECT_TRUE(Prompts().Records().empty());
}

// The settings say A4, but the printer offers the name A4 纸 and the key ISOA4. Neither is equal to
// A4, so OK replaces the 9 with -1 and keeps the name, even though the printer has a paper
// numbered 9.
TEST(TfmPrtdevSet, PaperThePrinterDoesNotListGetsNoNumber)
{
    FakePrinter printer;
    printer.names = {QStringLiteral("A4 纸")};
    printer.keys = {QStringLiteral("ISOA4")};
    printer.ids = {9};
    TfmPrtdevSet form(nullptr, Settings(9, 1, QStringLiteral("A4")), &printer);
    form.show();
    Click(Find<QPushButton>(form, "btnOk"));
    EXPECT_EQ(form.settings, Settings(-1, 1, QStringLiteral("A4")));
}

TEST(TfmPrtdevSet, PaperDialogPushesTheOrientationAndShowsWhatWasChosen)
{
    FakePrinter printer = PrinterWithPapers();
    // Starts as portrait so that landscape can be seen only if the form wrote its orientation
    // before the dialog opened.
    PrinterOrientation seen = PrinterOrientation::Portrait;
    printer.setupDialog = [&](FakePrinter& p) {
        seen = p.orientation;
        // The dialog changes both paper and orientation, and the form reads both back: number 8
        // and name A3 from the device mode, and portrait as index 0.
        p.deviceMode = {8, QStringLiteral("A3")};
        p.orientation = PrinterOrientation::Portrait;
        return true;
    };
    TfmPrtdevSet form(nullptr, Settings(9, 1, QStringLiteral("A4")), &printer);
    form.show();
    Click(Find<QToolButton>(form, "btnPrtSet"));
    EXPECT_EQ(printer.setupDialogRuns, 1);
    EXPECT_EQ(seen, PrinterOrientation::Landscape) << "the form's orientation goes in before the dialog";
    EXPECT_EQ(form.settings, Settings(8, 0, QStringLiteral("A3")));
    EXPECT_EQ(Find<QComboBox>(form, "cbbPageSize")->currentText(), QStringLiteral("A3"));
    EXPECT_TRUE(Item(form, QStringLiteral("纵向"))->isChecked());
}

// The form edits its own settings, so the caller's stay (9, 1, A4) after Cancel. What the paper
// dialog did to the printer is not rolled back: the paper remains 8 and the orientation stays
// landscape.
TEST(TfmPrtdevSet, CancelAfterThePaperDialogLeavesTheSettingsButNotThePrinter)
{
    FakePrinter printer = PrinterWithPapers();
    printer.setupDialog = [](FakePrinter& p) {
        p.deviceMode = {8, QStringLiteral("A3")};
        return true;
    };
    const TPrintSettings documentSettings = Settings(9, 1, QStringLiteral("A4"));
    TfmPrtdevSet form(nullptr, documentSettings, &printer);
    form.show();
    Click(Find<QToolButton>(form, "btnPrtSet"));
    Click(Find<QPushButton>(form, "btnCancel"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(documentSettings, Settings(9, 1, QStringLiteral("A4")));
    EXPECT_EQ(printer.deviceMode.paperSize, 8);
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape);

    // A cancelled paper dialog changes nothing on the form.
    FakePrinter second = PrinterWithPapers();
    // Uses a fresh fake because the first one already holds A3. With no setupDialog set, the paper
    // dialog brings back no new choice.
    TfmPrtdevSet other(nullptr, documentSettings, &second);
    other.show();
    Click(Find<QToolButton>(other, "btnPrtSet"));
    EXPECT_EQ(other.settings, documentSettings);
    EXPECT_EQ(Find<QComboBox>(other, "cbbPageSize")->currentText(), QStringLiteral("A4"));
}

// The print dialog leaves A3 in the device mode and returns true, yet the form keeps A4. Unlike
// the paper dialog, it is used for the choice of printer and its paper is not read back. It
// doesn't close the form either.
TEST(TfmPrtdevSet, PrinterChoiceRunsThePrintDialogAndIgnoresItsResult)
{
    FakePrinter printer = PrinterWithPapers();
    printer.printDialog = [](FakePrinter& p) {
        p.deviceMode = {8, QStringLiteral("A3")};
        return true;
    };
    TfmPrtdevSet form(nullptr, Settings(9, 1, QStringLiteral("A4")), &printer);
    form.show();
    Click(Find<QToolButton>(form, "btnPrtSel"));
    EXPECT_EQ(printer.printDialogRuns, 1);
    EXPECT_EQ(form.settings, Settings(9, 1, QStringLiteral("A4")));
    EXPECT_EQ(Find<QComboBox>(form, "cbbPageSize")->currentText(), QStringLiteral("A4"));
    EXPECT_TRUE(form.isVisible());
}

TEST(TfmPrtdevSet, PrinterFailuresAreSwallowed)
{
    FakePrinter printer = PrinterWithPapers();
    // Both errors stay set for the whole first half, so each button press below meets a failing
    // printer, OK included. OK must still accept the form and store the settings.
    printer.dialogError = QStringLiteral("对话框出错");
    printer.orientationError = QStringLiteral("方向出错");
    TfmPrtdevSet form(nullptr, Settings(9, 1, QStringLiteral("A4")), &printer);
    form.show();
    Click(Find<QToolButton>(form, "btnPrtSel"));
    Click(Find<QToolButton>(form, "btnPrtSet"));
    EXPECT_EQ(printer.setupDialogRuns, 1) << "a failed orientation does not stop the paper dialog";
    EXPECT_EQ(form.settings, Settings(9, 1, QStringLiteral("A4")));
    Click(Find<QPushButton>(form, "btnOk"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.settings, Settings(9, 1, QStringLiteral("A4")));
    EXPECT_TRUE(Prompts().Records().empty());

    // Without a printer there is no paper list to search, so OK stores -1 as the number. The paper
    // button must also cope with the null pointer.
    TfmPrtdevSet noPrinter(nullptr, Settings(9, 1, QStringLiteral("A4")), nullptr);
    noPrinter.show();
    Click(Find<QToolButton>(noPrinter, "btnPrtSet"));
    Click(Find<QPushButton>(noPrinter, "btnOk"));
    EXPECT_EQ(noPrinter.settings.paperCode, -1);
}

} // namespace
