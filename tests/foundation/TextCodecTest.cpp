// Wide and narrow text: narrow is code page 936 whatever the locale.
#include "foundation/base/TextCodec.h"

#include <gtest/gtest.h>

namespace {

// Two bytes for each character, CB CE and CC E5; the tests use them in both directions.
const QByteArray SongtiGbk("\xCB\xCE\xCC\xE5", 4);

TEST(TextCodec, SongtiInCodePage936)
{
    EXPECT_EQ(WStrToStr(QStringLiteral("宋体")), SongtiGbk);
    EXPECT_EQ(UStrToStr(QStringLiteral("宋体")), SongtiGbk);
    EXPECT_EQ(StrToWStr(SongtiGbk), QStringLiteral("宋体"));
    EXPECT_EQ(WStrToStr(QStringLiteral("abc")), QByteArray("abc"));
    EXPECT_EQ(WStrToStr(QString()), QByteArray());
    EXPECT_EQ(StrToWStr(QByteArray()), QString());
}

TEST(TextCodec, CheckedConversionReportsUnconvertibleText)
{
    QByteArray narrow("kept");
    EXPECT_EQ(WStrToStrChecked(QStringLiteral("宋体"), narrow), QString());
    EXPECT_EQ(narrow, SongtiGbk);

    // An emoji has no form in code page 936.
    const QString bad = QStringLiteral("图😀");
    // Set again because the conversion before it replaced the text; a failed one has to leave it
    // alone.
    narrow = "kept";
    EXPECT_EQ(WStrToStrChecked(bad, narrow), bad + QStringLiteral("\n：为无效的多字节字符！"));
    EXPECT_EQ(narrow, QByteArray("kept"));
    // The unchecked form gives up the whole text, including the character that could be converted.
    EXPECT_EQ(WStrToStr(bad), QByteArray());
}

TEST(TextCodec, InvalidNarrowBytesGiveEmptyText)
{
    // A lead byte without its trail byte, and a lone 0xFF.
    EXPECT_EQ(StrToWStr(QByteArray("\xCB", 1)), QString());
    // The valid a is lost as well: one bad byte empties the result.
    EXPECT_EQ(StrToWStr(QByteArray("a\xFF", 2)), QString());
}

TEST(TextCodec, NarrowTextEndsAtItsFirstZero)
{
    EXPECT_EQ(StrToWStr(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
}

TEST(TextCodec, Gb18030CoversEveryCharacter)
{
    const QString text = QStringLiteral("宋体😀");
    QByteArray bytes;
    ASSERT_TRUE(vkl::EncodeGb18030(text, bytes));
    // GB18030 keeps the two-byte forms for these characters and adds a four-byte one for the
    // emoji.
    EXPECT_TRUE(bytes.startsWith(SongtiGbk));
    QString back;
    ASSERT_TRUE(vkl::DecodeGb18030(bytes, back));
    EXPECT_EQ(back, text);
    // 81 starts a longer sequence, so on its own it is incomplete and decoding reports failure.
    EXPECT_FALSE(vkl::DecodeGb18030(QByteArray("\x81", 1), back));
}

} // namespace
