// The main window's tool bar, tool palette and bottom strip, the routing
// of the tool commands to their buttons, and the tool a document window
// gets when it becomes active.
#include "app/TfmZqvklMain.h"

#include "app/TPageScroller.h"
#include "app/TUpDown.h"
#include "app/ToolGlyphs.h"
#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

// A button of the palette or the bottom strip.
struct ToolCell {
    // Object name, glyph key and key in toolButtons_ all at once. It is null in the empty cells
    // written as {}, which leave a gap in the grid.
    const char* button;
    // UTF-8 text under the icon. An empty string, as for movebut, makes NewToolButton choose the
    // icon-only style.
    const char* caption;
    const char* hint; // null: the caption
};

// The palette, three buttons a row; a row whose first name starts with "-"
// is a section caption.
const ToolCell kPalette[][3] = {
    {{"movebut", "", "移动"}, {"Breaklinebut", "线条", "折线"}, {"dblinebut", "双线", "平行线、墙"}},
    {{"BezierLinebut", "曲线", "贝塞尔曲线"}, {"AllEntitybut", "多段线", nullptr}, {"arcbut", "圆弧", nullptr}},
    {{"Rectanglebut", "矩形", nullptr}, {"RoundRectbut", "圆矩", nullptr}, {"Polygonbut", "多边形", nullptr}},
    {{"Circlebut", "圆", nullptr}, {"Ellipsebut", "椭圆", nullptr}, {"Chordbut", "弧型", nullptr}},
    {{"Piebut", "扇型", nullptr}, {"MTextbut", "文本", nullptr}, {"picturebut", "图片", nullptr}},
    {{"btnCreateGrid", "表格", nullptr}, {"arrowlinebut", "标注", "标注线"}, {"ArrowdbLinebut", "箭头", "箭头线"}},
    {{"tulibut", "图例", nullptr}, {}, {}},
    {{"-pnlSplit2", "专业工具", nullptr}, {}, {}},
    {{"ZBreaklinebut", "字线", nullptr}, {"BYBreaklinebut", "围墙", "围墙、边缘线"}, {"ZhouXianbut", "轴线", nullptr}},
    {{"ZheDuanLinebut", "折断线", nullptr}, {"BiaoGaoLinebut", "标高", "标高线"}, {"tadiaobut", "塔吊", nullptr}},
    {{"Menjiabut", "门架", nullptr}, {"JianDaoChengbut", "剪刀撑", nullptr}, {"Liangbut", "梁", nullptr}},
    {{"RectangleGangjinbut", "矩型筋", "矩形箍筋"}, {"Gangjinbut", "钢筋", nullptr}, {"LGangjinbut", "L筋", "L形箍筋"}},
    {{"CircleGangjinbut", "圆筋", "园形箍筋"},
     {"btnCreateDBCross", "十字路", "十字路口"},
     {"btnCreateDBLineArc", "道路", "道路线"}},
    {{"btnCreateDBThreefork", "三岔口", nullptr}, {"btnCreateTielu", "铁路", "铁路线"}, {}},
    {{"-pnlSplit1", "流程图工具", nullptr}, {}, {}},
    {{"btnCreateFlowLine", "连接", "流程图连接线"},
     {"btnCreateRectFlowChart", "图1", "流程图"},
     {"btnCreateDiamondFlowChart", "图2", "流程图"}},
    {{"btnCreateRRectFlowChart", "图3", "流程图"},
     {"btnCreateEllipseFlowChart", "图4", "流程图"},
     {"btnCreateRoudRectFlowChart", "图5", "流程图"}},
    {{"btnCrtCircleFlowChart", "图6", "流程图"}, {}, {}},
};

// The bottom strip, left to right; `grouped` buttons belong to the
// exclusive group, the others are plain command buttons.
const struct {
    // The strip shows no text, so the caption is ignored and the hint has to be given: unlike in
    // the palette, a null hint does not fall back to the caption.
    ToolCell cell;
    // Also decides whether the button can stay pressed: only grouped buttons are made checkable.
    bool grouped;
} kBottomStrip[] = {
    {{"movebut1", "", "移动"}, true},           {{"btnMovecopy", "", "平移复制"}, false},
    {{"rotatebut", "", "旋转"}, true},          {{"btnMirrorCmd", "", "镜像"}, true},
    {{"addpointbut", "", "加点"}, true},        {{"delpointbut", "", "删点"}, true},
    {{"filletbut", "", "圆角"}, true},          {{"breakposbut", "", "断开(按SHift在点上断开)"}, true},
    {{"closebreaklinebut", "", "闭合"}, false}, {{"linkbut", "", "连接"}, true},
    {{"playbottombut", "", "置于底部"}, false}, {{"playtopbut", "", "置于顶部"}, false},
    {{"zuhebut", "", "组合"}, false},
};

