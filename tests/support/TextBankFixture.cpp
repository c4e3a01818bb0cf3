/*
 * Creates a text database file, keeps one connection to it open and fills it with plain SQL. The
 * kind picks the pair of tables, and a proposal refers to its criterion by KritID, so AddKrit
 * comes before AddText. Lib() reaches the same path through the library's own interface, apart
 * from the fixture's connection.
 */
#include "support/TextBankFixture.h"

#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"

#include <QDir>
#include <QFile>

// m_tmp is declared before m_folder, so its path is ready when the initialiser reads it.
TextBankFixture::TextBankFixture(const QString& folder, const QString& fileName)
    : m_folder(folder.isEmpty() ? m_tmp.path() : folder), m_fileName(fileName)
{
    QDir().mkpath(m_folder);
    m_file = QDir(m_folder).filePath(fileName);
    basDBSchema::CreateTxtDB(m_file);
    m_conn.Open(m_file);
}

QString TextBankFixture::CreateOther(const QString& fileName) const
{
    const QString file = QDir(m_folder).filePath(fileName);
    basDBSchema::CreateTxtDB(file);
    return file;
}

bool TextBankFixture::PutOtherInItsPlace(const QString& kept)
{
    // QFile::rename never overwrites: kept must not exist yet, and the bank has to leave its path
    // before the other can take it. m_conn is not reopened here.
    if (!QFile::rename(m_file, kept))
        return false;
    const QString other = CreateOther(QStringLiteral("Andere.qmt"));
    ado::Connection c;
    c.Open(other);
    c.Execute(QStringLiteral("INSERT INTO tbKrits1 (TextBereich, Krit) VALUES (1, ?)"),
              {QStringLiteral("Fremd")});
    // Closed before the move, so this connection no longer holds the file when its name changes.
    c.Close();
    return QFile::rename(other, m_file);
}

namespace {

// The ending of a kind's table names: class level 1, class level 2, class levels 3 and 4, additional
// texts (any other kind).
QString kindSuffix(int art)
{
    static const char* const suffixes[] = {"1", "2", "36"};
    // The range is checked before the array is read: 3 gives "36", while 4 and also 0 give "All".
    return art >= 1 && art <= 3 ? QString::fromLatin1(suffixes[art - 1]) : QStringLiteral("All");
}

} // namespace

QString TextBankFixture::KritTable(int art)
{
    return QStringLiteral("tbKrits") + kindSuffix(art);
}

QString TextBankFixture::TextTable(int art)
{
    return QStringLiteral("tbTexte") + kindSuffix(art);
}

int TextBankFixture::AddKrit(int art, int ber, const QString& krit)
{
    m_conn.Execute(QStringLiteral("INSERT INTO ") + KritTable(art) +
                       QStringLiteral(" (Krit, TextBereich) VALUES (?, ?)"),
                   {krit, ber});
    return int(m_conn.LastInsertId());
}

int TextBankFixture::AddText(int art, int kritID, int note, const QString& textM, const QString& textW,
                             int textID)
{
    // Without a positive textID a null value is bound and the database assigns the number, which
    // LastInsertId then reports.
    const QVariant id = textID > 0 ? QVariant(textID) : QVariant();
    // A left-out textW is a null QString; it becomes an empty one, so both ways of giving no text
    // are stored alike.
    const QString m = textM.isNull() ? QStringLiteral("") : textM;
    const QString w = textW.isNull() ? QStringLiteral("") : textW;
    if (art == 4)
        m_conn.Execute(
            QStringLiteral("INSERT INTO tbTexteAll (TextID, KritID, TextM, TextW) VALUES (?, ?, ?, ?)"),
            {id, kritID, m, w});
    else
        m_conn.Execute(QStringLiteral("INSERT INTO ") + TextTable(art) +
                           QStringLiteral(" (TextID, KritID, TextNote, TextM, TextW) VALUES (?, ?, ?, ?, ?)"),
                       {id, kritID, note, m, w});
    return int(m_conn.LastInsertId());
}

int TextBankFixture::Count(const QString& table, const QString& where, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    // Table and condition enter the SQL as written; only params are bound, one for each question
    // mark, as in "KritID = ?" with {k}.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return m_conn.ExecuteScalar(sql, params).toInt();
}

std::shared_ptr<clsDBTxtData> TextBankFixture::Lib()
{
    // The path is opened on the first call, so a first call after PutOtherInItsPlace reaches the
    // other bank. Later calls share the same object.
    if (!m_lib) {
        m_lib = std::make_shared<clsDBTxtData>();
        m_lib->Init(QString(), QStringLiteral("vdyin"), QString());
        m_lib->ConnectDB(m_file, QString());
    }
    return m_lib;
}
