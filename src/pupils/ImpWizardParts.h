#pragma once

#include <tuple>

class QLabel;
class QPushButton;
class QWidget;

// The parts that the import wizards' frames share, so the class import and the pupil imports look
// and step alike.
namespace ImpWizardParts {

// Makes picTitle a white band and puts the step's title into it: "lblStepTitle", bold, blue,
// centred. The caller lays it out in the band.
QLabel* StepTitle(QWidget* picTitle);

// "Abbrechen", "<  Zurück", "Weiter  >", "Fertig stellen" (cmdCancel, cmdPrev, cmdNext, cmdStart),
// made in this order, none a default button; only "Abbrechen" is enabled until the first step.
std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*> StepButtons(QWidget* parent);

} // namespace ImpWizardParts
