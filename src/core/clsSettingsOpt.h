#pragma once

#include "core/clsRegistry.h"

#include <QString>
#include <QtGlobal>

// The program options of the current user (section "Optionen"): folders, database check and
// automatic backup at start, grade list and grade entry layout, report text size, coat of arms and
// state line, navigation and print modes, sort orders. Each option is read once by Init and written
// as soon as it is set; a setter answers false when the value could not be written (the teacher has
// been told), so a caller setting several stops at the first.
class clsSettingsOpt {
public:
    qint32 ZgnTexteFontSize() const { return m_ZgnTexteFontSize; }
    bool setZgnTexteFontSize(qint32 v);
    qint32 NosListCritNo() const { return m_NosListCritNo; }
    bool setNosListCritNo(qint32 v);
    bool IsNosListCritNosMarked() const { return m_IsNosListCritNosMarked; }
    bool setIsNosListCritNosMarked(bool v);
    qint32 NosListNosFormat() const { return m_NosListNosFormat; }
    bool setNosListNosFormat(qint32 v);
    qint32 NosListFontSize() const { return m_NosListFontSize; }
    bool setNosListFontSize(qint32 v);
    qint32 NosListFasColWidth() const { return m_NosListFasColWidth; }
    bool setNosListFasColWidth(qint32 v);
    qint32 NosListBackColorActCell() const { return m_NosListBackColorActCell; }
    bool setNosListBackColorActCell(qint32 v);
    qint32 NosListMoveDirActCell() const { return m_NosListMoveDirActCell; }
    bool setNosListMoveDirActCell(qint32 v);
    qint32 NosEingFontSize() const { return m_NosEingFontSize; }
    bool setNosEingFontSize(qint32 v);
    qint32 NosEingBackColorActCell() const { return m_NosEingBackColorActCell; }
    bool setNosEingBackColorActCell(qint32 v);
    bool IsNosListMoveActCellOn() const { return m_IsNosListMoveActCellOn; }
    bool setIsNosListMoveActCellOn(bool v);
    bool IsAutoCheckDbOn() const { return m_IsAutoCheckDbOn; }
    bool setIsAutoCheckDbOn(bool v);
    bool IsAutoBackupDbOn() const { return m_IsAutoBackupDbOn; }
    bool setIsAutoBackupDbOn(bool v);
    // The number of automatic backups kept; at least 1, so the backup just made is never removed.
    qint32 CountAutoBackups() const { return m_CountAutoBackups; }
    bool setCountAutoBackups(qint32 v);
    QString FolderTextDB() const { return m_FolderTextDB; }
    bool setFolderTextDB(const QString& v);
    // Empty means the user's documents folder (clsSettings::StndFolderDataExch).
    QString FolderDataExch() const { return m_FolderDataExch; }
    bool setFolderDataExch(const QString& v);
    QString FolderBackup() const { return m_FolderBackup; }
    bool setFolderBackup(const QString& v);
    QString FolderAutoBackup() const { return m_FolderAutoBackup; }
    bool setFolderAutoBackup(const QString& v);
    qint32 HeaderWappenOption() const { return m_HeaderWappenOption; }
    bool setHeaderWappenOption(qint32 v);
    qint32 HeaderCountryOption() const { return m_HeaderCountryOption; }
    bool setHeaderCountryOption(qint32 v);
    QString HeaderCountryUserText() const { return m_HeaderCountryUserText; }
    bool setHeaderCountryUserText(const QString& v);
    QString HeaderWappenUserFile() const { return m_HeaderWappenUserFile; }
    bool setHeaderWappenUserFile(const QString& v);
    bool NavTextWndsOn() const { return m_NavTextWndsOn; }
    bool setNavTextWndsOn(bool v);
    bool NavToField() const { return m_NavToField; }
    bool setNavToField(bool v);
    bool NavTextNoteSaved() const { return m_NavTextNoteSaved; }
    bool setNavTextNoteSaved(bool v);
    bool ModeEntw() const { return m_ModeEntw; }
    bool setModeEntw(bool v);
    qint32 PrnModeKopie() const { return m_PrnModeKopie; }
    bool setPrnModeKopie(qint32 v);
    bool IsTextSortAsc() const { return m_IsTextSortAsc; }
    bool setIsTextSortAsc(bool v);
    qint32 SchuelerSortType() const { return m_SchuelerSortType; }
    bool setSchuelerSortType(qint32 v);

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
    // The arms option until one is stored: the black-and-white state arms (1) where the program
    // folder holds them, else none (0).
    static qint32 DefaultHeaderWappenOption();

private:
    bool writeLng(const QString& name, qint32 v) const;
    bool writeBool(const QString& name, bool v) const;
    bool writeText(const QString& name, const QString& v) const;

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
