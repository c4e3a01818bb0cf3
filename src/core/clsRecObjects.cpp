/*
 * Keeps a short list of recently opened classes, newest first, and carries it from one run to the
 * next through the registry object. Init loads the list from its section, Add and DeleteKla change
 * it in memory only, and the destructor writes it back. Callers count entries from 1, as the
 * stored value names do, while m_entries counts from 0. Errors thrown while loading, adding or
 * saving are shown here and do not reach the caller.
 */
#include "core/clsRecObjects.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/mod_Main.h"
#include "platform/base/Vb.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>

namespace {

const QString Module = QStringLiteral("cRecObjects");
// The separator of the stored values, the character 222 of the Windows Latin-1 code page.
const QChar Separator(0x00DE);
const int MaxEntries = 4;

} // namespace

QString clsRecObjects::GetMenuBez(qint32 lSJahr, qint32 lHJ, const QString& sKlBez)
{
    return QStringLiteral("Klasse ") + sKlBez + QStringLiteral("  -  ") + QString::number(lHJ) +
           QStringLiteral(". Halbjahr  -  ") + mod_Main::GetSchuljahrText(lSJahr, 1);
}

QString clsRecObjects::StoredForm(const clsRecObject& entry)
{
    // Gives, for example, 2023Þ1Þ5Þ5a. The designation has to stay last, because Init splits at
    // the first three separators only.
    return QString::number(entry.SJahr()) + Separator + QString::number(entry.HJ()) + Separator +
           QString::number(entry.KlSt()) + Separator + entry.KlBez();
}

QString clsRecObjects::SectionFor(const QString& dataFolder)
{
    const QString section = QStringLiteral("KlaList");
    if (AppFolders::IsStandardDataFolder(dataFolder))
        return section;
    // Cleaning the absolute path gives spellings such as a/../b and b the same section. The 16 hex
    // digits are the first 8 bytes of the hash; changing this derivation would orphan the lists
    // already stored.
    const QByteArray path = QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8();
    return section + QLatin1Char('_') +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16));
}

void clsRecObjects::Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection)
{
    try {
        m_reg = robjRegAccess;
        m_section = vstrRegKeySection;
        // From here on the destructor writes the list back, even if it stays empty.
        m_isInit = true;
        m_entries.clear();
        for (int pos = 1; pos <= MaxEntries; ++pos) {
            const QString value = m_reg.ReadStrEntry(m_section, QString::number(pos), QString());
            if (value.trimmed().isEmpty())
                continue;
            // The designation is the last piece and keeps every further separator, so a
            // designation holding the separator reads back whole.
            QStringList pieces;
            int from = 0;
            // For 2023Þ1Þ5Þ5a the loop collects 2023, 1 and 5 and leaves from at the start of 5a.
            for (int i = 0; i < 3; ++i) {
                const int at = value.indexOf(Separator, from, Qt::CaseInsensitive);
                if (at < 0)
                    break;
                pieces << value.mid(from, at - from);
                from = at + 1;
            }
            if (pieces.size() < 3) {
                // A damaged value costs only its own entry; the later ones are still read.
                qWarning().noquote() << "Recent class" << pos << "is damaged:" << value;
                continue;
            }
            pieces << value.mid(from);
            clsRecObject entry;
            try {
                entry.setSJahr(Vb::CLng(pieces[0]));
                entry.setHJ(Vb::CLng(pieces[1]));
                entry.setKlSt(Vb::CLng(pieces[2]));
            } catch (...) {
                qWarning().noquote() << "Recent class" << pos << "is damaged:" << value;
                continue;
            }
            // Entries without a positive year are dropped like blank ones, and later entries close
            // the gap.
            if (entry.SJahr() <= 0)
                continue;
            entry.setKlBez(pieces[3]);
            entry.setMenuBez(GetMenuBez(entry.SJahr(), entry.HJ(), entry.KlBez()));
            m_entries.append(entry);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
    }
}

qint32 clsRecObjects::Count() const
{
    return qint32(m_entries.size());
}

QString clsRecObjects::GetMenuItem(qint32 lIndex) const
{
    if (lIndex < 1 || lIndex > Count())
        return QString();
    return m_entries.at(lIndex - 1).MenuBez();
}

std::optional<clsRecObject> clsRecObjects::GetRecentKla(qint32 lIndex) const
{
    if (lIndex < 1 || lIndex > Count())
        return std::nullopt;
    return m_entries.at(lIndex - 1);
}

void clsRecObjects::DeleteKla(qint32 lIndex)
{
    if (lIndex < 1 || lIndex > Count())
        return;
    // The entries behind it move up by one, so indexes a caller still holds for them are out of
    // date.
    m_entries.removeAt(lIndex - 1);
}

void clsRecObjects::Add(qint32 lSJahr, qint32 lHJ, qint32 lKlSt, const QString& sKlBez)
{
    try {
        const QString menuBez = GetMenuBez(lSJahr, lHJ, sKlBez);
        for (int i = 0; i < m_entries.size(); ++i) {
            // The menu text covers year, half-year and designation but not the class level, which
            // is therefore compared separately. Removing the match before the size check lets a
            // reopened class move to the front of a full list without pushing another one out.
            if (m_entries.at(i).MenuBez() == menuBez && m_entries.at(i).KlSt() == lKlSt) {
                m_entries.removeAt(i);
                break;
            }
        }
        clsRecObject entry;
        entry.setSJahr(lSJahr);
        entry.setHJ(lHJ);
        entry.setKlSt(lKlSt);
        entry.setKlBez(sKlBez);
        entry.setMenuBez(menuBez);
        // In a full list the last entry, the one added longest ago, makes room.
        if (m_entries.size() >= MaxEntries)
            m_entries.removeAt(MaxEntries - 1);
        m_entries.prepend(entry);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Add"));
    }
}

clsRecObjects::~clsRecObjects()
{
    // Without Init no section is set and nothing was loaded, so there is nothing to write back.
    if (!m_isInit)
        return;
    // An exception leaving a destructor would end the program, so it is caught here.
    try {
        writeAll();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Class_Terminate"));
    }
}

bool clsRecObjects::writeAll() const
{
    // The first entry that cannot be written is told; the rest would only tell it again.
    for (int pos = 1; pos <= MaxEntries; ++pos) {
        // Positions beyond the list are written as empty strings, which Init skips. With two
        // entries left, 3 and 4 are blanked, so deleted classes do not come back at the next
        // start.
        const QString value = pos <= Count() ? StoredForm(m_entries.at(pos - 1)) : QString();
        if (!m_reg.WriteStrEntry(m_section, QString::number(pos), value))
            return false;
    }
    return true;
}
