/*
 * Fills the four program-wide tables from UTF-8 literals in local arrays; the tables count from 1
 * and the arrays from 0, so the position of a literal alone decides which code it stands for.
 */
#include "core/GlobalTexts.h"

namespace mod_Main {

TextTable<1, 6> gNoteSonderBez;
TextTable2<1, 2, 1, 6> gNotenBez;
TextTable<1, 6> gTextBerBez;
TextTable<1, 4> gTextArtBez;

void InitGlobalTexts()
{
    const char* const sonder[] = {"-", "--", "---", "*)", "**)", "***)"};
    for (int i = 1; i <= 6; ++i)
        gNoteSonderBez.Set(i, QString::fromUtf8(sonder[i - 1]));

    // One loop index serves both arrays, so their order must stay the same: i = 4 stores
    // "ausreichend" at (1, 4) and "ausr" at (2, 4).
    const char* const lang[] = {"sehr gut", "gut", "befriedigend", "ausreichend", "mangelhaft", "ungenügend"};
    const char* const kurz[] = {"sgt", "gut", "bfr", "ausr", "mgh", "ung"};
    for (int i = 1; i <= 6; ++i) {
        gNotenBez.Set(1, i, QString::fromUtf8(lang[i - 1]));
        gNotenBez.Set(2, i, QString::fromUtf8(kurz[i - 1]));
    }

    const char* const ber[] = {"Verhalten", "Arbeiten",   "Lernen", "Allgemeine Beurteilung",
                               "Hinweise",  "Bemerkungen"};
    for (int i = 1; i <= 6; ++i)
        gTextBerBez.Set(i, QString::fromUtf8(ber[i - 1]));

    const char* const art[] = {"Beurteilungstexte für < Klassenstufe 1 >",
                               "Beurteilungstexte für < Klassenstufe 2 >",
                               "Beurteilungstexte für < Klassenstufe 3 und 4 >", "Allgemeine Zusatztexte"};
    for (int i = 1; i <= 4; ++i)
        gTextArtBez.Set(i, QString::fromUtf8(art[i - 1]));
}

} // namespace mod_Main
