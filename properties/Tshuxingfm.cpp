/*
 * Fills a modal form from the first entity handed in and, on OK, writes its controls back into the
 * whole list. The constructor builds the general page and one page per page class in the kind
 * table, then loads them through FormCreate. OK first runs the input check over the pages and
 * writes nothing if a field is refused. General values go to every entity, while kind values are
 * loaded and written only if all entities share one type code. FCusBrush holds the pattern brush
 * from loading until done releases it, so entities must be written before the dialog ends.
 */
#include "properties/Tshuxingfm.h"

#include "commands/dialogs/ToolDialogSupport.h"
#include "document/forms/FormSupport.h"
#include "document/forms/ShapeSwatch.h"
#include "document/forms/UpDownButtons.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "foundation/base/Numbers.h"
#include "properties/PropertyNumbers.h"
#include "properties/PropertyPageRegistry.h"
#include "properties/TArrowDBLinePage.h"
#include "properties/TArrowLinePage.h"
#include "properties/TBianyuanLinePage.h"
#include "properties/TBiaoGaoLinePage.h"
#include "properties/TCircleGangjinPage.h"
#include "properties/TGangjinPage.h"
#include "properties/TLGangjinPage.h"
#include "properties/TLiangPage.h"
#include "properties/TMTextPage.h"
#include "properties/TRectGangjinPage.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/TTadiaoPage.h"
#include "properties/TTieluPage.h"
#include "properties/TTuliPage.h"
#include "properties/TZBreakLinePage.h"
#include "properties/TZhouXianPage.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Pixel sizes of the fixed layout. The pages take the top 255 of the 287 pixels, which leaves a
// strip of 32 for the two buttons.
constexpr int FormFontPixels = 12;
constexpr int ClientWidth = 401;
constexpr int ClientHeight = 287;
constexpr int PagesHeight = 255;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 12;

// Makes one button of the bottom strip, centred vertically by whole-number division: (287 - 255 -
// 25) / 2 puts its top at 3. The caller gives x in the strip's own coordinates.
QPushButton* BottomButton(const char* name, const QString& text, const QString& hint, int x, QWidget* parent)
{
    QPushButton* button = vkl::AddButton(
        name, text, QRect(x, (ClientHeight - PagesHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight), parent);
    button->setToolTip(hint);
    return button;
}

} // namespace

Tshuxingfm::Tshuxingfm(const vkl::EntityPtrList& entities, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("shuxingfm"));
    setWindowTitle(QStringLiteral("属性设置"));
    // Only the system menu (and its close box) on the border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FormFontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    // Null entries are dropped here because the loaders and writers below dereference each pointer
    // without a test. The order is kept, so the first entity that is not null supplies the values
    // shown.
    for (CEntity* entity : entities) {
        if (entity)
            FEntities.push_back(entity);
    }

    pageshuxing = new QTabWidget(this);
    pageshuxing->setObjectName(QStringLiteral("pageshuxing"));
    pageshuxing->setGeometry(0, 0, ClientWidth, PagesHeight);
    // The general page has to be added first: the loop that hides the kind tabs starts at index 1
    // and takes index 0 to be this page.
    AddPage(TabSheet1 = new TShuxingGeneralPage(*this));
    // Each kind page once, where the kind table first names it.
    for (const vkl::PropertyKind& kind : vkl::PropertyKinds()) {
        // Several kinds may name the same page class. The lookup finds the page already built for
        // an earlier one, so each class gets one page and one tab; kinds without a page are passed
        // over.
        if (kind.page && !KindPage(kind.page)) {
            TShuxingPage* page = kind.makePage(*this);
            kindPages_.emplace_back(kind.page, page);
            AddPage(page);
        }
    }
    // These members are typed shortcuts into kindPages_ and own nothing. One would stay null if
    // the kind table did not name its class, and PagesInCheckOrder lists them without a null test,
    // so the table has to keep naming each of them.
    tabzbreakline = KindPage<TZBreakLinePage>();
    tabmtext = KindPage<TMTextPage>();
    tabarrowline = KindPage<TArrowLinePage>();
    tabtadiao = KindPage<TTadiaoPage>();
    tabtuli = KindPage<TTuliPage>();
    tabbianyuanline = KindPage<TBianyuanLinePage>();
    tabLiang = KindPage<TLiangPage>();
    tabGangjin = KindPage<TGangjinPage>();
    tabCircleGangjin = KindPage<TCircleGangjinPage>();
    tabRectGangjin = KindPage<TRectGangjinPage>();
    tabLGangjin = KindPage<TLGangjinPage>();
    tabZhouXian = KindPage<TZhouXianPage>();
    tabBiaoGaoLine = KindPage<TBiaoGaoLinePage>();
    tabTielu = KindPage<TTieluPage>();
    tabArrowdbLine = KindPage<TArrowDBLinePage>();
    // Only the general page shows its tab; a kind's page is brought forward
    // by the loader.
    for (int i = 1; i < pageshuxing->count(); ++i)
        pageshuxing->setTabVisible(i, false);

    pnlBot = new QWidget(this);
    pnlBot->setObjectName(QStringLiteral("pnlBot"));
    pnlBot->setGeometry(0, PagesHeight, ClientWidth, ClientHeight - PagesHeight);
    // From the right edge: Cancel starts at 401 - 12 - 75 = 314, and OK another gap and width to
    // the left, at 227.
    const int cancelX = ClientWidth - ButtonGap - ButtonWidth;
    cancelbut = BottomButton("cancelbut", QStringLiteral("取消(&C)"), QStringLiteral("快捷键Alt+C"), cancelX, pnlBot);
    okbut = BottomButton("okbut", QStringLiteral("确定(&O)"), QStringLiteral("快捷键Alt+O"),
                         cancelX - ButtonGap - ButtonWidth, pnlBot);
    // Enter presses OK wherever the focus is.
    okbut->setDefault(true);
    // A push button in a dialog is auto-default and would otherwise take Enter over from OK while
    // it has the focus.
    cancelbut->setAutoDefault(false);
    connect(okbut, &QPushButton::clicked, this, &Tshuxingfm::okbutClick);
    connect(cancelbut, &QPushButton::clicked, this, &Tshuxingfm::cancelbutClick);

    Colordlg = new QColorDialog(this);
    Colordlg->setObjectName(QStringLiteral("Colordlg"));
    Colordlg->setOption(QColorDialog::DontUseNativeDialog);

    // The controls are connected and loaded last, because both steps reach into pages that must
    // exist by now.
    ConnectStyleControls();
    vkl::CentreOnScreen(this);
    FormCreate();
}

