/*
 * Starts the Qt application with German as its default locale and enters the event loop only when
 * mod_Main::Main returns true; otherwise the process ends with exit code 0.
 */
#include "app/mod_Main.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QApplication::setApplicationName(QStringLiteral("Kalmora72"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Qt's own texts (standard buttons, file dialogs) in German.
    QTranslator qtTranslator;
    // If the translation cannot be loaded, the program goes on without it.
    if (qtTranslator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    if (!mod_Main::Main())
        return 0;
    return QApplication::exec();
}
