#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QCalendarWidget;
class QPushButton;

// The small calendar window "Ausgabedatum" beside a date field: it shows the field's text as a
// date when it is one (else today), and a day clicked, "Schließen" or Escape give the shown date as
// "dd.MM.yyyy". Closed by its frame it gives back the field's text unchanged. The caller always puts
// ZgnDate into its field afterwards. At the end of the program a day she moved to is taken, as
// "Schließen" takes it, for the window that opened it to store.
class frmKlaEinstDate : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmKlaEinstDate(QWidget* parent = nullptr);
    ~frmKlaEinstDate() override;

    void Init(const QString& datCurrentDate);
    QString ZgnDate() const { return m_zgnDate; }

    // A date field's text read as a date as the teacher types it ("5.7.2014", "05.07.14",
    // "5. Juli 2014"); invalid when it is none.
    static QDate ParseDate(const QString& text);

    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeDate(const QDate& date);
    void cmdClose_Click();

    QString m_zgnDate;
    QDate m_shownFirst;
    bool m_activated = false;
    QCalendarWidget* datZgn;
    QPushButton* cmdClose;
};
