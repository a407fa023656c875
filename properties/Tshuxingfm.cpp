#include "properties/Tshuxingfm.h"

#include "commands/ToolDialogSupport.h"
#include "document/forms/FormSupport.h"
#include "document/forms/ShapeSwatch.h"
#include "document/forms/UpDownButtons.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "foundation/base/Numbers.h"
#include "properties/PropertyNumbers.h"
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

namespace {

constexpr int FormFontPixels = 12;
constexpr int ClientWidth = 401;
constexpr int ClientHeight = 287;
constexpr int PagesHeight = 255;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 12;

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

    for (CEntity* entity : entities) {
        if (entity)
            FEntities.push_back(entity);
    }

    pageshuxing = new QTabWidget(this);
    pageshuxing->setObjectName(QStringLiteral("pageshuxing"));
    pageshuxing->setGeometry(0, 0, ClientWidth, PagesHeight);
    AddPage(TabSheet1 = new TShuxingGeneralPage(*this));
    AddPage(tabzbreakline = new TZBreakLinePage(*this));
    AddPage(tabmtext = new TMTextPage(*this));
    AddPage(tabarrowline = new TArrowLinePage(*this));
    AddPage(tabtadiao = new TTadiaoPage(*this));
    AddPage(tabtuli = new TTuliPage(*this));
    AddPage(tabbianyuanline = new TBianyuanLinePage(*this));
    AddPage(tabLiang = new TLiangPage(*this));
    AddPage(tabGangjin = new TGangjinPage(*this));
    AddPage(tabCircleGangjin = new TCircleGangjinPage(*this));
    AddPage(tabRectGangjin = new TRectGangjinPage(*this));
    AddPage(tabLGangjin = new TLGangjinPage(*this));
    AddPage(tabZhouXian = new TZhouXianPage(*this));
    AddPage(tabBiaoGaoLine = new TBiaoGaoLinePage(*this));
    AddPage(tabTielu = new TTieluPage(*this));
    AddPage(tabArrowdbLine = new TArrowDBLinePage(*this));
    // Only the general page shows its tab; a kind's page is brought forward
    // by the loader.
    for (int i = 1; i < pageshuxing->count(); ++i)
        pageshuxing->setTabVisible(i, false);

    pnlBot = new QWidget(this);
    pnlBot->setObjectName(QStringLiteral("pnlBot"));
    pnlBot->setGeometry(0, PagesHeight, ClientWidth, ClientHeight - PagesHeight);
    const int cancelX = ClientWidth - ButtonGap - ButtonWidth;
    cancelbut = BottomButton("cancelbut", QStringLiteral("取消(&C)"), QStringLiteral("快捷键Alt+C"), cancelX, pnlBot);
    okbut = BottomButton("okbut", QStringLiteral("确定(&O)"), QStringLiteral("快捷键Alt+O"),
                         cancelX - ButtonGap - ButtonWidth, pnlBot);
    // Enter presses OK wherever the focus is.
    okbut->setDefault(true);
    cancelbut->setAutoDefault(false);
    connect(okbut, &QPushButton::clicked, this, &Tshuxingfm::okbutClick);
    connect(cancelbut, &QPushButton::clicked, this, &Tshuxingfm::cancelbutClick);

    Colordlg = new QColorDialog(this);
    Colordlg->setObjectName(QStringLiteral("Colordlg"));
    Colordlg->setOption(QColorDialog::DontUseNativeDialog);

    ConnectStyleControls();
    vkl::CentreOnScreen(this);
    FormCreate();
}

Tshuxingfm::~Tshuxingfm() = default;

void Tshuxingfm::AddPage(TShuxingPage* page)
{
    pageshuxing->addTab(page, page->Caption());
}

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
    TabSheet1->edtLinewidth->setText(QString::number(RoundDecimals(first.penWidth, 6), 'g', 15));
    TabSheet1->Shapepencolor->SetBrushColor(first.penColor);
    TabSheet1->Shapepenstyle->SetPenStyle(first.penStyle);
    TabSheet1->Shapebrushcolor->SetBrushColor(first.fillColor);
    for (vkl::ShapeSwatch* sample : {TabSheet1->Shapepencolor, TabSheet1->Shapepenstyle, TabSheet1->Shapebrushcolor})
        sample->SetPenWidth(1);
    FBrushStyle = first.fillStyle;
    FCusBrush = first.GetCusBrush();
    TabSheet1->editname->setText(first.displayName);
    // The edit shows the layer as it is, also beyond the up-down's range of
    // 0 to 100, so that OK keeps it.
    TabSheet1->udGralay->SetPosition(first.layer);
    TabSheet1->gralayeredit->setText(QString::number(first.layer));
}

