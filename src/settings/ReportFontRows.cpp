/*
 * Builds the grid of font, size and bold rows and moves their values to and from a ReportFonts.
 * Fill gives the lists their entries and so has to run before Show, because it clears whatever was
 * selected. Show then selects the stored values, and Read turns the selected texts back into
 * numbers. Edited follows the user's own choices and clicks, not the values set by Fill, Show or
 * ClearGrades.
 */
#include "settings/ReportFontRows.h"

#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "platform/forms/ShownFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Both ends are included: 8 to 12 gives the five entries "8", "9", "10", "11" and "12". Clearing
// also drops sizes that SelectOrAdd appended earlier.
void fillSizes(QComboBox* list, int from, int to)
{
    list->clear();
    for (int s = from; s <= to; ++s)
        list->addItem(QString::number(s));
}

// A size of 24 in a list of 8 to 20 is appended behind "20" and selected, so Read returns 24
// again.
void selectSize(QComboBox* list, qint32 size)
{
    ReportFontRows::SelectOrAdd(list, QString::number(size));
}

// An empty list has an empty current text, for which toInt gives 0. Read therefore reports grade
// size 0 after ClearGrades.
qint32 sizeOf(const QComboBox* list)
{
    return list->currentText().toInt();
}

} // namespace

ReportFontRows::ReportFontRows(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportFontRows"));
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        // activated is emitted for a choice by the user, not for setCurrentIndex. With
        // currentIndexChanged, filling and showing would count as edits.
        connect(c, &QComboBox::activated, this, &ReportFontRows::Edited);
        return c;
    };
    const auto bold = [this](const char* name) {
        auto* b = new QCheckBox(QStringLiteral("Fett"), this);
        b->setObjectName(QString::fromLatin1(name));
        // clicked, unlike toggled, stays silent on setChecked, so Show can set the boxes without
        // emitting Edited.
        connect(b, &QCheckBox::clicked, this, &ReportFontRows::Edited);
        return b;
    };
    cboZDatenFont = combo("cboZDatenFont");
    cboZDatenFont->setMinimumContentsLength(22);
    cboSNameSize = combo("cboSNameSize");
    chkSNameFett = bold("chkSNameFett");
    cboZgnTitleFontSize = combo("cboZgnTitleFontSize");
    chkZgnTitleFontBold = bold("chkZgnTitleFontBold");
    cboFeldLabels = combo("cboFeldLabels");
    cboKlak = combo("cboKlak");
    chkKlak = bold("chkKlak");
    cboNamen = combo("cboNamen");
    chkNamen = bold("chkNamen");
    cboFaNoten = combo("cboFaNoten");
    chkFaNoten = bold("chkFaNoten");
    for (QComboBox* c : {cboSNameSize, cboZgnTitleFontSize, cboFeldLabels, cboKlak, cboNamen, cboFaNoten})
        c->setMinimumContentsLength(3);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 12);
    grid->addWidget(new QLabel(QStringLiteral("Schriftart :"), this), 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("-  Zeugnisdaten :"), this), 1, 1);
    grid->addWidget(cboZDatenFont, 1, 2, 1, 2);
    m_sizeHeading = new QLabel(QStringLiteral("Schriftgrad :"), this);
    grid->addWidget(m_sizeHeading, 2, 0, 1, 4);
    // The form texts have no bold setting, hence the null box that the loop skips.
    const struct {
        const char* label;
        QComboBox* list;
        QCheckBox* box;
    } rows[] = {
        {"-  Schulname :", cboSNameSize, chkSNameFett},
        {"-  Zeugnisüberschrift :", cboZgnTitleFontSize, chkZgnTitleFontBold},
        {"-  Formulartexte :", cboFeldLabels, nullptr},
        {"-  Klassenname :", cboKlak, chkKlak},
        {"-  Schülername :", cboNamen, chkNamen},
        {"-  Fächernoten :", cboFaNoten, chkFaNoten},
    };
    // Rows 0 to 2 hold the headings and the font list. The six size rows take 3 to 8, which leaves
    // r at 9, the empty row that receives the stretch below.
    int r = 3;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 1);
        grid->addWidget(row.list, r, 2, Qt::AlignLeft);
        if (row.box)
            grid->addWidget(row.box, r, 3);
        ++r;
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(r, 1);

    // setTabOrder puts its second widget behind its first, so the pairs must form one chain from
    // top to bottom. A new row has to be linked in on both sides.
    setTabOrder(cboZDatenFont, cboSNameSize);
    setTabOrder(cboSNameSize, chkSNameFett);
    setTabOrder(chkSNameFett, cboZgnTitleFontSize);
    setTabOrder(cboZgnTitleFontSize, chkZgnTitleFontBold);
    setTabOrder(chkZgnTitleFontBold, cboFeldLabels);
    setTabOrder(cboFeldLabels, cboKlak);
    setTabOrder(cboKlak, chkKlak);
    setTabOrder(chkKlak, cboNamen);
    setTabOrder(cboNamen, chkNamen);
    setTabOrder(chkNamen, cboFaNoten);
    setTabOrder(cboFaNoten, chkFaNoten);
}

