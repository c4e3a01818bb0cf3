#pragma once

#include <QString>
#include <QWidget>

// The note of the layout dialogs: a small information picture ("Image1") and, in blue on the
// tooltip background, for whom the settings hold ("Label1"): by default "Diese Einstellungen gelten
// für alle Zeugnisse der aktuellen Klasse.", the school's dialogs "Diese Einstellungen gelten für alle
// Klassen.".
class KlaSettingsNote : public QWidget {
    Q_OBJECT

public:
    explicit KlaSettingsNote(QWidget* parent = nullptr);
    KlaSettingsNote(const QString& text, QWidget* parent);

    static QString AllClassesText() { return QStringLiteral("Diese Einstellungen gelten für alle Klassen."); }
};
