// Sizes and angles stored as numbers that are not finite (damage) keep the
// values the entity had when it is read, as every size of the drawing does,
// so that what was read equals its clones and is written back as read: the
// dimension line's arrow, extension and oblique-tick fields, the portal
// scaffold's sizes and the rebar symbols' legs and hooks.
#include "support/RecordBytes.h"

#include "entities/annotation/CArrowLine.h"
#include "entities/construction/CCircleGangjin.h"
#include "entities/construction/CGangjin.h"
#include "entities/construction/CLGangjin.h"
#include "entities/construction/CMenjia.h"
#include "entities/construction/CRectangleGangjin.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using vkl::test::RecordReadTest;

// Stores entities whose sizes are NaN or infinite, reads their records into newly built entities
// and checks that the damaged fields hold what a default-constructed entity has, while finite
// fields come back as stored. The tests share one path: set fields, pass the entity through
// ReadBack, compare with a default object. After damaged input, ExpectClonesAndRecordsAgree also
// checks that the result can be cloned and saved again without a difference.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class NonFiniteFields : public RecordReadTest {
protected:
    // The entity read back from the record of `stored` into a new one.
    template <typename T> std::unique_ptr<T> ReadBack(const T& stored)
    {
        // Loading into a default-constructed object is what lets the tests compare with a fresh
        // one: a field the reader leaves alone still has its default.
        auto read = std::make_unique<T>();
        // The record is written to bytes first and then read. The check is not a fatal one because
        // such assertions need a function returning void; the entity is returned even after a
        // failure, so callers can always dereference it.
        EXPECT_TRUE(ReadAll(Written([&](vkl::FileStream* s) { stored.SaveToStream(s); }),
                            [&](vkl::FileStream* s) { read->LoadFromStream(s); }));
        return read;
    }
    void ExpectClonesAndRecordsAgree(const CEntity& read)
    {
        // NaN is unequal even to itself, so one left in a compared field could make an entity
        // differ from its own clone.
        const std::unique_ptr<CEntity> clone = read.Clone();
        EXPECT_TRUE(clone->IsEqual(read));
        // Equality is a member call, and nothing in the language makes it symmetric, so it is
        // asked from both sides.
        EXPECT_TRUE(read.IsEqual(*clone));
        // Comparing the saved bytes also reveals a difference in a stored field that IsEqual might
        // not look at.
        EXPECT_EQ(Written([&](vkl::FileStream* s) { clone->SaveToStream(s); }),
                  Written([&](vkl::FileStream* s) { read.SaveToStream(s); }));
    }
};

TEST_F(NonFiniteFields, DimensionLineKeepsItsArrowAndTickSizes)
{
    // NaN compares false with any limit and the two infinities lie past opposite ends, so a plain
    // range test could stop one of the three and let another through.
    for (const double bad : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        CArrowLine stored(CVklPos(-20, 0), CVklPos(20, 0), CVklPos(0, 5), 0);
        stored.arrowAngle = bad;
        stored.arrowLength = bad;
        stored.extensionOvershoot1 = bad;
        stored.extensionOvershoot2 = bad;
        stored.obliqueLength1 = bad;
        stored.obliqueLength2 = bad;
        stored.obliqueAngle = bad;
        stored.dotRadius = bad;
        const auto read = ReadBack(stored);
        // Built without the points given to the stored line; the comparisons below cover just the
        // fields that were damaged.
        const CArrowLine fresh;
        // Exact comparison is right because the value should be untouched, and a NaN that slipped
        // through could not pass, as it equals nothing.
        EXPECT_EQ(read->arrowAngle, fresh.arrowAngle);
        EXPECT_EQ(read->arrowLength, fresh.arrowLength);
        EXPECT_EQ(read->extensionOvershoot1, fresh.extensionOvershoot1);
        EXPECT_EQ(read->extensionOvershoot2, fresh.extensionOvershoot2);
        EXPECT_EQ(read->obliqueLength1, fresh.obliqueLength1);
        EXPECT_EQ(read->obliqueLength2, fresh.obliqueLength2);
        EXPECT_EQ(read->obliqueAngle, fresh.obliqueAngle);
        EXPECT_EQ(read->dotRadius, fresh.dotRadius);
        ExpectClonesAndRecordsAgree(*read);
    }
}

