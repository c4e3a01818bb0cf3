/*
 * Holds the program options in memory, reads them from one registry section in Init and writes
 * each one back as soon as its setter is called. The setters go through three small helpers that
 * turn a number, a truth value or a text into the stored form and pass the result of the write
 * back to the caller. Init has to come first, because it supplies the registry object and the
 * section the helpers use. The header functions turn the stored option numbers into the text and
 * picture file for report headers.
 */
#include "core/clsSettingsOpt.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/SettingsValues.h"

#include <QFile>
#include <limits>

using namespace SettingsValues;

namespace {

const QString Module = QStringLiteral("cSettingsOpt");

} // namespace

void clsSettingsOpt::Init(const clsRegistry& oRegAccess, const QString& sRegKeySection,
                          const QString& sAppDataPath)
{
    try {
        m_reg = oRegAccess;
        m_section = sRegKeySection;
        // Both names refer to the members just set, so the reads use the same registry object and
        // section as the later writes.
        const clsRegistry& r = m_reg;
        const QString& s = m_section;
        // Serves as the upper limit where only the lowest value matters, as with font sizes and
        // the column width.
        const qint32 maxLng = std::numeric_limits<qint32>::max();
        // Each value falls back to its own default when its stored text is damaged.
        m_SchuelerSortType = ReadLng(r, s, QStringLiteral("SchuelerSortType"), 1, 1, 4);
        m_ModeEntw = ReadBool(r, s, QStringLiteral("ModeEntw"), false);
        m_PrnModeKopie = ReadLng(r, s, QStringLiteral("PrnModeKopie"), 1, 0, 4);
        m_IsTextSortAsc = ReadBool(r, s, QStringLiteral("IsTextSortAsc"), true);
        m_NavTextNoteSaved = ReadBool(r, s, QStringLiteral("NavTextNoteSaved"), false);
        m_NavToField = ReadBool(r, s, QStringLiteral("NavToField"), false);
        m_NavTextWndsOn = ReadBool(r, s, QStringLiteral("NavTextWndsOn"), false);
        m_HeaderCountryUserText = ReadText(r, s, QStringLiteral("HeaderCountryUserText"), QString());
        // Paths are read with ReadPathEntry instead of ReadText, so that a stored value beginning
        // with "~/" is resolved to the home folder.
        m_HeaderWappenUserFile = r.ReadPathEntry(s, QStringLiteral("HeaderWappenUserFile"), QString());
        // The default is worked out before ReadLng is called, so the check for the picture file
        // runs even when an option is already stored.
        m_HeaderWappenOption =
            ReadLng(r, s, QStringLiteral("HeaderWappenOption"), DefaultHeaderWappenOption());
        m_HeaderCountryOption = ReadLng(r, s, QStringLiteral("HeaderCountryOption"), 1);
        // The folder name is appended as it is: "/data/" gives "/data/AutoBackup", while "/data"
        // without its separator would give "/dataAutoBackup".
        m_FolderAutoBackup = r.ReadPathEntry(s, QStringLiteral("FolderAutoBackup"),
                                             sAppDataPath + QStringLiteral("AutoBackup"));
        m_FolderBackup =
            r.ReadPathEntry(s, QStringLiteral("FolderBackup"), sAppDataPath + QStringLiteral("Backup"));
        m_FolderDataExch = r.ReadPathEntry(s, QStringLiteral("FolderDataExch"), QString());
        m_FolderTextDB =
            r.ReadPathEntry(s, QStringLiteral("FolderTextDB"), sAppDataPath + QStringLiteral("Texte"));
        m_CountAutoBackups = ReadLng(r, s, QStringLiteral("CountAutoBackups"), 5, 1, maxLng);
        m_IsAutoCheckDbOn = ReadBool(r, s, QStringLiteral("IsAutoCheckDbOn"), false);
        m_IsAutoBackupDbOn = ReadBool(r, s, QStringLiteral("IsAutoBackupDbOn"), false);
        m_NosListFontSize = ReadLng(r, s, QStringLiteral("NosListFontSize"), 8, 1, maxLng);
        m_NosListFasColWidth = ReadLng(r, s, QStringLiteral("NosListFasColWidth"), 100, 1, maxLng);
        m_NosListBackColorActCell = ReadLng(r, s, QStringLiteral("NosListBackColorActCell"), 8454143);
        m_NosListNosFormat = ReadLng(r, s, QStringLiteral("NosListNosFormat"), 4);
        m_IsNosListMoveActCellOn = ReadBool(r, s, QStringLiteral("IsNosListMoveActCellOn"), true);
        m_NosListMoveDirActCell = ReadLng(r, s, QStringLiteral("NosListMoveDirActCell"), 0);
        m_IsNosListCritNosMarked = ReadBool(r, s, QStringLiteral("IsNosListCritNosMarked"), true);
        m_NosListCritNo = ReadLng(r, s, QStringLiteral("NosListCritNo"), 500);
        m_NosEingFontSize = ReadLng(r, s, QStringLiteral("NosEingFontSize"), 10, 1, maxLng);
        m_NosEingBackColorActCell = ReadLng(r, s, QStringLiteral("NosEingBackColorActCell"), 8454143);
        m_ZgnTexteFontSize = ReadLng(r, s, QStringLiteral("ZgnTexteFontSize"), 11, 1, maxLng);
    } catch (...) {
        // The exception stops here, so the caller does not learn of it. Options read before it
        // keep their new values, the rest stay as they were.
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
    }
}

