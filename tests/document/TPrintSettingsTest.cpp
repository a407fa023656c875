// The print settings a drawing keeps, and their stored record byte for byte.
#include "document/TPrintSettings.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds expected bytes by hand instead of through a stream, so a change of width or byte order in
// the record shows up as a mismatch. The value 9 gives 09 00 00 00.
QByteArray Int32(std::int32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 4);
}

// int32 unit count, the UTF-16 units and a 0 unit; the count alone for "".
QByteArray Wide(const QString& text)
{
    // The count leaves the closing 0 unit out: "A4" gives the count 2, then 4 bytes of text and 2
    // of terminator, 10 bytes together.
    QByteArray bytes = Int32(static_cast<std::int32_t>(text.size()));
    if (text.isEmpty())
        return bytes;
    for (const QChar c : text) {
        char raw[2];
        qToLittleEndian<std::uint16_t>(c.unicode(), raw);
        bytes.append(raw, 2);
    }
    return bytes.append(2, '\0');
}

class PrintSettingsRecord : public vkl::test::TempDirTest {
protected:
    // Saves through a real file and reads the bytes back after the checked close, so a failure
    // while closing fails the test as well.
    QByteArray Write(const TPrintSettings& settings)
    {
        const QString path = TempPath(QStringLiteral("w.bin"));
        vkl::FileStream* stream = FileIOTable.OpenFileStream(path);
        EXPECT_NE(stream, nullptr);
        settings.SaveToStream(stream);
        EXPECT_TRUE(vkl::CloseFileStreamChecked(stream));
        return vkl::test::ReadFileBytes(path);
    }

    // Reads `bytes` into `settings`; the stream position afterwards.
    std::int32_t Read(const QByteArray& bytes, TPrintSettings& settings)
    {
        const QString path = TempPath(QStringLiteral("r.bin"));
        EXPECT_TRUE(vkl::test::WriteFileBytes(path, bytes));
        vkl::FileStream* stream = FileIOTable.OpenFileStreamMode(path, FileModeRead);
        EXPECT_NE(stream, nullptr);
        settings.LoadFromStream(stream);
        // Seeking by 0 from origin 1, the current position, returns how far the load got. This has
        // to happen before the close, and -1 stands for a failed stream, so a failure can't pass
        // for a byte count.
        const std::int32_t position = vkl::StreamFailed(stream) ? -1 : FileIOTable.FileSeek(stream, 0, 1);
        FileIOTable.CloseFileStream(stream);
        return position;
    }
};

TEST_F(PrintSettingsRecord, NewSettingsAreA4Landscape)
{
    const TPrintSettings settings;
    EXPECT_EQ(settings.paperCode, 9);
    EXPECT_EQ(settings.orientation, 1);
    EXPECT_EQ(settings.paperName, QStringLiteral("A4"));
}

TEST_F(PrintSettingsRecord, DefaultSettingsWriteExactlyTheseBytes)
{
    // Marker 0, paper 9, orientation 1, count 2, then the units 0041 and 0034 and the terminator:
    // 4 * 4 + 4 + 2 = 22 bytes.
    EXPECT_EQ(Write(TPrintSettings()).toHex(' '),
              QByteArray("00 00 00 00 09 00 00 00 01 00 00 00 02 00 00 00 41 00 34 00 00 00"));
}

TEST_F(PrintSettingsRecord, FieldsAreWrittenInOrderAfterTheMarker)
{
    struct Case {
        std::int32_t code;
        std::int32_t orientation;
        QString name;
    };
    const Case cases[] = {
        {-1, 0, QString()},           // an empty name is its count alone
        {8, 2, QStringLiteral("A3")}, // an orientation that leaves the printer alone is kept as it is
        {256, 0, QStringLiteral("自定义纸张")},
        {70000, -3, QStringLiteral("B4 (JIS)")},
    };
    for (const Case& c : cases) {
        TPrintSettings settings;
        settings.Set(c.code, c.orientation, c.name);
        const QByteArray expected = Int32(0) + Int32(c.code) + Int32(c.orientation) + Wide(c.name);
        EXPECT_EQ(Write(settings).toHex(' '), expected.toHex(' ')) << c.name.toStdString();

        TPrintSettings back;
        // These starting values differ from those of each case in all three fields, so the
        // comparison below fails if the load skips one.
        back.Set(1, 1, QStringLiteral("old"));
        // The load has to stop right after the record, terminator included, because whatever
        // follows in the stream is read from there.
        EXPECT_EQ(Read(expected, back), expected.size());
        EXPECT_EQ(back, settings) << c.name.toStdString();
    }
    TPrintSettings empty;
    empty.Set(-1, 0, QString());
    // Four int32 values and no terminator: 4 * 4 = 16.
    EXPECT_EQ(Write(empty).size(), 16);
}

