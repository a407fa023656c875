/*
 * Builds the page's controls at fixed coordinates inside gbox and picks the number fields that
 * need checking. Small helpers create the edits, style buttons, samples and block controls, so
 * that each sort shares its size and starting state. The style rows are on view from the start,
 * while the size and outline controls begin hidden and partly overlap. CheckedFields reads that
 * hidden state, so showing or hiding a number field also decides whether it is checked.
 */
#include "properties/TShuxingGeneralPage.h"

#include "commands/dialogs/ToolDialogSupport.h"
#include "document/forms/ShapeSwatch.h"
#include "document/forms/UpDownButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int EditHeight = 20;
constexpr int ButtonHeight = 25;
constexpr int StyleButtonWidth = 60;
constexpr int SampleWidth = 50;
constexpr int SampleHeight = 25;
constexpr int LineWidthStepperMaximum = 500;
constexpr int StepperWidth = 17;

// AddEdit is given no height, so the rectangle's height is applied afterwards.
QLineEdit* Edit(const char* name, const QString& text, const QRect& geometry, QWidget* parent)
{
    QLineEdit* edit = vkl::AddEdit(name, text, geometry.x(), geometry.y(), geometry.width(), parent);
    edit->setFixedHeight(geometry.height());
    return edit;
}

QPushButton* StyleButton(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    QPushButton* button = vkl::AddButton(name, text, QRect(x, y, StyleButtonWidth, ButtonHeight), parent);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // a style button instead of OK.
    button->setAutoDefault(false);
    return button;
}

vkl::ShapeSwatch* Sample(const char* name, int x, int y, QWidget* parent)
{
    auto* sample = new vkl::ShapeSwatch(QString::fromLatin1(name), parent);
    sample->setGeometry(x, y, SampleWidth, SampleHeight);
    sample->SetPenWidth(1);
    sample->SetRounded(true);
    return sample;
}

// The name stands in as text until a caption is set. With a width of 0 or less the label keeps the
// size AddLabel gave it, and the height is ignored.
QLabel* BlockLabel(const char* name, int x, int y, QWidget* parent, int width = -1, int height = -1)
{
    QLabel* label = vkl::AddLabel(name, QString::fromLatin1(name), x, y, parent);
    if (width > 0)
        label->resize(width, height);
    label->hide();
    return label;
}

QCheckBox* BlockCheckBox(const char* name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    // An explicit hide keeps the box out of sight when its parent is shown later.
    box->hide();
    return box;
}

} // namespace

TShuxingGeneralPage::TShuxingGeneralPage(Tshuxingfm& form) : TShuxingPage(form, "TabSheet1", QStringLiteral("一般属性"))
{
    gbox = new QGroupBox(QStringLiteral("一般属性设置"), this);
    gbox->setObjectName(QStringLiteral("gbox"));
    gbox->setGeometry(40, 20, 329, 189);

    Label15 = vkl::AddLabel("Label15", QStringLiteral("图形名称："), 24, 32, gbox);
    editname = Edit("editname", QStringLiteral("editname"), QRect(84, 28, 201, EditHeight), gbox);

    Label25 = vkl::AddLabel("Label25", QStringLiteral("图层："), 24, 57, gbox);
    gralayeredit = Edit("gralayeredit", QStringLiteral("0"), QRect(85, 54, 48, EditHeight), gbox);
    // At most nine digits, so the largest entry, 999999999, still fits a 32-bit integer. Empty
    // text also passes, so code that reads the field must allow for it.
    gralayeredit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), gralayeredit));
    udGralay = vkl::AddUpDownBeside("udGralay", gralayeredit);

    Label1 = vkl::AddLabel("Label1", QStringLiteral("线宽(磅):"), 175, 57, gbox);
    edtLineWhide = Edit("edtLineWhide", QStringLiteral("0"), QRect(241, 54, 41, EditHeight), gbox);
    edtLineWhide->hide();
    edtLinewidth = Edit("edtLinewidth", QStringLiteral("0"), QRect(241, 54, 41, EditHeight), gbox);
    udLinew = new vkl::UpDownButtons(QStringLiteral("udLinew"), 0, LineWidthStepperMaximum, gbox);
    udLinew->setGeometry(282, 54, StepperWidth, EditHeight);
    // The stepper's position goes into the hidden edtLineWhide; this connection leaves
    // edtLinewidth alone. With the edit as context object, the connection ends when the edit is
    // destroyed.
    connect(udLinew, &vkl::UpDownButtons::changing, edtLineWhide,
            [this](int position) { edtLineWhide->setText(QString::number(position)); });

    btnLintStyle = StyleButton("btnLintStyle", QStringLiteral("线条样式"), 23, 87, gbox);
    Shapepenstyle = Sample("Shapepenstyle", 96, 87, gbox);
    btnLineColor = StyleButton("btnLineColor", QStringLiteral("线条颜色"), 176, 87, gbox);
    Shapepencolor = Sample("Shapepencolor", 247, 87, gbox);
    btnBrushColor = StyleButton("btnBrushColor", QStringLiteral("填充颜色"), 24, 118, gbox);
    Shapebrushcolor = Sample("Shapebrushcolor", 96, 118, gbox);
    btnBrushStyle = StyleButton("btnBrushStyle", QStringLiteral("填充样式"), 176, 118, gbox);
    pbbrush = new QWidget(gbox);
    pbbrush->setObjectName(QStringLiteral("pbbrush"));
    pbbrush->setGeometry(247, 118, SampleWidth, SampleHeight);

    lblength = BlockLabel("lblength", 21, 149, gbox);
    editlength = Edit("editlength", QStringLiteral("0"), QRect(23, 165, 60, EditHeight), gbox);
    editlength->hide();
    lbdanwei = BlockLabel("lbdanwei", 85, 169, gbox, 48, 12);
    lbwidth = BlockLabel("lbwidth", 175, 149, gbox);
    editwidth = Edit("editwidth", QStringLiteral("0"), QRect(175, 165, 60, EditHeight), gbox);
    editwidth->hide();
    lbdanwei1 = BlockLabel("lbdanwei1", 239, 169, gbox, 54, 12);
    lblRadius = BlockLabel("lblRadius", 260, 148, gbox);
    edtRadius = Edit("edtRadius", QStringLiteral("0"), QRect(264, 164, 49, EditHeight), gbox);
    edtRadius->hide();
    // The check boxes share their row with the edits: cbklineclose starts at x 241 and is 49 wide,
    // edtRadius starts at 264, so the two collide if a kind shows both. chkFengkou2 and editwidth
    // overlap in the same way.
    cbklineclose = BlockCheckBox("cbklineclose", QStringLiteral("闭合"), QRect(241, 164, 49, 17), gbox);
    chkFengkou1 = BlockCheckBox("chkFengkou1", QStringLiteral("封口1"), QRect(110, 164, 53, 17), gbox);
    chkFengkou2 = BlockCheckBox("chkFengkou2", QStringLiteral("封口2"), QRect(164, 164, 53, 17), gbox);
}

std::vector<QLineEdit*> TShuxingGeneralPage::CheckedFields() const
{
    std::vector<QLineEdit*> fields;
    for (QLineEdit* field : {editlength, editwidth, edtRadius}) {
        // isHidden looks only at the field's own state. isVisible would also be false while
        // another tab is in front, and the field would then escape the check.
        if (!field->isHidden())
            fields.push_back(field);
    }
    return fields;
}
