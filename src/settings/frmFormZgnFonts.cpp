/*
 * Shows the report fonts of the open class in a panel of rows and writes them back through the
 * steps of the settings dialog. load() keeps the fonts found at opening, and restore() puts those
 * back, so it depends on load() having run. The class standard goes only into the rows; the class
 * itself changes in apply().
 */
#include "settings/frmFormZgnFonts.h"

#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "settings/ReportFontRows.h"

#include <QCheckBox>
#include <QComboBox>

frmFormZgnFonts::frmFormZgnFonts(QWidget* parent)
    : KlaSettingsDialog(
          {.module = QStringLiteral("frmFormZgnFonts"),
           .title = QStringLiteral("Zeugnisschriften"),
           .restoreButton = QStringLiteral("cmdShowDefFonts"),
           .restoreQuestion = QStringLiteral("Wollen Sie die aktuellen Daten für die "
                                             "Zeugnisschriften mit den Standardwerten überschreiben ?"),
           .loadStep = QStringLiteral("SetZgnFonts"),
           .storeStep = QStringLiteral("SaveZgnFonts")},
          parent)
{
    m_rows = new ReportFontRows(this);
    m_rows->setSizeHeading(QStringLiteral("Schriftgrad:"));
    setPanel(m_rows, m_rows->chkFaNoten);
    m_rows->AddShown(Shown());
}

// Notation 0 means a class without grades; having no class gives the same answer.
bool frmFormZgnFonts::hasGrades() const
{
    return Kla() && Kla()->NoBezArt() != 0;
}

void frmFormZgnFonts::showFonts(const ReportFonts& fonts)
{
    m_rows->Show(fonts, hasGrades());
    if (!hasGrades())
        m_rows->ClearGrades();
}

void frmFormZgnFonts::load(const clsKla& kla)
{
    m_atOpening = ReportFonts::Of(kla);
    m_rows->Fill();
    showFonts(m_atOpening);
}

void frmFormZgnFonts::apply(clsKla& kla)
{
    m_rows->Read().ApplyTo(kla, hasGrades());
}

void frmFormZgnFonts::restore(clsKla& kla) const
{
    m_atOpening.ApplyTo(kla, hasGrades());
}

void frmFormZgnFonts::showStandard(const clsKlaDef& def)
{
    showFonts(ReportFonts::Of(def));
}
