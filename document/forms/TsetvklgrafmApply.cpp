// The drawing settings form's way between the document and its controls:
// showing the settings, checking every box before OK takes anything, and
// writing the settings, the layer states and the selection back.
#include "document/forms/Tsetvklgrafm.h"

#include "document/TVklGra.h"
#include "document/forms/FormSupport.h"
#include "document/forms/ShapeSwatch.h"
#include "foundation/base/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace {

const QString WarningCaption = QStringLiteral("警告");

// Digits shown of a plain number: as many as a double carries reliably.
constexpr int PlainDigits = 15;
// The scale is shown rounded to 6 significant digits with 4 decimals.
constexpr int ScalePrecision = 6;
constexpr int ScaleDecimals = 4;

QString PlainNumber(double value)
{
    return QString::number(value, 'g', PlainDigits);
}

// A pen width as the shortest text that reads back as the same width, so
// that 0.1 shows as "0.1" and not as the digits of its binary form.
QString PlainNumber(float value)
{
    char digits[32];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    return QString::fromLatin1(digits, static_cast<int>(result.ptr - digits));
}

// Fixed notation of a value rounded to `precision` significant digits with
// `decimals` decimals; a value with more whole digits than the precision is
// written with an exponent.
QString FixedNumber(double value, int precision, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (std::fabs(value) >= std::pow(10.0, precision))
        return QString::number(value, 'E', precision - 1);
    const double rounded = QString::number(value, 'g', precision).toDouble();
    return QString::number(rounded, 'f', decimals);
}

// What a box of the check must hold.
enum class BoxKind {
    Number,      // any number
    Integer,     // a whole number of the 32-bit range
    IntegerPart, // a number whose whole part fits the 32-bit range; empty is 0
    PenWidth,    // a number a pen width can hold
};

const QString IntegerText = QStringLiteral("请输入整数!");

// Why a box cannot take its text (`notNumber` unless a more telling message
// fits), or the empty text when it can.
QString Complaint(BoxKind kind, const QString& text, const QString& notNumber)
{
    if (kind == BoxKind::IntegerPart && text.trimmed().isEmpty())
        return {};
    const auto value = vkl::ReadRealNumber(text);
    if (!value)
        return notNumber;
    switch (kind) {
    case BoxKind::Number:
        return {};
    case BoxKind::Integer:
        return vkl::ReadInteger(text) ? QString() : IntegerText;
    case BoxKind::IntegerPart: {
        const double whole = std::trunc(*value);
        const bool fits =
            whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max();
        return fits ? QString() : notNumber;
    }
    case BoxKind::PenWidth:
        return std::fabs(*value) <= std::numeric_limits<float>::max() ? QString() : notNumber;
    }
    return {};
}

double RealOf(const QLineEdit* edit)
{
    return vkl::ReadRealNumber(edit->text()).value_or(0.0);
}

std::int32_t IntegerOf(const QLineEdit* edit)
{
    return vkl::ReadInteger(edit->text()).value_or(0);
}

} // namespace

void Tsetvklgrafm::LoadDrawingSettings()
{
    if (!document_)
        return;
    const TVklGra& doc = *document_;
    const TDocSettings& s = doc.settings;
    editvklwidth->setText(PlainNumber(doc.paperWidth));
    editvklheight->setText(PlainNumber(doc.paperHeight));
    editdanwei->setText(doc.GetDisplayUnit());
    blgridlineckb->setChecked(s.showGrid != 0);
    spgridcl->SetBrushColor(s.gridColor);
    spgridps->SetPenWidth(1);
    spgridps->SetPenStyle(s.gridPenStyle);
    editgridx->setText(PlainNumber(s.gridSpacingX));
    editgridy->setText(PlainNumber(s.gridSpacingY));
    chkblframe->setChecked(s.showFrame != 0);
    editframetop->setText(QString::number(s.frameMarginTop));
    editframebottom->setText(QString::number(s.frameMarginBottom));
    editframeleft->setText(QString::number(s.frameMarginLeft));
    editframeright->setText(QString::number(s.frameMarginRight));
    spclframe->SetBrushColor(s.frameColor);
    edtFrmlineW->setText(QString::number(s.frameLineWidth));
    cbbGridlineW->setEditText(PlainNumber(doc.titleBlock.penWidth));
    spclGrid->SetBrushColor(doc.titleBlock.penColor);
    editbilichi->setText(FixedNumber(s.scale, ScalePrecision, ScaleDecimals));

    // One row per entity in drawing order; the rows of selected entities are
    // marked (the list keeps one: the last of them).
    const std::unordered_set<const CEntity*> selected(doc.selection.begin(), doc.selection.end());
    listentity->clearContents();
    listentity->setRowCount(static_cast<int>(doc.Entities().size()));
    int row = 0;
    for (const auto& entity : doc.Entities()) {
        listentity->setItem(row, 0, new QTableWidgetItem(entity ? entity->displayName : QString()));
        if (entity && selected.count(entity.get()))
            listentity->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ++row;
    }
}

void Tsetvklgrafm::FillLayerList()
{
    if (!document_)
        return;
    // Sorted by the caption's text, so 10 comes before 2.
    std::vector<TLayerItem> rows = document_->layers;
    std::stable_sort(rows.begin(), rows.end(), [](const TLayerItem& a, const TLayerItem& b) {
        return QString::number(a.number).compare(QString::number(b.number)) < 0;
    });
    gralayerlist->clearContents();
    gralayerlist->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TLayerItem& layer = rows[static_cast<size_t>(r)];
        gralayerlist->setItem(r, 0, new QTableWidgetItem(QString::number(layer.number)));
        auto* state = new QTableWidgetItem(LayerStateText(LayerStateFromText(layer)));
        state->setTextAlignment(Qt::AlignCenter);
        gralayerlist->setItem(r, 1, state);
    }
}

