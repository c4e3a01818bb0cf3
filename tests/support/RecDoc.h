#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// A write document as the program's records build it: <Rec> with one child per column.
//   const QDomDocument d = RecDoc({{"Name", "O'Brien"}, {"Geschl", "255"}});
inline QDomDocument RecDoc(const QList<std::pair<QString, QString>>& fields)
{
    QDomDocument doc;
    QDomElement rec = doc.createElement(QStringLiteral("Rec"));
    doc.appendChild(rec);
    for (const auto& [name, text] : fields) {
        QDomElement el = doc.createElement(name);
        el.appendChild(doc.createTextNode(text));
        rec.appendChild(el);
    }
    return doc;
}

// Sets (or adds) one child of a write document.
inline void SetRecText(QDomDocument& doc, const QString& name, const QString& text)
{
    QDomElement rec = doc.documentElement();
    QDomElement el = rec.firstChildElement(name);
    if (el.isNull()) {
        el = doc.createElement(name);
        rec.appendChild(el);
    }
    while (el.hasChildNodes())
        el.removeChild(el.firstChild());
    el.appendChild(doc.createTextNode(text));
}

// Removes one child of a write document.
inline void RemoveRecChild(QDomDocument& doc, const QString& name)
{
    QDomElement rec = doc.documentElement();
    rec.removeChild(rec.firstChildElement(name));
}

// The texts of one column over every <Rec> of a read document.
inline QStringList RecsColumn(const QDomDocument& doc, const QString& column)
{
    QStringList out;
    for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
         rec = rec.nextSiblingElement(QStringLiteral("Rec")))
        out.append(rec.firstChildElement(column).text());
    return out;
}
