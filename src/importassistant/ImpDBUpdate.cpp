#include "importassistant/ImpDBUpdate.h"

#include "dblib/DBFileCheck.h"
#include "importassistant/ImpFileCheck.h"
#include "importassistant/basMain.h"
#include "importassistant/clsZgnDB.h"
#include "platform/ado/Attachment.h"
#include "platform/ado/Transaction.h"
#include "platform/base/KalmoError.h"

#include <QStringList>
#include <utility>

namespace ImpDBUpdate {

namespace {

const QString Module = QStringLiteral("cZgnImpKlas");
// The name under which the copy is reached in the statements; ours, never the file's.
const QString Src = QStringLiteral("xsrc");
// SQLite files have no accounts or passwords; the parameters are kept and protect nothing.
const QString User = QStringLiteral("vdyin");
const QString NoPwd;

// The columns of a changed table, by position: a source entry that is a number is that constant.
struct ColumnList {
    QString table;
    QStringList columns;
};

// The class table of versions 5.0 and 6.0, read and written.
const ColumnList L1{QStringLiteral("tbKlas"),
                    {QStringLiteral("Klassen_ID"),
                     QStringLiteral("Klassenbezeichnung"),
                     QStringLiteral("KlaSt"),
                     QStringLiteral("Schuljahr"),
                     QStringLiteral("Halbjahr"),
                     QStringLiteral("ZgnTitle1"),
                     QStringLiteral("ZgnTitle2"),
                     QStringLiteral("ZgnTitleNv1"),
                     QStringLiteral("ZgnTitleNv2"),
                     QStringLiteral("ZgnTexteFont"),
                     QStringLiteral("Klassenkennung_Schriftgröße"),
                     QStringLiteral("Klassenkennung_Fettschrift"),
                     QStringLiteral("Fächernoten_Schriftgröße"),
                     QStringLiteral("Fächernoten_Fettschrift"),
                     QStringLiteral("Namen_Schriftgröße"),
                     QStringLiteral("Namen_Fettschrift"),
                     QStringLiteral("SNameFontSize"),
                     QStringLiteral("SNameFontBold"),
                     QStringLiteral("ZgnTitleFontSize"),
                     QStringLiteral("ZgnTitleFontBold"),
                     QStringLiteral("Notenbezeichnungsart"),
                     QStringLiteral("Datum"),
                     QStringLiteral("Klassenlehrer"),
                     QStringLiteral("Klassenlehrer_Geschlecht"),
                     QStringLiteral("FormularLabels_Fontsize"),
                     QStringLiteral("Lochung_Typ"),
                     QStringLiteral("Rand_Aussen"),
                     QStringLiteral("FasDist"),
                     QStringLiteral("ULKlaDaten"),
                     QStringLiteral("ULSchueDaten"),
                     QStringLiteral("ULNoDaten"),
                     QStringLiteral("ULDate")}};

// Report data of class levels 1-2 of versions 5.0 and 6.0.
const ColumnList L2{QStringLiteral("tbZgn12Data"),
                    {QStringLiteral("SchueID"), QStringLiteral("NoDe"), QStringLiteral("NoMa"),
                     QStringLiteral("TextVerhHeight"), QStringLiteral("IsVersetzt"),
                     QStringLiteral("ZgnTexteFontSize")}};

// Report data of class levels 3-4 of versions 5.0 and 6.0.
ColumnList l3()
{
    QStringList columns{QStringLiteral("SchueID")};
    for (int i = 1; i <= 18; ++i)
        columns << QStringLiteral("No%1").arg(i);
    columns << QStringLiteral("TextBeurtHeight") << QStringLiteral("IsVersetzt")
            << QStringLiteral("ZgnTexteFontSize");
    return {QStringLiteral("tbZgn34Data"), columns};
}

// The class table of versions 7.0 and 7.1 as read (the constant 0 where today's grade alignment
// stands) and of today's layout as written.
ColumnList l5()
{
    ColumnList l = L1;
    l.columns.insert(l.columns.indexOf(QStringLiteral("Fächernoten_Fettschrift")) + 1,
                     QStringLiteral("Fächernoten_Align"));
    l.columns.insert(l.columns.indexOf(QStringLiteral("FormularLabels_Fontsize")) + 1,
                     QStringLiteral("PapierFormat"));
    l.columns << QStringLiteral("IsFaCombExistInKlaFas");
    return l;
}
ColumnList l4()
{
    ColumnList l = l5();
    l.columns.replace(l.columns.indexOf(QStringLiteral("Fächernoten_Align")), QStringLiteral("0"));
    return l;
}

// What a new record gets in the columns that versions 5.0 and 6.0 lacked: the template sets no
// defaults, and a class without paper format would be refused by the import.
using NewValues = QList<std::pair<QString, int>>;
const NewValues NewKla5060{{QStringLiteral("Fächernoten_Align"), 0},
                           {QStringLiteral("PapierFormat"), 0},
                           {QStringLiteral("IsFaCombExistInKlaFas"), 0}};
const NewValues NewZgn12Data5060{{QStringLiteral("TextVerhHeightA4"), 26},
                                 {QStringLiteral("TextLernHeight"), 75},
                                 {QStringLiteral("TextLernHeightA4"), 48}};
const NewValues NewZgn34Data5060{
    {QStringLiteral("No19"), 0}, {QStringLiteral("No20"), 0}, {QStringLiteral("TextBeurtHeightA4"), 10}};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool isConstant(const QString& entry)
{
    bool number = false;
    entry.toInt(&number);
    return number;
}

// One table of a conversion: copied whole, its columns matched by name (no column lists), or
// through its column lists by position, the destination's columns that the source lacks taking
// the given values.
struct Step {
    QString table;
    ColumnList src;
    ColumnList dest;
    NewValues newValues;
};

Step whole(const QString& table)
{
    return {table, {}, {}, {}};
}

// Why the copy does not fit the step, as the sentence that refuses it; empty when it fits. Every
// column the step reads must be there: a column named in a statement that the table lacks would
// be an error, and a table copied whole with a column fewer would leave its values empty.
QString misfit(clsZgnDB& db, const Step& step)
{
    const QStringList srcColumns = DBFileCheck::ColumnNamesOf(db.Connection(), step.table, Src);
    if (srcColumns.isEmpty())
        return ImpFileCheck::MissingTable(step.table);
    if (!step.src.columns.isEmpty()) {
        for (const QString& entry : step.src.columns)
            if (!isConstant(entry) && !DBFileCheck::HoldsName(srcColumns, entry))
                return ImpFileCheck::MissingColumn(step.table, entry);
        return QString();
    }
    const QStringList destColumns =
        DBFileCheck::ColumnNamesOf(db.Connection(), step.table, QStringLiteral("main"));
    for (const QString& name : srcColumns)
        if (!DBFileCheck::HoldsName(destColumns, name))
            return ImpFileCheck::UnknownColumn(step.table, name);
    for (const QString& name : destColumns)
        if (!DBFileCheck::HoldsName(srcColumns, name))
            return ImpFileCheck::MissingColumn(step.table, name);
    return QString();
}

// The first step's misfit, or empty when the copy fits every step.
QString misfit(clsZgnDB& db, const QList<Step>& steps)
{
    for (const Step& step : steps) {
        const QString refusal = misfit(db, step);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

// Copies a table whose columns did not change, by the destination's names of its columns.
bool CopyTabToDB(clsZgnDB& db, const QString& table)
{
    QStringList columns;
    for (const QString& name : DBFileCheck::ColumnNamesOf(db.Connection(), table, QStringLiteral("main")))
        columns << quoted(name);
    const QString list = columns.join(QStringLiteral(", "));
    return db.ExecuteSQL(
        QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(table, list, Src));
}

// Copies a table whose columns changed, by position from the source list into the destination list;
// the destination's columns that the source lacks take the given values.
bool CopyFieldsInTabToDB(clsZgnDB& db, const ColumnList& src, const ColumnList& dest,
                         const NewValues& newValues = {})
{
    try {
        if (src.columns.size() != dest.columns.size())
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Die Spaltenlisten passen nicht zueinander."));
        QStringList read;
        for (const QString& entry : src.columns)
            read << (isConstant(entry) ? entry : quoted(entry));
        QStringList written;
        for (const QString& name : dest.columns)
            written << quoted(name);
        for (const auto& [name, value] : newValues) {
            written << quoted(name);
            read << QString::number(value);
        }
        return db.ExecuteSQL(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%5")
                                 .arg(dest.table, written.join(QStringLiteral(", ")),
                                      read.join(QStringLiteral(", ")), Src, src.table));
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("CopyFieldsInTabToDB"));
    }
}

// Runs the steps on one connection to the destination with the copy attached: first every step's
// check, so that a copy that does not fit is refused before a row is copied, then all steps in one
// transaction. A row that the destination refuses (a key of the wrong kind, a pupil without
// class) refuses the copy as well; the transaction then leaves the destination empty.
bool update(const QString& operation, const QString& srcDB, const QString& destDB, const QString& sysDB,
            const QList<Step>& steps, QString& rRefusal)
{
    rRefusal.clear();
    try {
        clsZgnDB db;
        db.ConnectDB(destDB, sysDB, User, NoPwd, NoPwd);
        {
            // Attached before the transaction begins: SQLite attaches only outside one.
            ado::Attachment source(db.Connection(), srcDB, Src);
            rRefusal = misfit(db, steps);
            if (!rRefusal.isEmpty())
                return false;
            ado::Transaction t(db.Connection());
            for (const Step& step : steps) {
                try {
                    if (step.src.columns.isEmpty())
                        CopyTabToDB(db, step.table);
                    else
                        CopyFieldsInTabToDB(db, step.src, step.dest, step.newValues);
                } catch (const KalmoError& e) {
                    if (!DBFileCheck::IsRowRefused(e))
                        throw;
                    rRefusal = ImpFileCheck::WrongValues(step.table);
                    return false;
                }
            }
            t.Commit();
        }
        db.CloseDB();
        return true;
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, operation);
    }
}

// Every table of today's layout that the import reads, each with its columns unchanged.
QList<Step> wholeTables()
{
    QList<Step> steps;
    for (const QString& table : ImpFileCheck::ImpTables())
        steps << whole(table);
    return steps;
}

} // namespace

bool CheckImpDB72(const QString& vstrSrcDB, const QString& vstrLayoutDB, const QString& vstrSysDB,
                  QString& rRefusal)
{
    rRefusal.clear();
    try {
        clsZgnDB db;
        db.ConnectDB(vstrLayoutDB, vstrSysDB, User, NoPwd, NoPwd);
        {
            ado::Attachment source(db.Connection(), vstrSrcDB, Src);
            rRefusal = misfit(db, wholeTables());
        }
        db.CloseDB();
        return rRefusal.isEmpty();
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("CheckImpDB72"));
    }
}

