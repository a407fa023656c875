/*
 * Fills a combo box with one custom entry followed by a fixed table of colours, each row carrying
 * its colour value as item data. A colour set from code is looked for in the table first and
 * otherwise written into the custom entry. A pick by the user goes through OnActivated, which may
 * first ask for a colour and then emits colorChosen. Both paths record the settled row in
 * lastIndex_, so that a cancelled question can return to it.
 */
#include "document/forms/ColorComboBox.h"

#include "foundation/draw/GdiHelpers.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace vkl {

namespace {

constexpr int CustomIndex = 0;
constexpr int DroppedRows = 16;
constexpr int SwatchWidth = 16;
constexpr int SwatchHeight = 12;

// Red lands in the low byte: Rgb(166, 202, 240) gives 0xF0CAA6.
constexpr std::int32_t Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// Built unsigned, because 0x80000000 does not fit a signed 32-bit integer; index 5 gives the bits
// 0x80000005, a negative value once cast.
constexpr std::int32_t SystemColour(int index)
{
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index));
}

struct NamedColour {
    std::int32_t value;
    const char16_t* name;
};

// Standard, extended and system colours, in the order they are listed.
const NamedColour Colours[] = {
    {Rgb(0, 0, 0), u"黑色"},
    {Rgb(128, 0, 0), u"栗色"},
    {Rgb(0, 128, 0), u"绿色"},
    {Rgb(128, 128, 0), u"橄榄色"},
    {Rgb(0, 0, 128), u"藏青色"},
    {Rgb(128, 0, 128), u"紫色"},
    {Rgb(0, 128, 128), u"青色"},
    {Rgb(128, 128, 128), u"灰色"},
    {Rgb(192, 192, 192), u"银色"},
    {Rgb(255, 0, 0), u"红色"},
    {Rgb(0, 255, 0), u"酸橙色"},
    {Rgb(255, 255, 0), u"黄色"},
    {Rgb(0, 0, 255), u"蓝色"},
    {Rgb(255, 0, 255), u"紫红色"},
    {Rgb(0, 255, 255), u"浅绿色"},
    {Rgb(255, 255, 255), u"白色"},
    {Rgb(192, 220, 192), u"钱绿色"},
    {Rgb(166, 202, 240), u"天蓝色"},
    {Rgb(255, 251, 240), u"乳白色"},
    {Rgb(160, 160, 164), u"中灰色"},
    {SystemColour(0), u"滚动条"},
    {SystemColour(1), u"桌面"},
    {SystemColour(2), u"活动标题栏"},
    {SystemColour(3), u"非活动标题栏"},
    {SystemColour(4), u"菜单"},
    {SystemColour(5), u"窗口背景"},
    {SystemColour(6), u"窗口边框"},
    {SystemColour(7), u"菜单文字"},
    {SystemColour(8), u"窗口文字"},
    {SystemColour(9), u"标题栏文字"},
    {SystemColour(10), u"活动边框"},
    {SystemColour(11), u"非活动边框"},
    {SystemColour(12), u"应用程序工作区"},
    {SystemColour(13), u"选中项"},
    {SystemColour(14), u"选中项文字"},
    {SystemColour(15), u"按钮表面"},
    {SystemColour(16), u"按钮阴影"},
    {SystemColour(17), u"灰色文字"},
    {SystemColour(18), u"按钮文字"},
    {SystemColour(19), u"非活动标题栏文字"},
    {SystemColour(20), u"按钮高光"},
    {SystemColour(21), u"三维深阴影"},
    {SystemColour(22), u"三维亮色"},
    {SystemColour(23), u"提示文字"},
    {SystemColour(24), u"提示背景"},
    {SystemColour(26), u"热点项"},
    {SystemColour(27), u"活动标题栏渐变"},
    {SystemColour(28), u"非活动标题栏渐变"},
    {SystemColour(29), u"菜单高亮"},
    {SystemColour(30), u"菜单栏"},
};

QIcon Swatch(std::int32_t colour)
{
    QPixmap pixmap(SwatchWidth, SwatchHeight);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel pen makes drawRect cover one pixel more than the width and height it is given,
    // so one is taken off to keep the right and bottom border inside the pixmap.
    painter.drawRect(0, 0, SwatchWidth - 1, SwatchHeight - 1);
    return QIcon(pixmap);
}

} // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(DroppedRows);
    setIconSize(QSize(SwatchWidth, SwatchHeight));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addItem(Swatch(0), QStringLiteral("自定义..."), QVariant::fromValue<std::int32_t>(0));
    for (const NamedColour& c : Colours)
        addItem(Swatch(c.value), QString::fromUtf16(c.name), QVariant::fromValue<std::int32_t>(c.value));
    // The names are longer than the box is wide: the list shows them whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + SwatchWidth * 2);
    pickColor = [](const QColor& initial, QWidget* owner) {
        return QColorDialog::getColor(initial, owner, QStringLiteral("颜色"));
    };
    // The activated signal comes from the user's picks only, even when the row stays the same. So
    // SetSelected emits no colorChosen, and picking the custom row again asks for a colour again.
    connect(this, &QComboBox::activated, this, &ColorComboBox::OnActivated);
}

void ColorComboBox::SetSelected(std::int32_t colour)
{
    // The search starts after the custom row, so a colour in the table selects its named row even
    // when the custom entry holds the same value.
    for (int i = CustomIndex + 1; i < count(); ++i) {
        if (itemData(i).value<std::int32_t>() == colour) {
            setCurrentIndex(i);
            lastIndex_ = i;
            return;
        }
    }
    SetCustomColor(colour);
    setCurrentIndex(CustomIndex);
    lastIndex_ = CustomIndex;
}

std::int32_t ColorComboBox::Selected() const
{
    // With no current row (-1) the custom entry's colour is the answer.
    const int index = currentIndex() < 0 ? CustomIndex : currentIndex();
    return itemData(index).value<std::int32_t>();
}

void ColorComboBox::OnActivated(int index)
{
    if (index == CustomIndex) {
        // The box already stands on the custom row here, so Selected() offers the custom colour
        // held so far as the starting one, not the colour of the row left. An empty pickColor
        // counts as a cancel.
        const QColor chosen = pickColor ? pickColor(ToQColor(Selected()), this) : QColor();
        if (!chosen.isValid()) {
            setCurrentIndex(lastIndex_);
            return;
        }
        SetCustomColor(FromQColor(chosen));
    }
    // Recorded before the signal, so a slot that calls SetSelected has the last word on the row to
    // return to.
    lastIndex_ = index;
    Q_EMIT colorChosen(Selected());
}

void ColorComboBox::SetCustomColor(std::int32_t colour)
{
    setItemIcon(CustomIndex, Swatch(colour));
    setItemData(CustomIndex, QVariant::fromValue<std::int32_t>(colour));
}

} // namespace vkl
