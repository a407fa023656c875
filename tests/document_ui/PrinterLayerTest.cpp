// The printer layer against the fake printer: pushing and reading the paper
// choice, the set-up sequence, the page size and its fallback table, and the
// paper lists.
#include "document/print/PrinterLayer.h"

#include "foundation/base/ApplicationTitle.h"
#include "support/FakePrinter.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

namespace {

using vkl::PrinterOrientation;
using vkl::test::FakePrinter;
using vkl::test::Prompts;

// In these tests orientation 1 means landscape, 0 portrait and paper number -1 no number. Other
// values are passed on as they are, to test what the layer does with them.
TPrintSettings Settings(std::int32_t code, std::int32_t orientation, const QString& name = QString())
{
    TPrintSettings settings;
    settings.Set(code, orientation, name);
    return settings;
}

TEST(WriteToPrintDevMode, PushesOrientationAndPaperNumber)
{
    struct Case {
        std::int32_t code;
        std::int32_t orientation;
        PrinterOrientation expectedOrientation;
        std::int16_t expectedPaper;
        // False only in the row without a paper number; an unknown orientation does not count as a
        // failure.
        bool result;
    };
    const Case cases[] = {
        // No paper number: landscape is set, the paper stays, and the push reports false.
        {-1, 1, PrinterOrientation::Landscape, 9, false},
        {8, 0, PrinterOrientation::Portrait, 8, true},
        {11, 1, PrinterOrientation::Landscape, 11, true},
        // An orientation other than 0 and 1 leaves the printer's; the number is still written.
        {12, 2, PrinterOrientation::Landscape, 12, true},
        {13, -1, PrinterOrientation::Landscape, 13, true},
    };
    for (const Case& c : cases) {
        FakePrinter printer;
        // Each fake starts with the opposite of the orientation asked for, so a missing write
        // shows. For 2 and -1 it starts as landscape and must still be landscape afterwards.
        printer.orientation = PrinterOrientation::Landscape;
        if (c.orientation == 1)
            printer.orientation = PrinterOrientation::Portrait;
        EXPECT_EQ(WriteToPrintDevMode(&printer, Settings(c.code, c.orientation, QStringLiteral("A3"))), c.result)
            << c.code;
        EXPECT_EQ(printer.orientation, c.expectedOrientation) << c.code;
        // 9 is the number the fake starts with, which is why the row without a paper number
        // expects it.
        EXPECT_EQ(printer.deviceMode.paperSize, c.expectedPaper) << c.code;
        EXPECT_EQ(printer.deviceMode.formName, QStringLiteral("A4")) << "the name is never pushed";
        // The comparison binds before the ?:, so one write is expected for orientation 0 or 1 and
        // none for the others.
        EXPECT_EQ(printer.orientationWrites, c.orientation == 0 || c.orientation == 1 ? 1 : 0);
    }
    EXPECT_TRUE(Prompts().Records().empty());
}

// Without a device mode there is nowhere to put the paper number. That step is passed over, not
// failed: the orientation is set and the push reports true.
TEST(WriteToPrintDevMode, PrinterWithoutPaperChoiceStillCountsThePaperStep)
{
    FakePrinter printer;
    printer.hasDeviceMode = false;
    EXPECT_TRUE(WriteToPrintDevMode(&printer, Settings(8, 1)));
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(printer.paperWrites, 0);
}

// The push has two steps, orientation and then paper, and the suffix 1 or 2 in the message tells
// which one failed. The first failure ends the push, but what an earlier step has set is not
// undone.
TEST(WriteToPrintDevMode, FailuresNameTheirStep)
{
    FakePrinter printer;
    printer.orientationError = QStringLiteral("方向出错");
    EXPECT_FALSE(WriteToPrintDevMode(&printer, Settings(8, 1)));
    EXPECT_EQ(printer.deviceMode.paperSize, 9) << "nothing after a failed orientation";
    ASSERT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("方向出错,WriteToPrintDevMode1")});

    // The records go on collecting across printers in a test, so they are emptied before each new
    // scenario.
    Prompts().Clear();
    FakePrinter second;
    second.deviceModeError = QStringLiteral("纸张出错");
    EXPECT_FALSE(WriteToPrintDevMode(&second, Settings(8, 1)));
    EXPECT_EQ(second.orientation, PrinterOrientation::Landscape) << "the orientation stays set";
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("纸张出错,WriteToPrintDevMode2")});
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Information);

    Prompts().Clear();
    FakePrinter third;
    // The paper error is armed but must not show: with number -1 the push stops before it touches
    // the device mode, and false comes from the missing number alone.
    third.deviceModeError = QStringLiteral("纸张出错");
    EXPECT_FALSE(WriteToPrintDevMode(&third, Settings(-1, 1)));
    EXPECT_TRUE(Prompts().Records().empty()) << "paper number -1 never reaches the paper step";
    EXPECT_FALSE(WriteToPrintDevMode(nullptr, Settings(8, 1)));
}

