// The program's start-up in a process of its own, for the single-instance
// tests: the instance folder and the data folder come from the environment
// (VKL_TEST_INSTANCE_DIR, VKL_TEST_APP_DIR), the command line is passed on.
// On its way out it prints how many windows it showed ("shown=N").
//
// With VKL_TEST_HAND_OVER_UPDATER set, the update check of the start shows
// the update notice at once, during the start-up, and answers "自动升级" and
// its question with yes; the notice starts that program as the updater.
#include "app/StartUp.h"
#include "app/TfmSoftUpdate.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/DrawingLayer.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                ++shown;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vkl::PrepareApplication(application);
    const vkl::ScreenMetrics screen = vkl::StartDrawingLayer(96.0);
    ShowCounter counter;
    application.installEventFilter(&counter);

    vkl::RecordingPromptService prompts;
    const QString updater = qEnvironmentVariable("VKL_TEST_HAND_OVER_UPDATER");
    if (!updater.isEmpty()) {
        prompts.defaultAnswer = vkl::PromptAnswer::Yes;
        vkl::SetPromptService(&prompts);
        vkl::SetUpdateCheckStarter([updater](const QString&) {
            auto* notice =
                new TfmSoftUpdate(nullptr, QString(), QString(), QStringLiteral("http://127.0.0.1:9/upsoft.zip"));
            notice->SetUpdaterProgram(updater);
            QTimer::singleShot(0, notice, [notice] { notice->btnAutpSoftClick(); });
            notice->exec();
        });
    }

    const QString instanceDir = qEnvironmentVariable("VKL_TEST_INSTANCE_DIR");
    const vkl::InstanceLocation location{instanceDir + QStringLiteral("/instance.socket"),
                                         instanceDir + QStringLiteral("/instance.lock")};
    const int result = vkl::RunZqtrVkl(application, {qEnvironmentVariable("VKL_TEST_APP_DIR"), location, screen});

    vkl::SetPromptService(nullptr);
    std::printf("shown=%d\n", counter.shown);
    std::fflush(stdout);
    vkl::StopDrawingLayer();
    return result;
}
