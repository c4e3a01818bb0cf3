#pragma once

#include <QDialog>

class MarginPanel;
class PagePreview;
class PrintEngine;
class QPushButton;
class clsKla;

// "Ränder / Lochung": punching and outer margin of the open class, with the page preview, the
// class standard's values on request and the margin test page. The values reach the class only on
// OK; a store that fails keeps the dialog open with what was chosen and the class as it was.
// The main window offers it only for a class with punching.
class frmFormMarg : public QDialog {
    Q_OBJECT

public:
    explicit frmFormMarg(QWidget* parent = nullptr);

    // The open class and the engine for the test page; loads the panel from the class.
    void Init(clsKla* rKla, PrintEngine* rVPEng);
    // True until OK has stored the values.
    bool IsCanceled() const { return m_isCanceled; }

    MarginPanel* Margins() const { return m_margins; }
    PagePreview* Preview() const { return m_preview; }

private:
    void SetMargins();
    bool SaveMargins();
    void refreshPreview();
    void cmdOk_Click();
    void cmdShowDefMargins_Click();
    void cmdRandPrTest_Click();

    clsKla* m_kla = nullptr;
    PrintEngine* m_vpe = nullptr;
    bool m_isCanceled = true;
    qint32 m_lochungAtOpening = 0;
    qint32 m_randAtOpening = 0;
    MarginPanel* m_margins = nullptr;
    PagePreview* m_preview = nullptr;
    QPushButton* cmdShowDefMargins = nullptr;
    QPushButton* cmdRandPrTest = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
