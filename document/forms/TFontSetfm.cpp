/*
 * Lets the user edit a font record and two colours that the caller passes by pointer. The
 * constructor builds the controls at fixed positions and ends with FormCreate, which loads them
 * through FontToControls. OK writes the controls back with ControlsToFont and then accepts; Cancel
 * rejects without writing. The pointers are kept as given, so what they point to must stay alive
 * as long as the dialog can be confirmed. A null pointer leaves its part out both when loading and
 * when storing.
 */
#include "document/forms/TFontSetfm.h"

#include "document/forms/ColorComboBox.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/text/TFontRec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <set>

namespace {

constexpr int ClientWidth = 433;
constexpr int ClientHeight = 311;
constexpr int BottomHeight = 49;
constexpr int FontPixels = 14;
constexpr int SizeRowsDropped = 16;
// A size read from the box is taken when its magnitude is above this.
constexpr double SizeZeroTolerance = 1e-5;
// The clCream of the form's background.
constexpr std::int32_t Cream = 0xF0FBFF;

// Sixteen named Chinese sizes come first, then plain numbers. The box is editable, so these are
// suggestions and not the limit of what ControlsToFont may read.
const char16_t* const SizeItems[] = {
    u"初号", u"小初", u"一号", u"小一", u"二号", u"小二", u"三号", u"小三", u"四号", u"小四", u"五号", u"小五", u"六号",
    u"小六", u"七号", u"八号", u"5",    u"5.5",  u"6.5",  u"7.5",  u"8",    u"9",    u"10",   u"10.5", u"11",   u"12",
    u"14",   u"16",   u"18",   u"20",   u"22",   u"26",   u"28",   u"36",   u"48",   u"56",   u"72"};

const char16_t* const ShapeItems[] = {u"常规", u"倾斜", u"粗体", u"粗偏斜体"};

// Each entry must end in a null character, since fromUtf16 gets no length here.
QStringList Items(const char16_t* const* begin, const char16_t* const* end)
{
    QStringList list;
    for (auto it = begin; it != end; ++it)
        list << QString::fromUtf16(*it);
    return list;
}

// The installed families, and the Windows faces drawings name that are drawn
// here through a substitute ("宋体", "黑体", ...): a drawing's face stays
// choosable by its own name. Sorted, each once.
QStringList FontFamilies()
{
    std::set<QString> names;
    for (const QString& family : QFontDatabase::families())
        names.insert(family);
    // These are the names that have a substitute, not the families that stand in for them.
    for (const QString& face : QFont::substitutions())
        names.insert(face);
    return QStringList(names.begin(), names.end());
}

QComboBox* EditableCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Without this, text confirmed with Enter would be added to the list as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Places a control at its left and top with the given width and its natural
// height.
void Place(QWidget* widget, int x, int y, int width = -1)
{
    // This gives the natural size, which stands when no width is passed. A label or check box
    // needs its text before it is placed, because no layout resizes it afterwards.
    widget->adjustSize();
    widget->move(x, y);
    if (width > 0)
        widget->resize(width, widget->sizeHint().height());
}

void SetComboText(QComboBox* combo, const QString& text)
{
    // Picking the matching row keeps the list's current item in step with the text shown.
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    // An editable box thus shows text that its list lacks. A box that is not editable ignores this
    // call, so there an unknown text leaves the former choice.
    combo->setEditText(text);
}

} // namespace

