/*
 * Stands between the drawings' print settings and the printer object, turning most printer
 * exceptions into a false result, an empty list or a message. SetupPrinter is the hub: it probes
 * the printer, pushes the settings in, may run a dialog and reads the outcome back into the same
 * settings. The paper queries fetch names, keys and numbers as separate lists that are matched by
 * position, so their order must stay untouched. The caller's printer holds all the state that
 * lasts between calls.
 */
#include "document/print/PrinterLayer.h"

#include "document/print/QtPrinter.h"
#include "foundation/base/ApplicationTitle.h"
#include "foundation/base/Prompt.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Units of the printer's fixed-size name fields.
constexpr qsizetype FormNameUnits = 32;
constexpr qsizetype PaperNameUnits = 64;

QString ErrorText(const std::exception& error)
{
    return QString::fromStdString(error.what());
}

// A plain message with the application's title, as the printer routines
// report their failures.
void ShowPrinterMessage(const QString& text)
{
    vkl::ShowMessage(text, ApplicationTitle(), vkl::PromptIcon::Information);
}

void ShowPrinterWarning(const QString& text)
{
    vkl::ShowMessage(text, QStringLiteral("警告"), vkl::PromptIcon::Warning);
}

// A name from a fixed field: up to its first 0 unit, at most `units` units.
QString FieldText(const QString& text, qsizetype units)
{
    const qsizetype end = text.indexOf(QChar(u'\0'));
    // With a limit of 32, "A4", a 0 unit and leftover text give "A4"; a 40-unit name without a 0
    // unit is cut to 32.
    return text.left(std::min(end < 0 ? text.size() : end, units));
}

// A paper list of the printer, `count` entries at most, or empty when the
// printer holds no paper choice or cannot give the list.
template <typename List, typename Query> List PaperList(vkl::IPrinter* printer, int count, Query query)
{
    // GetPaperCount may pass on a negative number, which must not reach the size_t conversion
    // below.
    if (count <= 0)
        return {};
    List list;
    try {
        vkl::TPrinterDeviceMode mode;
        if (!printer->GetDeviceMode(mode))
            return {};
        list = query(*printer);
    } catch (const std::exception&) {
        return {};
    }
    // Only a surplus is cut. A list shorter than `count` stays short, so callers must check an
    // index against the list they use it on.
    if (list.size() > static_cast<size_t>(count))
        list.resize(static_cast<size_t>(count));
    return list;
}

std::vector<QString> PaperTexts(std::vector<QString> texts)
{
    // Entries are shortened but never dropped, even when empty, which keeps each text at the
    // position of its paper number.
    for (QString& text : texts)
        text = FieldText(text, PaperNameUnits);
    return texts;
}

std::vector<QString> GetPaperKeys(vkl::IPrinter* printer)
{
    return PaperTexts(PaperList<std::vector<QString>>(printer, GetPaperCount(printer),
                                                      [](vkl::IPrinter& p) { return p.PaperKeys(); }));
}

void SetPrinterOrientation(vkl::IPrinter* printer, std::int32_t orientation)
{
    if (orientation == PrintOrientationLandscape)
        printer->SetOrientation(vkl::PrinterOrientation::Landscape);
    else if (orientation == PrintOrientationPortrait)
        printer->SetOrientation(vkl::PrinterOrientation::Portrait);
}

struct PaperRow {
    const char16_t* name;
    double widthMm;
    double heightMm;
};

// Portrait sizes of the papers the fallback knows by name.
constexpr PaperRow PaperTable[] = {
    {u"A0", 841, 1189}, {u"A1", 594, 841}, {u"A2", 420, 594}, {u"A3", 297, 420}, {u"A4", 210, 297},
    {u"A5", 148, 210},  {u"A6", 105, 148}, {u"B4", 250, 354}, {u"B5", 182, 257},
};

} // namespace

namespace vkl {

PrinterLayer::PrinterLayer() : printer_(std::make_unique<QtPrinter>()) {}

PrinterLayer::~PrinterLayer() = default;

} // namespace vkl

