// The drawing settings form's frame: its four pages and their controls, the
// buttons that open other dialogs (page set-up, colours, line style, the
// table editor), the layer list's state menu, and OK and Cancel.
#include "document/forms/Tsetvklgrafm.h"

#include "document/TTilanGrid.h"
#include "document/TVklGra.h"
#include "document/forms/FormSupport.h"
#include "document/forms/PenStyleChooser.h"
#include "document/forms/ShapeSwatch.h"
#include "document/forms/TfmEditTilanGrid.h"
#include "document/forms/ViewSwitches.h"
#include "document/print/DocumentPageSetup.h"
#include "document/print/PrinterLayer.h"
#include "foundation/draw/GdiHelpers.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int FormFontPixels = 12;
constexpr int FormWidth = 470;
constexpr int FormHeight = 400;
constexpr int NumberBoxWidth = 80;
constexpr int MarginBoxWidth = 60;
constexpr int EntityColumnWidth = 260;
constexpr int LayerColumnWidth = 100;
constexpr int SwatchWidth = 41;
constexpr int SwatchHeight = 21;
constexpr int ListRowHeight = 20;

// The widths rise by 0.25 from 0.25 to 5, so index i stands for (i + 1) * 0.25.
const char* const LineWidthItems[] = {"0.25", "0.5", "0.75", "1",   "1.25", "1.5", "1.75", "2",   "2.25", "2.5",
                                      "2.75", "3",   "3.25", "3.5", "3.75", "4",   "4.25", "4.5", "4.75", "5"};
