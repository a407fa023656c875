// The unit conversions: the values the program's pens and sizes rely on, and
// the order of operations each conversion keeps (the other order differs in
// the last bit for these inputs, and the results reach files and pixels).
#include "foundation/base/Units.h"

#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Units, ConstantsAreTheProgramsOwn)
{
    EXPECT_EQ(vkl::kPi, Pi);
    EXPECT_EQ(vkl::kMmPerPoint, 25.4 / 72.0);
    EXPECT_EQ(vkl::DegreesToRadians(180.0), Pi);
    EXPECT_EQ(vkl::RadiansToDegrees(Pi), 180.0);
    EXPECT_EQ(vkl::PixelsToMm(96.0, 96.0), 25.4);
    EXPECT_EQ(vkl::MmToPixels(25.4, 96.0), 96.0);
    EXPECT_EQ(std::lround(vkl::DotsPerMetre(96.0)), 3780);
}

TEST(Units, PenWidthsInPointsRoundToFourDecimalsOfAMillimetre)
{
    EXPECT_EQ(vkl::RoundedPointsToMm(0.5), 0.1764);
    EXPECT_EQ(vkl::RoundedPointsToMm(0.25), 0.0882);
    EXPECT_EQ(vkl::RoundedPointsToMm(1.0), 0.3528);
    EXPECT_EQ(vkl::RoundedPointsToMm(3.0), 1.0583);
    EXPECT_EQ(vkl::RoundedPointsToMm(-3.0), -1.0583);
}

struct OrderCase {
    const char* what;
    double got;
    double kept;  // the order the program has always computed in
    double other; // the same formula in another order
};

TEST(Units, EachConversionKeepsItsOrderOfOperations)
{
    const OrderCase cases[] = {
        {"points to mm", vkl::PointsToMm(0.7), 0.7 / 72.0 * 25.4, 0.7 * 25.4 / 72.0},
        {"radians to degrees", vkl::RadiansToDegrees(0.1), 0.1 * 180.0 / Pi, 0.1 * vkl::kDegPerRad},
        {"degrees to radians", vkl::DegreesToRadians(13.0), 13.0 * Pi / 180.0, 13.0 / 180.0 * Pi},
        {"pixels to mm", vkl::PixelsToMm(1.0, 96.0), 1.0 / 96.0 * 25.4, 1.0 * 25.4 / 96.0},
        {"mm to pixels", vkl::MmToPixels(0.1, 96.0), 0.1 / 25.4 * 96.0, 0.1 * 96.0 / 25.4},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(c.got, c.kept) << c.what;
        EXPECT_NE(c.got, c.other) << c.what << ": the case no longer tells the two orders apart";
    }
}

} // namespace