TEST_F(PrintSettingsRecord, NegativeMarkerConsumesFourBytesAndKeepsTheValues)
{
    // The fields follow the negative marker here, so a position of 4 shows that the load left them
    // unread, not that the file had ended.
    const QByteArray tail = Int32(12) + Int32(0) + Wide(QStringLiteral("B4"));
    for (const std::int32_t marker : {-1, -2, std::numeric_limits<std::int32_t>::min()}) {
        TPrintSettings settings;
        settings.Set(11, 0, QStringLiteral("A5"));
        EXPECT_EQ(Read(Int32(marker) + tail, settings), 4) << marker;
        EXPECT_EQ(settings.paperCode, 11);
        EXPECT_EQ(settings.orientation, 0);
        EXPECT_EQ(settings.paperName, QStringLiteral("A5"));
    }
}

TEST_F(PrintSettingsRecord, AnyMarkerOfZeroOrMoreIsFollowedByTheFields)
{
    const QByteArray fields = Int32(12) + Int32(0) + Wide(QStringLiteral("B4"));
    for (const std::int32_t marker : {0, 5, std::numeric_limits<std::int32_t>::max()}) {
        TPrintSettings settings;
        // The trailing 77 detects reading too far. The fields take 4 + 4 + 10 = 18 bytes, so the
        // position must be 22 of the 26 bytes written.
        EXPECT_EQ(Read(Int32(marker) + fields + Int32(77), settings), 4 + fields.size()) << marker;
        EXPECT_EQ(settings.paperCode, 12);
        EXPECT_EQ(settings.orientation, 0);
        EXPECT_EQ(settings.paperName, QStringLiteral("B4"));
    }
}

TEST_F(PrintSettingsRecord, DamagedRecordKeepsTheValuesItHad)
{
    // The damaged inputs are cut from this valid 22-byte record or share its first 12 bytes.
    const QByteArray whole = Int32(0) + Int32(12) + Int32(0) + Wide(QStringLiteral("B4"));
    const QByteArray damaged[] = {
        QByteArray(),
        whole.left(2),                                       // the marker cut short
        whole.left(6),                                       // the paper number cut short
        whole.left(whole.size() - 1),                        // the name's terminator missing
        Int32(0) + Int32(12) + Int32(0) + Int32(0x7fffffff), // a name longer than the file
        Int32(0) + Int32(12) + Int32(0) + Int32(-5),         // a negative name length
    };
    for (const QByteArray& bytes : damaged) {
        TPrintSettings settings;
        settings.Set(11, 0, QStringLiteral("A5"));
        // The position doesn't matter here, just the values. Where the name is damaged, the paper
        // number 12 and the orientation 0 have already been read intact, so the load may not store
        // them before the name has been read too.
        Read(bytes, settings);
        EXPECT_EQ(settings.paperCode, 11) << bytes.toHex().toStdString();
        EXPECT_EQ(settings.orientation, 0);
        EXPECT_EQ(settings.paperName, QStringLiteral("A5"));
    }
}

TEST(PrintSettings, SetAndAssignmentCopyAllThreeFields)
{
    TPrintSettings a;
    a.Set(8, 0, QStringLiteral("A3"));
    EXPECT_EQ(a.paperCode, 8);
    EXPECT_EQ(a.orientation, 0);
    EXPECT_EQ(a.paperName, QStringLiteral("A3"));
    TPrintSettings b;
    b = a;
    EXPECT_EQ(b, a);
    // Changing the source after the assignment shows that the copy has a name of its own.
    a.paperName = QStringLiteral("A5");
    EXPECT_EQ(b.paperName, QStringLiteral("A3"));
}

} // namespace
