/*
 * Binds kind 2 to its columns, whose order must match the accessors' indices 0 and 1.
 */
#include "model/clsZgn36Texte.h"

clsZgn36Texte::clsZgn36Texte() : clsZgnTexteRecord(2, {QStringLiteral("Beurt"), QStringLiteral("Bem")}) {}