// The tool commands: the command, the button that runs it (a menu item of its
// own comes from the command table), and for an editing tool (true) the
// select button of the palette, which it presses too.
const struct {
    // One entry per command: RunToolCommand and SetToolHandler stop at the first route with the
    // id, so a second entry for it would never be reached.
    vkl::MainCommand id;
    // Must name a button of kPalette or kBottomStrip. BuildToolRoutes uses the looked-up button
    // directly, and ToolButton returns null for any other name.
    const char* button;
    // Rotate, for example, presses rotatebut in the strip and movebut in the palette, which
    // releases the drawing tool shown there. Circle presses Circlebut alone and leaves the strip
    // as it is.
    bool editing;
} kToolCommands[] = {
    {vkl::MainCommand::BreakLine, "Breaklinebut", false},
    {vkl::MainCommand::DoubleLine, "dblinebut", false},
    {vkl::MainCommand::BezierLine, "BezierLinebut", false},
    {vkl::MainCommand::CompoundLine, "AllEntitybut", false},
    {vkl::MainCommand::Arc, "arcbut", false},
    {vkl::MainCommand::Rectangle, "Rectanglebut", false},
    {vkl::MainCommand::RoundRect, "RoundRectbut", false},
    {vkl::MainCommand::Polygon, "Polygonbut", false},
    {vkl::MainCommand::Circle, "Circlebut", false},
    {vkl::MainCommand::Ellipse, "Ellipsebut", false},
    {vkl::MainCommand::Chord, "Chordbut", false},
    {vkl::MainCommand::Pie, "Piebut", false},
    {vkl::MainCommand::Text, "MTextbut", false},
    {vkl::MainCommand::Picture, "picturebut", false},
    {vkl::MainCommand::ArrowLine, "arrowlinebut", false},
    {vkl::MainCommand::ArrowDoubleLine, "ArrowdbLinebut", false},
    {vkl::MainCommand::Grid, "btnCreateGrid", false},
    {vkl::MainCommand::Legend, "tulibut", false},
    {vkl::MainCommand::LetterLine, "ZBreaklinebut", false},
    {vkl::MainCommand::Wall, "BYBreaklinebut", false},
    {vkl::MainCommand::AxisLine, "ZhouXianbut", false},
    {vkl::MainCommand::BreakMark, "ZheDuanLinebut", false},
    {vkl::MainCommand::LevelLine, "BiaoGaoLinebut", false},
    {vkl::MainCommand::Crane, "tadiaobut", false},
    {vkl::MainCommand::GantryFrame, "Menjiabut", false},
    {vkl::MainCommand::CrossBrace, "JianDaoChengbut", false},
    {vkl::MainCommand::Beam, "Liangbut", false},
    {vkl::MainCommand::RectangleStirrup, "RectangleGangjinbut", false},
    {vkl::MainCommand::Rebar, "Gangjinbut", false},
    {vkl::MainCommand::LStirrup, "LGangjinbut", false},
    {vkl::MainCommand::CircleStirrup, "CircleGangjinbut", false},
    {vkl::MainCommand::Road, "btnCreateDBLineArc", false},
    {vkl::MainCommand::Crossroads, "btnCreateDBCross", false},
    {vkl::MainCommand::Railway, "btnCreateTielu", false},
    {vkl::MainCommand::ThreeWayJunction, "btnCreateDBThreefork", false},
    {vkl::MainCommand::FlowLine, "btnCreateFlowLine", false},
    {vkl::MainCommand::FlowRect, "btnCreateRectFlowChart", false},
    {vkl::MainCommand::FlowRoundedRect, "btnCreateRRectFlowChart", false},
    {vkl::MainCommand::FlowDiamond, "btnCreateDiamondFlowChart", false},
    {vkl::MainCommand::FlowEllipse, "btnCreateEllipseFlowChart", false},
    {vkl::MainCommand::FlowRoundRect, "btnCreateRoudRectFlowChart", false},
    {vkl::MainCommand::FlowCircle, "btnCrtCircleFlowChart", false},
    {vkl::MainCommand::Rotate, "rotatebut", true},
    {vkl::MainCommand::Mirror, "btnMirrorCmd", true},
    {vkl::MainCommand::AddPoint, "addpointbut", true},
    {vkl::MainCommand::DeletePoint, "delpointbut", true},
    {vkl::MainCommand::BreakPoint, "breakposbut", true},
    {vkl::MainCommand::Fillet, "filletbut", true},
    {vkl::MainCommand::Link, "linkbut", true},
};

