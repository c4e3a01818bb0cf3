/*
 * Finds a class exchange file in a folder, tells its format and version, and checks the database
 * for damage and for rows that cannot be imported. Answers come back as a path, a yes or no, a
 * type or a finished German sentence, where an empty sentence means nothing was refused.
 * ImpDBUpdate takes its sentences about tables, columns and values from here, and BrokenReferences
 * turns a finding of ExchangeFileCheck into the same form. Nothing is kept between calls: the two
 * checks that read the database each open a connection of their own.
 */
#include "importassistant/ImpFileCheck.h"

#include "classes/ExchangeFolders.h"
#include "dblib/DBFileCheck.h"
#include "dblib/TextValues.h"
#include "importassistant/clsZgnDB.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace ImpFileCheck {

namespace {

const QChar LF = QLatin1Char('\n');

// The blanks belong to the quoted name, so the fragments around it carry none of their own: "die
// Tabelle" + quotedName("tbFas") + "fehlt." joins without further spacing.
QString quotedName(const QString& text)
{
    return QStringLiteral("  '") + text + QStringLiteral("'  ");
}

// Whether a name the file gives (a column's) can stand in a sentence: a name on one line, read as
// stored, short (the program's own have fewer than 30 characters), and without the marks of bytes
// that were no text, which a damaged file's names hold.
bool isShowable(const QString& name)
{
    return !name.isEmpty() && name.size() <= 64 && !name.contains(QChar::ReplacementCharacter) &&
           TextValues::Keeps(name.toUtf8(), TextValues::Rule::Name);
}

// The reason follows "da", so it has to be a German subordinate clause with its verb last and its
// own full stop.
QString refusal(const QString& reason)
{
    return QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da ") + reason + LF + LF +
           QStringLiteral("» Lassen Sie die Zeugnisdaten mit dem Programm, mit dem sie erstellt wurden, "
                          "erneut exportieren.");
}

} // namespace

bool CanReadFolder(const QString& folder)
{
    if (!ExchangeFolders::CanList(folder))
        return false;
    // A folder that is not there passes, unless a file stands where a folder above it should be.
    QFileInfo up(QDir::cleanPath(folder));
    // Climbs to the nearest entry that exists; at the root path() equals filePath(), which ends
    // the loop. With /a being a file, /a/b/c climbs over /a/b to /a, and the folder is refused.
    while (!up.exists() && up.path() != up.filePath())
        up = QFileInfo(up.path());
    return !up.exists() || up.isDir();
}

// An empty result means no folder was given, the folder could not be reached, or no file was
// found. Only the second case writes to refused, which is otherwise left untouched, so the caller
// has to pass it in empty.
QString FindExchangeFile(const QString& folder, QString* refused)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    // The folder may be one other accounts write: only a regular file is taken, never a link (which
    // may lead anywhere) nor a FIFO (which would block the read); and the folder is reached by her own
    // way, never through another account's link (which the refusal then names).
    const EntryWay::Reached way = EntryWay::ToFolder(dir.absolutePath(), EntryWay::Rule::Shared);
    // A reference into way, which must therefore live as long as the descriptor is used below.
    const FolderEntries::Entry& opened = way.folder;
    if (!opened) {
        if (refused)
            *refused = ExchangeFolders::WayMessage(dir.filePath(FileName), way);
        return QString();
    }
    const auto isRegularFile = [&](const QString& name) {
        struct stat st {};
        // Looks the name up relative to the opened descriptor, so the entry tested lies in the
        // very folder that was reached, even if the path leads elsewhere by now. Without
        // AT_SYMLINK_NOFOLLOW a link to a regular file would pass as one.
        return ::fstatat(opened.Fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(st.st_mode);
    };
    QStringList present = FolderEntries::NamesAt(opened.Fd());
    // The system lists names in no fixed order; sorting makes the choice the same each time when
    // several spellings differ only in case.
    present.sort();
    // The exact spelling goes before other cases, and any spelling of FileName before ShortName.
    for (const QString& name : {FileName, ShortName}) {
        if (isRegularFile(name))
            return dir.filePath(name);
        for (const QString& p : present)
            if (p.compare(name, Qt::CaseInsensitive) == 0 && isRegularFile(p))
                return dir.filePath(p);
    }
    return QString();
}

bool IsJetFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(4))
        return false;
    // Both signatures are 15 bytes long and start at offset 4. A shorter file gives fewer bytes
    // and so matches neither.
    const QByteArray engine = f.read(15);
    return engine == "Standard Jet DB" || engine == "Standard ACE DB";
}

// Only the first Rec counts, and its version is compared as text: 7 and 1 give "7.1" and Type7071,
// while a missing element leaves its side of the point empty and matches nothing.
std::optional<ImpDBType> ImpDBTypeOf(const QDomDocument& verRecs)
{
    const QDomElement rec = verRecs.documentElement().firstChildElement(QStringLiteral("Rec"));
    if (rec.isNull())
        return std::nullopt;
    const QString ver = rec.firstChildElement(QStringLiteral("MajorVer")).text() + QLatin1Char('.') +
                        rec.firstChildElement(QStringLiteral("MinorVer")).text();
    if (ver == QLatin1String("7.2"))
        return Type72;
    if (ver == QLatin1String("7.1") || ver == QLatin1String("7.0"))
        return Type7071;
    if (ver == QLatin1String("6.0") || ver == QLatin1String("5.0"))
        return Type5060;
    return std::nullopt;
}

