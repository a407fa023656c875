/*
 * Shows eight black sample swatches in a grid three wide and hands the picked fill-style code to
 * whoever opened the dialog. A press runs the swatch's callback, which looks up the code, stores
 * it in chosenStyle and accepts the dialog. Accepting, cancelling and the close button all lead to
 * done, which copies chosenStyle through resultTarget. The opener therefore has to set
 * resultTarget before the dialog closes and keep the integer alive until then.
 */
#include "document/forms/Tbrushstylefm.h"

#include "foundation/draw/HatchPatterns.h"

#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

constexpr int SwatchWidth = 33;
constexpr int SwatchHeight = 25;
constexpr int SwatchGap = 8;
constexpr int Columns = 3;
constexpr int FirstHatchCode = 2;
constexpr int NoFillCode = 1;
constexpr int SolidCode = 0;

// Swatch i + 1 shows fill-style code SwatchCodes[i].
constexpr std::array<std::int32_t, 8> SwatchCodes = {0, 1, 5, 4, 2, 3, 7, 6};

// One swatch: a rounded rectangle filled in black with its style. A press
// of any button picks it.
class BrushSwatch : public QWidget {
public:
    BrushSwatch(std::int32_t code, std::function<void()> onPress, QWidget* parent)
        : QWidget(parent), code_(code), onPress_(std::move(onPress))
    {
        setFixedSize(SwatchWidth, SwatchHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        // Codes 0 and 1 are solid and empty; the rest are hatches, numbered from 0 for HatchBrush.
        // Swatch 3 has code 5, so it asks for hatch 3.
        if (code_ == SolidCode)
            painter.setBrush(Qt::black);
        else if (code_ == NoFillCode)
            painter.setBrush(Qt::NoBrush);
        else
            painter.setBrush(vkl::HatchBrush(code_ - FirstHatchCode, qRgb(0, 0, 0), qRgb(255, 255, 255)));
        // The shorter side sets the corner: 25 / 4 gives 6 pixels. The rectangle is one pixel
        // smaller each way because the outline falls on its right and bottom edge and would
        // otherwise be cut off.
        const int radius = std::min(width(), height()) / 4;
        painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), radius, radius);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        onPress_();
    }

private:
    std::int32_t code_;
    std::function<void()> onPress_;
};

} // namespace

Tbrushstylefm::Tbrushstylefm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("brushstylefm"));
    setWindowTitle(QStringLiteral("填充样式"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    pnlbrushstyle = new QFrame(this);
    pnlbrushstyle->setObjectName(QStringLiteral("pnlbrushstyle"));
    pnlbrushstyle->setFrameShape(QFrame::Panel);
    pnlbrushstyle->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(pnlbrushstyle);
    grid->setContentsMargins(SwatchGap, SwatchGap, SwatchGap, SwatchGap);
    grid->setSpacing(SwatchGap);
    for (int i = 0; i < static_cast<int>(shpbrushstyle.size()); ++i) {
        // Swatches count from 1, array positions from 0: i = 4 is swatch 5, code 2, in grid row 1,
        // column 1. The lambda copies the number, since i is gone when the press comes.
        const int swatch = i + 1;
        auto* shape = new BrushSwatch(
            SwatchCodes[static_cast<size_t>(i)], [this, swatch] { shpbrushstyleMouseDown(swatch); }, pnlbrushstyle);
        shape->setObjectName(QStringLiteral("shpbrushstyle%1").arg(swatch));
        grid->addWidget(shape, i / Columns, i % Columns);
        shpbrushstyle[static_cast<size_t>(i)] = shape;
    }
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlbrushstyle);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::int32_t Tbrushstylefm::SwatchStyle(int swatch)
{
    if (swatch < 1 || swatch > static_cast<int>(SwatchCodes.size()))
        return -1;
    return SwatchCodes[static_cast<size_t>(swatch - 1)];
}

void Tbrushstylefm::shpbrushstyleMouseDown(int swatch)
{
    const std::int32_t code = SwatchStyle(swatch);
    if (code < 0)
        return;
    chosenStyle = code;
    accept();
}

void Tbrushstylefm::done(int result)
{
    // The target is written first, so it already holds the choice when QDialog::done ends exec()
    // and emits its signals.
    FormClose();
    QDialog::done(result);
}

void Tbrushstylefm::FormClose()
{
    if (resultTarget)
        *resultTarget = chosenStyle;
}