TEST(ReadPrintSettings, ReadsOrientationNumberAndName)
{
    FakePrinter printer;
    printer.orientation = PrinterOrientation::Portrait;
    printer.deviceMode = {-2, QStringLiteral("Envelope #10")};
    // Differs from the printer in all three fields, so each one must really be read. Paper numbers
    // are signed, and the -2 has to come back unchanged.
    TPrintSettings settings = Settings(9, 1, QStringLiteral("A4"));
    ReadPrintSettings(&printer, settings);
    EXPECT_EQ(settings, Settings(-2, 0, QStringLiteral("Envelope #10")));

    // The name field holds 32 units and ends at its first 0 unit.
    printer.orientation = PrinterOrientation::Landscape;
    // 40 characters go in and 32 come back.
    printer.deviceMode = {8, QString(40, QChar(u'纸'))};
    ReadPrintSettings(&printer, settings);
    EXPECT_EQ(settings, Settings(8, 1, QString(32, QChar(u'纸'))));
    printer.deviceMode.formName = QStringLiteral("A3") + QChar(u'\0') + QStringLiteral("junk");
    ReadPrintSettings(&printer, settings);
    EXPECT_EQ(settings.paperName, QStringLiteral("A3"));
    EXPECT_TRUE(Prompts().Records().empty());
}

// The number and the name come from the device mode, so without one they keep their old values
// while the orientation is still read.
TEST(ReadPrintSettings, WithoutPaperChoiceOnlyTheOrientationChanges)
{
    FakePrinter printer;
    printer.hasDeviceMode = false;
    printer.orientation = PrinterOrientation::Portrait;
    TPrintSettings settings = Settings(11, 1, QStringLiteral("A5"));
    ReadPrintSettings(&printer, settings);
    EXPECT_EQ(settings, Settings(11, 0, QStringLiteral("A5")));
}

// The two reads are independent: a failure in one leaves its own fields as they were and does not
// stop the other. Only the paper failure is shown, and its text carries no step suffix, unlike the
// push's messages.
TEST(ReadPrintSettings, FailuresKeepWhatCouldNotBeRead)
{
    FakePrinter printer;
    printer.orientationError = QStringLiteral("方向出错");
    printer.deviceMode = {8, QStringLiteral("A3")};
    TPrintSettings settings = Settings(11, 1, QStringLiteral("A5"));
    ReadPrintSettings(&printer, settings);
    EXPECT_EQ(settings, Settings(8, 1, QStringLiteral("A3"))) << "a failed orientation is passed over in silence";
    EXPECT_TRUE(Prompts().Records().empty());

    FakePrinter second;
    second.orientation = PrinterOrientation::Portrait;
    // The orientation is read before the paper fails, so 1 becomes 0 while A5 stays.
    second.deviceModeError = QStringLiteral("读纸张出错");
    settings = Settings(11, 1, QStringLiteral("A5"));
    ReadPrintSettings(&second, settings);
    EXPECT_EQ(settings, Settings(11, 0, QStringLiteral("A5")));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("读纸张出错")});
}

