#pragma once

#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level12/print/Card12Geometry.h"

#include <QString>

class Zgn12Sheet;
class clsKla;
class clsSchue;
class clsZgn12Data;

// The landscape report card of class levels 1 and 2 from 2010/11: one A4 sheet laid sideways as two
// A5 halves. The left half carries the head, the class line, the pupil's name, behaviour and
// working; the right half learning, the grades (level 2, second half-year), notes and remarks tested
// together, date, signatures and the parents' line. Report texts are written in the rows they broke
// into on the sheet, never broken again. Every number comes from the landscape card geometry.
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
    using Geo = Card12Geometry::Landscape;

    virtual void ClassLine(ZgnPrintFrame& frame, const Geo& g, int labelBottom) const;
    virtual void NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const;
    virtual void GradeRow(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const;

    // The stored box heights as the sheet shows them (heights beyond what the dividers can store
    // are clamped): behaviour in mm and how far learning moves (0.1 mm, 0 at the default height).
    qint32 ShownVerh(const clsZgn12Data& data) const;
    qint32 LernShift(const clsZgn12Data& data, bool gradeRow) const;
    // "Schulleiter"/"Klassenlehrer" with the gender ending and the name on the next row.
    QString HeadCaption() const;
    QString ClassTeacherCaption() const;
    // A grade's text, one blank for none, so an underline still has a row to stand under.
    QString GradeText(qint32 note) const;
    // The two grades in the grade-data font and the class's alignment, at the y aligned to the label
    // that ended at labelBottom, each underlined over its own box when the class asks for it.
    void WriteGrades(ZgnPrintFrame& frame, clsSchue& schue, int labelBottom, int deX, int deX2, int maX,
                     int maX2) const;
    // The print rows of a note, one blank when empty; a text that cannot be read is listed and
    // printed blank.
    static QString NoteRows(ZgnPrintFrame& frame, const QString& stored, const QString& field);
    // Notes and remarks from y, tested together: the remarks follow the notes gap below them and
    // both must end by bottom, counting the rows the write box (valueX to x2) breaks them into. One
    // line "Hinweise / Bemerkungen" and both texts red when they do not; the labels stay black.
    void JointNotes(ZgnPrintFrame& frame, clsSchue& schue, int labelX, int y, int valueX, int x2, int gap,
                    int bottom) const;

    const Zgn12Sheet& m_form;
    clsKla& m_kla;
    School m_school;
};