// An index into LineWidthItems, not a width: 1 selects "0.5".
constexpr int LineWidthPreselected = 1;

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The box has no validator and accepts free text; okbutClick validates the settings before it
// applies them.
QLineEdit* NumberBox(const char* name, int width, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    return edit;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would take the Enter key from OK.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* CheckBox(const char* name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QGroupBox* Group(const char* name, const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

vkl::ShapeSwatch* Swatch(const char* name, QWidget* parent)
{
    auto* swatch = new vkl::ShapeSwatch(QString::fromLatin1(name), parent);
    swatch->setFixedSize(SwatchWidth, SwatchHeight);
    return swatch;
}

// Created without a parent; the tab widget becomes the owner when the caller adds the page with
// addTab.
QWidget* Page(const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// A button with its swatch just right of it.
QHBoxLayout* ButtonWithSwatch(QPushButton* button, vkl::ShapeSwatch* swatch)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(button);
    row->addWidget(swatch);
    row->addStretch(1);
    return row;
}

// A report list: grid lines, whole rows selected, nothing edited in place,
// no row numbers; the selection keeps its colour while the list has no
// focus.
QTableWidget* ReportList(const char* name, const QStringList& columns, QWidget* parent)
{
    auto* list = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHorizontalHeaderLabels(columns);
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(ListRowHeight);
    list->horizontalHeader()->setHighlightSections(false);
    list->setWordWrap(false);
    QPalette palette = list->palette();
    // Copies the selection's two colours from the active palette group to the inactive one, which
    // Qt uses when the window isn't active.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
    return list;
}

} // namespace

// Keeps the three pointers without owning them. They are tested for null where the form uses them,
// so it can open without a document, a printer or the switches.
Tsetvklgrafm::Tsetvklgrafm(QWidget* owner, TVklGra* document, vkl::IPrinter* printer, vkl::ViewSwitches* switches)
    : QDialog(owner), document_(document), printer_(printer), switches_(switches)
{
    setObjectName(QStringLiteral("setvklgrafm"));
    setWindowTitle(QStringLiteral("总图设置"));
    // Only the system menu (and its close box) on the border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FormFontPixels);

    PagevklSet = new QTabWidget(this);
    PagevklSet->setObjectName(QStringLiteral("PagevklSet"));
    // The order of these calls is the order of the tabs.
    BuildSheetPage();
    BuildFramePage();
    BuildEntityPage();
    BuildLayerPage();
    BuildButtons();

    // One dialog serves the three colour buttons through PickSwatchColor.
    colordlg = new QColorDialog(this);
    colordlg->setObjectName(QStringLiteral("colordlg"));
    colordlg->setOption(QColorDialog::DontUseNativeDialog);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // BuildButtons only creates and connects the two buttons, so it must have run before they are
    // placed here.
    buttons->addWidget(okbut);
    buttons->addWidget(cancelbut);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(PagevklSet, 1);
    layout->addLayout(buttons);

    // Connected after the pages are added, because adding the first tab already changes the
    // current index and would call the handler while the form is still being built.
    connect(PagevklSet, &QTabWidget::currentChanged, this, &Tsetvklgrafm::PagevklSetChange);

    // The constants are minimums: a natural size of 500 by 380 gives a form of 500 by 400. The
    // size is fixed after the pages are in the layout, so that wider texts or fonts enlarge the
    // form instead of being cut.
    const QSize natural = sizeHint();
    setFixedSize(std::max(FormWidth, natural.width()), std::max(FormHeight, natural.height()));
    vkl::CentreOnScreen(this);

    // Runs last, since it writes into controls that the Build methods create.
    FormCreate();
}

// Builds the page for the sheet's size, scale and unit and for the screen grid. It creates the
// controls and leaves their values to FormCreate.
void Tsetvklgrafm::BuildSheetPage()
{
    tabvklset = Page("tabvklset");

    grpPaper = Group("grpPaper", QStringLiteral("图纸设置(mm)："), tabvklset);
    editvklwidth = NumberBox("editvklwidth", NumberBoxWidth, grpPaper);
    editvklheight = NumberBox("editvklheight", NumberBoxWidth, grpPaper);
    btnpageset = Button("btnpageset", QStringLiteral("页面设置"), grpPaper);
    editbilichi = NumberBox("editbilichi", NumberBoxWidth, grpPaper);
    editdanwei = NumberBox("editdanwei", NumberBoxWidth, grpPaper);
    auto* scale = new QHBoxLayout;
    scale->setSpacing(2);
    scale->addWidget(new QLabel(QStringLiteral("1:"), grpPaper));
    scale->addWidget(editbilichi);
    auto* paper = new QGridLayout(grpPaper);
    paper->setHorizontalSpacing(6);
    paper->setVerticalSpacing(10);
    paper->addWidget(Label(QStringLiteral("宽度："), grpPaper), 0, 0);
    paper->addWidget(editvklwidth, 0, 1);
    paper->addWidget(Label(QStringLiteral("高度："), grpPaper), 0, 2);
    paper->addWidget(editvklheight, 0, 3);
    paper->addWidget(btnpageset, 0, 4);
    paper->addWidget(Label(QStringLiteral("比例尺："), grpPaper), 1, 0);
    // The "1:" belongs to the box, so both share one grid cell; aligning them right puts the box
    // under the width box above.
    paper->addLayout(scale, 1, 1, Qt::AlignRight);
    paper->addWidget(Label(QStringLiteral("显示单位："), grpPaper), 1, 2);
    paper->addWidget(editdanwei, 1, 3);
    // Column 5 holds no control. It takes the spare width and so keeps the boxes together at the
    // left.
    paper->setColumnStretch(5, 1);

    grpScreen = Group("grpScreen", QStringLiteral("屏幕设置："), tabvklset);
    blgridlineckb = CheckBox("blgridlineckb", QStringLiteral("显示网格线"), grpScreen);
    CKBblcursor = CheckBox("CKBblcursor", QStringLiteral("显示大光标"), grpScreen);
    Button1 = Button("Button1", QStringLiteral("颜色"), grpScreen);
    spgridcl = Swatch("spgridcl", grpScreen);
    Button2 = Button("Button2", QStringLiteral("线形"), grpScreen);
    spgridps = Swatch("spgridps", grpScreen);
    editgridx = NumberBox("editgridx", NumberBoxWidth, grpScreen);
    editgridy = NumberBox("editgridy", NumberBoxWidth, grpScreen);
    auto* spacing = new QHBoxLayout;
    spacing->setSpacing(4);
    spacing->addWidget(new QLabel(QStringLiteral("网格线间距(mm)："), grpScreen));
    spacing->addWidget(new QLabel(QStringLiteral("X:"), grpScreen));
    spacing->addWidget(editgridx);
    spacing->addSpacing(12);
    spacing->addWidget(new QLabel(QStringLiteral("Y:"), grpScreen));
    spacing->addWidget(editgridy);
    spacing->addStretch(1);
    auto* screen = new QGridLayout(grpScreen);
    screen->setHorizontalSpacing(16);
    screen->setVerticalSpacing(10);
    screen->addWidget(blgridlineckb, 0, 0);
    screen->addWidget(CKBblcursor, 0, 1);
    screen->addLayout(ButtonWithSwatch(Button1, spgridcl), 1, 0);
    screen->addLayout(ButtonWithSwatch(Button2, spgridps), 1, 1);
    // Spans three columns so that the long row of spacing boxes doesn't widen the two columns
    // above it.
    screen->addLayout(spacing, 2, 0, 1, 3);
    screen->setColumnStretch(2, 1);

    auto* page = new QVBoxLayout(tabvklset);
    page->addWidget(grpPaper);
    page->addWidget(grpScreen);
    page->addStretch(1);
    PagevklSet->addTab(tabvklset, QStringLiteral("图形设置"));

    // The line-style chooser lives above this layer; without one installed
    // the grid keeps its line style.
    Button2->setEnabled(static_cast<bool>(vkl::CurrentPenStyleChooser()));

    connect(btnpageset, &QPushButton::clicked, this, &Tsetvklgrafm::btnpagesetClick);
    connect(Button1, &QPushButton::clicked, this, &Tsetvklgrafm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsetvklgrafm::Button2Click);
}

// Builds the page for the frame and for the two table blocks. The line width and colour in the
// lower group are shared by the title block and the countersign block buttons' group, while each
// button opens the table editor on its own block.
void Tsetvklgrafm::BuildFramePage()
{
    tabframe = Page("tabframe");

    grpFrame = Group("grpFrame", QStringLiteral("图框设置"), tabframe);
    chkblframe = CheckBox("chkblframe", QStringLiteral("显示图框"), grpFrame);
    edtFrmlineW = NumberBox("edtFrmlineW", MarginBoxWidth, grpFrame);
    // Typed characters are digits only (a pasted text is taken as it is and
    // checked on OK).
    edtFrmlineW->installEventFilter(this);
    // The grid below places the four margins in two rows: top and left, then bottom and right.
    editframetop = NumberBox("editframetop", MarginBoxWidth, grpFrame);
    editframeleft = NumberBox("editframeleft", MarginBoxWidth, grpFrame);
    editframebottom = NumberBox("editframebottom", MarginBoxWidth, grpFrame);
    editframeright = NumberBox("editframeright", MarginBoxWidth, grpFrame);
    btnFrmcl = Button("btnFrmcl", QStringLiteral("图框颜色"), grpFrame);
    spclframe = Swatch("spclframe", grpFrame);
    auto* frame = new QGridLayout(grpFrame);
    frame->setHorizontalSpacing(6);
    frame->setVerticalSpacing(10);
    frame->addWidget(chkblframe, 0, 0, 1, 2);
    frame->addWidget(Label(QStringLiteral("图框线宽(磅)："), grpFrame), 0, 2);
    frame->addWidget(edtFrmlineW, 0, 3);
    frame->addWidget(Label(QStringLiteral("上："), grpFrame), 1, 0);
    frame->addWidget(editframetop, 1, 1);
    frame->addWidget(Label(QStringLiteral("左："), grpFrame), 1, 2);
    frame->addWidget(editframeleft, 1, 3);
    frame->addWidget(Label(QStringLiteral("下："), grpFrame), 2, 0);
    frame->addWidget(editframebottom, 2, 1);
    frame->addWidget(Label(QStringLiteral("右："), grpFrame), 2, 2);
    frame->addWidget(editframeright, 2, 3);
    frame->addLayout(ButtonWithSwatch(btnFrmcl, spclframe), 3, 0, 1, 4);
    frame->setColumnStretch(4, 1);

    grpTilan = Group("grpTilan", QStringLiteral("题栏设置"), tabframe);
    btnTilanSet = Button("btnTilanSet", QStringLiteral("题栏设置"), grpTilan);
    btnHuiqianlan = Button("btnHuiqianlan", QStringLiteral("会签栏设置"), grpTilan);
    cbbGridlineW = new QComboBox(grpTilan);
    cbbGridlineW->setObjectName(QStringLiteral("cbbGridlineW"));
    // Editable, so a width missing from the list can be typed; with NoInsert, pressing Enter
    // doesn't add that text to the list.
    cbbGridlineW->setEditable(true);
    cbbGridlineW->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : LineWidthItems)
        cbbGridlineW->addItem(QString::fromLatin1(item));
    cbbGridlineW->setCurrentIndex(LineWidthPreselected);
    cbbGridlineW->setFixedWidth(NumberBoxWidth);
    btnclGrid = Button("btnclGrid", QStringLiteral("颜色"), grpTilan);
    spclGrid = Swatch("spclGrid", grpTilan);
    auto* blocks = new QHBoxLayout;
    blocks->setSpacing(10);
    blocks->addWidget(btnTilanSet);
    blocks->addWidget(btnHuiqianlan);
    blocks->addStretch(1);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new QLabel(QStringLiteral("线宽(磅):"), grpTilan));
    line->addWidget(cbbGridlineW);
    line->addSpacing(16);
    line->addWidget(btnclGrid);
    line->addWidget(spclGrid);
    line->addStretch(1);
    auto* tilan = new QVBoxLayout(grpTilan);
    tilan->setSpacing(10);
    tilan->addLayout(blocks);
    tilan->addLayout(line);

    auto* page = new QVBoxLayout(tabframe);
    page->addWidget(grpFrame);
    page->addWidget(grpTilan);
    page->addStretch(1);
    PagevklSet->addTab(tabframe, QStringLiteral("图框、题栏"));

    connect(btnFrmcl, &QPushButton::clicked, this, &Tsetvklgrafm::btnFrmclClick);
    connect(btnTilanSet, &QPushButton::clicked, this, &Tsetvklgrafm::btnTilanSetClick);
    connect(btnHuiqianlan, &QPushButton::clicked, this, &Tsetvklgrafm::btnHuiqianlanClick);
    connect(btnclGrid, &QPushButton::clicked, this, &Tsetvklgrafm::btnclGridClick);
}