TEST(PrinterInstalled, WarnsWhenNoPrinterIsInstalled)
{
    FakePrinter printer;
    printer.printers = 0;
    EXPECT_FALSE(PrinterInstalled(&printer));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("未安装打印机！"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Warning);

    Prompts().Clear();
    printer.printers = 2;
    EXPECT_TRUE(PrinterInstalled(&printer));
    // Two printers are installed, so the warning about none would be wrong; the result is false
    // without a message.
    printer.capsError = QStringLiteral("设备出错");
    EXPECT_FALSE(PrinterInstalled(&printer)) << "a printer that cannot answer is not usable";
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(GetPrinterDpi, ReadsResolutionAndOffsets)
{
    FakePrinter printer;
    // Different values for the two axes, so that swapping them is noticed.
    printer.caps[vkl::DeviceCap::LogPixelsX] = 600;
    printer.caps[vkl::DeviceCap::LogPixelsY] = 300;
    double dpiX = 0, dpiY = 0, offsetX = 0, offsetY = 0;
    EXPECT_TRUE(GetPrinterDpi(&printer, dpiX, dpiY, offsetX, offsetY));
    EXPECT_EQ(dpiX, 600);
    EXPECT_EQ(dpiY, 300);
    // 17 and 19 are the offsets the fake starts with.
    EXPECT_EQ(offsetX, 17);
    EXPECT_EQ(offsetY, 19);

    printer.capsError = QStringLiteral("设备出错");
    // Marks the outputs, to show that a failed query leaves the caller's value alone.
    dpiX = dpiY = -1;
    EXPECT_FALSE(GetPrinterDpi(&printer, dpiX, dpiY, offsetX, offsetY));
    EXPECT_EQ(dpiX, -1);
    EXPECT_FALSE(GetPrinterDpi(nullptr, dpiX, dpiY, offsetX, offsetY));
}

// The last argument asks for the set-up dialog. With false and a printer installed, the settings
// go straight to the printer and no dialog runs.
TEST(SetupPrinter, WithAPrinterPushesTheSettingsAndShowsNoDialogUnlessAsked)
{
    FakePrinter printer;
    TPrintSettings settings = Settings(8, 1, QStringLiteral("A3"));
    EXPECT_TRUE(SetupPrinter(&printer, settings, false));
    EXPECT_EQ(printer.setupDialogRuns + printer.printDialogRuns, 0);
    EXPECT_EQ(printer.deviceMode.paperSize, 8);
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(settings, Settings(8, 1, QStringLiteral("A3")));
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(SetupPrinter, SetUpDialogOkReadsThePrinterBackAndCancelStops)
{
    FakePrinter printer;
    // The callback plays the user: it changes the printer as the dialog would, and its result
    // stands for OK or Cancel.
    printer.setupDialog = [](FakePrinter& p) {
        p.orientation = PrinterOrientation::Portrait;
        p.deviceMode = {11, QStringLiteral("A5")};
        return true;
    };
    TPrintSettings settings = Settings(8, 1, QStringLiteral("A3"));
    EXPECT_TRUE(SetupPrinter(&printer, settings, true));
    EXPECT_EQ(printer.setupDialogRuns, 1);
    EXPECT_EQ(settings, Settings(11, 0, QStringLiteral("A5")));

    // The printer still holds A5 portrait from the first run. Cancel must therefore not read it
    // back, or the settings would lose their A3.
    printer.setupDialog = nullptr; // Cancel
    settings = Settings(8, 1, QStringLiteral("A3"));
    EXPECT_FALSE(SetupPrinter(&printer, settings, true));
    EXPECT_EQ(settings, Settings(8, 1, QStringLiteral("A3")));
}

// With no printer installed, the print dialog opens even though no dialog was asked for, after the
// warning. The callback sets only the paper, so the orientation read back is the one the printer
// already had.
TEST(SetupPrinter, WithoutAPrinterWarnsAndOffersThePrintDialog)
{
    FakePrinter printer;
    printer.printers = 0;
    printer.printDialog = [](FakePrinter& p) {
        p.deviceMode = {9, QStringLiteral("A4")};
        return true;
    };
    TPrintSettings settings = Settings(8, 1, QStringLiteral("A3"));
    EXPECT_TRUE(SetupPrinter(&printer, settings, false));
    EXPECT_EQ(printer.printDialogRuns, 1);
    EXPECT_EQ(printer.setupDialogRuns, 0);
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("未安装打印机！")});
    EXPECT_EQ(settings, Settings(9, 1, QStringLiteral("A4"))) << "the dialog's choice is read back";

    printer.printDialog = nullptr;
    settings = Settings(8, 0, QStringLiteral("A3"));
    // Cancel gives false and leaves the settings alone, and here the set-up dialog was asked for
    // as well.
    EXPECT_FALSE(SetupPrinter(&printer, settings, true));
    EXPECT_EQ(settings, Settings(8, 0, QStringLiteral("A3")));
}

// The dialog accepts without changing anything, yet the printer ends with A3 landscape. Taken with
// the test before, this fixes the order: the settings are pushed before the dialog opens. Pushed
// afterwards, they would overwrite a paper chosen in it.
TEST(SetupPrinter, WithoutAPrinterTheDrawingsPaperGoesToTheFileWriter)
{
    FakePrinter printer;
    printer.printers = 0;
    printer.printDialog = [](FakePrinter&) { return true; };
    TPrintSettings settings = Settings(8, 1, QStringLiteral("A3"));
    EXPECT_TRUE(SetupPrinter(&printer, settings, false));
    EXPECT_EQ(printer.deviceMode.paperSize, 8);
    EXPECT_EQ(printer.orientation, PrinterOrientation::Landscape);
    // The name is left out of the check: the push never sends it, so reading back brings the
    // printer's own name.
    EXPECT_EQ(settings.paperCode, 8);
    EXPECT_EQ(settings.orientation, 1);
}

