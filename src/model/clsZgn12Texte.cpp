/*
 * Hands the base the type number and the field names, in the order the header's accessors count
 * them.
 */
#include "model/clsZgn12Texte.h"

clsZgn12Texte::clsZgn12Texte()
    : clsZgnTexteRecord(1, {QStringLiteral("BeurtVerhalten"), QStringLiteral("BeurtArbeiten"),
                            QStringLiteral("BeurtLernen"), QStringLiteral("Hinw"), QStringLiteral("Bem")})
{
}
