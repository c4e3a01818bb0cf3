/*
 * Builds the formula text in one pass: first the single subjects from FaItems, each with its
 * weight, then up to two best-of groups through addGroup. The text and the weight sum grow side by
 * side, so the divisor after the slash is the sum of the weights added.
 */
#include "subjects/GetBerechnText.h"

#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItem.h"
#include "model/clsKlaGesNoFaItems.h"

#include <QStringList>

namespace {

// Empty when the class has no subject object at pos; the formula then shows a pair of empty
// brackets.
QString nameAt(clsKlaFas& fas, qint32 pos)
{
    auto fa = fas.Item(pos);
    return fa ? fa->BezForSLine() : QString();
}

void addGroup(QString& text, qint32& sum, qint32 gew, clsKlaGesNoBerItems& items, clsKlaFas& fas)
{
    if (gew <= 0)
        return;
    // A group joins whatever is already there, so without single subjects the first one starts
    // without a plus.
    if (!text.isEmpty())
        text += QStringLiteral(" + ");
    if (gew > 1)
        text += QString::number(gew) + QStringLiteral(" * ");
    QStringList names;
    for (qint32 i = 1; i <= items.Count(); ++i)
        names.append(nameAt(fas, items.ItemFaPos(i)));
    text += QStringLiteral("BesteNoteAus(") + names.join(QStringLiteral("; ")) + QStringLiteral(")");
    sum += gew;
}

} // namespace

QString GetBerechnText(clsKlaGesNo& gesNo, clsKlaFas& fas)
{
    QString text;
    qint32 sum = 0;
    bool first = true;
    for (const auto& item : gesNo.FaItems()->NewEnum()) {
        if (!first)
            text += QStringLiteral(" + ");
        first = false;
        if (item->Gew() > 1)
            text += QString::number(item->Gew()) + QStringLiteral(" * ");
        text += QStringLiteral("Note(") + nameAt(fas, item->FaPos()) + QStringLiteral(")");
        sum += item->Gew();
    }
    addGroup(text, sum, gesNo.BestOfGew1(), *gesNo.BerItems1(), fas);
    addGroup(text, sum, gesNo.BestOfGew2(), *gesNo.BerItems2(), fas);
    return QStringLiteral("\u00D8  =  [ ") + text + QStringLiteral(" ]  /  ") + QString::number(sum);
}
