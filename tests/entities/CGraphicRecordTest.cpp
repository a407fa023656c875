// The records of the graphic and the picture: the bytes written, reading
// back, the older layouts and what they make of the format, and hostile
// image counts.
#include "support/RecordBytes.h"

#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CPicture.h"
#include "entities/core/EntityListIO.h"

#include "foundation/base/TextCodec.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// Assembles records field by field with RecordBytes, then either compares them with what
// SaveToStream writes or feeds them to LoadFromStream. The records nest: a current picture starts
// with −3 and then holds a graphic record, which starts with −2 and holds a box record starting
// with −1. Box and Graphic append those inner parts, and the caller adds any outer marker first.
// Older layouts are read from such records too, and the older marked picture layouts are also
// saved again to show that they come out in the current form.
const QByteArray kImage("\x89PNG\r\n\x1a\n-image-bytes", 20);

// The box record of the axis-parallel box (1, 8)-(5, 2) in its default style.
RecordBytes& Box(RecordBytes& r, std::int32_t type, const QString& name)
{
    // Appends to r and returns it, so calls can be chained. After the style come the corners in
    // stored order: top left (1, 8), bottom right (5, 2), bottom left (1, 2) and top right (5, 8).
    return r.Int(-1)
        .DefaultStyle(type, name)
        .Double(1)
        .Double(8)
        .Double(5)
        .Double(2)
        .Double(1)
        .Double(2)
        .Double(5)
        .Double(8);
}

// The current graphic record of that box.
RecordBytes& Graphic(RecordBytes& r, std::int32_t type, const QString& name, const QByteArray& image,
                     const QString& format, std::int32_t legendIndex)
{
    // The −2 is appended before Box runs, which puts the outer marker ahead of the box's −1. The
    // byte count precedes the image, and an empty image still writes a count of 0 with the format
    // straight after it.
    Box(r.Int(-2), type, name).Int(static_cast<std::int32_t>(image.size())).Raw(image);
    return r.WideString(format).Int(legendIndex);
}

class GraphicRecord : public vkl::test::RecordReadTest {
protected:
    QByteArray Write(const CEntity& e)
    {
        // The number gives each write of a test its own file: w0.bin, w1.bin and so on.
        return WriteThroughStream(TempPath(QStringLiteral("w%1.bin").arg(writes_++)),
                                  [&](vkl::FileStream* s) { e.SaveToStream(s); });
    }

private:
    int writes_ = 0;
};

TEST_F(GraphicRecord, CurrentRecordsAreWrittenAndReadBackByteForByte)
{
    CGraphic graphic(CVklPos(1, 8), CVklPos(5, 2));
    graphic.imageData = kImage;
    graphic.format = QStringLiteral("emf");
    graphic.legendIndex = 4;
    RecordBytes graphicBytes;
    Graphic(graphicBytes, 18, QStringLiteral("图形"), kImage, QStringLiteral("emf"), 4);
    EXPECT_EQ(Write(graphic).toHex(' '), graphicBytes.Bytes().toHex(' '));

    CPicture picture;
    // SetCorners takes the corners in the order in which the record stores them.
    picture.SetCorners(CVklPos(1, 8), CVklPos(5, 2), CVklPos(1, 2), CVklPos(5, 8));
    picture.imageData = kImage;
    RecordBytes pictureBytes;
    // The −3 goes in before Graphic appends the rest, so the record opens with −3, −2, −1. The
    // empty format and the index −1 are the values of a picture on which neither was set.
    Graphic(pictureBytes.Int(-3), 20, QStringLiteral("图片"), kImage, QString(), -1);
    EXPECT_EQ(Write(picture).toHex(' '), pictureBytes.Bytes().toHex(' '));

    CGraphic graphicBack;
    ASSERT_TRUE(ReadAll(graphicBytes, [&](vkl::FileStream* s) { graphicBack.LoadFromStream(s); }));
    EXPECT_EQ(graphicBack.imageData, kImage);
    EXPECT_EQ(graphicBack.format, QStringLiteral("emf"));
    EXPECT_EQ(graphicBack.legendIndex, 4);
    // Saving again also covers the style and the corners, which are not compared one by one.
    EXPECT_EQ(Write(graphicBack), graphicBytes.Bytes());
    CPicture pictureBack;
    ASSERT_TRUE(ReadAll(pictureBytes, [&](vkl::FileStream* s) { pictureBack.LoadFromStream(s); }));
    EXPECT_EQ(Write(pictureBack), pictureBytes.Bytes());
}

