#include "entities/core/EntityIntersections.h"

#include "entities/core/CEntity.h"
#include "entities/core/EntityOutline.h"
#include "entities/core/EntityTypes.h"

#include "foundation/geometry/Crossings.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <type_traits>

namespace vkl {
namespace {

// The curved kinds that a chain crosses segment by segment, each segment
// taken as an unbounded line, whatever role they take as the first operand.
bool IsCurveCode(std::int32_t code)
{
    return code == TypeCircle || code == TypeArc || code == TypeEllipse || code == TypeRoudRect ||
           code == TypeEllipseArc;
}

// How the second operand is met.
enum class Crossed {
    Nothing,
    Line,        // its one edge, as an unbounded line
    OpenChain,   // the edges of its crossing chain
    ClosedChain, // the edges of its crossing chain and the closing edge
    Curve,       // its outline, crossed by each segment of the first operand
};

// The program's kinds that are met by a chain rule or as a line, with the
// roles they must come with: an entity whose code says one of these kinds
// but whose class has another role (a line labelled a polyline) meets
// nothing. A polyline and a polygon take their closing edge by code.
struct CrossedKind {
    std::int32_t code;
    CrossingRole role;
    CrossingRole alsoRole;
    Crossed rule;
};
constexpr CrossedKind kCrossedKinds[] = {
    {TypeLine, CrossingRole::Line, CrossingRole::Line, Crossed::Line},
    {TypeRectangle, CrossingRole::Box, CrossingRole::Box, Crossed::ClosedChain},
    {TypeBreakLine, CrossingRole::Polyline, CrossingRole::Polygon, Crossed::OpenChain},
    {TypePolygon, CrossingRole::Polyline, CrossingRole::Polygon, Crossed::ClosedChain},
};

// The program's other kinds, which meet nothing as the second operand,
// although most take a role from the family they are built on (for their
// own crossings as the first operand).
constexpr std::int32_t kUncrossedKinds[] = {
    // no role
    TypeChord, TypePie, TypeTadiao, TypeZuhe, TypeAllEntity, TypeVklCell,
    // the line family
    TypeArrowLine, TypeZheDuanLine, TypeGangjin, TypeCircleGangjin, TypeZhouXian, TypeBiaoGaoLine,
    // the polyline family
    TypeZBreakLine, TypeBezierLine, TypeDBbreakLine, TypeCurveline, TypeBYBreakLine, TypeTielu, TypeArrowDBLine,
    TypeDBLineArc, TypeDBCross, TypeDBThreefork, TypeFlowLine,
    // the box family
    TypeMText, TypeRText, TypeGraphic, TypeTuli, TypePicture, TypeTextCell, TypeVklGrid, TypeMenjia, TypeLiang,
    TypeJianDaoCheng, TypeRectangleGangjin, TypeLGangjin, TypeFlowChart};

bool IsUncrossedKind(std::int32_t code)
{
    return std::find(std::begin(kUncrossedKinds), std::end(kUncrossedKinds), code) != std::end(kUncrossedKinds);
}

// The rule for the second operand. The program's kinds keep the rules they
// have always had (the curved kinds through their outlines whatever their
// roles, the kinds above as listed); any other class, one added later, is
// met by the rule of its role, as the class of its family is.
Crossed AsSecondOperand(const CEntity& second)
{
    const std::int32_t code = second.GetType();
    const CrossingRole role = second.GetCrossingRole();
    if (IsCurveCode(code))
        return Crossed::Curve;
    for (const CrossedKind& kind : kCrossedKinds) {
        if (kind.code == code)
            return role == kind.role || role == kind.alsoRole ? kind.rule : Crossed::Nothing;
    }
    if (IsUncrossedKind(code))
        return Crossed::Nothing;
    switch (role) {
    case CrossingRole::Line:
        return Crossed::Line;
    case CrossingRole::Polyline:
        return Crossed::OpenChain;
    case CrossingRole::Polygon:
    case CrossingRole::Box:
        return Crossed::ClosedChain;
    case CrossingRole::Circle:
        return Crossed::Curve;
    case CrossingRole::None:
        break;
    }
    return Crossed::Nothing;
}

// Hands the first piece of type Piece in the entity's outline (or in its
// crossing chain) to `use`, while the description runs: a chain's vertices
// live only that long.
template <typename Piece, typename Use> void WithFirst(const CEntity& entity, bool chain, Use&& use)
{
    bool found = false;
    VisitOutline(
        [&entity, chain](OutlineSink& sink) {
            if (chain)
                entity.DescribeCrossingChain(sink);
            else
                entity.DescribeOutline(sink);
        },
        [&](const auto& piece) {
            if constexpr (std::is_same_v<std::decay_t<decltype(piece)>, Piece>) {
                if (!found) {
                    found = true;
                    use(piece);
                }
            }
        });
}

// The segments from each vertex to the next; a closed walk ends with the
// segment from the last vertex back to the first.
template <typename Use> void ForEachSegment(std::span<const CVklPos> v, bool closed, Use&& use)
{
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        use(Segment{v[i], v[i + 1]});
    if (closed && !v.empty())
        use(Segment{v.back(), v.front()});
}

void Push(std::vector<CVklPos>& points, const std::optional<TPos2D>& p)
{
    if (p)
        points.push_back(*p);
}

void PushAll(std::vector<CVklPos>& points, const CrossingPoints& found)
{
    for (const TPos2D& p : found)
        points.push_back(p);
}

// One outline piece crossed with the unbounded line.
struct PieceLineCrossings {
    const Segment& line;
    std::vector<CVklPos>& points;

