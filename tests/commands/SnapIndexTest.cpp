// The spatial index of the object snap only narrows the scan: with it, every
// snap gives exactly the entity and the point the plain scan of the list
// gives, over a mixed drawing at several zooms, at grips (rotation grips
// outside the boxes included), and for lists other than the indexed one.
#include "commands/snap/SnapIndex.h"
#include "commands/snap/ObjectSnap.h"
#include "commands/tools/CCommand.h"

#include "document/TVklGra.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CPie.h"
#include "entities/shapes/CRText.h"
#include "entities/shapes/CRectangle.h"
#include "entities/shapes/CRoudRect.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "support/TestCanvas.h"

#include <QImage>

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// A small deterministic generator, so that a failure can be replayed.
class Sequence {
public:
    // The seed is the whole state, so two sequences with the same seed give the same numbers in
    // the same order.
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    double Next(double low, double high)
    {
        // Unsigned arithmetic wraps modulo 2^32, which is defined behaviour; the same expression
        // on a signed type would overflow.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 24 bits.
        // Divided by 2^24 they give a fraction from 0 up to but not including 1: a state of
        // 0x80000000 gives 0.5, so Next(0, 200) would return 100.
        return low + (high - low) * (static_cast<double>(state_ >> 8) / 16777216.0);
    }

private:
    std::uint32_t state_;
};

// Every kind of the shape families, with rotated boxes, texts and arcs
// whose centres lie outside their boxes.
std::unique_ptr<CEntity> MakeEntity(Sequence& r, int kind)
{
    const CVklPos a(r.Next(0, 200), r.Next(0, 200));
    // The second point stays within 20 units of the first on each axis, so the entities are small
    // against the 200-unit drawing and a local query can leave most of them out.
    const CVklPos b(a.x + r.Next(-20, 20), a.y + r.Next(-20, 20));
    const CVklPos c(b.x + r.Next(-10, 10), b.y + r.Next(-10, 10));
    // The third point of the arcs sits 1 to 5 units above the middle of a and b, so it never
    // coincides with that middle.
    const CVklPos bulge((a.x + b.x) / 2 + r.Next(-8, 8), (a.y + b.y) / 2 + r.Next(1, 5));
    TFontRec font;
    font.pointSize = static_cast<float>(r.Next(6, 30));
    // These shared values are drawn before the switch, whatever the kind. Adding or removing a
    // draw here or in a case shifts every later entity of the drawing.
    switch (kind % 16) {
    case 0:
        return std::make_unique<CLine>(a, b);
    case 1:
        return std::make_unique<CBreakLine>(std::vector<CVklPos>{a, b, c});
    case 2:
        return std::make_unique<CRectangle>(a, r.Next(2, 30), r.Next(2, 30), r.Next(0, 6.28));
    case 3:
        return std::make_unique<CCircle>(a, r.Next(1, 15));
    case 4:
        return std::make_unique<CMText>(CRectangle(a, CVklPos(a.x + 20, a.y - 6)),
                                        std::vector<QString>{QStringLiteral("道路"), QStringLiteral("施工便道")}, font);
    case 5:
        return std::make_unique<CArc>(a, b, bulge);
    case 6:
        return std::make_unique<CEllipseArc>(CRectangle(a, r.Next(4, 30), r.Next(4, 20), r.Next(0, 3)), r.Next(0, 180),
                                             r.Next(30, 270));
    case 7:
        return std::make_unique<CPolygon>(std::vector<CVklPos>{a, b, c});
    case 8:
        return std::make_unique<CEllipse>(a, r.Next(3, 25), r.Next(3, 15), r.Next(0, 3));
    case 9: {
        // The box only serves to compute four rotated corners; the text takes them as two diagonal
        // pairs, not in order around the box.
        const CRectangle box(a, r.Next(5, 40), r.Next(3, 10), r.Next(0, 6.28));
        return std::make_unique<CRText>(box.GetTopLeft(), box.GetBottomRight(), box.GetBottomLeft(), box.GetTopRight(),
                                        QStringLiteral("围墙"), font);
    }
    case 10:
        return std::make_unique<CRoudRect>(a, r.Next(4, 30), r.Next(4, 20), r.Next(0, 3));
    case 11:
        return std::make_unique<CChord>(a, b, bulge);
    case 12:
        return std::make_unique<CPie>(a, b, bulge);
    case 13:
        return std::make_unique<CBezierLine>(std::vector<CVklPos>{a, bulge, c, b});
    case 14:
        return std::make_unique<CDBbreakLine>(std::vector<CVklPos>{a, b, c});
    default:
        return std::make_unique<CCurveline>(std::vector<CVklPos>{a, bulge, b, c});
    }
}

