#pragma once

#include "classes/ExchangeDialog.h"
#include "platform/forms/ProgressPump.h"

#include <QPointer>

class ImpKlasAssistant;
class clsDBZgnData;
class clsKla;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// "Zeugnisdaten importieren": the class import assistant leads through its pages and leaves the
// exchange file, converted, in a work folder of this window in the account's own folder
// (OwnFolder); "Fertig stellen" imports the chosen classes, each in one transaction, after asking
// about a stored class of the same designation, level, school year and half-year and about a report
// font this computer lacks. The converted file goes with its folder however the window closes.
class frmKlaImp : public ExchangeDialog {
    Q_OBJECT

public:
    explicit frmKlaImp(QWidget* parent = nullptr);
    ~frmKlaImp() override;

    void Init(clsDBZgnData* rDBZgnData);

    static QString ImpDBTempName() { return QStringLiteral("Kalmo_Imp_Klas_DB_72.tmp"); }

public Q_SLOTS:
    void done(int r) override;

private:
    void Form_Activate() override;
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdStart_Click();
    void zikImpAssist_TitleChanged(const QString& vNewTitle);
    void zikImpAssist_StepChanged(bool vPrevEnabled, bool vNextEnabled, bool vStartEnabled);
    void mobjDBZgnData_KlasseImportStarted(clsKla* rKla, bool* rIsCanceled);
    void mobjDBZgnData_KlasseImported();
    bool CheckKlaBeforeImport(clsKla* rKla);
    void step();
    QString impDBFile() const;

    // The window's work folder in the account's own folder, with a final separator.
    QString m_work;
    QPointer<clsDBZgnData> mobjDBZgnData;
    int m_importCount = 0;
    forms::ProgressPump m_pump;

    QWidget* picTitle;
    QLabel* lblStepTitle;
    QFrame* linTitleLineG;
    QFrame* linTitleLineW;
    ImpKlasAssistant* zikImpAssist;
    QWidget* picProgr;
    QLabel* Label1;
    QProgressBar* prgImp;
    QFrame* Line3;
    QFrame* Line4;
    QPushButton* cmdCancel;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdStart;
    QPushButton* cmdHelp;
};
