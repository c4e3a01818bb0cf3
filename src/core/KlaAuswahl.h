#pragma once

#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <optional>

class QLabel;
class QTreeWidget;

// The class picker: a list of stored classes from which the user chooses one or, with
// IsMultiSelect, several. It never reads a database itself. To fill its list it raises
// KlaListFillStart with its query and the query's bound values; the host answers with the
// recordset of that query (or leaves it null, which gives an empty list). KlaListFillEnd then tells
// the host how many classes are listed. Rows show designation, class level, half-year and school
// year, newest school year first, within it the highest level and the second half-year first, then
// the designations in German order.
class KlaAuswahl : public QWidget {
    Q_OBJECT

public:
    explicit KlaAuswahl(QWidget* parent = nullptr);

    bool IsMultiSelect() const { return m_multiSelect; }
    void setIsMultiSelect(bool v);
    // 1 or 2 lists only that half-year; 0 lists both.
    qint32 FilterHJahr() const { return m_filterHJahr; }
    void setFilterHJahr(qint32 v) { m_filterHJahr = v; }
    // A school-year code lists only that school year; 0 lists all.
    qint32 FilterSJahr() const { return m_filterSJahr; }
    void setFilterSJahr(qint32 v) { m_filterSJahr = v; }
    // This class is left out of the list; 0 leaves none out.
    qint32 ExcludeKlaID() const { return m_excludeKlaID; }
    void setExcludeKlaID(qint32 v) { m_excludeKlaID = v; }

    // The help topic that F1 in the list opens.
    void SetHelpContextID(qint32 vID) { m_helpContextID = vID; }
    qint32 HelpContextID() const { return m_helpContextID; }
    // A hint shown above the list; an empty text hides it.
    void SetInfoText(const QString& vText);

    // Builds the list from the host's recordset; every fill forgets the choice.
    void FillKlaList();
    void RefillKlaList();
    // Empties the list without asking the host.
    void ClearList();
    void SelectAll();
    void DeselectAll();

    // The IDs of the chosen classes in list order; no collection when none is chosen.
    std::optional<Collection<qint32>> SelKlaIDs() const;
    // The number of listed classes.
    int ListCount() const;

    // The query of a fill for the current filters, with its bound values.
    QString FillSQL(QVariantList* params) const;

Q_SIGNALS:
    // Direct-connected: the host puts the recordset of vSQL with vParams into *rRS.
    void KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    // Direct-connected: *rCount is the number of listed classes, 0 for an empty list.
    void KlaListFillEnd(qint32* rCount);
    void KlaDblClick();

private:
    QLabel* m_info;
    QTreeWidget* m_list;
    bool m_multiSelect = false;
    qint32 m_filterHJahr = 0;
    qint32 m_filterSJahr = 0;
    qint32 m_excludeKlaID = 0;
    qint32 m_helpContextID = 0;
};
