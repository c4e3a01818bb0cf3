#pragma once

#include <QString>

class clsSchues;
class clsKlaGesNos;

// The grade operations of a class: a grade value as text in a notation style, a grade value
// changed by a key typed in a grade field, the grade of one subject position of one pupil, the
// place and heading of the printed subject grades, and a pupil's grade average. The class's members
// of these names call them with the class's own settings.
//
// A grade value: 0 none; 10-60 a mark ("-", "--", "---", "*)", "**)", "***)" by the tens digit);
// 100·g the whole grade g (1-6); 100·g+25 g with minus; 100·g+50 between g and g+1; 100·g+75 g+1
// with plus. A smaller value is a better grade.
namespace basNoten {

// The text of grade value vNote in notation style vStyle (0-9; see the table of the styles in the
// source); empty for values that the style does not name.
QString GetNoStr(qint32 vNote, qint32 vStyle);
inline QString GetNotenTextFormated(qint32 vNote, qint32 vFormat)
{
    return GetNoStr(vNote, vFormat);
}

// The new grade value after a key (its character code in Tascii) in a grade field of a class of
// notation style vNoBezArt; styles above 2 have the minus, between and plus steps. The key is always
// consumed (Tascii is 0 afterwards); only a key that means nothing here beeps.
qint32 GetNewNote(qint32 vOldNote, qint16& Tascii, qint32 vNoBezArt);

// The top of a subject's grade field on the printed page (0.1 mm), from the top of its label,
// corrected for the label font size and the grade font size (points).
qint32 GetZgnNotenYPosByLabel(qint32 vFachLabelTop, double vZgnLablesFontSize, double vFasNosFontSize);

// The grade of subject position lFaPos of the pupil at place lSchueIndex of the navigation order,
// by the class's report kind vDataType: kind 1 has German at position 1 and mathematics at 2 only.
qint32 GetNoteBySchue(clsSchues& rSchues, qint32 vDataType, qint32 lFaPos, qint32 lSchueIndex);
void SetNoteBySchue(clsSchues& rSchues, qint32 vDataType, qint32 lNewNote, qint32 lFaPos, qint32 lSchueIndex);

// The heading of the subject grades.
QString GetKlaFaHeader(bool vIsFaCombExistInKlaFas);

// The average of definition sGesNoIndex for the pupil at place lSchueIndex, one decimal with the
// locale's decimal sign, cut (not rounded) after the exact quotient was rounded to four decimals;
// empty when nothing counts and for report kind 1.
QString GetGesNoteStrBySchue(clsKlaGesNos& rKlaGesNos, clsSchues& rSchues, qint32 vDataType,
                             qint32 sGesNoIndex, qint32 lSchueIndex);

} // namespace basNoten
