#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// When the main window offers its class, grade, format, extras and help items and its standard and
// edit toolbar buttons, by the state of the moment. The window combines each state with its command
// slot (an empty slot keeps an item off whatever the rule says).
namespace MainMenuRules {

// What the rules read; taken when a menu opens, a shortcut is pressed, the class opens, closes or
// changes its pupil count, a pupil is shown and the report's focus moves.
struct Facts {
    // Reading the school data failed while the window loaded: no class work is offered.
    bool IsFailed = false;
    // The report-card database is closed for the rest of the run (ClosedZgnDB::OffersNoClass): no
    // class is offered to be opened, nor the issue dates of the stored classes.
    bool IsZgnDBClosed = false;
    bool IsTextDBExist = false;
    bool IsKlaOpen = false;
    qint32 KlaSt = 0;
    qint32 HJahr = 0;
    qint32 LochungTyp = 0;
    // Pupils of the open class and the position of the shown one (1-based).
    qint32 SchuesCount = 0;
    qint32 SchuePos = 0;
    // The report's focus position (0 grade or other field, 1 name, 2 text area); -1 without one.
    qint32 FocusPos = -1;
};

// The offered state of each item (objectName) and standard or edit toolbar button ("tlbToolbar_N",
// "tlbEdit_N") that the rules decide. Items a rule leaves alone ("&Beenden") are not in it.
QHash<QString, bool> States(const Facts& f);

// A class whose grades the program keeps: levels 3 and 4, and level 2 in its second half-year.
bool IsGradesLevel(qint32 klaSt, qint32 hJahr);

} // namespace MainMenuRules
