#pragma once

#include "platform/print/TextFit.h"

#include <QString>
#include <functional>
#include <memory>

class PrintEngine;
class clsKla;
class clsSettingsOpt;

// The frame of every report-card print: page set-up, the pupil loop, the header block and fonts,
// labels and values, report texts tested against their boxes, the coat of arms, the draft mark, the
// placement of each card (by default a new page after every card but the last) and the end of a run
// (preview, refusal with the list of faulty fields, or print).
//
// A form's PrintZgn fills the run's values from its class, the school data and the settings, and
// hands the frame its card: a function that draws the card of one pupil with the frame's helpers.
// The values that differ from card to card (header places, draft mark) are sets of their own; the
// class level 1-2 cards use one set, the class level 3-4 cards another.
class ZgnPrintFrame {
public:
    // Where the frame's helpers draw: the engine itself, or a writer that puts the card somewhere
    // else on the sheet (a half of a landscape sheet, upside down). Coordinates are the card's.
    class Output {
    public:
        virtual ~Output() = default;
        // Writes a text and returns its bottom in the card's coordinates.
        virtual int WriteText(int x, int y, int x2, int y2, const QString& text) = 0;
        // A line; a horizontal line's bottom is its y.
        virtual void DrawLine(int x, int y, int x2, int y2) = 0;
        // The bottom of the last text or line, in the card's coordinates.
        virtual int LastBottom() const = 0;
    };

    // The header block of a card: country line, school name with its rule and caption, title.
    struct HeaderValues {
        int X = 0;  // left edge of every element
        int X2 = 0; // right edge (a negative value is a width)
        int CountryY = 100;
        int CountryHeight = -1; // -1: as the text needs
        // Top of the school name for one line, with line 2, with line 3 (line 3 decides).
        int SchoolTop1 = 200;
        int SchoolTop2 = 180;
        int SchoolTop3 = 160;
        int RuleOffset = 0; // the rule lies this far below the school name's bottom
        // The caption "Name der Schule" at (X, rule + CaptionDy, CaptionX2, CaptionY2).
        int CaptionDy = 5;
        int CaptionX2 = -300;
        int CaptionY2 = -30;
        // Top of the title of one line and of two lines; when TitleBelowRule is not 0, the title
        // stands that far below the rule instead.
        int TitleTop1 = 440;
        int TitleTop2 = 400;
        int TitleBelowRule = 0;

        // The class level 1-2 cards: landscape between H and R (school name at 200/180/160, title
        // at 440/400), portrait (school name at 160, title 60 below the rule).
        static HeaderValues Level12(bool landscape, int H, int R, int countryHeight = -1);
        // The class level 3-4 cards: country line at 80, school name at 150/130/110, caption of the
        // given box, title at 370/350.
        static HeaderValues Level34(int X, int X2, int captionX2 = -200, int captionY2 = -1);
    };

    // After a card: starts a new page or not, and gives the position of the next card (a position
    // after the run's last ends it). last says whether the card's position is the run's last.
    using Placement = std::function<qint32(ZgnPrintFrame& frame, qint32 position, bool last)>;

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
        // The draft mark's box (DraftY2 -1: as high as the letters), size and alignment (0 left, 1
        // right, 2 centred).
        int DraftX = 1310;
        int DraftY = 800;
        int DraftX2 = 1660;
        int DraftY2 = 1300;
        int DraftFontSize = 16;
        int DraftAlign = 2;
        // The coat of arms: a picture file, or empty for none.
        QString WappenFile;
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
    // The same with the given options (none: no country line, no coat of arms): the header option
    // and, when its option is not 0, the coat of arms file.
    static Run ReadRun(const QString& formName, const clsKla& kla, bool landscape,
                       const clsSettingsOpt* options);

