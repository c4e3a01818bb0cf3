/*
 * Answers what the main window needs to know about a closed report-card connection. Everything
 * starts from connectionOf; Why draws the kept reason out of that connection, and the other two
 * functions build their decision on it. Nothing is stored here, so each call looks at the
 * connection's present state.
 */
#include "mainwindow/ClosedZgnDB.h"

#include "app/clsApp.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FailureCause.h"
#include "platform/forms/MsgBox.h"

#include <exception>

namespace ClosedZgnDB {

namespace {

// The report-card connection, where the application has one.
std::optional<ado::Connection> connectionOf(const clsApp* app)
{
    // Application, data object and database may each be missing; any gap ends in an empty result.
    const clsDBZgnData* zgn = app ? app->ZgnData() : nullptr;
    const auto db = zgn ? zgn->ZgnDB() : nullptr;
    if (!db)
        return std::nullopt;
    return db->Connection();
}

bool sameFailure(const KalmoError& a, const KalmoError& b)
{
    // Two separately thrown errors can only be matched by content, so number and text must both
    // agree.
    return a.Number() == b.Number() && a.Description() == b.Description();
}

} // namespace

std::optional<KalmoError> Why(const clsApp* app)
{
    const std::optional<ado::Connection> conn = connectionOf(app);
    if (!conn || !conn->IsKeptClosed())
        return std::nullopt;
    try {
        // Called for the error it throws: that exception is the way to the kept reason.
        conn->RequireOpen();
    } catch (const KalmoError& why) {
        return why;
    }
    return std::nullopt;
}

bool OffersNoClass(const clsApp* app)
{
    const std::optional<ado::Connection> conn = connectionOf(app);
    if (!conn || conn->IsOpen())
        return false;
    const std::optional<KalmoError> why = Why(app);
    // Closed without a kept reason gives true; a reason of NotReachable gives false.
    return !why || ado::CauseOf(*why) != FailureCause::NotReachable;
}

bool SayKeptReason(const clsApp* app, const QString& title)
{
    // Outside a catch block there is no current exception to compare, so nothing is said.
    if (!std::current_exception())
        return false;
    const std::optional<KalmoError> why = Why(app);
    if (!why)
        return false;
    try {
        if (!sameFailure(KalmoError::FromCurrentException(), *why))
            return false;
    } catch (...) {
        return false;
    }
    // A folder out of reach, a full disk and the like are worded by the error handler with the
    // folder they name.
    if (ado::PlantedSentence(*why).isEmpty() && ado::CauseOf(*why) != FailureCause::Other)
        return false;
    forms::MsgBox(why->Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
    return true;
}

} // namespace ClosedZgnDB
