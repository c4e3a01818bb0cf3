#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class QFileDialog;

namespace forms {

// A folder list over the toolkit's file system model in which a link that the way to an exchange
// file does not pass (another account's link in a folder that others write, any link inside the data
// folder; RefusedLink.h) is shown as what it is and never entered: no children, nothing fetched
// below it, the link picture, and a tool tip that says whose link it is and that it is not followed.
// What lies behind it is neither listed nor opened.
class RefusedLinkFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The sentence a refused link's row shows: „„klasse3a“ ist eine Verknüpfung, die dem Benutzerkonto
    // „…“ gehört, in einem Ordner, in den auch andere schreiben dürfen; ihr wird nicht gefolgt.“; empty
    // for any other row. Judged anew at each call: a link swapped since is judged as it is now.
    QString RefusedSentence(const QModelIndex& index) const;

    // Whether a refused link's row can be used at all: in a file dialog, where a double click enters a
    // folder by its path, such a row is shown greyed; in the folder picker it can be chosen, and the
    // picker says why it is not taken.
    void setRefusedUsable(bool usable) { m_refusedUsable = usable; }

    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sorted as the file system model sorts (folders first), by the model itself.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Makes a file dialog list folders this way, with pictures chosen by name alone (NameIconProvider):
    // the toolkit's own dialog, since a desktop's dialog would list and read what it likes.
    static void Guard(QFileDialog& dialog);

private:
    // Whether the row is a refused link, judged on the disk now.
    bool refused(const QModelIndex& index) const;

    bool m_refusedUsable = true;
};

} // namespace forms
