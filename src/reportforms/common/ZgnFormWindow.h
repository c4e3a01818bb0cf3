#pragma once

#include "reportforms/common/ZgnForm.h"

#include <QWidget>

// The window of a report form: the protocol's members and its six events, in declared order. The
// main window holds the one open form as this type; a form's first activation runs once, right after
// its first Show.
class ZgnFormWindow : public QWidget, public ZgnForm {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the form; the first call runs its first activation (title, KlasseOpened).
    virtual void Show() = 0;

Q_SIGNALS:
    void KlasseOpened();
    // Every close request; a receiver that sets *bDoCancel keeps the form open. Connect directly.
    void KlasseClosed(bool* bDoCancel);
    void FocusPosChanged(qint32 tNewPos);
    void TextFontSizeChanged(qint32 lNewSize);
    void KlasseEmptyChanged();
    void HedRightClicked();
};
