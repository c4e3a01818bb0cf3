#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// What the proposal dialogs share.
namespace TextDialogParts {

// The hint under a wording box: its placeholder and the length limit.
QString HintText(bool isGeschlM);
// A label in the colours of a tool tip, showing its text as typed.
QLabel* HintLabel(const QString& text, QWidget* parent);
// A label in a sunken frame that shows a value as it is (a kind, an area, a criterion, a grade).
QLabel* ValueLabel(const QString& name, QWidget* parent);
// A push button that Enter never presses: Enter in a list or box adds nothing.
QPushButton* Button(const QString& caption, const QString& name, QWidget* parent);

} // namespace TextDialogParts