TEST(SetupPrinter, FailingPrintDialogAsksForAnotherPrinter)
{
    FakePrinter printer;
    printer.printers = 0;
    printer.dialogError = QStringLiteral("对话框出错");
    TPrintSettings settings = Settings(8, 1, QStringLiteral("A3"));
    EXPECT_FALSE(SetupPrinter(&printer, settings, false));
    // The first message is the one about no installed printer, and the second asks the user to
    // choose again.
    ASSERT_EQ(Prompts().Records().size(), 2u);
    EXPECT_EQ(Prompts().Records()[1].text, QStringLiteral("请重新选择或设置打印机！"));
    EXPECT_EQ(Prompts().Records()[1].caption, QStringLiteral("警告"));
    EXPECT_EQ(Prompts().Records()[1].icon, vkl::PromptIcon::Warning);
}

// The device's answer wins over the settings: they name A3 portrait, 297 x 420 mm, but 287 x 200
// is returned.
TEST(GetDeviceCapsMm, DeviceGivesItsDrawableSize)
{
    FakePrinter printer;
    printer.caps[vkl::DeviceCap::HorzSize] = 287;
    printer.caps[vkl::DeviceCap::VertSize] = 200;
    double width = 0, height = 0;
    GetDeviceCaps_mm(GetPrinterHandle(&printer), Settings(8, 0, QStringLiteral("A3")), width, height);
    EXPECT_EQ(width, 287);
    EXPECT_EQ(height, 200);
    EXPECT_TRUE(Prompts().Records().empty());
}

// The name alone picks the row, since every call passes number 9. A name that matches no row
// exactly, such as "A4 " with its trailing space or "Letter", gets the default 210 x 297.
// Orientation 1 swaps the two sides, so "Letter" gives 297 x 210, and any other value, like the 2
// for A6, leaves them upright.
TEST(GetDeviceCapsMm, FailingDeviceFallsBackToThePaperTable)
{
    struct Case {
        const char16_t* name;
        std::int32_t orientation;
        double width;
        double height;
    };
    const Case cases[] = {
        {u"a4", 1, 297, 210}, // no row matches a lower-case name: the default, turned
        {u"B4", 0, 250, 354}, {u"B5", 0, 182, 257},  {u"A0", 1, 1189, 841},    {u"A1", 0, 594, 841},
        {u"A2", 0, 420, 594}, {u"A3", 1, 420, 297},  {u"A5", 0, 148, 210},     {u"A6", 2, 105, 148},
        {u"", 0, 210, 297},   {u"A4 ", 0, 210, 297}, {u"Letter", 1, 297, 210},
    };
    FakePrinter printer;
    printer.capsError = QStringLiteral("读不出尺寸");
    for (const Case& c : cases) {
        // Each pass reports the failure once, so the records must be empty before it.
        Prompts().Clear();
        double width = 0, height = 0;
        GetDeviceCaps_mm(GetPrinterHandle(&printer), Settings(9, c.orientation, QString::fromUtf16(c.name)), width,
                         height);
        EXPECT_EQ(width, c.width) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(height, c.height) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("读不出尺寸,GetDeviceCaps_mm")});
    }
    // A null handle goes to the same table: A3 upright.
    double width = 0, height = 0;
    GetDeviceCaps_mm(nullptr, Settings(9, 0, QStringLiteral("A3")), width, height);
    EXPECT_EQ(width, 297);
    EXPECT_EQ(height, 420);
}

// Five names but only four numbers: A4 is listed twice, as 9 and 77, and A5 at the end has no
// number.
FakePrinter PrinterWithPapers()
{
    FakePrinter printer;
    printer.names = {QStringLiteral("Letter"), QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A4"),
                     QStringLiteral("A5")};
    printer.ids = {1, 9, 8, 77};
    return printer;
}

