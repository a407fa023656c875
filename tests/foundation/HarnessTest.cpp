// The test harness itself: the prompt recorder, image canvases with a given
// resolution, CJK text through the font substitutions, and the environment
// CTest gives every test.
#include "support/TempDir.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

using vkl::PromptAnswer;
using vkl::PromptIcon;
using vkl::RecordingPromptService;

TEST(PromptRecorder, RecordsMessagesAndAnswersFromScript)
{
    RecordingPromptService& prompts = vkl::test::Prompts();
    prompts.Script(PromptAnswer::Yes);
    prompts.Script(PromptAnswer::Cancel);

    vkl::ShowMessage(QStringLiteral("读入的数组数量等于0！"), QStringLiteral("提示"));
    EXPECT_TRUE(vkl::AskYesNo(QStringLiteral("保存吗？"), QStringLiteral("警告")));
    EXPECT_EQ(vkl::AskYesNoCancel(QStringLiteral("退出吗？"), QStringLiteral("提示")), PromptAnswer::Cancel);
    // Script used up: the default answer.
    EXPECT_FALSE(vkl::AskYesNo(QStringLiteral("再问"), QStringLiteral("提示")));

    ASSERT_EQ(prompts.Records().size(), 4u);
    const auto& first = prompts.Records()[0];
    EXPECT_EQ(first.kind, RecordingPromptService::Kind::Message);
    EXPECT_EQ(first.text, QStringLiteral("读入的数组数量等于0！"));
    EXPECT_EQ(first.caption, QStringLiteral("提示"));
    EXPECT_EQ(first.icon, PromptIcon::Information);
    EXPECT_EQ(prompts.Records()[1].kind, RecordingPromptService::Kind::YesNo);
    EXPECT_EQ(prompts.Records()[2].kind, RecordingPromptService::Kind::YesNoCancel);
}

TEST(PromptRecorder, IsClearedBetweenTests)
{
    // The previous test left four records; each test starts with none.
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST(TestCanvas, ReportsTheResolutionItWasGiven)
{
    const QImage image = vkl::test::MakeImage(60, 30, 600.0, 300.0);
    EXPECT_NEAR(vkl::test::ImageDpiX(image), 600.0, 0.05);
    EXPECT_NEAR(vkl::test::ImageDpiY(image), 300.0, 0.05);
    EXPECT_TRUE(vkl::test::IsBlank(image, image.rect()));
}

TEST(TestCanvas, CjkTextRendersWithTheSubstitutedFace)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(24);
    EXPECT_TRUE(QFontInfo(font).family().contains(QStringLiteral("CJK"))) << QFontInfo(font).family().toStdString();

    QImage image = vkl::test::MakeImage(120, 40);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4, 30), QStringLiteral("施工平面图"));
    }
    EXPECT_GT(vkl::test::CountDifferent(image, image.rect()), 100);
}

TEST(TestCanvas, DialogFacesShowChineseInTheSimplifiedFace)
{
    // Which face each run of a mixed text is laid out in.
    // "Sans Serif" is the face Qt uses for its controls where no desktop
    // names one; the application font is that face here.
    for (const QString& face : {QStringLiteral("Tahoma"), QStringLiteral("MS Shell Dlg 2"),
                                QStringLiteral("Sans Serif"), QApplication::font().family()}) {
        QFont font(face);
        font.setPixelSize(14);
        QTextLayout layout(QStringLiteral("字体设置 ab"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool simplified = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QString family = run.rawFont().familyName();
            EXPECT_FALSE(family.contains(QStringLiteral("JP"))) << face.toStdString() << ": " << family.toStdString();
            simplified = simplified || family.contains(QStringLiteral("CJK SC"));
        }
        EXPECT_TRUE(simplified) << face.toStdString();
    }
}

// CTest gives each test the whole environment of tests/CMakeLists.txt, not
// only its first entry: the sanitizer options reach every test.
TEST(TestEnvironment, EveryEntryReachesATestThatCTestStarts)
{
    if (qgetenv("VKL_TEST_RUNNER") != "ctest")
        GTEST_SKIP() << "not started by CTest";
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
    const QByteArray leaks = qgetenv("LSAN_OPTIONS");
    EXPECT_TRUE(leaks.contains("suppressions=") && leaks.contains("lsan.supp")) << leaks.toStdString();
    EXPECT_TRUE(leaks.contains("intercept_tls_get_addr=0")) << leaks.toStdString();
    EXPECT_TRUE(qgetenv("ASAN_OPTIONS").contains("detect_leaks=1")) << qgetenv("ASAN_OPTIONS").toStdString();
    EXPECT_TRUE(qgetenv("UBSAN_OPTIONS").contains("halt_on_error=1")) << qgetenv("UBSAN_OPTIONS").toStdString();
}

class TempDirFixture : public vkl::test::TempDirTest {};

TEST_F(TempDirFixture, GivesEachTestItsOwnFolder)
{
    const QString path = TempPath(QStringLiteral("a.bin"));
    EXPECT_TRUE(path.startsWith(TempFolder()));
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, QByteArray("\x01\x02", 2)));
    EXPECT_EQ(vkl::test::ReadFileBytes(path), QByteArray("\x01\x02", 2));
}

} // namespace
