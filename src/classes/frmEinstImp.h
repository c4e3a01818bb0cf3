#pragma once

#include "classes/ExchangeDialog.h"
#include "platform/base/Collection.h"

#include <QPointer>

class ExchangeDestination;
class clsDBZgnData;
class QLabel;
class QProgressBar;
class QPushButton;

// "Standardeinstellungen importieren": takes over school data, school layout, class standards and
// subject standards from "Kalmora-Standards.qmd" of another installation of the same version. The
// report-card database changes all or not at all.
class frmEinstImp : public ExchangeDialog {
    Q_OBJECT

public:
    explicit frmEinstImp(QWidget* parent = nullptr);

    void Init(clsDBZgnData* rDBZgnData);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void updateOk();
    void cmdOk_Click();
    bool ImportStandards(const QString& vSource);
    void mobjDBZgnData_StandardsImportStarted(Collection<QString>* rZgnFonts, bool* rIsCanceled,
                                              bool* rIsFontsOK);
    void play(bool on);

    QPointer<clsDBZgnData> mobjDBZgnData;
    bool m_activated = false;
    ExchangeDestination* m_source;
    QLabel* Label7;
    QProgressBar* aniImp;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
