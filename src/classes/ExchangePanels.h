#pragma once

#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

// The two panels at one place of the class export and the e-mail dialog: a hint on the tool-tip
// colour while nothing runs, a progress bar from "0 %" to "100 %" while the file is written.
namespace ExchangePanels {

// "picMsg" with an information picture and the hint "Label3".
QWidget* MessagePanel(QWidget* parent, const QString& hint, QLabel** label3);

// "picProgr" with the heading "Label1", the bar "prgExp" and its ends "Label7", "Label8".
QWidget* ProgressPanel(QWidget* parent, const QString& heading, QLabel** label1, QProgressBar** bar);

} // namespace ExchangePanels
