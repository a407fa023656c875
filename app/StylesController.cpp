/*
 * Connects the style controls of the main window to the selected entities of the active document.
 * Each handler asks the frame for the active document when it runs, so nothing is remembered about
 * a selection between clicks. Pen colour, fill style and font start from the first selected
 * entity, and the accepted value then goes to the whole selection, followed by a refresh of the
 * view. The line width comes from its edit field instead, which the arrows rewrite before the same
 * apply step runs. The pen-style list is a combo box that stays hidden except while its popup is
 * open.
 */
#include "app/StylesController.h"

#include "app/TUpDown.h"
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
// Row of the item without a line, and the highest index ApplyPenStyle accepts. Rows 0 to 4 are
// drawn as lines.
constexpr int PenStyleNoLine = 5;

// The list's item colours: the chosen one and the others.
constexpr std::int32_t ChosenItemColour = 10006515; // RGB 243, 175, 152
// Red sits in the lowest byte: 254 + 248 * 256 + 245 * 65536 = 16120062.
constexpr std::int32_t ItemColour = 16120062;       // RGB 254, 248, 245
// Start colour of the colour dialog.
constexpr std::int32_t ColourDialogStart = 16120062;

// Runs `handler` for every event of one type that reaches the watched
// object; lives as long as the object does.
class EventHook : public QObject {
public:
    // The watched object becomes the parent and deletes the hook with itself, so a caller may drop
    // the pointer returned by new.
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), type_(type), handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            handler_();
        // False lets the event travel on, so the watched object still handles it after the handler
        // has run.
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

    // The row number serves directly as the pen style. A row above PenStyleNoLine gets its
    // background and nothing else.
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
            // An empty pattern leaves the pen solid; QPen is given a pattern only when there are
            // dashes to draw.
            if (!dashes.isEmpty())
                pen.setDashPattern(dashes);
            painter->setPen(pen);
            // QRect::bottom() is top + height - 1, so an item from 0 with height 16 has its line
            // at (0 + 15) / 2 = 7.
            const int y = (rect.top() + rect.bottom()) / 2;
            painter->drawLine(rect.left(), y, rect.right(), y);
        } else if (row == PenStyleNoLine) {
            QFont font(QStringLiteral("宋体"));
            font.setPointSize(9);
            painter->setFont(font);
            painter->setPen(Qt::black);
            const QString text = QStringLiteral("透明");
            const QFontMetrics metrics(font);
            // Centres the text by hand: in an item from 0 to 79, a text 24 wide starts at (0 + 79
            // - 24) / 2 = 27.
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

} // namespace

namespace vkl {

// Both references must outlive the controller. The dialog is created once, owned by the frame
// widget, and used again for pen and fill colours.
StylesController::StylesController(IMainFrame& frame, const StyleControls& controls)
    : frame_(frame), controls_(controls)
{
    colourDialog_ = new QColorDialog(&frame_.FrameWidget());
    colourDialog_->setObjectName(QStringLiteral("Colordlg"));
    colourDialog_->setOption(QColorDialog::DontUseNativeDialog);
    colourDialog_->setCurrentColor(ToQColor(ColourDialogStart));

    // The list opens below the line-style button; the combo itself never
    // shows more than its list.
    QComboBox& list = controls_.penStyleList;
    // A combo box does not take ownership of its delegate, hence the parent.
    list.setItemDelegate(new PenStyleItemDelegate(&list));
    // Makes the popup a plain list view. In styles that open a menu-like popup, Qt would otherwise
    // ignore the limit on visible items set next.
    list.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    list.setMaxVisibleItems(PenStyleListRows);
    list.setFocusPolicy(Qt::StrongFocus);
    // The activated signal comes only from a choice by the user, also when the current row is
    // chosen again. Selecting a row from code, as OpenPenStyleList does, therefore changes no
    // entity.
    QObject::connect(&list, &QComboBox::activated, &list, [this](int index) { ApplyPenStyle(index); });
    // Closed without a choice, the list takes its combo along.
    new EventHook(list.view(), QEvent::Hide, [&list] { list.hide(); });

    QObject::connect(&controls_.penStyle, &QToolButton::clicked, &controls_.penStyle, [this] { OpenPenStyleList(); });
    // The field and the setter must belong to the same property: the first supplies the starting
    // colour, the second stores the result.
    QObject::connect(&controls_.penColour, &QToolButton::clicked, &controls_.penColour,
                     [this] { Recolour(&CEntity::penColor, &CEntity::SetPenColor); });
    QObject::connect(&controls_.fillColour, &QToolButton::clicked, &controls_.fillColour,
                     [this] { Recolour(&CEntity::fillColor, &CEntity::SetFillColor); });
    QObject::connect(&controls_.fillStyle, &QToolButton::clicked, &controls_.fillStyle, [this] { ChooseFillStyle(); });
    QObject::connect(&controls_.font, &QToolButton::clicked, &controls_.font, [this] { ChooseFont(); });
    QObject::connect(&controls_.lineWidth, &QLineEdit::returnPressed, &controls_.lineWidth,
                     [this] { ApplyLineWidth(); });
    QObject::connect(&controls_.lineWidthArrows, &TUpDown::stepped, &controls_.lineWidthArrows,
                     [this](int direction) { StepLineWidth(direction); });
    // StepLineWidth stays silent on an empty selection, so the warning is tied to letting go of
    // the mouse button on the arrows.
    arrowsHook_ =
        new EventHook(&controls_.lineWidthArrows, QEvent::MouseButtonRelease, [this] { LineWidthArrowsReleased(); });
}

StylesController::~StylesController()
{
    // The hook is owned by the arrows control, but its handler calls into this controller, so it
    // must not stay installed after the controller has gone.
    delete arrowsHook_;
}

void StylesController::OpenPenStyleList()
{
    TVklGra* document = frame_.ActiveDocument();
    if (!document)
        return;
    if (document->selection.empty()) {
        WarnNoSelection();
        return;
    }
    QComboBox& list = controls_.penStyleList;
    const QToolButton& button = controls_.penStyle;
    // Starts from a closed list, whatever an earlier click left open.
    list.hidePopup();
    list.hide();
    // The position is in the coordinates of the button's parent, so the list has to share that
    // parent. The height of 0 keeps the combo itself out of sight; for a button at y 4 with height
    // 22 it lies at 4 + 11 = 15.
    list.setGeometry(button.x(), button.y() + button.height() / 2, PenStyleListWidth, 0);
    list.show();
    list.raise();
    list.setCurrentIndex(0);
    list.setFocus();
    // The popup is placed relative to the combo, which therefore has to be positioned and shown
    // first.
    list.showPopup();
}

void StylesController::ApplyPenStyle(int index)
{
    // Done before the checks, so that the combo disappears even when the choice cannot be applied.
    controls_.penStyleList.hide();
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    // The document may have changed while the list was open, so everything is checked again. Index
    // -1, which a combo uses for no item, is refused as well.
    if (!window || !document || document->selection.empty() || index < 0 || index > PenStyleNoLine)
        return;
    for (CEntity* entity : document->selection)
        entity->SetPenStyle(index);
    window->RefreshView();
}

// The member pointers let one body serve both pen and fill colour. An empty selection ends it
// without a warning, unlike the pen-style and line-width handlers.
void StylesController::Recolour(std::int32_t CEntity::*field, void (CEntity::*setter)(std::int32_t))
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    std::int32_t colour = document->selection.front()->*field;
    // Leaving here keeps each entity's own colour, even where the selection has mixed colours.
    if (!ChooseColour(*colourDialog_, colour))
        return;
    for (CEntity* entity : document->selection)
        (entity->*setter)(colour);
    window->RefreshView();
}

