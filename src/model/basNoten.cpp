/*
 * Works on grades held as whole numbers, a hundred times the grade with quarter steps between, and
 * small values for marks. GetNoStr splits a value into grade and step and words it by style;
 * GetNewNote works out the next value from the old one and a key alone. The pupil functions pick
 * the data object by report kind, and the average reads its grades the same way. Changes go into
 * the pupil's data objects; no grade is kept here.
 */
#include "model/basNoten.h"

#include "core/CritErrorHandler.h"
#include "core/GlobalTexts.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItem.h"
#include "model/clsKlaGesNoFaItems.h"
#include "model/clsKlaGesNos.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgnHj311Data.h"
#include "platform/base/Vb.h"
#include "platform/forms/Ui.h"

#include <QLocale>
#include <optional>

namespace basNoten {

namespace {

const QString Module = QStringLiteral("cKla");

QString longWord(qint32 g)
{
    return mod_Main::gNotenBez(1, g);
}

QString shortWord(qint32 g)
{
    return mod_Main::gNotenBez(2, g);
}

QString digit(qint32 g)
{
    return QString::number(g);
}

// Grade g with step r (0, 25, 50, 75) in a style; see the table of the notation styles:
//   style  r=0      r=25           r=50                 r=75
//   1      long g   g              -                    -
//   2      short g  g              -                    -
//   3      short g  short g " -"   short g " - " short  short g+1 " +"
//   4      g        g " -"         g " - " g+1          g+1 " +"
//   5      g        g " -"         g ",5"               g+1 " +"
//   6      g        g " minus"     g " - " g+1          g+1 " plus"
//   7      g        g " minus"     g ",5"               g+1 " plus"
//   8      g        g ",25"        g ",5"               g ",75"
//   9      short g  short " minus" short g " - " short  short g+1 " plus"
//   other  g        g              -                    -
QString stepText(qint32 g, qint32 r, qint32 style)
{
    // The g + 1 below never passes 6: GetNoStr admits nothing above 600, so grade 6 comes only
    // with step 0.
    switch (style) {
    case 1:
        return r == 0 ? longWord(g) : r == 25 ? digit(g) : QString();
    case 2:
        return r == 0 ? shortWord(g) : r == 25 ? digit(g) : QString();
    case 3:
    case 9: {
        const QString minus = style == 3 ? QStringLiteral(" -") : QStringLiteral(" minus");
        const QString plus = style == 3 ? QStringLiteral(" +") : QStringLiteral(" plus");
        switch (r) {
        case 0:
            return shortWord(g);
        case 25:
            return shortWord(g) + minus;
        case 50:
            return shortWord(g) + QStringLiteral(" - ") + shortWord(g + 1);
        default:
            return shortWord(g + 1) + plus;
        }
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        const bool words = style == 6 || style == 7;
        const bool comma = style == 5 || style == 7;
        switch (r) {
        case 0:
            return digit(g);
        case 25:
            return digit(g) + (words ? QStringLiteral(" minus") : QStringLiteral(" -"));
        case 50:
            if (comma)
                return digit(g) + QStringLiteral(",5");
            return digit(g) + QStringLiteral(" - ") + digit(g + 1);
        default:
            return digit(g + 1) + (words ? QStringLiteral(" plus") : QStringLiteral(" +"));
        }
    }
    case 8:
        switch (r) {
        case 0:
            return digit(g);
        case 25:
            return digit(g) + QStringLiteral(",25");
        case 50:
            return digit(g) + QStringLiteral(",5");
        default:
            return digit(g) + QStringLiteral(",75");
        }
    default:
        return r == 0 || r == 25 ? digit(g) : QString();
    }
}

// The grade record of the report kind, or none for kind 1 and others.
std::optional<qint32> noteOfKind(clsSchue& s, qint32 dataType, qint32 faPos)
{
    // An empty result must be ruled out before it is dereferenced: GetNoteBySchue turns it into 0,
    // and the average returns early for kinds other than 2 and 3.
    switch (dataType) {
    case 2:
        return s.Zgn36Data()->Note(faPos);
    case 3:
        return s.ZgnHj311Data()->Note(faPos);
    default:
        return std::nullopt;
    }
}

bool counts(qint32 v)
{
    // Keeps 0 and the marks 10 to 60 out of the average.
    return v >= 100 && v <= 600;
}

} // namespace

QString GetNoStr(qint32 vNote, qint32 vStyle)
{
    try {
        if (vNote == 0)
            return QString();
        if (vNote >= 10 && vNote <= 60)
            return mod_Main::gNoteSonderBez(vNote / 10);
        if (vNote < 100 || vNote > 600)
            return QString();
        const qint32 g = vNote / 100;
        const qint32 r = vNote % 100;
        if (r != 0 && r != 25 && r != 50 && r != 75)
            return QString();
        // 225 splits into 2 and 25, which style 4 words as "2 -"; 275 splits into 2 and 75, worded
        // from the next grade as "3 +".
        return stepText(g, r, vStyle);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetNoStr"));
        return QString();
    }
}

qint32 GetNewNote(qint32 vOldNote, qint16& Tascii, qint32 vNoBezArt)
{
    const qint16 key = Tascii;
    // Every key is consumed, so none reaches the field.
    Tascii = 0;
    try {
        const bool steps = vNoBezArt > 2;
        const qint32 old = vOldNote;
        // Repeated presses run 10, 20, 30 and back to 10; another old value starts at 10. The
        // asterisk does the same with 40, 50 and 60.
        const auto marks = [old] { return old == 10 || old == 20 ? old + 10 : 10; };
        if (key == 8 || key == 32)
            return 0;
        if (key == '*')
            return old == 40 || old == 50 ? old + 10 : 40;
        if (key == '0')
            return marks();
        if (key >= '1' && key <= '6') {
            const qint32 d = key - '0';
            // After a minus, the next higher digit completes a between grade: the keys 2, -, 3 run
            // 200, 225, 250. Another digit replaces the grade, so 4 on 225 gives 400.
            if (steps && old > 100 && old < 600 && old % 100 == 25 && 100 * d - old == 75)
                return old + 25;
            return 100 * d;
        }
        if (key == '-') {
            // 200 becomes 225; 600 is left out because 625 is no grade value, and falls through to
            // the marks.
            if (steps && old >= 100 && old <= 500 && old % 100 == 0)
                return old + 25;
            // Plus turns into minus of the same grade: 275 ("3 +") becomes 325 ("3 -").
            if (steps && old >= 100 && old <= 500 && old % 100 == 75)
                return old + 50;
            return marks();
        }
        if (key == '+' && steps) {
            // 300 becomes 275. From 100 the result would be 75, below the grade range, so 100
            // stays.
            if (old >= 200 && old <= 600 && old % 100 == 0)
                return old - 25;
            if (old >= 200 && old <= 600 && old % 100 == 25)
                return old - 50;
            // No beep: with steps, plus is a known key even where it changes nothing.
            return old;
        }
        if (key == ',' && steps)
            return old >= 100 && old <= 500 && old % 100 == 0 ? old + 50 : old;
        // Without steps, plus and comma end here too.
        forms::Beep();
        return old;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetNewNote"));
        return 0;
    }
}

qint32 GetZgnNotenYPosByLabel(qint32 vFachLabelTop, double vZgnLablesFontSize, double vFasNosFontSize)
{
    const double l = vZgnLablesFontSize;
    const double f = vFasNosFontSize;
    // Equal font sizes leave the top unchanged; each point of difference shifts it by 2.935.
    // Labels of 12 and grades of 10 points move 100 to 105.87, rounded to 106.
    const double y = vFachLabelTop + (4 * l + 2 - 1.065 * l) - (4 * f + 2 - 1.065 * f);
    return qint32(Vb::RoundHalfEven(y));
}

qint32 GetNoteBySchue(clsSchues& rSchues, qint32 vDataType, qint32 lFaPos, qint32 lSchueIndex)
{
    auto s = rSchues.Item(lSchueIndex); // a place outside the list is reported there
    if (!s)
        return 0;
    if (vDataType == 1) {
        if (lFaPos == 1)
            return s->Zgn12Data()->NoDe();
        if (lFaPos == 2)
            return s->Zgn12Data()->NoMa();
        return 0;
    }
    return noteOfKind(*s, vDataType, lFaPos).value_or(0);
}

void SetNoteBySchue(clsSchues& rSchues, qint32 vDataType, qint32 lNewNote, qint32 lFaPos, qint32 lSchueIndex)
{
    auto s = rSchues.Item(lSchueIndex);
    if (!s)
        return;
    // The value is passed on as given; an unknown kind, or a position other than 1 and 2 in kind
    // 1, changes nothing.
    switch (vDataType) {
    case 1:
        if (lFaPos == 1)
            s->Zgn12Data()->setNoDe(lNewNote);
        else if (lFaPos == 2)
            s->Zgn12Data()->setNoMa(lNewNote);
        break;
    case 2:
        s->Zgn36Data()->setNote(lFaPos, lNewNote);
        break;
    case 3:
        s->ZgnHj311Data()->setNote(lFaPos, lNewNote);
        break;
    default:
        break;
    }
}

QString GetKlaFaHeader(bool vIsFaCombExistInKlaFas)
{
    return vIsFaCombExistInKlaFas ? QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:")
                                  : QStringLiteral("Leistungen in den einzelnen Fächern:");
}

QString GetGesNoteStrBySchue(clsKlaGesNos& rKlaGesNos, clsSchues& rSchues, qint32 vDataType,
                             qint32 sGesNoIndex, qint32 lSchueIndex)
{
    if (vDataType != 2 && vDataType != 3)
        return QString();
    auto def = rKlaGesNos.Item(sGesNoIndex);
    auto s = rSchues.Item(lSchueIndex);
    if (!def || !s)
        return QString();
    // Grade values times whole-number weights: the sum and the weight stay whole numbers.
    qint64 sum = 0;
    qint64 weight = 0;
    for (const auto& item : def->FaItems()->NewEnum()) {
        const qint32 v = *noteOfKind(*s, vDataType, item->FaPos());
        if (counts(v)) {
            // Weight is added only along with a counting grade, so ungraded subjects don't pull
            // the average: 200 with weight 2 and 300 with weight 1 give 700 and 3, shown as 2,3.
            sum += qint64(v) * item->Gew();
            weight += item->Gew();
        }
    }
    // Only a group's best, thus smallest, grade enters, once and with the group's weight; a group
    // without a counting grade adds neither sum nor weight.
    const auto bestOf = [&](clsKlaGesNoBerItems& group, qint32 gew) {
        if (gew <= 0)
            return;
        std::optional<qint32> best;
        for (qint32 i = 1; i <= group.Count(); ++i) {
            const qint32 v = *noteOfKind(*s, vDataType, group.ItemFaPos(i));
            if (counts(v) && (!best || v < *best))
                best = v;
        }
        if (best) {
            sum += qint64(*best) * gew;
            weight += gew;
        }
    };
    bestOf(*def->BerItems1(), def->BestOfGew1());
    bestOf(*def->BerItems2(), def->BestOfGew2());
    if (sum <= 0 || weight <= 0)
        return QString();
    // The average in ten-thousandths, sum·100/weight rounded half to even in whole numbers, then cut
    // to tenths: 2.6667 shows as 2,6, never rounded up to 2,7.
    const qint64 num = sum * 100;
    // Grade values already carry a factor of 100, so another 100 gives ten-thousandths: 200, 300
    // and 300 at weight 1 make 80000 / 3 = 26666, remainder 2, rounded to 26667.
    qint64 q = num / weight;
    const qint64 rem = num % weight;
    // Doubling the remainder compares it with half the weight without fractions; on an exact half,
    // an odd q moves up to the even number.
    if (2 * rem > weight || (2 * rem == weight && q % 2 != 0))
        ++q;
    // Rounding first matters near a full tenth: 2.99996 becomes 30000 and shows as 3,0, where
    // cutting alone would show 2,9.
    const qint64 tenths = q / 1000;
    return QString::number(tenths / 10) + QLocale().decimalPoint() + QString::number(tenths % 10);
}

} // namespace basNoten
