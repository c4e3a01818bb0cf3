/*
 * Offers class levels as a strip of buttons and keeps the chosen one in m_klaSt. Init rebuilds the
 * buttons; a click goes through the group to ChooseKlaSt, which asks KlaStChanging, stores the
 * level, lets showChecked bring the checks in line with m_klaSt, and then reports KlaStChanged.
 */
#include "platform/controls/KlaStAusw.h"

#include <QButtonGroup>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

KlaStAusw::KlaStAusw(QWidget* parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(false); // the check follows KlaSt, not the click
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addStretch();
    setMinimumWidth(96);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { ChooseKlaSt(id); });
}

void KlaStAusw::Init(qint32 vMode, qint16 vKlaSt)
{
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    const int first = vMode == 1 ? 3 : 1;
    for (int st = first; st <= 4; ++st) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("optKlaSt_%1").arg(st));
        b->setText(QStringLiteral("Klassen-\nstufe %1").arg(st));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(88, 64);
        m_group->addButton(b, st);
        // The stretch from the constructor has to stay last, so each button goes in just before
        // it.
        m_layout->insertWidget(m_layout->count() - 1, b);
    }
    m_klaSt = 0;
    if (vMode != 1) {
        const qint32 st = vKlaSt >= 1 && vKlaSt <= 4 ? vKlaSt : 1;
        m_klaSt = st;
        QTimer::singleShot(0, this, [this, st]() { Q_EMIT KlaStChanged(st); });
    }
    showChecked();
}

void KlaStAusw::ChooseKlaSt(qint32 klaSt)
{
    // A click has already toggled the button, so even a repeated or unknown level needs the checks
    // put back.
    if (!m_group->button(klaSt) || klaSt == m_klaSt) {
        showChecked();
        return;
    }
    bool cancel = false;
    Q_EMIT KlaStChanging(&cancel);
    if (!cancel)
        m_klaSt = klaSt;
    showChecked();
    if (!cancel)
        Q_EMIT KlaStChanged(klaSt);
}

void KlaStAusw::showChecked()
{
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(m_group->id(b) == m_klaSt);
}
