#pragma once

#include "platform/forms/MsgBox.h"

#include <QDialog>
#include <QStringList>

// Answers the error dialog in tests and keeps what it reported: the place of each report
// ("cSchues :: Item") and its description. Message boxes and other dialogs go to the answerer and
// driver given (a message box without an answerer is answered with its default button and kept).
//   ErrorCatcher errors;
//   schues.Item(99);
//   QCOMPARE(errors.Places(), QStringList{"cSchues :: Item"});
class ErrorCatcher {
public:
    explicit ErrorCatcher(forms::MsgBoxAnswerer answerer = nullptr, forms::DialogDriver driver = nullptr);

    QStringList Places() const { return m_places; }
    QStringList Descriptions() const { return m_descriptions; }
    int Count() const { return int(m_places.size()); }
    // Message boxes asked meanwhile (those not given to an answerer of the test's own too).
    const QList<forms::MsgBoxRequest>& Boxes() const { return m_boxes; }
    void Clear();

private:
    QStringList m_places;
    QStringList m_descriptions;
    QList<forms::MsgBoxRequest> m_boxes;
    forms::ScopedAnswerer m_answerer;
};
