#pragma once

#include "settings/KlaSettingsDialog.h"

class ZgnLayoutPanel;

// "Zeugnislayout": the layout values of the open class that hold for all its reports: paper format,
// grade notation and alignment, subject line distance (levels 3-4) and underlines. The notation
// never leaves its group (none, grade words, the seven notations). A new paper format also resets
// punching and outer margin by the margin rules; the main window then opens the class in the form
// of that format. A store that fails keeps the dialog open with what was chosen and the class as it
// was.
class frmFormZgnLayout : public KlaSettingsDialog {
    Q_OBJECT

public:
    explicit frmFormZgnLayout(QWidget* parent = nullptr);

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

    void load(const clsKla& kla) override;
    void apply(clsKla& kla) override;
    void restore(clsKla& kla) const override;
    void showStandard(const clsKlaDef& def) override;
    void SetMarginsForPapierFormat(qint32 newPapierFormat);

    Layout m_atOpening;
    ZgnLayoutPanel* m_panel = nullptr;
};
