/*
 * Keeps a folder tree as Nodes under a root without a row and serves it to item views. setTop and
 * ShowFolder swap the whole tree inside a model reset; below that, folders are listed late, by
 * list, when a view calls fetchMore or when IndexOf walks down to a path. Both ways of listing use
 * fill, which turns the entries read through the opened folder into sorted, numbered children.
 * Indexes carry bare Node pointers, so children are replaced only between the matching begin and
 * end calls.
 */
#include "platform/forms/WayFolderModel.h"

#include "platform/base/WayListing.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

namespace forms {

// One entry of the tree. Model indexes point straight at it, so it must keep its address while it
// is shown: children are held by unique_ptr, and sorting or moving the vector moves pointers, not
// Nodes.
struct WayFolderModel::Node {
    // A folder the list enters, a file, or a link that the way does not pass.
    enum class Kind { Folder, File, Refused };

    // Not owned; the parent's children own this node. Null for the root.
    Node* parent = nullptr;
    // Place among the parent's children, numbered by fill after filtering and sorting; indexOf
    // builds indexes from it.
    int row = 0;
    QString path;
    QString name;
    Kind kind = Kind::Folder;
    // Her own link (or the administrator's), which the way follows.
    bool ownLink = false;
    // For a refused row, the link that is not followed (the row itself, or a link further on the way
    // of her own link) as the way named it.
    QString refusedLink;
    // What the walk found out about the refused link, kept so that its sentence can be made later
    // without walking the way again.
    struct stat link {};
    struct stat linkFolder {};
    bool inside = false;

    // True also where there is nothing to list (files, refused links) and where listing a folder
    // gave no entries; an unlisted folder is what fetchMore works on.
    bool listed = false;
    std::vector<std::unique_ptr<Node>> children;

    // Makes this row a refused link and closes it to listing. The caller must have removed any
    // children first, as list does.
    void refuse(const EntryWay::Reached& way)
    {
        kind = Kind::Refused;
        refusedLink = way.refusedLink;
        link = way.link;
        linkFolder = way.linkFolder;
        inside = way.inside;
        listed = true;
    }
    // Puts the kept details back into the form that RefusedLinkSentence takes. The opened folder
    // is not part of it, as a refused row holds none.
    EntryWay::Reached refusal() const
    {
        EntryWay::Reached way;
        way.rule = EntryWay::Rule::Shared;
        way.refusedLink = refusedLink;
        way.link = link;
        way.linkFolder = linkFolder;
        way.inside = inside;
        return way;
    }
};

namespace {

// Makes paths comparable as text: "/home/a/../b/" becomes "/home/b". Links are not resolved here,
// so a link keeps its own name in the path.
QString cleaned(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Avoids a doubled slash at the root: "/" and "etc" give "/etc". With an empty name it gives the
// folder with its closing slash, which IndexOf uses as a prefix.
QString below(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

WayFolderModel::WayFolderModel(Shows shows, QObject* parent)
    : QAbstractItemModel(parent), m_shows(shows), m_root(std::make_unique<Node>())
{
    // The root starts without a path, so it must not be offered for fetching.
    m_root->listed = true;
}

WayFolderModel::~WayFolderModel() = default;

// Where only folders are shown, the patterns are just stored, since shown drops files before it
// looks at them. Otherwise the model is reset, and indexes held from before are void; if the
// folder can no longer be reached, the old rows stay.
void WayFolderModel::setNameFilters(const QStringList& patterns)
{
    m_patterns.clear();
    // The expression has to match the whole name: "*.qmt" takes "a.QMT" but not "a.qmt.bak".
    for (const QString& pattern : patterns)
        m_patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                             QRegularExpression::CaseInsensitiveOption));
    // The files of the folder shown are looked at again, under the patterns now chosen.
    if (m_shows == Shows::FoldersAndFiles && !m_root->path.isEmpty())
        ShowFolder(m_root->path);
}

// The caller passes folder as true for refused links too, so these pass whatever the mode and the
// patterns.
bool WayFolderModel::shown(const struct stat& st, bool folder, const QString& name) const
{
    if (folder)
        return true;
    // The status is that of the entry itself, so a link to a file arrives here as a link. Devices,
    // sockets and pipes are left out.
    if (m_shows == Shows::Folders || (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)))
        return false;
    if (m_patterns.isEmpty())
        return true;
    return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
                       [&](const QRegularExpression& re) { return re.match(name).hasMatch(); });
}

void WayFolderModel::setTop(const QString& path)
{
    beginResetModel();
    m_root = std::make_unique<Node>();
    // The root only holds the top item and has no folder of its own; marked listed, it is not
    // walked.
    m_root->listed = true;
    auto top = std::make_unique<Node>();
    top->parent = m_root.get();
    top->path = cleaned(path);
    // The file name of "/" is empty, which would leave the row without a text.
    top->name = top->path == QLatin1String("/") ? top->path : QFileInfo(top->path).fileName();
    m_root->children.push_back(std::move(top));
    endResetModel();
}