// One entity can be selected at a time. The list is filled elsewhere; here it has only its
// heading.
void Tsetvklgrafm::BuildEntityPage()
{
    tabentitylist = Page("tabentitylist");
    listentity = ReportList("listentity", {QStringLiteral("图元名称")}, tabentitylist);
    listentity->setSelectionMode(QAbstractItemView::SingleSelection);
    listentity->setColumnWidth(0, EntityColumnWidth);
    auto* page = new QVBoxLayout(tabentitylist);
    page->addWidget(listentity);
    // PagevklSetChange recognises this page by its tab text, so the two strings must stay the
    // same.
    PagevklSet->addTab(tabentitylist, QStringLiteral("图元列表"));
}

void Tsetvklgrafm::BuildLayerPage()
{
    tablayer = Page("tablayer");
    gralayerlist = ReportList("gralayerlist", {QStringLiteral("图层"), QStringLiteral("显示方式")}, tablayer);
    // Allows several rows to be marked, for instance from the keyboard, but a mouse release
    // reduces the selection to the row under it (see gralayerlistMouseUp).
    gralayerlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gralayerlist->setColumnWidth(0, LayerColumnWidth);
    gralayerlist->setColumnWidth(1, LayerColumnWidth);
    gralayerlist->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    // Mouse events over the rows go to the viewport, so a filter on the list itself would not see
    // them.
    gralayerlist->viewport()->installEventFilter(this);
    auto* page = new QVBoxLayout(tablayer);
    page->addWidget(gralayerlist);
    PagevklSet->addTab(tablayer, QStringLiteral("图层设置"));

    gralayerpopm = new QMenu(this);
    gralayerpopm->setObjectName(QStringLiteral("gralayerpopm"));
    layerStates = new QActionGroup(gralayerpopm);
    // At most one of the three states is checked; checking one clears the others.
    layerStates->setExclusive(true);
    // Each entry joins both the menu, which shows it, and the group, which makes the check marks
    // exclude each other.
    const auto item = [this](const char* name, const QString& text) {
        auto* action = gralayerpopm->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        layerStates->addAction(action);
        return action;
    };
    // The text of an entry is also the state written in the second column of the list, and
    // gralayerpopmPopup compares the two. A changed text must therefore be changed wherever that
    // column is filled or read.
    editpopm = item("editpopm", QStringLiteral("可编辑"));
    showpopm = item("showpopm", QStringLiteral("只显示"));
    hidepopm = item("hidepopm", QStringLiteral("隐藏"));
    // Sent just before the menu opens, in time to set the check mark for the selected layer.
    connect(gralayerpopm, &QMenu::aboutToShow, this, &Tsetvklgrafm::gralayerpopmPopup);
    connect(editpopm, &QAction::triggered, this, &Tsetvklgrafm::editpopmClick);
    connect(showpopm, &QAction::triggered, this, &Tsetvklgrafm::showpopmClick);
    connect(hidepopm, &QAction::triggered, this, &Tsetvklgrafm::hidepopmClick);
}

