/*
 * Creates the hint texts, labels and buttons of the proposal dialogs, so that they look and behave
 * alike there. The widgets get the given parent, which owns and deletes them.
 */
#include "textbank/TextDialogParts.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace TextDialogParts {

QString HintText(bool isGeschlM)
{
    return isGeschlM ? QStringLiteral("Namensplatzhalter  =  \"<Tim>\"  /   Max. Textlänge  =  255 Zeichen")
                     : QStringLiteral("Namensplatzhalter  =  \"<Tina>\"  /  Max. Textlänge  =  255 Zeichen");
}

QLabel* HintLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // With automatic detection Qt could take "<Tim>" for a tag and swallow it.
    label->setTextFormat(Qt::PlainText);
    // A label leaves its background unpainted by default, and the tool tip colour set below would
    // not show.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    // palette() was copied, so the changed colours take effect only through this call.
    label->setPalette(pal);
    label->setContentsMargins(3, 1, 3, 1);
    return label;
}

QLabel* ValueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Shows angle brackets in a value as characters, not as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A QDialog gives its buttons the auto-default property, so clearing the default alone would
    // not be enough.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace TextDialogParts
