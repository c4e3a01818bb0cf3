#pragma once

#include <QDomElement>
#include <QString>
#include <QtGlobal>

// Values of one <Rec> of a read document, for the class records and class standards: texts as they
// stand, whole numbers and truth values converted from their text (truth: any number but 0). An
// element that is missing or holds no number is a failure that names it, so a damaged row is never
// taken as 0.
namespace RecRead {

QString Text(const QDomElement& rec, const QString& name);
qint32 Lng(const QDomElement& rec, const QString& name);
// As Lng, but an empty text gives 0.
qint32 LngOrZero(const QDomElement& rec, const QString& name);
bool Bool(const QDomElement& rec, const QString& name);
// The first <Rec> of a read document; a document without one is a failure with the given text.
QDomElement FirstRec(const QDomDocument& doc, const QString& noRecMessage);

} // namespace RecRead
