#pragma once

#include <QString>
#include <QStringList>

class ErrorCatcher;
class ProgramRun;
class RichTextField;
class frm_Main;

// Her report text typed and not yet stored, as the whole-program tests type it, and what a database
// file holds of it afterwards:
//   QVERIFY(TypedForAnna::startAndTypeForAnna(run, run.DataDir()));
//   run.Close();
//   QVERIFY(TypedForAnna::remarkStored(dbFile, "Anna", "Sie liest gern."));
namespace TypedForAnna {

// The enabled report text field shown in the open report form, none where none is.
RichTextField* reportText(frm_Main* frm);

// Starts the program on the data folder data, opens a class of Anna Adler and Ben Berg at Anna and
// types a report text for her ("Sie liest gern."), not stored yet. False where a step failed.
bool startAndTypeForAnna(ProgramRun& run, const QString& data);
// The same in a test program run as a child: a step that failed writes every box and service report
// on the error output, for the test that started it.
bool startAndTypeForAnnaInChild(ProgramRun& run, const ErrorCatcher& errors, const QString& data);

// The pupils of a class as stored, "Name Vorname" in the order of the names.
QStringList storedPupils(const QString& dbFile, qint32 klaID);

// Whether the report text typed for the pupil of that first name is stored in dbFile, once.
bool remarkStored(const QString& dbFile, const QString& vorname, const QString& text);

} // namespace TypedForAnna
