/*
 * Brings the program to the point where a remark for a pupil is typed but not explicitly stored,
 * and looks into database files for what arrived there. The typing goes through the running main
 * window and its report form. The two queries open the given file themselves, read-only, so they
 * need no running program and do not change what they examine.
 */
#include "support/TypedForAnna.h"

#include "mainwindow/frm_Main.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"

#include <QFileInfo>
#include <QTest>

#include <cstdio>

namespace TypedForAnna {

// Takes the first rich-text field, in the order of findChildren, that can be typed into; null when
// no form is active or no field qualifies.
RichTextField* reportText(frm_Main* frm)
{
    ZgnFormWindow* form = frm->ZgnHost()->ActiveForm();
    if (!form)
        return nullptr;
    for (RichTextField* field : form->findChildren<RichTextField*>())
        if (field->isVisible() && field->isEnabled())
            return field;
    return nullptr;
}

bool startAndTypeForAnna(ProgramRun& run, const QString& data)
{
    // Must precede Start(), so that the data folder is already set when the program comes up.
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
    if (!run.Start())
        return false;
    frm_Main* frm = run.Window();
    const qint32 id = run.AddKla(
        3, 2, QStringLiteral("3a"),
        {{QStringLiteral("Adler"), QStringLiteral("Anna")}, {QStringLiteral("Berg"), QStringLiteral("Ben")}});
    if (id <= 0)
        return false;
    frm->OpenKla(id);
    RichTextField* remark = reportText(frm);
    if (!remark)
        return false;
    // The keys go to the field one at a time, as in real typing. Nothing afterwards asks for the
    // text to be stored.
    remark->setFocus();
    QTest::keyClicks(remark, QStringLiteral("Sie liest gern."));
    return true;
}

bool startAndTypeForAnnaInChild(ProgramRun& run, const ErrorCatcher& errors, const QString& data)
{
    if (startAndTypeForAnna(run, data))
        return true;
    // Reached only on failure: the messages and error places caught so far go to stderr to show
    // why the start did not succeed.
    for (const forms::MsgBoxRequest& box : errors.Boxes())
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(box.text));
    for (const QString& place : errors.Places())
        std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
    return false;
}

QStringList storedPupils(const QString& dbFile, qint32 klaID)
{
    ado::Connection conn;
    conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
    // Sorted by surname alone, and each entry reads like "Adler Anna".
    ado::Recordset rs = conn.OpenRecordset(
        QStringLiteral("SELECT Name, Vorname FROM tbSchues WHERE KlaID = ? ORDER BY Name"), {klaID});
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Value(QStringLiteral("Name")).toString() + QLatin1Char(' ') +
                   rs.Value(QStringLiteral("Vorname")).toString();
    return out;
}

bool remarkStored(const QString& dbFile, const QString& vorname, const QString& text)
{
    // A missing file means nothing was stored, and is answered without trying to open it.
    if (!QFileInfo::exists(dbFile))
        return false;
    ado::Connection conn;
    conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
    // The text may stand anywhere in the column, so surrounding markup does not matter. A % or _
    // inside it would act as a wildcard.
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    // True for exactly one matching row: two pupils with the same first name and remark give 2,
    // and so false.
    return conn.ExecuteScalar(
                   QStringLiteral("SELECT count(*) FROM tbSchues s JOIN tbZgn34Texte t ON t.SchueID = "
                                  "s.SchueID WHERE s.Vorname = ? AND (t.Beurt LIKE ? OR t.Bem LIKE ?)"),
                   {vorname, like, like})
               .toInt() == 1;
}

} // namespace TypedForAnna
