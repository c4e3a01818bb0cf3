#pragma once

#include <QDialog>

class QPushButton;
class ZgnLayoutPanel;
class clsKla;

// "Zeugnislayout": the layout values of the open class that hold for all its reports: paper format,
// grade notation and alignment, subject line distance (levels 3-4) and underlines. The notation
// never leaves its group (none, grade words, the seven notations). A new paper format also resets
// punching and outer margin by the margin rules; the main window then opens the class in the form
// of that format. A store that fails keeps the dialog open with what was chosen and the class as it
// was.
class frmFormZgnLayout : public QDialog {
    Q_OBJECT

public:
    explicit frmFormZgnLayout(QWidget* parent = nullptr);

    // The open class; loads the controls from it.
    void Init(clsKla* robjKla);
    bool IsCanceled() const { return m_isCanceled; }
    // The class's paper format now differs from the one it had when the dialog opened.
    bool IsPapierFormatChanged() const;

    ZgnLayoutPanel* Panel() const { return m_panel; }

private:
    // What the dialog may change of the class, kept to put it back when storing fails.
    struct Layout {
        qint32 PapierFormat = 0;
        qint32 LochungTyp = 0;
        qint32 RandAussen = 0;
        qint32 NoBezArt = 0;
        qint32 FasNosAlign = 0;
        qint32 FasDist = 0;
        bool ULKlaDaten = false;
        bool ULSchueDaten = false;
        bool ULNoDaten = false;
        bool ULDate = false;

        static Layout Of(const clsKla& kla);
        void ApplyTo(clsKla& kla) const;
    };

    void SetLayout();
    bool SaveLayout();
    void SetMarginsForPapierFormat(qint32 newPapierFormat);
    void cmdOk_Click();
    void cmdShowDefLayout_Click();

    clsKla* m_kla = nullptr;
    Layout m_atOpening;
    bool m_isCanceled = true;
    ZgnLayoutPanel* m_panel = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdShowDefLayout = nullptr;
    QPushButton* cmdCancel = nullptr;
};
