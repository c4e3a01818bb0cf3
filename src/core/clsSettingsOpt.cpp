#include "core/clsSettingsOpt.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/SettingsValues.h"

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
        const clsRegistry& r = m_reg;
        const QString& s = m_section;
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
        m_HeaderWappenUserFile = ReadText(r, s, QStringLiteral("HeaderWappenUserFile"), QString());
        m_HeaderWappenOption = ReadLng(r, s, QStringLiteral("HeaderWappenOption"), 1);
        m_HeaderCountryOption = ReadLng(r, s, QStringLiteral("HeaderCountryOption"), 1);
        m_FolderAutoBackup =
            ReadText(r, s, QStringLiteral("FolderAutoBackup"), sAppDataPath + QStringLiteral("AutoBackup"));
        m_FolderBackup =
            ReadText(r, s, QStringLiteral("FolderBackup"), sAppDataPath + QStringLiteral("Backup"));
        m_FolderDataExch = ReadText(r, s, QStringLiteral("FolderDataExch"), QString());
        m_FolderTextDB =
            ReadText(r, s, QStringLiteral("FolderTextDB"), sAppDataPath + QStringLiteral("Texte"));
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
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
    }
}

QString clsSettingsOpt::GetHeaderCountryText() const
{
    switch (m_HeaderCountryOption) {
    case 1:
        return QStringLiteral("Baden-Württemberg");
    case 2:
        return m_HeaderCountryUserText;
    default:
        return QString();
    }
}

QString clsSettingsOpt::GetHeaderWappenFile() const
{
    return HeaderWappenFileFor(m_HeaderWappenOption, m_HeaderWappenUserFile);
}

