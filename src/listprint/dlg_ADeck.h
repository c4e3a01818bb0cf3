#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"
#include "platform/print/PrintEngine.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Deckblatt drucken": cover sheets, one or two centred lines on the right half of a landscape A4
// sheet in a printer font of the user's choice, on as many sheets as asked for, printed at once
// (no preview). Nothing is kept between openings; while it is open, a print that did not happen (the
// PDF file dialog cancelled, a failed write) leaves it open with everything typed and chosen.
class dlg_ADeck : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit dlg_ADeck(QWidget* parent = nullptr);
    ~dlg_ADeck() override;

    // The engine to print on (the main window's).
    void setVPrEng(PrintEngine* engine) { mobjVPEngine = engine; }

    // The cover sheets on the engine: false when the printer could not be set up or the print
    // failed (nothing printed then). Leaves no document open.
    bool PrintDeckblatt();

    // Its "Ok" prints: at the end of the program nothing is printed, and what she changed is answered.
    QList<forms::TypedPart> StoreAtEnd() override;

private:
    // NoPrinter: the printer could not be set up; NotDone: the engine printed nothing.
    enum class Outcome { Printed, NoPrinter, NotDone };
    Outcome print();
    void Form_Load();
    void bu_Ok_Click();

    QPointer<PrintEngine> mobjVPEngine;
    QLineEdit* ed_Text = nullptr;
    QLineEdit* ed_Text2 = nullptr;
    QComboBox* cb_Font = nullptr;
    QComboBox* cb_Fontsize = nullptr;
    QCheckBox* ch_Fett = nullptr;
    QComboBox* cb_Anzahl = nullptr;
    // The fields as first shown.
    forms::ShownFields m_shown;
};
