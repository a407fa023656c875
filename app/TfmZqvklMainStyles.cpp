// The main window's style commands: the tool bar group that restyles every
// selected entity of the active drawing at once (line style, line colour,
// line width, fill style and pattern, fill colour, font).
#include "app/TUpDown.h"
#include "app/TfmZqvklMain.h"
#include "commands/window/TScrollBox.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/core/CZqCusBrush.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/PenDashes.h"
#include "properties/PropertyNumbers.h"
#include "properties/StyleDialogs.h"
#include "properties/Tsetstylefm.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <functional>

namespace {

// The line-style list: its width, the height of an item and how many items
// it shows before it scrolls.
constexpr int PenStyleListWidth = 80;
constexpr int PenStyleItemHeight = 16;
constexpr int PenStyleListRows = 13;
constexpr int PenStyleNoLine = 5;

// The list's item colours: the chosen one and the others.
constexpr std::int32_t ChosenItemColour = 10006515; // RGB 243, 175, 152
constexpr std::int32_t ItemColour = 16120062;       // RGB 254, 248, 245
// Start colour of the colour dialog.
constexpr std::int32_t ColourDialogStart = 16120062;

constexpr int EnterKey = 13;

// Runs `handler` for every event of one type that reaches the watched
// object; lives as long as the object does.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), type_(type), handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            handler_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

// Draws the items of the line-style list: a line in each pen style, and
// "透明" for no line.
class PenStyleItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect rect = option.rect;
        const bool chosen = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->fillRect(rect, vkl::ToQColor(chosen ? ChosenItemColour : ItemColour));
        const int row = index.row();
        if (row < PenStyleNoLine) {
            QPen pen(Qt::black);
            pen.setWidth(1);
            pen.setCapStyle(Qt::FlatCap);
            const QList<double> dashes = vkl::PenDashPattern(row, vkl::PenGapFactor(1.0));
            if (!dashes.isEmpty())
                pen.setDashPattern(dashes);
            painter->setPen(pen);
            const int y = (rect.top() + rect.bottom()) / 2;
            painter->drawLine(rect.left(), y, rect.right(), y);
        } else if (row == PenStyleNoLine) {
            QFont font(QStringLiteral("宋体"));
            font.setPointSize(9);
            painter->setFont(font);
            painter->setPen(Qt::black);
            const QString text = QStringLiteral("透明");
            const QFontMetrics metrics(font);
            const int x = (rect.left() + rect.right() - metrics.horizontalAdvance(text)) / 2;
            const int y = (rect.top() + rect.bottom() - metrics.height()) / 2;
            painter->drawText(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                              Qt::AlignLeft | Qt::AlignTop, text);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {PenStyleListWidth, PenStyleItemHeight};
    }
};

void WarnNoSelection()
{
    vkl::ShowMessage(QStringLiteral("请先选中图元！"), QStringLiteral("提示"), vkl::PromptIcon::Information);
}

// The colour dialog on the first selected entity's colour (the field);
// OK gives the chosen colour to every selected entity (the setter).
void RecolourSelection(TfmZqvklMain& main, std::int32_t CEntity::*field, void (CEntity::*setter)(std::int32_t))
{
    Tvklfm* window = main.ActiveVklfm();
    TVklGra* document = main.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    std::int32_t colour = document->selection.front()->*field;
    if (!vkl::ChooseColour(*main.Colordlg, colour))
        return;
    for (CEntity* entity : document->selection)
        (entity->*setter)(colour);
    window->RefreshView();
}

} // namespace