// The height of 53 equals the fixed height of pnlMainTop, so change both together.
constexpr QSize kTopButton(50, 53);
// For longer captions: four full-width characters in the 15 pixel group font take about 60 pixels,
// more than kTopButton's 50.
constexpr QSize kWideTopButton(75, 53);
constexpr QSize kPaletteButton(48, 48);
constexpr QSize kStripButton(28, 28);

// The layout is always a QHBoxLayout without margins; BuildTopTools relies on that when it casts
// it and when it appends widgets through layout(). A null parent is allowed for a panel that is
// placed later.
QWidget* NewGroupPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return panel;
}

// Works on a copy, so family and weight of the base font stay. A pixel size replaces the point
// size and keeps the text in proportion to buttons whose size is fixed in pixels.
QFont PixelFont(const QFont& base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// Creates a button owned by the parent, but neither lays it out nor enters it in toolButtons_; the
// palette and strip builders do that themselves. The name has to be set before the icon, because
// the glyph is looked up by object name.
QToolButton* TfmZqvklMain::NewToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                                         QSize size)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(size);
    // A click must not take the keyboard focus away from the drawing or from an edit field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(vkl::GlyphIcon(button->objectName()));
    // Buttons 53 or 48 high get 24 pixel icons, the 28 pixel strip buttons get 20.
    const int side = size.height() >= 48 ? 24 : 20;
    button->setIconSize(QSize(side, side));
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    return button;
}

// Finds palette and strip buttons only, and only after BuildPalette and BuildStripButtons have
// filled the map. The tool bar's buttons are not in it and give null, as does an unknown name.
QToolButton* TfmZqvklMain::ToolButton(const QString& name) const
{
    const auto found = toolButtons_.find(name);
    return found == toolButtons_.end() ? nullptr : found->second;
}

