#pragma once

#include <QString>
#include <functional>

class PrintEngine;
class clsKla;

// The frame of every report-card print: page set-up, the pupil loop, the header block and fonts of the
// class level 1-2 cards, labels and values, report texts tested against their boxes, the draft mark,
// page breaks and the end of a run (preview, refusal with the list of faulty fields, or print).
//
// A form's PrintZgn fills the run's values from its class, the school data and the settings, and
// hands the frame its card: a function that draws the card of one pupil with the frame's helpers.
class ZgnPrintFrame {
public:
    // A pupil as the frame needs it: the names for the error list and the size of the report texts.
    struct Pupil {
        QString Vorname;
        QString Name;
        int ZgnTexteFontSize = 10;
    };

    // The values of a run, read once at its start.
    struct Run {
        QString FormName; // failures are reported under it, with "PrintZgn"
        bool Landscape = true;
        int RandAussen = 0; // the class's outer margin in mm
        int LablesFontSize = 10;
        QString ZgnTexteFont = QStringLiteral("Arial");
        // School name and title of the header block.
        QString Schulname1;
        QString Schulname2;
        QString Schulname3;
        QString SNameFont = QStringLiteral("Arial");
        int SNameFontSize = 14;
        bool SNameFontBold = false;
        QString ZgnTitle1;
        QString ZgnTitle2;
        QString ZgnTitleFont = QStringLiteral("Arial");
        int ZgnTitleFontSize = 16;
        bool ZgnTitleFontBold = true;
        // The country line: none for option 0.
        int HeaderCountryOption = 0;
        QString HeaderCountryText;
        // The draft mark's box and size.
        int DraftX = 1310;
        int DraftY = 800;
        int DraftX2 = 1660;
        int DraftY2 = 1300;
        int DraftFontSize = 16;
        // The screen in twips, for the preview zoom.
        double ScreenWidth = 0;
        double ScreenHeight = 0;
        // The pupil at a 1-based position of the class's list; a position outside it fails.
        std::function<Pupil(qint32 position)> PupilAt;
    };

    // Draws the card of the pupil at a position (the frame's header, draft mark and page break are
    // the frame's own).
    using Card = std::function<void(ZgnPrintFrame& frame, qint32 position)>;

    ZgnPrintFrame(PrintEngine& vpe, Run run);

    // The run's values of a form's class: its fonts, titles and margin, the school data read at
    // start, the header option of the settings and the screen size. The form adds PupilAt and, on
    // cards that differ, the draft mark's box.
    static Run ReadRun(const QString& formName, const clsKla& kla, bool landscape);

    // Lays out the cards of the positions start..end and previews them, or prints them unless a text
    // overflowed. A range without a card says so and neither previews nor prints. A failure ends the
    // run through the central error handler; nothing is then shown or printed.
    void PrintZgn(qint32 start, qint32 end, bool preview, bool vorab, const Card& card);
    // Lays out count blank forms (positions 1..count) and previews or prints them: no error list, no
    // draft mark. Without a form to draw it says so and neither previews nor prints. Failures are
    // reported under "PrintZgnEmpty". PupilAt may be left empty.
    void PrintZgnEmpty(qint32 count, bool preview, const Card& card);

    PrintEngine& VPE() const { return m_vpe; }
    const Run& RunValues() const { return m_run; }
    const Pupil& CurrentPupil() const { return m_pupil; }
    // The landscape card's left edge of the left half and right edge of the right half.
    int X0() const { return 10 * m_run.RandAussen; }
    int W() const { return 2970 - 10 * m_run.RandAussen; }
    // The error list so far: one line per faulty field, each ending in a line feed.
    const QString& Errors() const { return m_errors; }
    // Adds a line of the card's own tests (one made by GetTooMuchTextMsg or GetUnreadableTextMsg).
    void AddError(const QString& line) { m_errors += line; }

    // Fonts: SetFont then Bold.
    void SetFont(const QString& name, int size, bool bold);
    void SetLabelFont();
    void SetTextFont();

    // The header block of the class level 1-2 cards between the edges H and R: country line, school
    // name with its line and caption, and the title. Landscape cards place the school name at 200,
    // 180 or 160 by its lines and the title at 440 or 400; portrait cards the school name at 160 and
    // the title 60 below the line under it. The country line takes the given height (-1: as it needs).
    void WriteHeader(int H, int R, int countryHeight = -1);

    // A label in the label font; returns LastBottom after it.
    int WriteLabel(int x, int y, int x2, int y2, const QString& text);
    // The y of a value written after a label: LastBottom − 1.065 L + 1.065 S − (4 S + 2), rounded
    // half to even (L the label size, S the value's size).
    static int LabelAlignedY(int lastBottom, int labelSize, int valueSize);
    // A line under the value just written, from x to x2 (a negative x2 is a length).
    void Underline(int x, int x2);

    // The row height of the pupil's report texts: ten one-blank rows in the text font, measured,
    // made whole and divided by ten. Measured once per card, before its first report text.
    double MeasureRowHeight();
    // The height print rows need in a write box from x to x2 (a negative x2 is a width): the larger
    // of their own rows and the rows the box breaks them into, in the text font selected.
    double NeededHeight(int x, int y, int x2, const QString& rows);
    // A report text in its box: the stored rows as they broke on screen, tested against the box
    // height (0.1 mm; a negative one is no room). A text that needs more is written in red and
    // listed; one that cannot be read is listed and not written.
    void WriteZgnText(int x, int y, int x2, int y2, const QString& storedText, int boxHeight,
                      const QString& fieldName);

    // The draft mark "ENTWURF", one letter a row, centred in the run's box.
    void DrawDraftMark();

    // The preview zoom that shows the whole sheet on a screen of the given size in twips.
    static double PreviewZoom(double screenWidth, double screenHeight, bool landscape);

    static QString GetTooMuchTextMsg(const Pupil& pupil, const QString& fieldName);
    static QString GetUnreadableTextMsg(const Pupil& pupil, const QString& fieldName);

private:
    void run(qint32 start, qint32 end, bool preview, bool vorab, const Card& card, const QString& operation);
    void setUpPage();

    PrintEngine& m_vpe;
    Run m_run;
    Pupil m_pupil;
    QString m_errors;
    double m_rowHeight = -1;
};
