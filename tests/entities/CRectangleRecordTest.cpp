// The box record shared by the rectangle and the ellipse: the bytes written,
// reading back, and the older unmarked layout.
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/core/EntityListIO.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CRectangle.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// Each test writes a record to a file in the fixture's temporary directory, then compares the
// bytes with a hand-built record or loads them into a fresh object. The writing and reading
// helpers take a path of their own, so one test can keep several records apart.
class BoxRecord : public vkl::test::TempDirTest {};

// The leading -1 is the marker of the current layout. The eight doubles are topLeft (0, 3),
// bottomRight (4, 0), bottomLeft (0, 0) and topRight (4, 3), so a change of corner order in
// SaveToStream shows up here.
QByteArray BoxBytes(std::int32_t type, const QString& name)
{
    // Corners of the box (0, 0)-(4, 3) in storage order.
    return RecordBytes()
        .Int(-1)
        .DefaultStyle(type, name)
        .Double(0)
        .Double(3)
        .Double(4)
        .Double(0)
        .Double(0)
        .Double(0)
        .Double(4)
        .Double(3);
}

TEST_F(BoxRecord, RectangleAndEllipseWriteExactlyTheseBytes)
{
    const CRectangle box(CVklPos(0, 0), CVklPos(4, 3));
    // The ellipse is given by the other diagonal of the same box, so both records must hold equal
    // corners and differ just in type number and name.
    const CEllipse ellipse(CVklPos(0, 3), CVklPos(4, 0));
    const QByteArray r = WriteThroughStream(TempPath("r.bin"), [&](vkl::FileStream* s) { box.SaveToStream(s); });
    const QByteArray e = WriteThroughStream(TempPath("e.bin"), [&](vkl::FileStream* s) { ellipse.SaveToStream(s); });
    // Comparing spaced hex text makes a failure print readable byte pairs.
    EXPECT_EQ(r.toHex(' '), BoxBytes(3, QStringLiteral("矩形")).toHex(' '));
    EXPECT_EQ(e.toHex(' '), BoxBytes(8, QStringLiteral("椭圆")).toHex(' '));
}

TEST_F(BoxRecord, ReadBackGivesAnEqualBox)
{
    // The angle of 0.7 gives corners that are not round numbers, so the doubles have to survive
    // the trip unshortened.
    CRectangle box(CVklPos(1, 2), 5, 3, 0.7);
    box.SetPenColor(0x123456);
    box.SetFillStyle(5);
    box.SetLayer(2);
    const QByteArray bytes = WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { box.SaveToStream(s); });
    CRectangle back;
    ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(box));

    CEllipse ellipse(CVklPos(0, 0), 6, 2, 1.0);
    const QByteArray eb = WriteThroughStream(TempPath("e.bin"), [&](vkl::FileStream* s) { ellipse.SaveToStream(s); });
    CEllipse ellipseBack;
    ReadThroughStream(TempPath("er.bin"), eb, [&](vkl::FileStream* s) { ellipseBack.LoadFromStream(s); });
    EXPECT_TRUE(ellipseBack.IsEqual(ellipse));
    EXPECT_EQ(ellipseBack.GetType(), 8);
}

// A reader looks for -1 in the first word. Here that word already belongs to the style's name, so
// it must be taken again; otherwise every later field would be read from the wrong place.
TEST_F(BoxRecord, UnmarkedRecordReadsTheFirstWordAgainAsTheStyle)
{
    // The oldest style layout (narrow name first) with no box marker.
    const QByteArray record = RecordBytes()
                                  .NarrowString(QByteArray("\xBE\xD8\xD0\xCE")) // "矩形" in code page 936
                                  .Int(3)
                                  .Int(0x0000FF)
                                  .Int(0)
                                  .Int(1)
                                  .Int(1)
                                  .Int(0)
                                  .Int(2)
                                  .Double(0)
                                  .Double(3)
                                  .Double(4)
                                  .Double(0)
                                  .Double(0)
                                  .Double(0)
                                  .Double(4)
                                  .Double(3);
    CRectangle box;
    ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) { box.LoadFromStream(s); });
    EXPECT_EQ(box.displayName, QStringLiteral("矩形"));
    EXPECT_EQ(box.penColor, 0x0000FF);
    EXPECT_EQ(box.layer, 2);
    EXPECT_TRUE(box.IsEqual(box));
    // The first and the last stored pair are checked: if both land in the right corner, the eight
    // doubles were read in step with the record.
    vkl::test::ExpectPos(box.topLeft, 0, 3);
    vkl::test::ExpectPos(box.topRight, 4, 3);
}

TEST_F(BoxRecord, ListOfBoxesComesBackThroughTheFactory)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CRectangle>(CVklPos(0, 0), CVklPos(1, 1)));
    list.push_back(std::make_unique<CEllipse>(CVklPos(0, 1), CVklPos(3, 0)));
    const QByteArray bytes =
        WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    vkl::EntityList back;
    bool ok = false;
    ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, back); });
    // This assertion and the next stop the test before back[1] is indexed in a list that came back
    // short.
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 2u);
    // Two different classes are in the list, so the cast proves that the reader built the second
    // element from its stored type.
    EXPECT_NE(dynamic_cast<const CEllipse*>(back[1].get()), nullptr);
    EXPECT_TRUE(back[0]->IsEqual(*list[0]));
    EXPECT_TRUE(back[1]->IsEqual(*list[1]));
}

} // namespace