bool Tsetvklgrafm::Refuse(QWidget* box, const QString& message)
{
    for (QWidget* page : {tabvklset, tabframe, tabentitylist, tablayer}) {
        if (page->isAncestorOf(box)) {
            // A page the opener hid comes back when one of its boxes must be
            // put right.
            SetPageShown(page, true);
            PagevklSet->setCurrentWidget(page);
            break;
        }
    }
    box->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    vkl::ShowMessage(message, WarningCaption, vkl::PromptIcon::Warning);
    return false;
}

bool Tsetvklgrafm::ValidateDrawingSettings()
{
    // The full-width "！" of the first four messages and the "!" of the others
    // are the program's texts as they have always been.
    const QString numberWide = QStringLiteral("请输入数字！");
    const QString number = QStringLiteral("请输入数字!");
    const struct {
        QWidget* control;
        QString text;
        BoxKind kind;
        const QString& message;
    } boxes[] = {
        {editvklwidth, editvklwidth->text(), BoxKind::Number, numberWide},
        {editvklheight, editvklheight->text(), BoxKind::Number, numberWide},
        {editbilichi, editbilichi->text(), BoxKind::Number, numberWide},
        // Any grid spacing: 0 is the drawing without a grid, and the painting
        // draws none for a spacing below 0 or finer than a pixel.
        {editgridx, editgridx->text(), BoxKind::Number, numberWide},
        {editgridy, editgridy->text(), BoxKind::Number, number},
        {editframetop, editframetop->text(), BoxKind::Integer, number},
        {editframeleft, editframeleft->text(), BoxKind::Integer, number},
        {editframeright, editframeright->text(), BoxKind::Integer, number},
        {editframebottom, editframebottom->text(), BoxKind::Integer, number},
        {edtFrmlineW, edtFrmlineW->text(), BoxKind::IntegerPart, number},
        {cbbGridlineW, cbbGridlineW->currentText(), BoxKind::PenWidth, number},
    };
    for (const auto& box : boxes) {
        const QString complaint = Complaint(box.kind, box.text, box.message);
        if (!complaint.isEmpty())
            return Refuse(box.control, complaint);
    }
    return true;
}

void Tsetvklgrafm::ApplyDrawingSettings()
{
    if (!document_)
        return;
    TVklGra& doc = *document_;
    TDocSettings& s = doc.settings;
    doc.paperWidth = RealOf(editvklwidth);
    doc.paperHeight = RealOf(editvklheight);
    doc.SetDisplayUnit(editdanwei->text());

    // Every length of the drawing is divided by the scale: one of 0 or less
    // is refused and the old one kept; everything else still goes through.
    const double scale = RealOf(editbilichi);
    if (scale <= 0.0)
        vkl::ShowMessage(QStringLiteral("比例尺不能为0!"), WarningCaption, vkl::PromptIcon::Warning);
    else
        s.scale = scale;

    s.showGrid = blgridlineckb->isChecked() ? 1 : 0;
    s.gridColor = spgridcl->BrushColor();
    s.gridPenStyle = spgridps->PenStyle();
    s.gridSpacingX = RealOf(editgridx);
    s.gridSpacingY = RealOf(editgridy);

    s.showFrame = chkblframe->isChecked() ? 1 : 0;
    s.frameMarginTop = IntegerOf(editframetop);
    s.frameMarginBottom = IntegerOf(editframebottom);
    s.frameMarginLeft = IntegerOf(editframeleft);
    s.frameMarginRight = IntegerOf(editframeright);
    s.frameColor = spclframe->BrushColor();
    // Whole points: the fraction is cut off (2.9 is 2), an empty box is 0.
    s.frameLineWidth = static_cast<std::int32_t>(std::trunc(RealOf(edtFrmlineW)));

    const auto penWidth = static_cast<float>(vkl::ReadRealNumber(cbbGridlineW->currentText()).value_or(0.0));
    for (TVklGrid* block : {&doc.titleBlock, &doc.countersignBlock}) {
        block->SetPenWidth(penWidth);
        block->SetPenColor(spclGrid->BrushColor());
    }
}

void Tsetvklgrafm::ApplyLayerStates()
{
    if (!document_)
        return;
    std::vector<TLayerItem> layers;
    layers.reserve(static_cast<size_t>(gralayerlist->rowCount()));
    for (int row = 0; row < gralayerlist->rowCount(); ++row) {
        const QTableWidgetItem* number = gralayerlist->item(row, 0);
        const QTableWidgetItem* state = gralayerlist->item(row, 1);
        TLayerItem layer;
        layer.number = number ? vkl::ReadInteger(number->text()).value_or(0) : 0;
        if (state)
            layer.state = state->text();
        layers.push_back(layer);
    }
    document_->layers = std::move(layers);
}

void Tsetvklgrafm::ApplyEntitySelection()
{
    if (!document_)
        return;
    TVklGra& doc = *document_;
    doc.selection.clear();
    const int rows = std::min(listentity->rowCount(), static_cast<int>(doc.Entities().size()));
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem* item = listentity->item(row, 0);
        CEntity* entity = doc.Entities()[static_cast<size_t>(row)].get();
        if (item && item->isSelected() && entity && doc.GetEntityLayerState(*entity) == LayerEditable)
            doc.selection.push_back(entity);
    }
}