// What one snap gives: the entity it reports, null for none, and the point it leaves.
struct Answer {
    CEntity* entity;
    CVklPos point;
};

Answer Snap(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& base, const CVklPos& p)
{
    // Both scans start from the same far-off point, so the points can be compared even when a snap
    // finds nothing and writes none.
    CVklPos snapped(-1e9, -1e9);
    CEntity* e = SnapPointToEntities(list, dm, CLine(base, p), snapped);
    return {e, snapped};
}

// Each test gets a fresh fixture, but the fixed seeds make the drawing the same every time. The
// index starts unbuilt; a SnapIndexScope brings it up to date.
class SnapIndexTest : public ::testing::Test {
protected:
    SnapIndexTest() : image(vkl::test::MakeImage(400, 300)), canvas(&image)
    {
        Sequence r(7);
        // The counter is also the kind, so 320 entities make 20 of each of the 16 kinds.
        for (int i = 0; i < 320; ++i)
            document.AddEntity(MakeEntity(r, i));
    }

    CVklDrawMode Context(double scale)
    {
        CVklDrawMode dm;
        dm.Set(&canvas, 0, scale, scale, 200.0, 150.0, 0.0, 0.0);
        return dm;
    }

    // Query points: random ones, the grips of the boxes (the rotation grip
    // lies outside the box) and points just beside them.
    std::vector<CVklPos> QueryPoints(const CVklDrawMode& dm)
    {
        std::vector<CVklPos> points;
        // A seed of its own keeps the queries independent of how many numbers the drawing used.
        // The range reaches 10 units past that of the entities' first points.
        Sequence r(11);
        for (int i = 0; i < 300; ++i)
            points.emplace_back(r.Next(-10, 210), r.Next(-10, 210));
        // Every second entity is enough: the even positions include the plain rectangles of case
        // 2. The cast also accepts whatever derives from CRectangle.
        for (std::size_t i = 0; i < document.entities.size(); i += 2) {
            if (const auto* box = dynamic_cast<const CRectangle*>(document.entities[i].get())) {
                const CVklPos grip = box->GetRotateGripPoint(dm);
                // The tolerance is fixed in pixels, so its size in drawing units changes with the
                // zoom. At 0.9 of it the shifted points are still within reach of the grip, where
                // a search by box alone could miss the entity.
                const double t = PickTolerancePx * dm.WorldPerPixel();
                for (const CVklPos& d : {CVklPos(0, 0), CVklPos(0.9 * t, 0), CVklPos(0, -0.9 * t)})
                    points.push_back(grip + d);
            }
        }
        return points;
    }

    // The canvas is constructed on the address of the image, so the image must be declared before
    // it.
    QImage image;
    ZCanvas canvas;
    TVklGra document;
    vkl::SnapIndex index;
};

TEST_F(SnapIndexTest, IndexedSnapsEqualThePlainScan)
{
    const vkl::EntityPtrList list = vkl::EntityPointers(document);
    for (double scale : {0.3, 1.0, 4.0}) {
        const CVklDrawMode dm = Context(scale);
        int snapped = 0;
        for (const CVklPos& p : QueryPoints(dm)) {
            const CVklPos base(p.x - 7.0, p.y + 3.0);
            // The plain scan runs while no scope is alive. The braces below end the scope before
            // the next round, or the next plain answer would come from the index too.
            const Answer plain = Snap(list, dm, base, p);
            Answer indexed{};
            {
                const vkl::SnapIndexScope scope(index, document);
                indexed = Snap(list, dm, base, p);
            }
            ASSERT_EQ(indexed.entity, plain.entity) << "scale " << scale << " at " << p.x << ", " << p.y;
            // Exact equality is intended: the index may only drop entities, so the arithmetic on
            // the remaining ones must be identical.
            ASSERT_EQ(indexed.point.x, plain.point.x);
            ASSERT_EQ(indexed.point.y, plain.point.y);
            // Two null answers also compare equal, so the hits are counted to keep the test from
            // passing on misses alone.
            snapped += plain.entity != nullptr;
        }
        // The sample really exercises the snap.
        EXPECT_GT(snapped, 100) << scale;
    }
}

