#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace ado {

struct ColumnInfo {
    QString name;
    Field::Kind kind = Field::Kind::Other;
    QString origin; // the table column it reads, empty for an expression
};

struct RecordsetData {
    enum class Mode { None, Edit, Add };

    QList<ColumnInfo> columns;
    QList<QVariantList> rows;
    int pos = 0; // -1 before the first row, rows.size() after the last
    bool open = true;

    // Only for updatable recordsets.
    bool updatable = false;
    Connection conn;
    QString database; // "main" or the alias of an attached file
    QString table;
    QStringList keyColumns;
    Mode mode = Mode::None;
    QVariantList original;
    QList<bool> changed;

    Field::Kind kindOf(const QString& declType) const;
};

} // namespace ado
