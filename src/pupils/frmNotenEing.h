#pragma once

#include "pupils/GradeDialog.h"

#include <QList>
#include <memory>

class OVXGridNoten;
class QLabel;
class QPushButton;

// "Noten eingeben": the grades of one subject for every pupil of the open class, typed in the grade
// grid or set with the 21 grade buttons. Every change goes into the pupil's report data at once;
// OK stores the report data of the whole class as one unit, closing without OK after a change
// offers to drop every pupil's unsaved report data.
class frmNotenEing : public GradeDialog {
    Q_OBJECT

public:
    explicit frmNotenEing(QWidget* parent = nullptr);
    ~frmNotenEing() override;

    // The class, the subject position, the pupil to select first (empty: the first) and the
    // caller's height in twips. Before the dialog is shown.
    void Init(std::shared_ptr<clsKla> oKla, qint32 lFaPos, const QString& sSelSchuelerKey,
              double vHeightMain);

protected:
    void Form_Activate() override;
    // Only after a change does a close without OK ask.
    bool MayHoldChanges() const override { return m_changed; }
    void DiscardRefused() override;

private:
    void Form_Load();
    void FillList();
    void rgrNoten_NoteChanged(const QString& vSchueID, qint32 vNote);

    QString m_selSchue;
    qint32 m_faPos = 0;
    double m_heightMain = 0;
    bool m_changed = false;

    OVXGridNoten* rgrNoten;
    QLabel* lblKla;
    QLabel* lblFa;
    QList<QPushButton*> cmdNote;
};