    // Lays out the cards of the positions start..end and previews them, or prints them unless a text
    // overflowed. A range without a card says so and neither previews nor prints. A failure ends the
    // run through the central error handler; nothing is then shown or printed.
    void PrintZgn(qint32 start, qint32 end, bool preview, bool vorab, const Card& card);
    // Lays out count blank forms (positions 1..count) and previews or prints them: no error list, no
    // draft mark. Without a form to draw it says so and neither previews nor prints. Failures are
    // reported under "PrintZgnEmpty". PupilAt may be left empty.
    void PrintZgnEmpty(qint32 count, bool preview, const Card& card);

    // The step after each card; none restores the default, NewPageUnlessLast.
    void SetPlacement(Placement placement) { m_placement = std::move(placement); }
    static qint32 NewPageUnlessLast(ZgnPrintFrame& frame, qint32 position, bool last);
    // Where the helpers draw from now on; none: the engine.
    void SetOutput(Output* output) { m_output = output; }
    Output& Out() const;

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
    void SetFont(const QString& name, double size, bool bold);
    void SetLabelFont();
    void SetTextFont();

    // The header block of the class level 1-2 cards between the edges H and R: country line, school
    // name with its line and caption, and the title. Landscape cards place the school name at 200,
    // 180 or 160 by its lines and the title at 440 or 400; portrait cards the school name at 160 and
    // the title 60 below the line under it. The country line takes the given height (-1: as it needs).
    void WriteHeader(int H, int R, int countryHeight = -1);
    // The header block of the given values with the given title lines (the second may be empty).
    // Returns the bottom of the title.
    int WriteHeader(const HeaderValues& values, const QString& title1, const QString& title2);

    // A label in the label font; returns LastBottom after it. A label of one row as high as it
    // needs is written as WriteRow writes it, with the room given there.
    int WriteLabel(int x, int y, int x2, int y2, const QString& text, int room = 0);
    // A label or a value of one row (a name, the class designation, the school year) in the font
    // selected, in the box from x to x2 (a negative x2 is a width) at y, and its bottom. When it does
    // not fit the box's width at that size it takes the largest size, in half-point steps down to
    // 6 pt, at which it fits: on the same baseline, with the bottom of a row at the selected size,
    // so what is aligned to it stays in place. A room (0.1 mm) narrower than the box is the width it
    // must fit (the value that follows it starts there); a box without a width (x2 -1) takes room as
    // its width and is as wide as the text. Even at 6 pt too long, it is written at 6 pt, cut to its
    // one row, in red, and listed under the field's name (a blank form has no list). A box without
    // a width and room is written as given, and so is a text with a line feed unless a height is
    // given.
    // A height (0.1 mm; the subject row distance) makes it a subject label that must stand within
    // it: a label too long for its one row breaks between words onto more rows, as a label with a
    // second row (religion with the denomination) has them, and all rows shrink together until they
    // stand within the height, as low as it lets them but never below the first row's baseline. Too
    // long even at 6 pt, each row shows what its first row holds, cut at the height, in red, and the
    // card is listed.
    int WriteRow(int x, int y, int x2, const QString& text, const QString& fieldName, int room = 0,
                 int height = 0);
    // A value of one row (the class designation) in a box width wide at (x, y) that grows up to room
    // (0.1 mm, to the next label) when the text needs more at the size selected; only a text longer
    // than room shrinks, as WriteRow shrinks it. Where the field may grow downwards (a height above
    // 0, to the next row), a value too long even at 6 pt breaks between words onto rows within it
    // as a subject label does. Returns how far the box grew, so the value's line can grow with it.
    int WriteValue(int x, int y, int width, int room, const QString& text, const QString& fieldName,
                   int height = 0);
    // The size at which each row of the text stands on one row of the width in the font selected:
    // the selected size, or the largest one below it in half-point steps down to 6 pt; 0 when not
    // even 6 pt fits. With a height above 0 the rows may also break between words, never inside one,
    // so long as they all stand within the height (one row always does). The one fitting rule of the
    // program (print::TextFit), without hyphenation: a card's words stay whole.
    double OneRowSize(const QString& text, int width, int height = 0) const;
    // The field a pupil row is listed under: its label, "Geburtsort" for the birth place's two rows
    // ("in" and the unlabelled second row).
    static QString RowFieldName(const QString& label);
    // "Gesehen! Erziehungsberechtigte/r:" in the label font, in the box from x to x2 (a negative x2
    // is a width) and y2 as WriteLabel takes them, at a size that ends it 2 mm before the parents'
    // line starts at lineX. Returns its bottom.
    int WriteParentsLabel(int x, int y, int x2, int y2, int lineX);
    // A card whose subject rows run past its foot: the rows that fit are printed, the card is listed.
    void AddSubjectsOverflow();
    // The y of a value written after a label: LastBottom − 1.065 L + 1.065 S − (4 S + 2), rounded
    // half to even (L the label size, S the value's size).
    static int LabelAlignedY(int lastBottom, int labelSize, int valueSize);
    // A line under the value just written, from x to x2 (a negative x2 is a length).
    void Underline(int x, int x2);
    // Horizontal guide lines from x1 to x2 at start, start + d, ... while not below limit (a line
    // exactly on the limit is drawn); none for d of 0 or less.
    void GuideLines(int x1, int start, int limit, int x2, int d);
    // The ending of "Schulleiter" and "Klassenlehrer" by gender code: nothing for 1 (male), "in" for
    // 2 (female), "/in" for every other code.
    static QString GenderSuffix(int code);

