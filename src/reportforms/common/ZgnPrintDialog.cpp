/*
 * Gives print dialogs their frame: the first show event loads the choices through the derived
 * class, and every show event sets the focus.
 */
#include "reportforms/common/ZgnPrintDialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

ZgnPrintDialog::ZgnPrintDialog(QWidget* parent, const QString& name, const QString& title)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(title);
}

void ZgnPrintDialog::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        // Set before the call, so a show event raised inside Form_Load does not load again.
        // Loading waits for the first show because a base constructor cannot reach the derived
        // Form_Load.
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    firstFocus()->setFocus();
}

QLabel* ZgnPrintDialog::blueLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(p);
    return label;
}

QFrame* ZgnPrintDialog::separator(const QString& name)
{
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void ZgnPrintDialog::layOut(QLayout* choices, QLayout* buttons)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addSpacing(8);
    layout->addWidget(separator(QStringLiteral("Line2")));
    layout->addLayout(buttons);
    // Ties the dialog to the layout's size hint, so later changes of the contents resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
