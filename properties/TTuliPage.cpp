#include "properties/TTuliPage.h"

#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/EntityTypes.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"
#include "properties/Tshuxingfm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LeftPanelWidth = 169;
constexpr int ButtonPanelWidth = 32;
constexpr int BottomPanelHeight = 83;
constexpr int HeadingHeight = 24;
constexpr int MoveButtonSize = 24;

// The legend index of an entry as the page sees it: that of a picture or of
// a block, -1 for any other kind.
std::int32_t EntryIndex(const CEntity& entry)
{
    switch (entry.GetType()) {
    case vkl::TypeGraphic:
        return static_cast<const CGraphic&>(entry).legendIndex;
    case vkl::TypeZuhe:
        return static_cast<const CZuhe&>(entry).legendIndex;
    default:
        return -1;
    }
}

void SetEntryIndex(CEntity& entry, std::int32_t index)
{
    if (entry.GetType() == vkl::TypeGraphic)
        static_cast<CGraphic&>(entry).legendIndex = index;
    else if (entry.GetType() == vkl::TypeZuhe)
        static_cast<CZuhe&>(entry).legendIndex = index;
}

// The row of the first item whose text is `name`, or -1.
int FirstRowNamed(const QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == name)
            return row;
    }
    return -1;
}

QToolButton* MoveButton(const char* name, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(MoveButtonSize, MoveButtonSize);
    return button;
}

// A panel with a heading label, the list under it.
QWidget* ListPanel(const char* name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

QWidget* Heading(const char* name, QWidget* parent)
{
    auto* heading = new QWidget(parent);
    heading->setObjectName(QString::fromLatin1(name));
    heading->setFixedHeight(HeadingHeight);
    return heading;
}

} // namespace

