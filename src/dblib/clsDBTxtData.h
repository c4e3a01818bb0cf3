#pragma once

#include "dblib/TextFileCheck.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The library's text interface on one text-proposal database ("*.qmt"). A text kind chooses a pair
// of tables: 1 class level 1, 2 class level 2, 3 class levels 3 and 4, 4 additional texts (no
// grade). Every value reaches the database as a bound parameter; wordings are stored and returned
// unchanged, the first-name placeholder included. Criteria and wordings compare in German order
// with letter case ignored, so "Übung" and "übung" are the same criterion.
//
// Every member but Init raises a failure (source "cDBTxtData::<member>") instead of answering false.
//
// A proposal's number (TextID) stays within 1 to 9999 in its kind, since the program shows it as the
// last four digits of a five-digit text number: a new proposal takes the next number while that is
// below 10000, else the lowest free one; a kind holding 9999 proposals refuses a new one with the
// failure NoFreeTextNr.
class clsDBTxtData {
public:
    // The failure number of a proposal that finds no free number in its kind.
    static constexpr long NoFreeTextNr = 3990;
    // The highest number a proposal can have.
    static constexpr qint32 MaxTextID = 9999;

    clsDBTxtData();
    ~clsDBTxtData();
    clsDBTxtData(const clsDBTxtData&) = delete;
    clsDBTxtData& operator=(const clsDBTxtData&) = delete;

    // Keeps the workgroup file, account and password. SQLite files have no accounts: the values are
    // kept for the interface and protect nothing.
    void Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd);

    // Opens a text-proposal database, closing the one open before. A missing file, a file that is
    // no database, or a database without the criteria and proposal tables is a failure; so is a bank
    // that its first opening of the run finds damaged in any page (the engine's damage). A bank that
    // this object had open before in the run is judged by the state it saw last (the connection's
    // judgement, ado::Connection::Open): a file at its path in another state (an older copy, another
    // bank) or cut short is refused with the failure KalmoError::OtherCopy, only looked at, before
    // anything is read from it or written into it, and one that is gone (its folder out of reach) as
    // a file moved away. Every transaction on it is judged the same way by its connection. A bank
    // outside the data folder may be written by other programs meanwhile: what they store is part of
    // the state seen while the file stays at its path.
    bool ConnectDB(const QString& vstrDB, const QString& vstrDbPwd);
    // Where every step on the bank first asks whether the folder it lies in is hers as a whole: judge
    // gets the bank's path and raises the refusal (the report-card database beside it not hers)
    // before anything of the bank is opened, read or written.
    void SetFolderJudge(std::function<void(const QString& bankFile)> judge);
    // Closes the connection for a copy to take the bank's place, which must find no handle on the file
    // it replaces; the bank stays the one worked with, opened anew (and judged) at the next step.
    void LetGo();
    // Closes the connection; always false. Closing a connection that is not open is a failure.
    bool CloseDB();
    // Writes a compacted copy of the open bank to vstrDestDB (an empty file made ready for it), read
    // through this connection, once the file at the bank's path is the one it reaches (opened anew
    // and judged as ConnectDB judges, where it is not). Fails when the file at the path is another
    // one once the copy is written: whoever puts the copy in the bank's place replaces only her file.
    void CompactInto(const QString& vstrDestDB);
    // The folder of the open database's file, ending in a separator (empty when none is open): the
    // cause of a failed write lies there.
    QString DBFolder() const;

    // KritID and Krit of the criteria of one area, in German order of the wording.
    QDomDocument GetAllTextKrits(qint32 vlngTextArt, qint32 vlngTextBer);
    // The boy's (true) or girl's wording of the proposal; the empty text when there is none.
    QString GetTextByID(qint32 vlngTextArt, qint32 vlngTextID, bool vblnIsGeschlM);
    // The criterion's wording; the empty text when there is none.
    QString GetTextKritByID(qint32 vlngTextArt, qint32 vlngKritID);
    // TextBereich, KritID, Krit, TextNote, TextID of the kind's proposals with one of the grades,
    // ordered by area, criterion wording, grade (only for two or more grades) and proposal number.
    // An empty grade list is a failure.
    ado::Recordset GetBeurtTextIDs(qint32 vlngTextArt, const Collection<int>& robjNotenList);
    // TextBereich, KritID, TextID of every additional text, by area, criterion wording, number.
    ado::Recordset GetZusatzTextIDs();
    // The proposals for the picker: TextID, KritID, TextNote (kinds 1 to 3) and the boy's or girl's
    // wording as TextMW, by TextID ascending or descending. A criterion other than 0 narrows to
    // that criterion and ignores the area; kind 4 has no grade.
    ado::Recordset GetAllTexte(qint32 vlngTextArt, qint32 vlngTextBer, qint32 vlngTextKritID,
                               qint32 vlngBeurtNote, bool vblnIsGeschlM, bool vblnIsSortAsc);
    // TextM and TextW of one proposal; an empty Recs when there is none.
    QDomDocument GetTextMuWByID(qint32 vlngTextArt, qint32 vlngTextID);

    // Write documents: <Rec> with TextID, TextM, TextW / KritID, TextBereich, Krit.
    bool UpdateText(qint32 vlngTextArt, const QDomDocument& robjText);
    bool UpdateTextKrit(qint32 vlngTextArt, const QDomDocument& robjTextKrit);
    bool DeleteText(qint32 vlngTextArt, qint32 vlngTextID);
    bool AddBeurtText(qint32 vlngTextArt, qint32 vlngKritID, qint32 vlngNote, const QString& vstrTextM,
                      const QString& vstrTextW);
    bool AddZusatzText(qint32 vlngKritID, const QString& vstrTextM, const QString& vstrTextW);
    // Adds a criterion (TextBereich, Krit of the document) and answers its new KritID. It does not
    // look for one of the same wording; GetTextKritID does.
    qint32 AddTextKrit(qint32 vlngTextArt, const QDomDocument& robjTextKrit);
    // Deletes the criterion together with all its proposals.
    bool DeleteTextKrit(qint32 vlngTextArt, qint32 vlngKritID);

    // Every proposal of the kind in another text-proposal database with its criterion: TextM,
    // TextW, TextNote (kinds 1 to 3), TextBereich, Krit, in the order of the other file's criteria.
    // The other file is attached for this read only, its path bound.
    QDomDocument GetAllTexteWithKritFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                           qint32 vlngTextArt);
    // KritID of the first criterion of that area with that wording, or -1.
    qint32 GetTextKritID(qint32 vTextArt, qint32 vTextBer, const QString& vKrit);
    bool IsBeurtTextExist(qint32 vTextArt, qint32 vKritID, qint32 vNote, const QString& vTextM,
                          const QString& vTextW);
    bool IsZusatzTextExist(qint32 vTextArt, qint32 vKritID, const QString& vTextM, const QString& vTextW);

    // What an import did: what the check found in the other file (None when it fits, and then nothing
    // was taken), and the number of proposals added.
    struct ImportResult {
        TextFileCheck::Misfit misfit;
        int added = 0;
    };
    // Imports the proposals of the kinds, in the order given, of another text-proposal database that
    // this one lacks, all in one transaction. The other file is attached once, for the check and the
    // import. First it is checked whole (TextFileCheck): a file SQLite cannot read or finds damaged
    // gives the misfit Unrecognised, as does a file without any table of text proposals; a file that
    // lacks a table or column the import reads, or holds values the bank cannot take, gives that
    // misfit; either way nothing is taken. Then, kind by kind: a criterion is matched by area and
    // wording and created when missing; a proposal is added unless one of the same criterion (and
    // grade) has the same two wordings. The other file's numbers are not kept. onBegin gets each kind's
    // number of source rows before its rows, onRow the number of that kind's rows handled so far. A
    // failure in any kind leaves this database as it was.
    ImportResult ImportTexteFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                   const QList<qint32>& vTextArts,
                                   const std::function<void(int)>& onBegin = {},
                                   const std::function<void(int)>& onRow = {});

    // The open connection, for tests and the library's own code.
    ado::Connection Connection() const { return m_conn; }

