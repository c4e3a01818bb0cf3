/*
 * Sits between a file system model and the views of a file dialog and keeps links that are not
 * followed from being entered. refused() asks the disk, and the methods for children and fetching
 * answer from it before they pass a call on to the base class. data() and flags() use the same
 * judgement to mark such a row and, if so set, to disable it. Guard() puts the filter into a
 * dialog.
 */
#include "platform/forms/RefusedLinkFilter.h"

#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/RefusedLink.h"
#include "platform/forms/NameIconProvider.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStyle>

namespace forms {

namespace {

QString pathOf(const QAbstractItemModel* source, const QModelIndex& sourceIndex)
{
    return source->data(sourceIndex, QFileSystemModel::FilePathRole).toString();
}

} // namespace

// Judged on the disk at each call (one lstat for an entry that is no link): what the model knows of
// an entry may be older than the link that lies there now.
bool RefusedLinkFilter::refused(const QModelIndex& index) const
{
#ifdef Q_OS_UNIX
    // The invalid index is the root above all rows and has no path; refusing it would leave the
    // views empty.
    if (!index.isValid())
        return false;
    return EntryWay::RefusedLinkAt(pathOf(sourceModel(), mapToSource(index))).Refused();
#else
    // Links are judged on Unix only; elsewhere each row passes.
    Q_UNUSED(index);
    return false;
#endif
}

QString RefusedLinkFilter::RefusedSentence(const QModelIndex& index) const
{
#ifdef Q_OS_UNIX
    if (!index.isValid())
        return {};
    // One look at the disk serves both the test and the wording, so the sentence fits the link
    // that was found.
    const EntryWay::Reached link = EntryWay::RefusedLinkAt(pathOf(sourceModel(), mapToSource(index)));
    if (!link.Refused())
        return {};
    return QStringLiteral("„%1“ ist %2, %3; ihr wird nicht gefolgt.")
        .arg(QFileInfo(link.refusedLink).fileName(), EntryWording::What(link.link),
             EntryWay::WhyNotFollowed(link));
#else
    Q_UNUSED(index);
    return {};
#endif
}

bool RefusedLinkFilter::hasChildren(const QModelIndex& parent) const
{
    // Without children the row offers nothing to expand.
    if (refused(parent))
        return false;
    return QSortFilterProxyModel::hasChildren(parent);
}

bool RefusedLinkFilter::canFetchMore(const QModelIndex& parent) const
{
    if (refused(parent))
        return false;
    return QSortFilterProxyModel::canFetchMore(parent);
}

void RefusedLinkFilter::fetchMore(const QModelIndex& parent)
{
    // Reading a folder is where it is entered: judged on the disk whatever the model knows so far.
    if (refused(parent))
        return;
    QSortFilterProxyModel::fetchMore(parent);
}

QVariant RefusedLinkFilter::data(const QModelIndex& index, int role) const
{
    // Each sentence costs a look at the disk, so it is asked only for the two roles that use it,
    // and only in the name column.
    if ((role == Qt::DecorationRole || role == Qt::ToolTipRole) && index.column() == 0) {
        const QString sentence = RefusedSentence(index);
        if (!sentence.isEmpty()) {
            if (role == Qt::ToolTipRole)
                return sentence;
            return QApplication::style()->standardIcon(QStyle::SP_DirLinkIcon);
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

Qt::ItemFlags RefusedLinkFilter::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    // m_refusedUsable is tested first and spares the look at the disk.
    if (m_refusedUsable || !refused(index))
        return flags;
    return flags & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
}

void RefusedLinkFilter::sort(int column, Qt::SortOrder order)
{
    // Sorts the file system model itself, so its own order applies and the filter's rows follow
    // it.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

void RefusedLinkFilter::Guard(QFileDialog& dialog)
{
    // Icon provider and proxy model work only in the toolkit's own dialog, so the native one is
    // switched off first.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(NameIconProvider::For(&dialog));
    // As the dialog's child the filter is deleted with it. It is set up before the dialog starts
    // to use it.
    auto* filter = new RefusedLinkFilter(&dialog);
    filter->setRefusedUsable(false);
    dialog.setProxyModel(filter);
}

} // namespace forms
