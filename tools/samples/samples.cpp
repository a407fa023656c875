// Builds the sample drawings the program ships in its folder "平面图示例":
// a site layout plan, a beam and rebar detail and a scaffold elevation, made
// from the entity classes and written by the program's own document writer.
// Run `vkl_make_samples resources/平面图示例` from the repository root after
// a change and commit the drawings.
#include "document/TVklGra.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/construction/CCircleGangjin.h"
#include "entities/construction/CGangjin.h"
#include "entities/construction/CJianDaoCheng.h"
#include "entities/construction/CLGangjin.h"
#include "entities/construction/CLiang.h"
#include "entities/construction/CMenjia.h"
#include "entities/construction/CRectangleGangjin.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/StyleCodes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Colours as the drawings store them: 0x00BBGGRR.
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t Red = 0x0000C0;
constexpr std::int32_t Blue = 0xC00000;
constexpr std::int32_t Green = 0x008000;
constexpr std::int32_t Brown = 0x204080;
constexpr std::int32_t LightGrey = 0xD8D8D8;
constexpr std::int32_t PaleYellow = 0xC0F0FF;
constexpr std::int32_t PaleBlue = 0xF8E8D0;

// Hatch fills of the entities: the platform hatch style + 2.
constexpr std::int32_t HatchForwardDiagonal = 4;
constexpr std::int32_t HatchDiagonalCross = 7;

// A millimetre of paper is 1 / 25.4 inch; a point is 1 / 72 inch.
constexpr double PaperMmPerPoint = 25.4 / 72.0;

// One drawing under construction, in drawing units (millimetres of the
// site) at its scale 1:N.
class Sample {
public:
    Sample(double paperWidth, double paperHeight, std::int32_t paperCode, const QString& paperName, double scale)
        : scale_(scale)
    {
        doc.paperWidth = paperWidth;
        doc.paperHeight = paperHeight;
        doc.settings.paperCode = paperCode;
        doc.settings.paperOrientation = 1;
        doc.settings.scale = scale;
        doc.settings.gridSpacingX = 10.0;
        doc.settings.gridSpacingY = 10.0;
        doc.printSettings.Set(paperCode, 1, paperName);
        doc.SetDisplayUnit(QStringLiteral("mm"));
    }

    template <typename E> E& Add(std::unique_ptr<E> entity, std::int32_t pen = Black, float width = 0.5f)
    {
        E& e = *entity;
        e.penColor = pen;
        e.penWidth = width;
        doc.AddEntity(std::move(entity));
        return e;
    }

    CRectangle& Box(double x1, double y1, double x2, double y2, std::int32_t pen = Black, float width = 0.5f)
    {
        return Add(std::make_unique<CRectangle>(CVklPos(x1, y1), CVklPos(x2, y2)), pen, width);
    }

    CBreakLine& Polyline(const std::vector<CVklPos>& points, std::int32_t pen = Black, float width = 0.5f)
    {
        return Add(std::make_unique<CBreakLine>(points), pen, width);
    }

    // A text of one or more lines whose first line is centred on `centre`
    // (at the size it has on the sheet).
    CMText& Label(const CVklPos& centre, const std::vector<QString>& lines, float points = 9.0f,
                  std::int32_t colour = Black, bool bold = false)
    {
        TFontRec font(QStringLiteral("宋体"), static_cast<int>(points), colour);
        font.pointSize = points;
        font.bold = bold ? 1 : 0;
        // CJK glyphs are about as wide as the font is high; the line about
        // 1.2 times as high.
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        const double em = points * PaperMmPerPoint * scale_;
        const double width = static_cast<double>(longest) * em;
        const double height = static_cast<double>(lines.size()) * em * 1.2;
        const CVklPos topLeft(centre.x - width / 2, centre.y + em * 0.6);
        auto text =
            std::make_unique<CMText>(CRectangle(topLeft, CVklPos(topLeft.x + width, topLeft.y - height)), lines, font);
        return Add(std::move(text), colour);
    }

    // The font of a text laid out in a box (a flow-chart shape, a table
    // cell): its size is a length of the drawing, so this many points on the
    // sheet are that many times the scale.
    TFontRec BoxFont(float points) const
    {
        TFontRec font(QStringLiteral("宋体"), static_cast<int>(points), Black);
        font.pointSize = static_cast<float>(points * scale_);
        return font;
    }

