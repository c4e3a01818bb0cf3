#include "classes/ExchangeDialog.h"

#include <QCloseEvent>

void ExchangeDialog::reject()
{
    if (m_running)
        return;
    QDialog::reject();
}

void ExchangeDialog::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
