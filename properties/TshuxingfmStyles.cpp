// The property form's style controls: the colour and style buttons with
// their samples, the fill sample, the pen width's quarter-point steps, and
// the font button that every text-bearing page shares.
#include "properties/Tshuxingfm.h"

#include "document/forms/ShapeSwatch.h"
#include "document/forms/UpDownButtons.h"
#include "entities/core/CZqCusBrush.h"
#include "properties/FillStyleSamples.h"
#include "properties/PropertyNumbers.h"
#include "properties/StyleDialogs.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/Tsetstylefm.h"

#include <QColorDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <cstdint>

namespace {

// The colour dialog on the swatch's colour; OK makes the chosen one the
// swatch's.
void PickSwatchColor(QColorDialog& dialog, vkl::ShapeSwatch& swatch)
{
    std::int32_t colour = swatch.BrushColor();
    if (vkl::ChooseColour(dialog, colour))
        swatch.SetBrushColor(colour);
}

} // namespace

void Tshuxingfm::ConnectStyleControls()
{
    connect(TabSheet1->btnLineColor, &QPushButton::clicked, this, &Tshuxingfm::btnLineColorClick);
    connect(TabSheet1->btnBrushColor, &QPushButton::clicked, this, &Tshuxingfm::btnBrushColorClick);
    connect(TabSheet1->btnLintStyle, &QPushButton::clicked, this, &Tshuxingfm::btnLintStyleClick);
    connect(TabSheet1->btnBrushStyle, &QPushButton::clicked, this, &Tshuxingfm::btnBrushStyleClick);
    // The arrows step the width whatever their own position, which only
    // their hidden companion shows.
    connect(TabSheet1->udLinew->UpButton(), &QToolButton::clicked, this, [this] { udLinewChangingEx(1); });
    connect(TabSheet1->udLinew->DownButton(), &QToolButton::clicked, this, [this] { udLinewChangingEx(-1); });
    TabSheet1->pbbrush->installEventFilter(this);
}

bool Tshuxingfm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabSheet1->pbbrush && event->type() == QEvent::Paint) {
        pbbrushPaint();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tshuxingfm::btnLineColorClick()
{
    PickSwatchColor(*Colordlg, *TabSheet1->Shapepencolor);
}

void Tshuxingfm::btnBrushColorClick()
{
    PickSwatchColor(*Colordlg, *TabSheet1->Shapebrushcolor);
}

void Tshuxingfm::btnLintStyleClick()
{
    Tsetstylefm chooser(this);
    chooser.PrepareLineStyle(TabSheet1->Shapepenstyle->PenStyle());
    if (chooser.exec() == QDialog::Accepted)
        TabSheet1->Shapepenstyle->SetPenStyle(chooser.GetSelectedStyle());
}

void Tshuxingfm::btnBrushStyleClick()
{
    Tsetstylefm chooser(this);
    chooser.PrepareFillStyle(FBrushStyle);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The chooser's brush, or none for a plain style, replaces the form's.
    FCusBrush = std::move(chooser.FCusBrush);
    FBrushStyle = chooser.GetSelectedStyle();
    TabSheet1->pbbrush->update();
}

void Tshuxingfm::pbbrushPaint()
{
    QWidget* sample = TabSheet1->pbbrush;
    QPainter painter(sample);
    const int w = sample->width() - 2;
    const int h = sample->height() - 2;
    vkl::PaintFillSample(painter, QRect(1, 1, w, h), FBrushStyle, vkl::FillSampleLook());
}

void Tshuxingfm::udLinewChangingEx(int direction)
{
    const float width = vkl::StepQuarterPoints(vkl::LenientFloat(TabSheet1->edtLinewidth->text()), direction);
    TabSheet1->edtLinewidth->setText(QString::number(static_cast<double>(width), 'g', 15));
}

void Tshuxingfm::mtextfontbutClick()
{
    vkl::EditScreenFont(FFontRec, this);
}
