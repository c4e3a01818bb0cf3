#pragma once

#include "app/ZgnReconnect.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Ui.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class KlaAuswahl;
class clsDBZgnData;
class QPushButton;

// Serves the class picker of a dialog: the list is read from the report-card database under the
// hourglass, which stays until the picker reports the end of its fill; then "&Ok" follows whether
// the list holds classes, and an empty list gives the focus to "Abbrechen". A double click on a
// class clicks a usable "&Ok". A list read from the program's database after its stick was pulled and
// put back takes the data folder back first, as the next save does, or says in one sentence why not.
class KlaListDriver : public QObject {
    Q_OBJECT

public:
    // form: the module label of failure reports; database: where the list is read from at each fill
    // (none: the list stays empty).
    KlaListDriver(KlaAuswahl* list, QPushButton* ok, QPushButton* cancel, const QString& form,
                  std::function<clsDBZgnData*()> database);
    ~KlaListDriver() override;

    // Runs fill (by default the list's first fill); a failure drops the hourglass and goes to the
    // error handler under step. Answers whether the list shows what the database holds: false where
    // a sentence said why it could not be read.
    bool Fill(const QString& step, const std::function<void()>& fill = {});

    // The number of classes of the last fill.
    qint32 Count() const { return m_count; }

    // After a fill: makes "&Ok" usable or not; by default usable when the list holds classes.
    std::function<void()> UpdateOk;
    // Whether a list that holds classes takes the focus after its fill.
    bool FocusFilledList = false;

private:
    void fillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void fillEnd(qint32* rCount);
    void dblClick();

    KlaAuswahl* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    const QString m_form;
    std::function<clsDBZgnData*()> m_database;
    qint32 m_count = 0;
    std::unique_ptr<forms::WaitCursor> m_fillCursor;
    // What the data folder held where a fill found it back but not to be taken back.
    std::optional<ZgnReconnect::Outcome> m_notTakenBack;
    // Whether the fill under way shows what the database holds.
    bool m_listRead = true;
};
