#pragma once

#include <QWidget>

// The note of the layout dialogs of the open class: a small information picture ("Image1") and, in
// blue on the tooltip background, "Diese Einstellungen gelten für alle Zeugnisse der aktuellen
// Klasse." ("Label1").
class KlaSettingsNote : public QWidget {
    Q_OBJECT

public:
    explicit KlaSettingsNote(QWidget* parent = nullptr);
};
