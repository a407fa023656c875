// The program's start-up, ended at the first paint of its main window: the
// process that bench_startup times. The instance folder and the data folder
// come from VKL_TEST_INSTANCE_DIR and VKL_TEST_APP_DIR, so that a running
// ZqtrVkl is not disturbed.
#include "app/StartUp.h"
#include "app/TfmZqvklMain.h"
#include "foundation/draw/DrawingLayer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && qobject_cast<TfmZqvklMain*>(widget->window())) {
                std::printf("painted\n");
                std::fflush(stdout);
                std::_Exit(0);
            }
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
    const vkl::ScreenMetrics screen = vkl::StartDrawingLayer();
    FirstPaint probe;
    application.installEventFilter(&probe);
    const QString instanceDir = qEnvironmentVariable("VKL_TEST_INSTANCE_DIR");
    return vkl::RunZqtrVkl(application, {qEnvironmentVariable("VKL_TEST_APP_DIR"),
                                         {instanceDir + QStringLiteral("/instance.socket"),
                                          instanceDir + QStringLiteral("/instance.lock")},
                                         screen});
}
