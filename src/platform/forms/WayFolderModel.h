#pragma once

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/base/EntryWay.h"

namespace forms {

// The folders (and files) of a folder list, each folder listed only as the way to an exchange file
// reaches it now (EntryWay::Rule::Shared, walked from the root at every listing) and read through the
// descriptor that walk opened (EntryWay::EntriesOf). A link the way does not pass (another account's,
// any link inside the data folder) is shown as what it is, with a tool tip that says whose it is and
// why it is not followed, and is never entered: it has no children, and a folder that was exchanged
// for such a link since it was shown lists nothing. No file is opened: the kind of an entry is its
// own status, its picture chosen by that kind alone. Her own links and the administrator's lead on:
// one that reaches a folder is a folder of the list, any other is a file of it.
//
// Two uses: a tree below one top folder (the folder picker; setTop, listed as its folders are
// expanded), or the entries of one folder at the top of the model (a file dialog; ShowFolder).
class WayFolderModel : public QAbstractItemModel {
public:
    // The number the toolkit's file system model gives the role, so that a list which asked that
    // model for a row's path asks this one alike.
    static constexpr int FilePathRole = Qt::UserRole + 1;

    enum class Shows { Folders, FoldersAndFiles };
    explicit WayFolderModel(Shows shows, QObject* parent = nullptr);
    ~WayFolderModel() override;

    // Which files are shown (patterns such as "*.qmt", letter case not counting); none: every file.
    // Folders and links are shown whatever their names.
    void setNameFilters(const QStringList& patterns);
    // Whether a refused link's row can be chosen: in the folder picker it can, and the picker says
    // why it is not taken; in a file dialog it is greyed.
    void setRefusedUsable(bool usable) { m_refusedUsable = usable; }
    // What the folder chosen here is for, as a refused link's tool tip names it.
    void setGoal(EntryWay::Goal goal) { m_goal = goal; }
    // Whether hidden entries (names beginning with „.“, as „~/.local“) are listed with the others, from
    // the next listing on; without, a hidden folder is listed only on the way to one asked for.
    void setShowHidden(bool show) { m_showHidden = show; }

    // The folder at path as the one top item, listed when it is expanded.
    void setTop(const QString& path);
    // Lists the folder at path at the top of the model, as the way reaches it now, and answers how
    // the way went (its folder closed again). Where the way did not reach it, the model stays as it
    // was.
    EntryWay::Reached ShowFolder(const QString& path);
    // The folder whose entries stand at the top (ShowFolder); the top item's folder after setTop.
    QString Folder() const;

    // The row of the entry at path below the top item, listing the folders on the way down to it
    // where they are not listed yet; invalid where nothing is shown there (nothing there, or behind a
    // link the way does not pass).
    QModelIndex IndexOf(const QString& path);
    QString PathOf(const QModelIndex& index) const;
    // Whether the row is a folder the list enters (a real folder, or her own link that leads to one).
    bool IsFolder(const QModelIndex& index) const;
    // Whether the row is a link that the way does not pass.
    bool IsRefused(const QModelIndex& index) const;
    // The sentence a refused link's row shows: „„klasse3a“ ist eine Verknüpfung, die dem Benutzerkonto
    // „…“ gehört, in einem Ordner, in den auch andere schreiben dürfen; ihr wird nicht gefolgt.“; empty
    // for any other row.
    QString RefusedSentence(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    bool shown(const struct stat& st, bool folder, const QString& name) const;
    // Lists node's folder from the descriptor of the way that reached it (or marks it listed empty),
    // with the hidden entry hidden among them where one is named: a folder on the way to one asked for
    // (the data folder lies in "~/.local").
    void fill(Node* node, const EntryWay::Reached& reached, const QString& hidden = QString());
    void list(Node* node, const QString& hidden = QString());

    const Shows m_shows;
    std::unique_ptr<Node> m_root;
    QList<QRegularExpression> m_patterns;
    bool m_refusedUsable = true;
    EntryWay::Goal m_goal = EntryWay::Goal::ExchangeFile;
    bool m_showHidden = false;
};

} // namespace forms
