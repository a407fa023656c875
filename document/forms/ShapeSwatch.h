// A small rectangle that shows a style setting: filled with a colour (the
// colour swatches of a dialog) and outlined with a pen of a pen style and
// colour (the line-style swatches), square-cornered or rounded. Colours are
// the program's 0x00BBGGRR values, pen styles the program's codes (0 solid
// ... 5 no line).
#pragma once

#include <QPen>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace vkl {

class ShapeSwatch : public QWidget {
    Q_OBJECT

public:
    ShapeSwatch(const QString& name, QWidget* parent = nullptr);

    std::int32_t BrushColor() const { return brushColor_; }
    void SetBrushColor(std::int32_t colour);
    std::int32_t PenStyle() const { return penStyle_; }
    void SetPenStyle(std::int32_t style);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width);
    std::int32_t PenColor() const { return penColor_; }
    void SetPenColor(std::int32_t colour);
    // Rounded corners, as the samples of line styles have.
    bool Rounded() const { return rounded_; }
    void SetRounded(bool rounded);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPen OutlinePen() const;
    void PaintRounded(QPainter& painter) const;

    std::int32_t brushColor_ = 0xFFFFFF;
    std::int32_t penStyle_ = 0;
    int penWidth_ = 1;
    std::int32_t penColor_ = 0;
    bool rounded_ = false;
};

} // namespace vkl
