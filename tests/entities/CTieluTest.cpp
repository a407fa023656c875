// The railway: its black and white sections along every segment, their
// drawing, degenerate section lengths, scaling and the record.
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CTielu.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::RecordBytes;

class Tielu : public vkl::test::PolylineTest {};

TEST_F(Tielu, FactoryGivesTheDefaultRailway)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeTielu);
    ASSERT_NE(made, nullptr);
    const auto* railway = dynamic_cast<const CTielu*>(made.get());
    ASSERT_NE(railway, nullptr);
    EXPECT_EQ(railway->GetType(), 39);
    EXPECT_EQ(railway->displayName, QStringLiteral("铁路"));
    // The later tests build on these two values: a track 1.5 wide with sections 6 long.
    EXPECT_DOUBLE_EQ(railway->spacing, 1.5);
    EXPECT_DOUBLE_EQ(railway->sectionLength, 6.0);
    EXPECT_FALSE(railway->closed);
    EXPECT_FALSE(railway->startCap);
    EXPECT_FALSE(railway->endCap);
    EXPECT_TRUE(railway->vertices.empty());
}

TEST_F(Tielu, AStraightTrackOf20HasSectionsOf6_6_6And2)
{
    const CTielu railway({{0, 0}, {20, 0}});
    const std::vector<CTielu::Section> sections = railway.GetSections();
    // Stops the test on a wrong count, since the loop below indexes four sections.
    ASSERT_EQ(sections.size(), 4u);
    // The walk takes full steps of 6 and cuts the last section at the segment's end, leaving 2.
    // The corners lie at 0.75, half the spacing, to each side.
    const double starts[] = {0, 6, 12, 18};
    const double ends[] = {6, 12, 18, 20};
    const bool black[] = {true, false, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        // Corners a, a', b', b: a on the right outline (y = −0.75), b on the left.
        vkl::test::ExpectPoints({sections[i].corners.begin(), sections[i].corners.end()},
                                {{starts[i], -0.75}, {ends[i], -0.75}, {ends[i], 0.75}, {starts[i], 0.75}});
        EXPECT_EQ(sections[i].black, black[i]) << i;
    }
}

TEST_F(Tielu, DrawnSectionsAreSolidBlackAndWhite)
{
    // On a grey ground both black and white sections can be told from places where nothing was
    // drawn.
    EntityTestContext grey(400, 100, 0.25, QColor(128, 128, 128));
    CTielu railway({{-10, 0}, {10, 0}});
    railway.spacing = 4.0;
    // Neither the railway's pen nor its fill takes part.
    railway.SetPenColor(0x0000FF);
    railway.SetFillStyle(0);
    railway.SetFillColor(0x00FF00);
    railway.Draw(grey.dm);
    const QImage& image = grey.Finish();
    const auto at = [&](double x) {
        const QPoint p = grey.Pixel(x, 0);
        return vkl::test::PixelRgb(image, p.x(), p.y());
    };
    // From x = -10 the sections change at -4, 2 and 8, so the samples fall on black, white, black
    // and the short white rest. The last one, at 12, is past the track.
    EXPECT_EQ(at(-7), 0x000000u);
    EXPECT_EQ(at(-1), 0xFFFFFFu);
    EXPECT_EQ(at(5), 0x000000u);
    EXPECT_EQ(at(9), 0xFFFFFFu);
    EXPECT_EQ(at(12), 0x808080u);
}

TEST_F(Tielu, EverySegmentStartsBlackAgain)
{
    const CTielu railway({{0, 0}, {9, 0}, {9, 20}});
    const std::vector<CTielu::Section> sections = railway.GetSections();
    // 6 + 3 on the first segment, then sections from the corner upwards.
    ASSERT_GE(sections.size(), 3u);
    EXPECT_TRUE(sections[0].black);
    EXPECT_FALSE(sections[1].black);
    EXPECT_TRUE(sections[2].black);
    // These two corners follow each other along the track. They differ in y only on the upright
    // segment, which shows that the section belongs to it.
    EXPECT_GT(sections[2].corners[1].y, sections[2].corners[0].y);
}