// Lines up three groups, pnlBaseTool, pnlSettool and pnlEntityProy, inside a horizontal page
// scroller. The command actions must exist before this runs, since buttons take them as default
// actions and one of them gets its icon here.
void TfmZqvklMain::BuildTopTools()
{
    pnlMainTop = new QWidget(this);
    pnlMainTop->setObjectName(QStringLiteral("pnlMainTop"));
    pnlMainTop->setFixedHeight(53);
    pnlMainTop->setBackgroundRole(QPalette::Base);
    pnlMainTop->setAutoFillBackground(true);
    auto* top = new QHBoxLayout(pnlMainTop);
    top->setContentsMargins(0, 0, 0, 0);
    pgscrlrMaintools = new TPageScroller(Qt::Horizontal, pnlMainTop);
    pgscrlrMaintools->setObjectName(QStringLiteral("pgscrlrMaintools"));
    top->addWidget(pgscrlrMaintools);

    // Starts without a parent; it is filled first and given to the scroller at the end.
    pnlTopTools = NewGroupPanel(nullptr, "pnlTopTools");
    auto* groups = static_cast<QHBoxLayout*>(pnlTopTools->layout());
    // Keeps the panel from shrinking below what its buttons need, so a narrow window leaves
    // something to scroll instead of squeezing the groups.
    groups->setSizeConstraint(QLayout::SetMinimumSize);
    groups->setSpacing(6);

    // File, edit and view actions.
    pnlBaseTool = NewGroupPanel(pnlTopTools, "pnlBaseTool");
    // The default action supplies text, icon, hint and enabled state and is triggered by the
    // click, so no connection is made here. Later changes of the action show on the button by
    // themselves.
    const auto addActionButton = [this](QAction* action, QSize size) {
        auto* button = new QToolButton(pnlBaseTool);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFixedSize(size);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        pnlBaseTool->layout()->addWidget(button);
    };
    for (QAction* action : {CommandAction(vkl::MainCommand::FileNew), CommandAction(vkl::MainCommand::FileOpen),
                            CommandAction(vkl::MainCommand::FileSave), CommandAction(vkl::MainCommand::FileSaveAs),
                            CommandAction(vkl::MainCommand::Preview), CommandAction(vkl::MainCommand::Print)})
        addActionButton(action, kTopButton);
    addActionButton(CommandAction(vkl::MainCommand::ExportPicture), kWideTopButton);
    auto* separator = new QFrame(pnlBaseTool);
    separator->setObjectName(QStringLiteral("pnlInvbase"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedSize(4, 40);
    pnlBaseTool->layout()->addWidget(separator);
    for (QAction* action : {CommandAction(vkl::MainCommand::EditCut), CommandAction(vkl::MainCommand::EditCopy),
                            CommandAction(vkl::MainCommand::EditPaste), CommandAction(vkl::MainCommand::EditUndo),
                            CommandAction(vkl::MainCommand::EditRedo), CommandAction(vkl::MainCommand::ZoomOut),
                            CommandAction(vkl::MainCommand::ZoomIn), CommandAction(vkl::MainCommand::FillForm)})
        addActionButton(action, kTopButton);
    groups->addWidget(pnlBaseTool);

    // Drawing settings, frame pick and block commands.
    const QFont groupFont = PixelFont(font(), 15);
    pnlSettool = NewGroupPanel(pnlTopTools, "pnlSettool");
    butEntitysx = NewToolButton(pnlSettool, "butEntitysx", QStringLiteral("图元属性"), QStringLiteral("图元属性"),
                                kWideTopButton);
    // Caption and hint stay empty because setDefaultAction replaces them with the action's. The
    // empty caption also selected the icon-only style, so the text style has to be set again
    // afterwards.
    butvklShuxing = NewToolButton(pnlSettool, "butvklShuxing", QString(), QString(), kWideTopButton);
    butvklShuxing->setDefaultAction(CommandAction(vkl::MainCommand::DrawingSettings));
    butvklShuxing->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The picture goes to the action, not the button: a button with a default action shows the
    // action's icon, which has replaced the one NewToolButton set.
    CommandAction(vkl::MainCommand::DrawingSettings)->setIcon(vkl::GlyphIcon(QStringLiteral("butvklShuxing")));
    butPicktext = NewToolButton(pnlSettool, "butPicktext", QStringLiteral("边框拾取"), QStringLiteral("边框拾取"),
                                kWideTopButton);
    butSavetk =
        NewToolButton(pnlSettool, "butSavetk", QStringLiteral("存为图块"), QStringLiteral("存为图块"), kWideTopButton);
    for (QToolButton* button : {butEntitysx, butvklShuxing, butPicktext, butSavetk}) {
        button->setFont(groupFont);
        pnlSettool->layout()->addWidget(button);
    }
    groups->addWidget(pnlSettool);

    // Style of the selected entities.
    pnlEntityProy = NewGroupPanel(pnlTopTools, "pnlEntityProy");
    btnpenstyle = NewToolButton(pnlEntityProy, "btnpenstyle", QStringLiteral("线条样式"), QStringLiteral("线条样式"),
                                kWideTopButton);
    btnPencl = NewToolButton(pnlEntityProy, "btnPencl", QStringLiteral("线条颜色"), QStringLiteral("线条颜色"),
                             kWideTopButton);
    pnlLineSet = new QWidget(pnlEntityProy);
    pnlLineSet->setObjectName(QStringLiteral("pnlLineSet"));
    auto* lineSet = new QGridLayout(pnlLineSet);
    lineSet->setContentsMargins(4, 4, 4, 4);
    lineSet->setSpacing(2);
    auto* widthLabel = new QLabel(QStringLiteral("线宽(磅)"), pnlLineSet);
    widthLabel->setFont(groupFont);
    // The width shown is independent of the arrows beside it: the edit starts at 0.5 while udLineW
    // starts at 0.
    edtLineW = new QLineEdit(QStringLiteral("0.5"), pnlLineSet);
    edtLineW->setObjectName(QStringLiteral("edtLineW"));
    edtLineW->setFixedWidth(52);
    udLineW = new TUpDown(pnlLineSet);
    udLineW->setObjectName(QStringLiteral("udLineW"));
    // The range runs both ways from the start value 0, so the arrows can count down as well as up.
    udLineW->setRange(-1000, 1000);
    udLineW->setValue(0);
    udLineW->setFixedHeight(edtLineW->sizeHint().height());
    // Starts at "0" to agree with udLineW, whose value was set before the connection below exists
    // and therefore sends nothing to this edit.
    edtLineWhide = new QLineEdit(QStringLiteral("0"), pnlLineSet);
    edtLineWhide->setObjectName(QStringLiteral("edtLineWhide"));
    edtLineWhide->hide();
    // The hidden edit shows the arrows' position, as its partner.
    connect(udLineW, &QSpinBox::valueChanged, edtLineWhide,
            [this](int position) { edtLineWhide->setText(QString::number(position)); });
    lineSet->addWidget(widthLabel, 0, 0, 1, 2);
    lineSet->addWidget(edtLineW, 1, 0);
    lineSet->addWidget(udLineW, 1, 1);
    brushstylebut = NewToolButton(pnlEntityProy, "brushstylebut", QStringLiteral("填充样式"),
                                  QStringLiteral("填充样式"), kWideTopButton);
    clbrushbut = NewToolButton(pnlEntityProy, "clbrushbut", QStringLiteral("填充颜色"), QStringLiteral("填充颜色"),
                               kWideTopButton);
    fontbut = NewToolButton(pnlEntityProy, "fontbut", QStringLiteral("字体"), QStringLiteral("字体"), kWideTopButton);
    // Holds the entries "1" to "6", so entry n has index n - 1. It is hidden and left out of the
    // layout, taking no room in the group.
    cbbpenstyle = new QComboBox(pnlEntityProy);
    cbbpenstyle->setObjectName(QStringLiteral("cbbpenstyle"));
    for (int i = 1; i <= 6; ++i)
        cbbpenstyle->addItem(QString::number(i));
    cbbpenstyle->hide();
    // The list type is spelled out because the pointers are of different classes, from which the
    // loop could not deduce a common type.
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnpenstyle, btnPencl, pnlLineSet, brushstylebut, clbrushbut, fontbut}) {
        control->setFont(groupFont);
        pnlEntityProy->layout()->addWidget(control);
    }
    groups->addWidget(pnlEntityProy);
    // Takes up the spare width, so the groups stay together at the left in a wide window.
    groups->addStretch(1);

    pgscrlrMaintools->SetControl(pnlTopTools);
}

