// The program's start-up in a process of its own, for the single-instance
// tests: the instance folder and the data folder come from the environment
// (VKL_TEST_INSTANCE_DIR, VKL_TEST_APP_DIR), the command line is passed on.
// On its way out it prints how many windows it showed ("shown=N").
#include "app/StartUp.h"
#include "foundation/draw/DrawingLayer.h"

#include <QApplication>
#include <QEvent>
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
    vkl::StartDrawingLayer(96.0);
    ShowCounter counter;
    application.installEventFilter(&counter);

    const QString instanceDir = qEnvironmentVariable("VKL_TEST_INSTANCE_DIR");
    const vkl::InstanceLocation location{instanceDir + QStringLiteral("/instance.socket"),
                                         instanceDir + QStringLiteral("/instance.lock")};
    const int result = vkl::RunZqtrVkl(application, {qEnvironmentVariable("VKL_TEST_APP_DIR"), location});

    std::printf("shown=%d\n", counter.shown);
    std::fflush(stdout);
    vkl::StopDrawingLayer();
    return result;
}
