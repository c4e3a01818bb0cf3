#pragma once

#include <QString>

class clsKlaGesNo;
class clsKlaFas;

// The formula of a grade average spelled out with the class's subject names, e.g.
// "Ø  =  [ 2 * Note(Deutsch) + BesteNoteAus(Sport; Musik) ]  /  3". A best-of group of weight 0
// is left out; a weight of 1 is written without a factor.
QString GetBerechnText(clsKlaGesNo& gesNo, clsKlaFas& fas);