// Turns kPalette into a grid of checkable buttons and section bars, and enters each button in
// toolButtons_ and in the exclusive group. It has to run before BuildToolRoutes, which looks the
// buttons up by name.
void TfmZqvklMain::BuildPalette()
{
    pnlVklTools = new QWidget(this);
    pnlVklTools->setObjectName(QStringLiteral("pnlVklTools"));
    // Three buttons of 48 make 144, plus the grid's margins of 2 on each side: 148. A change to
    // kPaletteButton or the margins needs a new width here.
    pnlVklTools->setFixedWidth(148);
    auto* column = new QVBoxLayout(pnlVklTools);
    column->setContentsMargins(0, 0, 0, 0);
    pgscrlr1 = new TPageScroller(Qt::Vertical, pnlVklTools);
    pgscrlr1->setObjectName(QStringLiteral("pgscrlr1"));
    column->addWidget(pgscrlr1);

    pnlBaseTools = new QWidget;
    pnlBaseTools->setObjectName(QStringLiteral("pnlBaseTools"));
    auto* grid = new QGridLayout(pnlBaseTools);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    FPaletteGroup = new QButtonGroup(this);
    FPaletteGroup->setObjectName(QStringLiteral("FPaletteGroup"));
    // Checking one button releases the one checked before. PressToolButtons depends on this, as it
    // never unchecks anything itself.
    FPaletteGroup->setExclusive(true);

    const QFont captionFont = PixelFont(font(), 12);
    const QFont sectionFont = PixelFont(font(), 15);
    int row = 0;
    for (const auto& cells : kPalette) {
        // Reads the first name without a null test, so every row needs a name in its first cell;
        // only the second and third may be empty.
        if (cells[0].button[0] == '-') {
            auto* bar = new QLabel(QString::fromUtf8(cells[0].caption), pnlBaseTools);
            // Skips the marker: "-pnlSplit2" becomes "pnlSplit2". That name then picks the member
            // to set, and any other name goes to pnlSplit1, so a third section would need a member
            // of its own.
            bar->setObjectName(QString::fromLatin1(cells[0].button + 1));
            bar->setFont(sectionFont);
            bar->setAlignment(Qt::AlignCenter);
            bar->setFixedHeight(24);
            bar->setFrameShape(QFrame::StyledPanel);
            bar->setFrameShadow(QFrame::Raised);
            bar->setBackgroundRole(QPalette::Button);
            bar->setAutoFillBackground(true);
            (bar->objectName() == QLatin1String("pnlSplit2") ? pnlSplit2 : pnlSplit1) = bar;
            grid->addWidget(bar, row++, 0, 1, 3);
            continue;
        }
        for (int col = 0; col < 3; ++col) {
            const ToolCell& cell = cells[col];
            // The column still advances, so the row with tulibut alone keeps two blank places to
            // its right.
            if (!cell.button)
                continue;
            const QString caption = QString::fromUtf8(cell.caption);
            // Breaklinebut shows 线条 but has the hint 折线; arcbut has a null hint and uses its
            // caption 圆弧 for both.
            QToolButton* button = NewToolButton(pnlBaseTools, cell.button, caption,
                                                cell.hint ? QString::fromUtf8(cell.hint) : caption, kPaletteButton);
            button->setFont(captionFont);
            button->setCheckable(true);
            toolButtons_[button->objectName()] = button;
            FPaletteGroup->addButton(button);
            grid->addWidget(button, row, col);
        }
        ++row;
    }
    // row is now one past the last row used, 18 for the present table. That empty row takes all
    // spare height, so the buttons stay packed at the top.
    grid->setRowStretch(row, 1);
    pgscrlr1->SetControl(pnlBaseTools);

    movebut = ToolButton(QStringLiteral("movebut"));
    // The select tool shows pressed from the start, though no tool exists yet.
    movebut->setChecked(true);
}

