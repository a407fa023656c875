// The style record of CEntity: the layout written now, the older layouts that
// are still read, and the replacement of damaged pen widths.
#include "TestEntity.h"
#include "support/RecordBytes.h"

#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"

#include "foundation/draw/CVklDrawMode.h"

#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

class StyleRecord : public vkl::test::TempDirTest {
protected:
    // The resolution is a global that one test sets to 120. Without the reset, tests run later in
    // the same process would convert pixel widths with that value.
    void TearDown() override { ScreenDpiX = 96.0; }

    QByteArray Write(const CEntity& e)
    {
        // The qualified call bypasses virtual dispatch, so the bytes are those of the style record
        // alone, whatever a derived class would add. Read does the same for loading.
        return WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { e.CEntity::SaveToStream(s); });
    }
    void Read(CEntity& e, const QByteArray& bytes)
    {
        ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { e.CEntity::LoadFromStream(s); });
    }
};

TEST_F(StyleRecord, DefaultStyleWithEmptyNameIsFortyBytes)
{
    vkl::test::TestEntity e;
    e.typeCode = 7;
    // Ten fields of four bytes: marker −3, name length, type, pen colour, pen style, pen width as
    // a float in points, fill style, fill colour, layer and a closing integer. An empty name is
    // its zero length alone, without a terminator.
    const QByteArray expected =
        RecordBytes().Int(-3).Int(0).Int(7).Int(0).Int(0).Float(0.5f).Int(1).Int(0).Int(0).Int(0);
    const QByteArray written = Write(e);
    EXPECT_EQ(written.size(), 40);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
}

TEST_F(StyleRecord, NameIsStoredAsCountUnitsAndTerminator)
{
    vkl::test::TestEntity e;
    e.displayName = QStringLiteral("直线");
    const QByteArray written = Write(e);
    // The slice skips the marker. The length 2 counts UTF-16 units, not bytes; the units follow
    // with the low byte first, U+76F4 as f4 76, and then a two-byte zero.
    EXPECT_EQ(written.mid(4, 10).toHex(' '), QByteArray("02 00 00 00 f4 76 bf 7e 00 00"));
    // The 40 bytes of a nameless record plus two units and the terminator, 6 bytes.
    EXPECT_EQ(written.size(), 46);
}

