#pragma once

#include "textbank/TextWordingBox.h"

#include <QPushButton>

// The controls the tests of the proposal dialogs drive, found by their object names.
namespace WordingDialogProbe {

inline TextWordingBox* Box(QWidget& dlg, const char* name)
{
    return dlg.findChild<TextWordingBox*>(QLatin1String(name));
}

inline QPushButton* Button(QWidget& dlg, const char* name)
{
    return dlg.findChild<QPushButton*>(QLatin1String(name));
}

inline QPushButton* Ok(QWidget& dlg)
{
    return Button(dlg, "cmdOk");
}

} // namespace WordingDialogProbe