Tshuxingfm::~Tshuxingfm() = default;

void Tshuxingfm::AddPage(TShuxingPage* page)
{
    pageshuxing->addTab(page, page->Caption());
}

// The old brush is dropped before loading, so with an empty list, where the loader returns at
// once, none is left over. The general values come first, then the kind page, which may take the
// front from the general page.
void Tshuxingfm::FormCreate()
{
    pageshuxing->setCurrentWidget(TabSheet1);
    FCusBrush.reset();
    LoadGeneralProperties();
    LoadKindProperties();
}

void Tshuxingfm::LoadGeneralProperties()
{
    if (FEntities.empty())
        return;
    const CEntity& first = *FEntities.front();
    // A float such as 0.35 is about 0.349999994 as a double, and 15 digits would show that.
    // Rounding to 6 decimals first leaves 0.35 in the edit.
    TabSheet1->edtLinewidth->setText(QString::number(RoundDecimals(first.penWidth, 6), 'g', 15));
    TabSheet1->Shapepencolor->SetBrushColor(first.penColor);
    TabSheet1->Shapepenstyle->SetPenStyle(first.penStyle);
    TabSheet1->Shapebrushcolor->SetBrushColor(first.fillColor);
    // The samples are drawn with a pen of 1 whatever the entity's own width, which is shown in the
    // edit alone.
    for (vkl::ShapeSwatch* sample : {TabSheet1->Shapepencolor, TabSheet1->Shapepenstyle, TabSheet1->Shapebrushcolor})
        sample->SetPenWidth(1);
    // The fill style number and the pattern brush are kept in members rather than in a control,
    // and ApplyGeneralProperties writes them from there.
    FBrushStyle = first.fillStyle;
    FCusBrush = first.GetCusBrush();
    TabSheet1->editname->setText(first.displayName);
    // The edit shows the layer as it is, also beyond the up-down's range of
    // 0 to 100, so that OK keeps it.
    TabSheet1->udGralay->SetPosition(first.layer);
    TabSheet1->gralayeredit->setText(QString::number(first.layer));
}

// Compares each type code with that of the first entity, which is enough to find any difference.
// An empty list never enters the loop and counts as not mixed, so callers that need an entity test
// for that themselves.
bool Tshuxingfm::MixedTypes() const
{
    for (const CEntity* entity : FEntities) {
        if (entity->GetType() != FEntities.front()->GetType())
            return true;
    }
    return false;
}

// Pages are matched by the address of their class's meta object, so a page is found under the
// exact class the kind table names, not under a base class.
TShuxingPage* Tshuxingfm::KindPage(const QMetaObject* page) const
{
    for (const auto& [meta, built] : kindPages_) {
        if (meta == page)
            return built;
    }
    return nullptr;
}

// A type can yield both pages, one or none. The kind page is looked up, not made, so this relies
// on the constructor having built a page for the kind.
std::vector<TShuxingPage*> Tshuxingfm::PagesForType(std::int32_t type) const
{
    const vkl::PropertyKind& kind = vkl::PropertyKindOf(type);
    std::vector<TShuxingPage*> pages;
    if (kind.UsesGeneralPage())
        pages.push_back(TabSheet1);
    if (kind.page)
        pages.push_back(KindPage(kind.page));
    return pages;
}

