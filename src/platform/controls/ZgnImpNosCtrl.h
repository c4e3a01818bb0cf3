#pragma once

#include "platform/controls/ImpAssistCtrl.h"

#include <QList>
#include <QString>
#include <memory>

// A subject the grade-book assistant offers, with the class position its grades go to (0: not
// imported).
struct NosImpFach {
    QString DisplayName;
    QString Key;
    qint32 KlaPos = 0;
};

// A grade-book pupil, matched with a class pupil (KlaSchueID) or new to the class (empty). The
// window writes the new pupil's ID into the item; the items are shared with the assistant.
struct NosImpSchue {
    QString KlaSchueID;
    QString Key;
    QString Name;
    QString Vorname;
    quint8 Geschl = 0;
    QString Konf;
    QString GebDatum;
    QString GebOrt1;
    QString GebOrt2;
};

// The assistant of the grade import from the grade book: what the wizard window feeds it and asks
// it. No reader of the grade book's files is built; the window works with any assistant of this
// shape (tests hand in scripted ones).
class ZgnImpNosCtrl : public ImpAssistCtrl {
    Q_OBJECT

public:
    using ImpAssistCtrl::ImpAssistCtrl;

    virtual void Init(const QString& vKlaBez, const QString& vAppDataPath,
                      const QString& vFolderDataExch) = 0;
    virtual void AddFach(const QString& vName, qint32 vKlaPos) = 0;
    virtual void AddKlaSchue(const QString& vSchueID, const QString& vName, const QString& vVorname) = 0;
    virtual QList<std::shared_ptr<NosImpFach>> Faecher() const = 0;
    virtual QList<std::shared_ptr<NosImpSchue>> Schues() const = 0;
    // Whether the grade book holds grades of the subject for the half-year.
    virtual bool IsNosExist(const QString& vFachKey, qint32 vHJahr) const = 0;
    // The pupil's grade code in the subject and half-year, 0 when there is none.
    virtual qint32 GetNote(const QString& vFachKey, qint32 vHJahr, const QString& vSchueKey) const = 0;
    virtual void TakeFocus() { setFocus(); }
};
