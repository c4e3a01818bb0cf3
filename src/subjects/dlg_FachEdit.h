#pragma once

#include "subjects/FachDialog.h"

#include <QString>

// "Fach ändern": changes name, additional name and type of one catalogue subject, keeping names
// unique in its level and warning when other classes already show the subject.
class dlg_FachEdit : public FachDialog {
    Q_OBJECT

public:
    explicit dlg_FachEdit(QWidget* parent = nullptr);

    void setActiveKlaBez(const QString& v) { m_activeKlaBez = v; }
    void Init(qint16 vKlaSt, qint32 vFaID, const QString& vFaBez, const QString& vFaBez2, bool vIsFaLong);

protected:
    void fActivate() override;
    bool IsFachBezOk() override;
    void store() override;
    QStringList whose() const override;

private:
    qint16 m_klaSt = 0;
    qint32 m_faID = 0;
    QString m_faBez;
    QString m_faBez2;
    bool m_isLong = false;
    QString m_activeKlaBez;
};