TEST(PaperLists, NamesAndNumbersInThePrintersOrder)
{
    FakePrinter printer = PrinterWithPapers();
    // With no count set, the fake counts its names.
    EXPECT_EQ(GetPaperCount(&printer), 5);
    EXPECT_EQ(GetPaperNames(&printer), printer.names);
    EXPECT_EQ(GetPaperIds(&printer), printer.ids);

    // The count bounds both lists; numbers are unsigned 16-bit values.
    printer.paperCount = 2;
    // Only the low 16 bits are kept: -1 becomes 0xffff and 0x10009 becomes 9. The 8 lies beyond
    // the count of 2 and is left out.
    printer.ids = {-1, 0x10009, 8};
    EXPECT_EQ(GetPaperNames(&printer), (std::vector<QString>{QStringLiteral("Letter"), QStringLiteral("A4")}));
    EXPECT_EQ(GetPaperIds(&printer), (std::vector<int>{0xffff, 9}));

    // A name slot holds 64 units and ends at its first 0 unit.
    printer.paperCount.reset();
    // 70 characters are cut to 64, and "rest" after the zero unit is dropped.
    printer.names = {QString(70, QChar(u'x')), QStringLiteral("B4") + QChar(u'\0') + QStringLiteral("rest")};
    EXPECT_EQ(GetPaperNames(&printer), (std::vector<QString>{QString(64, QChar(u'x')), QStringLiteral("B4")}));
}

// Four ways of having no list: no device mode, a failing query, a failing device mode and a
// negative count. Each must look like an empty list to the callers and stay silent.
TEST(PaperLists, UnavailablePrinterGivesNoPapers)
{
    FakePrinter noMode = PrinterWithPapers();
    noMode.hasDeviceMode = false;
    FakePrinter failing = PrinterWithPapers();
    failing.paperListError = QStringLiteral("查询出错");
    FakePrinter broken = PrinterWithPapers();
    broken.deviceModeError = QStringLiteral("锁定出错");
    FakePrinter negative = PrinterWithPapers();
    negative.paperCount = -1;
    for (FakePrinter* printer : {&noMode, &failing, &broken, &negative}) {
        // At most 0, not exactly 0, so callers have to treat a negative count as no papers too.
        EXPECT_LE(GetPaperCount(printer), 0);
        EXPECT_TRUE(GetPaperNames(printer).empty());
        EXPECT_TRUE(GetPaperIds(printer).empty());
        EXPECT_EQ(PaperIdFromName(QStringLiteral("A4"), printer), -1);
    }
    EXPECT_EQ(GetPaperCount(nullptr), 0);
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(PaperIdFromName, FirstPaperOfTheNameAndNothingBeyondTheNumbers)
{
    FakePrinter printer = PrinterWithPapers();
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A4"), &printer), 9) << "the first of two A4 papers";
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A3"), &printer), 8);
    // A5 is the fifth name and there are four numbers, so its index has no partner.
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A5"), &printer), -1) << "listed beyond the numbers";
    // The comparison is exact, including upper and lower case.
    EXPECT_EQ(PaperIdFromName(QStringLiteral("a4"), &printer), -1);
    EXPECT_EQ(PaperIdFromName(QStringLiteral("B4"), &printer), -1);
    EXPECT_EQ(PaperIdFromName(QString(), &printer), -1);
}

// A paper has the name the printer shows and a standard key. The whole list of names is searched
// before the keys, so "A3" finds the third paper, 63, although the second has the key "A3" and
// comes earlier.
TEST(PaperIdFromName, PrintersOwnNamesAreFoundByTheStandardKey)
{
    FakePrinter printer;
    printer.names = {QStringLiteral("A4 (210 x 297 mm)"), QStringLiteral("A3 (297 x 420 mm)"), QStringLiteral("A3")};
    printer.keys = {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A3Extra")};
    printer.ids = {9, 8, 63};
    // No paper is named exactly "A4", so the key of the first one decides.
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A4"), &printer), 9);
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A3"), &printer), 63) << "a paper of that name comes before a key";
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A3 (297 x 420 mm)"), &printer), 8);
    // Neither search accepts a partial match: the leading "A4" is not enough.
    EXPECT_EQ(PaperIdFromName(QStringLiteral("A4 纸"), &printer), -1) << "named and keyed differently";
}

TEST(WriteToPrintDevMode, ItsFailureMessagesCarryTheApplicationTitle)
{
    SetApplicationTitle(QStringLiteral("工地平面"));
    FakePrinter printer;
    printer.orientationError = QStringLiteral("方向出错");
    EXPECT_FALSE(WriteToPrintDevMode(&printer, Settings(8, 1)));
    // The title outlives the test, so it is set back before the ASSERT, which may leave the
    // function early. The caption was already recorded when the message appeared.
    SetApplicationTitle(QString());
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("工地平面"));
}

} // namespace
