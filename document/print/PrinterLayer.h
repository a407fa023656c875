// The program's only access to the printer: whether one is installed, its
// resolution, pushing a drawing's paper choice into the printer and reading
// the printer's choice back, the drawable page size in millimetres (with a
// table of paper sizes when the printer cannot say), and the printer's
// papers.
//
// Every routine works on the printer it is given; callers pass the program's
// printer, which they were handed. Where a routine reports a printer failure, the message is
// the failure's text, a comma and the routine's name with the number of the
// step that failed (",WriteToPrintDevMode1").
#pragma once

#include "document/TPrintSettings.h"
#include "document/print/IPrinter.h"

#include <QString>

#include <memory>
#include <vector>

namespace vkl {

// The one printer of the program, shared by every drawing: the printer, the
// paper and the orientation chosen in a dialog hold for every later print
// until something changes them. The application makes the layer at start-up
// (the system's default printer, Qt's PDF writer when none is installed),
// hands its printer to the main window, which passes it to the forms that
// print, and ends the layer before the application object goes.
class PrinterLayer {
public:
    PrinterLayer();
    ~PrinterLayer();
    PrinterLayer(const PrinterLayer&) = delete;
    PrinterLayer& operator=(const PrinterLayer&) = delete;

    IPrinter* Printer() const { return printer_.get(); }

private:
    std::unique_ptr<IPrinter> printer_;
};

} // namespace vkl

// The printer's device context (null without a printer).
vkl::IDeviceContext* GetPrinterHandle(vkl::IPrinter* printer);
// Resolution in dots per inch and the offsets of the drawable area in
// device pixels; false when the printer cannot say (the values read before
// the failure stay written).
bool GetPrinterDpi(vkl::IPrinter* printer, double& dpiX, double& dpiY, double& offsetX, double& offsetY);
// True when a printer is installed and answers; without one it says so
// ("未安装打印机！") and gives false.
bool PrinterInstalled(vkl::IPrinter* printer);
// Pushes the orientation (0 portrait, 1 landscape, any other value leaves it)
// and the paper number into the printer. True when the paper step ran; false
// for paper number -1 (the orientation is still set) and after a failure.
bool WriteToPrintDevMode(vkl::IPrinter* printer, const TPrintSettings& settings);
// Reads the printer's orientation, paper number and paper name into `settings`.
void ReadPrintSettings(vkl::IPrinter* printer, TPrintSettings& settings);
// Pushes the settings and, when asked, runs the printer set-up dialog; true
// when printing may go on. Without a printer it runs the print dialog, where
// a PDF file can be chosen, and reads the printer's choice back.
bool SetupPrinter(vkl::IPrinter* printer, TPrintSettings& settings, bool showDialog);
// The device's drawable size in millimetres; when the device cannot say, the
// size of the settings' paper (by name: A0-A6, B4, B5, else A4), turned for
// landscape.
void GetDeviceCaps_mm(const vkl::IDeviceContext* dc, const TPrintSettings& settings, double& widthMm, double& heightMm);
// The printer's papers: their number (0 or less for none), names and paper
// numbers in the printer's order.
int GetPaperCount(vkl::IPrinter* printer);
std::vector<QString> GetPaperNames(vkl::IPrinter* printer);
std::vector<int> GetPaperIds(vkl::IPrinter* printer);
// The paper number of the first paper named `name`; when no paper has that
// name, of the first whose standard key is `name` ("A4" finds a printer's
// "A4 (210 x 297 mm)"); -1 when none does or the printer lists no number
// for it.
int PaperIdFromName(const QString& name, vkl::IPrinter* printer);