// The way is walked before the reset begins, so that a failure can return with the rows untouched.
EntryWay::Reached WayFolderModel::ShowFolder(const QString& path)
{
    const QString folder = cleaned(path);
    EntryWay::Reached reached = EntryWay::ToFolder(folder, EntryWay::Rule::Shared);
    if (!reached.folder)
        return reached;
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->path = folder;
    m_root->name = folder == QLatin1String("/") ? folder : QFileInfo(folder).fileName();
    fill(m_root.get(), reached);
    endResetModel();
    // Only fill needed the open folder; it is not kept open for as long as the caller holds the
    // answer.
    reached.folder = {};
    return reached;
}

QString WayFolderModel::Folder() const
{
    if (m_shows == Shows::Folders && !m_root->children.empty())
        return m_root->children.front()->path;
    return m_root->path;
}

// Sends no model signals: the caller has to wrap it in a reset, or fill a node that is not in the
// tree, as list does.
void WayFolderModel::fill(Node* node, const EntryWay::Reached& reached, const QString& hidden)
{
    std::vector<EntryWay::ListedEntry> entries = EntryWay::EntriesOf(reached, m_showHidden);
    // Added by hand only while hidden entries are left out; otherwise it is among the entries
    // already and would stand there twice.
    if (!hidden.isEmpty() && !m_showHidden)
        if (EntryWay::ListedEntry entry = EntryWay::EntryAt(reached, hidden); entry.error == 0)
            entries.push_back(std::move(entry));
    std::vector<std::unique_ptr<Node>> children;
    for (const EntryWay::ListedEntry& entry : entries) {
        auto child = std::make_unique<Node>();
        child->parent = node;
        child->name = entry.name;
        child->path = below(node->path, entry.name);
        // The order of the cases matters: a refused link is caught before the branch for links,
        // which would follow it.
        if (S_ISDIR(entry.st.st_mode)) {
            child->kind = Node::Kind::Folder;
        } else if (entry.refused) {
            child->refuse(EntryWay::RefusedLinkAt(child->path, entry));
        } else if (S_ISLNK(entry.st.st_mode)) {
            // Her own link leads where the way leads on: a folder it reaches is a folder of the list.
            child->ownLink = true;
            // Walked from the root again for this one link. A link further on may be refused,
            // which refuses this row; any other end without a folder makes it a file.
            const EntryWay::Reached way = EntryWay::ToFolder(child->path, EntryWay::Rule::Shared);
            if (way.folder)
                child->kind = Node::Kind::Folder;
            else if (way.Refused())
                child->refuse(way);
            else
                child->kind = Node::Kind::File;
        } else {
            child->kind = Node::Kind::File;
        }
        if (!shown(entry.st, child->kind != Node::Kind::File, child->name))
            continue;
        if (child->kind == Node::Kind::File)
            child->listed = true;
        children.push_back(std::move(child));
    }
    // Folders first, then files, each by name as people read numbers and letters.
    QCollator collator;
    // Digits compare as numbers: "Klasse 2" comes before "Klasse 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(children.begin(), children.end(), [&](const auto& a, const auto& b) {
        // Only files go to the end, so refused links are sorted in among the folders.
        const bool aFile = a->kind == Node::Kind::File;
        const bool bFile = b->kind == Node::Kind::File;
        if (aFile != bFile)
            return bFile;
        return collator.compare(a->name, b->name) < 0;
    });
    // Numbered only now, as filtering and sorting settle the places.
    for (std::size_t row = 0; row < children.size(); ++row)
        children[row]->row = int(row);
    node->children = std::move(children);
    node->listed = true;
}

// Walks to the folder anew and replaces its children, also for a folder listed before. Pointers
// and indexes to anything below node are void afterwards; node itself stays.
void WayFolderModel::list(Node* node, const QString& hidden)
{
    EntryWay::Reached reached = EntryWay::ToFolder(node->path, EntryWay::Rule::Shared);
    const QModelIndex at = indexOf(node);
    if (!node->children.empty()) {
        beginRemoveRows(at, 0, int(node->children.size()) - 1);
        node->children.clear();
        endRemoveRows();
    }
    // Holds only if the refused link is this row itself. If the way breaks off at another place,
    // the row stays a folder and is listed without entries. The root has no row that could change
    // its look.
    if (!reached.folder && reached.Refused() && cleaned(reached.refusedLink) == node->path &&
        node != m_root.get()) {
        // Exchanged for a link that the way does not pass since it was shown: shown as that link now.
        node->refuse(reached);
        Q_EMIT dataChanged(at, at);
        return;
    }
    // Filled aside, because beginInsertRows needs the number of rows before the node shows them.
    Node scratch;
    scratch.path = node->path;
    fill(&scratch, reached, hidden);
    node->listed = true;
    if (!scratch.children.empty()) {
        beginInsertRows(at, 0, int(scratch.children.size()) - 1);
        node->children = std::move(scratch.children);
        // fill set the parent to scratch, which ends with this function; views may ask for parents
        // as soon as endInsertRows reports the rows.
        for (const auto& child : node->children)
            child->parent = node;
        endInsertRows();
    }
}