void Tshuxingfm::LoadKindProperties()
{
    if (FEntities.empty() || MixedTypes())
        return;
    const CEntity& first = *FEntities.front();
    for (TShuxingPage* page : PagesForType(first.GetType())) {
        page->LoadKind(first);
        // The general page is already in front. A kind page still has its tab hidden and must be
        // shown.
        if (page != TabSheet1)
            ShowPage(page);
    }
    // The page brought forward may want the keyboard at once (the text of a
    // new text, selected, to be typed over).
    if (const auto* shown = qobject_cast<const TShuxingPage*>(pageshuxing->currentWidget())) {
        if (QWidget* field = shown->InitialFocus())
            field->setFocus(Qt::OtherFocusReason);
    }
}

std::vector<TShuxingPage*> Tshuxingfm::PagesInCheckOrder() const
{
    // The pages with checked fields in their order of old, then those whose
    // fields are read otherwise but may still refuse a text.
    std::vector<TShuxingPage*> order = {tabbianyuanline,  TabSheet1,      tabLiang,       tabGangjin,
                                        tabCircleGangjin, tabRectGangjin, tabZhouXian,    tabLGangjin,
                                        tabBiaoGaoLine,   tabTielu,       tabArrowdbLine, tabzbreakline,
                                        tabmtext,         tabarrowline,   tabtadiao,      tabtuli};
    // A kind page added to the table since follows in the order of its tab.
    for (const auto& [meta, page] : kindPages_) {
        // Pages already placed through their members are skipped, so none is checked twice.
        if (std::find(order.begin(), order.end(), page) == order.end())
            order.push_back(page);
    }
    return order;
}

// Walks all the pages, including those whose tabs are hidden, and stops at the first refused
// field, so the user gets one message at a time.
bool Tshuxingfm::ValidatePropertyInput()
{
    for (TShuxingPage* page : PagesInCheckOrder()) {
        QLineEdit* field = page->FirstInvalidField();
        if (!field)
            continue;
        // The page comes to the front before the message, since a field on a hidden page could not
        // take the focus.
        ShowPage(page);
        vkl::RefuseNumberBox(field, QStringLiteral("请输入数字!"), QStringLiteral("警告"), vkl::PromptIcon::Warning);
        return false;
    }
    return true;
}

// Writes the same general values to the whole list, also where an entity differed from the first.
// With pen widths 1, 2 and 3 the form shows 1, and an untouched OK sets 1 on all three.
void Tshuxingfm::ApplyGeneralProperties()
{
    const float penWidth = vkl::LenientFloat(TabSheet1->edtLinewidth->text());
    // A layer text that does not read as an integer is written as layer 0.
    const std::int32_t layer = vkl::ReadInteger(TabSheet1->gralayeredit->text()).value_or(0);
    for (CEntity* entity : FEntities) {
        entity->SetPenWidth(penWidth);
        entity->SetPenColor(TabSheet1->Shapepencolor->BrushColor());
        entity->SetPenStyle(TabSheet1->Shapepenstyle->PenStyle());
        entity->SetFillStyle(FBrushStyle);
        // Passes a plain pointer, so the form keeps its brush for the next entity in the loop. It
        // is null when there is no pattern brush.
        entity->SetCusBrush(FCusBrush.get());
        entity->SetFillColor(TabSheet1->Shapebrushcolor->BrushColor());
        entity->SetLayer(layer);
    }
    // The name is one entity's own; several keep theirs.
    if (FEntities.size() == 1)
        FEntities.front()->displayName = TabSheet1->editname->text();
    if (MixedTypes())
        return;
    for (CEntity* entity : FEntities)
        ApplyKindProperties(*entity);
}

void Tshuxingfm::ApplyKindProperties(CEntity& entity)
{
    for (TShuxingPage* page : PagesForType(entity.GetType()))
        page->ApplyKind(entity);
}

void Tshuxingfm::okbutClick()
{
    if (!ValidatePropertyInput())
        return;
    // Writing must come before accept, which runs done and so releases FCusBrush.
    ApplyGeneralProperties();
    accept();
}

void Tshuxingfm::cancelbutClick()
{
    reject();
}

void Tshuxingfm::FormClose()
{
    FCusBrush.reset();
}

// OK, Cancel, Escape and the close box all end in this override, so the brush is released
// whichever way the dialog closes.
void Tshuxingfm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// A page that is not in the tab widget is ignored. Tabs made visible are not hidden again, so
// after a refused input several may show.
void Tshuxingfm::ShowPage(TShuxingPage* page)
{
    const int index = pageshuxing->indexOf(page);
    if (index < 0)
        return;
    pageshuxing->setTabVisible(index, true);
    pageshuxing->setCurrentIndex(index);
}

void Tshuxingfm::HideUnitLabels()
{
    TabSheet1->lbdanwei->hide();
    TabSheet1->lbdanwei1->hide();
}
