#pragma once

#include "platform/ado/Recordset.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/ImpKlasAssistant.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace shell {
class Drives;
}

class KlaAuswahl;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;
namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
namespace forms {
class WaitCursor;
}

// The class import assistant: three pages in one place, shown one at a time — the introduction
// (picStep_1), the choice of the medium (picStep_2: a removable drive or a folder; the diskette
// option is shown for its place and stays disabled), and the classes of the exchange file found
// there (picStep_3). Each time it shows, page 3 copies the exchange file that the medium holds then
// into the data folder, reads its version, converts a file of an earlier version into the current
// layout and lists the classes of the result, which it leaves in the data folder under the name the
// host gave; the copy goes when the check ends, whatever its outcome. Each page carries its state as
// the widget property "Tag": "0" not set up, "1" set up but incomplete, "2" complete.
//
// Failures go to the host through the call that started them, their source extended by the
// assistant's place; the assistant shows only its own messages about the medium and the file.
class OVXKalmoImpKlas : public ImpKlasAssistant {
    Q_OBJECT

public:
    // The medium page offers the removable ones among the drives, which outlive the assistant.
    explicit OVXKalmoImpKlas(const shell::Drives& drives, QWidget* parent = nullptr);
    ~OVXKalmoImpKlas() override;

    void Init(const QString& sAppPath, const QString& sAppDataPath, const QString& sFolderDataExch,
              const QString& sImpDBTemp) override;
    void ShowNextStep() override;
    void ShowPrevStep() override;
    std::optional<Collection<qint32>> ImpKlasIDs() const override;
    QString ChosenFolder() const override;

    // The name of the copy of the exchange file, beside the converted file in the host's work folder.
    static QString ImpDBCopyName() { return QStringLiteral("Kalmo_Imp_Klas_DB.tmp"); }

private:
    void buildPages();
    QWidget* picStep(int n) const;
    QString Tag(int n) const;
    void setTag(int n, const QString& tag);

    void ShowStep(qint16 n);
    void SetStepButtons();
    static QString GetStepTitle(qint16 n);
    void InitStep(qint16 n);
    void ResetSteps(qint16 n);

    void InitStepSource();
    void showSourceChoice();
    QString SourceFolder() const;
    void optSource_Click();
    void cboRemDrives_Click();
    void cmdPath_Click();

    void InitStepKlas();
    void showCheckPanel(bool checking);
    // The copy of the exchange file, beside the converted file.
    QString copyFile() const;
    bool CopyImpDbToWorkFolder(const QString& vSourcePath, const QString& vCopy);
    // Makes the target from the copy and checks what the import will read of it; answers the
    // sentence that refuses the file, empty when its classes can be listed.
    QString TakeImpDB(const QString& vCopy, const QString& vTarget);
    bool MakeImpDB(const QString& vCopy, const QString& vTarget, QString& rRefusal);
    void ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void ctrlKlaAusw_KlaListFillEnd(qint32* rCount);
    void warn(const QString& text) const;

    qint16 mintActStep = 0;
    qint16 mintStepCount = 3;
    qint32 mlngImpDBType = 0;
    QString mstrAppPath;
    QString mstrAppDataPath;
    QString mstrFolderDataExch;
    QString mstrImpDBTemp;
    std::unique_ptr<OVXKalmoDBDll72::clsDBZgnData> mobjDBZgnData;
    // A failure of the picker's fill, which cannot cross its signal: the check raises it afterwards.
    const shell::Drives& m_drives;
    std::optional<KalmoError> m_fillError;
    std::unique_ptr<forms::WaitCursor> m_fillWait;

    QWidget* m_pages[3] = {};
    QWidget* Picture2;
    QLabel* Image2;
    QRadioButton* optSource[3] = {};
    QComboBox* cboRemDrives;
    QLineEdit* txtSourcePath;
    QPushButton* cmdPath;
    QWidget* picCheckData;
    QProgressBar* aniCheckData;
    QWidget* picKlasSel;
    KlaAuswahl* ctrlKlaAusw;
};