// Fills pnlBotcmd, which must exist by now, and adds its buttons to the same toolButtons_ map as
// the palette. Names must therefore differ between the two tables, which is why the select button
// here is movebut1; a repeated name would overwrite the earlier entry.
void TfmZqvklMain::BuildStripButtons()
{
    auto* row = new QHBoxLayout(pnlBotcmd);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);
    FBottomGroup = new QButtonGroup(this);
    FBottomGroup->setObjectName(QStringLiteral("FBottomGroup"));
    // A group separate from the palette's, so one button can be pressed in each at the same time,
    // such as rotatebut here and movebut there.
    FBottomGroup->setExclusive(true);
    for (const auto& entry : kBottomStrip) {
        const QString hint = QString::fromUtf8(entry.cell.hint);
        QToolButton* button = NewToolButton(pnlBotcmd, entry.cell.button, QString(), hint, kStripButton);
        toolButtons_[button->objectName()] = button;
        if (entry.grouped) {
            button->setCheckable(true);
            FBottomGroup->addButton(button);
        }
        row->addWidget(button);
    }
    movebut1 = ToolButton(QStringLiteral("movebut1"));
    btnMovecopy = ToolButton(QStringLiteral("btnMovecopy"));
    rotatebut = ToolButton(QStringLiteral("rotatebut"));
    closebreaklinebut = ToolButton(QStringLiteral("closebreaklinebut"));
    playbottombut = ToolButton(QStringLiteral("playbottombut"));
    playtopbut = ToolButton(QStringLiteral("playtopbut"));
    zuhebut = ToolButton(QStringLiteral("zuhebut"));
    // This command is not in kToolCommands: it has no route, presses no button and goes straight
    // to RunCommand.
    connect(btnMovecopy, &QToolButton::clicked, this, [this] { RunCommand(vkl::MainCommand::MoveCopy); });
}

