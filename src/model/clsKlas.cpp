#include "model/clsKlas.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBKlasDefs.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "model/RecRead.h"
#include "model/clsKla.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNos.h"

#include <QDate>

namespace {

const QString Module = QStringLiteral("cKlas");

// Class designation, level, school year, half-year, date, teacher and the subject-heading flag.
void fillIdentity(clsKla& kla, const QDomElement& rec)
{
    kla.setKlaBez(RecRead::Text(rec, QStringLiteral("Klassenbezeichnung")));
    kla.setKlaSt(RecRead::Lng(rec, QStringLiteral("KlaSt")));
    kla.setSJahr(RecRead::Lng(rec, QStringLiteral("Schuljahr")));
    kla.setHJahr(RecRead::Lng(rec, QStringLiteral("Halbjahr")));
    kla.setDatum(RecRead::Text(rec, QStringLiteral("Datum")));
    kla.setKlaLehrer(RecRead::Text(rec, QStringLiteral("Klassenlehrer")));
    kla.setKlaLehrerGeschl(RecRead::Lng(rec, QStringLiteral("Klassenlehrer_Geschlecht")));
    kla.setIsFaCombExistInKlaFas(RecRead::Bool(rec, QStringLiteral("IsFaCombExistInKlaFas")));
}

// Titles, fonts and layout: the columns that a class row and a class-standards row share.
void fillLayout(clsKla& kla, const QDomElement& rec)
{
    using RecRead::Bool;
    using RecRead::Lng;
    using RecRead::Text;
    kla.setZgnTitle1(Text(rec, QStringLiteral("ZgnTitle1")));
    kla.setZgnTitle2(Text(rec, QStringLiteral("ZgnTitle2")));
    kla.setZgnTitleNv1(Text(rec, QStringLiteral("ZgnTitleNv1")));
    kla.setZgnTitleNv2(Text(rec, QStringLiteral("ZgnTitleNv2")));
    kla.setZgnTexteFont(Text(rec, QStringLiteral("ZgnTexteFont")));
    kla.setKlaBezFontSize(Lng(rec, QStringLiteral("Klassenkennung_Schriftgröße")));
    kla.setKlaBezFontBold(Bool(rec, QStringLiteral("Klassenkennung_Fettschrift")));
    kla.setFasNosFontSize(Lng(rec, QStringLiteral("Fächernoten_Schriftgröße")));
    kla.setFasNosFontBold(Bool(rec, QStringLiteral("Fächernoten_Fettschrift")));
    kla.setFasNosAlign(RecRead::LngOrZero(rec, QStringLiteral("Fächernoten_Align")));
    kla.setNameFontSize(Lng(rec, QStringLiteral("Namen_Schriftgröße")));
    kla.setNameFontBold(Bool(rec, QStringLiteral("Namen_Fettschrift")));
    kla.setZgnLablesFontSize(Lng(rec, QStringLiteral("FormularLabels_Fontsize")));
    kla.setSNameFontSize(Lng(rec, QStringLiteral("SNameFontSize")));
    kla.setSNameFontBold(Bool(rec, QStringLiteral("SNameFontBold")));
    kla.setZgnTitleFontSize(Lng(rec, QStringLiteral("ZgnTitleFontSize")));
    kla.setZgnTitleFontBold(Bool(rec, QStringLiteral("ZgnTitleFontBold")));
    kla.setNoBezArt(Lng(rec, QStringLiteral("Notenbezeichnungsart")));
    kla.setFasDist(Lng(rec, QStringLiteral("FasDist")));
    kla.setULKlaDaten(Bool(rec, QStringLiteral("ULKlaDaten")));
    kla.setULSchueDaten(Bool(rec, QStringLiteral("ULSchueDaten")));
    kla.setULNoDaten(Bool(rec, QStringLiteral("ULNoDaten")));
    kla.setULDate(Bool(rec, QStringLiteral("ULDate")));
    kla.setPapierFormat(Lng(rec, QStringLiteral("PapierFormat")));
    kla.setLochungTyp(Lng(rec, QStringLiteral("Lochung_Typ")));
    kla.setRandAussen(Lng(rec, QStringLiteral("Rand_Aussen")));
}

// The columns that a class row may leave empty (Null: older exchange files, other tools). Such a
// class opens with the value that the class standards of its level and half-year give the column,
// or 0 where they have none; the class's key (level, school year, half-year) is never optional.
// The grade alignment reads 0 as in the versions that had none.
const QStringList OptionalColumns{QStringLiteral("Klassenlehrer_Geschlecht"),
                                  QStringLiteral("IsFaCombExistInKlaFas"),
                                  QStringLiteral("ZgnTexteFont"),
                                  QStringLiteral("Klassenkennung_Schriftgröße"),
                                  QStringLiteral("Klassenkennung_Fettschrift"),
                                  QStringLiteral("Fächernoten_Schriftgröße"),
                                  QStringLiteral("Fächernoten_Fettschrift"),
                                  QStringLiteral("Fächernoten_Align"),
                                  QStringLiteral("Namen_Schriftgröße"),
                                  QStringLiteral("Namen_Fettschrift"),
                                  QStringLiteral("FormularLabels_Fontsize"),
                                  QStringLiteral("SNameFontSize"),
                                  QStringLiteral("SNameFontBold"),
                                  QStringLiteral("ZgnTitleFontSize"),
                                  QStringLiteral("ZgnTitleFontBold"),
                                  QStringLiteral("Notenbezeichnungsart"),
                                  QStringLiteral("FasDist"),
                                  QStringLiteral("ULKlaDaten"),
                                  QStringLiteral("ULSchueDaten"),
                                  QStringLiteral("ULNoDaten"),
                                  QStringLiteral("ULDate"),
                                  QStringLiteral("PapierFormat"),
                                  QStringLiteral("Lochung_Typ"),
                                  QStringLiteral("Rand_Aussen")};

// The class row with its empty optional columns filled; the row itself when none is empty. The
// standards are read only when a column needs them.
QDomElement withDefaults(const QDomElement& rec, OVXKalmoDBDll72::clsDBZgnData& db)
{
    QDomElement filled;
    QDomElement standards;
    for (const QString& name : OptionalColumns) {
        // A row without the column at all stays a failure of the reading; a value stays as it is.
        const QDomElement given = rec.firstChildElement(name);
        if (given.isNull() || !given.text().isEmpty())
            continue;
        if (filled.isNull()) {
            QDomDocument copy;
            filled = copy.importNode(rec, true).toElement();
            copy.appendChild(filled);
            standards = db.KlasDefs()
                            ->GetDef(RecRead::Lng(rec, QStringLiteral("KlaSt")),
                                     RecRead::Lng(rec, QStringLiteral("Halbjahr")))
                            .documentElement()
                            .firstChildElement(QStringLiteral("Rec"));
        }
        QString value = name == QStringLiteral("Fächernoten_Align")
                            ? QString()
                            : standards.firstChildElement(name).text();
        if (value.isEmpty())
            value = name == QLatin1String("ZgnTexteFont") ? QStringLiteral("Arial") : QStringLiteral("0");
        QDomElement el = filled.firstChildElement(name);
        while (el.hasChildNodes())
            el.removeChild(el.firstChild());
        el.appendChild(filled.ownerDocument().createTextNode(value));
    }
    return filled.isNull() ? rec : filled;
}

QString today()
{
    // "MM" is the month; "mm" would be the minutes.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString notStored(qint32 klaID)
{
    return QStringLiteral("Die Klasse mit der Nummer %1 ist nicht gespeichert.").arg(klaID);
}

} // namespace

QString clsKlas::key(qint32 klaID)
{
    return QLatin1Char('#') + QString::number(klaID);
}

void clsKlas::SetNewSchueSortType(qint32 vSortType)
{
    m_schueSortType = vSortType;
    for (const std::shared_ptr<clsKla>& kla : m_klas)
        kla->SetNewSchueSortType(vSortType);
}

void clsKlas::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vSchueSortType)
{
    m_db = std::move(robjZgnDB);
    m_schueSortType = vSchueSortType;
}

