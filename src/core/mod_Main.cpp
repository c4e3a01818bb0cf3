/*
 * Holds the program-wide values and turns school-year codes into texts and list entries.
 * FillListeSJ adds the codes in ascending order as item data, and SelectSchuljahr relies on that
 * order.
 */
#include "core/mod_Main.h"

#include <QComboBox>

namespace mod_Main {

clsSystem* gobjSystem = nullptr;

QString gSchulname1;
QString gSchulname2;
QString gSchulname3;
QString gSchulleiter;
qint16 gSchulleiterGeschlecht = 0;
qint16 gKlassenlehrerGeschlecht = 0;
QString gSNameFont;
qint16 gSJahrFormat = 0;
QString gZgnTitleFont;
bool gIsFaCombExistInKlaSt3 = false;
bool gIsFaCombExistInKlaSt4 = false;

namespace {

const int FirstListYear = 1998;

} // namespace

QString GetSchuljahrText(qint32 lSJahr, int iFormat)
{
    // 20102011 splits into 2010 and 2011; mid(2) then keeps "10" and "11" for the short styles.
    const QString a = QString::number(lSJahr / 10000);
    const QString b = QString::number(lSJahr % 10000);
    switch (iFormat) {
    case 1:
        return a + QStringLiteral(" / ") + b;
    case 2:
        return a + QStringLiteral(" / ") + b.mid(2);
    case 3:
        return a + QStringLiteral(" - ") + b;
    case 4:
        return a + QStringLiteral(" - ") + b.mid(2);
    case 5:
        return a.mid(2) + QStringLiteral(" / ") + b.mid(2);
    default:
        return QString();
    }
}

qint32 GetCurrentSchuljahr(const QDate& today)
{
    // A day in August 2010 gives 2009 and so 20092010, one in September 2010 gives 20102011.
    const int first = today.month() < 9 ? today.year() - 1 : today.year();
    return first * 10000 + first + 1;
}

void FillListeSJ(QComboBox* cboList, bool bWithAll, const QDate& today)
{
    if (!cboList)
        return;
    cboList->clear();
    if (bWithAll)
        cboList->addItem(QStringLiteral("( Alle )"), 0);
    const int last = GetCurrentSchuljahr(today) / 10000 + 1;
    for (int y = FirstListYear; y <= last; ++y) {
        const qint32 code = y * 10000 + y + 1;
        cboList->addItem(GetSchuljahrText(code, 1), code);
    }
    cboList->setCurrentIndex(-1);
}

int SelectSchuljahr(QComboBox* cboList, qint32 lSJahr)
{
    if (!cboList || lSJahr <= 0)
        return -1;
    int at = cboList->findData(lSJahr);
    if (at < 0) {
        // Stops at the first larger code. The entry "( Alle )" carries 0 and so stays on top:
        // 19971998 goes in at index 1, before 19981999, or at 0 without that entry.
        at = 0;
        while (at < cboList->count() && cboList->itemData(at).toInt() < lSJahr)
            ++at;
        cboList->insertItem(at, GetSchuljahrText(lSJahr, 1), lSJahr);
    }
    cboList->setCurrentIndex(at);
    return at;
}

} // namespace mod_Main