    // A box with its name written in the middle.
    void Facility(double x1, double y1, double x2, double y2, const QString& name, std::int32_t fill = PaleYellow)
    {
        CRectangle& box = Box(x1, y1, x2, y2, Black, 0.7f);
        box.fillStyle = vkl::FillStyleSolid;
        box.fillColor = fill;
        Label(CVklPos((x1 + x2) / 2, (y1 + y2) / 2), {name}, 8.0f);
    }

    // Writes one line of text into the title block's cell at (column, row).
    void TitleCell(int column, int row, const QString& text)
    {
        for (TVklCell& cell : doc.titleBlock.cells) {
            if (cell.column == column && cell.row == row) {
                cell.lines = {text};
                return;
            }
        }
    }

    void TitleBlock(const QString& project, const QString& drawing, const QString& scaleText, const QString& number)
    {
        TitleCell(0, 0, QStringLiteral("工程名称"));
        TitleCell(1, 0, project);
        TitleCell(0, 1, QStringLiteral("图名"));
        TitleCell(1, 1, drawing);
        TitleCell(0, 2, QStringLiteral("设计"));
        TitleCell(1, 2, QString());
        TitleCell(2, 2, QStringLiteral("审核"));
        TitleCell(3, 2, QString());
        TitleCell(0, 3, QStringLiteral("比例"));
        TitleCell(1, 3, scaleText);
        TitleCell(2, 3, QStringLiteral("图号"));
        TitleCell(3, 3, number);
    }

    // Writes the drawing, then reads it back and writes what was read: the
    // reader settles what the entities' constructors leave open (the
    // character sets of the fonts), so the file is what the program writes
    // when a user opens the sample and saves it, and such a save changes
    // nothing.
    bool Write(const QString& path)
    {
        doc.ClearSelection();
        doc.SetModified(0);
        if (!doc.SaveToFile(path))
            return false;
        if (!SaveAsRead(path, path))
            return false;
        // What is committed must survive the same round again unchanged.
        const QString check = path + QStringLiteral(".check");
        const bool settled = SaveAsRead(path, check) && FileBytes(check) == FileBytes(path);
        QFile::remove(check);
        if (!settled)
            std::fprintf(stderr, "%s changes when it is read and saved\n", qPrintable(path));
        return settled;
    }

    TVklGra doc;

private:
    // Reads the drawing at `from` and saves what was read to `to`.
    static bool SaveAsRead(const QString& from, const QString& to)
    {
        TVklGra read;
        vkl::DocumentLoadNotes notes;
        if (!read.LoadFromFile(from, &notes) || notes.incomplete || notes.defaultsOnly)
            return false;
        return read.SaveToFile(to);
    }
    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    double scale_;
};