void clsKlas::AddNewFromDB(qint32 vlngKlaID)
{
    const long reportedBefore = CritErrorHandler::ReportedCount();
    try {
        const QDomDocument doc = m_db->Klas()->GetKlaByID(vlngKlaID);
        const QDomElement rec = withDefaults(RecRead::FirstRec(doc, notStored(vlngKlaID)), *m_db);
        auto kla = std::make_shared<clsKla>();
        kla->setKlaID(vlngKlaID);
        fillIdentity(*kla, rec);
        fillLayout(*kla, rec);
        kla->Init(m_db, m_schueSortType);
        kla->setIsDirty(false);
        kla->setIsInDB(true);
        if (kla->KlaSt() == 3 || kla->KlaSt() == 4)
            if (const auto fas = kla->KlaFas())
                fas->OpenFromDB();
        // Its subjects that could not be read have said why: a class not read whole is not held, so
        // that nothing opens it to read its other parts and say the same failure again for each (an
        // older copy of her stick put in her database's place while the class was read), nor stores it
        // later without its subjects.
        if (CritErrorHandler::ReportedCount() != reportedBefore)
            return;
        // A class held already stays as it is; the copy just read is dropped.
        m_klas.Add(kla, key(vlngKlaID));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AddNewFromDb"));
    }
}

