// Every input a fuzzer ever found, replayed through the entry of its target
// (tests/data/fuzz/<target>/<file>): one test per saved input, so that a
// reader that breaks again fails under the name of the input that showed it.
// The entries abort on a broken property, and the sanitizers of the test
// build report what the fuzz build reported.
#include "fuzz/FuzzEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct SavedInput {
    std::string target;
    std::string path;
    std::string name; // the test's name: target and file, letters, digits and '_' only
};

// What the test list shows of an input: its file, relative to the data folder.
void PrintTo(const SavedInput& input, std::ostream* os)
{
    *os << input.target << '/' << input.path.substr(input.path.find_last_of('/') + 1);
}

std::string TestName(const QString& target, const QString& file)
{
    std::string name = (target + QLatin1Char('_') + file).toStdString();
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain)
            c = '_';
    }
    return name;
}

std::vector<SavedInput> SavedInputs()
{
    std::vector<SavedInput> inputs;
    const QDir root(QStringLiteral(VKL_TEST_DATA_DIR "/fuzz"));
    for (const QString& target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(root.filePath(target));
        for (const QString& file : folder.entryList(QDir::Files, QDir::Name))
            inputs.push_back({target.toStdString(), folder.filePath(file).toStdString(), TestName(target, file)});
    }
    return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<SavedInput> {
protected:
    static void SetUpTestSuite()
    {
        int argc = 0;
        char** argv = nullptr;
        vkl::fuzz::InitializeFuzzing(&argc, &argv);
    }
};

TEST_P(FuzzReplay, RunsCleanThroughItsTarget)
{
    const SavedInput& input = GetParam();
    const vkl::fuzz::FuzzEntry entry = vkl::fuzz::FindFuzzTarget(input.target.c_str());
    ASSERT_NE(entry, nullptr) << "tests/data/fuzz/" << input.target << " names no fuzz target";
    QFile file(QString::fromStdString(input.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << input.path;
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
              0);
}

INSTANTIATE_TEST_SUITE_P(SavedInputs, FuzzReplay, ::testing::ValuesIn(SavedInputs()),
                         [](const ::testing::TestParamInfo<SavedInput>& info) { return info.param.name; });

// Every folder of saved inputs belongs to a target, and every target can be
// found by its name.
TEST(FuzzTargets, EveryTargetIsFoundByItsName)
{
    std::size_t count = 0;
    const vkl::fuzz::FuzzTarget* targets = vkl::fuzz::FuzzTargets(count);
    ASSERT_EQ(count, 15u);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(vkl::fuzz::FindFuzzTarget(targets[i].name), targets[i].entry) << targets[i].name;
    EXPECT_EQ(vkl::fuzz::FindFuzzTarget("no_such_target"), nullptr);
    const QDir root(QStringLiteral(VKL_TEST_DATA_DIR "/fuzz"));
    for (const QString& target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_NE(vkl::fuzz::FindFuzzTarget(target.toUtf8().constData()), nullptr) << target.toStdString();
}

} // namespace
