// The graphic and the picture: defaults, copies, equality, hits, and the
// image drawn where its box says in every format it may hold.
#include "EntityTestContext.h"
#include "support/PictureFiles.h"

#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CPicture.h"
#include "entities/core/EntityTypes.h"

#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::NearColour;
using vkl::test::PixelRgb;

// Checks how a picture entity keeps, compares, picks and paints its image bytes. The drawing tests
// build a picture with PictureOf, draw it through the context's device, finish the context and
// then sample single pixels with At. The quartered test image is red in its upper left quarter and
// blue in the other three, so one sample per quarter shows both place and orientation. Each
// drawing gets a context of its own, so no pixels carry over from one case to the next.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kWhite = 0xFFFFFF;

// A 20 × 20 picture with its top-left corner at (−10, 10).
CGraphic PictureOf(const QByteArray& bytes, const QString& format = QString())
{
    CGraphic picture(CVklPos(-10, 10), CVklPos(10, -10));
    picture.imageData = bytes;
    picture.format = format;
    return picture;
}

// Takes model coordinates and lets the context map them to a pixel, so the tests need not know its
// scale. The result is compared directly with the constants above, which have no alpha bits.
QRgb At(const EntityTestContext& c, double x, double y)
{
    const QPoint p = c.Pixel(x, y);
    return PixelRgb(c.image, p.x(), p.y());
}