QString clsSettingsOpt::GetHeaderCountryText() const
{
    // Init reads this option without naming limits, so an unknown number can arrive here; it gives
    // no state line, just as 0 does. Option 2 also gives an empty line while no user text is set.
    switch (m_HeaderCountryOption) {
    case 1:
        return QStringLiteral("Baden-Württemberg");
    case 2:
        return m_HeaderCountryUserText;
    default:
        return QString();
    }
}

// Asks HeaderWappenFileFor for the path, so the file checked is the same one the report header
// uses later. The user's file plays no part in option 1, hence the empty argument.
qint32 clsSettingsOpt::DefaultHeaderWappenOption()
{
    // The state arms are the default only where a copy of them is delivered; without one, the
    // cards would name a missing picture until the teacher chose "Kein Wappen" herself.
    return QFile::exists(HeaderWappenFileFor(1, QString())) ? 1 : 0;
}

// Only names the file and does not check that it exists. Option 3 without a chosen file gives an
// empty name, the same answer as no arms at all.
QString clsSettingsOpt::GetHeaderWappenFile() const
{
    return HeaderWappenFileFor(m_HeaderWappenOption, m_HeaderWappenUserFile);
}

QString clsSettingsOpt::HeaderWappenFileFor(qint32 option, const QString& userFile)
{
    // The file names are appended directly, so ProgramFolder has to end in a separator.
    switch (option) {
    case 1:
        return AppFolders::ProgramFolder() + QStringLiteral("Wappen_BaWue_Black.bmp");
    case 2:
        return AppFolders::ProgramFolder() + QStringLiteral("Wappen_BaWue_Color.bmp");
    case 3:
        return userFile;
    default:
        return QString();
    }
}

// The three write helpers share the section kept by Init, and their answer is the one the setters
// return.
bool clsSettingsOpt::writeLng(const QString& name, qint32 v) const
{
    return m_reg.WriteStrEntry(m_section, name, LngText(v));
}

bool clsSettingsOpt::writeBool(const QString& name, bool v) const
{
    return m_reg.WriteStrEntry(m_section, name, BoolText(v));
}

bool clsSettingsOpt::writeText(const QString& name, const QString& v) const
{
    return m_reg.WriteStrEntry(m_section, name, v);
}

// Like the other setters, this one changes the member before it writes. On false the new value is
// therefore still in force for this run while the store was not updated; a caller who wants the
// old value back has to set it again.
bool clsSettingsOpt::setZgnTexteFontSize(qint32 v)
{
    m_ZgnTexteFontSize = v;
    return writeLng(QStringLiteral("ZgnTexteFontSize"), v);
}

bool clsSettingsOpt::setNosListCritNo(qint32 v)
{
    m_NosListCritNo = v;
    return writeLng(QStringLiteral("NosListCritNo"), v);
}

bool clsSettingsOpt::setIsNosListCritNosMarked(bool v)
{
    m_IsNosListCritNosMarked = v;
    return writeBool(QStringLiteral("IsNosListCritNosMarked"), v);
}

bool clsSettingsOpt::setNosListNosFormat(qint32 v)
{
    m_NosListNosFormat = v;
    return writeLng(QStringLiteral("NosListNosFormat"), v);
}

// The lower limit of 1 is applied when Init reads the size, not here, so callers pass at least 1.
// The same goes for the other font sizes and the column width.
bool clsSettingsOpt::setNosListFontSize(qint32 v)
{
    m_NosListFontSize = v;
    return writeLng(QStringLiteral("NosListFontSize"), v);
}

bool clsSettingsOpt::setNosListFasColWidth(qint32 v)
{
    m_NosListFasColWidth = v;
    return writeLng(QStringLiteral("NosListFasColWidth"), v);
}

bool clsSettingsOpt::setNosListBackColorActCell(qint32 v)
{
    m_NosListBackColorActCell = v;
    return writeLng(QStringLiteral("NosListBackColorActCell"), v);
}

bool clsSettingsOpt::setNosListMoveDirActCell(qint32 v)
{
    m_NosListMoveDirActCell = v;
    return writeLng(QStringLiteral("NosListMoveDirActCell"), v);
}

