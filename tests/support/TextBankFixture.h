#pragma once

#include "platform/ado/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class clsDBTxtData;

// A fresh text-proposal database ("*.qmt") and a line per criterion or proposal to fill it:
//   TextBankFixture bank;                                  // "Texte.qmt" in a folder of its own
//   const int k = bank.AddKrit(3, 4, "Betragen");
//   bank.AddText(3, k, 2, "£ ist höflich.", "£ ist höflich.", 345);   // text number 20345
// The rows are written directly, so a test chooses any TextID, also one the program never gives.
class TextBankFixture {
public:
    // folder empty: a temporary folder of the fixture's own; else that folder (created when missing),
    // for instance the settings' folder of text databases.
    explicit TextBankFixture(const QString& folder = QString(),
                             const QString& fileName = QStringLiteral("Texte.qmt"));

    QString Dir() const { return m_folder; }
    QString File() const { return m_file; }
    QString FileName() const { return m_fileName; }
    // A second, empty text database in the same folder; answers its path.
    QString CreateOther(const QString& fileName) const;
    // Moves the bank aside to kept and puts another bank in its place, with a criterion stored in it
    // by another program (its stamp is not hers); answers whether it could.
    bool PutOtherInItsPlace(const QString& kept);

    // A criterion of a kind (1 to 4) and area; answers its KritID.
    int AddKrit(int art, int ber, const QString& krit);
    // A proposal of a criterion (kind 4 ignores the grade); textID 0 takes the table's next number.
    // Answers the TextID.
    int AddText(int art, int kritID, int note, const QString& textM, const QString& textW = QString(),
                int textID = 0);
    // Rows of a table, optionally restricted by a condition with bound values.
    int Count(const QString& table, const QString& where = QString(), const QVariantList& params = {});

    // The tables of a kind.
    static QString KritTable(int art);
    static QString TextTable(int art);

    ado::Connection& Conn() { return m_conn; }
    // The library's text interface connected to the file (made on first use).
    std::shared_ptr<clsDBTxtData> Lib();

private:
    QTemporaryDir m_tmp;
    QString m_folder;
    QString m_fileName;
    QString m_file;
    ado::Connection m_conn;
    std::shared_ptr<clsDBTxtData> m_lib;
};
