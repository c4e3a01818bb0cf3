// Builds the delivered text-proposal bank from its readable source: one UTF-8 table per text kind,
// written by the library's own text-database writer, so the file always has the layout the program
// reads. Run by the build:
//   MakeTextBank <bank.qmt> <kind> <table.tsv> [<kind> <table.tsv> ...]
// A table line holds, separated by tabs: area, criterion, grade (not for kind 4), the boy's and the
// girl's wording. Lines starting with "#" and empty lines are skipped; the first other line names
// the columns. Any fault in a table stops the build with its file and line.

#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "platform/ado/Transaction.h"
#include "platform/base/KalmoError.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// A fault in a table: its file, line and what is wrong.
struct TableFault {
    QString text;
};

struct Area {
    const char* name;
    int number;
};

// The areas by the names the program shows, and the kinds they belong to.
constexpr Area Areas[] = {{"Verhalten", 1}, {"Arbeiten", 2},   {"Lernen", 3}, {"Allgemeine Beurteilung", 4},
                          {"Hinweise", 5},  {"Bemerkungen", 6}};

bool areaFitsKind(int area, int kind)
{
    switch (kind) {
    case 1:
    case 2:
        return area >= 1 && area <= 3;
    case 3:
        return area == 4;
    default:
        return area == 5 || area == 6;
    }
}

int areaNumber(const QString& name)
{
    for (const Area& a : Areas)
        if (name == QString::fromUtf8(a.name))
            return a.number;
    return 0;
}

QDomDocument kritRecord(int area, const QString& krit)
{
    QDomDocument doc;
    QDomElement rec = doc.createElement(QStringLiteral("Rec"));
    doc.appendChild(rec);
    const auto add = [&](const QString& name, const QString& text) {
        QDomElement e = doc.createElement(name);
        e.appendChild(doc.createTextNode(text));
        rec.appendChild(e);
    };
    add(QStringLiteral("KritID"), QStringLiteral("0"));
    add(QStringLiteral("TextBereich"), QString::number(area));
    add(QStringLiteral("Krit"), krit);
    return doc;
}

// Reads one table into the bank; answers the number of proposals added.
int addTable(clsDBTxtData& db, int kind, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw TableFault{fileName + QStringLiteral(": cannot be read")};
    const bool withGrade = kind != 4;
    const int columns = withGrade ? 5 : 4;
    QHash<QString, qint32> kritIDs; // "<area>\t<criterion>" -> KritID
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool headerSeen = false;
    int lineNo = 0;
    int added = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const auto fault = [&](const QString& what) {
            return TableFault{QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNo).arg(what)};
        };
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() != columns)
            throw fault(QStringLiteral("%1 columns expected, %2 found").arg(columns).arg(cols.size()));
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        const int area = areaNumber(cols[0]);
        if (!areaFitsKind(area, kind))
            throw fault(QStringLiteral("area \"%1\" is not one of kind %2").arg(cols[0]).arg(kind));
        const QString krit = cols[1];
        if (krit.trimmed().isEmpty() || krit.size() > 100)
            throw fault(QStringLiteral("a criterion has 1 to 100 characters"));
        int grade = 0;
        if (withGrade) {
            bool ok = false;
            grade = cols[2].toInt(&ok);
            if (!ok || grade < 1 || grade > 6)
                throw fault(QStringLiteral("grade \"%1\" is not 1 to 6").arg(cols[2]));
        }
        const QString textM = cols[columns - 2];
        const QString textW = cols[columns - 1];
        if (textM.trimmed().isEmpty() || textW.trimmed().isEmpty() || textM.size() > 255 ||
            textW.size() > 255)
            throw fault(QStringLiteral("each wording has 1 to 255 characters"));

        const QString key = QString::number(area) + QLatin1Char('\t') + krit;
        qint32 kritID = kritIDs.value(key);
        if (!kritID) {
            kritID = db.AddTextKrit(kind, kritRecord(area, krit));
            kritIDs.insert(key, kritID);
        }
        if (withGrade)
            db.AddBeurtText(kind, kritID, grade, textM, textW);
        else
            db.AddZusatzText(kritID, textM, textW);
        ++added;
    }
    if (!added)
        throw TableFault{fileName + QStringLiteral(": no proposals")};
    return added;
}

void removeFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: MakeTextBank <bank.qmt> <kind> <table.tsv> [<kind> <table.tsv> ...]\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    // Made under a name of its own and renamed at the end, so a failed build leaves no bank behind
    // that looks finished.
    const QString part = target + QStringLiteral(".part");
    removeFile(part);
    try {
        basDBSchema::CreateTxtDB(part);
        clsDBTxtData db;
        db.Init(QString(), QString(), QString());
        db.ConnectDB(part, QString());
        {
            ado::Transaction trans(db.Connection());
            for (int i = 2; i + 1 < argc; i += 2) {
                const int kind = QString::fromLocal8Bit(argv[i]).toInt();
                if (kind < 1 || kind > 4)
                    throw TableFault{QStringLiteral("kind \"%1\" is not 1 to 4").arg(argv[i])};
                const int added = addTable(db, kind, QString::fromLocal8Bit(argv[i + 1]));
                std::printf("kind %d: %d proposals\n", kind, added);
            }
            trans.Commit();
        }
        db.CloseDB();
        // Delivered with the program and copied by every account at its first start: no pupil's data,
        // so readable for everyone (a new database of the program is not).
        QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
        removeFile(target);
        if (!QFile::rename(part, target))
            throw TableFault{target + QStringLiteral(": cannot be written")};
        return 0;
    } catch (const TableFault& f) {
        std::fprintf(stderr, "MakeTextBank: %s\n", qUtf8Printable(f.text));
    } catch (const KalmoError& e) {
        std::fprintf(stderr, "MakeTextBank: %s\n", qUtf8Printable(e.Description()));
    }
    removeFile(part);
    return 1;
}
