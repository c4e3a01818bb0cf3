#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

namespace EntryWay {
struct Reached;
}

namespace forms {

class WayFolderModel;

// The file dialog of an import („Importdatei öffnen“, „Datei mit Schülerdaten öffnen“): the folder
// „Suchen in:“, its folders and files by name, „Dateiname:“, „Dateien des Typs:“, „Öffnen“ and
// „Abbrechen“. The file may lie in a folder that others write (the group's exchange folder), so every
// folder is listed only as the way to an exchange file reaches it (WayFolderModel): a link that way
// does not pass is shown greyed and is never entered or listed, whether it is double-clicked, its
// path typed into either field, or it lies on the way to the folder the dialog starts at; each of
// these says the link and whose it is in one sentence (the start's once the dialog shows). The
// toolkit's own dialog lists folders by their paths, ahead of what it shows and behind what is typed,
// and cannot be kept from that.
class OpenFileDialog : public QDialog {
    Q_OBJECT

public:
    // start: the folder to open at, or a file to offer in its folder; none: the home folder. filters:
    // "Textdateien (*.csv *.txt);;Alle Dateien (*)", the first one chosen.
    OpenFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filters);
    ~OpenFileDialog() override;

    // An absolute path: its folder shown and its name in the file name field; a name alone: in the
    // field.
    void selectFile(const QString& file);
    // The file chosen by „Öffnen“ (its path as she reached it), or none.
    QStringList selectedFiles() const;
    // The folder shown.
    QString Folder() const;

public Q_SLOTS:
    // Takes what the file name field names (relative to the folder shown, or an absolute path): a
    // folder is entered, a file chosen and the dialog closed, a pattern such as "*.txt" shows only the
    // files it matches; anything else is said, and the dialog stays.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Lists the folder at path as the way reaches it now, and answers how the way went.
    EntryWay::Reached showFolder(const QString& path);
    // Lists the folder at path; false (and, unless quiet, said) where the way does not reach it.
    bool go(const QString& path, bool quiet = false);
    // Opens at the nearest folder the way reaches for path (a folder, or a file's path): where a link
    // the way does not pass lies on it, the folder that link lies in, and the link said (once the
    // dialog shows, where it does not show yet).
    void openAt(const QString& path);
    // Says why the way to path went as it did, and lists the folder shown again as it is now.
    void refused(const QString& path, const EntryWay::Reached& way);
    // The file at path: chosen, and the dialog closed (choose), or offered in its folder.
    void pick(const QString& path, bool choose);
    // Takes the entry at path as typed: a folder is entered; a file chosen (choose) or offered in its
    // folder; anything else said.
    void take(const QString& path, bool choose);
    void activate(const QModelIndex& index);
    void showFilter(int index);
    // The text typed, as an absolute path.
    QString typedPath(const QString& text) const;
    void sayWay(const QString& path, const EntryWay::Reached& way);
    QString wayText(const QString& path, const EntryWay::Reached& way) const;
    void say(const QString& text);

    WayFolderModel* m_model;
    QString m_chosen;
    // What the start met on its way, said once the dialog shows.
    QString m_startSaid;
    QLineEdit* lookInEdit;
    QToolButton* toParentButton;
    QListView* listView;
    QLineEdit* fileNameEdit;
    QComboBox* fileTypeCombo;
    QPushButton* cmdOpen;
    QPushButton* cmdCancel;
};

} // namespace forms