bool clsSettingsOpt::setNosEingFontSize(qint32 v)
{
    m_NosEingFontSize = v;
    return writeLng(QStringLiteral("NosEingFontSize"), v);
}

bool clsSettingsOpt::setNosEingBackColorActCell(qint32 v)
{
    m_NosEingBackColorActCell = v;
    return writeLng(QStringLiteral("NosEingBackColorActCell"), v);
}

bool clsSettingsOpt::setIsNosListMoveActCellOn(bool v)
{
    m_IsNosListMoveActCellOn = v;
    return writeBool(QStringLiteral("IsNosListMoveActCellOn"), v);
}

bool clsSettingsOpt::setIsAutoCheckDbOn(bool v)
{
    m_IsAutoCheckDbOn = v;
    return writeBool(QStringLiteral("IsAutoCheckDbOn"), v);
}

bool clsSettingsOpt::setIsAutoBackupDbOn(bool v)
{
    m_IsAutoBackupDbOn = v;
    return writeBool(QStringLiteral("IsAutoBackupDbOn"), v);
}

bool clsSettingsOpt::setCountAutoBackups(qint32 v)
{
    // Raises anything below 1: both 0 and -3 become 1, while 7 stays 7.
    m_CountAutoBackups = qMax(v, 1);
    // Writes the member and not v, so that memory and store hold the same corrected number.
    return writeLng(QStringLiteral("CountAutoBackups"), m_CountAutoBackups);
}

// The folder setters keep the path exactly as given. A leading "~/" is resolved only when Init
// reads the value again, so a caller who uses the folder in this run should pass a full path.
bool clsSettingsOpt::setFolderTextDB(const QString& v)
{
    m_FolderTextDB = v;
    return writeText(QStringLiteral("FolderTextDB"), v);
}

bool clsSettingsOpt::setFolderDataExch(const QString& v)
{
    m_FolderDataExch = v;
    return writeText(QStringLiteral("FolderDataExch"), v);
}

bool clsSettingsOpt::setFolderBackup(const QString& v)
{
    m_FolderBackup = v;
    return writeText(QStringLiteral("FolderBackup"), v);
}

bool clsSettingsOpt::setFolderAutoBackup(const QString& v)
{
    m_FolderAutoBackup = v;
    return writeText(QStringLiteral("FolderAutoBackup"), v);
}

// A stored 0 is a choice of its own: Init then takes it instead of the computed default, so "no
// arms" lasts beyond this run.
bool clsSettingsOpt::setHeaderWappenOption(qint32 v)
{
    m_HeaderWappenOption = v;
    return writeLng(QStringLiteral("HeaderWappenOption"), v);
}

bool clsSettingsOpt::setHeaderCountryOption(qint32 v)
{
    m_HeaderCountryOption = v;
    return writeLng(QStringLiteral("HeaderCountryOption"), v);
}

// The text shows only while the country option is 2. It is kept under the other options, so
// switching back to 2 brings it up again.
bool clsSettingsOpt::setHeaderCountryUserText(const QString& v)
{
    m_HeaderCountryUserText = v;
    return writeText(QStringLiteral("HeaderCountryUserText"), v);
}

// Used only while the arms option is 3; setting a file here does not switch the option.
bool clsSettingsOpt::setHeaderWappenUserFile(const QString& v)
{
    m_HeaderWappenUserFile = v;
    return writeText(QStringLiteral("HeaderWappenUserFile"), v);
}

bool clsSettingsOpt::setNavTextWndsOn(bool v)
{
    m_NavTextWndsOn = v;
    return writeBool(QStringLiteral("NavTextWndsOn"), v);
}

bool clsSettingsOpt::setNavToField(bool v)
{
    m_NavToField = v;
    return writeBool(QStringLiteral("NavToField"), v);
}

bool clsSettingsOpt::setNavTextNoteSaved(bool v)
{
    m_NavTextNoteSaved = v;
    return writeBool(QStringLiteral("NavTextNoteSaved"), v);
}

bool clsSettingsOpt::setModeEntw(bool v)
{
    m_ModeEntw = v;
    return writeBool(QStringLiteral("ModeEntw"), v);
}

// Init reads this mode with the limits 0 and 4, but the setter stores v unchecked, so callers keep
// to that range.
bool clsSettingsOpt::setPrnModeKopie(qint32 v)
{
    m_PrnModeKopie = v;
    return writeLng(QStringLiteral("PrnModeKopie"), v);
}

bool clsSettingsOpt::setIsTextSortAsc(bool v)
{
    m_IsTextSortAsc = v;
    return writeBool(QStringLiteral("IsTextSortAsc"), v);
}

// The range 1 to 4 is likewise applied only on reading; 0 is the member's value before Init and
// not a sort type to store.
bool clsSettingsOpt::setSchuelerSortType(qint32 v)
{
    m_SchuelerSortType = v;
    return writeLng(QStringLiteral("SchuelerSortType"), v);
}
