#include "updater/UpdaterStart.h"

#include "updater/StagedInstall.h"
#include "updater/TfmMainUpSoft.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace upsoft {

std::optional<QString> PackageAddress(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments.front().trimmed().isEmpty())
        return std::nullopt;
    return arguments.front();
}

void SetUpChineseText()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    // Without a Chinese locale the fallback for CJK glyphs picks the Japanese
    // variant; name the Simplified Chinese face after the default one.
    QFont font = QApplication::font();
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
}

int RunUpdater(int argc, char** argv)
{
    // An update that was interrupted in its last moves (the updater killed)
    // is rolled back before anything else, with an address or without: the
    // drawing program starts the updater without one when it finds such a
    // folder at its start.
    RecoverInterruptedInstalls(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/'));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<QString> address = PackageAddress(arguments);
    if (!address)
        return 0; // started without an address: nothing to do, no window

    QApplication app(argc, argv);
    try {
        SetUpChineseText();
        TfmMainUpSoft form(*address);
        form.show();
        form.raise();
        form.activateWindow();
        app.exec();
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("自动升级"), QString::fromLocal8Bit(error.what()),
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return 0;
}

} // namespace upsoft
