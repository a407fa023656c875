// The start of the drawing program: the hand-off of a later start to the
// running instance, the update check, the tool cursors, the application
// title, the splash screen, the main window and the drawing named on the
// command line.
#pragma once

#include "app/SingleInstance.h"
#include "foundation/draw/CVklDrawMode.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QApplication;
class Tfengmianfm;
class TfmZqvklMain;

namespace vkl {

// What starts the update check; installed by the update-check code. It gets
// the program's data folder.
using UpdateCheckStarter = std::function<void(const QString& appDir)>;
void SetUpdateCheckStarter(UpdateCheckStarter starter);

// The command line as one text: the arguments after the program name, joined
// by blanks (a path with blanks given unquoted stays one path).
QString CommandLineText(const QStringList& arguments);
// The drawing the command line names: one enclosing pair of quotes removed and
// a relative path made absolute against the working folder; empty when it
// names none.
QString CommandLineFile(const QString& commandLine);

// Readies the application object: the program's name (which names its
// per-user data folder), the Chinese font faces, Qt's own texts in Chinese,
// the user-interface font and the program picture.
void PrepareApplication(QApplication& application);

struct StartOptions {
    QString appDir;
    InstanceLocation instance;
    // The screen the drawing layer measured at start-up.
    ScreenMetrics screen;
};

// The whole run of the program on an existing application object; returns
// the exit code, 0 in every case.
int RunZqtrVkl(QApplication& application, const StartOptions& options);

// When `programDir` holds what an interrupted update left (the updater's
// staging folders ".upsoft-staging-*"), runs `updater` without an address,
// which rolls it back, and waits for it (at most 30 s). True when it ran.
bool FinishInterruptedUpdate(const QString& programDir, const QString& updater);

// Ends the program (the hand-over to the updater). Inside the event loop it
// quits at once; before the loop has started, where quitting has no effect
// (a question shown during start-up runs in a loop of its own), the start-up
// ends the program instead of entering the loop.
void EndProgram();
bool ProgramEndRequested();

} // namespace vkl

// Starts the update check unless the branding marker file exists.
void CheckUpdateAtStart(const QString& appDir);

// Decides whether this process runs: false when another instance took the
// command line. Otherwise starts the update check, loads the cursors, sets the
// application title and shows the splash screen, which stays up for its three
// seconds while the main window is built behind it.
bool StartApplication(vkl::SingleInstance& instance, const QString& commandLine, const QString& appDir,
                      QPointer<Tfengmianfm>& splash);

// Opens the drawing the command line names, if any, in the main window.
bool OpenCommandLineFile(TfmZqvklMain& mainWindow, const QString& commandLine);
