#include "program/EndAtStart.h"

#include "platform/shell/SessionEnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

EndAtStart::EndAtStart()
{
    connect(&shell::SessionEnd::Instance(), &shell::SessionEnd::Requested, this, &EndAtStart::begin);
}

EndAtStart::~EndAtStart()
{
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        disconnect(dispatcher, nullptr, this, nullptr);
}

void EndAtStart::begin()
{
    if (m_unattended)
        return;
    m_unattended.emplace();
    // The box open now closes at once; whatever its answer opens next runs its loop, and is closed in
    // the round its loop comes to. The start has no window in which she types and that keeps it: the
    // login's password is kept nowhere.
    m_rounds = new QTimer(this);
    m_rounds->setInterval(50);
    connect(m_rounds, &QTimer::timeout, this, [this] { round(false); });
    m_rounds->start();
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { round(true); },
            Qt::DirectConnection);
    round(false);
}

void EndAtStart::round(bool loopWaits)
{
    // A long step that lets the loop run is let finish, as at the main window's end.
    m_end.Step(loopWaits);
}
