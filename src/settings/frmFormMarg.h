#pragma once

#include "settings/KlaSettingsDialog.h"

class MarginPanel;
class PagePreview;
class PrintEngine;
class QPushButton;

// "Ränder / Lochung": punching and outer margin of the open class, with the page preview, the
// class standard's values on request and the margin test page. The values reach the class only on
// OK; a store that fails keeps the dialog open with what was chosen and the class as it was.
// The main window offers it only for a class with punching.
class frmFormMarg : public KlaSettingsDialog {
    Q_OBJECT

public:
    explicit frmFormMarg(QWidget* parent = nullptr);
    ~frmFormMarg() override;

    // The open class and the engine for the test page; loads the panel from the class.
    void Init(clsKla* rKla, PrintEngine* rVPEng);

    MarginPanel* Margins() const { return m_margins; }
    PagePreview* Preview() const { return m_preview; }

private:
    void load(const clsKla& kla) override;
    void apply(clsKla& kla) override;
    void restore(clsKla& kla) const override;
    void showStandard(const clsKlaDef& def) override;
    void refreshPreview();
    void cmdRandPrTest_Click();

    PrintEngine* m_vpe = nullptr;
    qint32 m_lochungAtOpening = 0;
    qint32 m_randAtOpening = 0;
    MarginPanel* m_margins = nullptr;
    PagePreview* m_preview = nullptr;
    QPushButton* cmdRandPrTest = nullptr;
};
