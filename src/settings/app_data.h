#pragma once
// Per-user program settings, kept in the settings file "Nuvik.ini": the main window's
// placement, the last diary file and its folder, the chosen categories, the daily counter of
// address look-ups, the thumbnail options, the child-window layout record and the list of
// enabled category kinds. The recent-files list lives in the same file (section "File") but
// is read and written by the history menu.
//
// The settings folder is the program's folder when a writable "Nuvik.ini" is already there
// (a portable copy), otherwise the user's application-data folder ("Velkarin/Nuvik" below the
// generic data location); in application-data mode it is always the latter.
#include <QString>

#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/date_time.h"
#include "model/map_service_info.h"

class TIniFile;

class TAppData
{
public:
    // Address look-ups allowed per calendar day.
    static constexpr int GeocodeDailyLimit = 2400;

    TAppData();
    // Folders given explicitly (with or without a trailing separator), so tests and callers
    // with their own layout need not rely on the running program's location.
    TAppData(const QString &programFolder, const QString &appDataFolder);

    bool IsAppDataFolder() const { return FIsAppDataFolder; }
    void SetIsAppDataFolder(bool value) { FIsAppDataFolder = value; }
    // The enabled kinds, owned by the document. Reading replaces its items (freeing the
    // old ones); without a list the "Category" section is neither read nor written.
    TCategoryList *CategoryList() const { return FCategoryList; }
    void SetCategoryList(TCategoryList *value) { FCategoryList = value; }

    // The folder of the executable and the application-data folder, each with a trailing
    // separator; the latter is empty when the platform has none.
    static QString DefaultProgramFolder();
    static QString DefaultAppDataFolder();

    // Folder of the settings file with a trailing separator (empty when none is known: the
    // file name is then relative to the working folder). Computed on every call.
    QString SettingsFolder() const;
    // Full path of the settings file.
    QString GetIniFileName() const;
    // Where a diary's backups go when its own folder cannot take them, and where the recovery
    // copies of changed diaries are kept: folders in the settings folder (empty when no
    // settings folder is known).
    QString BackupFolder() const;
    QString RecoveryFolder() const;

    // Reads every setting from the settings file; a missing or unreadable file gives the
    // defaults. CategoryList, when set, receives the enabled kinds.
    void Read();
    void Read(const TIniFile &ini);
    // Writes every setting into the settings file, keeping everything else in it. Creates
    // the settings folder when missing. Raises EIniFileError when the file cannot be written.
    void Write();
    void Write(TIniFile &ini) const;

    // Counts one address look-up on the day of aDate. Returns true, counting nothing, when
    // the day's limit is already reached.
    bool IsGoogleMapGeocodeLimit(TDateTime aDate);

    QString IniFileName = QStringLiteral("Nuvik.ini");
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // 0 normal, 1 minimized, 2 maximized.
    quint8 WindowState = 0;
    QString FileName;
    QString DataFilePath;
    QString ComboCategory;
    QString DayGraphCategory;
    QString MonthGraphCategory;
    QString YearGraphCategory;
    TDateTime GoogleMapGeocodeDate = 0;
    int GoogleMapGeocodeCount = 0;
    int ToolBarImageSize = 16;
    QString ThumbnailFolder;
    bool IsMakeThumbnail = false;
    TChildWindowInfo ChildWindowInfo;
    // Tile server, address search and map web site of the map window (section "Map", beside the start view).
    TMapServiceInfo MapServiceInfo;
    // Backups a diary keeps when a save replaces it; 0 makes none.
    int BackupCount = 10;
    // Recovery copies of a diary with unsaved changes: 0 writes none. Any other value turns them
    // on; they follow the changes within seconds (older versions took it as minutes between
    // copies).
    int RecoveryInterval = 5;
    // Maximum heart rate (beats a minute) the heart-rate zones of tracks are shares of.
    int MaxHeartRate = 190;

private:
    QString FDefaultThumbnailFolder;
    QString FProgramFolder;
    QString FAppDataFolder;
    bool FIsAppDataFolder = false;
    TCategoryList *FCategoryList = nullptr;
};

