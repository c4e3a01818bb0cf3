#pragma once

#include "reportforms/common/ZgnPrintFrame.h"

#include <QString>

class Zgn12Sheet;
class clsKla;
class clsSchue;

// The landscape report card of class levels 1 and 2 from 2010/11: one A4 sheet laid sideways as two
// A5 halves. The left half carries the head, the class line, the pupil's name, behaviour and
// working; the right half learning, the grades (level 2, second half-year), notes and remarks tested
// together, date, signatures and the parents' line. Report texts are written in the rows they broke
// into on the sheet, never broken again.
class ZgnCard12_2010 {
public:
    // The school data the card prints.
    struct School {
        QString Schulname1;
        QString Schulname2;
        QString Schulname3;
        QString SNameFont = QStringLiteral("Arial");
        QString ZgnTitleFont = QStringLiteral("Arial");
        QString Schulleiter;
        qint32 SchulleiterGeschlecht = 0;
        qint32 SJahrFormat = 1;
    };

    ZgnCard12_2010(const Zgn12Sheet& form, School school);
    virtual ~ZgnCard12_2010() = default;

    // The school data read at the program's start.
    static School CurrentSchool();

    // The frame's run values for this form's class and options.
    ZgnPrintFrame::Run MakeRun() const;
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    // Draws the card of the pupil at a position of the class's navigation order.
    void Draw(ZgnPrintFrame& frame, qint32 position) const;

protected:
    virtual void ClassLine(ZgnPrintFrame& frame, int H, int labelBottom) const;
    virtual void NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, int d, int e, double rowHeight) const;
    virtual void GradeRow(ZgnPrintFrame& frame, clsSchue& schue, int d) const;
    // The y of the parents' label.
    virtual int ParentsY() const;
    // "Schulleiter"/"Klassenlehrer" with the gender ending and the name on the next row.
    QString HeadCaption() const;
    QString ClassTeacherCaption() const;
    // A grade's text, one blank for none, so an underline still has a row to stand under.
    QString GradeText(qint32 note) const;

    const Zgn12Sheet& m_form;
    clsKla& m_kla;
    School m_school;
};
