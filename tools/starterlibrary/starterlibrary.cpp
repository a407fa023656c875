// Writes the starter libraries that ship beside the program, so that a new
// user finds site symbols in the symbol panel and a few pattern fills in the
// style chooser at once:
//   <folder>/平面图库/图库类别.ini with its categories, each category folder
//     with its list file and block files;
//   <folder>/填充图库/ZqBrushList.lst with its block files.
// Every block is drawn with the program's own entities (sizes in drawing
// millimetres, as placed on a 1:1 sheet) and written by the library code the
// program uses, so the files are exactly what the program itself would store.
// Existing "平面图库" and "填充图库" folders under <folder> are replaced.
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/StyleCodes.h"
#include "foundation/io/IniFile.h"
#include "library/BrushLibrary.h"
#include "library/SymbolCategories.h"
#include "library/TSymbolLibrary.h"
#include "library/TTukuList.h"

#include <QDir>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Colours as the entities keep them (0x00BBGGRR).
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t Red = 0x0000FF;
constexpr std::int32_t Blue = 0xC00000;
constexpr std::int32_t Green = 0x008000;
constexpr std::int32_t Brown = 0x004080;
constexpr std::int32_t Grey = 0x808080;

// Collects the members of one block.
class Sketch {
public:
    CEntity& Add(std::unique_ptr<CEntity> entity, std::int32_t colour = Black)
    {
        entity->penColor = colour;
        entities_.push_back(std::move(entity));
        return *entities_.back();
    }
    CEntity& Line(double x1, double y1, double x2, double y2, std::int32_t colour = Black)
    {
        return Add(std::make_unique<CLine>(CVklPos(x1, y1), CVklPos(x2, y2)), colour);
    }
    // A box by its left, top, right and bottom (y up).
    CEntity& Box(double left, double top, double right, double bottom, std::int32_t colour = Black)
    {
        return Add(std::make_unique<CRectangle>(CVklPos(left, top), CVklPos(right, bottom)), colour);
    }
    CEntity& FilledBox(double left, double top, double right, double bottom, std::int32_t colour)
    {
        CEntity& box = Box(left, top, right, bottom, colour);
        box.fillStyle = vkl::FillStyleSolid;
        box.fillColor = colour;
        return box;
    }
    CEntity& Circle(double x, double y, double radius, std::int32_t colour = Black)
    {
        return Add(std::make_unique<CCircle>(CVklPos(x, y), radius), colour);
    }
    CEntity& Polyline(const std::vector<CVklPos>& points, std::int32_t colour = Black)
    {
        return Add(std::make_unique<CBreakLine>(points), colour);
    }
    CEntity& Polygon(const std::vector<CVklPos>& points, std::int32_t colour = Black)
    {
        return Add(std::make_unique<CPolygon>(points), colour);
    }

    std::unique_ptr<CZuhe> Block(const QString& name) const
    {
        vkl::EntityPtrList members;
        for (const auto& entity : entities_)
            members.push_back(entity.get());
        auto block = std::make_unique<CZuhe>(members);
        block->displayName = name;
        return block;
    }

private:
    std::vector<std::unique_ptr<CEntity>> entities_;
};

struct Symbol {
    QString name;
    std::function<void(Sketch&)> draw;
};

struct Library {
    QString name;
    std::vector<Symbol> symbols;
};

struct Category {
    QString name;
    std::vector<Library> libraries;
};

// ---- Temporary facilities.

// Points along a circular arc about (x, y) from angle a to angle b.
std::vector<CVklPos> SwingArc(double x, double y, double radius, double a, double b)
{
    std::vector<CVklPos> points;
    constexpr int Steps = 12;
    for (int i = 0; i <= Steps; ++i) {
        const double t = a + (b - a) * i / Steps;
        points.emplace_back(x + radius * std::cos(t), y + radius * std::sin(t));
    }
    return points;
}

