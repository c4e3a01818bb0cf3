#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

// The printer choice of the engine's printer set-up: one of the installed printers.
class PrinterChooser : public QDialog {
    Q_OBJECT

public:
    PrinterChooser(const QStringList& printers, const QString& current, QWidget* parent = nullptr);

    // The printer chosen, once the dialog was confirmed.
    QString ChosenPrinter() const;

private:
    QComboBox* m_printers = nullptr;
};
