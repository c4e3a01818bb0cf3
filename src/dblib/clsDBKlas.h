#pragma once

#include "platform/ado/Connection.h"

#include <QDomDocument>
#include <QString>

// The classes of the report-card database (tbKlas). Records travel as read and write documents;
// every value reaches the database as a bound parameter.
class clsDBKlas {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // Every column of the class with that ID; no <Rec> when there is none.
    QDomDocument GetKlaByID(qint32 vKlaID);
    // The ID of the class with that designation (German order, letter case ignored), class level,
    // school year and half-year; -1 when there is none.
    qint32 GetKlaIdByCrits(const QString& vKlaBez, qint32 vKlaSt, qint32 vSJahr, qint32 vHJahr);
    // Stores a new class from a write document and answers the Klassen_ID it was given. The
    // document's own Klassen_ID, if any, is not used.
    qint32 AddNew(const QDomDocument& robjKla);
    // Deletes the class; its pupils with their report rows, its subject positions and its grade
    // averages go with it. True once the statement has run, also when there was no such class.
    bool DeleteKla(qint32 vlngKlaID);
    // Writes every changeable column of the class named by the document's Klassen_ID. The class
    // level and the half-year stay as inserted. True once the statement has run.
    bool Update(const QDomDocument& robjKla);
    // The designations of the classes of a class level that hold the subject, once per position.
    QDomDocument GetAllKlaBezsByFach(qint32 vlngKlaSt, qint32 vlngFachID);

private:
    ado::Connection m_conn;
};