void TfmZqvklMain::ConnectStyleCommands()
{
    Colordlg = new QColorDialog(this);
    Colordlg->setObjectName(QStringLiteral("Colordlg"));
    Colordlg->setOption(QColorDialog::DontUseNativeDialog);
    Colordlg->setCurrentColor(vkl::ToQColor(ColourDialogStart));

    // The list opens below the line-style button; the combo itself never
    // shows more than its list.
    cbbpenstyle->setItemDelegate(new PenStyleItemDelegate(cbbpenstyle));
    cbbpenstyle->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    cbbpenstyle->setMaxVisibleItems(PenStyleListRows);
    cbbpenstyle->setFocusPolicy(Qt::StrongFocus);
    connect(cbbpenstyle, &QComboBox::activated, this, &TfmZqvklMain::cbbpenstyleChange);
    // Closed without a choice, the list takes its combo along.
    new EventHook(cbbpenstyle->view(), QEvent::Hide, [this] { cbbpenstyle->hide(); });

    connect(btnpenstyle, &QToolButton::clicked, this, &TfmZqvklMain::btnpenstyleClick);
    connect(btnPencl, &QToolButton::clicked, this, &TfmZqvklMain::btnPenclClick);
    connect(clbrushbut, &QToolButton::clicked, this, &TfmZqvklMain::clbrushbutClick);
    connect(brushstylebut, &QToolButton::clicked, this, &TfmZqvklMain::brushstylebutClick);
    connect(fontbut, &QToolButton::clicked, this, &TfmZqvklMain::fontbutClick);
    connect(edtLineW, &QLineEdit::returnPressed, this, [this] { edtLineWKeyPress(EnterKey); });
    connect(udLineW, &TUpDown::stepped, this, &TfmZqvklMain::udLineWChangingEx);
    new EventHook(udLineW, QEvent::MouseButtonRelease, [this] { udLineWMouseUp(); });
}

void TfmZqvklMain::btnpenstyleClick()
{
    TVklGra* document = ActiveDocument();
    if (!document)
        return;
    if (document->selection.empty()) {
        WarnNoSelection();
        return;
    }
    cbbpenstyle->hidePopup();
    cbbpenstyle->hide();
    cbbpenstyle->setGeometry(btnpenstyle->x(), btnpenstyle->y() + btnpenstyle->height() / 2, PenStyleListWidth, 0);
    cbbpenstyle->show();
    cbbpenstyle->raise();
    cbbpenstyle->setCurrentIndex(0);
    cbbpenstyle->setFocus();
    cbbpenstyle->showPopup();
}

void TfmZqvklMain::cbbpenstyleChange(int index)
{
    cbbpenstyle->hide();
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty() || index < 0 || index > PenStyleNoLine)
        return;
    for (CEntity* entity : document->selection)
        entity->SetPenStyle(index);
    window->RefreshView();
}

void TfmZqvklMain::btnPenclClick()
{
    RecolourSelection(*this, &CEntity::penColor, &CEntity::SetPenColor);
}

void TfmZqvklMain::clbrushbutClick()
{
    RecolourSelection(*this, &CEntity::fillColor, &CEntity::SetFillColor);
}

void TfmZqvklMain::edtLineWKeyPress(int key)
{
    if (key != EnterKey)
        return;
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document)
        return;
    if (document->selection.empty()) {
        WarnNoSelection();
        return;
    }
    // Typed as it stands: a negative width too; text that is no number is 0.
    const float width = vkl::LenientFloat(edtLineW->text());
    for (CEntity* entity : document->selection)
        entity->SetPenWidth(width);
    window->scbox->setFocus();
    window->RefreshView();
}

void TfmZqvklMain::udLineWChangingEx(int direction)
{
    TVklGra* document = ActiveDocument();
    if (!document || document->selection.empty() || direction == 0)
        return;
    const float width = vkl::StepQuarterPoints(vkl::LenientFloat(edtLineW->text()), direction);
    edtLineW->setText(QString::number(static_cast<double>(width), 'g', 15));
    edtLineWKeyPress(EnterKey);
}

void TfmZqvklMain::udLineWMouseUp()
{
    TVklGra* document = ActiveDocument();
    if (document && document->selection.empty())
        WarnNoSelection();
}

void TfmZqvklMain::brushstylebutClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    {
        Tsetstylefm chooser(this);
        chooser.PrepareFillStyle(document->selection.front()->fillStyle);
        if (chooser.exec() == QDialog::Accepted) {
            // Each entity keeps a copy of the brush; a plain style removes
            // the entity's pattern brush.
            const std::unique_ptr<CZqCusBrush> brush = std::move(chooser.FCusBrush);
            const std::int32_t style = chooser.GetSelectedStyle();
            for (CEntity* entity : document->selection) {
                entity->SetCusBrush(brush.get());
                entity->SetFillStyle(style);
            }
        }
    }
    window->RefreshView();
}

void TfmZqvklMain::fontbutClick()
{
    Tvklfm* window = ActiveVklfm();
    TVklGra* document = ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    TFontRec font = document->selection.front()->GetFont();
    if (!vkl::EditScreenFont(font, this))
        return;
    // Entities without a text ignore the font.
    for (CEntity* entity : document->selection)
        entity->SetFont(font);
    // Texts take a new size with their font.
    window->EntitiesChanged();
    window->RefreshView();
}
