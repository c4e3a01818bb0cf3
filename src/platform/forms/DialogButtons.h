#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace forms {

// The button row most dialogs end with: "?" on the left, "&Ok" (the default button) and "Abbrechen"
// on the right. The buttons carry the usual object names cmdOk, cmdCancel and cmdHelp.
struct DialogButtons {
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QHBoxLayout* Row = nullptr;

    // Makes the three buttons as children of the dialog and the row that holds them; the dialog adds
    // the row to its layout.
    static DialogButtons Make(QWidget* dialog);
    // The same row for a dialog without a help topic: "&Ok" and "Abbrechen" only, Help stays null.
    // Older dialogs name the two buttons otherwise or write "Ok" without a mnemonic.
    static DialogButtons MakeOkCancel(QWidget* dialog, const QString& okCaption = QStringLiteral("&Ok"),
                                      const QString& okName = QStringLiteral("cmdOk"),
                                      const QString& cancelName = QStringLiteral("cmdCancel"));
};

} // namespace forms
