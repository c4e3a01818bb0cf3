/*
 * Replaces a class's subject positions and carries the pupils' grades along. Save notes the old
 * subject ID of each position, rewrites the positions, derives from both ID lists where each old
 * position went, and hands that map to moveGrades for each pupil. Success is judged by exceptions
 * and by the error handler's report count, which must not have risen by the time of the commit.
 * After commit or rollback reread loads the model again, because the objects were changed in
 * memory before the outcome was known.
 */
#include "subjects/KlaFasStore.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNos.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgnHj311Data.h"
#include "platform/base/KalmoError.h"

#include <array>

namespace KlaFasStore {

namespace {

const QString Module = QStringLiteral("frmKlaFas");

// A report record of the class's report kind with its grades.
template <class Data> void moveGrades(Data& data, const std::array<qint32, 21>& newPosOf)
{
    // The old grades are copied out before the first write, since positions can trade places: if 3
    // goes to 5 and 5 to 3, writing directly would overwrite a grade that is still to be moved. A
    // position whose map entry is 0 passes its grade to nobody, and a new position without a
    // source gets 0.
    std::array<qint32, 21> oldNotes{};
    for (qint32 i = 2; i <= 20; ++i)
        oldNotes[i] = data.Note(i);
    std::array<qint32, 21> newNotes{};
    for (qint32 i = 2; i <= 20; ++i)
        if (newPosOf[i] != 0)
            newNotes[newPosOf[i]] = oldNotes[i];
    for (qint32 j = 2; j <= 20; ++j)
        data.setNote(j, newNotes[j]);
    // A pupil without a grade row whose grades stay 0 gets none: the record is then unchanged.
    data.WritePending();
}

void reread(clsKla& kla)
{
    if (auto fas = kla.KlaFas()) {
        fas->DeleteAll();
        fas->OpenFromDB();
    }
    if (auto gesNos = kla.KlaGesNos())
        gesNos->OpenFromDB();
    if (auto schues = kla.Schues())
        for (const auto& schue : schues->NewEnum())
            schue->ResetZgnData();
}

} // namespace

bool Save(clsKla& kla, const QVector<clsKlaFa>& newFas, bool deleteGesNos)
{
    const long before = CritErrorHandler::ReportedCount();
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> db;
    bool inTrans = false;
    bool ok = false;
    try {
        clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
        auto fas = kla.KlaFas();
        auto gesNos = kla.KlaGesNos();
        auto schues = kla.Schues();
        if (!zgn || !zgn->ZgnDB() || !fas || !gesNos || !schues)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Klasse ist nicht vollständig mit der Datenbank verbunden."));
        db = zgn->ZgnDB();
        db->BeginTrans();
        inTrans = true;

        if (deleteGesNos) {
            gesNos->DeleteAll();
            gesNos->Sync();
        }

        std::array<qint32, 21> oldIDs{};
        // The old IDs must be noted before DeleteAll, as the map below is built from them.
        for (qint32 i = 2; i <= 20; ++i)
            oldIDs[i] = fas->Item(i)->FachID();
        fas->DeleteAll();
        std::array<qint32, 21> newIDs{};
        // Index 0 and 1 of newFas are ignored, and a list shorter than 21 leaves the remaining
        // positions empty.
        for (qint32 j = 2; j <= 20 && j < newFas.size(); ++j) {
            const clsKlaFa& src = newFas[j];
            if (src.FachID() == 0)
                continue;
            auto fa = fas->Item(j);
            fa->setFachID(src.FachID());
            fa->setBez(src.Bez());
            fa->setBezZusatz(src.BezZusatz());
            fa->setIsLong(src.IsLong());
            newIDs[j] = src.FachID();
        }
        fas->Sync();

        std::array<qint32, 21> newPosOf{};
        // Example: subject 12 at old position 4 and new position 7 gives newPosOf[4] = 7. Empty
        // old positions are skipped, otherwise their 0 would match an empty new one.
        for (qint32 i = 2; i <= 20; ++i)
            if (oldIDs[i] != 0)
                for (qint32 j = 2; j <= 20; ++j)
                    if (newIDs[j] == oldIDs[i]) {
                        newPosOf[i] = j;
                        break;
                    }

        const qint32 dataType = kla.DataType();
        if (dataType == 2 || dataType == 3) {
            for (const auto& schue : schues->NewEnum()) {
                if (dataType == 2)
                    moveGrades(*schue->Zgn36Data(), newPosOf);
                else
                    moveGrades(*schue->ZgnHj311Data(), newPosOf);
            }
        }

        // A part that reported and swallowed its failure spoils the whole unit.
        if (CritErrorHandler::ReportedCount() != before) {
            db->RollbackTrans();
            inTrans = false;
        } else {
            db->CommitTrans();
            inTrans = false;
            ok = true;
        }
    } catch (...) {
        if (inTrans && db)
            db->RollbackTrans();
        // Reports only what nobody has reported yet, so the user sees a single message for one
        // failure.
        if (CritErrorHandler::ReportedCount() == before)
            CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveFas"));
    }
    try {
        reread(kla);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveFas"));
    }
    return ok;
}

} // namespace KlaFasStore
