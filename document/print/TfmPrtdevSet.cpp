/*
 * Builds the print set-up dialog in code and carries values between its own settings copy, the
 * controls and the printer. Showing the form fills the controls from the settings, and OK reads
 * them back and pushes the orientation to the printer before the form closes. The printer's paper
 * dialog works the other way: its result is read into the settings and from there into the
 * controls. Exceptions from the printer's dialogs and from setting the orientation are caught, so
 * the form stays usable.
 */
#include "document/print/TfmPrtdevSet.h"

#include "document/print/IPrinter.h"
#include "document/print/PrinterLayer.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <exception>

namespace {

// The picture of the printer button: a desk printer with a sheet coming out.
QIcon PrinterIcon()
{
    // Shapes are painted from back to front, each covering part of the one before: the rear sheet
    // reaches down to y 13, but the body drawn next starts at y 11 and hides its lower edge.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of shift puts whole coordinates on pixel centres, so one-pixel outlines stay
    // sharp under antialiasing.
    painter.translate(0.5, 0.5);
    // The sheet waiting at the back.
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9, 3, 14, 10));
    // The body.
    QLinearGradient body(0, 11, 0, 25);
    body.setColorAt(0, QColor(0xd8, 0xdc, 0xe2));
    body.setColorAt(1, QColor(0x98, 0xa0, 0xaa));
    painter.setPen(QColor(0x44, 0x48, 0x50));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(2, 11, 28, 13), 2.5, 2.5);
    painter.setBrush(QColor(0x3c, 0xb0, 0x44));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(25, 15), 1.4, 1.4);
    // The printed sheet in front.
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 19, 16, 11));
    painter.setPen(QColor(0x70, 0x90, 0xc0));
    for (const double y : {22.5, 25.0, 27.5})
        painter.drawLine(QPointF(10.5, y), QPointF(21.5, y));
    return QIcon(pixmap);
}

QFrame* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// Makes a named child widget at a fixed place, measured from the parent's top-left corner. The
// parent owns the widget, so nothing here deletes it.
template <typename Widget> Widget* Control(QWidget* parent, const char* name, QRect geometry)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