TEST_F(Tielu, ScalingWidensTheTrackButKeepsTheSections)
{
    CTielu railway({{0, 0}, {20, 0}});
    railway.Scale({0, 0}, 2.0, 2.0);
    EXPECT_DOUBLE_EQ(railway.spacing, 3.0);
    EXPECT_DOUBLE_EQ(railway.sectionLength, 6.0);
    // The track is now 40 long: six full sections cover 36 and a seventh the remaining 4.
    EXPECT_EQ(railway.GetSections().size(), 7u);
}

TEST_F(Tielu, OnePointOrANonPositiveOrTinySectionLengthDrawsNoSections)
{
    CTielu single({{5, 5}});
    EXPECT_TRUE(single.GetSections().empty());
    // A length can be unusable without being zero or negative: 1e-12 is positive but far too
    // short, and NaN makes every ordered comparison false.
    for (const double length :
         {0.0, -6.0, 1e-12, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        CTielu railway({{0, 0}, {20, 0}, {20, 20}});
        railway.sectionLength = length;
        EXPECT_TRUE(railway.GetSections().empty()) << length;
        railway.Draw(ctx.dm);
    }
    single.Draw(ctx.dm);
    // All the draws above went to the same canvas, so one look at the end covers each of them.
    EXPECT_TRUE(vkl::test::InkBounds(ctx.Finish()).isEmpty());
    // Far from the origin a step that moves nothing still ends the walk.
    CTielu far({{1e17, 0}, {1e17 + 64, 0}});
    // Doubles near 1e17 are 16 apart, so adding 0.01 gives the same number again. The walk cannot
    // rely on reaching the end and needs the limit on its count.
    far.sectionLength = 0.01;
    EXPECT_LE(far.GetSections().size(), static_cast<std::size_t>(CTielu::MaxSectionsPerSegment + 1));
}

class TieluRecord : public vkl::test::RecordReadTest {};

// The part of the record before the section length: two markers, the style, the number of points,
// the points, the spacing and three zero bytes. The tests add the railway's own marker in front
// and the section length behind.
QByteArray DoubleLinePart()
{
    return RecordBytes()
        .Int(-2)
        .Int(-1)
        .DefaultStyle(39, QStringLiteral("铁路"))
        .Int(2)
        .Double(0)
        .Double(0)
        .Double(20)
        .Double(0)
        .Double(1.5)
        .Raw(QByteArray::fromHex("000000"));
}

TEST_F(TieluRecord, CurrentRecordByteForByteAndBack)
{
    CTielu railway({{0, 0}, {20, 0}});
    // Differs from the default of 6, so a load that left the section length out would show.
    railway.sectionLength = 4.5;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("t.bin"), [&](vkl::FileStream* s) { railway.SaveToStream(s); });
    EXPECT_EQ(written.toHex(' '), RecordBytes().Int(-1).Raw(DoubleLinePart()).Double(4.5).Bytes().toHex(' '));
    CTielu back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(railway));
    EXPECT_DOUBLE_EQ(back.sectionLength, 4.5);
    EXPECT_EQ(back.GetType(), 39);
}

TEST_F(TieluRecord, AMarkerOfZeroOrMoreCannotBeReadAndFailsTheStream)
{
    // Everything after the marker is well formed, so the marker alone makes the read fail.
    for (const std::int32_t marker : {0, 5}) {
        CTielu back;
        EXPECT_TRUE(ReadFails(RecordBytes().Int(marker).Raw(DoubleLinePart()).Double(4.5),
                              [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
        // After the failed read the railway still equals a newly made one.
        EXPECT_TRUE(back.IsEqual(CTielu()));
        EXPECT_DOUBLE_EQ(back.sectionLength, 6.0);
    }
}

} // namespace