void ReportFontRows::setSizeHeading(const QString& text)
{
    m_sizeHeading->setText(text);
}

void ReportFontRows::Fill()
{
    cboZDatenFont->clear();
    // Without gobjSystem the font list stays empty, and Show then adds the stored font as its
    // single entry.
    if (mod_Main::gobjSystem)
        cboZDatenFont->addItems(mod_Main::gobjSystem->PrinterFontList());
    fillSizes(cboFeldLabels, 8, 12);
    for (QComboBox* c : {cboSNameSize, cboZgnTitleFontSize, cboKlak, cboNamen, cboFaNoten})
        fillSizes(c, 8, 20);
}

void ReportFontRows::SelectOrAdd(QComboBox* list, const QString& text)
{
    // The match is on the whole text: "arial" does not find "Arial" and would be appended as an
    // entry of its own.
    int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        list->addItem(text);
        i = list->count() - 1;
    }
    list->setCurrentIndex(i);
}

void ReportFontRows::Show(const ReportFonts& f, bool withGrades)
{
    SelectOrAdd(cboZDatenFont, f.ZgnTexteFont);
    selectSize(cboSNameSize, f.SNameFontSize);
    chkSNameFett->setChecked(f.SNameFontBold);
    selectSize(cboZgnTitleFontSize, f.ZgnTitleFontSize);
    chkZgnTitleFontBold->setChecked(f.ZgnTitleFontBold);
    selectSize(cboFeldLabels, f.ZgnLablesFontSize);
    selectSize(cboKlak, f.KlaBezFontSize);
    chkKlak->setChecked(f.KlaBezFontBold);
    selectSize(cboNamen, f.NameFontSize);
    chkNamen->setChecked(f.NameFontBold);
    cboFaNoten->setEnabled(withGrades);
    chkFaNoten->setEnabled(withGrades);
    if (withGrades) {
        // ClearGrades may have emptied the list. Without refilling it, selectSize would add the
        // stored size as the only entry and leave the user nothing else to choose.
        if (cboFaNoten->count() == 0)
            fillSizes(cboFaNoten, 8, 20);
        selectSize(cboFaNoten, f.FasNosFontSize);
        chkFaNoten->setChecked(f.FasNosFontBold);
    }
}

// The bold box keeps its check mark. As Read then yields grade size 0, the result should go to
// ReportFonts::ApplyTo without grades, or that 0 would be set on the class.
void ReportFontRows::ClearGrades()
{
    cboFaNoten->clear();
    cboFaNoten->setEnabled(false);
    chkFaNoten->setEnabled(false);
}

// The grade values are read even while their fields are disabled; whether they count is decided by
// withGrades in ReportFonts::ApplyTo.
ReportFonts ReportFontRows::Read() const
{
    ReportFonts f;
    f.ZgnTexteFont = cboZDatenFont->currentText();
    f.SNameFontSize = sizeOf(cboSNameSize);
    f.SNameFontBold = chkSNameFett->isChecked();
    f.ZgnTitleFontSize = sizeOf(cboZgnTitleFontSize);
    f.ZgnTitleFontBold = chkZgnTitleFontBold->isChecked();
    f.ZgnLablesFontSize = sizeOf(cboFeldLabels);
    f.KlaBezFontSize = sizeOf(cboKlak);
    f.KlaBezFontBold = chkKlak->isChecked();
    f.NameFontSize = sizeOf(cboNamen);
    f.NameFontBold = chkNamen->isChecked();
    f.FasNosFontSize = sizeOf(cboFaNoten);
    f.FasNosFontBold = chkFaNoten->isChecked();
    return f;
}

void ReportFontRows::AddShown(forms::ShownFields& fields) const
{
    fields.Add(QStringLiteral("Schriftart, Zeugnisdaten"), cboZDatenFont);
    const struct {
        const char* row;
        const QComboBox* size;
        const QCheckBox* bold;
    } rows[] = {{"Schulname", cboSNameSize, chkSNameFett},
                {"Zeugnisüberschrift", cboZgnTitleFontSize, chkZgnTitleFontBold},
                {"Formulartexte", cboFeldLabels, nullptr},
                {"Klassenname", cboKlak, chkKlak},
                {"Schülername", cboNamen, chkNamen},
                {"Fächernoten", cboFaNoten, chkFaNoten}};
    // The row "Schulname" yields two names, "Schriftgrad, Schulname" for the size and "Schulname,
    // Fett" for the box. "Formulartexte" yields just the size.
    for (const auto& r : rows) {
        const QString row = QString::fromUtf8(r.row);
        fields.Add(QStringLiteral("Schriftgrad, ") + row, r.size);
        if (r.bold)
            fields.Add(row + QStringLiteral(", Fett"), r.bold);
    }
}
