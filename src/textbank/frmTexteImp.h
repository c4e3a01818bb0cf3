#pragma once

#include "dblib/TextFileCheck.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The window that imports the proposals of chosen kinds from another text database into the current
// one: the source from a removable medium or another folder, the kinds to take, a step caption and
// a bar showing how far it has come. The file is copied into the data folder first and imported from
// that copy, kind after kind. The copy is looked at first, and its kinds go in together: a file the
// import cannot read whole, or with values the bank cannot take, is refused with one sentence naming
// it, and nothing of it is taken.
class frmTexteImp : public QDialog {
    Q_OBJECT

public:
    explicit frmTexteImp(QWidget* parent = nullptr);
    ~frmTexteImp() override;

    // The temporary copy of the source, in a work folder of the run in the account's own folder.
    static QString TempFileName() { return QStringLiteral("Kalmo7.tmp"); }
    // Whether an import runs (the window then takes no input and cannot be closed).
    bool IsImporting() const { return m_importing; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fLoad();
    void fActivate();
    void optFolder_Click(int index);
    void txtFileName_Change();
    void cmdFile_Click();
    void cmdOK_Click();
    bool ImportTexte(const QString& sourceFile);
    void ShowStepCaption(int total, int step);
    // The sentence that refuses the file the teacher chose.
    static QString Refusal(const TextFileCheck::Misfit& misfit, const QString& sourceFile);
    void setControlsEnabled(bool enabled);

    bool m_activated = false;
    bool m_importing = false;

    QLineEdit* txtTextDB;
    QRadioButton* optFolder_0;
    QRadioButton* optFolder_1;
    QLineEdit* txtFolder;
    QLineEdit* txtFileName;
    QPushButton* cmdFile;
    QList<QCheckBox*> chkTextArt; // index 0 is kind 1
    QProgressBar* prgImp;
    QLabel* lblStep;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
