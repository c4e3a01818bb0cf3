#include "importassistant/ImpFileCheck.h"

#include "classes/ExchangeFolders.h"
#include "importassistant/clsZgnDB.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace ImpFileCheck {

namespace {

const QChar LF = QLatin1Char('\n');

QString quotedName(const QString& text)
{
    return QStringLiteral("  '") + text + QStringLiteral("'  ");
}

QString refusal(const QString& reason)
{
    return QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da ") + reason + LF + LF +
           QStringLiteral("» Lassen Sie die Zeugnisdaten mit dem Programm, mit dem sie erstellt wurden, "
                          "erneut exportieren.");
}

// An identifier as SQLite reads it between double quotes, whatever the file named it.
QString ident(const QString& name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Whether SQLite gives the declared type numeric affinity (INTEGER, REAL or NUMERIC), by its rules.
bool isNumeric(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return true;
    if (t.isEmpty() || t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("BLOB")))
        return false;
    return true;
}

// The rule a value of a class's key column must meet beyond its kind; none for other columns.
QString keyRule(const QString& column)
{
    const QString c = column.toLower();
    if (c == QLatin1String("klast"))
        return QStringLiteral("typeof(KlaSt) = 'integer' AND KlaSt BETWEEN 1 AND 4");
    if (c == QLatin1String("halbjahr"))
        return QStringLiteral("typeof(Halbjahr) = 'integer' AND Halbjahr IN (1, 2)");
    // Both years in full, the second the one after the first: 20132014.
    if (c == QLatin1String("schuljahr"))
        return QStringLiteral("typeof(Schuljahr) = 'integer' AND Schuljahr / 10000 BETWEEN 1900 AND 9998 "
                              "AND Schuljahr % 10000 = Schuljahr / 10000 + 1");
    return QString();
}

} // namespace

bool CanReadFolder(const QString& folder)
{
    if (!ExchangeFolders::CanList(folder))
        return false;
    // A folder that is not there passes, unless a file stands where a folder above it should be.
    QFileInfo up(QDir::cleanPath(folder));
    while (!up.exists() && up.path() != up.filePath())
        up = QFileInfo(up.path());
    return !up.exists() || up.isDir();
}

QString FindExchangeFile(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : {FileName, ShortName}) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
        for (const QString& p : present)
            if (p.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(p);
    }
    return QString();
}

bool IsJetFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(4))
        return false;
    const QByteArray engine = f.read(15);
    return engine == "Standard Jet DB" || engine == "Standard ACE DB";
}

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

QStringList ImpTables()
{
    return {QStringLiteral("tbFas"),        QStringLiteral("tbKlas"),      QStringLiteral("tbKlaFas"),
            QStringLiteral("tbKlaGesNos"),  QStringLiteral("tbSchues"),    QStringLiteral("tbZgn12Data"),
            QStringLiteral("tbZgn34Data"),  QStringLiteral("tbZgnHjData"), QStringLiteral("tbZgn12Texte"),
            QStringLiteral("tbZgn34Texte"), QStringLiteral("tbZgnHjTexte")};
}

QString Unrecognised()
{
    return QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da das Datenformat nicht erkannt "
                          "wurde.") +
           LF + LF +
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

QString UnknownColumn(const QString& table)
{
    return refusal(QStringLiteral("die Tabelle") + quotedName(table) + QStringLiteral("der Datei") +
                   quotedName(FileName) +
                   QStringLiteral("eine Spalte enthält, die diese Programmversion nicht kennt."));
}

QString WrongValues(const QString& table, const QString& column)
{
    QString where = QStringLiteral("die Tabelle") + quotedName(table);
    if (!column.isEmpty())
        where = QStringLiteral("die Spalte") + quotedName(column) + QStringLiteral("der Tabelle") +
                quotedName(table);
    return refusal(where + QStringLiteral("in der Datei") + quotedName(FileName) +
                   QStringLiteral("ungültige Werte enthält."));
}

bool IsUnreadable(const KalmoError& e)
{
    const int code = ado::ResultCodeOf(e);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || e.Number() == KalmoError::NotADatabase;
}

bool IsRowRefused(const KalmoError& e)
{
    const int code = ado::ResultCodeOf(e);
    return code == SQLITE_CONSTRAINT || code == SQLITE_MISMATCH || code == SQLITE_TOOBIG;
}

bool IsIntact(const QString& file)
{
    try {
        clsZgnDB db;
        db.ConnectDB(file, QString(), QString(), QString(), QString());
        ado::Recordset rs = db.GetRecsBySQL(QStringLiteral("PRAGMA quick_check"), true);
        const bool ok = !rs.Eof() && rs.Fields(0).Value().toString() == QLatin1String("ok");
        rs.Close();
        db.CloseDB();
        return ok;
    } catch (const KalmoError& e) {
        if (IsUnreadable(e))
            return false;
        throw;
    }
}

QString RefusedValues(const QString& impDB)
{
    clsZgnDB db;
    db.ConnectDB(impDB, QString(), QString(), QString(), QString());
    for (const QString& table : ImpTables()) {
        ado::Recordset cols = db.GetRecsBySQL(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), true, {table});
        QList<std::pair<QString, QString>> columns;
        for (; !cols.Eof(); cols.MoveNext())
            columns.append({cols.Value(QStringLiteral("name")).toString(),
                            cols.Value(QStringLiteral("type")).toString()});
        cols.Close();
        for (const auto& [name, type] : columns) {
            const QString c = ident(name);
            QString wrong = QStringLiteral("typeof(") + c + QStringLiteral(") = 'blob'");
            if (isNumeric(type))
                wrong = c + QStringLiteral(" NOT BETWEEN -2147483648 AND 2147483647");
            if (table == QLatin1String("tbKlas") && !keyRule(name).isEmpty())
                wrong = QStringLiteral("NOT coalesce(") + keyRule(name) + QStringLiteral(", 0)");
            ado::Recordset rs =
                db.GetRecsBySQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + ident(table) +
                                    QStringLiteral(" WHERE ") + wrong + QLatin1Char(')'),
                                true);
            const bool found = rs.Fields(0).Value().toInt() != 0;
            rs.Close();
            if (found) {
                db.CloseDB();
                // A name of today's kind is shown; any other one the file brought is not.
                static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_äöüÄÖÜß]{1,40}$"));
                return WrongValues(table, plain.match(name).hasMatch() ? name : QString());
            }
        }
    }
    db.CloseDB();
    return QString();
}

} // namespace ImpFileCheck
