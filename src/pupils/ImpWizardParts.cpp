/*
 * Builds the two widget groups of the import wizard frame, giving them object names and looks but
 * no layout and no signal connections. Both functions hand back plain pointers, and the widgets
 * belong to the parent passed in.
 */
#include "pupils/ImpWizardParts.h"

#include <QLabel>
#include <QPushButton>

namespace ImpWizardParts {

QLabel* StepTitle(QWidget* picTitle)
{
    // A child widget does not paint its own background by default, so without this the white
    // Window colour set below would not show.
    picTitle->setAutoFillBackground(true);
    QPalette white = picTitle->palette();
    white.setColor(QPalette::Window, Qt::white);
    picTitle->setPalette(white);
    auto* lblStepTitle = new QLabel(QStringLiteral("..."), picTitle);
    lblStepTitle->setObjectName(QStringLiteral("lblStepTitle"));
    lblStepTitle->setAlignment(Qt::AlignCenter);
    QFont bold = lblStepTitle->font();
    bold.setBold(true);
    lblStepTitle->setFont(bold);
    QPalette blue = lblStepTitle->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblStepTitle->setPalette(blue);
    return lblStepTitle;
}

std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*> StepButtons(QWidget* parent)
{
    const auto button = [parent](const char* name, const QString& text) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so Enter could press one of them.
        b->setAutoDefault(false);
        b->setEnabled(false);
        return b;
    };
    QPushButton* cmdCancel = button("cmdCancel", QStringLiteral("Abbrechen"));
    cmdCancel->setEnabled(true);
    // A braced list is evaluated from left to right, which fixes the order of creation and with it
    // the initial tab order.
    return {cmdCancel, button("cmdPrev", QStringLiteral("<  Zurück")),
            button("cmdNext", QStringLiteral("Weiter  >")),
            button("cmdStart", QStringLiteral("Fertig stellen"))};
}

} // namespace ImpWizardParts