TEST_F(GraphicRecord, AnEmptyPictureKeepsTheFollowingFieldsInStep)
{
    CGraphic empty(CVklPos(1, 8), CVklPos(5, 2));
    empty.legendIndex = 2;
    const QByteArray bytes = Write(empty);
    RecordBytes expected;
    Graphic(expected, 18, QStringLiteral("图形"), QByteArray(), QString(), 2);
    EXPECT_EQ(bytes, expected.Bytes());
    CGraphic back;
    // Preset to another value, so that the 2 found afterwards must have come from the record.
    back.legendIndex = 9;
    ASSERT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.imageData.isEmpty());
    EXPECT_EQ(back.legendIndex, 2);
}

// The older picture records name the source file's extension, which gives
// the format: ".emf" and ".wmf" exactly, "bmp" for anything else.
TEST_F(GraphicRecord, OlderPictureRecordsTakeTheirFormatFromTheExtension)
{
    struct Case {
        std::int32_t marker;
        QString extension;
        const char* format;
    };
    // ".EMF" becomes "bmp" because case counts. The name with a non-ASCII character goes through
    // the narrow layout, where a misread length would shift the image behind it.
    const Case cases[] = {
        {-2, QStringLiteral(".wmf"), "wmf"}, {-2, QStringLiteral(".jpg"), "bmp"},   {-2, QString(), "bmp"},
        {-2, QStringLiteral(".emf"), "emf"}, {-2, QStringLiteral(".EMF"), "bmp"},   {-1, QStringLiteral(".emf"), "emf"},
        {-1, QStringLiteral(".wmf"), "wmf"}, {-1, QStringLiteral("图.png"), "bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.toStdString() + " " + std::to_string(c.marker));
        RecordBytes record;
        // In these layouts the legend index, here 6, comes right after the box, ahead of the
        // extension and the image.
        Box(record.Int(c.marker), 20, QStringLiteral("图片")).Int(6);
        // Marker −2 stores the extension as a wide string, the older −1 as a narrow one.
        if (c.marker == -2)
            record.WideString(c.extension);
        else
            record.NarrowString(WStrToStr(c.extension));
        record.Int(static_cast<std::int32_t>(kImage.size())).Raw(kImage);
        CPicture picture;
        ASSERT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { picture.LoadFromStream(s); }));
        EXPECT_EQ(picture.format, QString::fromLatin1(c.format));
        EXPECT_EQ(picture.imageData, kImage);
        EXPECT_EQ(picture.legendIndex, 6);
        EXPECT_TRUE(SamePos(picture.bottomRight, CVklPos(5, 2)));
        // Saved again in the current form.
        RecordBytes current;
        // The index 6 moves to the end and the format replaces the extension, so ".jpg" comes out
        // as "bmp" and the original extension is not kept.
        Graphic(current.Int(-3), 20, QStringLiteral("图片"), kImage, QString::fromLatin1(c.format), 6);
        EXPECT_EQ(Write(picture), current.Bytes());
    }
}

TEST_F(GraphicRecord, AnUnmarkedPictureRecordStartsWithTheBox)
{
    // The box's own oldest layout: no marker, the narrow name first.
    RecordBytes record;
    record.NarrowString(WStrToStr(QStringLiteral("图片"))).Int(20).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0);
    record.Double(1).Double(8).Double(5).Double(2).Double(1).Double(2).Double(5).Double(8);
    // The index, the extension and an image count of 0 follow the box, with no picture marker
    // anywhere in the record.
    record.Int(-1).NarrowString(".wmf").Int(0);
    CPicture picture;
    picture.imageData = kImage;
    ASSERT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { picture.LoadFromStream(s); }));
    EXPECT_EQ(picture.format, QStringLiteral("wmf"));
    EXPECT_TRUE(picture.imageData.isEmpty()); // 0 bytes replace the image
    EXPECT_EQ(picture.legendIndex, -1);
    EXPECT_TRUE(SamePos(picture.topLeft, CVklPos(1, 8)));
}