TEST_F(SnapIndexTest, OtherListsKeepTheirOrderAndTheirStrangers)
{
    // The document's entities backwards, with an entity the document does
    // not hold in front.
    vkl::EntityPtrList list = vkl::EntityPointers(document);
    // The expected order is that of the list passed in, so an index answering in document order
    // fails here.
    std::reverse(list.begin(), list.end());
    CLine stranger(CVklPos(-500, -500), CVklPos(500, 500));
    list.insert(list.begin(), &stranger);
    const CVklDrawMode dm = Context(1.0);
    Sequence r(3);
    for (int i = 0; i < 200; ++i) {
        CVklPos p(r.Next(0, 200), r.Next(0, 200));
        // The stranger runs along y = x, so every odd round has it under the pointer.
        if (i % 2)
            p.y = p.x; // on the stranger
        // CollectNearEntities may move the point it is given, so each run gets its own copy.
        CVklPos plainPoint = p;
        const std::deque<CEntity*> plain = CollectNearEntities(plainPoint, list, dm);
        CVklPos indexedPoint = p;
        std::deque<CEntity*> indexed;
        {
            const vkl::SnapIndexScope scope(index, document);
            indexed = CollectNearEntities(indexedPoint, list, dm);
        }
        ASSERT_EQ(indexed, plain);
        ASSERT_EQ(indexedPoint.x, plainPoint.x);
        ASSERT_EQ(indexedPoint.y, plainPoint.y);
    }
}

TEST_F(SnapIndexTest, ScopeRebuildsForAChangedDrawing)
{
    const CVklDrawMode dm = Context(1.0);
    {
        const vkl::SnapIndexScope scope(index, document);
    }
    // The built index outlives its scope and stays valid until the drawing changes.
    ASSERT_TRUE(index.Matches(document.entities));
    // A new entity far from all others: the next scope sees it.
    document.AddEntity(std::make_unique<CLine>(CVklPos(1000, 1000), CVklPos(1100, 1000)));
    EXPECT_FALSE(index.Matches(document.entities));
    CVklPos p(1050, 1000.3);
    {
        const vkl::SnapIndexScope scope(index, document);
        EXPECT_EQ(Snap(vkl::EntityPointers(document), dm, p, p).entity, document.entities.back().get());
    }
    // The line moved in place, and the change was marked.
    document.entities.back()->MoveOrStretch(dm, CVklPos(0, 0), CVklPos(0, 500), 2);
    // The move leaves the same pointers in the list, so the change has to be announced.
    vkl::MarkEntitiesChanged();
    EXPECT_FALSE(index.Matches(document.entities));
    const vkl::SnapIndexScope scope(index, document);
    // The line now lies at y = 1500, 0.3 below this point; an index still holding y = 1000 would
    // miss it.
    CVklPos moved(1050, 1500.3);
    EXPECT_EQ(Snap(vkl::EntityPointers(document), dm, moved, moved).entity, document.entities.back().get());
}

TEST(SnapIndex, DegenerateDrawings)
{
    // Everything at one point, an entity without a box and one with huge
    // coordinates: each stays a candidate where it can answer.
    TVklGra document;
    document.AddEntity(std::make_unique<CLine>(CVklPos(5, 5), CVklPos(5, 5)));
    document.AddEntity(std::make_unique<CLine>(CVklPos(5, 5), CVklPos(5, 5)));
    document.AddEntity(std::make_unique<CLine>(CVklPos(-1e300, 0), CVklPos(1e300, 0)));
    document.AddEntity(std::make_unique<CBreakLine>(std::vector<CVklPos>{}));
    vkl::SnapIndex index;
    index.Build(document.entities);
    CVklDrawMode dm;
    vkl::EntityPtrList out;
    index.Candidates(vkl::EntityPointers(document), dm, CVklPos(5, 5), out);
    // The long line passes 5 units below the point and still counts: candidates may be too many,
    // never too few.
    EXPECT_EQ(out.size(), 4u);
    // The output list still holds four entries from the first call; the two expected below show
    // that the call replaces them. The point-sized lines are 495 units away and drop out.
    index.Candidates(vkl::EntityPointers(document), dm, CVklPos(500, 5), out);
    const vkl::EntityPtrList far{document.entities[2].get(), document.entities[3].get()};
    EXPECT_EQ(out, far);
}

} // namespace