QString clsSettingsOpt::HeaderWappenFileFor(qint32 option, const QString& userFile)
{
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

void clsSettingsOpt::writeLng(const QString& name, qint32 v) const
{
    m_reg.WriteStrEntry(m_section, name, LngText(v));
}

void clsSettingsOpt::writeBool(const QString& name, bool v) const
{
    m_reg.WriteStrEntry(m_section, name, BoolText(v));
}

void clsSettingsOpt::writeText(const QString& name, const QString& v) const
{
    m_reg.WriteStrEntry(m_section, name, v);
}

void clsSettingsOpt::setZgnTexteFontSize(qint32 v)
{
    m_ZgnTexteFontSize = v;
    writeLng(QStringLiteral("ZgnTexteFontSize"), v);
}

void clsSettingsOpt::setNosListCritNo(qint32 v)
{
    m_NosListCritNo = v;
    writeLng(QStringLiteral("NosListCritNo"), v);
}

void clsSettingsOpt::setIsNosListCritNosMarked(bool v)
{
    m_IsNosListCritNosMarked = v;
    writeBool(QStringLiteral("IsNosListCritNosMarked"), v);
}

void clsSettingsOpt::setNosListNosFormat(qint32 v)
{
    m_NosListNosFormat = v;
    writeLng(QStringLiteral("NosListNosFormat"), v);
}

void clsSettingsOpt::setNosListFontSize(qint32 v)
{
    m_NosListFontSize = v;
    writeLng(QStringLiteral("NosListFontSize"), v);
}

void clsSettingsOpt::setNosListFasColWidth(qint32 v)
{
    m_NosListFasColWidth = v;
    writeLng(QStringLiteral("NosListFasColWidth"), v);
}

void clsSettingsOpt::setNosListBackColorActCell(qint32 v)
{
    m_NosListBackColorActCell = v;
    writeLng(QStringLiteral("NosListBackColorActCell"), v);
}

void clsSettingsOpt::setNosListMoveDirActCell(qint32 v)
{
    m_NosListMoveDirActCell = v;
    writeLng(QStringLiteral("NosListMoveDirActCell"), v);
}

void clsSettingsOpt::setNosEingFontSize(qint32 v)
{
    m_NosEingFontSize = v;
    writeLng(QStringLiteral("NosEingFontSize"), v);
}

void clsSettingsOpt::setNosEingBackColorActCell(qint32 v)
{
    m_NosEingBackColorActCell = v;
    writeLng(QStringLiteral("NosEingBackColorActCell"), v);
}

void clsSettingsOpt::setIsNosListMoveActCellOn(bool v)
{
    m_IsNosListMoveActCellOn = v;
    writeBool(QStringLiteral("IsNosListMoveActCellOn"), v);
}

void clsSettingsOpt::setIsAutoCheckDbOn(bool v)
{
    m_IsAutoCheckDbOn = v;
    writeBool(QStringLiteral("IsAutoCheckDbOn"), v);
}

void clsSettingsOpt::setIsAutoBackupDbOn(bool v)
{
    m_IsAutoBackupDbOn = v;
    writeBool(QStringLiteral("IsAutoBackupDbOn"), v);
}

void clsSettingsOpt::setCountAutoBackups(qint32 v)
{
    m_CountAutoBackups = qMax(v, 1);
    writeLng(QStringLiteral("CountAutoBackups"), m_CountAutoBackups);
}

void clsSettingsOpt::setFolderTextDB(const QString& v)
{
    m_FolderTextDB = v;
    writeText(QStringLiteral("FolderTextDB"), v);
}

void clsSettingsOpt::setFolderDataExch(const QString& v)
{
    m_FolderDataExch = v;
    writeText(QStringLiteral("FolderDataExch"), v);
}

void clsSettingsOpt::setFolderBackup(const QString& v)
{
    m_FolderBackup = v;
    writeText(QStringLiteral("FolderBackup"), v);
}

void clsSettingsOpt::setFolderAutoBackup(const QString& v)
{
    m_FolderAutoBackup = v;
    writeText(QStringLiteral("FolderAutoBackup"), v);
}

void clsSettingsOpt::setHeaderWappenOption(qint32 v)
{
    m_HeaderWappenOption = v;
    writeLng(QStringLiteral("HeaderWappenOption"), v);
}

void clsSettingsOpt::setHeaderCountryOption(qint32 v)
{
    m_HeaderCountryOption = v;
    writeLng(QStringLiteral("HeaderCountryOption"), v);
}

void clsSettingsOpt::setHeaderCountryUserText(const QString& v)
{
    m_HeaderCountryUserText = v;
    writeText(QStringLiteral("HeaderCountryUserText"), v);
}

void clsSettingsOpt::setHeaderWappenUserFile(const QString& v)
{
    m_HeaderWappenUserFile = v;
    writeText(QStringLiteral("HeaderWappenUserFile"), v);
}

void clsSettingsOpt::setNavTextWndsOn(bool v)
{
    m_NavTextWndsOn = v;
    writeBool(QStringLiteral("NavTextWndsOn"), v);
}

void clsSettingsOpt::setNavToField(bool v)
{
    m_NavToField = v;
    writeBool(QStringLiteral("NavToField"), v);
}

void clsSettingsOpt::setNavTextNoteSaved(bool v)
{
    m_NavTextNoteSaved = v;
    writeBool(QStringLiteral("NavTextNoteSaved"), v);
}

void clsSettingsOpt::setModeEntw(bool v)
{
    m_ModeEntw = v;
    writeBool(QStringLiteral("ModeEntw"), v);
}

void clsSettingsOpt::setPrnModeKopie(qint32 v)
{
    m_PrnModeKopie = v;
    writeLng(QStringLiteral("PrnModeKopie"), v);
}

void clsSettingsOpt::setIsTextSortAsc(bool v)
{
    m_IsTextSortAsc = v;
    writeBool(QStringLiteral("IsTextSortAsc"), v);
}

void clsSettingsOpt::setSchuelerSortType(qint32 v)
{
    m_SchuelerSortType = v;
    writeLng(QStringLiteral("SchuelerSortType"), v);
}
