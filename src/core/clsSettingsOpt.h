#pragma once

#include "core/clsRegistry.h"

#include <QString>
#include <QtGlobal>

// The program options of the current user (section "Optionen"): folders, database check and
// automatic backup at start, grade list and grade entry layout, report text size, coat of arms and
// state line, navigation and print modes, sort orders. Each option is read once by Init and written
// as soon as it is set.
class clsSettingsOpt {
public:
    qint32 ZgnTexteFontSize() const { return m_ZgnTexteFontSize; }
    void setZgnTexteFontSize(qint32 v);
    qint32 NosListCritNo() const { return m_NosListCritNo; }
    void setNosListCritNo(qint32 v);
    bool IsNosListCritNosMarked() const { return m_IsNosListCritNosMarked; }
    void setIsNosListCritNosMarked(bool v);
    qint32 NosListNosFormat() const { return m_NosListNosFormat; }
    void setNosListNosFormat(qint32 v);
    qint32 NosListFontSize() const { return m_NosListFontSize; }
    void setNosListFontSize(qint32 v);
    qint32 NosListFasColWidth() const { return m_NosListFasColWidth; }
    void setNosListFasColWidth(qint32 v);
    qint32 NosListBackColorActCell() const { return m_NosListBackColorActCell; }
    void setNosListBackColorActCell(qint32 v);
    qint32 NosListMoveDirActCell() const { return m_NosListMoveDirActCell; }
    void setNosListMoveDirActCell(qint32 v);
    qint32 NosEingFontSize() const { return m_NosEingFontSize; }
    void setNosEingFontSize(qint32 v);
    qint32 NosEingBackColorActCell() const { return m_NosEingBackColorActCell; }
    void setNosEingBackColorActCell(qint32 v);
    bool IsNosListMoveActCellOn() const { return m_IsNosListMoveActCellOn; }
    void setIsNosListMoveActCellOn(bool v);
    bool IsAutoCheckDbOn() const { return m_IsAutoCheckDbOn; }
    void setIsAutoCheckDbOn(bool v);
    bool IsAutoBackupDbOn() const { return m_IsAutoBackupDbOn; }
    void setIsAutoBackupDbOn(bool v);
    // The number of automatic backups kept; at least 1, so the backup just made is never removed.
    qint32 CountAutoBackups() const { return m_CountAutoBackups; }
    void setCountAutoBackups(qint32 v);
    QString FolderTextDB() const { return m_FolderTextDB; }
    void setFolderTextDB(const QString& v);
    // Empty means the user's documents folder (clsSettings::StndFolderDataExch).
    QString FolderDataExch() const { return m_FolderDataExch; }
    void setFolderDataExch(const QString& v);
    QString FolderBackup() const { return m_FolderBackup; }
    void setFolderBackup(const QString& v);
    QString FolderAutoBackup() const { return m_FolderAutoBackup; }
    void setFolderAutoBackup(const QString& v);
    qint32 HeaderWappenOption() const { return m_HeaderWappenOption; }
    void setHeaderWappenOption(qint32 v);
    qint32 HeaderCountryOption() const { return m_HeaderCountryOption; }
    void setHeaderCountryOption(qint32 v);
    QString HeaderCountryUserText() const { return m_HeaderCountryUserText; }
    void setHeaderCountryUserText(const QString& v);
    QString HeaderWappenUserFile() const { return m_HeaderWappenUserFile; }
    void setHeaderWappenUserFile(const QString& v);
    bool NavTextWndsOn() const { return m_NavTextWndsOn; }
    void setNavTextWndsOn(bool v);
    bool NavToField() const { return m_NavToField; }
    void setNavToField(bool v);
    bool NavTextNoteSaved() const { return m_NavTextNoteSaved; }
    void setNavTextNoteSaved(bool v);
    bool ModeEntw() const { return m_ModeEntw; }
    void setModeEntw(bool v);
    qint32 PrnModeKopie() const { return m_PrnModeKopie; }
    void setPrnModeKopie(qint32 v);
    bool IsTextSortAsc() const { return m_IsTextSortAsc; }
    void setIsTextSortAsc(bool v);
    qint32 SchuelerSortType() const { return m_SchuelerSortType; }
    void setSchuelerSortType(qint32 v);

    // Keeps the registry object and the section and reads every option; the folder defaults lie in
    // sAppDataPath, which ends in a separator.
    void Init(const clsRegistry& oRegAccess, const QString& sRegKeySection, const QString& sAppDataPath);

    // The state line of report headers: the fixed text, the user's text or none.
    QString GetHeaderCountryText() const;
    // The coat-of-arms picture of report headers: one of the two delivered pictures in the program
    // folder, the user's file or none.
    QString GetHeaderWappenFile() const;
    // The picture an arms option stands for (the user's file for option 3).
    static QString HeaderWappenFileFor(qint32 option, const QString& userFile);

private:
    void writeLng(const QString& name, qint32 v) const;
    void writeBool(const QString& name, bool v) const;
    void writeText(const QString& name, const QString& v) const;

    clsRegistry m_reg;
    QString m_section;

    qint32 m_SchuelerSortType = 0;
    bool m_ModeEntw = false;
    qint32 m_PrnModeKopie = 0;
    bool m_IsTextSortAsc = false;
    bool m_NavTextNoteSaved = false;
    bool m_NavToField = false;
    bool m_NavTextWndsOn = false;
    QString m_HeaderCountryUserText;
    QString m_HeaderWappenUserFile;
    qint32 m_HeaderWappenOption = 0;
    qint32 m_HeaderCountryOption = 0;
    QString m_FolderAutoBackup;
    QString m_FolderBackup;
    QString m_FolderDataExch;
    QString m_FolderTextDB;
    qint32 m_CountAutoBackups = 0;
    bool m_IsAutoCheckDbOn = false;
    bool m_IsAutoBackupDbOn = false;
    qint32 m_NosListFontSize = 0;
    qint32 m_NosListFasColWidth = 0;
    qint32 m_NosListBackColorActCell = 0;
    qint32 m_NosListNosFormat = 0;
    bool m_IsNosListMoveActCellOn = false;
    qint32 m_NosListMoveDirActCell = 0;
    bool m_IsNosListCritNosMarked = false;
    qint32 m_NosListCritNo = 0;
    qint32 m_NosEingFontSize = 0;
    qint32 m_NosEingBackColorActCell = 0;
    qint32 m_ZgnTexteFontSize = 0;
};