    // The row height of the pupil's report texts: ten one-blank rows in the text font, measured,
    // made whole and divided by ten. Measured once per card, before its first report text.
    double MeasureRowHeight();
    // The height print rows need in a write box from x to x2 (a negative x2 is a width): the larger
    // of their own rows and the rows the box breaks them into, in the text font selected.
    double NeededHeight(int x, int y, int x2, const QString& rows);
    // A report text in its box: the stored rows as they broke on screen, tested against the box
    // height (0.1 mm, possibly with a fraction; a negative one is no room). A text that needs more is
    // listed and written in red, cut off at the box's bottom; one that cannot be read is listed and
    // not written.
    void WriteZgnText(int x, int y, int x2, int y2, const QString& storedText, double boxHeight,
                      const QString& fieldName);

    // The draft mark "ENTWURF", one letter a row, in the run's box, size and alignment.
    void DrawDraftMark();

    // The run's coat of arms with its own size at (x, y), unframed. An empty file name draws
    // nothing; a file that is missing or no readable picture is left out, and the first run of the
    // program that meets it says so, before its preview, refusal or print.
    void DrawWappen(int x, int y);
    // The message names the file by its name alone: its folder means nothing to a teacher.
    static QString WappenMissingText(const QString& file);
    // Its first sentence alone, which the coat-of-arms settings show beside the choice.
    static QString WappenMissingLine(const QString& file);

    // The preview zoom that shows the whole sheet on a screen of the given size in twips.
    static double PreviewZoom(double screenWidth, double screenHeight, bool landscape);

    static QString GetTooMuchTextMsg(const Pupil& pupil, const QString& fieldName);
    static QString GetUnreadableTextMsg(const Pupil& pupil, const QString& fieldName);

private:
    void run(qint32 start, qint32 end, bool preview, bool vorab, const Card& card, const QString& operation);
    void setUpPage();
    // The text fitted as OneRowSize fits it.
    print::TextFit fitRow(const QString& text, int width, int height) const;
    // The lines of the school name or the title, each on its one row, at y; their bottom.
    int writeLines(const HeaderValues& values, int y, const QString& text, const QString& fieldName);
    void tellWappenMissing();

    PrintEngine& m_vpe;
    Run m_run;
    Pupil m_pupil;
    QString m_errors;
    double m_rowHeight = -1;
    Placement m_placement;
    Output* m_output = nullptr;
    std::unique_ptr<Output> m_engineOutput;
    // The coat of arms: 0 not yet asked for in this run, 1 drawn, -1 missing.
    int m_wappen = 0;
    // A run of blank forms: nothing is listed.
    bool m_blankRun = false;
};
