#pragma once

#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/print/Card34LandscapeGeometry.h"

#include <QString>
#include <optional>

class clsKla;
class clsSchue;
class clsSettingsOpt;
struct ZgnBlankOptions;

// What the landscape report cards of class levels 3 and 4 share, filled and blank: the run's values,
// the header, the class and pupil rows, the subject rows, the grade legend, the right half with its
// text areas or guide lines, and the signatures. Each card (class-3 year report, class-4 report,
// and their blank forms) draws its page from these pieces in its own order.
class Card34Landscape {
public:
    // The class, the program options (none: no country line and no coat of arms) and the form's
    // name, under which failures are reported.
    Card34Landscape(clsKla& kla, const clsSettingsOpt* options, QString formName);
    virtual ~Card34Landscape() = default;

    // The frame's values of a run: landscape, the draft mark in the top left corner (12 pt, left),
    // the coat of arms of the options, the pupils of the class with their report-text size.
    ZgnPrintFrame::Run MakeRun() const;
    const Card34LandscapeGeometry& Geometry() const { return m_g; }

    static QString BeurtHeading();
    static QString LeavingSentence();
    // The grade legend after the subject heading: with the abbreviations on a year report, without
    // them on a leaving certificate; a class with combined subjects puts fewer grades on line 1.
    static QString LegendText(bool leaving, bool combined);
    // How far the assessment box is taller than its default of 111 mm (0.1 mm), from the stored
    // height as the report form shows it (7 to 124 mm).
    static int BeurtDelta(float textBeurtHeight);

protected:
    // The pupil at a position of the class's order; a missing one fails the run.
    clsSchue& PupilAt(qint32 position) const;

    // The header with the given title lines; a blank form's caption runs to the half's edge.
    void Header(ZgnPrintFrame& frame, const QString& title1, const QString& title2, bool blank) const;
    // "Klasse" and "Schuljahr" on the class row with their values (when written) and lines.
    void ClassRow(ZgnPrintFrame& frame, bool writeValues, bool underline) const;
    // A label at the left edge and its value in the data column on the label's baseline, in the
    // name font; the line under it at the value's bottom, or the label's when there is no value.
    void PupilRow(ZgnPrintFrame& frame, int y, const QString& label, const std::optional<QString>& value,
                  bool underline) const;
    void SubjectHeading(ZgnPrintFrame& frame, int y) const;

    // The subject rows from base. konfLine: the religion label may take the denomination (of the
    // pupil, or the placeholder on a blank form). A filled card writes the pupil's grades by the
    // class's grade rule; a blank form writes one blank in each grade place with its line.
    struct Rows {
        int Base = Card34LandscapeGeometry::YearRowsBase;
        clsSchue* Pupil = nullptr;
        bool Filled = true;
        bool KonfLine = true;
    };
    void SubjectRows(ZgnPrintFrame& frame, const Rows& rows) const;
    // "Notenstufen:" and the legend in small print; the heights of their boxes (-1: as needed).
    void Legend(ZgnPrintFrame& frame, bool leaving, int labelHeight, int legendHeight) const;

    // The right half of a filled card: assessment and remarks in their boxes, the date.
    void RightHalf(ZgnPrintFrame& frame, clsSchue& pupil) const;
    // The right half of a blank form: guide lines as asked, the date when asked.
    void BlankRightHalf(ZgnPrintFrame& frame, const ZgnBlankOptions& options) const;
    // Signature lines and captions, the seal, the parents' line.
    void Signatures(ZgnPrintFrame& frame) const;

    // "Bemerkungen:" reaches to the remarks column: in 25 mm it breaks inside the word at label size
    // 12, and the remarks, which start at its bottom, move a row down towards the date.
    int RemarksLabelWidth() const { return m_g.B0 - m_g.T0; }
    // The assessment box's top below the heading's rule when the rule reaches the box.
    static constexpr int BeurtBelowRule = 10;

    // The data font at a size with a bold flag.
    void DataFont(ZgnPrintFrame& frame, int size, bool bold) const;
    // One blank for an empty value, so its line has a bottom to stand on.
    static QString OrBlank(const QString& value);

    clsKla& m_kla;
    const clsSettingsOpt* m_options;
    QString m_formName;
    Card34LandscapeGeometry m_g;
};
