#pragma once

#include "core/clsRegistry.h"

#include <QString>

// The view settings (section "Ansicht"): toolbars, status bar, toolbar band widths and rows, text
// numbers and the formatting marks of report text fields. Read once by Init; each value is written
// as soon as it is set.
class clsSettingsAns {
public:
    // Blanks shown as marks in report text fields.
    bool IsCharSpaceVis() const { return m_IsCharSpaceVis; }
    void setIsCharSpaceVis(bool v);
    // Paragraph marks shown in report text fields.
    bool IsCharRetVis() const { return m_IsCharRetVis; }
    void setIsCharRetVis(bool v);
    // Stored width of the edit toolbar band; 0 means none stored.
    float TlbEditWidth() const { return m_TlbEditWidth; }
    void setTlbEditWidth(float v);
    // Stored width of the text-proposal toolbar band; 0 means none stored.
    float TlbTexteWidth() const { return m_TlbTexteWidth; }
    void setTlbTexteWidth(float v);
    // Stored width of the standard toolbar band; 0 means none stored.
    float TlbStndWidth() const { return m_TlbStndWidth; }
    void setTlbStndWidth(float v);
    // Text numbers shown (text menu item "Text-&Nr. anzeigen").
    bool IsTextNrOn() const { return m_IsTextNrOn; }
    void setIsTextNrOn(bool v);
    // The standard toolbar is visible.
    bool IsToolbarStndOn() const { return m_IsToolbarStndOn; }
    void setIsToolbarStndOn(bool v);
    // The text-proposal toolbar is visible.
    bool IsToolbarTexteOn() const { return m_IsToolbarTexteOn; }
    void setIsToolbarTexteOn(bool v);
    // The text-proposal toolbar band starts a new row.
    bool IsTlbTexteNewRow() const { return m_IsTlbTexteNewRow; }
    void setIsTlbTexteNewRow(bool v);
    // The edit toolbar is visible.
    bool IsToolbarEditOn() const { return m_IsToolbarEditOn; }
    void setIsToolbarEditOn(bool v);
    // The edit toolbar band starts a new row.
    bool IsTlbEditNewRow() const { return m_IsTlbEditNewRow; }
    void setIsTlbEditNewRow(bool v);
    // The status bar is visible.
    bool IsStatusBarOn() const { return m_IsStatusBarOn; }
    void setIsStatusBarOn(bool v);

    // Keeps the registry object and the section and reads every value.
    void Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection);

private:
    clsRegistry m_reg;
    QString m_section;

    bool m_IsTextNrOn = false;
    bool m_IsToolbarStndOn = false;
    bool m_IsToolbarTexteOn = false;
    bool m_IsToolbarEditOn = false;
    bool m_IsTlbTexteNewRow = false;
    bool m_IsTlbEditNewRow = false;
    bool m_IsStatusBarOn = false;
    float m_TlbStndWidth = 0.0f;
    float m_TlbTexteWidth = 0.0f;
    float m_TlbEditWidth = 0.0f;
    bool m_IsCharRetVis = false;
    bool m_IsCharSpaceVis = false;
};