void Tsetvklgrafm::BuildButtons()
{
    okbut = new QPushButton(QStringLiteral("确定"), this);
    okbut->setObjectName(QStringLiteral("okbut"));
    // Enter presses OK from any field that doesn't use the key itself; the other buttons give up
    // auto-default for this.
    okbut->setDefault(true);
    cancelbut = new QPushButton(QStringLiteral("取消"), this);
    cancelbut->setObjectName(QStringLiteral("cancelbut"));
    cancelbut->setAutoDefault(false);
    connect(okbut, &QPushButton::clicked, this, &Tsetvklgrafm::okbutClick);
    connect(cancelbut, &QPushButton::clicked, this, &Tsetvklgrafm::cancelbutClick);
}

// Fills the controls from the document and the switches. The missing layers must be added before
// FillLayerList, so that the list can show them.
void Tsetvklgrafm::FormCreate()
{
    LoadDrawingSettings();
    // Every layer number in use gets a row; the rows stay in the document
    // whatever the form's outcome.
    if (document_)
        document_->AddMissingLayers();
    FillLayerList();
    // Without switches the box starts checked, and okbutClick then has nowhere to store it.
    CKBblcursor->setChecked(switches_ == nullptr || switches_->showBigCursor);
}

// A page that isn't in the tab widget has index -1 and is ignored. Hiding keeps the page, its
// controls and its index, so it can be shown again.
void Tsetvklgrafm::SetPageShown(QWidget* page, bool shown)
{
    const int index = PagevklSet->indexOf(page);
    if (index >= 0)
        PagevklSet->setTabVisible(index, shown);
}