// The layout plan of a school building site at 1:500 on A3.
bool SitePlan(const QString& path)
{
    Sample s(420.0, 297.0, 8, QStringLiteral("A3"), 500.0);

    s.Label(CVklPos(-10000, 66000), {QStringLiteral("某中学教学楼工程施工现场平面布置图")}, 16.0f, Black, true);

    // The site boundary wall with the gate in its south side.
    auto& wall = s.Add(
        std::make_unique<CDBbreakLine>(std::vector<CVklPos>{
            {-20000, -48000}, {-85000, -48000}, {-85000, 58000}, {85000, 58000}, {85000, -48000}, {-4000, -48000}}),
        Black, 0.7f);
    wall.spacing = 600.0;
    s.Label(CVklPos(-12000, -52500), {QStringLiteral("大门")}, 9.0f);
    s.Box(-21500, -49500, -20000, -46500).fillStyle = vkl::FillStyleSolid;
    s.Box(-4000, -49500, -2500, -46500).fillStyle = vkl::FillStyleSolid;
    s.Label(CVklPos(-60000, 61500), {QStringLiteral("施工围墙（高2.5m）")}, 8.0f);

    // The building to be built, an L on plan, and the existing one.
    auto& building =
        s.Add(std::make_unique<CPolygon>(std::vector<CVklPos>{
                  {-40000, -5000}, {40000, -5000}, {40000, 15000}, {-20000, 15000}, {-20000, 40000}, {-40000, 40000}}),
              Black, 1.2f);
    building.fillStyle = HatchForwardDiagonal;
    building.fillColor = Brown;
    s.Label(CVklPos(5000, 5000), {QStringLiteral("拟建教学楼（五层）")}, 10.0f, Black, true);
    auto& existing = s.Box(45000, 25000, 78000, 50000, Black, 0.7f);
    existing.fillStyle = HatchDiagonalCross;
    existing.fillColor = LightGrey;
    s.Label(CVklPos(61500, 37500), {QStringLiteral("既有办公楼")}, 9.0f);

    // The tower crane, its base and its reach.
    auto& reach = s.Add(std::make_unique<CCircle>(CVklPos(-5000, 27000), 45000.0), Red, 0.5f);
    reach.penStyle = vkl::PenStyleDashDot;
    s.Box(-8000, 24000, -2000, 30000, Red, 1.0f);
    s.Add(std::make_unique<CLine>(CVklPos(-8000, 24000), CVklPos(-2000, 30000)), Red);
    s.Add(std::make_unique<CLine>(CVklPos(-8000, 30000), CVklPos(-2000, 24000)), Red);
    s.Label(CVklPos(-5000, 34000), {QStringLiteral("1#塔吊 R=45m")}, 9.0f, Red);

    // The site road, 6 m wide: a ring round the building and a branch from
    // the gate that meets its south side.
    auto& ring = s.Add(std::make_unique<CDBbreakLine>(std::vector<CVklPos>{
                           {-10000, 48000}, {-60000, 48000}, {-60000, -22000}, {60000, -22000}, {60000, 18000}}),
                       Black, 0.5f);
    ring.spacing = 6000.0;
    ring.startCap = false;
    ring.endCap = false;
    auto& branch =
        s.Add(std::make_unique<CDBbreakLine>(std::vector<CVklPos>{{-12000, -48000}, {-12000, -25000}}), Black, 0.5f);
    branch.spacing = 6000.0;
    branch.startCap = false;
    branch.endCap = false;
    s.Label(CVklPos(-36000, -18500), {QStringLiteral("施工道路（宽6m）")}, 8.0f);

    // Temporary facilities along the west and south sides.
    s.Facility(-82000, 30000, -66000, 55000, QStringLiteral("项目部办公室"));
    s.Facility(-82000, 2000, -66000, 26000, QStringLiteral("工人宿舍"));
    s.Facility(-82000, -20000, -66000, -2000, QStringLiteral("食堂"));
    s.Facility(-54000, -45000, -30000, -28000, QStringLiteral("钢筋加工场"), PaleBlue);
    s.Facility(5000, -45000, 28000, -28000, QStringLiteral("木工加工场"), PaleBlue);
    s.Facility(33000, -45000, 60000, -28000, QStringLiteral("材料堆场"), PaleBlue);
    s.Facility(66000, -45000, 82000, -32000, QStringLiteral("配电房"));
    s.Facility(-2000, -45000, 3000, -40000, QStringLiteral("门卫"));

    // Site water and power.
    // The water main comes in beside the rebar yard and runs along the road
    // to the camp.
    auto& water = s.Polyline({{-28000, -51000}, {-28000, -26500}, {-64500, -26500}, {-64500, 20000}}, Blue, 0.7f);
    water.penStyle = vkl::PenStyleDash;
    s.Label(CVklPos(-36000, -52500), {QStringLiteral("临时给水管")}, 8.0f, Blue);
    auto& power = s.Polyline({{74000, -32000}, {74000, 20000}, {42000, 20000}, {42000, 16000}}, Red, 0.7f);
    power.penStyle = vkl::PenStyleDashDotDot;
    s.Label(CVklPos(74000, 22500), {QStringLiteral("临时用电线路")}, 8.0f, Red);

    // The north arrow.
    s.Add(std::make_unique<CCircle>(CVklPos(90000, 50000), 5000.0));
    auto& arrow =
        s.Add(std::make_unique<CPolygon>(std::vector<CVklPos>{{90000, 55000}, {88000, 45500}, {92000, 45500}}));
    arrow.fillStyle = vkl::FillStyleSolid;
    arrow.fillColor = Black;
    s.Label(CVklPos(90000, 58500), {QStringLiteral("北")}, 10.0f, Black, true);

    s.Label(CVklPos(-55000, -60000),
            {QStringLiteral("说明：1. 图中尺寸以毫米计；"), QStringLiteral("2. 塔吊覆盖范围以点划线表示；"),
             QStringLiteral("3. 施工道路为混凝土硬化路面。")},
            8.0f);

    s.TitleBlock(QStringLiteral("某中学教学楼工程"), QStringLiteral("施工现场平面布置图"), QStringLiteral("1:500"),
                 QStringLiteral("施-01"));
    return s.Write(path);
}