TfmPrtdevSet::TfmPrtdevSet(QWidget* owner, const TPrintSettings& printSettings, vkl::IPrinter* printerObject)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      printer(printerObject), settings(printSettings)
{
    setObjectName(QStringLiteral("fmPrtdevSet"));
    setWindowTitle(QStringLiteral("打印设置"));
    setFixedSize(359, 226);
    // Needs the fixed size set above, because the panels are placed from width() and height().
    BuildControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfmPrtdevSet::~TfmPrtdevSet() = default;

void TfmPrtdevSet::BuildControls()
{
    pnlBot = Panel(this, "pnlBot");
    // The bottom panel takes 41 of the 226 pixels and so starts at y 185; the client panel below
    // gets the 185 above it. A change to either height must be made in both places.
    pnlBot->setGeometry(0, height() - 41, width(), 41);
    pnlBot->setFrameShape(QFrame::StyledPanel);
    btnOk = Control<QPushButton>(pnlBot, "btnOk", QRect(186, 10, 75, 25));
    btnOk->setText(QStringLiteral("确定"));
    btnOk->setDefault(true);
    btnCancel = Control<QPushButton>(pnlBot, "btnCancel", QRect(276, 10, 75, 25));
    btnCancel->setText(QStringLiteral("取消"));

    pnlClient = Panel(this, "pnlClient");
    pnlClient->setGeometry(0, 0, width(), height() - 41);

    btnPrtSel = Control<QToolButton>(pnlClient, "btnPrtSel", QRect(12, 28, 71, 57));
    btnPrtSel->setText(QStringLiteral("选择打印机"));
    btnPrtSel->setIcon(PrinterIcon());
    btnPrtSel->setIconSize(QSize(32, 32));
    btnPrtSel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnPrtSel->setAutoRaise(true);

    lbl1 = Control<QLabel>(pnlClient, "lbl1", QRect(108, 31, 34, 13));
    lbl1->setText(QStringLiteral("纸张："));
    lbl1->adjustSize();
    cbbPageSize = Control<QComboBox>(pnlClient, "cbbPageSize", QRect(142, 26, 55, 21));
    cbbPageSize->setEditable(false);
    cbbPageSize->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // Stands in only until the form is shown, when ShowPapers clears the list and fills it anew.
    cbbPageSize->addItem(QStringLiteral("A4"));
    btnPrtSet = Control<QToolButton>(pnlClient, "btnPrtSet", QRect(207, 24, 65, 27));
    btnPrtSet->setText(QStringLiteral("纸张设置"));

    rgPagefx = Control<QGroupBox>(pnlClient, "rgPagefx", QRect(108, 76, 203, 67));
    rgPagefx->setTitle(QStringLiteral("纸张方向："));
    auto* items = new QGridLayout(rgPagefx);
    pagefxItems = new QButtonGroup(rgPagefx);
    const QString texts[] = {QStringLiteral("纵向"), QStringLiteral("横向")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(texts[i], rgPagefx);
        item->setObjectName(QStringLiteral("rgPagefx%1").arg(i));
        items->addWidget(item, 0, i);
        // The id given here is what PagefxIndex returns and what is stored as
        // settings.orientation, so the order of the texts has to agree with the PrintOrientation
        // constants.
        pagefxItems->addButton(item, i);
    }
    SetPagefxIndex(0);

    connect(btnOk, &QPushButton::clicked, this, &TfmPrtdevSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmPrtdevSet::btnCancelClick);
    connect(btnPrtSel, &QToolButton::clicked, this, &TfmPrtdevSet::btnPrtSelClick);
    connect(btnPrtSet, &QToolButton::clicked, this, &TfmPrtdevSet::btnPrtSetClick);
}

void TfmPrtdevSet::showEvent(QShowEvent* event)
{
    // Each show event reloads the controls, so a form shown again starts from `settings` and not
    // from what the controls last held.
    FormShow();
    QDialog::showEvent(event);
}

void TfmPrtdevSet::FormShow()
{
    SettingsToControls();
}

void TfmPrtdevSet::SettingsToControls()
{
    ShowPapers(settings.paperName);
    SetPagefxIndex(settings.orientation);
}

void TfmPrtdevSet::ControlsToSettings()
{
    // With no button checked this stores -1, which SetPagefxIndex turns back into an empty group.
    settings.orientation = PagefxIndex();
    settings.paperName = cbbPageSize->currentText();
    // Looked up from the name just taken from the list, so the name has to be stored first.
    settings.paperCode = PaperIdFromName(settings.paperName, printer);
}

void TfmPrtdevSet::ShowPapers(const QString& current)
{
    // The printer's own papers, as its driver (for a CUPS queue, the queue)
    // names them. A paper it does not list stays shown first, so the form
    // shows what the drawing holds; OK then gives it no number.
    cbbPageSize->clear();
    for (const QString& name : GetPaperNames(printer))
        cbbPageSize->addItem(name);
    // Only the whole name counts as a match. With A4 and A3 listed and B5 asked for, the search
    // gives -1, and the list becomes B5, A4, A3 with B5 selected. A printer that lists nothing
    // leaves `current` as the single entry.
    int index = cbbPageSize->findText(current, Qt::MatchExactly);
    if (index < 0) {
        cbbPageSize->insertItem(0, current);
        index = 0;
    }
    cbbPageSize->setCurrentIndex(index);
    // The closed list is narrow; its popup shows the names whole.
    cbbPageSize->view()->setMinimumWidth(cbbPageSize->view()->sizeHintForColumn(0) + 24);
}

int TfmPrtdevSet::PagefxIndex() const
{
    return pagefxItems->checkedId();
}

void TfmPrtdevSet::SetPagefxIndex(int index)
{
    // The ids run from 0 without gaps, so the last one is the count less one: with two buttons an
    // index of 5 becomes 1, and -1 clears both.
    const int last = static_cast<int>(pagefxItems->buttons().size()) - 1;
    if (index > last)
        index = last;
    if (index < 0) {
        // An exclusive group keeps one button checked; let go of it for "none".
        pagefxItems->setExclusive(false);
        for (QAbstractButton* item : pagefxItems->buttons())
            item->setChecked(false);
        // Exclusive again with nothing checked, so the next choice behaves as a normal radio
        // group.
        pagefxItems->setExclusive(true);
        return;
    }
    pagefxItems->button(index)->setChecked(true);
}

void TfmPrtdevSet::PushOrientation()
{
    if (printer == nullptr)
        return;
    try {
        // An index of -1 matches neither case, and the printer's orientation is left alone.
        const int index = PagefxIndex();
        if (index == PrintOrientationLandscape)
            printer->SetOrientation(vkl::PrinterOrientation::Landscape);
        else if (index == PrintOrientationPortrait)
            printer->SetOrientation(vkl::PrinterOrientation::Portrait);
    } catch (const std::exception&) {
        // The printer keeps its orientation; the form goes on.
    }
}

// The dialog's answer is not looked at: the paper list is refilled after Cancel or a failure too.
// The selected name is carried over, even to a printer that does not list it, and `settings` stays
// unchanged until OK.
void TfmPrtdevSet::btnPrtSelClick()
{
    if (printer == nullptr)
        return;
    try {
        printer->ExecPrintDialog(this);
    } catch (const std::exception&) {
        // Whatever the dialog managed to set stays the printer's.
    }
    // Another printer offers other papers.
    ShowPapers(cbbPageSize->currentText());
}

void TfmPrtdevSet::btnPrtSetClick()
{
    // The radio choice reaches the printer before its own dialog opens. It stays there even if
    // that dialog is cancelled.
    PushOrientation();
    if (printer == nullptr)
        return;
    try {
        // A cancelled dialog leaves both `settings` and the controls as they were.
        if (!printer->ExecSetupDialog(this))
            return;
        // The settings are read first because the controls are filled from them; a paper picked in
        // the list but not yet stored gives way to what was read.
        ReadPrintSettings(printer, settings);
        SettingsToControls();
    } catch (const std::exception&) {
        // The form keeps what it showed.
    }
}

void TfmPrtdevSet::btnOkClick()
{
    // `settings` has to be complete before accept() lets the caller go on. A failure to set the
    // orientation is swallowed in PushOrientation, so the form still closes with OK.
    ControlsToSettings();
    PushOrientation();
    accept();
}

void TfmPrtdevSet::btnCancelClick()
{
    // `settings` is not put back: it may already hold values from the paper dialog, so the caller
    // has to go by the dialog's result.
    reject();
}