// A site gate: the fence, two posts and two leaves opening inwards along
// their swing arcs.
void Gate(Sketch& s)
{
    s.Line(-10, 0, 0, 0);
    s.Line(48, 0, 58, 0);
    s.FilledBox(-2, 2, 2, -2, Grey);
    s.FilledBox(46, 2, 50, -2, Grey);
    s.Line(2, 0, 2 + 22 * std::cos(std::numbers::pi / 3), 22 * std::sin(std::numbers::pi / 3), Blue);
    s.Line(46, 0, 46 - 22 * std::cos(std::numbers::pi / 3), 22 * std::sin(std::numbers::pi / 3), Blue);
    s.Polyline(SwingArc(2, 0, 22, 0, std::numbers::pi / 3), Blue).penStyle = vkl::PenStyleDash;
    s.Polyline(SwingArc(46, 0, 22, 2 * std::numbers::pi / 3, std::numbers::pi), Blue).penStyle = vkl::PenStyleDash;
}

// A hut of w × h with its door on the lower side and windows on the upper.
void Hut(Sketch& s, double w, double h, int windows)
{
    s.Box(0, h, w, 0);
    s.Box(1, h - 1, w - 1, 1, Grey);
    s.Line(4, 0, 4, 4, Blue);
    s.Line(4, 4, 9, 0, Blue);
    for (int i = 0; i < windows; ++i) {
        const double x = (i + 0.5) * w / windows;
        s.Line(x - 3, h, x + 3, h, Blue).penWidth = 1.0f;
    }
}

void GuardHouse(Sketch& s)
{
    Hut(s, 20, 15, 1);
    s.Line(1, 14, 19, 1, Grey);
}

void Office(Sketch& s)
{
    Hut(s, 48, 20, 4);
    for (double x : {12.0, 24.0, 36.0})
        s.Line(x, 19, x, 1, Grey);
}

void Dormitory(Sketch& s)
{
    Hut(s, 60, 24, 5);
    s.Line(1, 12, 59, 12, Grey);
    for (double x : {12.0, 24.0, 36.0, 48.0})
        s.Line(x, 23, x, 1, Grey);
}

// A toilet: the hut and two pans.
void Toilet(Sketch& s)
{
    Hut(s, 24, 16, 1);
    s.Add(std::make_unique<CEllipse>(CVklPos(8, 9), 4.0, 6.0, 0.0), Blue);
    s.Add(std::make_unique<CEllipse>(CVklPos(16, 9), 4.0, 6.0, 0.0), Blue);
}

void Canteen(Sketch& s)
{
    Hut(s, 40, 24, 3);
    for (double x : {12.0, 28.0}) {
        s.Box(x - 5, 16, x + 5, 8, Brown);
        s.Circle(x, 12, 1.5, Brown);
    }
}

// A store yard of hatched ground within a fence.
void StoreYard(Sketch& s)
{
    CEntity& yard = s.Box(0, 30, 50, 0, Brown);
    yard.fillStyle = 7; // diagonal cross hatch
    yard.fillColor = Brown;
    yard.penStyle = vkl::PenStyleDash;
}

// A covered shed: the roof outline dashed over the work benches.
void Shed(Sketch& s, int benches)
{
    s.Box(0, 24, 40, 0).penStyle = vkl::PenStyleDash;
    for (int i = 0; i < benches; ++i) {
        const double y = 5 + i * 8;
        s.Box(6, y + 4, 34, y, Brown);
    }
}

void RebarShed(Sketch& s)
{
    Shed(s, 2);
    for (double y : {6.0, 7.0, 8.0})
        s.Line(8, y, 32, y, Red);
}

void CarpentryShed(Sketch& s)
{
    Shed(s, 2);
    s.Circle(20, 19, 2.5, Brown);
}

// ---- Machinery.

// A tower crane: the mast base, the jib circle and the counter-jib.
void TowerCrane(Sketch& s)
{
    s.Circle(0, 0, 50, Red).penStyle = vkl::PenStyleDashDot;
    s.FilledBox(-3, 3, 3, -3, Red);
    s.Line(-3, 3, 3, -3);
    s.Line(-3, -3, 3, 3);
    s.Line(3, 0, 50, 0, Red);
    s.Line(-3, 0, -15, 0, Red);
    s.FilledBox(-15, 2, -11, -2, Grey);
}

