#pragma once

#include "dblib/TextFileCheck.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class clsDBTxtData;
class clsText;
class clsTextKrits;

// The program's one entry to the text-proposal database: opens and closes the file in the folder of
// text databases through the library's text interface and passes every read and write on, turning
// the library's records into the bank's objects. Every member that can fail reports its failure
// ("cTextData" and the member) and gives its neutral result; while no database is open (a failed
// opening was reported already) the members give their neutral result without a second report.
class clsDBTextData : public QObject {
    Q_OBJECT

public:
    explicit clsDBTextData(QObject* parent = nullptr);
    // Closes an open database; never throws (a failure is reported).
    ~clsDBTextData() override;

    QString GetTextDBsDir() const { return m_dir; }
    bool IsDBOpen() const { return m_IsDBOpen; }
    // The file name (with extension, without folder) of the database last opened successfully.
    QString CurrentDBFile() const { return m_CurrentDBFile; }

    // Keeps the library's text interface, the database password and the folder; opens nothing.
    void Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, const QString& vDBPwd, const QString& vDBsDir);
    // Opens the file of that name in the folder. A failure is reported ("OpenDBConnection") and
    // leaves the facade closed, with CurrentDBFile the last good name.
    bool OpenDB(const QString& vDBFileName);
    // Closes the database; a failure goes to the caller and leaves the facade open.
    void CloseDB();

    std::shared_ptr<clsTextKrits> GetTextKrits(qint32 vlngTextArt, qint32 vlngTextBer);
    QString GetTextByID(qint32 vudtTextArt, qint32 vlngTextID, bool vblnIsGeschlM);
    QString GetTextKritByID(qint32 vlngTextArt, qint32 vlngKritID);
    ado::Recordset GetBeurtTextIDs(qint32 vlngTextArt, const Collection<int>& robjNotenList);
    ado::Recordset GetZusatzTextIDs();
    // The proposals of one list: TextID, KritID, TextNote (kinds 1 to 3) and TextMW, by TextID.
    ado::Recordset GetTexteRSet(qint32 vlngTextArt, qint32 vlngTextBer, qint32 vlngTextKritID,
                                qint32 vlngBeurtNote, bool vblnIsGeschlM, bool vblnIsSortAsc);
    // Both wordings; an empty proposal when there is none. TextID is left 0 for the caller.
    std::shared_ptr<clsText> GetTextMuWByID(qint32 vudtTextArt, qint32 vlngTextID);
    // The writes answer whether they stored, so a dialog keeps its input on false.
    bool SyncText(qint32 vTextArt, const clsText& rText);
    bool DeleteText(qint32 vTextArt, qint32 vTextID);
    bool AddBeurtText(qint32 vTextArt, qint32 vKritID, qint32 vNote, const QString& vTextM,
                      const QString& vTextW);
    bool AddZusatzText(qint32 vKritID, const QString& vTextM, const QString& vTextW);
    // Imports from another text database (full path) the kinds in the order given, all in one
    // transaction: all or nothing. The library checks the file first and takes nothing of a file that
    // does not fit; rMisfit gets what the check found (None when the file fits). BeginImportTexte is
    // raised before each kind's rows with their number, TexteSynced after each row. False for a file
    // that does not fit (not reported: the caller says why in the teacher's words) and after a failure
    // (reported).
    bool ImportTexteFromDB(const QString& vImpDB, const QString& vImpDBPwd, const QList<qint32>& vTextArts,
                           TextFileCheck::Misfit& rMisfit);

    // The library's text interface.
    std::shared_ptr<clsDBTxtData> TxtDB() const { return m_db; }

Q_SIGNALS:
    void BeginImportTexte(int vCountTexte);
    void TexteSynced(int lCount);

private:
    // The open database's file, for the cause of a failed write.
    QString dbFile() const;

    std::shared_ptr<clsDBTxtData> m_db;
    QString m_pwd;
    QString m_dir;
    bool m_IsDBOpen = false;
    QString m_CurrentDBFile;
};
