/*
 * Builds the error and translates foreign exceptions into it.
 */
#include "platform/base/KalmoError.h"

#include <new>

// m_what is made from m_description, not from the moved-from parameter, which relies on
// m_description being declared first.
KalmoError::KalmoError(long number, QString description, QString source, long systemError, QString detail)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_systemError(systemError), m_detail(std::move(detail)), m_what(m_description.toUtf8())
{
}

const char* KalmoError::what() const noexcept
{
    return m_what.constData();
}

KalmoError KalmoError::FromCurrentException()
{
    try {
        // Rethrown to sort it by type; with no exception being handled, this calls std::terminate.
        throw;
    } catch (const KalmoError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return KalmoError(OutOfMemory, QStringLiteral("Nicht genügend Speicher."));
    } catch (const std::exception& e) {
        return KalmoError(InvalidCall, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return KalmoError(InvalidCall, QStringLiteral("Unbekannter Fehler."));
    }
}