void Tsetvklgrafm::SetActivePage(QWidget* page)
{
    const int index = PagevklSet->indexOf(page);
    // A hidden page is not made current; the page shown before stays.
    if (index >= 0 && PagevklSet->isTabVisible(index))
        PagevklSet->setCurrentIndex(index);
}

// Gives the focus to the entity list when its page opens, so that the arrow keys work in it at
// once. The index is -1 when no tab is current.
void Tsetvklgrafm::PagevklSetChange(int index)
{
    if (index >= 0 && PagevklSet->tabText(index) == QStringLiteral("图元列表"))
        listentity->setFocus(Qt::OtherFocusReason);
}

// Validates before anything is written, so a rejected value leaves the document as it was and the
// form open. Once past that test, the document is marked as modified even if no value was changed.
void Tsetvklgrafm::okbutClick()
{
    if (!ValidateDrawingSettings())
        return;
    ApplyDrawingSettings();
    // The layer states first: the selection takes only entities that the
    // states chosen here leave editable.
    ApplyLayerStates();
    ApplyEntitySelection();
    if (switches_)
        switches_->showBigCursor = CKBblcursor->isChecked();
    if (document_)
        document_->SetModified(1);
    accept();
}

// Drops what the controls hold, since okbutClick is what applies it. The layers added by
// FormCreate and the blocks accepted in EditBlock stay in the document.
void Tsetvklgrafm::cancelbutClick()
{
    reject();
}

// Runs the page set-up on the document itself and then copies the resulting paper size into the
// width and height boxes. Without a document, or when the set-up returns false, the boxes keep
// their values.
void Tsetvklgrafm::btnpagesetClick()
{
    if (!document_ || !vkl::RunPageSetup(this, *document_, printer_))
        return;
    TPrintSettings settings;
    // Read back after the set-up has returned true, so that the size is computed from the settings
    // the document now has.
    document_->GetPrintSettings(settings);
    double widthMm = 0.0;
    double heightMm = 0.0;
    GetDeviceCaps_mm(GetPrinterHandle(printer_), settings, widthMm, heightMm);
    // Two fixed decimals: a width of 297 is shown as "297.00".
    editvklwidth->setText(QString::number(widthMm, 'f', 2));
    editvklheight->setText(QString::number(heightMm, 'f', 2));
}

// The swatch itself holds the chosen colour until OK. The dialog is shared, so it is set to this
// swatch's colour each time; otherwise it would open with the colour picked last, perhaps for
// another swatch.
void Tsetvklgrafm::PickSwatchColor(vkl::ShapeSwatch* swatch)
{
    colordlg->setCurrentColor(vkl::ToQColor(swatch->BrushColor()));
    if (colordlg->exec() == QDialog::Accepted)
        swatch->SetBrushColor(vkl::FromQColor(colordlg->selectedColor()));
}

void Tsetvklgrafm::Button1Click()
{
    PickSwatchColor(spgridcl);
}

void Tsetvklgrafm::btnFrmclClick()
{
    PickSwatchColor(spclframe);
}