TEST_F(NonFiniteFields, DimensionLineReadsFiniteValuesAsStored)
{
    CArrowLine stored(CVklPos(-20, 0), CVklPos(20, 0), CVklPos(0, 5), 0);
    stored.obliqueAngle = 45.0;
    // A negative overshoot and the very large one below come back unchanged: the reader filters on
    // being finite, not on a plausible range. The three values are exact in binary, so they can be
    // compared with ==.
    stored.extensionOvershoot1 = -2.5;
    stored.extensionOvershoot2 = 1e6;
    const auto read = ReadBack(stored);
    EXPECT_EQ(read->obliqueAngle, 45.0);
    EXPECT_EQ(read->extensionOvershoot1, -2.5);
    EXPECT_EQ(read->extensionOvershoot2, 1e6);
}

TEST_F(NonFiniteFields, PortalScaffoldKeepsItsSizes)
{
    for (const double bad : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        CMenjia stored;
        stored.postRadius = bad;
        stored.spareWidth = bad;
        // Its coming back as 0.75 also shows that a rejected value is still consumed from the
        // stream; otherwise the fields after it would be read from the wrong bytes.
        stored.barRadius = 0.75; // a finite neighbour is read as stored
        stored.spareHeight = bad;
        const auto read = ReadBack(stored);
        const CMenjia fresh;
        EXPECT_EQ(read->postRadius, fresh.postRadius);
        EXPECT_EQ(read->spareWidth, fresh.spareWidth);
        EXPECT_EQ(read->barRadius, 0.75);
        EXPECT_EQ(read->spareHeight, fresh.spareHeight);
        ExpectClonesAndRecordsAgree(*read);
    }
}

TEST_F(NonFiniteFields, RebarSymbolsKeepTheirLegsAndHooks)
{
    for (const double bad : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        CLGangjin stirrup;
        stirrup.verticalLegWidth = bad;
        stirrup.horizontalLegHeight = 7.5; // a finite neighbour is read as stored
        stirrup.hookRadius = bad;
        const auto stirrupRead = ReadBack(stirrup);
        // The expected value is taken from a temporary default object, so the test holds no copy
        // of the default that could go stale.
        EXPECT_EQ(stirrupRead->verticalLegWidth, CLGangjin().verticalLegWidth);
        EXPECT_EQ(stirrupRead->horizontalLegHeight, 7.5);
        EXPECT_EQ(stirrupRead->hookRadius, CLGangjin().hookRadius);
        ExpectClonesAndRecordsAgree(*stirrupRead);

        CGangjin bar;
        bar.hookRadius = bad;
        const auto barRead = ReadBack(bar);
        EXPECT_EQ(barRead->hookRadius, CGangjin().hookRadius);
        ExpectClonesAndRecordsAgree(*barRead);

        CCircleGangjin ring;
        ring.hookRadius = bad;
        // The angle is damaged along with the radius, as both must fall back independently of each
        // other's value.
        ring.hookAngle = bad;
        const auto ringRead = ReadBack(ring);
        EXPECT_EQ(ringRead->hookRadius, CCircleGangjin().hookRadius);
        EXPECT_EQ(ringRead->hookAngle, CCircleGangjin().hookAngle);
        ExpectClonesAndRecordsAgree(*ringRead);

        CRectangleGangjin hoop;
        hoop.hookLength = bad;
        hoop.hookOffset = bad;
        const auto hoopRead = ReadBack(hoop);
        EXPECT_EQ(hoopRead->hookLength, CRectangleGangjin().hookLength);
        EXPECT_EQ(hoopRead->hookOffset, CRectangleGangjin().hookOffset);
        ExpectClonesAndRecordsAgree(*hoopRead);
    }
}

} // namespace
