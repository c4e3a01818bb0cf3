/*
 * Offers a calendar for a date field and hands the chosen day back as text. Init must run before
 * the window is shown, because the first showEvent parses that text to choose the day it starts
 * on. A click, Enter in the calendar and the button all end in takeDate, which overwrites
 * m_zgnDate and accepts. Closing by the frame writes nothing, so ZgnDate still returns what Init
 * was given.
 */
#include "classes/frmKlaEinstDate.h"

#include "platform/forms/ChildSignals.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

frmKlaEinstDate::frmKlaEinstDate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKlaEinstDate"));
    setWindowTitle(QStringLiteral("Ausgabedatum"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    datZgn = new QCalendarWidget(this);
    datZgn->setObjectName(QStringLiteral("datZgn"));
    datZgn->setLocale(QLocale(QLocale::German, QLocale::Germany));
    datZgn->setFirstDayOfWeek(Qt::Monday);
    datZgn->setGridVisible(true);
    datZgn->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    // The window fits itself around the calendar: the button 3 pixels below it and as wide.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 1, 3);
    layout->setSpacing(3);
    layout->addWidget(datZgn);
    layout->addWidget(cmdClose);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(datZgn, &QCalendarWidget::clicked, this, &frmKlaEinstDate::takeDate);
    connect(datZgn, &QCalendarWidget::activated, this, &frmKlaEinstDate::takeDate);
    connect(cmdClose, &QPushButton::clicked, this, &frmKlaEinstDate::cmdClose_Click);
}

frmKlaEinstDate::~frmKlaEinstDate()
{
    // Qt deletes the child widgets in the base destructor, when this class's members are already
    // gone, so no signal of theirs may still reach a slot here.
    forms::DisconnectChildren(this);
}

void frmKlaEinstDate::Init(const QString& datCurrentDate)
{
    m_zgnDate = datCurrentDate;
}

QDate frmKlaEinstDate::ParseDate(const QString& text)
{
    const QString t = text.trimmed();
    const QLocale de(QLocale::German, QLocale::Germany);
    for (const char* format : {"d.M.yyyy", "d. MMMM yyyy", "d.MMMM yyyy", "d. MMM yyyy"}) {
        const QDate d = de.toDate(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    // Two-digit years as the teacher means them: up to 29 this century, from 30 the last one.
    const QDate d = QDate::fromString(t, QStringLiteral("d.M.yy"));
    // fromString places two-digit years in 1900 to 1999: "05.07.14" arrives as 1914 and becomes
    // 2014, while "1.2.30" stays 1930.
    if (d.isValid())
        return d.addYears(d.year() % 100 < 30 ? 100 : 0);
    return {};
}

void frmKlaEinstDate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window hidden and shown again gets another show event; without this the day she had moved
    // to would be reset.
    if (m_activated)
        return;
    m_activated = true;
    const QDate given = ParseDate(m_zgnDate);
    datZgn->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    // Read back from the calendar as the baseline for StoreAtEnd.
    m_shownFirst = datZgn->selectedDate();
    datZgn->setFocus();
}

void frmKlaEinstDate::keyPressEvent(QKeyEvent* event)
{
    // Escape presses "Schließen", which takes the shown date; only the frame keeps the old text.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QList<forms::TypedPart> frmKlaEinstDate::StoreAtEnd()
{
    // An unmoved selection must not count: an empty field opens on today, and today would
    // otherwise be written into it.
    if (m_activated && datZgn->selectedDate() != m_shownFirst)
        m_zgnDate = datZgn->selectedDate().toString(QStringLiteral("dd.MM.yyyy"));
    return {};
}

void frmKlaEinstDate::takeDate(const QDate& date)
{
    m_zgnDate = date.toString(QStringLiteral("dd.MM.yyyy"));
    accept();
}

void frmKlaEinstDate::cmdClose_Click()
{
    takeDate(datZgn->selectedDate());
}
