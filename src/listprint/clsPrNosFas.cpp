/*
 * Keeps the printed columns and the unused data fields as two lists and moves fields between them.
 * Init fills both from the class; after that AddPrFa takes a field out of the available list by
 * its key, and Delete puts it back with AddDBFa. MoveUp, MoveDown and Delete work on 1-based
 * positions and raise Changed last, when the lists are already in their new state.
 */
#include "listprint/clsPrNosFas.h"

#include "core/CritErrorHandler.h"
#include "listprint/clsPrNosFa.h"
#include "model/clsKla.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNos.h"
#include "pupils/SchueNote.h"

namespace {
const QString Module = QStringLiteral("ckliste");
}

clsPrNosFas::clsPrNosFas(QObject* parent) : QObject(parent) {}

clsPrNosFas::~clsPrNosFas() = default;

QString clsPrNosFas::key(qint32 dataType, const QString& dbField)
{
    return QStringLiteral("#") + QString::number(dataType) + dbField;
}

void clsPrNosFas::Init(clsKla& robjKla)
{
    if (const auto gesNos = robjKla.KlaGesNos()) {
        for (qint32 i = 1; i <= gesNos->Count(); ++i) {
            const QString bez = gesNos->Item(i)->Bez();
            // The 1-based position of the average becomes its data field, so the loop index has to
            // stay the index of the class's list.
            AddPrFa(4, QStringLiteral("Ø ") + bez, 0, QString::number(i),
                    QStringLiteral("Notendurchschnitt:  ") + bez);
        }
    }
    // German and mathematics are grades of the level-1-2 report data; the others are subject
    // positions, "Religionslehre" whether or not a subject stands at position 1.
    const qint32 type = robjKla.DataType() == 1 ? 3 : 2;
    for (const SchueNote::FaCol& fa : SchueNote::FaOrder(robjKla))
        AddPrFa(type, fa.Bez, 0, QString::number(fa.Pos), fa.Bez);
    // The available fields come last, so that the columns above take nothing out of that list.
    AddDBFa(1, QStringLiteral("gebdatum"), QStringLiteral("Geburtsdatum"));
    AddDBFa(1, QStringLiteral("konf"), QStringLiteral("Konfession"));
}

void clsPrNosFas::MoveUp(qint32 vlngActSelIndex)
{
    try {
        // Position 1 is the front already; 0 and -1 (nothing selected) end here too.
        if (vlngActSelIndex < 2)
            return;
        const auto fa = m_prFas.Item(vlngActSelIndex);
        m_prFas.Remove(vlngActSelIndex);
        m_prFas.Insert(vlngActSelIndex - 1, fa);
        Q_EMIT Changed(vlngActSelIndex - 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("MoveUp"));
    }
}

void clsPrNosFas::MoveDown(qint32 vlngActSelIndex)
{
    try {
        if (vlngActSelIndex >= m_prFas.Count())
            return;
        const auto fa = m_prFas.Item(vlngActSelIndex);
        m_prFas.Remove(vlngActSelIndex);
        // The position counts in the shortened list: moving A in A B C removes it, leaving B C,
        // and inserting at 2 gives B A C. For the last but one column this is one place behind the
        // end.
        m_prFas.Insert(vlngActSelIndex + 1, fa);
        Q_EMIT Changed(vlngActSelIndex + 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("MoveDown"));
    }
}

void clsPrNosFas::Delete(qint32 vlngActSelIndex)
{
    try {
        const auto fa = m_prFas.Item(vlngActSelIndex);
        const qint32 count = m_prFas.Count();
        // Counted before the removal. Of three columns, deleting the third selects 2, and deleting
        // the first selects 1, where its follower now stands.
        const qint32 next = count == 1                 ? -1
                            : vlngActSelIndex == count ? vlngActSelIndex - 1
                                                       : vlngActSelIndex;
        m_prFas.Remove(vlngActSelIndex);
        // A blank column has no data field and is simply gone. A field given back keeps its type,
        // key and name, but not the heading and width of the column.
        if (!fa->DBField().isEmpty())
            AddDBFa(fa->DataType(), fa->DBField(), fa->DBFieldBez());
        Q_EMIT Changed(next);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Delete"));
    }
}

qint32 clsPrNosFas::CountPrFasMarked() const
{
    qint32 n = 0;
    for (const auto& fa : m_prFas)
        n += fa->Marked() ? 1 : 0;
    return n;
}

qint32 clsPrNosFas::FirstPrFasMarkedIndex() const
{
    for (qint32 i = 1; i <= m_prFas.Count(); ++i)
        if (m_prFas.Item(i)->Marked())
            return i;
    return -1;
}

QList<qint32> clsPrNosFas::PrFasSelIndexList() const
{
    QList<qint32> list;
    for (qint32 i = 1; i <= m_prFas.Count(); ++i)
        if (m_prFas.Item(i)->Selected())
            list.append(i);
    return list;
}

void clsPrNosFas::AddPrFa(qint32 tDataType, const QString& sColHeader, qint32 lColWidth,
                          const QString& sDBField, const QString& sDBFieldBez)
{
    auto fa = std::make_shared<clsPrNosFa>();
    fa->setDataType(tDataType);
    fa->setColHeader(sColHeader);
    fa->setColWidth(lColWidth);
    fa->setDBField(sDBField);
    fa->setDBFieldBez(sDBFieldBez);
    fa->setSelected(true);
    m_prFas.Add(fa);
    // The test for an empty list lets Init append its columns before a single field is available;
    // without it their keys would be looked up in vain.
    if (!sDBField.isEmpty() && m_dbFas.Count() > 0)
        m_dbFas.Remove(key(tDataType, sDBField));
}

void clsPrNosFas::AddDBFa(qint32 tDataType, const QString& sDBField, const QString& sDBFieldBez)
{
    auto fa = std::make_shared<clsPrNosFa>();
    fa->setDataType(tDataType);
    fa->setDBField(sDBField);
    fa->setDBFieldBez(sDBFieldBez);
    m_dbFas.Add(fa, key(tDataType, sDBField));
}

std::shared_ptr<clsPrNosFa> clsPrNosFas::GetDBFaItem(qint32 vIndex) const
{
    return m_dbFas.Item(vIndex);
}

std::shared_ptr<clsPrNosFa> clsPrNosFas::GetPrFaItem(qint32 vIndex) const
{
    return m_prFas.Item(vIndex);
}
