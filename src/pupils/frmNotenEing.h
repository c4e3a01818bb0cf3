#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class clsKla;
class OVXGridNoten;
class QLabel;
class QPushButton;

// "Noten eingeben": the grades of one subject for every pupil of the open class, typed in the grade
// grid or set with the 21 grade buttons. Every change goes into the pupil's report data at once;
// OK stores the report data of the whole class as one unit, closing without OK after a change
// offers to drop every pupil's unsaved report data.
class frmNotenEing : public QDialog {
    Q_OBJECT

public:
    explicit frmNotenEing(QWidget* parent = nullptr);

    // The class, the subject position, the pupil to select first (empty: the first) and the
    // caller's height in twips. Before the dialog is shown.
    void Init(std::shared_ptr<clsKla> oKla, qint32 lFaPos, const QString& sSelSchuelerKey,
              double vHeightMain);
    bool IsCanceled() const { return m_isCanceled; }

    // Every way of closing passes here: a close without OK after a change asks first.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void FillList();
    void cmdOk_Click();
    void rgrNoten_NoteChanged(const QString& vSchueID, qint32 vNote);

    std::shared_ptr<clsKla> m_kla;
    QString m_selSchue;
    qint32 m_faPos = 0;
    double m_heightMain = 0;
    bool m_isCanceled = true;
    bool m_activated = false;
    bool m_changed = false;

    OVXGridNoten* rgrNoten;
    QLabel* lblKla;
    QLabel* lblFa;
    QList<QPushButton*> cmdNote;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