private:
    // Every step on the bank begins here: where the file at the bank's path is not the one the
    // connection reaches (a stick put back, something else put in its place) or the last opening was
    // refused, the bank is opened anew, judged as ConnectDB judges.
    void keepAtPath();
    // Keeps the state of the file the open connection reaches, for the judgement of its next opening.
    void rememberState();
    // Raises the bank's own refusal where the connection refused the file as not hers.
    [[noreturn]] void refuseAsBank(const KalmoError& refused, const QString& file);

    int importKinds(const QList<qint32>& textArts, const std::function<void(int)>& onBegin,
                    const std::function<void(int)>& onRow);
    qint32 findKrit(const QString& krit, qint32 textBer, const QString& kritTable);
    bool textExists(const QString& textTable, bool withNote, qint32 kritID, qint32 note, const QString& textM,
                    const QString& textW);
    qint32 nextTextID(const QString& textTable);
    qint32 insertKrit(const QString& kritTable, qint32 textBer, const QString& krit);
    void insertText(const QString& textTable, bool withNote, qint32 kritID, qint32 note, const QString& textM,
                    const QString& textW);

    QString m_sysDB;
    QString m_user;
    QString m_userPwd;
    ado::Connection m_conn;
    // The bank worked with since ConnectDB (empty after CloseDB), opened anew where needed.
    QString m_file;
    // The state of each bank that the run saw last, by its absolute path.
    QHash<QString, ado::SeenState> m_seen;
    std::function<void(const QString&)> m_folderJudge;
};
