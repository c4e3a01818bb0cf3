/*
 * Installs an answerer for its own lifetime that records message boxes and closes error dialogs,
 * passing other dialogs to the driver given. Place and description are read out of the report text
 * the error dialog shows.
 */
#include "support/ErrorCatcher.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

ErrorCatcher::ErrorCatcher(forms::MsgBoxAnswerer answerer, forms::DialogDriver driver)
    : m_answerer(
          [this, answerer](const forms::MsgBoxRequest& r) {
              m_boxes.append(r);
              if (answerer)
                  return answerer(r);
              // The default button, by its place among the buttons of the kind.
              static const QList<QList<forms::Answer>> kinds = {
                  {forms::Answer::OK},
                  {forms::Answer::OK, forms::Answer::Cancel},
                  {forms::Answer::Abort, forms::Answer::Retry, forms::Answer::Ignore},
                  {forms::Answer::Yes, forms::Answer::No, forms::Answer::Cancel},
                  {forms::Answer::Yes, forms::Answer::No},
                  {forms::Answer::Retry, forms::Answer::Cancel}};
              // The value of r.buttons is the index into kinds, so the order of the lists must
              // follow that numbering.
              const auto& buttons = kinds.at(int(r.buttons));
              // defaultButton counts from 1 and is held within the list: with Yes, No, Cancel, 2
              // gives No, 0 gives Yes and 9 gives Cancel.
              return buttons.value(qBound(1, r.defaultButton, int(buttons.size())) - 1);
          },
          [this, driver](QDialog& d) {
              if (d.objectName() == QLatin1String("frm_CritError")) {
                  const QString report =
                      d.findChild<QPlainTextEdit*>(QStringLiteral("txtServRep"))->toPlainText();
                  static const QRegularExpression place(QStringLiteral("^(\\S.* :: .*)$"),
                                                        QRegularExpression::MultilineOption);
                  static const QRegularExpression description(QStringLiteral("^Beschreibung:  (.*)$"),
                                                              QRegularExpression::MultilineOption);
                  // A report without a matching line adds an empty text, so both lists stay
                  // equally long and Count still counts it.
                  m_places.append(place.match(report).captured(1).trimmed());
                  m_descriptions.append(description.match(report).captured(1).trimmed());
                  d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                  return;
              }
              if (driver)
                  driver(d);
          })
{
}

void ErrorCatcher::Clear()
{
    m_places.clear();
    m_descriptions.clear();
    m_boxes.clear();
}