// A T-beam section with its stirrup and bars, a bar with hooks, and the
// stirrups of a round and an L-shaped column, at 1:20 on A4.
bool BeamDetail(const QString& path)
{
    Sample s(297.0, 210.0, 9, QStringLiteral("A4"), 20.0);
    s.Label(CVklPos(0, 1650), {QStringLiteral("梁、柱配筋构造示例")}, 14.0f, Black, true);

    // The T-beam: slab 1500 wide and 120 thick, web 300 wide, 700 high.
    auto beam = std::make_unique<CLiang>(CRectangle(CVklPos(-2400, 1000), CVklPos(-900, 300)));
    beam->beamKind = CLiang::BeamT;
    beam->slabThickness = 120.0;
    beam->webWidth = 300.0;
    auto& t = s.Add(std::move(beam), Black, 1.0f);
    t.fillStyle = vkl::FillStyleNone;
    s.Add(std::make_unique<CRectangleGangjin>(CRectangle(CVklPos(-1775, 855), CVklPos(-1525, 325))), Red, 0.7f);
    for (double x : {-1745.0, -1650.0, -1555.0}) {
        auto& bar = s.Add(std::make_unique<CCircle>(CVklPos(x, 355), 14.0), Red);
        bar.fillStyle = vkl::FillStyleSolid;
        bar.fillColor = Red;
    }
    for (double x : {-1745.0, -1555.0}) {
        auto& bar = s.Add(std::make_unique<CCircle>(CVklPos(x, 825), 10.0), Red);
        bar.fillStyle = vkl::FillStyleSolid;
        bar.fillColor = Red;
    }
    s.Label(CVklPos(-1650, 150), {QStringLiteral("T形梁截面")}, 10.0f, Black, true);
    s.Label(CVklPos(-1650, -20), {QStringLiteral("箍筋 Φ8@200，底筋 3Φ20")}, 8.0f);

    // A bar in elevation with a hook at each end.
    auto& bar = s.Add(std::make_unique<CGangjin>(CVklPos(-2500, -600), CVklPos(-700, -600)), Red, 1.0f);
    bar.hookRadius = 60.0;
    s.Label(CVklPos(-1600, -400), {QStringLiteral("钢筋（两端弯钩）")}, 9.0f);

    // A round column and its stirrup.
    s.Add(std::make_unique<CCircle>(CVklPos(400, 650), 300.0), Black, 1.0f);
    s.Add(std::make_unique<CCircleGangjin>(CVklPos(400, 650), CVklPos(400, 910)), Red, 0.7f);
    s.Label(CVklPos(400, 150), {QStringLiteral("圆柱箍筋")}, 10.0f, Black, true);

    // An L-shaped column and its stirrup.
    s.Polyline({{1300, 1000}, {1300, 300}, {2300, 300}, {2300, 650}, {1650, 650}, {1650, 1000}, {1300, 1000}}, Black,
               1.0f);
    auto& stirrup = s.Add(std::make_unique<CLGangjin>(CRectangle(CVklPos(1340, 960), CVklPos(2260, 340))), Red, 0.7f);
    stirrup.verticalLegWidth = 270.0;
    stirrup.horizontalLegHeight = 270.0;
    stirrup.hookRadius = 30.0;
    s.Label(CVklPos(1800, 150), {QStringLiteral("L形柱箍筋")}, 10.0f, Black, true);

    // How a bar is fixed, as a small flow of steps.
    const TFontRec font = s.BoxFont(9.0f);
    const QString steps[] = {QStringLiteral("钢筋下料"), QStringLiteral("弯钩成型"), QStringLiteral("绑扎安装"),
                             QStringLiteral("隐蔽验收")};
    double x = 200;
    for (int i = 0; i < 4; ++i) {
        auto shape = std::make_unique<CFlowChart>(CRectangle(CVklPos(x, -450), CVklPos(x + 500, -750)),
                                                  i == 3 ? FlowChartStadium : FlowChartRectangle,
                                                  std::vector<QString>{steps[i]}, font);
        s.Add(std::move(shape), Green, 0.7f);
        if (i < 3)
            s.Add(std::make_unique<CLine>(CVklPos(x + 500, -600), CVklPos(x + 650, -600)), Green, 0.7f);
        x += 650;
    }

    s.TitleBlock(QStringLiteral("某中学教学楼工程"), QStringLiteral("梁柱配筋构造"), QStringLiteral("1:20"),
                 QStringLiteral("结-02"));
    return s.Write(path);
}

