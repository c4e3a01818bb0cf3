#pragma once

#include "platform/forms/WayFolderModel.h"

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTreeView>

// Chooses the folder in the folder picker's tree, as a click would (the folders on the way listed as
// the tree lists them when opened), and takes it with "Ok".
inline void PickFolder(QDialog& picker, const QString& folder)
{
    auto* tree = picker.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
    auto* folders = dynamic_cast<forms::WayFolderModel*>(tree->model());
    tree->setCurrentIndex(folders->IndexOf(folder));
    picker.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
}
