/*
 * Builds a dialog's button row in two layers: the row without help first, then a help button put
 * in front of it.
 */
#include "platform/forms/DialogButtons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace forms {

DialogButtons DialogButtons::Make(QWidget* dialog)
{
    DialogButtons b = MakeOkCancel(dialog);
    b.Help = new QPushButton(QStringLiteral("?"), dialog);
    b.Help->setObjectName(QStringLiteral("cmdHelp"));
    // A push button in a dialog is auto-default unless told otherwise, and would take the default
    // role from Ok while focused.
    b.Help->setAutoDefault(false);
    // Narrow, as a help button is, but wide enough for its question mark under any style.
    b.Help->setFixedWidth(b.Help->fontMetrics().horizontalAdvance(QStringLiteral("???")) + 16);
    // Position 0 lies before the stretch, giving Help, stretch, Ok, Cancel.
    b.Row->insertWidget(0, b.Help);
    return b;
}

DialogButtons DialogButtons::MakeOkCancel(QWidget* dialog, const QString& okCaption, const QString& okName,
                                          const QString& cancelName)
{
    DialogButtons b;
    b.Ok = new QPushButton(okCaption, dialog);
    b.Ok->setObjectName(okName);
    b.Ok->setDefault(true);
    b.Cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    b.Cancel->setObjectName(cancelName);
    b.Cancel->setAutoDefault(false);

    // Made without a parent: the layout it is added to takes it over.
    b.Row = new QHBoxLayout;
    b.Row->addStretch(1);
    b.Row->addWidget(b.Ok);
    b.Row->addWidget(b.Cancel);
    return b;
}

} // namespace forms