// A builder's hoist: the cage beside its mast.
void Hoist(Sketch& s)
{
    s.Box(0, 16, 16, 0, Blue);
    s.Line(0, 16, 16, 0, Blue);
    s.Line(0, 0, 16, 16, Blue);
    s.FilledBox(16, 12, 20, 4, Grey);
}

void ConcretePump(Sketch& s)
{
    s.Box(0, 10, 30, 0);
    s.Circle(8, 5, 3, Blue);
    s.Polyline({{30, 5}, {40, 5}, {40, 20}, {60, 20}}, Blue).penWidth = 1.0f;
}

void Mixer(Sketch& s)
{
    s.Box(0, 20, 24, 0);
    s.Add(std::make_unique<CEllipse>(CVklPos(12, 10), 16.0, 10.0, 0.0), Blue);
    s.Line(4, 10, 20, 10, Blue);
}

// A distribution box with the lightning mark.
void DistributionBox(Sketch& s)
{
    s.Box(0, 10, 8, 0, Red);
    s.Polyline({{5, 9}, {2.5, 5}, {5.5, 5}, {3, 1}}, Red);
}

// ---- Safety and site care.

void Hydrant(Sketch& s)
{
    CEntity& body = s.Circle(0, 0, 4, Red);
    body.fillStyle = vkl::FillStyleSolid;
    body.fillColor = Red;
    s.Line(-6, 0, 6, 0, Red);
    s.Line(0, -6, 0, 6, Red);
}

// A fire extinguisher point: a triangle over a filled circle.
void Extinguisher(Sketch& s)
{
    CEntity& triangle = s.Polygon({{0, 0}, {10, 0}, {5, 8.66}}, Red);
    triangle.fillStyle = vkl::FillStyleNone;
    CEntity& bottle = s.Circle(5, 3, 1.8, Red);
    bottle.fillStyle = vkl::FillStyleSolid;
    bottle.fillColor = Red;
}

// A wheel wash: the pit with its grating and the settling tank.
void WheelWash(Sketch& s)
{
    s.Box(0, 12, 30, 0, Blue);
    for (double x = 3; x < 30; x += 3)
        s.Line(x, 11, x, 1, Grey);
    s.Box(32, 10, 42, 2, Blue);
    s.Line(30, 6, 32, 6, Blue);
}

void Tree(Sketch& s)
{
    s.Circle(0, 0, 5, Green);
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        s.Line(0, 0, 5 * std::cos(a), 5 * std::sin(a), Green);
    }
}

void NoticeBoard(Sketch& s)
{
    s.FilledBox(0, 3, 40, 0, Blue);
    s.Line(4, 0, 4, -3);
    s.Line(36, 0, 36, -3);
}

// ---- Fill tiles.

void Bricks(Sketch& s)
{
    s.Box(0, 10, 20, 0);
    s.Line(0, 5, 20, 5);
    s.Line(10, 10, 10, 5);
    s.Line(5, 5, 5, 0);
    s.Line(15, 5, 15, 0);
}

void Gravel(Sketch& s)
{
    s.Circle(2, 2, 1.2);
    s.Circle(7, 3, 0.8);
    s.Circle(4, 7, 1.0);
    s.Circle(8.5, 8, 0.6);
}

void Grass(Sketch& s)
{
    for (const double x : {1.0, 6.0}) {
        s.Line(x, 0, x + 1, 3, Green);
        s.Line(x + 2, 0, x + 1, 3, Green);
    }
    s.Line(0, 8, 10, 8, Green).penStyle = vkl::PenStyleDot;
}

