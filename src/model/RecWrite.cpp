/*
 * Builds write documents whose root is the Rec element; NewRec must come first, because Append
 * hangs each column under that root.
 */
#include "model/RecWrite.h"

namespace RecWrite {

QDomDocument NewRec()
{
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("Rec")));
    return doc;
}

void Append(QDomDocument& doc, const QString& name, const QString& text)
{
    QDomElement el = doc.createElement(name);
    el.appendChild(doc.createTextNode(text));
    doc.documentElement().appendChild(el);
}

} // namespace RecWrite
