// The main window's view, print and export commands, on the active drawing
// (none does anything without one): zoom in ("放大", by 0.9) and out ("缩小",
// by 1/0.9) about the centre of the visible part, the whole sheet and back to
// the zoom before it, the pick frames of every entity on or off (the button
// shows the switch), the drawing settings, the print preview, printing,
// picture export and the picture copy of the selection.
#pragma once

#include "app/IMainFrame.h"
#include "app/MainCommandTable.h"

class QFileDialog;
class QToolButton;

namespace vkl {

class ViewPrintController {
public:
    // Installs the commands' handlers; `pickFrames` is the tool bar's
    // pick-frame switch.
    ViewPrintController(IMainFrame& frame, MainCommandTable& commands, QToolButton& pickFrames);

private:
    void ZoomBy(double factor);
    void FillForm();
    void PreviousZoom();
    void TogglePickFrames();
    void DrawingSettings();
    void Preview();
    // The drawing's paper and orientation into the program's printer, the
    // print dialog (a PDF file where no printer is installed), then one page:
    // the frame and blocks at sheet scale, the entities at the drawing's
    // scale, the job titled with the application's title.
    void Print();
    // Exports the sheet as a picture file chosen in the export dialog.
    void ExportPicture();
    void CopyAsPicture();

    IMainFrame& frame_;
    QToolButton& pickFrames_;
    // The export dialog: EMF, BMP, JPEG, PNG, GIF or TIFF.
    QFileDialog* exportDialog_ = nullptr;
};

} // namespace vkl
