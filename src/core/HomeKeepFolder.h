#pragma once

#include <QString>

// The folder of her home that takes her data where the automatic-backup folder takes nothing
// (~/Kalmora-Sicherung): what the end keeps unasked, and what the start keeps before a rollback.
namespace HomeKeepFolder {

// Its path, with a final separator. Nothing is made here.
QString Path();

// Makes it where it is missing, for her account alone, as the program's own folders are made; its path
// with a final separator, or empty with the sentence in *refusal when it cannot take anything. The
// sentence says why the folder takes nothing, not what became of her data: the caller says that.
QString Provide(QString* refusal = nullptr);

} // namespace HomeKeepFolder
