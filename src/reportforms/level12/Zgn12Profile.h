#pragma once

#include <QString>

class clsZgn12Data;

// What sets one report form of class levels 1-2 apart from the others on the shared sheet: its
// design places (twips), the widths of its areas at outer margin 0, the stored height pair it reads
// and writes with their defaults and the ranges its dividers can store, and the rules by which the
// grade row, the notes and the remarks follow. Pure data; the sheet and the form run one chain for
// every profile.
struct Zgn12Profile {
    struct Place {
        double l, t, w, h;
    };

    QString formName;
    double formWidth = 0; // design size of the window
    double formHeight = 0;
    Place fenster, paper;
    Place laVerhalten, laMitarbeit, laLernen, laDeutsch, laMathematik, laHinweise, laBemerkungen;
    Place hed[5];
    Place div1, div2;
    Place edDeutsch, edMathematik;

    // Area widths at outer margin 0 in mm: behaviour, working and learning (wide), notes and
    // remarks (narrow), each with its text line behind a 1-cm left margin.
    double wideMm = 0, wideLineMm = 0, narrowMm = 0, narrowLineMm = 0;
    // The area whose right edge (plus 120 twips) gives the sheet's width.
    int sheetWidthArea = 0;

    // Portrait forms read and write the A4 height pair, landscape forms the other.
    bool portrait = false;
    int defaultVerh = 35;
    int defaultLern = 75;
    // Screen height of behaviour plus working (mm, stored values).
    int verhPlusArb = 105;
    // What the dividers can store: behaviour up to verhMax, learning up to lernMax (with the grade
    // row lernMaxGrades); never below 7.
    int verhMax = 98;
    int lernMax = 111;
    int lernMaxGrades = 103;
    // The rules before 2010/11: the grade row stands in both half-years of level 2 (greyed in the
    // first), the notes take what learning leaves of notesSum (level 2 notesSumGrades), the second
    // divider moves the notes alone and the remarks keep their height (remarksMm when not 0).
    // From 2010/11 the grade row is level 2, half-year 2 only; on the landscape sheet notes and
    // remarks split the rest of the half, on the portrait one each is (notesSum - L) / 2 mm, with
    // the grade row (notesSumGrades - L) / 2, rounded half to even.
    bool before2010 = false;
    int notesSum = 0;
    int notesSumGrades = 0;
    double remarksMm = 0;

    // The box height of the notes (mm) for a learning height, where the notes follow it.
    qint32 NotesMm(qint32 lern, bool withGrades) const;

    qint32 ClampVerh(qint32 mm) const;
    qint32 ClampLern(qint32 mm, bool withGrades) const;
    qint32 StoredVerh(const clsZgn12Data& data) const;
    qint32 StoredLern(const clsZgn12Data& data) const;
    void SetStored(clsZgn12Data& data, qint32 verh, qint32 lern) const;

    // The report form of class levels 1-2 from 2010/11 on the landscape sheet.
    static const Zgn12Profile& Landscape2010() { return Of(Form::Landscape2010); }
    // The same on one portrait A4 sheet.
    static const Zgn12Profile& Portrait2010() { return Of(Form::Portrait2010); }
    // The forms before 2010/11 on the same two sheets.
    static const Zgn12Profile& Landscape() { return Of(Form::Landscape); }
    static const Zgn12Profile& Portrait() { return Of(Form::Portrait); }

private:
    enum class Form { Landscape2010, Portrait2010, Landscape, Portrait };
    static const Zgn12Profile& Of(Form form);
};
