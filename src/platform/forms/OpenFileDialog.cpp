/*
 * Turns what the user types, marks or double-clicks into one chosen file. Typed text becomes an
 * absolute path in typedPath(), and take() looks at the entry there and enters it, picks it or
 * says why not. Each listing goes through showFolder(), which keeps the folder field in step with
 * the model. Only pick() sets the chosen path and closes the dialog as accepted. Failures are
 * worded by wayText() and shown by say(), while a refused link on the way to the start waits in
 * m_startSaid until the dialog is on screen.
 */
#include "platform/forms/OpenFileDialog.h"

#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "platform/base/WayListing.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WayFolderModel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <utility>

namespace forms {

namespace {

bool reached(const EntryWay::Reached& way)
{
    // Both are asked: a link that is not followed shows in Refused(), a missing, failing or other
    // entry in stopped.
    return !way.Refused() && way.stopped == FolderEntries::Found::Open;
}

// The patterns of a filter "Textdateien (*.csv *.txt)".
QStringList patternsOf(const QString& filter)
{
    // Only brackets at the end of the filter count: "Textdateien (*.csv *.txt)" captures "*.csv
    // *.txt".
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(([^)]*)\\)\\s*$")).match(filter);
    // A filter without brackets is its own pattern list, so a plain "*.csv" works too.
    const QStringList patterns =
        (m.hasMatch() ? m.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "*" is every file.
    return patterns.contains(QStringLiteral("*")) ? QStringList() : patterns;
}

// A slash makes the text a path and no pattern: "*.txt" filters the list, while "./a?.txt" is
// looked up as the file "a?.txt" in the folder shown.
bool isPattern(const QString& text)
{
    return !text.contains(QLatin1Char('/')) &&
           (text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')));
}

} // namespace

// The order counts: model, widgets and filter must stand before the start is opened at the end,
// because openAt() writes into lookInEdit and typedPath() asks the model for its folder.
OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& caption, const QString& start,
                               const QString& filters)
    : QDialog(parent), m_model(new WayFolderModel(WayFolderModel::Shows::FoldersAndFiles, this))
{
    setObjectName(QStringLiteral("dlgOpenFile"));
    setWindowTitle(caption);
    // Rows of refused links stay in the list but cannot be used; eventFilter() takes the double
    // click on them.
    m_model->setRefusedUsable(false);

    auto* lookInLabel = new QLabel(QStringLiteral("Suchen &in:"), this);
    lookInLabel->setObjectName(QStringLiteral("lookInLabel"));
    lookInEdit = new QLineEdit(this);
    lookInEdit->setObjectName(QStringLiteral("lookInEdit"));
    lookInLabel->setBuddy(lookInEdit);
    lookInEdit->installEventFilter(this);
    toParentButton = new QToolButton(this);
    toParentButton->setObjectName(QStringLiteral("toParentButton"));
    toParentButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    toParentButton->setToolTip(QStringLiteral("Übergeordneter Ordner"));
    toParentButton->setAutoRaise(true);

    listView = new QListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setModel(m_model);
    // The view measures one row and uses its size for all, which holds only while the rows are
    // alike.
    listView->setUniformItemSizes(true);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* fileNameLabel = new QLabel(QStringLiteral("Datei&name:"), this);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    fileNameLabel->setBuddy(fileNameEdit);
    auto* fileTypeLabel = new QLabel(QStringLiteral("Dateien des &Typs:"), this);
    fileTypeLabel->setObjectName(QStringLiteral("fileTypeLabel"));
    fileTypeCombo = new QComboBox(this);
    fileTypeCombo->setObjectName(QStringLiteral("fileTypeCombo"));
    fileTypeLabel->setBuddy(fileTypeCombo);
    // The patterns travel as the item's data, where showFilter() reads them by index. "Textdateien
    // (*.csv *.txt);;Alle Dateien (*)" gives a first item with two patterns and a second with an
    // empty list, which filters nothing.
    for (const QString& filter : filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        fileTypeCombo->addItem(filter, patternsOf(filter));

    cmdOpen = new QPushButton(QStringLiteral("&Öffnen"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a dialog become the default while they have the focus; without this, Return
    // on „Abbrechen“ would cancel instead of going to „Öffnen“.
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(lookInEdit, 1);
    top->addWidget(toParentButton);
    grid->addWidget(lookInLabel, 0, 0);
    grid->addLayout(top, 0, 1, 1, 2);
    grid->addWidget(listView, 1, 0, 1, 3);
    grid->addWidget(fileNameLabel, 2, 0);
    grid->addWidget(fileNameEdit, 2, 1);
    grid->addWidget(cmdOpen, 2, 2);
    grid->addWidget(fileTypeLabel, 3, 0);
    grid->addWidget(fileTypeCombo, 3, 1);
    grid->addWidget(cmdCancel, 3, 2);
    grid->setColumnStretch(1, 1);
    // The round starts at the file name field, which gets the focus below, and ends at the list.
    setTabOrder(fileNameEdit, fileTypeCombo);
    setTabOrder(fileTypeCombo, cmdOpen);
    setTabOrder(cmdOpen, cmdCancel);
    setTabOrder(cmdCancel, lookInEdit);
    setTabOrder(lookInEdit, toParentButton);
    setTabOrder(toParentButton, listView);
    resize(580, 380);

    connect(cmdOpen, &QPushButton::clicked, this, &OpenFileDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Does nothing while no folder is shown or at the root, which has no parent. From "/a/b" it
    // goes to "/a".
    connect(toParentButton, &QToolButton::clicked, this, [this] {
        if (!Folder().isEmpty() && Folder() != QLatin1String("/"))
            go(QFileInfo(Folder()).path());
    });
    connect(listView, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { activate(i); });
    // setModel() gives the view a new selection model, so this connection must come after it and
    // would be lost with another setModel().
    connect(listView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Only a usable file writes its name into the field. Moving over folders and
                // refused links leaves a typed name as it is.
                if (current.isValid() && !m_model->IsFolder(current) && !m_model->IsRefused(current))
                    fileNameEdit->setText(current.data().toString());
            });
    connect(fileTypeCombo, &QComboBox::currentIndexChanged, this, [this](int i) { showFilter(i); });
    // The first addItem() already made item 0 current, before the signal was connected, so the
    // first filter has to be applied by hand.
    showFilter(fileTypeCombo->currentIndex());

    // A start that names a file offers it in its folder; otherwise the nearest folder the way reaches:
    // one behind a link it does not pass opens where the link lies, the link shown and not entered.
    const QString from = typedPath(start.isEmpty() ? QDir::homePath() : start);
    const EntryWay::Reached way = EntryWay::To(from, EntryWay::Rule::Shared);
    const EntryWay::ListedEntry entry = EntryWay::EntryAt(way, way.name);
    // The mode means something only where error is 0. Anything but a regular file, a missing entry
    // included, goes to openAt().
    if (entry.error == 0 && S_ISREG(entry.st.st_mode))
        selectFile(from);
    else
        openAt(from);
    fileNameEdit->setFocus();
    // A double click on a greyed link reaches no signal of the list: it is taken here.
    listView->viewport()->installEventFilter(this);
}

OpenFileDialog::~OpenFileDialog()
{
    // Done while the members still exist: the child widgets are deleted later, by the base class,
    // and the lambdas on their signals use these members.
    DisconnectChildren(this);
}

void OpenFileDialog::selectFile(const QString& file)
{
    // A bare name is not looked up here; take() does that when „Öffnen“ is pressed.
    if (!file.contains(QLatin1Char('/'))) {
        fileNameEdit->setText(file);
        return;
    }
    const QFileInfo info(typedPath(file));
    // openAt() gets the file's whole path and finds the folder to show itself. The name is put
    // into the field even where another folder had to be shown.
    openAt(info.filePath());
    fileNameEdit->setText(info.fileName());
}

QStringList OpenFileDialog::selectedFiles() const
{
    // m_chosen is set only where pick() closes the dialog, so a dialog that was never accepted
    // answers with an empty list.
    return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen};
}

QString OpenFileDialog::Folder() const
{
    return m_model->Folder();
}

// Does not close the dialog by itself: empty text, a pattern and a path are told apart in this
// order, and the base class's accept() runs only from pick(), once there is a file to hand over.
void OpenFileDialog::accept()
{
    const QString text = fileNameEdit->text().trimmed();
    if (text.isEmpty()) {
        // „Öffnen“ on a folder of the list enters it, as a double click does.
        const QModelIndex current = listView->currentIndex();
        if (current.isValid() && m_model->IsFolder(current))
            activate(current);
        return;
    }
    if (isPattern(text)) {
        // Replaces the patterns of the chosen file type until another type is chosen. Blanks
        // separate patterns, so "*.csv *.txt" shows both kinds.
        m_model->setNameFilters(text.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        return;
    }
    take(typedPath(text), true);
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the folder field goes to the folder typed there, not to „Öffnen“.
    if (watched == lookInEdit && event->type() == QEvent::KeyPress) {
        // Key_Enter is the key of the number pad.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without choose, a file typed here is only offered in its folder. Empty text resolves
            // to the folder shown, which is then listed again.
            take(typedPath(lookInEdit->text().trimmed()), false);
            // The field names the folder shown, whatever was typed there.
            lookInEdit->setText(QDir::toNativeSeparators(Folder()));
            // Passed on, the key would reach the dialog and press its default button.
            return true;
        }
    }
    // A double click on a link the way does not pass takes it as its name typed would: the link is
    // said, with whose it is, where the list only greys it.
    if (watched == listView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = listView->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (m_model->IsRefused(index)) {
            // take() looks at the disk again, so an entry that has been exchanged since the
            // listing is treated as what it is now.
            take(m_model->PathOf(index), false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OpenFileDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The text is emptied before the message appears, so another show event cannot say it twice.
    if (!m_startSaid.isEmpty())
        say(std::exchange(m_startSaid, QString()));
}

EntryWay::Reached OpenFileDialog::showFolder(const QString& path)
{
    EntryWay::Reached way = m_model->ShowFolder(path);
    // Written from the model and not from path, so that field and list name the same folder even
    // where the way did not get there.
    lookInEdit->setText(QDir::toNativeSeparators(Folder()));
    return way;
}

bool OpenFileDialog::go(const QString& path, bool quiet)
{
    // An empty path fails without a word, quiet or not.
    if (path.isEmpty())
        return false;
    const EntryWay::Reached way = showFolder(path);
    if (reached(way))
        return true;
    // openAt() asks for quiet because it words the way to the start itself.
    if (!quiet)
        refused(path, way);
    return false;
}

void OpenFileDialog::openAt(const QString& path)
{
    // The way to the start is judged on its own, so that the link on it is said as it was met; the
    // dialog then opens before that link, or at the nearest folder above a start that is gone.
    const QString start = QDir::cleanPath(path);
    const EntryWay::Reached way = EntryWay::ToFolder(start, EntryWay::Rule::Shared);
    go(EntryWay::NearestShown(start), true);
    // Drops what an earlier start left unsaid, as when selectFile() is called before the dialog
    // shows: only the last start counts.
    m_startSaid.clear();
    // Only a refused link is reported. A start that is merely gone opens at the nearest folder
    // above it without a message.
    if (!way.Refused())
        return;
    // In the constructor there is no window yet, and a message would come up ahead of its dialog,
    // so the text is kept for showEvent().
    if (isVisible())
        sayWay(start, way);
    else
        m_startSaid = wayText(start, way);
}

// Lists again through showFolder() and not go(): a second failure is dropped here, where go()
// would report it and call this method again.
void OpenFileDialog::refused(const QString& path, const EntryWay::Reached& way)
{
    sayWay(QDir::cleanPath(path), way);
    // The folder shown is listed again as it is now: an entry exchanged for a link since shows so.
    if (!Folder().isEmpty())
        showFolder(Folder());
}

void OpenFileDialog::pick(const QString& path, bool choose)
{
    if (!choose) {
        selectFile(path);
        return;
    }
    // Set before the base class's accept(), which emits signals whose receivers may already ask
    // for selectedFiles().
    m_chosen = path;
    QDialog::accept();
}

// Expects an absolute path, from typedPath() or the model. The tests below run from error to
// refused link to file mode, since st can be relied on only once error is 0.
void OpenFileDialog::take(const QString& path, bool choose)
{
    // The entry itself is looked at in its folder as the way reaches that: never through a link at
    // its name.
    const EntryWay::Reached folder = EntryWay::To(path, EntryWay::Rule::Shared);
    // The folder around the entry was not reached, so there is nothing to look the name up in.
    if (!folder.folder) {
        refused(path, folder);
        return;
    }
    // Without a name there is no entry to look at, and the path is tried as a folder.
    if (folder.name.isEmpty()) {
        go(path);
        return;
    }
    const EntryWay::ListedEntry entry = EntryWay::EntryAt(folder, folder.name);
    const QString shownFolder = QFileInfo(path).path();
    if (entry.error == ENOENT) {
        say(QStringLiteral("Im Ordner  '%1'  gibt es weder einen Ordner noch eine Datei „%2“.\n\n» Prüfen "
                           "Sie den Namen.")
                .arg(QDir::toNativeSeparators(shownFolder), folder.name));
    } else if (entry.error != 0) {
        // Puts the system error into the form of a failed way, so that refused() and wayText()
        // word it like any other.
        EntryWay::Reached failed;
        failed.stopped = FolderEntries::Found::Failed;
        failed.failedAt = path;
        failed.error = entry.error;
        refused(path, failed);
    } else if (entry.refused) {
        say(EntryWay::RefusedLinkSentence(EntryWay::RefusedLinkAt(path, entry)) +
            QStringLiteral("\n\n» Wählen Sie einen anderen Ordner oder eine andere Datei."));
    } else if (S_ISDIR(entry.st.st_mode) || S_ISLNK(entry.st.st_mode)) {
        // Her own link leads on as the way does; one that reaches no folder is taken as a file, and
        // the import says what it finds at that name.
        const EntryWay::Reached way = showFolder(path);
        // After entering, the field is cleared because the folder's own name may stand in it. A
        // link is picked as a file only if the way was neither refused nor changed; otherwise the
        // failure is said.
        if (reached(way))
            fileNameEdit->clear();
        else if (S_ISLNK(entry.st.st_mode) && !way.Refused() && !way.Changed())
            pick(path, choose);
        else
            refused(path, way);
    } else if (S_ISREG(entry.st.st_mode)) {
        pick(path, choose);
    } else {
        // What is left is neither folder, link nor regular file, such as a FIFO or a socket.
        say(QStringLiteral("„%1“ im Ordner  '%2'  ist keine Datei, sondern %3.")
                .arg(folder.name, QDir::toNativeSeparators(shownFolder), EntryWording::What(entry.st)));
    }
}

void OpenFileDialog::activate(const QModelIndex& index)
{
    // Refused links end here silently; their sentence comes from the double click in
    // eventFilter().
    if (!index.isValid() || m_model->IsRefused(index))
        return;
    // Entering a folder this way leaves a name in the file name field, unlike take().
    if (m_model->IsFolder(index)) {
        go(m_model->PathOf(index));
        return;
    }
    // Set first, so that the field names the file concerned if take() finds it gone and the dialog
    // stays open.
    fileNameEdit->setText(index.data().toString());
    take(m_model->PathOf(index), true);
}

void OpenFileDialog::showFilter(int index)
{
    // The index is -1 when the dialog was given no filters; the empty list then shows every file.
    m_model->setNameFilters(index < 0 ? QStringList() : fileTypeCombo->itemData(index).toStringList());
}

QString OpenFileDialog::typedPath(const QString& text) const
{
    QString path = text;
    // Only the tilde is cut off: "~/a.csv" becomes the home folder plus "/a.csv". A name such as
    // "~a" stays an ordinary relative name.
    if (path == QLatin1String("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    // While the constructor works out the start no folder is shown yet, so the home folder stands
    // in.
    if (QDir::isRelativePath(path))
        path = QDir(Folder().isEmpty() ? QDir::homePath() : Folder()).filePath(path);
    // Takes ".." out by text alone, without asking the disk: "/a/b/../c.csv" becomes "/a/c.csv"
    // even if b is a link.
    return QDir::cleanPath(path);
}

void OpenFileDialog::sayWay(const QString& path, const EntryWay::Reached& way)
{
    say(wayText(path, way));
}

// Links and changes are asked first, because they explain a stop better than its kind does. What
// no case catches is worded from the system error.
QString OpenFileDialog::wayText(const QString& path, const EntryWay::Reached& way) const
{
    const QString shown = QDir::toNativeSeparators(path);
    if (way.Refused())
        return QStringLiteral(
                   "Auf dem Weg zu  '%1'  liegt %2, und nichts dahinter wird geöffnet.\n\n» Wählen "
                   "Sie einen anderen Ordner.")
            .arg(shown, EntryWay::RefusedLinkClause(way));
    if (way.Changed())
        return QStringLiteral("Auf dem Weg zu  '%1'  wurde %2, und nichts dahinter wird geöffnet.")
            .arg(shown, EntryWay::ChangedClause(way));
    // The sentence names the place where the way ended, if known: for "/a/b/c" with failedAt
    // "/a/b" it says that "/a/b" does not exist.
    if (way.stopped == FolderEntries::Found::Nothing)
        return QStringLiteral("Den Ordner  '%1'  gibt es nicht.\n\n» Prüfen Sie den Namen.")
            .arg(QDir::toNativeSeparators(way.failedAt.isEmpty() ? path : way.failedAt));
    if (way.stopped == FolderEntries::Found::Other)
        return QStringLiteral("'%1'  ist kein Ordner.")
            .arg(QDir::toNativeSeparators(way.failedAt.isEmpty() ? path : way.failedAt));
    const QString where = way.failedAt.isEmpty() ? path : way.failedAt;
    const CauseWording cause = WordingOf(CauseInFolder(CauseOfSystemError(way.error), where), where);
    // A cause without text falls back to a general sentence, and advice is added only where the
    // cause has one.
    return cause.text.isEmpty()
               ? QStringLiteral("Der Ordner  '%1'  kann nicht geöffnet werden.")
                     .arg(QDir::toNativeSeparators(where))
               : cause.text + (cause.action.isEmpty() ? QString() : QStringLiteral("\n\n» ") + cause.action);
}

void OpenFileDialog::say(const QString& text)
{
    MsgBox(text, Buttons::OKOnly, Icon::Exclamation, windowTitle());
}

} // namespace forms
