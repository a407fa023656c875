// The drawing program ZqtrVkl.
#include "app/QtPromptService.h"
#include "app/StartUp.h"
#include "app/TAutoUpdate.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/io/AppPaths.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vkl::PrepareApplication(application);
    const vkl::ScreenMetrics screen = vkl::StartDrawingLayer();
    vkl::QtPromptService prompts;
    // The service is registered by address and is a local of main, so the registration is
    // withdrawn below while the object still exists.
    vkl::SetPromptService(&prompts);
    vkl::SetUpdateCheckStarter(&vkl::StartUpdateCheck);

    // The exit code is held back so that the teardown runs before main returns it.
    const int result = vkl::RunZqtrVkl(application, {GetAppDir(), vkl::DefaultInstanceLocation(), screen});

    vkl::SetPromptService(nullptr);
    vkl::StopDrawingLayer();
    return result;
}
