#pragma once

#include "classes/StandardsDialog.h"
#include "platform/base/Collection.h"

#include <QPointer>

class clsDBZgnData;

// "Standardeinstellungen importieren": takes over school data, school layout, class standards and
// subject standards from "Kalmora-Standards.qmd" of another installation of the same version. The
// report-card database changes all or not at all.
class frmEinstImp : public StandardsDialog {
    Q_OBJECT

public:
    explicit frmEinstImp(QWidget* parent = nullptr);
    ~frmEinstImp() override;

    void Init(clsDBZgnData* rDBZgnData);

protected:
    bool Transfer(const QString& folder) override { return ImportStandards(folder); }
    void Succeeded() override;

private:
    bool ImportStandards(const QString& vSource);
    void mobjDBZgnData_StandardsImportStarted(Collection<QString>* rZgnFonts, bool* rIsCanceled,
                                              bool* rIsFontsOK);

    QPointer<clsDBZgnData> mobjDBZgnData;
};
