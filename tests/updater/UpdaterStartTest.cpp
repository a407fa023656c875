// The start of the updater program: only one non-blank argument starts an
// update; any other start ends at once with exit code 0 and shows nothing.
#include "updater/UpdaterStart.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The blank inside the address must survive: the argument is neither split nor encoded. A null
// string counts as blank, and two addresses give no value rather than the first one.
TEST(PackageAddress, IsTheOneArgumentAsGiven)
{
    EXPECT_EQ(upsoft::PackageAddress({QStringLiteral("http://host/up soft.zip")}),
              QStringLiteral("http://host/up soft.zip"));
    EXPECT_FALSE(upsoft::PackageAddress({}).has_value());
    EXPECT_FALSE(upsoft::PackageAddress({QStringLiteral("   ")}).has_value());
    EXPECT_FALSE(upsoft::PackageAddress({QString()}).has_value());
    EXPECT_FALSE(
        upsoft::PackageAddress({QStringLiteral("http://a/x.zip"), QStringLiteral("http://b/y.zip")}).has_value());
}

TEST(UpdaterProgram, StartedWithoutAnAddressEndsAtOnceWithExitCodeZero)
{
    // No argument, one of blanks and a tab only, and two arguments: the three ways to miss the
    // single address.
    const QStringList starts[] = {{}, {QStringLiteral("  \t ")}, {QStringLiteral("a"), QStringLiteral("b")}};
    for (const QStringList& arguments : starts) {
        SCOPED_TRACE(arguments.join(u'|').toStdString());
        QProcess updater;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the program start on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        updater.setProcessEnvironment(environment);
        updater.start(QStringLiteral(VKL_UPDATER_EXE), arguments);
        ASSERT_TRUE(updater.waitForStarted());
        // An updater that opened a window and waited would run into this limit of 20 seconds.
        ASSERT_TRUE(updater.waitForFinished(20000)) << "the updater did not end by itself";
        EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(updater.exitCode(), 0);
        // Even a warning on the error stream counts as showing something.
        EXPECT_EQ(updater.readAllStandardError(), QByteArray());
    }
}

} // namespace
