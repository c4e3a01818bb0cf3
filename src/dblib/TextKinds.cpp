/*
 * Keeps the table names, areas and grade flag of the text kinds in one fixed table that the public
 * functions read. Two lookups serve them: find returns null for an unknown kind, of turns that
 * null into a failure. The table names go through of, while HasNote and Areas use find and so have
 * an answer for any number.
 */
#include "dblib/TextKinds.h"

#include "platform/base/KalmoError.h"

namespace TextKinds {

namespace {

struct Kind {
    qint32 textArt;
    QString textTab;
    QString kritTab;
    QList<qint32> areas;
    bool hasNote;
};

const QList<Kind>& kinds()
{
    // Built once and never changed, so the pointers and references that find and of hand out stay
    // valid.
    static const QList<Kind> all{
        {1, QStringLiteral("tbTexte1"), QStringLiteral("tbKrits1"), {1, 2, 3}, true},
        {2, QStringLiteral("tbTexte2"), QStringLiteral("tbKrits2"), {1, 2, 3}, true},
        {3, QStringLiteral("tbTexte36"), QStringLiteral("tbKrits36"), {4}, true},
        {4, QStringLiteral("tbTexteAll"), QStringLiteral("tbKritsAll"), {5, 6}, false}};
    return all;
}

// The kind's row; none for a kind outside 1 to 4.
const Kind* find(qint32 textArt)
{
    for (const Kind& kind : kinds())
        if (kind.textArt == textArt)
            return &kind;
    return nullptr;
}

const Kind& of(qint32 textArt)
{
    const Kind* kind = find(textArt);
    if (!kind)
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Unbekannte Textart %1.").arg(textArt));
    return *kind;
}

} // namespace

QString GetTextTabName(qint32 textArt)
{
    return of(textArt).textTab;
}

QString GetKritTabName(qint32 textArt)
{
    return of(textArt).kritTab;
}

bool HasNote(qint32 textArt)
{
    const Kind* kind = find(textArt);
    // An unknown kind counts as graded; only kind 4 yields false.
    return !kind || kind->hasNote;
}

QList<qint32> Areas(qint32 textArt)
{
    const Kind* kind = find(textArt);
    return kind ? kind->areas : QList<qint32>();
}

const QStringList& AllTables()
{
    static const QStringList tables = [] {
        QStringList names;
        // Criteria before proposals within each kind: tbKrits1, tbTexte1, tbKrits2 and so on.
        for (const Kind& kind : kinds())
            names << kind.kritTab << kind.textTab;
        return names;
    }();
    return tables;
}

} // namespace TextKinds
