#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class clsKla;
class clsKlaGesNo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class UpDown;

// The editor of one grade average: short name, description, weighted subjects and two best-of
// groups. Subject lists and weights change the definition at once; OK stores it. At the end of the
// program a changed definition is stored as OK stores it, where OK could.
class frmKlaGesNo : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmKlaGesNo(QWidget* parent = nullptr);
    ~frmKlaGesNo() override;

    // The class and the ID of the definition to change; an empty ID makes a new definition.
    void Init(std::shared_ptr<clsKla> oKla, const QString& sGesNoID);
    bool IsCanceled() const { return m_isCanceled; }
    std::shared_ptr<clsKlaGesNo> GesNo() const { return m_gesNo; }

    // Counts the description as typed: a line break is two characters.
    static int BeschrLength(const QString& text);

    // What she changed is stored as OK stores it; where OK is off or refuses (no short name) or the
    // store failed, it is answered.
    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void showGesNo();
    void refreshFas();
    void refreshBer(int group);
    void showBerGew(int group);
    void updateOk();
    QList<qint32> usedPositions() const;
    void addFas(int target);
    void delFa(int target);
    void changeGew(int delta);
    void cmdOk_Click();
    // Stores the definition as OK does; false where refused or failed (told).
    bool store();
    void limitBeschr();

    std::shared_ptr<clsKla> m_kla;
    std::shared_ptr<clsKlaGesNo> m_gesNo;
    bool m_isCanceled = true;
    QString m_lastBeschr;
    bool m_limiting = false;
    // The fields as first shown, and the definition's name then.
    forms::ShownFields m_shown;
    QString m_shownBez;

    QLineEdit* m_txtBez = nullptr;
    QPlainTextEdit* m_txtBeschr = nullptr;
    QTreeWidget* m_lvwFas = nullptr;
    QTreeWidget* m_lvwBer[3] = {};
    QPushButton* m_cmdFasDel = nullptr;
    QPushButton* m_cmdFasGewDown = nullptr;
    QPushButton* m_cmdFasGewUp = nullptr;
    QPushButton* m_cmdBerDel[3] = {};
    QLineEdit* m_txtBerGew[3] = {};
    UpDown* m_udBerGew[3] = {};
    QPushButton* m_cmdOk = nullptr;
};
