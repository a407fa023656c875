// The splash screen: its built-in picture and title, the picture file of a
// private-label installation, and its three seconds.
#include "app/Tfengmianfm.h"
#include "support/TempDir.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using vkl::test::WriteFileBytes;

// The base class gives each test a temporary folder, which stands in for the program folder that
// the window gets.
class SplashTest : public vkl::test::TempDirTest {
protected:
    // Asks the window class itself for the path, so the tests write the picture where that class
    // says it belongs and need not repeat the file name.
    QString PicturePath() const { return Tfengmianfm::PictureFilePath(TempFolder()); }
};

TEST_F(SplashTest, BuiltInPictureCarriesTheTitleAcrossItsMiddle)
{
    QPointer<Tfengmianfm> splash = new Tfengmianfm(TempFolder());
    EXPECT_FALSE(splash->ShowsPictureFile());
    EXPECT_EQ(splash->size(), QSize(800, 535));
    EXPECT_FALSE(splash->pnlSoftname->isHidden());
    // The top edge is half the picture's height, rounded down: 535 / 2 = 267.
    EXPECT_EQ(splash->pnlSoftname->geometry(), QRect(0, 267, 501, 37));
    EXPECT_EQ(splash->Lbsoftname->text(), QStringLiteral("ZqtrVkl 施工平面图"));
    EXPECT_EQ(splash->Lbsoftname->font().pixelSize(), 27);
    EXPECT_TRUE(splash->Lbsoftname->font().underline());
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.data()));
    QDir().mkpath(QStringLiteral("app-grabs"));
    const QImage shot = splash->grab().toImage();
    shot.save(QStringLiteral("app-grabs/splash.png"));
    // Some of the title's red lies in its panel.
    int red = 0;
    for (int y = 267; y < 267 + 37; ++y) {
        for (int x = 0; x < 501; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The bool counts as 0 or 1. The limits are loose so that smoothed edges of the
            // letters may still count as red.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    EXPECT_GT(red, 50);
    // The pointer clears itself if the window has been freed, and deleting null does nothing.
    delete splash.data();
}

TEST_F(SplashTest, PictureFileReplacesPictureAndTitle)
{
    // A size other than 800 by 535 shows that the window follows the file's picture.
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(PicturePath(), "JPEG"));
    Tfengmianfm splash(TempFolder());
    EXPECT_TRUE(splash.ShowsPictureFile());
    EXPECT_EQ(splash.size(), QSize(320, 200));
    EXPECT_TRUE(splash.pnlSoftname->isHidden());
    const QImage shown = splash.imgFengmian->pixmap().toImage();
    // JPEG loses some precision, so the green of 200 is checked against a limit, not for equality.
    EXPECT_GT(shown.pixelColor(160, 100).green(), 150);
}

TEST_F(SplashTest, UnreadablePictureFileLeavesTheBuiltInPicture)
{
    // The second sample starts with a JPEG signature, so a look at the first bytes alone would
    // accept it. Its 14 bytes are 4 of signature and 10 of text.
    for (const QByteArray& bytes : {QByteArray("not a picture"), QByteArray("\xFF\xD8\xFF\xE0 cut short", 14)}) {
        ASSERT_TRUE(WriteFileBytes(PicturePath(), bytes));
        Tfengmianfm splash(TempFolder());
        EXPECT_FALSE(splash.ShowsPictureFile());
        EXPECT_EQ(splash.size(), QSize(800, 535));
        EXPECT_FALSE(splash.pnlSoftname->isHidden());
    }
}

TEST_F(SplashTest, ClosesAndFreesItselfAfterThreeSeconds)
{
    // Must be on the heap, because the window deletes itself. The QPointer then turns null, which
    // is what the last check waits for.
    QPointer<Tfengmianfm> splash = new Tfengmianfm(TempFolder());
    splash->show();
    ASSERT_TRUE(splash->tmrClose->isActive());
    EXPECT_EQ(splash->tmrClose->interval(), 3000);
    EXPECT_TRUE(splash->tmrClose->isSingleShot());
    // Brought forward instead of waited for.
    splash->tmrClose->start(1);
    QTRY_VERIFY(!splash);
}

} // namespace