// CheckImpDB72 demands each of these tables with today's columns and reports the first misfit in
// this order, so a name added here becomes a requirement for files of version 7.2.
QStringList ImpTables()
{
    return {QStringLiteral("tbFas"),        QStringLiteral("tbKlas"),      QStringLiteral("tbKlaFas"),
            QStringLiteral("tbKlaGesNos"),  QStringLiteral("tbSchues"),    QStringLiteral("tbZgn12Data"),
            QStringLiteral("tbZgn34Data"),  QStringLiteral("tbZgnHjData"), QStringLiteral("tbZgn12Texte"),
            QStringLiteral("tbZgn34Texte"), QStringLiteral("tbZgnHjTexte")};
}

QString Unrecognised()
{
    return QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da das Datenformat der Datei") +
           quotedName(FileName) + QStringLiteral("nicht erkannt wurde.") + LF + LF +
           QStringLiteral("» Prüfen Sie die Version des Programms, mit dem die Daten erstellt wurden.");
}

QString MissingTable(const QString& table)
{
    return refusal(QStringLiteral("in der Datei") + quotedName(FileName) + QStringLiteral("die Tabelle") +
                   quotedName(table) + QStringLiteral("fehlt."));
}

QString MissingColumn(const QString& table, const QString& column)
{
    return refusal(QStringLiteral("in der Datei") + quotedName(FileName) + QStringLiteral("die Spalte") +
                   quotedName(column) + QStringLiteral("der Tabelle") + quotedName(table) +
                   QStringLiteral("fehlt."));
}

QString UnknownColumn(const QString& table, const QString& column)
{
    const QString start = QStringLiteral("die Tabelle") + quotedName(table) + QStringLiteral("der Datei") +
                          quotedName(FileName);
    // This name comes from the file itself, unlike those given to MissingColumn, which the
    // conversion takes from its own lists or the template.
    if (!isShowable(column))
        return refusal(start + QStringLiteral("eine Spalte enthält, die diese Programmversion nicht kennt."));
    return refusal(start + QStringLiteral("die Spalte") + quotedName(column) +
                   QStringLiteral("enthält, die diese Programmversion nicht kennt."));
}

// Without a column the sentence names the table alone, as when an INSERT was refused and only its
// table is known.
QString WrongValues(const QString& table, const QString& column)
{
    QString where = QStringLiteral("die Tabelle") + quotedName(table);
    if (!column.isEmpty())
        where = QStringLiteral("die Spalte") + quotedName(column) + QStringLiteral("der Tabelle") +
                quotedName(table);
    return refusal(where + QStringLiteral("in der Datei") + quotedName(FileName) +
                   QStringLiteral("ungültige Werte enthält."));
}

QString BrokenReferences(const ExchangeFileCheck::Finding& finding)
{
    // Kinds whose sentence needs no row count return here; the others leave the switch and share
    // the sentence built below.
    switch (finding.kind) {
    case ExchangeFileCheck::Finding::OtherProgram:
        return refusal(QStringLiteral("die Datei") + quotedName(FileName) +
                       QStringLiteral("die Kennung (application_id) eines anderen Programms trägt."));
    case ExchangeFileCheck::Finding::UnknownColumn:
        return UnknownColumn(finding.table, finding.column);
    case ExchangeFileCheck::Finding::WrongKind:
        return WrongValues(finding.table, finding.column);
    default:
        break;
    }
    // Ends in a blank because the clause that follows starts with a word: 3 dangling rows give "in
    // 3 Zeilen auf Daten verweist, ...".
    const QString rows =
        finding.rows == 1 ? QStringLiteral("in 1 Zeile ") : QStringLiteral("in %1 Zeilen ").arg(finding.rows);
    QString what;
    switch (finding.kind) {
    case ExchangeFileCheck::Finding::Duplicate:
        what = QStringLiteral("einen Wert enthält, den auch eine andere Zeile hat.");
        break;
    case ExchangeFileCheck::Finding::Dangling:
        what = QStringLiteral("auf Daten verweist, die in der Datei fehlen.");
        break;
    case ExchangeFileCheck::Finding::Empty:
        what = QStringLiteral("leer ist.");
        break;
    case ExchangeFileCheck::Finding::BadText:
        what = QStringLiteral("ungültige Zeichen enthält.");
        break;
    case ExchangeFileCheck::Finding::TooLong:
        what = QStringLiteral("einen zu langen Text enthält.");
        break;
    default:
        what = QStringLiteral("keinen gültigen Wert enthält.");
        break;
    }
    return refusal(QStringLiteral("in der Datei") + quotedName(FileName) + QStringLiteral("die Spalte") +
                   quotedName(finding.column) + QStringLiteral("der Tabelle") + quotedName(finding.table) +
                   rows + what);
}

bool IsIntact(const QString& file)
{
    try {
        clsZgnDB db;
        db.ConnectDB(file, QString(), QString(), QString(), QString());
        const bool ok = DBFileCheck::IsIntact(db.Connection());
        db.CloseDB();
        return ok;
    } catch (const KalmoError& e) {
        // An error that means the file cannot be read is itself the answer "not intact"; other
        // errors say nothing about the file and go to the caller.
        if (DBFileCheck::IsUnreadable(e))
            return false;
        throw;
    }
}

// Gives the sentence for the finding, or an empty string when there is none. Errors while opening
// or reading are not turned into a refusal but reach the caller.
QString RefusedReferences(const QString& impDB)
{
    clsZgnDB db;
    db.ConnectDB(impDB, QString(), QString(), QString(), QString());
    const ExchangeFileCheck::Finding finding = ExchangeFileCheck::Check(db.Connection());
    db.CloseDB();
    return finding ? BrokenReferences(finding) : QString();
}

} // namespace ImpFileCheck