bool UpdateImpDB5060To72(const QString& vstrSrcDB, const QString& vstrDestDB, const QString& vstrSysDB,
                         QString& rRefusal)
{
    // The catalogue first, then the classes, then what refers to classes and pupils.
    const QList<Step> steps{whole(QStringLiteral("tbFas")),        {L1.table, L1, L1, NewKla5060},
                            whole(QStringLiteral("tbKlaFas")),     whole(QStringLiteral("tbSchues")),
                            {L2.table, L2, L2, NewZgn12Data5060},  {l3().table, l3(), l3(), NewZgn34Data5060},
                            whole(QStringLiteral("tbZgnHjData")),  whole(QStringLiteral("tbZgn12Texte")),
                            whole(QStringLiteral("tbZgn34Texte")), whole(QStringLiteral("tbZgnHjTexte"))};
    return update(QStringLiteral("UpdateImpDB5060To72"), vstrSrcDB, vstrDestDB, vstrSysDB, steps, rRefusal);
}

bool UpdateImpDB7071To72(const QString& vstrSrcDB, const QString& vstrDestDB, const QString& vstrSysDB,
                         QString& rRefusal)
{
    const QList<Step> steps{whole(QStringLiteral("tbFas")),        {L1.table, l4(), l5(), {}},
                            whole(QStringLiteral("tbKlaFas")),     whole(QStringLiteral("tbKlaGesNos")),
                            whole(QStringLiteral("tbSchues")),     whole(QStringLiteral("tbZgn12Data")),
                            whole(QStringLiteral("tbZgn34Data")),  whole(QStringLiteral("tbZgnHjData")),
                            whole(QStringLiteral("tbZgn12Texte")), whole(QStringLiteral("tbZgn34Texte")),
                            whole(QStringLiteral("tbZgnHjTexte"))};
    return update(QStringLiteral("UpdateImpDB7071To72"), vstrSrcDB, vstrDestDB, vstrSysDB, steps, rRefusal);
}

} // namespace ImpDBUpdate
