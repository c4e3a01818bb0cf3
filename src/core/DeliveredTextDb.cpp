#include "core/DeliveredTextDb.h"

#include "core/AppFolders.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFileInfo>

namespace DeliveredTextDb {

namespace {

const QString Suffix = QStringLiteral(".qmt");

void tellFailure(const QString& textFolder, const QString& reason)
{
    forms::MsgBox(QStringLiteral("Die mitgelieferten Textvorschläge „%1“ konnten nicht in den Ordner „%2“ "
                                 "kopiert werden.\n\n%3\n\nDas Programm arbeitet ohne Textvorschläge weiter.")
                      .arg(Name(), QDir::toNativeSeparators(textFolder), reason),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Textvorschläge"));
}

} // namespace

QString Name()
{
    return QStringLiteral("Kalmora-Text-DB-7");
}

QString SourceFile()
{
    return AppFolders::ProgramFolder() + Name() + Suffix;
}

QStringList TextDbFiles(const QString& folder, int* failedLook)
{
    // A link among the banks may lead anywhere: another account may write the text folder, and in
    // the data folder the text folder itself is listed from the data folder's descriptor. The
    // databases are opened by name + ".qmt", so only that spelling counts here.
    QStringList banks = EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay, failedLook);
    banks.removeIf([](const QString& name) { return !name.endsWith(Suffix, Qt::CaseSensitive); });
    return banks;
}

bool CopyIfNone(const QString& textFolder, const QString& dataFolder)
{
    int failed = 0;
    if (textFolder.trimmed().isEmpty() || !TextDbFiles(textFolder, &failed).isEmpty())
        return false;
    // A folder whose looks the medium failed may hold her banks: the delivered one never takes the
    // place of one of them, and no copy was needed that could be said to have failed; opening her
    // bank says what the medium does.
    if (failed != 0)
        return false;
    const QString source = SourceFile();
    if (!QFileInfo(source).isFile())
        return false;
    const QFileInfo folder(textFolder);
    // A link at the folder's name, whatever it leads to (nothing, or a folder closed to her), is made
    // into no folder: the copy below refuses it in its own sentence, naming it and its owner.
    if (!folder.isDir() && !folder.isSymLink()) {
        // Only a folder whose parent is there is made: a text folder on a stick that is not plugged
        // in is left alone.
        if (!folder.dir().exists())
            return false;
        if (!FolderShare::MakePath(folder.absoluteFilePath(), dataFolder)) {
            tellFailure(textFolder, QStringLiteral("Der Ordner kann nicht angelegt werden."));
            return false;
        }
    }
    try {
        shell::ReplaceFileByCopy(shell::OpenCopySource(source, EntryWay::Rule::OwnWay),
                                 QDir(textFolder).filePath(Name() + Suffix));
        return true;
    } catch (const KalmoError& e) {
        tellFailure(textFolder, e.Description());
        return false;
    }
}

void TellBegun(const QString& textFolder)
{
    forms::MsgBox(
        QStringLiteral("Im Ordner „%1“ lagen keine Textvorschläge. Das Programm beginnt dort mit den "
                       "mitgelieferten Textvorschlägen „%2“.\n\nHaben Sie den Datenordner "
                       "gewechselt, liegen Ihre eigenen Textvorschläge noch im Ordner „Texte“ des "
                       "bisherigen Datenordners: Um mit ihnen weiterzuarbeiten, kopieren Sie nach dem "
                       "Beenden des Programms die Dateien „*.qmt“ von dort in den Ordner „%1“.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(textFolder)), Name()),
        forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Textvorschläge"));
}

} // namespace DeliveredTextDb
