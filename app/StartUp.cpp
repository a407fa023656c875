#include "app/StartUp.h"

#include "app/AppCursors.h"
#include "app/QtPromptService.h"
#include "app/Tfengmianfm.h"
#include "app/TfmSoftUpdate.h"
#include "app/TfmZqvklMain.h"
#include "app/ToolGlyphs.h"
#include "app/Vklpublicvar.h"
#include "document/DocumentEntityClasses.h"
#include "document/print/PrinterLayer.h"
#include "foundation/base/Prompt.h"
#include "foundation/base/Utilities.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/text/FontSubstitutions.h"
#include "properties/PropertyFormInstaller.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>

#include <atomic>
#include <exception>

namespace vkl {

namespace {

std::atomic<bool> g_endRequested{false};

UpdateCheckStarter& Starter()
{
    static UpdateCheckStarter starter;
    return starter;
}

// Qt's own dialogs and buttons in Chinese.
void LoadQtTranslations(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

bool FinishInterruptedUpdate(const QString& programDir, const QString& updater)
{
    const QStringList leftovers =
        QDir(programDir)
            .entryList({QStringLiteral(".upsoft-staging-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    const QFileInfo program(updater);
    if (leftovers.isEmpty() || !program.isFile() || !program.isExecutable())
        return false;
    QProcess process;
    process.start(program.absoluteFilePath(), {});
    if (!process.waitForStarted(5000))
        return false;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return true;
}

void EndProgram()
{
    g_endRequested = true;
    QCoreApplication::quit();
}

bool ProgramEndRequested()
{
    return g_endRequested;
}

void SetUpdateCheckStarter(UpdateCheckStarter starter)
{
    Starter() = std::move(starter);
}

QString CommandLineText(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString CommandLineFile(const QString& commandLine)
{
    const QString path = UnquoteParam(commandLine);
    if (path.isEmpty())
        return {};
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir::current().absoluteFilePath(path);
}

void PrepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("ZqtrVkl"));
    RegisterFontSubstitutions();
    LoadQtTranslations(application);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    application.setFont(font);
    QApplication::setWindowIcon(GlyphIcon(QStringLiteral("ProgramIcon")));
}

int RunZqtrVkl(QApplication& application, const StartOptions& options)
{
    const QString commandLine = CommandLineText(QApplication::arguments());
    // Before any of the program's files is read: an update that was cut off
    // half-way is rolled back first.
    FinishInterruptedUpdate(QCoreApplication::applicationDirPath(), TfmSoftUpdate::DefaultUpdaterProgram());
    SingleInstance instance(options.instance);
    g_endRequested = false;
    try {
        QPointer<Tfengmianfm> splash;
        if (!StartApplication(instance, commandLine, options.appDir, splash))
            return 0;
        // The program may have been told to end while it started (the hand
        // over to the updater from a notice shown meanwhile).
        if (ProgramEndRequested()) {
            delete splash.data();
            return 0;
        }
        // The tables are entities of the document layer: the factory learns
        // them before any file is read.
        RegisterDocumentEntityClasses();
        InstallPropertyForm();
        InstallStyleChooser();
        // The printer lives while the main window does and goes before the
        // application object, whatever ends the run.
        const PrinterLayer printer;
        TfmZqvklMain mainWindow(options.appDir);
        mainWindow.SetPrinter(printer.Printer());
        mainWindow.SetScreen(options.screen);
        QObject::connect(&instance, &SingleInstance::handOff, &mainWindow, &TfmZqvklMain::ReceiveHandOff);
        mainWindow.showMaximized();
        // The drawing opens once the splash has gone, so that a message about
        // it is not hidden behind the splash.
        const auto openFile = [&mainWindow, commandLine] {
            mainWindow.activateWindow();
            OpenCommandLineFile(mainWindow, commandLine);
        };
        if (splash) {
            splash->raise();
            QObject::connect(splash.data(), &QObject::destroyed, &mainWindow, openFile);
        } else {
            openFile();
        }
        if (!ProgramEndRequested())
            application.exec();
    } catch (const std::exception& error) {
        ShowMessage(QString::fromLocal8Bit(error.what()), ApplicationTitle(), PromptIcon::Error);
    } catch (...) {
        ShowMessage(QString(), ApplicationTitle(), PromptIcon::Error);
    }
    return 0;
}

} // namespace vkl

void CheckUpdateAtStart(const QString& appDir)
{
    if (SoftNameFileExists(appDir))
        return;
    if (vkl::Starter())
        vkl::Starter()(appDir);
}

bool StartApplication(vkl::SingleInstance& instance, const QString& commandLine, const QString& appDir,
                      QPointer<Tfengmianfm>& splash)
{
    if (!instance.Start(vkl::CommandLineFile(commandLine)))
        return false;
    CheckUpdateAtStart(appDir);
    vkl::LoadToolCursors();
    SetApplicationTitle(GetAppTitle(appDir));
    splash = new Tfengmianfm(appDir);
    // Nothing behind the splash takes input while it shows.
    splash->setWindowModality(Qt::ApplicationModal);
    splash->show();
    return true;
}

bool OpenCommandLineFile(TfmZqvklMain& mainWindow, const QString& commandLine)
{
    const QString path = vkl::CommandLineFile(commandLine);
    if (!path.isEmpty())
        Q_EMIT mainWindow.openDocumentRequested(path);
    return true;
}
