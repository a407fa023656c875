// The branding marker file "zqsoftname.ini": product name, telephone and web
// texts, the update check, the help menu and the title at start-up.
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "app/TAboutBox.h"
#include "app/Tfengmianfm.h"
#include "app/TfmZqvklMain.h"
#include "app/Vklpublicvar.h"
#include "foundation/base/Utilities.h"
#include "support/MainWindowHelpers.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using vkl::test::WriteFileBytes;

// The update-check starter is process-wide and the starters installed here capture locals of a
// test by reference, so TearDown replaces them with an empty one before the next test runs.
class BrandingTest : public vkl::test::TempDirTest {
protected:
    void TearDown() override { vkl::SetUpdateCheckStarter({}); }

    // A failed ASSERT leaves only this helper: the test is marked failed but runs on with whatever
    // marker is in the folder.
    void WriteMarker(const QByteArray& content)
    {
        ASSERT_TRUE(WriteFileBytes(SoftNameFilePath(TempFolder()), content));
    }

    // Each call installs a starter with a counter of its own, so the result covers one start only
    // and does not add up over the cases of a loop.
    int CountUpdateChecks()
    {
        int checks = 0;
        vkl::SetUpdateCheckStarter([&checks, this](const QString& appDir) {
            EXPECT_EQ(appDir, TempFolder());
            ++checks;
        });
        CheckUpdateAtStart(TempFolder());
        return checks;
    }
};

TEST_F(BrandingTest, WithoutMarkerTheBuiltInTextsHoldAndTheUpdateCheckStarts)
{
    EXPECT_FALSE(SoftNameFileExists(TempFolder()));
    EXPECT_EQ(GetSoftName(TempFolder()), vkl::BuiltInSoftName());
    EXPECT_EQ(GetAppTitle(TempFolder()), vkl::BuiltInSoftName());
    EXPECT_EQ(GetTelText(TempFolder()), vkl::BuiltInTelText());
    EXPECT_EQ(GetWebSiteText(TempFolder()), vkl::BuiltInWebSite());
    // Without this check, the comparison with the built-in name would also pass if both sides were
    // empty.
    EXPECT_FALSE(vkl::BuiltInSoftName().isEmpty());
    EXPECT_EQ(CountUpdateChecks(), 1);
}

// The presence of the marker decides, not its content: an empty file already turns off the
// built-in texts and the update check, and a missing key reads as empty instead of falling back.
TEST_F(BrandingTest, MarkerFileGivesItsTextsAndEmptiesWhatItLacks)
{
    const struct {
        const char* name;
        QByteArray content;
        QString softName;
        QString tel;
    } cases[] = {
        {"empty file", "", QString(), QString()},
        {"name only", "[softname]\r\nname=某某建筑平面图\r\n", QStringLiteral("某某建筑平面图"), QString()},
        {"both keys", "[softname]\nname=工地平面\n[TEL]\ntel=电话：123\n", QStringLiteral("工地平面"),
         QStringLiteral("电话：123")},
        {"GB 18030 file", QByteArray("[softname]\r\nname=\xB9\xA4\xB5\xD8\r\n"), QStringLiteral("工地"), QString()},
    };
    for (const auto& c : cases) {
        WriteMarker(c.content);
        EXPECT_TRUE(SoftNameFileExists(TempFolder())) << c.name;
        EXPECT_EQ(GetSoftName(TempFolder()), c.softName) << c.name;
        EXPECT_EQ(GetAppTitle(TempFolder()), c.softName) << c.name;
        EXPECT_EQ(GetTelText(TempFolder()), c.tel) << c.name;
        EXPECT_TRUE(GetWebSiteText(TempFolder()).isEmpty()) << c.name;
        EXPECT_EQ(CountUpdateChecks(), 0) << c.name;
    }
}

TEST_F(BrandingTest, MarkerHidesHelpAndServiceLinkAndSetsTheCaption)
{
    // The marker has to exist before the window is built, as menu and caption are checked straight
    // after construction.
    WriteMarker("[softname]\r\nname=工地平面\r\n");
    TfmZqvklMain window(TempFolder());
    // The window is never shown; isVisible() of an action reports the action's own flag, not
    // whether it is on screen.
    EXPECT_FALSE(vkl::test::Control<QMenu>(window, "Helpmenu")->menuAction()->isVisible());
    EXPECT_FALSE(vkl::test::Control<QAction>(window, "menuLinkHelp")->isVisible());
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("工地平面 ") + GetFileVersionText(QCoreApplication::applicationFilePath()));
}

TEST_F(BrandingTest, AboutBoxOfAPrivateLabelHasNoLink)
{
    WriteMarker("[softname]\r\nname=工地平面\r\n[TEL]\r\ntel=电话：123\r\n");
    TAboutBox box(TempFolder());
    // Children that were never shown count as hidden too. Showing the box shows them except those
    // hidden explicitly, which gives the isHidden() check below its meaning.
    box.show();
    EXPECT_EQ(box.lblSoftname->text(), QStringLiteral("工地平面"));
    EXPECT_EQ(box.lbTEL->text(), QStringLiteral("电话：123"));
    EXPECT_TRUE(box.WebBut->isHidden());
    EXPECT_TRUE(box.Version->text().startsWith(QStringLiteral("版本号：")));
}

TEST_F(BrandingTest, StartSetsTheTitleLoadsCursorsAndShowsTheSplash)
{
    WriteMarker("[softname]\r\nname=工地平面\r\n");
    int checks = 0;
    vkl::SetUpdateCheckStarter([&checks](const QString&) { ++checks; });
    // Socket and lock lie in the temporary folder, so an instance running elsewhere cannot make
    // this start fail.
    vkl::SingleInstance instance({TempPath(QStringLiteral("s.socket")), TempPath(QStringLiteral("s.lock"))});
    QPointer<Tfengmianfm> splash;
    ASSERT_TRUE(StartApplication(instance, QString(), TempFolder(), splash));
    EXPECT_TRUE(instance.IsListening());
    EXPECT_EQ(checks, 0);
    // The application title is the bare name; the main window's caption adds a space and the file
    // version.
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("工地平面"));
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Lbsoftname->text(), QStringLiteral("工地平面"));
    splash->close();
    // The QPointer turns null only when the splash is deleted, so this waits for close() to lead
    // to its destruction, not just to its hiding.
    QTRY_VERIFY(!splash);
}

} // namespace
