#pragma once

#include "dblib/basDBProcs.h"
#include "model/clsZgnRecord.h"

#include <QList>

// The report text records: the rich texts of one row of the texts table of their report kind,
// handed to the library as a collection keyed by column name.
class clsZgnTexteRecord : public clsZgnRecord {
public:
    // A new collection with a copy of every text, in column order, keyed by column name.
    basDBProcs::TextCollection GetTexte() const;
    // Every text with its column's name, in column order.
    QList<std::pair<QString, QString>> Values() const override;

protected:
    // dataType 1, 2 or 3; keys: the text columns of that kind, in order.
    clsZgnTexteRecord(qint32 dataType, QStringList keys);

    const QString& Text(int i) const { return m_texts[i]; }
    void SetText(int i, const QString& v) { SetField(m_texts[i], v); }

    void SetDefaults() override;
    bool ReadStored() override;
    bool ReadImp(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID) override;
    void InsertRow() override;
    void UpdateRow() override;
    bool RowStored() override;

private:
    bool take(const std::optional<basDBProcs::TextCollection>& texte);

    qint32 m_dataType;
    QStringList m_keys;
    QList<QString> m_texts;
};
