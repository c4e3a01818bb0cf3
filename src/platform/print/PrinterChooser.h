#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QRadioButton;

// The printer choice of the engine's printer set-up: one of the installed printers and the
// orientation the lists print in.
class PrinterChooser : public QDialog {
    Q_OBJECT

public:
    // orientation: 1 portrait ("Hochformat"), 2 landscape ("Querformat").
    PrinterChooser(const QStringList& printers, const QString& current, int orientation = 1,
                   QWidget* parent = nullptr);
    ~PrinterChooser() override;

    // The printer chosen, once the dialog was confirmed.
    QString ChosenPrinter() const;
    // 1 portrait, 2 landscape.
    int ChosenOrientation() const;

private:
    QComboBox* m_printers = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
};
