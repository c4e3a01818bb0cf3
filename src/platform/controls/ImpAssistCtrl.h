#pragma once

#include <QString>
#include <QWidget>

// What the import wizards' frame needs of the assistant control it hosts: the step moves and the
// two events. Each assistant adds its own feeding and results; tests hand the wizards scripted
// assistants of the same shape.
class ImpAssistCtrl : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void ShowNextStep() = 0;
    virtual void ShowPrevStep() = 0;

Q_SIGNALS:
    void TitleChanged(const QString& vNewTitle);
    void StepChanged(bool vPrevEnabled, bool vNextEnabled, bool vStartEnabled);
};
