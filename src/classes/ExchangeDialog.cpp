/*
 * Holds a dialog open while its run count is above zero, and prepares it at its first show.
 */
#include "classes/ExchangeDialog.h"

#include <QCloseEvent>

void ExchangeDialog::reject()
{
    if (IsRunning())
        return;
    QDialog::reject();
}

void ExchangeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before the call, so that a show event during the preparation does not start it again.
    m_activated = true;
    Form_Activate();
}

void ExchangeDialog::closeEvent(QCloseEvent* event)
{
    if (IsRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