TEST_F(StyleRecord, CurrentFormReplacesDamagedPenWidths)
{
    struct Case {
        float stored;
        float read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The limit of 100 is itself still allowed, while 150 falls back to the default 0.5 and is not
    // cut to 100. NaN needs a row of its own because every ordered comparison with it is false, so
    // a plain test for "greater than 100" would let it through.
    const Case cases[] = {{150.0f, 0.5f}, {100.0f, 100.0f}, {2.25f, 2.25f}, {nan, 0.5f}, {inf, 0.5f}, {-inf, 0.5f}};
    for (const Case& c : cases) {
        vkl::test::TestEntity e;
        Read(e, RecordBytes().Int(-3).Int(0).Int(5).Int(0).Int(0).Float(c.stored).Int(1).Int(0).Int(0).Int(0));
        EXPECT_EQ(e.penWidth, c.read) << c.stored;
    }
}

TEST_F(StyleRecord, MarkerMinusTwoConvertsPixelWidthsWithTheScreenResolution)
{
    // The width is stored here as a whole number of pixels, the 1 after the pen style. Most other
    // fields differ from each other, so that a shifted or swapped read shows.
    const QByteArray record = RecordBytes()
                                  .Int(-2)
                                  .WideString(QStringLiteral("直线"))
                                  .Int(2)
                                  .Int(0xFF)
                                  .Int(1)
                                  .Int(1)
                                  .Int(0)
                                  .Int(0x00FF00)
                                  .Int(3)
                                  .Int(0);
    vkl::test::TestEntity e;
    Read(e, record);
    // One pixel is 72 / 96 = 0.75 points.
    EXPECT_FLOAT_EQ(e.penWidth, 0.75f);
    EXPECT_EQ(e.displayName, QStringLiteral("直线"));
    EXPECT_EQ(e.typeCode, 2);
    EXPECT_EQ(e.penColor, 0xFF);
    EXPECT_EQ(e.penStyle, 1);
    EXPECT_EQ(e.fillStyle, 0);
    EXPECT_EQ(e.fillColor, 0x00FF00);
    EXPECT_EQ(e.layer, 3);

    // The same bytes now give 72 / 120 = 0.6 points, so the conversion uses the resolution at the
    // time of reading and not a fixed 96.
    ScreenDpiX = 120.0;
    vkl::test::TestEntity f;
    Read(f, record);
    EXPECT_FLOAT_EQ(f.penWidth, 0.6f);
}

// Pixel widths of the older layouts get the limit of the current one on
// the first read already: 30 667 pixels (23 000 points at 96 dpi) read as
// the replacement width, so that the first save equals the second.
TEST_F(StyleRecord, OlderPixelWidthsAreHeldToThePointLimit)
{
    struct Case {
        std::int32_t pixels;
        float read;
    };
    // At 96 dpi the limit falls between 133 and 134 pixels: 133 × 0.75 = 99.75 is kept, 134 × 0.75
    // = 100.5 is over 100 and replaced.
    const Case cases[] = {{30667, 0.5f}, {134, 0.5f}, {133, 99.75f}, {1, 0.75f}};
    for (const Case& c : cases) {
        for (const std::int32_t marker : {-2, -1}) {
            SCOPED_TRACE(testing::Message() << c.pixels << " px, marker " << marker);
            vkl::test::TestEntity e;
            RecordBytes record;
            record.Int(marker);
            // The marker decides how the name is stored, wide for −2 and narrow for −1. The fields
            // after it are the same for both.
            if (marker == -2)
                record.WideString(QString());
            else
                record.NarrowString(QByteArray());
            Read(e, record.Int(2).Int(0).Int(0).Int(c.pixels).Int(1).Int(0).Int(0).Int(0));
            EXPECT_FLOAT_EQ(e.penWidth, c.read);
            vkl::test::TestEntity again;
            Read(again, Write(e));
            // The first save already has the current form with the width in points, so reading it
            // converts nothing further and a second save gives the same bytes.
            EXPECT_EQ(Write(again), Write(e));
        }
    }
}

TEST_F(StyleRecord, MarkerMinusOneReadsANarrowName)
{
    vkl::test::TestEntity e;
    // "直线" in code page 936.
    Read(e, RecordBytes()
                .Int(-1)
                .NarrowString(QByteArray("\xD6\xB1\xCF\xDF"))
                .Int(2)
                .Int(0)
                .Int(0)
                .Int(2)
                .Int(1)
                .Int(0)
                .Int(0)
                .Int(0));
    EXPECT_EQ(e.displayName, QStringLiteral("直线"));
    // Two pixels at 96 dpi: 2 × 0.75.
    EXPECT_FLOAT_EQ(e.penWidth, 1.5f);
}

TEST_F(StyleRecord, UnmarkedRecordIsReadWholeAndKeepsTheBrush)
{
    vkl::test::TestEntity e;
    CZqCusBrush brush;
    // The brush is set before the read because this oldest form has no place for one: the read
    // must leave the entity's brush alone rather than clear it.
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    e.SetCusBrush(&brush);
    // The record begins with the name itself instead of a negative marker, and ends with the
    // layer, without the closing integer of the marked forms.
    const QByteArray record = RecordBytes()
                                  .NarrowString(QByteArray("\xD6\xB1\xCF\xDF"))
                                  .Int(2)
                                  .Int(0x0000FF)
                                  .Int(0)
                                  .Int(1)
                                  .Int(1)
                                  .Int(0)
                                  .Int(4)
                                  .Int(12345); // the next field of an enclosing record
    std::int32_t next = 0;
    ReadThroughStream(TempPath("u.bin"), record, [&](vkl::FileStream* s) {
        e.CEntity::LoadFromStream(s);
        // Reading on from where the style stopped shows that exactly the record was consumed. One
        // integer too many would swallow 12345, one too few would return the layer, 4.
        vkl::ReadValue(s, next);
    });
    EXPECT_EQ(e.displayName, QStringLiteral("直线"));
    EXPECT_EQ(e.layer, 4);
    EXPECT_EQ(next, 12345);
    ASSERT_NE(e.GetCusBrushPtr(), nullptr);
    EXPECT_EQ(e.GetCusBrushPtr()->tiles.size(), 1u);
}

TEST_F(StyleRecord, WrittenAndReadBackWithBrushIsEqual)
{
    vkl::test::TestEntity e;
    e.typeCode = 9;
    e.displayName = QStringLiteral("折线");
    e.penColor = 0x123456;
    e.penStyle = 3;
    e.penWidth = 1.25f;
    e.fillStyle = 6;
    e.fillColor = 0x00FF00;
    e.layer = 2;
    CZqCusBrush brush;
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(3, 1)));
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 1), CVklPos(3, 0)));
    e.SetCusBrush(&brush);
    // Set on the entity's own brush after SetCusBrush, since copying a brush doesn't carry the
    // colours over.
    e.cusBrush->foreColor = 0x0000FF;
    e.cusBrush->backColor = 0x00FFFF;

    vkl::test::TestEntity back;
    Read(back, Write(e));
    EXPECT_TRUE(back.IsEqual(e));
    ASSERT_NE(back.GetCusBrushPtr(), nullptr);
    // The colours are stored even though copies and comparisons ignore them.
    EXPECT_EQ(back.GetCusBrushPtr()->foreColor, 0x0000FF);
    EXPECT_EQ(back.GetCusBrushPtr()->backColor, 0x00FFFF);
}

TEST_F(StyleRecord, ReadThatMeetsTheEndKeepsDefaultsAndHasNoBrush)
{
    vkl::test::TestEntity e;
    // The data ends after the pen colour, 16 bytes into a record of at least 40. Fields that
    // arrived are kept, and the rest hold their defaults: width 0.5, fill style 1 and no brush.
    Read(e, RecordBytes().Int(-3).Int(0).Int(5).Int(0x00FF));
    EXPECT_EQ(e.typeCode, 5);
    EXPECT_EQ(e.penColor, 0x00FF);
    EXPECT_EQ(e.penWidth, 0.5f);
    EXPECT_EQ(e.fillStyle, 1);
    EXPECT_EQ(e.GetCusBrushPtr(), nullptr);
}

} // namespace
