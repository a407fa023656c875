// Shared main of every test executable: a headless QApplication, the CJK font
// substitutions, the drawing layer on a 96 dpi screen, and a recording prompt
// service cleared before each test.
#include "support/TestPrompts.h"

#include "foundation/draw/DrawingLayer.h"
#include "foundation/text/FontSubstitutions.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class ClearPromptsListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vkl::test::Prompts().Clear(); }
};

} // namespace

namespace vkl::test {

RecordingPromptService& Prompts()
{
    static RecordingPromptService service;
    return service;
}

} // namespace vkl::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vkl::RegisterFontSubstitutions();
    // ScreenDpiX = 96 whatever the machine.
    vkl::StartDrawingLayer(96.0);
    vkl::SetPromptService(&vkl::test::Prompts());

    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearPromptsListener);
    const int result = RUN_ALL_TESTS();
    vkl::SetPromptService(nullptr);
    vkl::StopDrawingLayer();
    return result;
}