TEST(CGraphic, DefaultsOfTheGraphicAndThePicture)
{
    const CGraphic graphic;
    EXPECT_EQ(graphic.GetType(), 18);
    EXPECT_EQ(graphic.displayName, QStringLiteral("图形"));
    EXPECT_EQ(graphic.legendIndex, 0);
    EXPECT_TRUE(graphic.imageData.isEmpty());
    EXPECT_TRUE(graphic.format.isEmpty());
    const CPicture picture;
    EXPECT_EQ(picture.GetType(), 20);
    EXPECT_EQ(picture.displayName, QStringLiteral("图片"));
    EXPECT_EQ(picture.legendIndex, -1);

    struct Case {
        std::int32_t code;
        // A reference, because std::type_info cannot be copied.
        const std::type_info& type;
        std::int32_t legendIndex;
    };
    for (const Case& c : {Case{18, typeid(CGraphic), 0}, Case{20, typeid(CPicture), -1}}) {
        const auto made = CreateEntityByType(c.code);
        // Must stop the test here, since the lines below dereference the pointer.
        ASSERT_NE(made, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a plain CGraphic returned
        // for code 20 would fail.
        EXPECT_EQ(typeid(*made), c.type);
        EXPECT_EQ(made->GetType(), c.code);
        EXPECT_EQ(dynamic_cast<const CGraphic&>(*made).legendIndex, c.legendIndex);
    }
}

TEST(CGraphic, TwoCornersMakeTheBoxWithTheFirstAsTopLeft)
{
    const CGraphic picture(CVklPos(1, 8), CVklPos(5, 2));
    EXPECT_TRUE(SamePos(picture.topLeft, CVklPos(1, 8)));
    EXPECT_TRUE(SamePos(picture.bottomRight, CVklPos(5, 2)));
    // The other two corners mix the given ones: x of the first with y of the second gives (1, 2),
    // and the reverse gives (5, 8).
    EXPECT_TRUE(SamePos(picture.bottomLeft, CVklPos(1, 2)));
    EXPECT_TRUE(SamePos(picture.topRight, CVklPos(5, 8)));
}

TEST(CGraphic, CopiesKeepTheBytesTheIndexAndTheMetafileFormat)
{
    CGraphic emf = PictureOf(vkl::test::QuarteredEmf(), QStringLiteral("emf"));
    // Index and pen colour are moved off their defaults, so a copy that dropped one of them would
    // show.
    emf.legendIndex = 3;
    emf.SetPenColor(0x123456);
    const auto clone = emf.Clone();
    const auto& copy = dynamic_cast<const CGraphic&>(*clone);
    EXPECT_EQ(copy.GetType(), 18);
    EXPECT_EQ(copy.format, QStringLiteral("emf"));
    EXPECT_EQ(copy.imageData, emf.imageData);
    EXPECT_EQ(copy.legendIndex, 3);
    EXPECT_EQ(copy.penColor, 0x123456);
    EXPECT_TRUE(SamePos(copy.bottomRight, emf.bottomRight));

    CGraphic assigned;
    assigned = emf;
    EXPECT_EQ(assigned.format, QStringLiteral("emf"));
    EXPECT_EQ(assigned.imageData, emf.imageData);
    EXPECT_EQ(assigned.legendIndex, 3);

    // Cloning has to keep the derived type and its index of −1. Nothing is decoded here, so the
    // bytes need not match the format.
    CPicture old;
    old.imageData = emf.imageData;
    old.format = QStringLiteral("wmf");
    const auto oldClone = old.Clone();
    EXPECT_EQ(typeid(*oldClone), typeid(CPicture));
    EXPECT_EQ(oldClone->GetType(), 20);
    EXPECT_EQ(dynamic_cast<const CPicture&>(*oldClone).format, QStringLiteral("wmf"));
    EXPECT_EQ(dynamic_cast<const CPicture&>(*oldClone).legendIndex, -1);
}

TEST(CGraphic, PicturesAreEqualWhenTheirBytesAre)
{
    CGraphic a = PictureOf(QByteArray("same bytes"));
    // Box, legend index and pen colour all differ from the first picture, yet only the bytes
    // decide.
    CGraphic b(CVklPos(50, 50), CVklPos(60, 0));
    b.imageData = QByteArray("same bytes");
    b.legendIndex = 7;
    b.SetPenColor(0xFF);
    EXPECT_TRUE(a.IsEqual(b));
    b.imageData = QByteArray("other bytes");
    EXPECT_FALSE(a.IsEqual(b));
    // Both hold no bytes and so are equal, although their types and legend indexes differ. A
    // rectangle is not equal even to an empty graphic.
    EXPECT_TRUE(CGraphic().IsEqual(CPicture()));
    EXPECT_FALSE(CGraphic().IsEqual(CRectangle()));
}

TEST(CGraphic, HitOnItsSidesAndRotationGripButNotInside)
{
    EntityTestContext c;
    const CGraphic picture = PictureOf(vkl::test::QuarteredFile("PNG"));
    EXPECT_TRUE(picture.HitTest(c.dm, CVklPos(-10, 0), vkl::kReferencePickTolerancePx));
    // The bottom side lies at y = −10, so this point is 0.1 outside the box and is hit through the
    // tolerance.
    EXPECT_TRUE(picture.HitTest(c.dm, CVklPos(0, -10.1), vkl::kReferencePickTolerancePx));
    EXPECT_TRUE(picture.HitTest(c.dm, picture.GetRotateGripPoint(c.dm), vkl::kReferencePickTolerancePx));
    EXPECT_FALSE(picture.HitTest(c.dm, CVklPos(0, 0), vkl::kReferencePickTolerancePx));
    // The middle of the red quarter: the image's own area does not pick the picture.
    EXPECT_FALSE(picture.HitTest(c.dm, CVklPos(-5, 5), vkl::kReferencePickTolerancePx));
}

// Every format a picture may hold lands in its box, upright and turned a
// quarter counter-clockwise about its top-left corner.
TEST(CGraphic, EachFormatIsDrawnWhereTheBoxSaysAlsoTurned)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString format;
    };
    // The last two cases use the same kind of metafile bytes, so a metafile must be drawn even
    // when the format is empty.
    const Case cases[] = {
        {"PNG", vkl::test::QuarteredFile("PNG"), QString()},
        {"JPEG", vkl::test::QuarteredFile("JPEG"), QString()},
        {"BMP", vkl::test::QuarteredFile("BMP"), QString()},
        {"GIF", vkl::test::QuarteredFile("GIF"), QString()},
        {"ICO", vkl::test::QuarteredFile("ICO"), QString()},
        {"EMF", vkl::test::QuarteredEmf(), QStringLiteral("emf")},
        {"EMF without format", vkl::test::QuarteredEmf(), QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Reports a test image that could not be made as such, not as a wrong colour. It ends the
        // whole test, so later formats are not run.
        ASSERT_FALSE(k.bytes.isEmpty());
        {
            EntityTestContext c(300, 300);
            CGraphic picture = PictureOf(k.bytes, k.format);
            picture.Draw(c.dm);
            c.Finish();
            // The samples are the centres of the four quarters. They are compared loosely because
            // a lossy format such as JPEG shifts colours.
            EXPECT_TRUE(NearColour(At(c, -5, 5), kRed));
            EXPECT_TRUE(NearColour(At(c, 5, 5), kBlue));
            EXPECT_TRUE(NearColour(At(c, 5, -5), kBlue));
            EXPECT_TRUE(NearColour(At(c, -5, -5), kBlue));
            // One unit beyond each side the background must be exactly white, so the image may not
            // spill over its box.
            for (const CVklPos outside : {CVklPos(-11, 0), CVklPos(11, 0), CVklPos(0, 11), CVklPos(0, -11)})
                EXPECT_EQ(At(c, outside.x, outside.y), kWhite);
        }
        {
            EntityTestContext c(300, 300);
            CGraphic picture = PictureOf(k.bytes, k.format);
            // The turned box covers x from −10 to 10 and y from 10 to 30. The red quarter's
            // centre, 5 right of and 5 below the pivot, moves to 5 right and 5 above it: (−5, 15).
            picture.Rotate(picture.topLeft, Pi / 2);
            picture.Draw(c.dm);
            c.Finish();
            // Top side now runs up from (−10, 10), the left side to the right.
            EXPECT_TRUE(NearColour(At(c, -5, 15), kRed));
            EXPECT_TRUE(NearColour(At(c, -5, 25), kBlue));
            EXPECT_TRUE(NearColour(At(c, 5, 15), kBlue));
            // The red quarter's centre before the turn is now outside the box.
            EXPECT_EQ(At(c, -5, 5), kWhite);
            EXPECT_EQ(At(c, -11, 20), kWhite);
        }
    }
}

TEST(CGraphic, NoBytesOrUndecodableBytesDrawNothing)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture at all")}) {
        EntityTestContext c;
        CGraphic picture = PictureOf(bytes);
        picture.Draw(c.dm);
        // The whole image is checked, so not even a frame or placeholder may appear.
        EXPECT_TRUE(vkl::test::IsBlank(c.Finish(), c.image.rect()));
    }
}

TEST(CGraphic, GuideModeDrawsTheBoxInsteadOfTheImage)
{
    EntityTestContext c;
    CGraphic picture = PictureOf(vkl::test::QuarteredFile("PNG"));
    picture.SetPenColor(0x00FF00);
    // With a wide pen, the pixel sampled on a side lies within the stroke, so its colour can be
    // compared exactly.
    picture.SetPenWidth(4.0f);
    c.dm.mode = DrawModeGuide;
    picture.Draw(c.dm);
    c.Finish();
    EXPECT_EQ(At(c, -10, 0), 0x00FF00u);
    EXPECT_EQ(At(c, 10, 0), 0x00FF00u);
    // This point would be red if the image were drawn.
    EXPECT_EQ(At(c, -5, 5), kWhite);
}

} // namespace
