#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace ado {

struct RecordsetData;

// One column of a recordset's current row.
class Field {
public:
    enum class Kind { Integer, Truth, Decimal, Text, Blob, Other };

    Field(std::shared_ptr<RecordsetData> data, int column) : d(std::move(data)), m_column(column) {}

    QString Name() const;
    // The column's kind, from its declared type: INTEGER numbers, TINYINT truth values (255/0),
    // REAL/DOUBLE decimals, TEXT texts.
    Kind Type() const;
    QVariant Value() const;
    bool IsNull() const { return Value().isNull(); }
    // Sets the value of an updatable recordset's current row, converted to the column's kind as the
    // database layer always did: a text into a whole number rounded half to even (no number is a
    // failure), a decimal column takes the text's leading number, a truth column "255"/"0" from
    // the text's truth value.
    void setValue(const QVariant& value);

private:
    std::shared_ptr<RecordsetData> d;
    int m_column;
};

} // namespace ado
