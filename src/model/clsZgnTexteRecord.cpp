/*
 * Keeps the texts of one row in a list parallel to the column names and moves them to and from the
 * database library. Reads end in take, which looks each text up by its column name; inserts and
 * updates send the collection from GetTexte with the pupil's ID. The kind given at construction
 * picks the operation: 1 and 2 have their own, other values mean the half-year one.
 */
#include "model/clsZgnTexteRecord.h"

#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"

// The size comes from m_keys because keys has been moved from by then; this needs m_keys declared
// before m_texts.
clsZgnTexteRecord::clsZgnTexteRecord(qint32 dataType, QStringList keys)
    : m_dataType(dataType), m_keys(std::move(keys)), m_texts(m_keys.size())
{
}

void clsZgnTexteRecord::SetDefaults()
{
    // Empties each text but keeps the list's length, which the loops over m_keys rely on when they
    // index m_texts.
    for (QString& t : m_texts)
        t.clear();
}

basDBProcs::TextCollection clsZgnTexteRecord::GetTexte() const
{
    basDBProcs::TextCollection texte;
    for (int i = 0; i < m_keys.size(); ++i)
        texte.Add(m_texts[i], m_keys[i]);
    return texte;
}

QList<std::pair<QString, QString>> clsZgnTexteRecord::Values() const
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < m_keys.size(); ++i)
        values.append({m_keys[i], m_texts[i]});
    return values;
}

bool clsZgnTexteRecord::take(const std::optional<basDBProcs::TextCollection>& texte)
{
    // No collection means no row: the texts stay as they were.
    if (!texte)
        return false;
    for (int i = 0; i < m_keys.size(); ++i)
        m_texts[i] = texte->Item(m_keys[i]);
    return true;
}

bool clsZgnTexteRecord::ReadStored()
{
    auto schues = Db().Schues();
    switch (m_dataType) {
    case 1:
        return take(schues->GetZgn12Texte(SchueID()));
    case 2:
        return take(schues->GetZgn36Texte(SchueID()));
    default:
        return take(schues->GetZgnHjTexte(SchueID()));
    }
}

bool clsZgnTexteRecord::ReadImp(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID)
{
    return take(Db().GetZgnTexteFromDB(vImpDB, vImpDBPwd, vImpSchueID, m_dataType));
}

void clsZgnTexteRecord::InsertRow()
{
    const basDBProcs::TextCollection texte = GetTexte();
    auto schues = Db().Schues();
    switch (m_dataType) {
    case 1:
        schues->AddNewZgn12Texte(SchueID(), texte);
        break;
    case 2:
        schues->AddNewZgn36Texte(SchueID(), texte);
        break;
    default:
        schues->AddNewZgnHjTexte(SchueID(), texte);
        break;
    }
}

void clsZgnTexteRecord::UpdateRow()
{
    const basDBProcs::TextCollection texte = GetTexte();
    auto schues = Db().Schues();
    switch (m_dataType) {
    case 1:
        schues->UpdateZgn12Texte(SchueID(), texte);
        break;
    case 2:
        schues->UpdateZgn36Texte(SchueID(), texte);
        break;
    default:
        schues->UpdateZgnHjTexte(SchueID(), texte);
        break;
    }
}

bool clsZgnTexteRecord::RowStored()
{
    return Db().Schues()->IsZgnTexteStored(m_dataType, SchueID());
}