TFontSetfm::TFontSetfm(TFontRec* font, std::int32_t* printColor, std::int32_t* showColor, QWidget* parent)
    : QDialog(parent), font_(font), printColor_(printColor), showColor_(showColor)
{
    setObjectName(QStringLiteral("FontSetfm"));
    setWindowTitle(QStringLiteral("字体设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPixelSize(FontPixels);
    // The font is set before any control is placed, since Place works from size hints, and these
    // depend on the font the controls inherit.
    setFont(formFont);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, vkl::ToQColor(Cream));
    setPalette(cream);
    setAutoFillBackground(true);
    // The controls stand at absolute positions and would not follow a resize.
    setFixedSize(ClientWidth, ClientHeight);

    pnlCenter = new QFrame(this);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
    pnlCenter->setFrameShape(QFrame::Panel);
    pnlCenter->setFrameShadow(QFrame::Raised);
    // The panel gets 311 - 49 = 262 pixels of height, and the button panel starts at that same
    // 262.
    pnlCenter->setGeometry(0, 0, ClientWidth, ClientHeight - BottomHeight);

    lblName = new QLabel(QStringLiteral("字体："), pnlCenter);
    lblName->setObjectName(QStringLiteral("lblName"));
    Place(lblName, 16, 20);
    cbbFontname = EditableCombo(pnlCenter);
    cbbFontname->setObjectName(QStringLiteral("cbbFontname"));
    Place(cbbFontname, 13, 44, 188);

    lblShape = new QLabel(QStringLiteral("字形："), pnlCenter);
    lblShape->setObjectName(QStringLiteral("lblShape"));
    Place(lblShape, 205, 20);
    cbbFontshape = new QComboBox(pnlCenter);
    cbbFontshape->setObjectName(QStringLiteral("cbbFontshape"));
    cbbFontshape->addItems(Items(std::begin(ShapeItems), std::end(ShapeItems)));
    cbbFontshape->setCurrentIndex(0);
    Place(cbbFontshape, 209, 44, 100);

    lblSize = new QLabel(QStringLiteral("大小："), pnlCenter);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    Place(lblSize, 318, 20);
    cbbFontsize = EditableCombo(pnlCenter);
    cbbFontsize->setObjectName(QStringLiteral("cbbFontsize"));
    cbbFontsize->addItems(Items(std::begin(SizeItems), std::end(SizeItems)));
    cbbFontsize->setMaxVisibleItems(SizeRowsDropped);
    cbbFontsize->setCurrentIndex(0);
    Place(cbbFontsize, 317, 44, 80);

    grpEffect = new QGroupBox(QStringLiteral("效果"), pnlCenter);
    grpEffect->setObjectName(QStringLiteral("grpEffect"));
    grpEffect->setGeometry(13, 97, 188, 112);
    chkStrikeOut = new QCheckBox(QStringLiteral("删除线"), grpEffect);
    chkStrikeOut->setObjectName(QStringLiteral("chkStrikeOut"));
    Place(chkStrikeOut, 20, 32);
    chkUnderline = new QCheckBox(QStringLiteral("下划线"), grpEffect);
    chkUnderline->setObjectName(QStringLiteral("chkUnderline"));
    Place(chkUnderline, 20, 68);

    grpColor = new QGroupBox(QStringLiteral("颜色"), pnlCenter);
    grpColor->setObjectName(QStringLiteral("grpColor"));
    grpColor->setGeometry(233, 97, 164, 112);
    lblShowcl = new QLabel(QStringLiteral("显示色"), grpColor);
    lblShowcl->setObjectName(QStringLiteral("lblShowcl"));
    Place(lblShowcl, 17, 30);
    clboxShow = new vkl::ColorComboBox(grpColor);
    clboxShow->setObjectName(QStringLiteral("clboxShow"));
    // Yellow, in the 0x00BBGGRR order; it stays chosen when no show colour is passed. The print
    // box gets no such call and starts on its first row, the custom entry, which holds black.
    clboxShow->SetSelected(0x00FFFF);
    Place(clboxShow, 65, 27, 91);
    lblPrintcl = new QLabel(QStringLiteral("打印色"), grpColor);
    lblPrintcl->setObjectName(QStringLiteral("lblPrintcl"));
    Place(lblPrintcl, 17, 67);
    clboxPrint = new vkl::ColorComboBox(grpColor);
    clboxPrint->setObjectName(QStringLiteral("clboxPrint"));
    Place(clboxPrint, 65, 64, 91);

    pnlBot = new QFrame(this);
    pnlBot->setObjectName(QStringLiteral("pnlBot"));
    pnlBot->setGeometry(0, ClientHeight - BottomHeight, ClientWidth, BottomHeight);
    btnOk = new QPushButton(QStringLiteral("确定"), pnlBot);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(257, 7, 70, 35);
    // Enter in a field presses this button.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), pnlBot);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(333, 7, 70, 35);
    connect(btnOk, &QPushButton::clicked, this, &TFontSetfm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFontSetfm::btnCancelClick);

    // This comes last because loading touches controls from all the groups above.
    FormCreate();
}

void TFontSetfm::FormCreate()
{
    FontToControls();
}

void TFontSetfm::FontToControls()
{
    if (showColor_)
        clboxShow->SetSelected(*showColor_);
    if (printColor_)
        clboxPrint->SetSelected(*printColor_);
    // The colours are loaded by now, so they work without a font; the list of families then stays
    // empty.
    if (!font_)
        return;
    SetComboText(cbbFontsize, FontSizeToName(font_->pointSize));
    SetComboText(cbbFontshape, FontStyleToName(font_->bold, font_->italic));
    // The list is filled before the face is set, because adding items to an emptied box makes the
    // first one current. The other order would lose the record's face.
    cbbFontname->clear();
    cbbFontname->addItems(FontFamilies());
    SetComboText(cbbFontname, font_->faceName);
    chkStrikeOut->setChecked(font_->strikeOut != 0);
    chkUnderline->setChecked(font_->underline != 0);
}

void TFontSetfm::ControlsToFont()
{
    if (font_) {
        const float size = FontSizeFromName(cbbFontsize->currentText());
        // A size that is not finite or is practically zero is passed over, and the record keeps
        // the one it had. The magnitude is compared, so -12 would be taken as well.
        if (std::isfinite(size) && std::fabs(size) > SizeZeroTolerance)
            font_->pointSize = size;
        FontStyleFromName(cbbFontshape->currentText(), font_->bold, font_->italic);
        // Taken as it stands in the box, so a typed name that is not in the list is stored too.
        font_->faceName = cbbFontname->currentText();
        font_->strikeOut = chkStrikeOut->isChecked() ? 1 : 0;
        font_->underline = chkUnderline->isChecked() ? 1 : 0;
    }
    // Kept outside the font's block, so the colours are stored even when no font was passed.
    if (showColor_)
        *showColor_ = clboxShow->Selected();
    if (printColor_)
        *printColor_ = clboxPrint->Selected();
}

void TFontSetfm::btnOkClick()
{
    // Storing comes before accept, which emits accepted and ends the dialog: whoever reacts to
    // that must find the new values in place.
    ControlsToFont();
    accept();
}

void TFontSetfm::btnCancelClick()
{
    reject();
}