    void operator()(const ChainPiece& chain) const
    {
        ForEachSegment(chain.vertices, false, [this](const Segment& s) { Push(points, SlopeFormCrossing(s, line)); });
    }
    void operator()(const Segment& edge) const { Push(points, SlopeFormCrossing(edge, line)); }
    void operator()(const Circle& circle) const { PushAll(points, CircleLineCrossings(circle, line)); }
    void operator()(const CircularArc& arc) const { PushAll(points, ArcLineCrossings(arc, line)); }
    void operator()(const Ellipse& ellipse) const { PushAll(points, EllipseLineCrossings(ellipse, line)); }
    void operator()(const EllipticArc& arc) const { PushAll(points, EllipticArcLineCrossings(arc, line)); }
};

// The rules of a first operand that walks a chain: a polyline (open), a
// polygon or a box (closed).
void ChainIntersections(const CEntity& first, CrossingRole role, const CEntity& second, std::vector<CVklPos>& points)
{
    const Crossed rule = AsSecondOperand(second);
    const bool closedWalk = role != CrossingRole::Polyline;
    WithFirst<ChainPiece>(first, true, [&](const ChainPiece& chain) {
        switch (rule) {
        case Crossed::Line:
            WithFirst<Segment>(second, false, [&](const Segment& line) {
                if (role == CrossingRole::Polyline)
                    OutlineLineCrossings(first, line, points);
                else
                    ForEachSegment(chain.vertices, true,
                                   [&](const Segment& s) { Push(points, SlopeFormCrossing(s, line)); });
            });
            break;
        case Crossed::OpenChain:
        case Crossed::ClosedChain:
            // The other's edges, its closing edge included when it is closed.
            WithFirst<ChainPiece>(second, true, [&](const ChainPiece& edges) {
                const bool closedEdges = rule == Crossed::ClosedChain && edges.vertices.size() >= 2;
                ForEachSegment(edges.vertices, closedEdges, [&](const Segment& edge) {
                    ForEachSegment(chain.vertices, closedWalk,
                                   [&](const Segment& s) { Push(points, SlopeFormSegmentCrossing(s, edge)); });
                });
            });
            break;
        case Crossed::Curve:
            ForEachSegment(chain.vertices, closedWalk,
                           [&](const Segment& s) { OutlineLineCrossings(second, s, points); });
            break;
        case Crossed::Nothing:
            break;
        }
    });
}

} // namespace

void OutlineLineCrossings(const CEntity& entity, const Segment& line, std::vector<CVklPos>& points)
{
    VisitOutline([&entity](OutlineSink& sink) { entity.DescribeOutline(sink); }, PieceLineCrossings{line, points});
}

void EntityIntersections(const CEntity& first, const CEntity& second, std::vector<CVklPos>& points)
{
    const Crossed rule = AsSecondOperand(second);
    const CrossingRole other = second.GetCrossingRole();
    switch (const CrossingRole role = first.GetCrossingRole()) {
    case CrossingRole::Line:
        if (rule == Crossed::Line)
            WithFirst<Segment>(second, false, [&](const Segment& line) { OutlineLineCrossings(first, line, points); });
        else if (rule == Crossed::OpenChain || (rule == Crossed::Curve && other == CrossingRole::Circle))
            EntityIntersections(second, first, points);
        break;
    case CrossingRole::Polyline:
    case CrossingRole::Polygon:
    case CrossingRole::Box:
        ChainIntersections(first, role, second, points);
        break;
    case CrossingRole::Circle:
        if (rule == Crossed::OpenChain)
            EntityIntersections(second, first, points);
        else if (rule == Crossed::Line)
            WithFirst<Segment>(second, false, [&](const Segment& line) { OutlineLineCrossings(first, line, points); });
        break;
    case CrossingRole::None:
        break;
    }
}

} // namespace vkl
