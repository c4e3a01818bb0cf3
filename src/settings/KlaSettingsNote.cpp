/*
 * Builds the strip with an information icon and a wrapping text that tells whom the settings hold
 * for; the constructor without a text delegates to the other with the sentence for the current
 * class.
 */
#include "settings/KlaSettingsNote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

KlaSettingsNote::KlaSettingsNote(QWidget* parent)
    : KlaSettingsNote(QStringLiteral("Diese Einstellungen gelten für alle Zeugnisse der aktuellen Klasse."),
                      parent)
{
}

KlaSettingsNote::KlaSettingsNote(const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KlaSettingsNote"));
    // A child widget does not fill its own background by default, so without this the Window
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(pal);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(image);
    // The stretch gives the label the width the icon leaves over.
    layout->addWidget(label, 1);
}
