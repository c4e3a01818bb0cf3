#pragma once

#include "platform/print/PrintDocument.h"

#include <QList>
#include <QString>

// Reading a printed page's operations in card tests.
namespace PageOps {

// The corners (x, y, x2, y2) of every operation of one kind, in drawing order.
inline QList<QList<int>> Shapes(const QList<print::PrintOp>& ops, print::PrintOp::Kind kind)
{
    QList<QList<int>> out;
    for (const print::PrintOp& op : ops)
        if (op.kind == kind)
            out << QList<int>{op.x, op.y, op.x2, op.y2};
    return out;
}

// The first text operation that reads as the text: as written, or with its rows joined where its box
// broke it. None when no text reads so.
inline const print::PrintOp* Text(const QList<print::PrintOp>& ops, const QString& text)
{
    for (const print::PrintOp& op : ops)
        if (op.kind == print::PrintOp::Text && (op.Joined() == text || op.Rows().join(QString()) == text))
            return &op;
    return nullptr;
}

} // namespace PageOps
