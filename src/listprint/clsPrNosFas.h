#pragma once

#include "platform/base/Collection.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class clsKla;
class clsPrNosFa;

// The columns of the grade overview: the printed columns in print order, and the data fields not
// in use, each under the key "#" + DataType + DBField ("#1gebdatum", "#21"). Every data field is in
// exactly one of the two lists; a blank column (DataType 0) only ever in the printed one. The items
// handed out are the stored objects: setting Selected, Marked, ColHeader or ColWidth on them changes
// the list. Nothing of it is stored; each grade overview starts again from Init.
class clsPrNosFas : public QObject {
    Q_OBJECT

public:
    explicit clsPrNosFas(QObject* parent = nullptr);
    ~clsPrNosFas() override;

    // Fills both lists from the class: the grade averages ("Ø " + name), then German and mathematics
    // (levels 1-2) or "Religionslehre" and the used subject positions, odd ones first (levels 3-4),
    // all ticked and automatic; then the available fields "Geburtsdatum" and "Konfession".
    void Init(clsKla& robjKla);

    // Move the column at that position one place; at the front (back) nothing happens and Changed
    // is not raised. A failure is reported and raises nothing.
    void MoveUp(qint32 vlngActSelIndex);
    void MoveDown(qint32 vlngActSelIndex);
    // Removes the column and gives its data field back to the end of the available list; Changed
    // names the position to select next (-1 when the list is empty now).
    void Delete(qint32 vlngActSelIndex);

    qint32 CountPrFas() const { return m_prFas.Count(); }
    qint32 CountPrFasMarked() const;
    // The position of the first marked column, -1 when none is.
    qint32 FirstPrFasMarkedIndex() const;
    // The positions of the ticked columns, ascending.
    QList<qint32> PrFasSelIndexList() const;
    qint32 CountDBFas() const { return m_dbFas.Count(); }

    // Appends a ticked column; a column with a data key takes its field out of the available list
    // (a key not there is a failure passed on).
    void AddPrFa(qint32 tDataType, const QString& sColHeader, qint32 lColWidth, const QString& sDBField,
                 const QString& sDBFieldBez);
    void AddDBFa(qint32 tDataType, const QString& sDBField, const QString& sDBFieldBez);
    // 1-based; a position outside the list is a failure passed on.
    std::shared_ptr<clsPrNosFa> GetDBFaItem(qint32 vIndex) const;
    std::shared_ptr<clsPrNosFa> GetPrFaItem(qint32 vIndex) const;

Q_SIGNALS:
    void Changed(qint32 vNewSelIndex);

private:
    static QString key(qint32 dataType, const QString& dbField);

    Collection<std::shared_ptr<clsPrNosFa>> m_prFas;
    Collection<std::shared_ptr<clsPrNosFa>> m_dbFas;
};