// Runs on Return in the edit field and after each step of the arrows. Every selected entity gets
// the same width.
void StylesController::ApplyLineWidth()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document)
        return;
    if (document->selection.empty()) {
        WarnNoSelection();
        return;
    }
    // Typed as it stands: a negative width too; text that is no number is 0.
    const float width = LenientFloat(controls_.lineWidth.text());
    for (CEntity* entity : document->selection)
        entity->SetPenWidth(width);
    // Takes the keyboard focus out of the edit field and back to the drawing.
    window->scbox->setFocus();
    window->RefreshView();
}

void StylesController::StepLineWidth(int direction)
{
    TVklGra* document = frame_.ActiveDocument();
    if (!document || document->selection.empty() || direction == 0)
        return;
    // The step starts from the text in the field, not from the widths of the entities, so a mixed
    // selection ends up with one common width.
    const float width = StepQuarterPoints(LenientFloat(controls_.lineWidth.text()), direction);
    // The 'g' format drops trailing zeros: 1.5 appears as "1.5" and 2 as "2". The text must be set
    // before ApplyLineWidth, which reads the width back from the field.
    controls_.lineWidth.setText(QString::number(static_cast<double>(width), 'g', 15));
    ApplyLineWidth();
}

void StylesController::LineWidthArrowsReleased()
{
    TVklGra* document = frame_.ActiveDocument();
    // Without a document there is no warning at all.
    if (document && document->selection.empty())
        WarnNoSelection();
}

void StylesController::ChooseFillStyle()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    {
        // The inner block destroys the chooser, and with it the brush taken from it, before the
        // view is refreshed.
        Tsetstylefm chooser(&frame_.FrameWidget());
        chooser.PrepareFillStyle(document->selection.front()->fillStyle);
        if (chooser.exec() == QDialog::Accepted) {
            // Each entity keeps a copy of the brush; a plain style removes
            // the entity's pattern brush.
            const std::unique_ptr<CZqCusBrush> brush = std::move(chooser.FCusBrush);
            const std::int32_t style = chooser.GetSelectedStyle();
            for (CEntity* entity : document->selection) {
                // A null pointer is passed when the chooser holds no pattern brush.
                entity->SetCusBrush(brush.get());
                entity->SetFillStyle(style);
            }
        }
    }
    window->RefreshView();
}

void StylesController::ChooseFont()
{
    Tvklfm* window = frame_.ActiveVklfm();
    TVklGra* document = frame_.ActiveDocument();
    if (!window || !document || document->selection.empty())
        return;
    // Works on a copy, so cancelling the font dialog leaves the first entity as it was.
    TFontRec font = document->selection.front()->GetFont();
    if (!EditScreenFont(font, &frame_.FrameWidget()))
        return;
    // Entities without a text ignore the font.
    for (CEntity* entity : document->selection)
        entity->SetFont(font);
    // Texts take a new size with their font.
    window->EntitiesChanged();
    window->RefreshView();
}

} // namespace vkl
