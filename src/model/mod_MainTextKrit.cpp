/*
 * Builds a criterion's record document by hanging one element per value under a Rec root.
 * AppendText adds each at the end, so the order of the calls is the order of the elements.
 */
#include "model/mod_MainTextKrit.h"

#include "core/CritErrorHandler.h"
#include "model/clsTextKrit.h"

namespace mod_Main {

namespace {
void AppendText(QDomDocument& doc, QDomElement& rec, const QString& name, const QString& text)
{
    QDomElement el = doc.createElement(name);
    // As a text node, characters such as < and & are escaped when the document is written out.
    el.appendChild(doc.createTextNode(text));
    rec.appendChild(el);
}
} // namespace

QDomDocument GetXMLDocByTextKrit(const clsTextKrit& robjTextKrit)
{
    try {
        QDomDocument doc;
        QDomElement rec = doc.createElement(QStringLiteral("Rec"));
        // QDom elements are handles to shared nodes, so children added to rec later still land in
        // doc.
        doc.appendChild(rec);
        AppendText(doc, rec, QStringLiteral("KritID"), QString::number(robjTextKrit.KritID()));
        AppendText(doc, rec, QStringLiteral("TextBereich"), QString::number(robjTextKrit.TextBereich()));
        AppendText(doc, rec, QStringLiteral("Krit"), robjTextKrit.KritText());
        return doc;
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("M_MAIN"), QStringLiteral("GetXMLDocByTextKrit"));
        return QDomDocument();
    }
}

} // namespace mod_Main