TTuliPage::TTuliPage(Tshuxingfm& form) : TShuxingPage(form, "tabtuli", QStringLiteral("图例属性"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    layout->addLayout(lists, 1);

    Panel4 = ListPanel("Panel4", this);
    Panel4->setFixedWidth(LeftPanelWidth);
    Panel5 = Heading("Panel5", Panel4);
    Label18 = vkl::PageLabel("Label18", QStringLiteral("图例中未显示的图块："), 2, 3, Panel5);
    tukulist = new QListWidget(Panel4);
    tukulist->setObjectName(QStringLiteral("tukulist"));
    Panel4->layout()->addWidget(Panel5);
    Panel4->layout()->addWidget(tukulist);
    lists->addWidget(Panel4);

    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFixedWidth(ButtonPanelWidth);
    auto* buttons = new QVBoxLayout(Panel6);
    buttons->setContentsMargins(4, HeadingHeight, 4, 0);
    addtulibut = MoveButton("addtulibut", QStringLiteral("加入"), Panel6);
    addtulibut->setArrowType(Qt::RightArrow);
    lesstulibut = MoveButton("lesstulibut", QStringLiteral("取出"), Panel6);
    lesstulibut->setArrowType(Qt::LeftArrow);
    alladdtulibut = MoveButton("alladdtulibut", QStringLiteral("全部加入"), Panel6);
    alladdtulibut->setText(QStringLiteral(">>"));
    alladdtulibut->setAutoRaise(false);
    buttons->addStretch();
    for (QToolButton* button : {addtulibut, lesstulibut, alladdtulibut})
        buttons->addWidget(button);
    buttons->addStretch();
    lists->addWidget(Panel6);

    Panel7 = ListPanel("Panel7", this);
    Panel8 = Heading("Panel8", Panel7);
    auto* heading = new QHBoxLayout(Panel8);
    heading->setContentsMargins(2, 0, 0, 0);
    heading->setSpacing(0);
    Label19 = new QLabel(QStringLiteral("图例中已显示的图块："), Panel8);
    Label19->setObjectName(QStringLiteral("Label19"));
    tulimoveupbut = MoveButton("tulimoveupbut", QString(), Panel8);
    tulimoveupbut->setArrowType(Qt::UpArrow);
    tulimovedwbut = MoveButton("tulimovedwbut", QString(), Panel8);
    tulimovedwbut->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {tulimoveupbut, tulimovedwbut})
        button->setFixedSize(MoveButtonSize, HeadingHeight - 2);
    heading->addWidget(Label19);
    heading->addStretch();
    heading->addWidget(tulimoveupbut);
    heading->addWidget(tulimovedwbut);
    tulilist = new QListWidget(Panel7);
    tulilist->setObjectName(QStringLiteral("tulilist"));
    Panel7->layout()->addWidget(Panel8);
    Panel7->layout()->addWidget(tulilist);
    lists->addWidget(Panel7, 1);

    Panel9 = new QWidget(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(BottomPanelHeight);
    layout->addWidget(Panel9);
    Label20 = vkl::PageLabel("Label20", QStringLiteral("图宽："), 8, 18, Panel9);
    grawidthedit = vkl::PageEdit("grawidthedit", QStringLiteral("0"), 46, 14, 60, Panel9);
    Label21 = vkl::PageLabel("Label21", QStringLiteral("图高："), 122, 18, Panel9);
    graheightedit = vkl::PageEdit("graheightedit", QStringLiteral("0"), 184, 14, 60, Panel9);
    Label22 = vkl::PageLabel("Label22", QStringLiteral("列数："), 258, 18, Panel9);
    colcountedit = vkl::PageEdit("colcountedit", QStringLiteral("0"), 296, 14, 60, Panel9);
    Label23 = vkl::PageLabel("Label23", QStringLiteral("行距："), 8, 50, Panel9);
    row_intervaledit = vkl::PageEdit("row_intervaledit", QStringLiteral("0"), 46, 46, 60, Panel9);
    Label24 = vkl::PageLabel("Label24", QStringLiteral("图与名距："), 122, 50, Panel9);
    tu_nameinvedit = vkl::PageEdit("tu_nameinvedit", QStringLiteral("0"), 184, 46, 60, Panel9);
    Tulifontbut = vkl::PageFontButton("Tulifontbut", QStringLiteral("字体"), QRect(296, 44, 60, 25), form, Panel9);

    connect(addtulibut, &QToolButton::clicked, this, &TTuliPage::addtulibutClick);
    connect(lesstulibut, &QToolButton::clicked, this, &TTuliPage::lesstulibutClick);
    connect(alladdtulibut, &QToolButton::clicked, this, &TTuliPage::alladdtulibutClick);
    connect(tulimoveupbut, &QToolButton::clicked, this, &TTuliPage::tulimoveupbutClick);
    connect(tulimovedwbut, &QToolButton::clicked, this, &TTuliPage::tulimovedwbutClick);
}

void TTuliPage::LoadKind(const CEntity& first)
{
    const auto* legend = dynamic_cast<const CTuli*>(&first);
    if (!legend)
        return;
    grawidthedit->setText(vkl::GeneralNumberText(legend->pictureWidth));
    graheightedit->setText(vkl::GeneralNumberText(legend->pictureHeight));
    row_intervaledit->setText(vkl::GeneralNumberText(legend->rowSpacing));
    tu_nameinvedit->setText(vkl::GeneralNumberText(legend->nameGap));
    colcountedit->setText(QString::number(legend->columns));
    Form().FFontRec = first.GetFont();
    // The shown list follows the order of the entries, not their indices.
    const vkl::EntityPtrList entries = legend->GetEntries();
    for (const CEntity* entry : entries) {
        if (!entry)
            continue;
        QListWidget* list = EntryIndex(*entry) < 0 ? tukulist : tulilist;
        list->addItem(entry->displayName);
    }
}

void TTuliPage::ApplyKind(CEntity& entity)
{
    auto* legend = dynamic_cast<CTuli*>(&entity);
    if (!legend)
        return;
    legend->pictureWidth = vkl::LenientValue(grawidthedit);
    legend->pictureHeight = vkl::LenientValue(graheightedit);
    legend->nameGap = vkl::LenientValue(tu_nameinvedit);
    legend->rowSpacing = vkl::LenientValue(row_intervaledit);
    const std::int32_t columns = vkl::LenientInteger(colcountedit->text());
    if (columns > 0)
        legend->columns = columns;
    legend->font = Form().FFontRec;
    const vkl::EntityPtrList entries = legend->GetEntries();
    for (CEntity* entry : entries) {
        if (!entry || (entry->GetType() != vkl::TypeGraphic && entry->GetType() != vkl::TypeZuhe))
            continue;
        // A name in neither list keeps its index.
        if (FirstRowNamed(tukulist, entry->displayName) >= 0)
            SetEntryIndex(*entry, -1);
        const int row = FirstRowNamed(tulilist, entry->displayName);
        if (row >= 0)
            SetEntryIndex(*entry, row);
    }
}

void TTuliPage::addtulibutClick()
{
    const int row = tukulist->currentRow();
    if (row < 0 || !tukulist->item(row)->isSelected())
        return;
    tulilist->addItem(tukulist->item(row)->text());
    delete tukulist->takeItem(row);
}

void TTuliPage::lesstulibutClick()
{
    const int row = tulilist->currentRow();
    if (row < 0 || !tulilist->item(row)->isSelected())
        return;
    tukulist->addItem(tulilist->item(row)->text());
    delete tulilist->takeItem(row);
}

void TTuliPage::alladdtulibutClick()
{
    if (tukulist->count() == 0)
        return;
    for (int row = 0; row < tukulist->count(); ++row)
        tulilist->addItem(tukulist->item(row)->text());
    tukulist->clear();
}

void TTuliPage::tulimoveupbutClick()
{
    const int row = tulilist->currentRow();
    if (row >= 1)
        SwapShown(row, row - 1);
}

void TTuliPage::tulimovedwbutClick()
{
    const int row = tulilist->currentRow();
    if (row >= 0 && row < tulilist->count() - 1)
        SwapShown(row, row + 1);
}

void TTuliPage::SwapShown(int from, int to)
{
    const QString moved = tulilist->item(from)->text();
    tulilist->item(from)->setText(tulilist->item(to)->text());
    tulilist->item(to)->setText(moved);
    tulilist->setCurrentRow(to);
}
