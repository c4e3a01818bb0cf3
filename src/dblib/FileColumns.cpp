#include "dblib/FileColumns.h"

#include "dblib/DBFileCheck.h"
#include "dblib/TextKinds.h"
#include "dblib/TextValues.h"
#include "dblib/basDBSchema.h"

#include <algorithm>

namespace FileColumns {

namespace {

using H = Holds;

constexpr qint64 MaxId = 2147483647;

// The limits and where they come from. The schema declares no sizes (every text is TEXT), so each
// text's limit is the typing limit of the field that edits it; where no field limits typing, what
// the card it is printed on can take.
constexpr qint64 ClassName = 15;    // the class's designation (new class, class settings)
constexpr qint64 Teacher = 30;      // class teacher, head teacher
constexpr qint64 DateText = 25;     // the date of the reports, a pupil's date of birth
constexpr qint64 Title = 100;       // report titles (class settings, class standards)
constexpr qint64 SchoolName = 50;   // the three lines of the school's name
constexpr qint64 Subject = 100;     // a subject's designation and its addition
constexpr qint64 Surname = 40;      // pupil list and report sheet
constexpr qint64 FirstName = 30;    // pupil list and report sheet
constexpr qint64 Place = 50;        // place of birth, both lines
constexpr qint64 AverageName = 50;  // a grade average's designation
constexpr qint64 AverageNote = 255; // its description: 255, a line break counting twice
constexpr qint64 Criterion = 100;   // the criterion dialog of the text bank
constexpr qint64 Wording = 255;     // a proposal's wording (text-proposal dialogs)
// No field limits a font family's name: the font lists offer the names the system has, far shorter.
constexpr qint64 FontName = 100;
// The denomination list is editable without a limit; it prints on the pupil's line of the card as
// the place of birth does.
constexpr qint64 Denomination = 50;
// A pupil's or average's ID: a GUID in braces.
constexpr qint64 Guid = 38;
// A list of up to 20 subject positions or weights of up to 9 digits, with their colons.
constexpr qint64 NumberList = 200;
// A user's name and the hash of her password (a libsodium string, about 100 characters).
constexpr qint64 UserText = 255;
// A report text has no typing limit: its box holds less than a page, at most about 10,000
// characters at the smallest size (8 points). It is stored as RTF (StoredText): each laid-out row a
// group "{\cf1 ...}" with "{\par}" after a paragraph, each character at most 8 ("\u12345?"), so no
// text the program stores reaches 100,000 characters.
constexpr qint64 ReportText = 100000;

// Numbers as the dialogs offer them.
// Grades: 0 for none, else 100 (1) to 600 (6) in steps of 25.
constexpr qint64 MaxGrade = 600;
// Font sizes: the report-font dialog offers 8 to 20 points (field labels 8 to 12), the menu of the
// report texts 8 to 16.
// Outer margin: 0 (none, half-year information) up to 30 mm (A4's largest step).
constexpr qint64 MaxMargin = 30;
// Distance of subject rows: the stepper's 6.0 to 20.0 mm in tenths, 0 where a class level has none.
constexpr qint64 MaxFasDist = 200;
// Heights of text boxes on a card, in millimetres: none is taller than an A4 page.
constexpr qint64 MaxHeight = 297;

// Table and column names as UTF-8 ("Fächernoten_Align").
using Name = QAnyStringView;

Column name(Name table, Name column, qint64 most)
{
    return {table.toString(), column.toString(), H::Name, 0, most};
}
Column text(Name table, Name column, qint64 most)
{
    return {table.toString(), column.toString(), H::Text, 0, most};
}
Column whole(Name table, Name column, qint64 least, qint64 most, bool required = false,
             const QString& beyond = {})
{
    return {table.toString(), column.toString(), H::Whole, least, most, required, beyond};
}
Column real(Name table, Name column, qint64 least, qint64 most)
{
    return {table.toString(), column.toString(), H::Real, least, most};
}
Column flag(Name table, Name column)
{
    return {table.toString(), column.toString(), H::Flag};
}
Column id(Name table, Name column)
{
    return whole(table, column, 1, MaxId);
}

// The layout of a report that a class and the class standards share.
QList<Column> layout(Name t)
{
    return {name(t, "ZgnTitle1", Title), name(t, "ZgnTitle2", Title), name(t, "ZgnTitleNv1", Title),
            name(t, "ZgnTitleNv2", Title), name(t, "ZgnTexteFont", FontName),
            real(t, "Klassenkennung_Schriftgröße", 8, 20), flag(t, "Klassenkennung_Fettschrift"),
            real(t, "Fächernoten_Schriftgröße", 8, 20), flag(t, "Fächernoten_Fettschrift"),
            // Left, centred, right.
            whole(t, "Fächernoten_Align", 0, 2), real(t, "Namen_Schriftgröße", 8, 20),
            flag(t, "Namen_Fettschrift"),
            // None, long or short words, and the seven styles of grade steps (3 to 9).
            whole(t, "Notenbezeichnungsart", 0, 9), real(t, "FormularLabels_Fontsize", 8, 12),
            // A5 or A4.
            whole(t, "PapierFormat", 0, 1),
            // No punching, inner, outer.
            whole(t, "Lochung_Typ", 0, 2), whole(t, "Rand_Aussen", 0, MaxMargin),
            whole(t, "FasDist", 0, MaxFasDist), real(t, "SNameFontSize", 8, 20), flag(t, "SNameFontBold"),
            real(t, "ZgnTitleFontSize", 8, 20), flag(t, "ZgnTitleFontBold"), flag(t, "ULKlaDaten"),
            flag(t, "ULSchueDaten"), flag(t, "ULNoDaten"), flag(t, "ULDate")};
}

QList<Column> grades(Name t, int last)
{
    QList<Column> columns;
    for (int p = 1; p <= last; ++p)
        columns.append(whole(t, QStringLiteral("No%1").arg(p), 0, MaxGrade));
    return columns;
}

QList<Column> exchange()
{
    // Both years in full, the second the one after the first: 20132014.
    const QString schoolYear = QStringLiteral("NOT (%1 / 10000 BETWEEN 1900 AND 9998 AND %1 % 10000 = %1 / "
                                              "10000 + 1)");
    QList<Column> c{whole("tbDBVer", "MajorVer", 0, 99), whole("tbDBVer", "MinorVer", 0, 99),
                    name("tbSchule", "Schulname1", SchoolName), name("tbSchule", "Schulname2", SchoolName),
                    name("tbSchule", "Schulname3", SchoolName), name("tbSchule", "Schulleiter", Teacher),
                    // Not given, a woman, a man.
                    whole("tbSchule", "Schulleiter_Geschlecht", 0, 2),
                    whole("tbSchule", "Klassenlehrer_Geschlecht", 0, 2),
                    name("tbSchule", "SNameFont", FontName), name("tbSchule", "ZgnTitleFont", FontName),
                    // The five forms of the school year the layout dialog offers.
                    whole("tbSchule", "SJahrFormat", 1, 5), flag("tbSchule", "IsFaCombExistInKlaSt3"),
                    flag("tbSchule", "IsFaCombExistInKlaSt4")};
    c += {id("tbKlas", "Klassen_ID"), name("tbKlas", "Klassenbezeichnung", ClassName),
          whole("tbKlas", "KlaSt", 1, 4, true),
          whole("tbKlas", "Schuljahr", 19001901, 99989999, true, schoolYear),
          whole("tbKlas", "Halbjahr", 1, 2, true)};
    const QList<Column> klas = layout("tbKlas");
    // The class's columns in the schema's order: the layout, with the date and the teacher among it.
    for (const Column& l : klas) {
        c.append(l);
        if (l.column == QLatin1String("Notenbezeichnungsart"))
            c += {name("tbKlas", "Datum", DateText), name("tbKlas", "Klassenlehrer", Teacher),
                  whole("tbKlas", "Klassenlehrer_Geschlecht", 0, 2)};
    }
    c.append(flag("tbKlas", "IsFaCombExistInKlaFas"));
    c += {whole("tbDefKlas", "KlaSt", 1, 4, true), whole("tbDefKlas", "Halbjahr", 1, 2, true)};
    for (const Column& l : layout("tbDefKlas"))
        c.append(l);
    c += {id("tbFas", "FaID"), whole("tbFas", "KlaSt", 1, 4), name("tbFas", "FaBez", Subject),
          name("tbFas", "FaBez2", Subject), flag("tbFas", "IsLong"),
          // Position 1, religious education, is never stored.
          id("tbKlaFas", "Klassen_ID"), whole("tbKlaFas", "Fach_Pos", 2, 20), id("tbKlaFas", "FaID"),
          whole("tbDefKlaFas", "KlaSt", 1, 4), whole("tbDefKlaFas", "Fach_Pos", 2, 20),
          id("tbDefKlaFas", "FaID"), name("tbKlaGesNos", "GesNoID", Guid), id("tbKlaGesNos", "KlaID"),
          name("tbKlaGesNos", "Bez", AverageName), text("tbKlaGesNos", "Beschr", AverageNote),
          name("tbKlaGesNos", "FaPosList", NumberList), name("tbKlaGesNos", "FaGewList", NumberList),
          name("tbKlaGesNos", "BestOfFaPosList1", NumberList),
          // The weight of a best-of group: the stepper's 1 to 100, 0 without a group.
          whole("tbKlaGesNos", "BestOfGew1", 0, 100), name("tbKlaGesNos", "BestOfFaPosList2", NumberList),
          whole("tbKlaGesNos", "BestOfGew2", 0, 100), name("tbSchues", "SchueID", Guid),
          id("tbSchues", "KlaID"), name("tbSchues", "Name", Surname), name("tbSchues", "Vorname", FirstName),
          // A girl (0) or a boy (255).
          flag("tbSchues", "Geschl"), name("tbSchues", "Konf", Denomination),
          name("tbSchues", "GebDatum", DateText), name("tbSchues", "GebOrt1", Place),
          name("tbSchues", "GebOrt2", Place), name("tbZgn12Data", "SchueID", Guid),
          whole("tbZgn12Data", "NoDe", 0, MaxGrade), whole("tbZgn12Data", "NoMa", 0, MaxGrade),
          whole("tbZgn12Data", "TextVerhHeight", 0, MaxHeight),
          whole("tbZgn12Data", "TextVerhHeightA4", 0, MaxHeight),
          whole("tbZgn12Data", "TextLernHeight", 0, MaxHeight),
          whole("tbZgn12Data", "TextLernHeightA4", 0, MaxHeight), flag("tbZgn12Data", "IsVersetzt"),
          whole("tbZgn12Data", "ZgnTexteFontSize", 8, 16), name("tbZgn12Texte", "SchueID", Guid),
          text("tbZgn12Texte", "BeurtVerhalten", ReportText),
          text("tbZgn12Texte", "BeurtArbeiten", ReportText), text("tbZgn12Texte", "BeurtLernen", ReportText),
          text("tbZgn12Texte", "Hinw", ReportText), text("tbZgn12Texte", "Bem", ReportText),
          name("tbZgn34Data", "SchueID", Guid)};
    c += grades("tbZgn34Data", 20);
    c += {real("tbZgn34Data", "TextBeurtHeight", 0, MaxHeight),
          real("tbZgn34Data", "TextBeurtHeightA4", 0, MaxHeight),
          flag("tbZgn34Data", "IsVersetzt"),
          whole("tbZgn34Data", "ZgnTexteFontSize", 8, 16),
          name("tbZgn34Texte", "SchueID", Guid),
          text("tbZgn34Texte", "Beurt", ReportText),
          text("tbZgn34Texte", "Bem", ReportText),
          name("tbZgnHjData", "SchueID", Guid)};
    c += grades("tbZgnHjData", 20);
    c += {flag("tbZgnHjData", "IsGesprErw"),
          whole("tbZgnHjData", "ZgnTexteFontSize", 8, 16),
          name("tbZgnHjTexte", "SchueID", Guid),
          text("tbZgnHjTexte", "Bem", ReportText),
          id("tbUser", "UserID"),
          name("tbUser", "Bez", UserText),
          name("tbUser", "UserKennwort", UserText)};
    return c;
}

QList<Column> textBank()
{
    QList<Column> c;
    for (qint32 kind = 1; kind <= 4; ++kind) {
        const QString k = TextKinds::GetKritTabName(kind);
        const QString t = TextKinds::GetTextTabName(kind);
        const QList<qint32> areas = TextKinds::Areas(kind);
        // A criterion without its number is the criteria's own rule (it is their key).
        c += {id(k, "KritID"), name(k, "Krit", Criterion),
              // A criterion of another area would be in the bank but in no list of the kind.
              whole(k, "TextBereich", areas.first(), areas.last(), true), id(t, "TextID"), id(t, "KritID")};
        if (TextKinds::HasNote(kind))
            c.append(whole(t, "TextNote", 1, 6, true));
        c += {text(t, "TextM", Wording), text(t, "TextW", Wording)};
    }
    return c;
}

QString ident(const Column& c)
{
    return QStringLiteral("r.") + DBFileCheck::Ident(c.column);
}

} // namespace

const QList<Column>& Of(FileKind kind)
{
    static const QList<Column> exchangeColumns = exchange();
    static const QList<Column> textColumns = textBank();
    return kind == FileKind::Exchange ? exchangeColumns : textColumns;
}

QList<Column> OfTable(FileKind kind, const QString& table)
{
    QList<Column> columns;
    for (const Column& c : Of(kind))
        if (c.table == table)
            columns.append(c);
    return columns;
}

QList<Rule> KindRules(FileKind kind, const QString& table)
{
    QList<Rule> rules;
    for (const Column& c : OfTable(kind, table)) {
        const QString v = ident(c);
        QString wrong;
        if (c.holds == H::Name || c.holds == H::Text)
            wrong = QStringLiteral("typeof(%1) = 'blob'").arg(v);
        else if (c.holds == H::Real)
            wrong = QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(v);
        else
            // The kind is asked first: compared with a number, a text in a column declared for texts
            // would be compared as a text. A fraction in a column of whole numbers is no grade or
            // position the program wrote: the import would round it into another one.
            wrong = QStringLiteral("typeof(%1) IN ('text', 'blob', 'real') OR %1 NOT BETWEEN -2147483648 AND "
                                   "2147483647")
                        .arg(v);
        rules.append({Breach::WrongKind, c.table, c.column, wrong});
    }
    return rules;
}

QList<Rule> ValueRules(FileKind kind, const QString& table)
{
    QList<Rule> rules;
    for (const Column& c : OfTable(kind, table)) {
        const QString v = ident(c);
        switch (c.holds) {
        case H::Name:
        case H::Text:
            rules.append({Breach::BadCharacters, c.table, c.column,
                          TextValues::Breaks(v, c.holds == H::Name ? TextValues::Rule::Name
                                                                   : TextValues::Rule::Plain)});
            rules.append(
                {Breach::TooLong, c.table, c.column, QStringLiteral("length(%1) > %2").arg(v).arg(c.most)});
            break;
        case H::Flag:
            rules.append(
                {Breach::OutOfRange, c.table, c.column, QStringLiteral("%1 NOT IN (0, 255)").arg(v)});
            break;
        case H::Whole:
        case H::Real: {
            QString out = QStringLiteral("%1 NOT BETWEEN %2 AND %3").arg(v).arg(c.least).arg(c.most);
            if (!c.beyond.isEmpty())
                out += QStringLiteral(" OR ") + c.beyond.arg(v);
            if (c.required)
                out = QStringLiteral("%1 IS NULL OR %2").arg(v, out);
            rules.append({Breach::OutOfRange, c.table, c.column, out});
            break;
        }
        }
    }
    return rules;
}

QString UnknownColumn(ado::Connection& conn, FileKind kind, const QString& table, const QString& database)
{
    QStringList listed;
    for (const Column& c : OfTable(kind, table))
        listed << c.column;
    for (const QString& present : DBFileCheck::ColumnNamesOf(conn, table, database))
        if (!DBFileCheck::HoldsName(listed, present))
            return present;
    return QString();
}

bool IsOtherProgramsFile(ado::Connection& conn, const QString& database)
{
    const qint64 mark = conn.ExecuteScalar(QStringLiteral("PRAGMA ") + DBFileCheck::Ident(database) +
                                           QStringLiteral(".application_id"))
                            .toLongLong();
    return mark != 0 && mark != basDBSchema::ApplicationId;
}

} // namespace FileColumns