void clsKlas::CloseKla(qint32 vlngKlaID)
{
    m_klas.Remove(key(vlngKlaID));
}

std::shared_ptr<clsKla> clsKlas::Item(qint32 vKlaID)
{
    try {
        return m_klas.Item(key(vKlaID));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

bool clsKlas::IsHeld(qint32 vKlaID) const
{
    return m_klas.Contains(key(vKlaID));
}

std::shared_ptr<clsKla> clsKlas::newFromStandards(qint32 klaSt, qint32 hJahr)
{
    const QDomDocument def = m_db->KlasDefs()->GetDef(klaSt, hJahr);
    const QDomElement rec = RecRead::FirstRec(
        def,
        QStringLiteral("Für die Klassenstufe %1 im %2. Halbjahr sind keine Klassenstandards gespeichert.")
            .arg(klaSt)
            .arg(hJahr));
    auto kla = std::make_shared<clsKla>();
    fillLayout(*kla, rec);
    return kla;
}

qint32 clsKlas::storeNew(const QString& operation, const std::function<std::shared_ptr<clsKla>()>& build,
                         const std::function<void(clsKla&, const std::function<bool()>&)>& storeParts)
{
    const long reportedBefore = CritErrorHandler::ReportedCount();
    const auto nothingReported = [reportedBefore] {
        return CritErrorHandler::ReportedCount() == reportedBefore;
    };
    bool inTrans = false;
    try {
        std::shared_ptr<clsKla> kla = build();
        kla->Init(m_db, m_schueSortType);
        kla->setIsDirty(false);
        kla->setIsInDB(false);

        // The class, its pupils and its subject positions are stored together or not at all.
        m_db->BeginTrans();
        inTrans = true;
        // Her dialogs ask about a stored class of the same designation, level, school year and
        // half-year before they make one; one that the file holds all the same is this class, stored
        // by a try before whose commit reported a failure and still reached the file, with its pupils
        // and positions. It is opened, not stored a second time.
        const qint32 stored =
            m_db->Klas()->GetKlaIdByCrits(kla->KlaBez(), kla->KlaSt(), kla->SJahr(), kla->HJahr());
        if (stored != -1) {
            m_db->RollbackTrans();
            inTrans = false;
            if (!IsHeld(stored))
                AddNewFromDB(stored);
            return IsHeld(stored) ? stored : 0;
        }
        kla->Sync();
        storeParts(*kla, nothingReported);
        if (!nothingReported()) {
            // A part reported its failure already; take back what was stored.
            m_db->RollbackTrans();
            return 0;
        }
        m_db->CommitTrans();
        inTrans = false;
        m_klas.Add(kla, key(kla->KlaID()));
        return kla->KlaID();
    } catch (...) {
        if (inTrans)
            m_db->RollbackTrans();
        CritErrorHandler::ShowCritError(Module, operation);
        return 0;
    }
}

qint32 clsKlas::AddNewByDef(qint32 vlngKlaSt, qint32 vlngHJahr, const QString& vstrKlaBez, qint32 vlngSJahr,
                            qint32 vlngCopySchuesFromKlaID)
{
    const auto build = [&] {
        std::shared_ptr<clsKla> kla = newFromStandards(vlngKlaSt, vlngHJahr);
        kla->setKlaID(0);
        kla->setKlaBez(vstrKlaBez);
        kla->setKlaSt(vlngKlaSt);
        kla->setSJahr(vlngSJahr);
        kla->setHJahr(vlngHJahr);
        kla->setDatum(today());
        kla->setKlaLehrer(QString());
        kla->setKlaLehrerGeschl(m_klaLehrerGeschl ? m_klaLehrerGeschl() : 0);
        const bool faComb = (vlngKlaSt == 3 || vlngKlaSt == 4) && m_faCombFlag && m_faCombFlag(vlngKlaSt);
        kla->setIsFaCombExistInKlaFas(faComb);
        return kla;
    };
    const auto storeParts = [&](clsKla& kla, const std::function<bool()>& nothingReported) {
        if (nothingReported() && vlngCopySchuesFromKlaID > 0)
            m_db->Schues()->CopyFromKlaToKla(vlngCopySchuesFromKlaID, kla.KlaID());
        if (nothingReported() && vlngKlaSt > 2)
            if (const auto fas = kla.KlaFas()) {
                fas->OpenByDef(vlngKlaSt);
                fas->Sync();
            }
    };
    return storeNew(QStringLiteral("AddNewByDef"), build, storeParts);
}

qint32 clsKlas::AddNewByHj1(qint32 vlngKlaIdHj1)
{
    qint32 klaSt = 0;
    const auto build = [&] {
        const QDomDocument doc = m_db->Klas()->GetKlaByID(vlngKlaIdHj1);
        const QDomElement hj1 = withDefaults(RecRead::FirstRec(doc, notStored(vlngKlaIdHj1)), *m_db);
        klaSt = RecRead::Lng(hj1, QStringLiteral("KlaSt"));
        std::shared_ptr<clsKla> kla = newFromStandards(klaSt, 2);
        kla->setKlaID(0);
        kla->setKlaBez(RecRead::Text(hj1, QStringLiteral("Klassenbezeichnung")));
        kla->setKlaSt(klaSt);
        kla->setSJahr(RecRead::Lng(hj1, QStringLiteral("Schuljahr")));
        kla->setHJahr(2);
        kla->setIsFaCombExistInKlaFas(RecRead::Bool(hj1, QStringLiteral("IsFaCombExistInKlaFas")));
        kla->setKlaLehrer(RecRead::Text(hj1, QStringLiteral("Klassenlehrer")));
        kla->setKlaLehrerGeschl(RecRead::Lng(hj1, QStringLiteral("Klassenlehrer_Geschlecht")));
        kla->setDatum(today());
        return kla;
    };
    const auto storeParts = [&](clsKla& kla, const std::function<bool()>& nothingReported) {
        if (nothingReported())
            m_db->Schues()->CopyFromKlaToKla(vlngKlaIdHj1, kla.KlaID());
        if (nothingReported() && klaSt > 2)
            if (const auto fas = kla.KlaFas()) {
                fas->OpenByHj1(vlngKlaIdHj1);
                fas->Sync();
            }
        if (nothingReported())
            if (const auto gesNos = kla.KlaGesNos()) {
                gesNos->OpenByHj1(vlngKlaIdHj1);
                gesNos->Sync();
            }
    };
    return storeNew(QStringLiteral("AddNewByHj1"), build, storeParts);
}

void clsKlas::AddNewsFromImpDB(const QString& vImpDB, const QString& vImpDBPwd,
                               const Collection<qint32>& rKlaIDs)
{
    try {
        for (const qint32 id : rKlaIDs) {
            const QDomDocument doc = m_db->GetKlaByIDFromDB(vImpDB, vImpDBPwd, id);
            const QDomElement rec = withDefaults(
                RecRead::FirstRec(
                    doc,
                    QStringLiteral("Die Austauschdatei enthält keine Klasse mit der Nummer %1.").arg(id)),
                *m_db);
            auto kla = std::make_shared<clsKla>();
            kla->setKlaID(0);
            kla->setKlaIDImpDB(id);
            fillIdentity(*kla, rec);
            fillLayout(*kla, rec);
            kla->Init(m_db, m_schueSortType);
            kla->setIsDirty(false);
            kla->setIsInDB(false);
            m_klas.Add(kla);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AddNewsFromImpDB"));
    }
}

void clsKlas::CloseAll()
{
    m_klas.Clear();
}
