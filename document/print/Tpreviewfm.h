// The print preview ("预览"): one drawing as it comes out of the printer, a
// page of the printer's drawable size with the drawing frame, the title and
// countersign blocks and the entities at the drawing's print scale, scaled
// to the screen by a preview zoom. From here the user zooms the view, prints
// smaller or larger (the drawing's scale in steps of 10 : 9.5), opens the
// drawing settings and prints.
//
// The preview pushes the drawing's paper and orientation into the program's
// printer, which it is given, when it is created; they stay the printer's after
// it closes. Of the drawing it writes only the scale and the modified flag.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TVklBitmap;
class TVklGra;

namespace vkl {

class IPrinter;

// What the preview runs of the main window. An empty command does what the
// preview can do alone: the drawing settings form on the previewed drawing
// for `drawingSettings`, the print command on it (RunPrint on the preview's printer)
// for `print`, nothing for `refreshView`.
struct PreviewCommands {
    // The drawing-settings command for the active drawing ("总图设置"),
    // which also refreshes the drawing's window.
    std::function<void()> drawingSettings;
    // The print command for the active drawing.
    std::function<void()> print;
    // Redraws the active drawing's window.
    std::function<void()> refreshView;
};

} // namespace vkl

class Tpreviewfm : public QDialog {
    Q_OBJECT

public:
    // The document stays the caller's and must outlive the form, and so does
    // the printer (the program's; null for none).
    Tpreviewfm(QWidget* owner, TVklGra* previewed, vkl::IPrinter* printer, vkl::PreviewCommands mainCommands = {});
    ~Tpreviewfm() override;

    // The printer's drawable page in millimetres, for the drawing's print
    // settings: as read when the preview opened, and again after the drawing
    // settings or the print dialog (where the paper may change).
    double GetPrinterPageWidth() const { return pageWidthMm_; }
    double GetPrinterPageHeight() const { return pageHeightMm_; }

    // The paint box's size: the larger of sheet and page on each axis, at
    // the preview zoom.
    void SizePaintBox();
    // Paints the page into the view bitmap at `zoom`: a grey ground the
    // paint box's size, the white page and the frame centred on it, the
    // entities of the visible layers at the drawing's scale.
    void DrawPreviewPage(double zoom);
    // The zoom that fits the printer page, and the sheet where it is larger,
    // into the scroll box inside its margins, then the paint box resized and
    // the page redrawn.
    void FitToPage();

    // Runs when the form becomes the active window, and by "整页".
    void FormActivate();

    // The off-screen page image that the paint box shows.
    const TVklBitmap& ViewBitmap() const { return *viewBitmap; }

    // Millimetres of paper per millimetre of screen; 1.0 until the first fit.
    double previewZoom = 1.0;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PaintBox;

    void BuildControls();
    QPushButton* TopButton(const char* name, const QString& caption, int left, int width);
    // Reads the printer page size (one report at most when the printer
    // cannot tell it).
    void ReadPrinterPage();
    // Millimetres to screen pixels, as the view bitmap measures.
    double ScreenPixels(double mm) const;
    // The larger of sheet and page on each axis, in millimetres.
    double AreaWidthMm() const;
    double AreaHeightMm() const;
    void Redraw();
    // The drawing's scale denominator multiplied by `times` and divided by
    // `over`, the drawing marked modified and the page redrawn.
    void StepPrintScale(double times, double over);

    void fullpagebutClick();
    void zoominshowbutClick();
    void zoomoutshowbutClick();
    void zoominbutClick();
    void zoomoutbutClick();
    void tuxingsetbutClick();
    void btnprintClick();
    void quitbutClick();
    void scboxMouseWheel(int delta);
    void paintboxPaint(QPainter& painter, const QRect& area);
    void paintboxMouseMove();

    std::unique_ptr<TVklBitmap> viewBitmap;
    TVklGra* document = nullptr;
    vkl::IPrinter* printer_ = nullptr;
    vkl::PreviewCommands commands;
    double pageWidthMm_ = 0.0;
    double pageHeightMm_ = 0.0;

    QFrame* pnlTop = nullptr;
    QPushButton* fullpagebut = nullptr;
    QPushButton* zoominshowbut = nullptr;
    QPushButton* zoomoutshowbut = nullptr;
    QPushButton* zoominbut = nullptr;
    QPushButton* zoomoutbut = nullptr;
    QPushButton* tuxingsetbut = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* quitbut = nullptr;
    QScrollArea* scbox = nullptr;
    QWidget* pageArea = nullptr;
    PaintBox* paintbox = nullptr;
    QFrame* pnlTopinv = nullptr;
    QFrame* pnlLeftinv = nullptr;
    QFrame* pnlBotinv = nullptr;
    QFrame* pnlRightinv = nullptr;
    // Shown over the page area when the page is too large to be painted.
    QLabel* lblTooLarge = nullptr;
};
