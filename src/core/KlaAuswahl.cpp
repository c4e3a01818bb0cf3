/*
 * Shows classes as flat rows of a tree widget and hands back the IDs of the selected ones. A fill
 * clears the list, builds a query with bound values from the filters, emits it for the host to
 * answer with a recordset, turns the records into rows and reports their number. Changed filters
 * therefore show only after the next fill. The class ID travels with its row as item data, from
 * which the selection is read back.
 */
#include "core/KlaAuswahl.h"

#include "core/mod_Main.h"
#include "platform/forms/Help.h"

#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const int IdRole = Qt::UserRole;
}

KlaAuswahl::KlaAuswahl(QWidget* parent) : QWidget(parent)
{
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);
    m_info->hide();

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwKlas"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    // Rows stay in the order of the query's ORDER BY; the widget would sort by the shown texts
    // instead.
    m_list->setSortingEnabled(false);
    m_list->setHeaderLabels({QStringLiteral("Klasse"), QStringLiteral("Klassenstufe"),
                             QStringLiteral("Halbjahr"), QStringLiteral("Schuljahr")});
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    // Brings the widget's selection mode in line with m_multiSelect; m_list must exist by now.
    setIsMultiSelect(false);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Q_EMIT KlaDblClick(); });
    setFocusProxy(m_list);

    // Focus lies in the list, a child of this widget, so the shortcut has to cover children too.
    // Without a positive help ID the key does nothing.
    auto* help =
        new QShortcut(QKeySequence::HelpContents, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_helpContextID > 0)
            forms::ShowHelp(QString::number(m_helpContextID));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_info);
    layout->addWidget(m_list, 1);
}

void KlaAuswahl::setIsMultiSelect(bool v)
{
    m_multiSelect = v;
    m_list->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void KlaAuswahl::SetInfoText(const QString& vText)
{
    m_info->setText(vText);
    m_info->setVisible(!vText.isEmpty());
}

QString KlaAuswahl::FillSQL(QVariantList* params) const
{
    QStringList where;
    QVariantList values;
    // Each condition adds its value in the same step, because the placeholders are bound by
    // position. Half-year 2 with excluded class 7 gives "Halbjahr = ? AND Klassen_ID <> ?" with
    // the values 2, 7. A half-year other than 1 or 2 sets no condition.
    if (m_filterHJahr == 1 || m_filterHJahr == 2) {
        where << QStringLiteral("Halbjahr = ?");
        values << m_filterHJahr;
    }
    if (m_filterSJahr != 0) {
        where << QStringLiteral("Schuljahr = ?");
        values << m_filterSJahr;
    }
    if (m_excludeKlaID != 0) {
        where << QStringLiteral("Klassen_ID <> ?");
        values << m_excludeKlaID;
    }
    QString sql =
        QStringLiteral("SELECT Klassen_ID, Klassenbezeichnung, KlaSt, Halbjahr, Schuljahr FROM tbKlas");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY Schuljahr DESC, KlaSt DESC, Halbjahr DESC, Klassenbezeichnung ASC");
    if (params)
        *params = values;
    return sql;
}

void KlaAuswahl::FillKlaList()
{
    ClearList();
    QVariantList params;
    const QString sql = FillSQL(&params);
    ado::Recordset rs;
    // The host writes through the address of a local variable that is read right after this line,
    // so its slot must run before the emit returns.
    Q_EMIT KlaListFillStart(sql, params, &rs);

    QList<QTreeWidgetItem*> items;
    if (!rs.IsNull()) {
        try {
            while (!rs.Eof()) {
                const qint32 hj = rs.Value(QStringLiteral("Halbjahr")).toInt();
                auto* item = new QTreeWidgetItem(QStringList{
                    rs.Value(QStringLiteral("Klassenbezeichnung")).toString(),
                    rs.Value(QStringLiteral("KlaSt")).toString(),
                    QString::number(hj) + QStringLiteral(". Hj."),
                    mod_Main::GetSchuljahrText(rs.Value(QStringLiteral("Schuljahr")).toInt(), 1)});
                item->setData(0, IdRole, rs.Value(QStringLiteral("Klassen_ID")).toInt());
                items.append(item);
                rs.MoveNext();
            }
        } catch (...) {
            // The rows have no parent until they are added to the list, so they must be deleted
            // here. The list then stays empty and KlaListFillEnd is not emitted.
            qDeleteAll(items);
            rs.Close();
            throw;
        }
        rs.Close();
    }
    m_list->addTopLevelItems(items);
    // A single choice starts on the first class, chosen as it looks, so Enter and the host's OK take
    // it; a list of several choices starts with none chosen, so nothing is taken unasked.
    if (!items.isEmpty())
        m_list->setCurrentItem(items.first(), 0,
                               m_multiSelect
                                   ? QItemSelectionModel::NoUpdate
                                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    // Sent for an empty list too; what a host writes into count is not read back.
    qint32 count = qint32(items.size());
    Q_EMIT KlaListFillEnd(&count);
}

void KlaAuswahl::RefillKlaList()
{
    FillKlaList();
}

void KlaAuswahl::ClearList()
{
    m_list->clear();
}

void KlaAuswahl::SelectAll()
{
    // A single-choice list cannot hold every class; it keeps its choice.
    if (m_multiSelect)
        m_list->selectAll();
}

void KlaAuswahl::DeselectAll()
{
    m_list->clearSelection();
}

std::optional<Collection<qint32>> KlaAuswahl::SelKlaIDs() const
{
    Collection<qint32> ids;
    // Walking the rows from top to bottom gives the IDs in list order, whatever order they were
    // selected in.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->isSelected())
            ids.Add(item->data(0, IdRole).toInt());
    }
    if (ids.Count() == 0)
        return std::nullopt;
    return ids;
}

int KlaAuswahl::ListCount() const
{
    return m_list->topLevelItemCount();
}