bool Tshuxingfm::MixedTypes() const
{
    for (const CEntity* entity : FEntities) {
        if (entity->GetType() != FEntities.front()->GetType())
            return true;
    }
    return false;
}

std::vector<TShuxingPage*> Tshuxingfm::PagesForType(std::int32_t type) const
{
    switch (type) {
    case vkl::TypeRectangle:
    case vkl::TypeCircle:
    case vkl::TypeArc:
    case vkl::TypeChord:
    case vkl::TypePie:
    case vkl::TypeEllipse:
    case vkl::TypeRoudRect:
    case vkl::TypeGraphic:
    case vkl::TypePicture:
    case vkl::TypeDBbreakLine:
    case vkl::TypeCurveline:
    case vkl::TypeAllEntity:
    case vkl::TypeMenjia:
    case vkl::TypeJianDaoCheng:
    case vkl::TypeZheDuanLine:
    case vkl::TypeDBLineArc:
    case vkl::TypeDBCross:
    case vkl::TypeDBThreefork:
        return {TabSheet1};
    case vkl::TypeZBreakLine:
        return {tabzbreakline};
    case vkl::TypeMText:
    case vkl::TypeRText:
        return {tabmtext};
    case vkl::TypeArrowLine:
        return {TabSheet1, tabarrowline};
    case vkl::TypeTadiao:
        return {TabSheet1, tabtadiao};
    case vkl::TypeTuli:
        return {tabtuli};
    case vkl::TypeBYBreakLine:
        return {tabbianyuanline};
    case vkl::TypeLiang:
        return {tabLiang};
    case vkl::TypeGangjin:
        return {tabGangjin};
    case vkl::TypeCircleGangjin:
        return {tabCircleGangjin};
    case vkl::TypeRectangleGangjin:
        return {tabRectGangjin};
    case vkl::TypeLGangjin:
        return {tabLGangjin};
    case vkl::TypeZhouXian:
        return {tabZhouXian};
    case vkl::TypeBiaoGaoLine:
        return {tabBiaoGaoLine};
    case vkl::TypeTielu:
        return {tabTielu};
    case vkl::TypeArrowDBLine:
    case vkl::TypeFlowLine:
        return {tabArrowdbLine};
    case vkl::TypeFlowChart:
        return {TabSheet1, tabmtext};
    default:
        // Lines, polylines, Bezier curves, polygons, groups, table cells,
        // tables and elliptic arcs have the general style only.
        return {};
    }
}

void Tshuxingfm::LoadKindProperties()
{
    if (FEntities.empty() || MixedTypes())
        return;
    const CEntity& first = *FEntities.front();
    for (TShuxingPage* page : PagesForType(first.GetType())) {
        page->LoadKind(first);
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
    return {tabbianyuanline, TabSheet1,    tabLiang,       tabGangjin, tabCircleGangjin, tabRectGangjin,
            tabZhouXian,     tabLGangjin,  tabBiaoGaoLine, tabTielu,   tabArrowdbLine,   tabzbreakline,
            tabmtext,        tabarrowline, tabtadiao,      tabtuli};
}

bool Tshuxingfm::ValidatePropertyInput()
{
    for (TShuxingPage* page : PagesInCheckOrder()) {
        QLineEdit* field = page->FirstInvalidField();
        if (!field)
            continue;
        ShowPage(page);
        vkl::RefuseNumberBox(field, QStringLiteral("请输入数字!"), QStringLiteral("警告"), vkl::PromptIcon::Warning);
        return false;
    }
    return true;
}

void Tshuxingfm::ApplyGeneralProperties()
{
    const float penWidth = vkl::LenientFloat(TabSheet1->edtLinewidth->text());
    const std::int32_t layer = vkl::ReadInteger(TabSheet1->gralayeredit->text()).value_or(0);
    for (CEntity* entity : FEntities) {
        entity->SetPenWidth(penWidth);
        entity->SetPenColor(TabSheet1->Shapepencolor->BrushColor());
        entity->SetPenStyle(TabSheet1->Shapepenstyle->PenStyle());
        entity->SetFillStyle(FBrushStyle);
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

void Tshuxingfm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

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