vkl::IDeviceContext* GetPrinterHandle(vkl::IPrinter* printer)
{
    return printer != nullptr ? &printer->Handle() : nullptr;
}

bool GetPrinterDpi(vkl::IPrinter* printer, double& dpiX, double& dpiY, double& offsetX, double& offsetY)
{
    const vkl::IDeviceContext* dc = GetPrinterHandle(printer);
    if (dc == nullptr)
        return false;
    try {
        // The order matters to callers on failure: if the vertical resolution throws, only dpiX
        // has been overwritten.
        dpiX = dc->GetDeviceCaps(vkl::DeviceCap::LogPixelsX);
        dpiY = dc->GetDeviceCaps(vkl::DeviceCap::LogPixelsY);
        offsetX = dc->GetDeviceCaps(vkl::DeviceCap::PhysicalOffsetX);
        offsetY = dc->GetDeviceCaps(vkl::DeviceCap::PhysicalOffsetY);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool PrinterInstalled(vkl::IPrinter* printer)
{
    if (printer != nullptr && printer->PrinterCount() > 0) {
        double dpiX = 0, dpiY = 0, offsetX = 0, offsetY = 0;
        // A printer that is installed but does not answer gives false without a message; the
        // warning below is for a null printer or a count of zero.
        return GetPrinterDpi(printer, dpiX, dpiY, offsetX, offsetY);
    }
    ShowPrinterWarning(QStringLiteral("未安装打印机！"));
    return false;
}

bool WriteToPrintDevMode(vkl::IPrinter* printer, const TPrintSettings& settings)
{
    if (printer == nullptr)
        return false;
    try {
        // Done before the paper number is looked at, so a drawing without a paper choice still
        // gets its orientation.
        SetPrinterOrientation(printer, settings.orientation);
    } catch (const std::exception& error) {
        ShowPrinterMessage(ErrorText(error) + QStringLiteral(",WriteToPrintDevMode1"));
        return false;
    }
    if (settings.paperCode == PaperCodeNone)
        return false;
    try {
        // The driver goes by the number alone; the name is never pushed.
        printer->SetDevicePaperSize(static_cast<std::int16_t>(settings.paperCode));
    } catch (const std::exception& error) {
        ShowPrinterMessage(ErrorText(error) + QStringLiteral(",WriteToPrintDevMode2"));
        return false;
    }
    return true;
}

void ReadPrintSettings(vkl::IPrinter* printer, TPrintSettings& settings)
{
    if (printer == nullptr)
        return;
    // Orientation and paper are read in separate try blocks, so a failure of the first does not
    // keep the second from being read.
    try {
        settings.orientation = printer->Orientation() == vkl::PrinterOrientation::Landscape ? PrintOrientationLandscape
                                                                                            : PrintOrientationPortrait;
    } catch (const std::exception&) {
        // The orientation keeps its value.
    }
    try {
        vkl::TPrinterDeviceMode mode;
        // When the printer holds no paper, the number and name in `settings` stay as the caller
        // passed them; they are replaced only as a pair.
        if (printer->GetDeviceMode(mode)) {
            settings.paperCode = mode.paperSize;
            settings.paperName = FieldText(mode.formName, FormNameUnits);
        }
    } catch (const std::exception& error) {
        ShowPrinterMessage(ErrorText(error));
    }
}

bool SetupPrinter(vkl::IPrinter* printer, TPrintSettings& settings, bool showDialog)
{
    if (printer == nullptr)
        return false;
    if (PrinterInstalled(printer)) {
        // The result is ignored on purpose of flow: false also comes back for settings without a
        // paper number, and that does not stop the print.
        WriteToPrintDevMode(printer, settings);
        if (!showDialog)
            return true;
        if (!printer->ExecSetupDialog(nullptr))
            return false;
        ReadPrintSettings(printer, settings);
        return true;
    }
    // No printer: the print dialog offers a PDF file. The drawing's paper
    // goes in first, so that the file gets the drawing's paper and
    // orientation rather than whatever the printer held.
    WriteToPrintDevMode(printer, settings);
    // This dialog runs whatever `showDialog` says, so a caller that passed false may still have
    // had the user asked; RunPrint allows for that.
    try {
        if (!printer->ExecPrintDialog(nullptr))
            return false;
        ReadPrintSettings(printer, settings);
    } catch (const std::exception&) {
        ShowPrinterWarning(QStringLiteral("请重新选择或设置打印机！"));
        return false;
    }
    return true;
}

void GetDeviceCaps_mm(const vkl::IDeviceContext* dc, const TPrintSettings& settings, double& widthMm, double& heightMm)
{
    try {
        // Thrown here to be caught just below, so a missing device takes the same path as a
        // failing one: message first, then the paper table.
        if (dc == nullptr)
            throw vkl::PrinterError(QStringLiteral("没有打印机设备"));
        // If the height fails after the width was read, the table values below overwrite both, so
        // the two never come from different sources.
        widthMm = dc->GetDeviceCaps(vkl::DeviceCap::HorzSize);
        heightMm = dc->GetDeviceCaps(vkl::DeviceCap::VertSize);
        return;
    } catch (const std::exception& error) {
        ShowPrinterMessage(ErrorText(error) + QStringLiteral(",GetDeviceCaps_mm"));
    }
    // A4 portrait stands unless the name matches a row.
    widthMm = 210;
    heightMm = 297;
    for (const PaperRow& row : PaperTable) {
        // The whole name must match, including case: "A3" is found, "a3" is not and keeps the A4
        // size.
        if (settings.paperName == QStringView(row.name)) {
            widthMm = row.widthMm;
            heightMm = row.heightMm;
            break;
        }
    }
    // Only table sizes are turned, since the device's own values returned earlier. "A3" in
    // landscape goes from 297 x 420 to 420 x 297.
    if (settings.orientation == PrintOrientationLandscape)
        std::swap(widthMm, heightMm);
}

int GetPaperCount(vkl::IPrinter* printer)
{
    if (printer == nullptr)
        return 0;
    try {
        vkl::TPrinterDeviceMode mode;
        // A printer without a paper choice counts as having no papers, even if it could list some.
        if (!printer->GetDeviceMode(mode))
            return 0;
        return printer->PaperCount();
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<QString> GetPaperNames(vkl::IPrinter* printer)
{
    return PaperTexts(PaperList<std::vector<QString>>(printer, GetPaperCount(printer),
                                                      [](vkl::IPrinter& p) { return p.PaperNames(); }));
}

std::vector<int> GetPaperIds(vkl::IPrinter* printer)
{
    std::vector<int> ids =
        PaperList<std::vector<int>>(printer, GetPaperCount(printer), [](vkl::IPrinter& p) { return p.PaperIds(); });
    // The driver's paper numbers are unsigned 16-bit values.
    for (int& id : ids)
        id &= 0xffff;
    // Masking keeps 9 as 9 and turns -1 into 65535, so no listed number can be mistaken for the -1
    // by which PaperIdFromName says "not found".
    return ids;
}

// Finds the position of the name among the names, then among the keys, and takes the number at
// that position. With names "Letter", "A4 (210 x 297 mm)", keys "Letter", "A4" and numbers 1, 9,
// the name "A4" misses the names, matches key 1 and gives 9.
int PaperIdFromName(const QString& name, vkl::IPrinter* printer)
{
    const auto indexOf = [&](const std::vector<QString>& texts) {
        const auto found = std::find(texts.begin(), texts.end(), name);
        return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
    };
    int index = indexOf(GetPaperNames(printer));
    // Papers without a standard name have an empty key, so an empty `name` would otherwise pick
    // the first of them.
    if (index < 0 && !name.isEmpty())
        index = indexOf(GetPaperKeys(printer));
    if (index < 0)
        return -1;
    const std::vector<int> ids = GetPaperIds(printer);
    // The numbers come from a query of their own, which may fail or return fewer entries than the
    // names, hence the bounds check.
    return static_cast<size_t>(index) < ids.size() ? ids[static_cast<size_t>(index)] : -1;
}
