#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class clsTextKrits;

// The small dialog that adds a criterion to the criteria of one kind and area, or renames one of
// them. The caller lends the criteria list; the list checks the name and stores it. The manager
// opens it over its criteria list, the picker over the area of the report field in focus. At the end
// of the program a name she typed is stored as Ok stores it, where Ok could.
class frmTexteManKrit : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    static constexpr int MaxLength = 100;

    explicit frmTexteManKrit(QWidget* parent = nullptr);
    ~frmTexteManKrit() override;

    // vudtDlgType 1 renames the criterion KritID (set it before showing); any other value adds one.
    void Init(qint32 vudtDlgType, std::shared_ptr<clsTextKrits> robjTextKrits);

    qint32 KritID() const { return m_KritID; }
    void setKritID(qint32 v) { m_KritID = v; }
    // False only once the criterion was stored.
    bool IsCanceled() const { return m_IsCanceled; }

    // Adds a criterion to a kind and area over the criteria the database holds there; answers the
    // new criterion's KritID, nothing when the user cancelled or it could not be stored.
    static std::optional<qint32> AddKrit(qint32 textArt, qint32 textBer, QWidget* parent);

    // The name she typed is stored as Ok stores it; a name Ok refuses (one the area has, none) or
    // the bank did not take is answered with the kind and area.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fLoad();
    void txtKrit_Change();
    void cmdOk_Click();
    // Stores the name as Ok does; false where it was refused (told) or not stored.
    bool store();

    qint32 m_DlgType = 0;
    std::shared_ptr<clsTextKrits> m_krits;
    qint32 m_KritID = 0;
    bool m_IsCanceled = true;
    bool m_loaded = false;
    // The name as loaded: what she typed differs from it.
    QString m_shownKrit;

    QLabel* lblTextArt;
    QLabel* lblTextBer;
    QLineEdit* txtKrit;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
