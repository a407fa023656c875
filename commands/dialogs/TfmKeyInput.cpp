/*
 * Builds a small hidden panel with two edits and a hint line, and positions it near a point of its
 * parent. The constructor fixes the look and the size; after that the caller shows the panel,
 * moves it with PlaceNear and marks each edit as active or not with SetStageActive. PlaceNear
 * relies on the size the constructor has set.
 */
#include "commands/dialogs/TfmKeyInput.h"

#include "commands/dialogs/ToolDialogSupport.h"
#include "foundation/draw/GdiHelpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int FontPixels = 11;
// These colours keep red in the low byte, so they go through vkl::ToQColor before they reach a
// palette.
constexpr std::int32_t Red = 0x0000FF;
constexpr std::int32_t White = 0xFFFFFF;
// The system's application-workspace colour.
constexpr std::int32_t AppWorkSpace = 0xABABAB;

QLabel* Label(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    QLabel* label = vkl::AddLabel(name, text, x, y, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLineEdit* Edit(const char* name, const QRect& geometry, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

TfmKeyInput::TfmKeyInput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmKeyInput"));
    setWindowTitle(QStringLiteral("fmKeyInput"));
    // The font is set before the labels are made, because each label is sized to its text as it is
    // added.
    vkl::SetDialogFont(this, QStringLiteral("Tahoma"), FontPixels);
    // The button-face colour of a panel, whatever colour the drawing area
    // beneath has.
    QPalette face = palette();
    face.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // Display only: no focus for the box or anything in it, and the pointer
    // acts on the drawing beneath as if the box were not there.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    lbl1 = Label("lbl1", QStringLiteral("输入长度："), 0, 4, this);
    lbl2 = Label("lbl2", QStringLiteral("输入角度："), 0, 26, this);
    lbl3 = Label("lbl3", QStringLiteral("回车键确认，Esc键撤销"), 8, 45, this);
    QPalette red = lbl3->palette();
    red.setColor(QPalette::WindowText, vkl::ToQColor(Red));
    lbl3->setPalette(red);
    edtLength = Edit("edtLength", QRect(60, 0, 87, 22), this);
    edtAngle = Edit("edtAngle", QRect(60, 23, 87, 19), this);

    // The box is as large as its controls.
    resize(childrenRect().bottomRight().x() + 1, childrenRect().bottomRight().y() + 1);
    // An explicit hide keeps the box hidden when its parent is shown later; otherwise Qt would
    // show it along with the parent.
    hide();
}

// Each axis flips on its own. With a gap of 10, a box 147 wide and an area 400 wide, a point at x
// 395 would put the right edge at 552, so the box goes to 395 - 10 - 147 = 238.
void TfmKeyInput::PlaceNear(const QPoint& point, int gap)
{
    QPoint topLeft = point + QPoint(gap, gap);
    if (const QWidget* area = parentWidget()) {
        if (topLeft.x() + width() > area->width())
            topLeft.setX(point.x() - gap - width());
        if (topLeft.y() + height() > area->height())
            topLeft.setY(point.y() - gap - height());
        // A flipped box can land left of or above the area when the area is small; it is then held
        // at 0.
        topLeft.setX(std::max(0, topLeft.x()));
        topLeft.setY(std::max(0, topLeft.y()));
    }
    move(topLeft);
    raise();
}

// Changes only the edit it is given, so moving to the other stage takes two calls, one for each
// edit.
void TfmKeyInput::SetStageActive(QLineEdit* edit, bool active)
{
    if (!edit)
        return;
    edit->setReadOnly(!active);
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, vkl::ToQColor(active ? White : AppWorkSpace));
    edit->setPalette(colours);
}