// Ties each tool command to its buttons: a click runs the command, whose handler is
// RunToolCommand, which calls the tool's own handler and presses the route's buttons. Needs the
// palette, the strip and the command actions to be built first, and must itself come before
// SetToolHandler, which accepts routed commands only.
void TfmZqvklMain::BuildToolRoutes()
{
    // Stores the route and makes RunToolCommand the command's handler. Only the id is captured and
    // the route is looked up at each run, so routes_ may grow and move its elements in the
    // meantime.
    const auto route = [this](vkl::MainCommand id, std::vector<QToolButton*> pressed, bool needsDocument) {
        routes_.push_back({id, std::move(pressed), needsDocument});
        SetCommandHandler(id, [this, id] { RunToolCommand(id); });
    };
    for (const auto& command : kToolCommands) {
        const vkl::MainCommand id = command.id;
        QToolButton* button = ToolButton(QString::fromLatin1(command.button));
        if (command.editing)
            route(id, {button, movebut}, false);
        else
            route(id, {button}, false);
        // Listens to clicked, not toggled: setChecked in PressToolButtons emits only toggled, so
        // showing a button as pressed cannot start the command again.
        connect(button, &QToolButton::clicked, this, [this, id] { commands_.Run(id); });
        // A command without an action gives null here and works through its button alone.
        if (QAction* item = CommandAction(id))
            item->setIcon(button->icon());
    }
    // The select tool: both select buttons and the menu item run the action.
    route(vkl::MainCommand::SelectTool, {movebut, movebut1}, true);
    // Unlike the commands in the loop, this one must have an action, since both select buttons
    // trigger it.
    QAction* select = CommandAction(vkl::MainCommand::SelectTool);
    // The menu item bound to the action takes the picture with it.
    select->setIcon(movebut1->icon());
    connect(movebut, &QToolButton::clicked, select, &QAction::trigger);
    connect(movebut1, &QToolButton::clicked, select, &QAction::trigger);
}

// Lists the routed commands in the order BuildToolRoutes adds them. It reads the table, not
// routes_, so it also works before any window is built.
std::vector<vkl::MainCommand> TfmZqvklMain::ToolCommands()
{
    std::vector<vkl::MainCommand> ids;
    for (const auto& command : kToolCommands)
        ids.push_back(command.id);
    // Added by hand because the select tool is not in the table: it presses two buttons and needs
    // an open drawing.
    ids.push_back(vkl::MainCommand::SelectTool);
    return ids;
}

// Installs what RunToolCommand calls for this command, replacing an earlier handler. For a command
// without a route the handler is dropped and the result is false.
bool TfmZqvklMain::SetToolHandler(vkl::MainCommand id, std::function<void()> handler)
{
    for (const ToolRoute& route : routes_) {
        if (route.id == id) {
            toolHandlers_[id] = std::move(handler);
            return true;
        }
    }
    return false;
}

// Runs the tool's handler first and presses the buttons afterwards, so the route's buttons have
// the last word if the handler changes any. An id without a route does nothing.
void TfmZqvklMain::RunToolCommand(vkl::MainCommand id)
{
    for (const ToolRoute& route : routes_) {
        if (route.id != id)
            continue;
        // Applies to the select tool only. Without an active drawing neither the handler runs nor
        // are the route's buttons pressed.
        if (route.needsDocument && !ActiveDocumentWindow())
            return;
        const auto handler = toolHandlers_.find(id);
        // A missing or empty handler is skipped, but the buttons are still pressed below.
        if (handler != toolHandlers_.end() && handler->second)
            handler->second();
        PressToolButtons(route);
        return;
    }
}

// Only checks; releasing is left to the exclusive groups. With Circlebut pressed, Rotate checks
// rotatebut in the strip and movebut in the palette, and the latter releases Circlebut.
void TfmZqvklMain::PressToolButtons(const ToolRoute& route)
{
    for (QToolButton* button : route.pressed)
        button->setChecked(true);
}

// Decides whether the tool in use survives a change of window. Opening A with a circle tool
// already chosen keeps it, as toolWindow_ is still null; going on to B finds A stored there and
// starts the select tool; returning to B from a dialog changes nothing.
void TfmZqvklMain::DocumentWindowActivated(QMdiSubWindow* window)
{
    // Null when the area merely lost the activation (another application,
    // a dialog): the same window coming back keeps its tool.
    if (!window || !qobject_cast<Tvklfm*>(window->widget()))
        return;
    // A tool chosen with no drawing open goes to the first window. Another
    // window gets a fresh select tool: what the old tool picked belongs to
    // the drawing left behind.
    const bool otherWindow = toolWindow_ && toolWindow_ != window;
    // Must follow the comparison above, which needs the previous window, and is stored even when
    // the tool is kept.
    toolWindow_ = window;
    // With no tool at all the select tool is started even in the same window.
    if (CurrentCommand && !otherWindow)
        return;
    // The select route needs an active document window, so ActiveDocumentWindow must already
    // report one when this is called; otherwise the old tool stays.
    RunToolCommand(vkl::MainCommand::SelectTool);
}