QModelIndex WayFolderModel::IndexOf(const QString& path)
{
    Node* node = m_root.get();
    if (m_shows == Shows::Folders) {
        if (node->children.empty())
            return {};
        node = node->children.front().get();
    }
    const QString wanted = cleaned(path);
    if (wanted == node->path)
        return indexOf(node);
    // The closing slash keeps "/home/ab" from counting as lying below "/home/a".
    const QString from = below(node->path, QString());
    if (!wanted.startsWith(from))
        return {};
    for (const QString& part : wanted.mid(from.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (node->kind != Node::Kind::Folder)
            return {};
        const auto named = [&] {
            return std::find_if(node->children.cbegin(), node->children.cend(),
                                [&](const auto& child) { return child->name == part; });
        };
        // A hidden folder is shown where it lies on the way to the one asked for.
        const bool hidden = part.startsWith(QLatin1Char('.'));
        // Listing again replaces all children and brings in only the hidden name asked for. A
        // visible name missing from a listed folder is not looked for on disk again.
        if (!node->listed)
            list(node, hidden ? part : QString());
        else if (hidden && named() == node->children.cend())
            list(node, part);
        // Searched after the listing, which may have destroyed the earlier nodes or turned this
        // folder into a refused link without children.
        const auto found = named();
        if (found == node->children.cend())
            return {};
        node = found->get();
    }
    return indexOf(node);
}

QString WayFolderModel::PathOf(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node ? node->path : QString();
}

bool WayFolderModel::IsFolder(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node && node->kind == Node::Kind::Folder;
}

bool WayFolderModel::IsRefused(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node && node->kind == Node::Kind::Refused;
}

QString WayFolderModel::RefusedSentence(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    if (!node || node->kind != Node::Kind::Refused)
        return {};
    return EntryWay::RefusedLinkSentence(node->refusal(), m_goal);
}

// The pointer is taken as it is, so the index must come from this model and be no older than the
// last reset or removal that touched its node.
WayFolderModel::Node* WayFolderModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

// The root answers with the invalid index, which stands for the top level in Qt; this makes parent
// right for top rows.
QModelIndex WayFolderModel::indexOf(const Node* node) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

QModelIndex WayFolderModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (!node || column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, column, node->children[std::size_t(row)].get());
}

QModelIndex WayFolderModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int WayFolderModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only the first column has children.
    if (parent.column() > 0)
        return 0;
    const Node* node = parent.isValid() ? nodeOf(parent) : m_root.get();
    return int(node->children.size());
}

int WayFolderModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// An unlisted folder counts as having children, so a view can offer to expand it before it has
// been read; found empty, it loses that.
bool WayFolderModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (node->kind != Node::Kind::Folder)
        return false;
    return !node->listed || !node->children.empty();
}

bool WayFolderModel::canFetchMore(const QModelIndex& parent) const
{
    const Node* node = parent.isValid() ? nodeOf(parent) : m_root.get();
    return node->kind == Node::Kind::Folder && !node->listed;
}

void WayFolderModel::fetchMore(const QModelIndex& parent)
{
    Node* node = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (node->kind == Node::Kind::Folder && !node->listed)
        list(node);
}

QVariant WayFolderModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->name;
    case FilePathRole:
        return node->path;
    case Qt::ToolTipRole: {
        const QString sentence = RefusedSentence(index);
        // An empty value instead of an empty text: the row then has no tool tip.
        return sentence.isEmpty() ? QVariant() : QVariant(sentence);
    }
    case Qt::DecorationRole: {
        // The kind alone chooses the picture: nothing is opened to guess it.
        QStyle::StandardPixmap picture = QStyle::SP_FileIcon;
        if (node->kind == Node::Kind::Refused)
            picture = QStyle::SP_DirLinkIcon;
        else if (node->kind == Node::Kind::Folder)
            picture = node->ownLink ? QStyle::SP_DirLinkIcon : QStyle::SP_DirIcon;
        else if (node->ownLink)
            picture = QStyle::SP_FileLinkIcon;
        return QApplication::style()->standardIcon(picture);
    }
    default:
        return {};
    }
}

Qt::ItemFlags WayFolderModel::flags(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    if (node->kind == Node::Kind::Refused)
        return m_refusedUsable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::ItemNeverHasChildren;
    if (node->kind == Node::Kind::File)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Folders do not get ItemNeverHasChildren, since their rows may come only with fetchMore.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace forms
