/*
 * Binds the record to kind 3 with Bem as text 0.
 */
#include "model/clsZgnHj311Texte.h"

clsZgnHj311Texte::clsZgnHj311Texte() : clsZgnTexteRecord(3, {QStringLiteral("Bem")}) {}
