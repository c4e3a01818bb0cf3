#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace ado {

struct RecordsetData;

// The rows of one query, read whole when it is opened, so a recordset stays readable after its
// connection has closed. An updatable recordset (LockType::Optimistic over one table) also takes
// AddNew, field sets, Update and Delete and writes them to its table; after Update of a new row the
// row is read back, AutoNumber and column defaults included.
// Copies are handles on the same rows and the same current position. A default-made recordset is
// "no recordset" (IsNull).
class Recordset {
public:
    Recordset() = default;

    static Recordset Open(const Connection& conn, const QString& sql, const QVariantList& params = {},
                          CursorType cursor = CursorType::ForwardOnly, LockType lock = LockType::ReadOnly);

    bool IsNull() const { return !d; }
    bool IsOpen() const;
    void Close();

    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    // 1-based number of the current row, 0 when before the first or after the last row.
    int AbsolutePosition() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    int FieldCount() const;
    // A field of the current row by 0-based position or by name (letter case ignored).
    Field Fields(int index) const;
    Field Fields(const QString& name) const;
    // Shorthand for Fields(name).Value().
    QVariant Value(const QString& name) const { return Fields(name).Value(); }

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    bool IsEditing() const;

private:
    explicit Recordset(std::shared_ptr<RecordsetData> data) : d(std::move(data)) {}
    RecordsetData& data() const;
    void insertRow();
    void updateRow();
    QString keyCondition(QVariantList& params) const;

    std::shared_ptr<RecordsetData> d;
};

} // namespace ado
