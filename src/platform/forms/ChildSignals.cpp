/*
 * Walks all descendants and drops their connections by receiver, whichever signal or slot they
 * use.
 */
#include "platform/forms/ChildSignals.h"

#include <QObject>

namespace forms {

void DisconnectChildren(QObject* window)
{
    const QList<QObject*> children = window->findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, window, nullptr);
}

} // namespace forms
