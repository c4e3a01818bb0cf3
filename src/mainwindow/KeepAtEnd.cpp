#include "mainwindow/KeepAtEnd.h"

#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "classes/dlg_Path.h"
#include "core/Version.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"

#include <QDir>

namespace KeepAtEnd {

bool Keep(clsApp* app, QWidget* over)
{
    if (!app || !app->HoldsWhatIsNotKept())
        return true;
    const QString title = Version::ProductName();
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
        } catch (const KalmoError& e) {
            if (e.Number() != KalmoError::NotKept)
                throw;
            const forms::Answer answer = forms::MsgBox(
                e.Description() +
                    QStringLiteral(
                        " Sie sind nur noch im Programm geöffnet.\n\nMöchten Sie sie in einem Ordner "
                        "Ihrer Wahl sichern? Mit „Nein“ wird das Programm beendet, ohne sie zu "
                        "sichern; mit „Abbrechen“ bleibt es geöffnet."),
                forms::Buttons::YesNoCancel, forms::Icon::Exclamation, title);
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
