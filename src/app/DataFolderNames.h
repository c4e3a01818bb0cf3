#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every name the program (and the database engine it drives) uses in the data folder, the folder
// that the accounts of a group may share. Each of them may be planted by another account; the test
// of the folder unit plants a link, a dangling link, a FIFO, a folder and another account's file
// under each row and checks that nothing outside the folder is touched. A name the program starts
// to use in the data folder is added here, and with that it is tested; what it keeps in the
// automatic-backup folder comes from the table of those kinds (AutoBackupKinds), with their temporaries.
//
// What one run makes for itself (send folders, export templates, import copies) never lies in the
// data folder: it goes to the account's own folder and has no row here.
namespace DataFolderNames {

enum class Kind { File, Folder };

struct Name {
    // Relative to the data folder, "/" between folders. A "*" stands for the part that changes
    // (a date, a temporary id); Example() gives one name of the family in the form the program
    // gives it.
    QString path;
    Kind kind;
    // Who makes and writes it, so that a change there looks here.
    QString writer;

    bool IsFamily() const { return path.contains(QLatin1Char('*')); }
    // The path with every "*" replaced by a name the family takes.
    QString Example() const;
};

// The rows, folders before what lies in them.
const QList<Name>& All();

// The targets of the temporaries (".<target>.<id>.tmp") that the rows name directly in folder: ""
// for the data folder itself, else a folder's row ("AutoBackup"). For ".Kalmo7.qmd.*.tmp" the target
// is "Kalmo7.qmd"; a "*" stays, standing for the part that changes. A write broken off part-way
// leaves such a temporary (and its journal), which the next start of its account removes.
QStringList TempTargetsIn(const QString& folder);

} // namespace DataFolderNames