void Tsetvklgrafm::btnclGridClick()
{
    PickSwatchColor(spclGrid);
}

void Tsetvklgrafm::Button2Click()
{
    const vkl::PenStyleChooser& chooser = vkl::CurrentPenStyleChooser();
    // The button is disabled without a chooser, but it was set when the form was built, so the
    // test is made again here.
    if (!chooser)
        return;
    // The result is optional: without a style the swatch keeps its pen. A chosen style is shown in
    // the swatch with a pen of width 1.
    if (const auto style = chooser(this)) {
        spgridps->SetPenWidth(1);
        spgridps->SetPenStyle(*style);
    }
}

// Edits a copy: the block is converted to the editor's model, and the result is converted back
// only after OK, so cancelling the editor leaves the block untouched. The block must belong to
// document_, which must not be null; both callers test it.
void Tsetvklgrafm::EditBlock(TVklGrid& block)
{
    TTilanGrid model;
    block.ToTilanGrid(model);
    TfmEditTilanGrid editor(this, model);
    if (editor.exec() != QDialog::Accepted)
        return;
    block.FromTilanGrid(editor.GetModel());
    // The block is the document's at once, also when this form is then
    // cancelled: the document must be saved for it.
    document_->SetModified(1);
}

void Tsetvklgrafm::btnTilanSetClick()
{
    if (document_)
        EditBlock(document_->titleBlock);
}

void Tsetvklgrafm::btnHuiqianlanClick()
{
    if (document_)
        EditBlock(document_->countersignBlock);
}

// Handles two unrelated widgets: it filters the typing in the frame's line width box and opens the
// layer menu. Everything not swallowed goes on to the dialog's own filter.
bool Tsetvklgrafm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFrmlineW && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Swallows printable characters other than digits, so "5" passes and "." doesn't. Arrow
        // keys have no text and Backspace gives a control character, so both still work.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit())
            return true;
    }
    // The filter is installed on the line width box before BuildLayerPage creates the list, so the
    // pointer is tested before its viewport is used. The mouse button isn't checked: the menu
    // opens after a left click as well as a right one.
    if (gralayerlist && watched == gralayerlist->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        gralayerlistMouseUp(mouse->position().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

// Selects the single row under the mouse and opens the state menu there. The position is in the
// viewport's coordinates, which both rowAt and mapToGlobal expect.
void Tsetvklgrafm::gralayerlistMouseUp(const QPoint& position)
{
    const int row = gralayerlist->rowAt(position.y());
    gralayerlist->clearSelection();
    // Below the last row rowAt gives -1. The selection then stays empty and the menu still opens,
    // but choosing a state changes nothing.
    if (row >= 0) {
        gralayerlist->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Returns at once, without waiting for a choice; the choice arrives later through the entries'
    // triggered signals.
    gralayerpopm->popup(gralayerlist->viewport()->mapToGlobal(position));
}

// Returns the topmost selected row, or -1 when there is none. Testing the first column is enough,
// because the list selects whole rows.
int Tsetvklgrafm::FirstSelectedLayerRow() const
{
    for (int row = 0; row < gralayerlist->rowCount(); ++row) {
        const QTableWidgetItem* item = gralayerlist->item(row, 0);
        if (item && item->isSelected())
            return row;
    }
    return -1;
}

void Tsetvklgrafm::gralayerpopmPopup()
{
    const int row = FirstSelectedLayerRow();
    if (row < 0)
        return;
    const QString state = gralayerlist->item(row, 1)->text();
    for (QAction* action : {editpopm, showpopm, hidepopm})
        if (action->text() == state)
            action->setChecked(true);
}

// Changes only the text in the list, and only in the first selected row. The document receives the
// states when okbutClick calls ApplyLayerStates, so Cancel drops them.
void Tsetvklgrafm::SetSelectedLayerState(const QString& state)
{
    const int row = FirstSelectedLayerRow();
    if (row >= 0)
        gralayerlist->item(row, 1)->setText(state);
}

void Tsetvklgrafm::editpopmClick()
{
    // Passes the entry's own text, which keeps the list and the menu in agreement; the two
    // handlers below do the same.
    SetSelectedLayerState(editpopm->text());
}

void Tsetvklgrafm::showpopmClick()
{
    SetSelectedLayerState(showpopm->text());
}

void Tsetvklgrafm::hidepopmClick()
{
    SetSelectedLayerState(hidepopm->text());
}
