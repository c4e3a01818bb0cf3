#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>
#include <QList>
#include <memory>

class clsKla;
class QTreeWidget;

// "Fächer auswählen": the class's subjects that a grade average does not use yet, by position,
// each with a check box; answers the ticked positions in list order. At the end of the program the
// subjects she ticked are answered as OK answers them, for the average's editor to store.
class frmKlaGesNoFaAusw : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmKlaGesNoFaAusw(QWidget* parent = nullptr);
    ~frmKlaGesNoFaAusw() override;

    void Init(std::shared_ptr<clsKla> oKla, const QList<qint32>& oSelFaPosList);
    bool IsCanceled() const { return m_isCanceled; }
    QList<qint32> FaPosSelected() const { return m_selected; }

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void cmdOk_Click();
    QList<qint32> ticked() const;

    QTreeWidget* m_list = nullptr;
    bool m_isCanceled = true;
    QList<qint32> m_selected;
};
