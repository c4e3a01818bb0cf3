/*
 * Edits the layout values of the open class and can take all of them back. load() copies them into
 * m_atOpening before it fills the panel; apply() measures a change of paper format against that
 * copy, and restore() writes it back. What the panel offers depends on the level and the grade
 * notation of the class, and apply() and showStandard() test the same conditions before they touch
 * those values.
 */
#include "settings/frmFormZgnLayout.h"

#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "settings/MarginRules.h"
#include "settings/ZgnLayoutPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

frmFormZgnLayout::Layout frmFormZgnLayout::Layout::Of(const clsKla& k)
{
    // The values are matched to the members by position. They must follow the order of
    // declaration, since two swapped numbers would still compile.
    return {k.PapierFormat(), k.LochungTyp(), k.RandAussen(),   k.NoBezArt(),  k.FasNosAlign(),
            k.FasDist(),      k.ULKlaDaten(), k.ULSchueDaten(), k.ULNoDaten(), k.ULDate()};
}

void frmFormZgnLayout::Layout::ApplyTo(clsKla& k) const
{
    k.setPapierFormat(PapierFormat);
    k.setLochungTyp(LochungTyp);
    k.setRandAussen(RandAussen);
    k.setNoBezArt(NoBezArt);
    k.setFasNosAlign(FasNosAlign);
    k.setFasDist(FasDist);
    k.setULKlaDaten(ULKlaDaten);
    k.setULSchueDaten(ULSchueDaten);
    k.setULNoDaten(ULNoDaten);
    k.setULDate(ULDate);
}

frmFormZgnLayout::frmFormZgnLayout(QWidget* parent)
    : KlaSettingsDialog(
          {.module = QStringLiteral("frmFormZgnLayout"),
           .title = QStringLiteral("Zeugnislayout"),
           .restoreButton = QStringLiteral("cmdShowDefLayout"),
           .restoreQuestion = QStringLiteral("Wollen Sie die aktuellen Daten für das Zeugnislayout mit den "
                                             "Standardwerten überschreiben ?"),
           .loadStep = QStringLiteral("SetLayout"),
           .storeStep = QStringLiteral("SaveLayout")},
          parent)
{
    m_panel = new ZgnLayoutPanel(this);
    setPanel(m_panel, m_panel->chkULDate);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_panel->AddShown(Shown());
}

bool frmFormZgnLayout::IsPapierFormatChanged() const
{
    // m_atOpening keeps the old format after a successful store, so the question can still be
    // answered once the dialog has closed. After restore() the formats are equal again.
    return Kla() && Kla()->PapierFormat() != m_atOpening.PapierFormat;
}

void frmFormZgnLayout::load(const clsKla& k)
{
    m_atOpening = Layout::Of(k);
    m_panel->SelectPapierFormat(k.PapierFormat());
    m_panel->ShowNotation(k.NoBezArt(), k.KlaSt(), k.HJahr());
    if (k.NoBezArt() != 0)
        m_panel->SetNosAlign(k.FasNosAlign());
    // Levels 1 and 2 have no subject line distance and pass an empty value; from level 3 the
    // stored one is shown.
    m_panel->ShowFasDist(k.KlaSt() < 3 ? std::nullopt : std::optional<qint32>(k.FasDist()));
    m_panel->ShowUnderlines(k.ULKlaDaten(), k.ULSchueDaten(), k.ULNoDaten(), k.ULDate());
}

void frmFormZgnLayout::SetMarginsForPapierFormat(qint32 newPapierFormat)
{
    MarginRules::SetMarginsForPapierFormat(*Kla(), newPapierFormat);
}

void frmFormZgnLayout::apply(clsKla& k)
{
    const qint32 papierFormat = m_panel->PapierFormat();
    k.setPapierFormat(papierFormat);
    // Compared with the format at opening: choosing the other one and back changes nothing.
    if (papierFormat != m_atOpening.PapierFormat)
        SetMarginsForPapierFormat(papierFormat);
    // A class with notation 0 gets neither notation nor alignment from the panel, so it stays
    // without grades.
    if (k.NoBezArt() > 0) {
        k.setNoBezArt(m_panel->Notation(k.NoBezArt()));
        k.setFasNosAlign(m_panel->GetNosAlign());
    }
    if (k.KlaSt() > 2)
        k.setFasDist(m_panel->FasDist());
    k.setULKlaDaten(m_panel->chkULKlaDaten->isChecked());
    k.setULSchueDaten(m_panel->chkULSchueDaten->isChecked());
    k.setULNoDaten(m_panel->chkULNoDaten->isChecked());
    k.setULDate(m_panel->chkULDate->isChecked());
}

void frmFormZgnLayout::restore(clsKla& k) const
{
    // Punching and outer margin are put back too, because a new paper format may have changed them
    // although the panel does not show them.
    m_atOpening.ApplyTo(k);
}

void frmFormZgnLayout::showStandard(const clsKlaDef& def)
{
    const clsKla& k = *Kla();
    m_panel->SelectPapierFormat(def.PapierFormat());
    const qint32 stored = k.NoBezArt();
    if (stored > 0) {
        // A standard's notation of another group has no entry here: the list stays as it is.
        const qint32 notation = def.NoBezArt();
        // The list index counts from the first notation of the group: for 3 to 9 it is the number
        // less 3, so 3 gives 0 and 9 gives 6; for 1 and 2 it is the number less 1. In the group of
        // 1 and 2, level 4 keeps its present entry.
        if (stored > 2) {
            if (notation >= 3 && notation <= 9)
                m_panel->cboNotenart->setCurrentIndex(notation - 3);
        } else if (k.KlaSt() != 4 && (notation == 1 || notation == 2)) {
            m_panel->cboNotenart->setCurrentIndex(notation - 1);
        }
        m_panel->SetNosAlign(def.FasNosAlign());
    }
    if (k.KlaSt() > 2)
        m_panel->ShowFasDist(def.FasDist());
    m_panel->ShowUnderlines(def.ULKlaDaten(), def.ULSchueDaten(), def.ULNoDaten(), def.ULDate());
}
