// A colour chooser in a drop-down list: the standard and extended colours and
// the system colours, each with a swatch and its name, and a custom colour
// that the colour dialog picks. Colours are the program's 0x00BBGGRR values
// (system colours have the top bit set and their index in the low byte).
#pragma once

#include <QColor>
#include <QComboBox>

#include <cstdint>
#include <functional>

namespace vkl {

class ColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ColorComboBox(QWidget* parent = nullptr);

    // Selects the entry of the colour; a colour the list lacks becomes the
    // custom colour.
    void SetSelected(std::int32_t colour);
    std::int32_t Selected() const;

    // How the custom entry asks for a colour (the colour dialog unless a test
    // replaces it); an invalid result keeps the previous choice.
    std::function<QColor(const QColor& initial, QWidget* parent)> pickColor;

Q_SIGNALS:
    void colorChosen(std::int32_t colour);

private:
    void OnActivated(int index);
    void SetCustomColor(std::int32_t colour);

    int lastIndex_ = 0;
};

} // namespace vkl