// The graphic's older layout carries no format; its bytes are kept as the
// image, to be recognised by their header when drawn.
TEST_F(GraphicRecord, TheOlderGraphicRecordKeepsItsBytesAsTheImage)
{
    RecordBytes record;
    // The index 3 follows the image directly. A reader that expected a format string here would
    // take the index for part of it.
    Box(record.Int(-1), 18, QStringLiteral("图形")).Int(static_cast<std::int32_t>(kImage.size())).Raw(kImage).Int(3);
    CGraphic graphic;
    ASSERT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { graphic.LoadFromStream(s); }));
    EXPECT_EQ(graphic.imageData, kImage);
    // The format stays empty, unlike that of an older picture, which falls back to "bmp".
    EXPECT_TRUE(graphic.format.isEmpty());
    EXPECT_EQ(graphic.legendIndex, 3);
}

TEST_F(GraphicRecord, ImageCountsBeyondTheRemainingBytesFailWithoutAllocating)
{
    // The first two counts exceed the 20 bytes that follow, one of them being the largest 32-bit
    // value. The third is negative.
    for (const std::int32_t count : {0x7FFFFFFF, 1000, -5}) {
        SCOPED_TRACE(count);
        RecordBytes graphicRecord;
        Box(graphicRecord.Int(-1), 18, QStringLiteral("图形")).Int(count).Raw(kImage);
        CGraphic graphic;
        graphic.imageData = QByteArray("kept");
        // With −5 the image is skipped and the first four bytes of kImage are read as the legend
        // index, so the read succeeds. A positive count fails, and in both cases the old image
        // stays.
        const bool failed = ReadFails(graphicRecord, [&](vkl::FileStream* s) { graphic.LoadFromStream(s); });
        // A negative count reads nothing (and the rest lies in the image bytes).
        EXPECT_EQ(failed, count > 0);
        EXPECT_EQ(graphic.imageData, QByteArray("kept"));

        RecordBytes pictureRecord;
        // The index and the extension are valid, which leaves the count as the only reason to
        // fail.
        Box(pictureRecord.Int(-2), 20, QStringLiteral("图片")).Int(0).WideString(QStringLiteral(".emf"));
        pictureRecord.Int(count).Raw(kImage);
        CPicture picture;
        picture.imageData = QByteArray("kept");
        // The older picture layout refuses −5 as well, where the graphic's accepts it.
        EXPECT_TRUE(ReadFails(pictureRecord, [&](vkl::FileStream* s) { picture.LoadFromStream(s); }));
        EXPECT_EQ(picture.imageData, QByteArray("kept"));
    }
}

TEST_F(GraphicRecord, PicturesComeBackThroughAListAsTheirClasses)
{
    vkl::EntityList list;
    auto graphic = std::make_unique<CGraphic>(CVklPos(0, 5), CVklPos(5, 0));
    graphic->imageData = kImage;
    list.push_back(std::move(graphic));
    // The picture comes second, so it can be read only if the graphic before it consumed exactly
    // its own bytes.
    list.push_back(std::make_unique<CPicture>());
    const QByteArray bytes = WriteThroughStream(TempPath(QStringLiteral("list.bin")),
                                                [&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    vkl::EntityList back;
    ASSERT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, back)); }));
    ASSERT_EQ(back.size(), 2u);
    // typeid compares the exact class, whereas a dynamic_cast would also accept a derived one.
    EXPECT_EQ(typeid(*back[0]), typeid(CGraphic));
    EXPECT_EQ(dynamic_cast<const CGraphic&>(*back[0]).imageData, kImage);
    EXPECT_EQ(typeid(*back[1]), typeid(CPicture));
}

} // namespace
