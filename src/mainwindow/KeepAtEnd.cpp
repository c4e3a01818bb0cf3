#include "mainwindow/KeepAtEnd.h"

#include "app/KeptAsideOffers.h"
#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "classes/dlg_Path.h"
#include "core/HomeKeepFolder.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace KeepAtEnd {

namespace {

// Why the keep-aside failed, said as a sentence: its own where it says where and why (NotKept), else
// the failure's description within the one that says what was not done.
QString failureText()
{
    const KalmoError e = KalmoError::FromCurrentException();
    if (e.Number() == KalmoError::NotKept)
        return e.Description();
    QString said = e.Description().trimmed();
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    const QString start = QStringLiteral(
        "Ihre Daten, die nur noch das Programm geöffnet hatte, konnten nicht gesichert werden");
    if (said.isEmpty())
        return start + QLatin1Char('.');
    return start + QStringLiteral(" (") + said + QStringLiteral(").");
}

// Nobody is there to answer: kept in the automatic-backup folder, where that fails in a folder of her
// home; the next start offers them and says where they are. The program ends either way.
// Where no folder takes them, they go with the program: the next start says so, with why each folder
// took nothing.
bool keepUnasked(clsApp* app)
{
    QStringList refused;
    for (const bool inHome : {false, true}) {
        try {
            QString homeRefused;
            const QString home = inHome ? HomeKeepFolder::Provide(&homeRefused) : QString();
            if (inHome && home.isEmpty()) {
                refused << homeRefused;
                break;
            }
            app->KeepWhatOnlyHerConnectionHolds(home);
            return true;
        } catch (...) {
            refused << failureText();
        }
    }
    for (const QString& said : refused)
        std::fprintf(stderr, "%s\n", qPrintable(said));
    // A copy that lies there whole, its write not confirmed, is no loss: the next start offers it, and
    // says where it is missing.
    if (!app->IsKeptUnconfirmed())
        KeptAsideOffers::NoteNotKept(app->DataPath(), refused.join(QLatin1Char(' ')));
    return true;
}

bool holdsWhatIsNotKept(clsApp* app)
{
    try {
        return app->HoldsWhatIsNotKept();
    } catch (...) {
        // Where that cannot be told, the keep-aside is tried: it says itself why it cannot be done.
        return true;
    }
}

} // namespace

bool Keep(clsApp* app, QWidget* over)
{
    if (!app || !holdsWhatIsNotKept(app))
        return true;
    if (forms::Unattended::IsOn())
        return keepUnasked(app);
    // No title of its own: its boxes show the program's name, as every box of the program's own.
    const QString title;
    QString folder;
    for (;;) {
        try {
            app->KeepWhatOnlyHerConnectionHolds(folder);
            forms::MsgBox(
                QStringLiteral("An die Stelle Ihrer Zeugnisdatenbank im Ordner '%1' ist eine andere Datei "
                               "getreten. %2")
                    .arg(app->DataPath(), ZgnReconnect::KeptAtEndText()),
                forms::Buttons::OKOnly, forms::Icon::Information, title);
            return true;
        } catch (...) {
            // Whatever failed, the program does not end with her data unkept unless she says so. A copy
            // that lies there but that its medium did not confirm is no copy missing: she is asked only
            // whether to keep one more elsewhere.
            const QString ask =
                app->IsKeptUnconfirmed()
                    ? QStringLiteral("\n\nMöchten Sie sie zusätzlich in einem Ordner Ihrer Wahl sichern? Mit "
                                     "„Nein“ wird das Programm beendet; mit „Abbrechen“ bleibt es geöffnet.")
                    : QStringLiteral(" Sie sind nur noch im Programm geöffnet.\n\nMöchten Sie sie in einem "
                                     "Ordner Ihrer Wahl sichern? Mit „Nein“ wird das Programm beendet, ohne "
                                     "sie zu sichern; mit „Abbrechen“ bleibt es geöffnet.");
            // Nobody there: the program stays open, and the end's own keep, which asks nothing, follows.
            const forms::Answer answer =
                forms::MsgBox(failureText() + ask, forms::Buttons::YesNoCancel, forms::Icon::Exclamation,
                              title, 1, forms::Answer::Cancel);
            if (answer == forms::Answer::No)
                return true;
            if (answer != forms::Answer::Yes)
                return false;
            const QString chosen = dlg_Path::Choose(over, QDir::homePath());
            // No folder chosen: asked again.
            if (!chosen.isEmpty())
                folder = chosen;
        }
    }
}

} // namespace KeepAtEnd