// Two tiers of portal scaffold frames with scissor braces, at 1:50 on A4.
bool ScaffoldElevation(const QString& path)
{
    Sample s(297.0, 210.0, 9, QStringLiteral("A4"), 50.0);
    s.Label(CVklPos(0, 4100), {QStringLiteral("门式脚手架立面示意图")}, 14.0f, Black, true);

    constexpr double FrameWidth = 1200.0;
    constexpr double FrameHeight = 1900.0;
    constexpr double Bay = 1800.0;
    constexpr int Bays = 5;
    const double left = -Bay * Bays / 2;
    const double ground = -1800.0;
    for (int tier = 0; tier < 2; ++tier) {
        const double bottom = ground + tier * FrameHeight;
        for (int i = 0; i < Bays; ++i) {
            const double x = left + i * Bay + (Bay - FrameWidth) / 2;
            auto frame = std::make_unique<CMenjia>(
                CRectangle(CVklPos(x, bottom + FrameHeight), CVklPos(x + FrameWidth, bottom)));
            frame->postRadius = 24.0;
            frame->barRadius = 16.0;
            frame->spareWidth = 180.0;
            frame->spareHeight = 300.0;
            s.Add(std::move(frame), Black, 0.5f);
        }
        // A scissor brace across the middle three bays.
        auto brace = std::make_unique<CJianDaoCheng>(CRectangle(CVklPos(left + Bay + 300, bottom + FrameHeight - 100),
                                                                CVklPos(left + 4 * Bay - 300, bottom + 100)));
        brace->braceRadius = 16.0;
        s.Add(std::move(brace), Blue, 0.5f);
    }
    // The ground and the base plates.
    auto& groundLine =
        s.Add(std::make_unique<CLine>(CVklPos(left - 600, ground), CVklPos(-left + 600, ground)), Black, 1.2f);
    groundLine.penStyle = vkl::PenStyleSolid;
    s.Label(CVklPos(-left + 300, ground - 300), {QStringLiteral("±0.000")}, 8.0f);
    s.Label(CVklPos(0, ground - 600), {QStringLiteral("门架 1200×1900，纵距 1800")}, 9.0f);
    s.Label(CVklPos(left + 2.5 * Bay, ground + 2 * FrameHeight + 350), {QStringLiteral("剪刀撑（连续设置）")}, 9.0f,
            Blue);

    s.TitleBlock(QStringLiteral("某中学教学楼工程"), QStringLiteral("门式脚手架立面"), QStringLiteral("1:50"),
                 QStringLiteral("施-05"));
    return s.Write(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vkl_make_samples <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char* name;
        bool (*make)(const QString&);
    } samples[] = {
        {"施工现场平面布置图.vkl", &SitePlan},
        {"梁柱配筋构造.vkl", &BeamDetail},
        {"门式脚手架立面.vkl", &ScaffoldElevation},
    };
    int failures = 0;
    for (const auto& sample : samples) {
        const QString path = folder.filePath(QString::fromUtf8(sample.name));
        if (!sample.make(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