std::vector<Category> Categories()
{
    return {
        {QStringLiteral("临建设施"),
         {{QStringLiteral("临时房屋"),
           {{QStringLiteral("大门"), Gate},
            {QStringLiteral("门卫室"), GuardHouse},
            {QStringLiteral("办公室"), Office},
            {QStringLiteral("宿舍"), Dormitory},
            {QStringLiteral("食堂"), Canteen},
            {QStringLiteral("厕所"), Toilet}}},
          {QStringLiteral("加工与堆场"),
           {{QStringLiteral("钢筋棚"), RebarShed},
            {QStringLiteral("木工棚"), CarpentryShed},
            {QStringLiteral("材料堆场"), StoreYard}}}}},
        {QStringLiteral("施工机械"),
         {{QStringLiteral("机械设备"),
           {{QStringLiteral("塔吊"), TowerCrane},
            {QStringLiteral("施工电梯"), Hoist},
            {QStringLiteral("混凝土泵"), ConcretePump},
            {QStringLiteral("搅拌机"), Mixer},
            {QStringLiteral("配电箱"), DistributionBox}}}}},
        {QStringLiteral("安全文明"),
         {{QStringLiteral("消防与环境"),
           {{QStringLiteral("消火栓"), Hydrant},
            {QStringLiteral("灭火器"), Extinguisher},
            {QStringLiteral("洗车池"), WheelWash},
            {QStringLiteral("树木"), Tree},
            {QStringLiteral("宣传栏"), NoticeBoard}}}}},
    };
}

std::vector<Library> BrushLibraries()
{
    return {{QStringLiteral("常用填充"),
             {{QStringLiteral("砖墙"), Bricks}, {QStringLiteral("碎石"), Gravel}, {QStringLiteral("草地"), Grass}}}};
}

// Writes the libraries into the list file (which must not exist yet).
bool WriteLibraries(const QString& listPath, const std::vector<Library>& libraries)
{
    const TTukuList list(listPath);
    for (std::size_t n = 0; n < libraries.size(); ++n) {
        QString name = libraries[n].name;
        if (!list.NewTukuLibrary(name) || name != libraries[n].name)
            return false;
        TSymbolLibrary library;
        for (const Symbol& symbol : libraries[n].symbols) {
            Sketch sketch;
            symbol.draw(sketch);
            library.blocks.push_back(sketch.Block(symbol.name));
        }
        QString error;
        if (!library.SaveTukuFile(list.GetLibraryFileName(static_cast<int>(n)), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    return true;
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "vkl_make_starter_library: %s\n", qPrintable(text));
    return false;
}

bool Run(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return Fail(QStringLiteral("no folder %1").arg(folder));
    const QString root = QDir(folder).absolutePath() + u'/';
    for (const QString& name : {QStringLiteral("平面图库"), QStringLiteral("填充图库")}) {
        QDir old(root + name);
        if (old.exists() && !old.removeRecursively())
            return Fail(QStringLiteral("cannot replace %1").arg(old.path()));
    }

    const std::vector<Category> categories = Categories();
    if (!QDir().mkpath(vkl::SymbolLibraryFolder(root)))
        return Fail(QStringLiteral("cannot make the symbol library folder"));
    vkl::IniFile ini(vkl::SymbolCategoryIniPath(root));
    for (std::size_t i = 0; i < categories.size(); ++i)
        ini.WriteString(QStringLiteral("类别"), QString::number(i), categories[i].name);
    ini.WriteString(QStringLiteral("当前图库"), QStringLiteral("序号"), QStringLiteral("0"));
    if (!ini.Save())
        return Fail(QStringLiteral("cannot write the category ini"));
    for (const Category& category : categories) {
        if (!QDir(vkl::SymbolLibraryFolder(root)).mkdir(category.name))
            return Fail(QStringLiteral("cannot make the folder of %1").arg(category.name));
        if (!WriteLibraries(vkl::CategoryListPath(root, category.name), category.libraries))
            return Fail(QStringLiteral("cannot write the libraries of %1").arg(category.name));
    }

    if (!QDir(root).mkdir(QStringLiteral("填充图库")))
        return Fail(QStringLiteral("cannot make the fill-style library folder"));
    if (!WriteLibraries(vkl::BrushListFileName(root), BrushLibraries()))
        return Fail(QStringLiteral("cannot write the fill-style library"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vkl_make_starter_library <folder>\n");
        return 2;
    }
    return Run(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
