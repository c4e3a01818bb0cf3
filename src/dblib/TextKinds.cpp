#include "dblib/TextKinds.h"

#include "platform/base/KalmoError.h"

namespace TextKinds {

namespace {

KalmoError unknownKind(qint32 textArt)
{
    return KalmoError(KalmoError::InvalidCall, QStringLiteral("Unbekannte Textart %1.").arg(textArt));
}

} // namespace

QString GetTextTabName(qint32 textArt)
{
    switch (textArt) {
    case 1:
        return QStringLiteral("tbTexte1");
    case 2:
        return QStringLiteral("tbTexte2");
    case 3:
        return QStringLiteral("tbTexte36");
    case 4:
        return QStringLiteral("tbTexteAll");
    default:
        throw unknownKind(textArt);
    }
}

QString GetKritTabName(qint32 textArt)
{
    switch (textArt) {
    case 1:
        return QStringLiteral("tbKrits1");
    case 2:
        return QStringLiteral("tbKrits2");
    case 3:
        return QStringLiteral("tbKrits36");
    case 4:
        return QStringLiteral("tbKritsAll");
    default:
        throw unknownKind(textArt);
    }
}

bool HasNote(qint32 textArt)
{
    return textArt != 4;
}

QList<qint32> Areas(qint32 textArt)
{
    switch (textArt) {
    case 1:
    case 2:
        return {1, 2, 3};
    case 3:
        return {4};
    case 4:
        return {5, 6};
    default:
        return {};
    }
}

const QStringList& AllTables()
{
    static const QStringList tables{QStringLiteral("tbKrits1"),   QStringLiteral("tbTexte1"),
                                    QStringLiteral("tbKrits2"),   QStringLiteral("tbTexte2"),
                                    QStringLiteral("tbKrits36"),  QStringLiteral("tbTexte36"),
                                    QStringLiteral("tbKritsAll"), QStringLiteral("tbTexteAll")};
    return tables;
}

} // namespace TextKinds
