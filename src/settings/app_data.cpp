/*
 * Loads and saves the per-user settings held by TAppData in an INI file through TIniFile, and
 * works out where that file lives. The constructor fixes the program and application-data folders
 * and derives the default thumbnail folder from SettingsFolder. GetIniFileName, BackupFolder and
 * RecoveryFolder call SettingsFolder afresh each time, so changing IsAppDataFolder or IniFileName
 * moves them at once. Read() and Write() open the file at GetIniFileName() and pass it to the
 * TIniFile overloads, which map each field to a fixed section and key in matching order; numbered
 * lists go through ReadList and WriteList as a count key plus numbered keys.
 * IsGoogleMapGeocodeLimit keeps a per-day counter in two of the persisted fields.
 */
#include "settings/app_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "model/category.h"
#include "settings/ini_file.h"

namespace {

// Appends '/' unless the folder is empty or already ends in one, so "C:/App" becomes "C:/App/"
// while "" stays "". Keeping empty as empty lets callers test for no folder, and lets
// SettingsFolder() + name fall back to a bare relative file name.
QString WithSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// A numbered list larger than this is a damaged count, not a list anyone made; reading stops
// there instead of filling memory with empty entries.
constexpr int MaxListCount = 10000;

QStringList ReadList(const TIniFile &ini, const QString &section, const QString &countKey, const QString &prefix)
{
    // The clamp is only from above: a count of 50000 reads entries 0 to 9999, and a negative count
    // skips the loop and gives an empty list.
    const int count = std::min(ini.ReadInteger(section, countKey, 0), MaxListCount);
    QStringList list;
    // An entry missing within the count reads as an empty string, so the list keeps its length and
    // each entry keeps its position.
    for (int i = 0; i < count; ++i)
        list << ini.ReadString(section, prefix + QString::number(i), QString());
    return list;
}

void WriteList(TIniFile &ini, const QString &section, const QString &countKey, const QString &prefix,
               const QStringList &list)
{
    // The count comes from the list size, so reading back gives exactly these entries. Keys left
    // from an earlier, longer list are not removed here, but ReadList stops at the count and never
    // sees them.
    ini.WriteInteger(section, countKey, int(list.size()));
    for (int i = 0; i < list.size(); ++i)
        ini.WriteString(section, prefix + QString::number(i), list[i]);
}

// A dock list whose count key is missing gets the given start entries; a present count
// replaces the list, an empty one included.
QStringList ReadDockList(const TIniFile &ini, const QString &prefix, const QStringList &missing)
{
    const QString section = QStringLiteral("Window");
    // Only the count key's presence is tested: a file with "RightPanelDockCount=0" gives an empty
    // list, while a file without that key gives the start entries.
    if (!ini.ValueExists(section, prefix + QStringLiteral("Count")))
        return missing;
    return ReadList(ini, section, prefix + QStringLiteral("Count"), prefix);
}

} // namespace

// Without a running QCoreApplication the program folder is empty, so SettingsFolder can only
// return the application-data folder.
TAppData::TAppData() : TAppData(DefaultProgramFolder(), DefaultAppDataFolder()) {}

TAppData::TAppData(const QString &programFolder, const QString &appDataFolder)
    : FProgramFolder(WithSeparator(programFolder)), FAppDataFolder(WithSeparator(appDataFolder))
{
    // Computed once, in program mode: beside the program for a portable copy, otherwise the
    // application-data folder, so view files always land somewhere writable.
    FDefaultThumbnailFolder = SettingsFolder() + QStringLiteral("Thumbnail");
    // ThumbnailFolder starts at the default so an object that is never read still has a folder;
    // Read falls back to the same default when the key is missing.
    ThumbnailFolder = FDefaultThumbnailFolder;
}

QString TAppData::DefaultProgramFolder()
{
    // applicationDirPath needs an application object; an empty result here is what SettingsFolder
    // takes as no program folder.
    if (!QCoreApplication::instance())
        return QString();
    return WithSeparator(QCoreApplication::applicationDirPath());
}

QString TAppData::DefaultAppDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location the result stays empty rather than becoming a path under
    // the filesystem root.
    if (base.isEmpty())
        return QString();
    return base + QStringLiteral("/Velkarin/Nuvik/");
}

QString TAppData::SettingsFolder() const
{
    // When FIsAppDataFolder is set, both checks are skipped and the application-data folder is
    // returned even if it is empty.
    if (!FIsAppDataFolder && !FProgramFolder.isEmpty()) {
        // A settings file beside the program marks a portable copy, which keeps everything
        // there. An installed or freshly built program keeps its settings with the user
        // instead of writing into its own folder.
        const QFileInfo folder(FProgramFolder);
        const QFileInfo ini(FProgramFolder + IniFileName);
        // All three tests must pass: a read-only settings file or a read-only program folder sends
        // the settings to the application-data folder instead.
        if (ini.isFile() && ini.isWritable() && folder.isWritable())
            return FProgramFolder;
        // Without an application-data folder, beside the program still beats the working folder.
        if (FAppDataFolder.isEmpty() && folder.isDir() && folder.isWritable())
            return FProgramFolder;
    }
    // May be empty when neither folder is usable; GetIniFileName then returns just IniFileName,
    // relative to the working folder.
    return FAppDataFolder;
}

QString TAppData::GetIniFileName() const
{
    return SettingsFolder() + IniFileName;
}

QString TAppData::BackupFolder() const
{
    const QString folder = SettingsFolder();
    // The empty check keeps "Backup" from turning into a relative folder under the working folder.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("Backup");
}

QString TAppData::RecoveryFolder() const
{
    const QString folder = SettingsFolder();
    // Same rule as BackupFolder: no settings folder gives an empty path, not a relative
    // "Recovery".
    return folder.isEmpty() ? QString() : folder + QStringLiteral("Recovery");
}

void TAppData::Read()
{
    // The path is taken once here, so Load and the later reads use the same file even if
    // SettingsFolder would answer differently later.
    TIniFile ini(GetIniFileName());
    try {
        ini.Load();
    } catch (const EIniFileError &) {
        // An unreadable settings file is treated like a missing one: the program starts
        // with its defaults, and the next write reports the problem.
        ini.Clear();
    }
    // After a failed Load the file is empty, so every key below takes its default value.
    Read(ini);
}

void TAppData::Read(const TIniFile &ini)
{
    const QString program = QStringLiteral("Program");
    Left = ini.ReadInteger(program, QStringLiteral("Left"), 0);
    Top = ini.ReadInteger(program, QStringLiteral("Top"), 0);
    Width = ini.ReadInteger(program, QStringLiteral("Width"), 0);
    Height = ini.ReadInteger(program, QStringLiteral("Height"), 0);
    const int state = ini.ReadInteger(program, QStringLiteral("WindowState"), 0);
    // Out-of-range values such as -1 or 7 become 0 (normal). The range is checked before narrowing
    // to quint8, so 258 cannot wrap to 2.
    WindowState = state >= 0 && state <= 2 ? quint8(state) : 0;

    const QString file = QStringLiteral("File");
    // Without a stored path, the user's documents folder is used.
    DataFilePath = ini.ReadString(file, QStringLiteral("DataFilePath"),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    FileName = ini.ReadString(file, QStringLiteral("FileName"), QString());

    ComboCategory = ini.ReadString(QStringLiteral("Combo"), QStringLiteral("Category"), QString());
    const QString graph = QStringLiteral("Graph");
    DayGraphCategory = ini.ReadString(graph, QStringLiteral("DayCategory"), QString());
    MonthGraphCategory = ini.ReadString(graph, QStringLiteral("MonthCategory"), QString());
    YearGraphCategory = ini.ReadString(graph, QStringLiteral("YearCategory"), QString());

    const QString geocode = QStringLiteral("Geocode");
    // The default of 0 differs from any current day, so the first look-up after a fresh start
    // resets the counter in IsGoogleMapGeocodeLimit.
    GoogleMapGeocodeDate = ini.ReadDateTime(geocode, QStringLiteral("Date"), 0);
    GoogleMapGeocodeCount = ini.ReadInteger(geocode, QStringLiteral("Count"), 0);

    ToolBarImageSize = ini.ReadInteger(QStringLiteral("ToolBar"), QStringLiteral("Icon"), 16);

    const QString thumbnail = QStringLiteral("Thumbnail");
    // A missing key gives the folder the constructor computed, not whatever ThumbnailFolder held
    // before.
    ThumbnailFolder = ini.ReadString(thumbnail, QStringLiteral("Folder"), FDefaultThumbnailFolder);
    IsMakeThumbnail = ini.ReadBool(thumbnail, QStringLiteral("Auto"), false);

    TChildWindowInfo &w = ChildWindowInfo;
    const QString record = QStringLiteral("RecordDialog");
    w.RecordDialogLeft = ini.ReadInteger(record, QStringLiteral("Left"), 0);
    w.RecordDialogTop = ini.ReadInteger(record, QStringLiteral("Top"), 0);
    w.RecordDialogWidth = ini.ReadInteger(record, QStringLiteral("Width"), 0);
    w.RecordDialogHeight = ini.ReadInteger(record, QStringLiteral("Height"), 0);
    w.RecordDialogLinkPanelVisible = ini.ReadBool(record, QStringLiteral("LinkPanel"), true);
    w.RecordDialogLinkPanelWidth = ini.ReadInteger(record, QStringLiteral("LinkPanelWidth"), 300);
    w.RecordDialogLinkPreviewPanelHeight = ini.ReadInteger(record, QStringLiteral("LinkPreviewPanelHeight"), 200);

    const QString actForm = QStringLiteral("ActForm");
    w.ActFormLeft = ini.ReadInteger(actForm, QStringLiteral("Left"), 0);
    w.ActFormTop = ini.ReadInteger(actForm, QStringLiteral("Top"), 0);
    w.ActFormWidth = ini.ReadInteger(actForm, QStringLiteral("Width"), 0);
    w.ActFormHeight = ini.ReadInteger(actForm, QStringLiteral("Height"), 0);

    const QString actList = QStringLiteral("ActList");
    w.ActListTitle = ini.ReadInteger(actList, QStringLiteral("Title"), 0);
    w.ActListData = ini.ReadInteger(actList, QStringLiteral("Data"), 0);
    w.ActListTime = ini.ReadInteger(actList, QStringLiteral("Time"), 0);
    w.ActListCategory = ini.ReadInteger(actList, QStringLiteral("Category"), 0);
    w.ActListTani = ini.ReadInteger(actList, QStringLiteral("Tani"), 0);

    const QString linkList = QStringLiteral("LinkList");
    w.LinkListTitle = ini.ReadInteger(linkList, QStringLiteral("Title"), 0);
    w.LinkListLink = ini.ReadInteger(linkList, QStringLiteral("Link"), 0);
    w.LinkListNote = ini.ReadInteger(linkList, QStringLiteral("Note"), 0);

    const QString window = QStringLiteral("Window");
    w.LeftPanelWidth = ini.ReadInteger(window, QStringLiteral("LeftPanelWidth"), 165);
    w.RightPanelWidth = ini.ReadInteger(window, QStringLiteral("RightPanelWidth"), 300);
    w.BottomPanelHeight = ini.ReadInteger(window, QStringLiteral("BottomPanelHeight"), 150);
    w.MemoPanelHeight = ini.ReadInteger(window, QStringLiteral("MemoPanelHeight"), 200);
    // A missing count gives this single start entry; a stored count, 0 included, replaces it.
    w.RightPanelDockClientList =
        ReadDockList(ini, QStringLiteral("RightPanelDock"), {QStringLiteral("GraphForm\t150\t300")});
    w.RightTabDockClientList = ReadDockList(ini, QStringLiteral("RightTabDock"), {});
    // Two start entries for the bottom dock when its count key is missing.
    w.BottomPanelDockClientList = ReadDockList(
        ini, QStringLiteral("BottomPanelDock"),
        {QStringLiteral("LinkForm\t150\t300"), QStringLiteral("LinkPreviewForm\t150\t300")});
    w.BottomTabDockClientList = ReadDockList(ini, QStringLiteral("BottomTabDock"), {});
    // Stored as an opaque block; a missing key gives an empty array.
    w.RightPanelDockInfo = ini.ReadBinary(window, QStringLiteral("RightPanelDockInfo"), QByteArray());
    w.BottomPanelDockInfo = ini.ReadBinary(window, QStringLiteral("BottomPanelDockInfo"), QByteArray());
    // Unlike the dock lists, this goes straight to ReadList, so a missing count gives an empty
    // list rather than start entries.
    w.FloatingList = ReadList(ini, window, QStringLiteral("FloatingCount"), QStringLiteral("Floating"));

    const QString drop = QStringLiteral("DropFileDialog");
    w.DropFileDialogDestination = ini.ReadInteger(drop, QStringLiteral("Destination"), 0);
    w.DropFileDialogJpeg = ini.ReadBool(drop, QStringLiteral("Jpeg"), false);
    w.DropFileDialogGps = ini.ReadBool(drop, QStringLiteral("Gps"), false);
    // Now() is evaluated on every Read, but it is only used when the key is missing.
    w.DropFileDialogDate = ini.ReadDateTime(drop, QStringLiteral("Date"), Now());
    w.DropFileDialogCategory = ini.ReadString(drop, QStringLiteral("Category"), QString());
    w.DropFileDialogUserCategory = ini.ReadString(drop, QStringLiteral("UserCategory"), QString());
    w.DropFileDialogOneAct = ini.ReadBool(drop, QStringLiteral("OneAct"), false);

    const QString search = QStringLiteral("FileLinkSearch");
    w.FileLinkSearchFolderList =
        ReadList(ini, search, QStringLiteral("FolderCount"), QStringLiteral("FolderList"));
    w.FileLinkSearchFileNameList =
        ReadList(ini, search, QStringLiteral("FileNameCount"), QStringLiteral("FileNameList"));
    w.IsFileLinkSearchSubFolder = ini.ReadBool(search, QStringLiteral("SubFolder"), false);
    w.IsFileLinkSearchOneAct = ini.ReadBool(search, QStringLiteral("OneAct"), false);

    // Without an attached list, the section is not read and no kinds change.
    if (FCategoryList) {
        const QString category = QStringLiteral("Category");
        const int count = std::min(ini.ReadInteger(category, QStringLiteral("Count"), 0), MaxListCount);
        // The old items are freed while the list still holds them, and only then is the list
        // emptied, so it never keeps pointers to freed items.
        qDeleteAll(FCategoryList->Items());
        FCategoryList->Clear();
        for (int i = 0; i < count; ++i) {
            const QString name = ini.ReadString(category, QStringLiteral("Item") + QString::number(i), QString());
            // Empty names are skipped, so a damaged count yields fewer entries rather than blank
            // kinds.
            if (!name.isEmpty())
                FCategoryList->Add(new TCategoryData(GetCategoryType(name)));
        }
        // No list, or a count whose entries are all missing: every kind, as on the first
        // start. An empty list would be written as no list and read back as every kind.
        if (FCategoryList->Count() == 0) {
            // Every integer from ctJogging to ctBloodPressure is cast to TCategoryType and added,
            // then ctUserCategory is added last.
            for (int code = ctJogging; code <= ctBloodPressure; ++code)
                FCategoryList->Add(new TCategoryData(TCategoryType(code)));
            FCategoryList->Add(new TCategoryData(ctUserCategory));
        }
    }

    TMapDefaultInfo &map = w.MapDefaultInfo;
    const QString mapSection = QStringLiteral("Map");
    // Each setter is fed its current value as the default, so a missing key leaves that part of
    // the start view unchanged.
    map.SetMapType(ini.ReadString(mapSection, QStringLiteral("MapType"), map.MapType()));
    map.SetZoom(ini.ReadInteger(mapSection, QStringLiteral("Zoom"), map.Zoom()));
    map.SetLatitude(ini.ReadFloat(mapSection, QStringLiteral("Latitude"), map.Latitude()));
    map.SetLongitude(ini.ReadFloat(mapSection, QStringLiteral("Longitude"), map.Longitude()));

    // The map's services sit beside its start view.
    TMapServiceInfo &service = MapServiceInfo;
    // The same pattern applies here: a missing key keeps whatever MapServiceInfo already holds.
    service.TileUrl = ini.ReadString(mapSection, QStringLiteral("TileUrl"), service.TileUrl);
    service.SatelliteTileUrl = ini.ReadString(mapSection, QStringLiteral("SatelliteTileUrl"), service.SatelliteTileUrl);
    service.HybridTileUrl = ini.ReadString(mapSection, QStringLiteral("HybridTileUrl"), service.HybridTileUrl);
    service.TerrainTileUrl = ini.ReadString(mapSection, QStringLiteral("TerrainTileUrl"), service.TerrainTileUrl);
    service.TileAttribution = ini.ReadString(mapSection, QStringLiteral("Attribution"), service.TileAttribution);
    service.GeocodeUrl = ini.ReadString(mapSection, QStringLiteral("GeocodeUrl"), service.GeocodeUrl);
    service.SiteUrl = ini.ReadString(mapSection, QStringLiteral("SiteUrl"), service.SiteUrl);

    TLinkViewInfo &view = w.LinkViewInfo;
    const QString link = QStringLiteral("Link");
    const int style = ini.ReadInteger(link, QStringLiteral("ViewStyle"), view.ViewStyle());
    // Out-of-range styles are ignored and the current style stays; for example, a stored 9 has no
    // effect. The other view values below go straight to their setters.
    if (style >= vsIcon && style <= vsReport)
        view.SetViewStyle(TViewStyle(style));
    view.SetThumbnailWidth(ini.ReadInteger(link, QStringLiteral("Width"), view.ThumbnailWidth()));
    view.SetThumbnailHeight(ini.ReadInteger(link, QStringLiteral("Height"), view.ThumbnailHeight()));
    view.SetWidthBlank(ini.ReadInteger(link, QStringLiteral("WidthBlank"), view.WidthBlank()));
    view.SetHeightBlank(ini.ReadInteger(link, QStringLiteral("HeightBlank"), view.HeightBlank()));

    // A negative count becomes 0, which turns backups off.
    BackupCount = std::max(0, ini.ReadInteger(QStringLiteral("Backup"), QStringLiteral("Count"), 10));
    // A value no heart reaches falls back to the usual default.
    MaxHeartRate = ini.ReadInteger(QStringLiteral("Track"), QStringLiteral("MaxHeartRate"), 190);
    // Both 100 and 250 are accepted, while 60 or 300 become 190.
    if (MaxHeartRate < 100 || MaxHeartRate > 250)
        MaxHeartRate = 190;
    // A negative interval becomes 0, which turns recovery copies off.
    RecoveryInterval = std::max(0, ini.ReadInteger(QStringLiteral("Recovery"), QStringLiteral("Interval"), 5));
}

void TAppData::Write()
{
    // With an empty folder nothing is created, and the file is written relative to the working
    // folder.
    const QString folder = SettingsFolder();
    // The application-data folder may not exist yet when the program folder turned out to be
    // read-only; the settings must still be kept.
    if (!folder.isEmpty() && !QDir(folder).exists() && !QDir().mkpath(folder))
        throw EIniFileError(QCoreApplication::translate("TAppData", "設定フォルダ %1 を作成できません").arg(folder));
    // Unlike Read, a failing Load is not caught here. The exception leaves Write before
    // UpdateFile, so an unreadable file is never overwritten with only these keys.
    TIniFile ini(GetIniFileName());
    // Loading first keeps keys this class does not write, such as the recent-files list in section
    // "File".
    ini.Load();
    Write(ini);
    // Nothing reaches the disk before this call; every write above only changes the loaded copy.
    ini.UpdateFile();
}

void TAppData::Write(TIniFile &ini) const
{
    const QString program = QStringLiteral("Program");
    ini.WriteInteger(program, QStringLiteral("Left"), Left);
    ini.WriteInteger(program, QStringLiteral("Top"), Top);
    ini.WriteInteger(program, QStringLiteral("Width"), Width);
    ini.WriteInteger(program, QStringLiteral("Height"), Height);
    // Written unchecked; Read maps any value outside 0 to 2 back to 0.
    ini.WriteInteger(program, QStringLiteral("WindowState"), WindowState);

    const QString file = QStringLiteral("File");
    ini.WriteString(file, QStringLiteral("DataFilePath"), DataFilePath);
    ini.WriteString(file, QStringLiteral("FileName"), FileName);

    ini.WriteString(QStringLiteral("Combo"), QStringLiteral("Category"), ComboCategory);
    const QString graph = QStringLiteral("Graph");
    ini.WriteString(graph, QStringLiteral("DayCategory"), DayGraphCategory);
    ini.WriteString(graph, QStringLiteral("MonthCategory"), MonthGraphCategory);
    ini.WriteString(graph, QStringLiteral("YearCategory"), YearGraphCategory);

    const QString geocode = QStringLiteral("Geocode");
    ini.WriteDateTime(geocode, QStringLiteral("Date"), GoogleMapGeocodeDate);
    ini.WriteInteger(geocode, QStringLiteral("Count"), GoogleMapGeocodeCount);

    ini.WriteInteger(QStringLiteral("ToolBar"), QStringLiteral("Icon"), ToolBarImageSize);

    const QString thumbnail = QStringLiteral("Thumbnail");
    // Written as is, even when it equals the default folder, so a later change of settings folder
    // does not move it.
    ini.WriteString(thumbnail, QStringLiteral("Folder"), ThumbnailFolder);
    ini.WriteBool(thumbnail, QStringLiteral("Auto"), IsMakeThumbnail);

    const TChildWindowInfo &w = ChildWindowInfo;
    const QString record = QStringLiteral("RecordDialog");
    ini.WriteInteger(record, QStringLiteral("Left"), w.RecordDialogLeft);
    ini.WriteInteger(record, QStringLiteral("Top"), w.RecordDialogTop);
    ini.WriteInteger(record, QStringLiteral("Width"), w.RecordDialogWidth);
    ini.WriteInteger(record, QStringLiteral("Height"), w.RecordDialogHeight);
    ini.WriteBool(record, QStringLiteral("LinkPanel"), w.RecordDialogLinkPanelVisible);
    ini.WriteInteger(record, QStringLiteral("LinkPanelWidth"), w.RecordDialogLinkPanelWidth);
    ini.WriteInteger(record, QStringLiteral("LinkPreviewPanelHeight"), w.RecordDialogLinkPreviewPanelHeight);

    const QString actForm = QStringLiteral("ActForm");
    ini.WriteInteger(actForm, QStringLiteral("Left"), w.ActFormLeft);
    ini.WriteInteger(actForm, QStringLiteral("Top"), w.ActFormTop);
    ini.WriteInteger(actForm, QStringLiteral("Width"), w.ActFormWidth);
    ini.WriteInteger(actForm, QStringLiteral("Height"), w.ActFormHeight);

    const QString actList = QStringLiteral("ActList");
    ini.WriteInteger(actList, QStringLiteral("Title"), w.ActListTitle);
    ini.WriteInteger(actList, QStringLiteral("Data"), w.ActListData);
    ini.WriteInteger(actList, QStringLiteral("Time"), w.ActListTime);
    ini.WriteInteger(actList, QStringLiteral("Category"), w.ActListCategory);
    ini.WriteInteger(actList, QStringLiteral("Tani"), w.ActListTani);

    const QString linkList = QStringLiteral("LinkList");
    ini.WriteInteger(linkList, QStringLiteral("Title"), w.LinkListTitle);
    ini.WriteInteger(linkList, QStringLiteral("Link"), w.LinkListLink);
    ini.WriteInteger(linkList, QStringLiteral("Note"), w.LinkListNote);

    const QString window = QStringLiteral("Window");
    ini.WriteInteger(window, QStringLiteral("LeftPanelWidth"), w.LeftPanelWidth);
    ini.WriteInteger(window, QStringLiteral("RightPanelWidth"), w.RightPanelWidth);
    ini.WriteInteger(window, QStringLiteral("BottomPanelHeight"), w.BottomPanelHeight);
    ini.WriteInteger(window, QStringLiteral("MemoPanelHeight"), w.MemoPanelHeight);
    // The count key is the dock prefix plus "Count", matching ReadDockList. An empty list writes
    // count 0, which reads back as empty rather than as the start entries.
    WriteList(ini, window, QStringLiteral("RightPanelDockCount"), QStringLiteral("RightPanelDock"),
              w.RightPanelDockClientList);
    WriteList(ini, window, QStringLiteral("RightTabDockCount"), QStringLiteral("RightTabDock"),
              w.RightTabDockClientList);
    WriteList(ini, window, QStringLiteral("BottomPanelDockCount"), QStringLiteral("BottomPanelDock"),
              w.BottomPanelDockClientList);
    WriteList(ini, window, QStringLiteral("BottomTabDockCount"), QStringLiteral("BottomTabDock"),
              w.BottomTabDockClientList);
    ini.WriteBinary(window, QStringLiteral("RightPanelDockInfo"), w.RightPanelDockInfo);
    ini.WriteBinary(window, QStringLiteral("BottomPanelDockInfo"), w.BottomPanelDockInfo);
    // Same key names as in Read: "FloatingCount" plus "Floating0", "Floating1" and so on.
    WriteList(ini, window, QStringLiteral("FloatingCount"), QStringLiteral("Floating"), w.FloatingList);

    const QString drop = QStringLiteral("DropFileDialog");
    ini.WriteInteger(drop, QStringLiteral("Destination"), w.DropFileDialogDestination);
    ini.WriteBool(drop, QStringLiteral("Jpeg"), w.DropFileDialogJpeg);
    ini.WriteBool(drop, QStringLiteral("Gps"), w.DropFileDialogGps);
    ini.WriteDateTime(drop, QStringLiteral("Date"), w.DropFileDialogDate);
    ini.WriteString(drop, QStringLiteral("Category"), w.DropFileDialogCategory);
    ini.WriteString(drop, QStringLiteral("UserCategory"), w.DropFileDialogUserCategory);
    ini.WriteBool(drop, QStringLiteral("OneAct"), w.DropFileDialogOneAct);

    const QString search = QStringLiteral("FileLinkSearch");
    WriteList(ini, search, QStringLiteral("FolderCount"), QStringLiteral("FolderList"), w.FileLinkSearchFolderList);
    WriteList(ini, search, QStringLiteral("FileNameCount"), QStringLiteral("FileNameList"),
              w.FileLinkSearchFileNameList);
    ini.WriteBool(search, QStringLiteral("SubFolder"), w.IsFileLinkSearchSubFolder);
    ini.WriteBool(search, QStringLiteral("OneAct"), w.IsFileLinkSearchOneAct);

    // Names are written via CategoryName and read back through GetCategoryType. An empty list
    // writes count 0, which Read turns into every kind.
    if (FCategoryList) {
        QStringList names;
        for (const TCategoryData *data : *FCategoryList)
            names << CategoryName(data->Category());
        WriteList(ini, QStringLiteral("Category"), QStringLiteral("Count"), QStringLiteral("Item"), names);
    }

    const TMapDefaultInfo &map = w.MapDefaultInfo;
    const QString mapSection = QStringLiteral("Map");
    ini.WriteString(mapSection, QStringLiteral("MapType"), map.MapType());
    ini.WriteInteger(mapSection, QStringLiteral("Zoom"), map.Zoom());
    ini.WriteFloat(mapSection, QStringLiteral("Latitude"), map.Latitude());
    ini.WriteFloat(mapSection, QStringLiteral("Longitude"), map.Longitude());

    const TMapServiceInfo &service = MapServiceInfo;
    ini.WriteString(mapSection, QStringLiteral("TileUrl"), service.TileUrl);
    ini.WriteString(mapSection, QStringLiteral("SatelliteTileUrl"), service.SatelliteTileUrl);
    ini.WriteString(mapSection, QStringLiteral("HybridTileUrl"), service.HybridTileUrl);
    ini.WriteString(mapSection, QStringLiteral("TerrainTileUrl"), service.TerrainTileUrl);
    ini.WriteString(mapSection, QStringLiteral("Attribution"), service.TileAttribution);
    ini.WriteString(mapSection, QStringLiteral("GeocodeUrl"), service.GeocodeUrl);
    ini.WriteString(mapSection, QStringLiteral("SiteUrl"), service.SiteUrl);

    const TLinkViewInfo &view = w.LinkViewInfo;
    const QString link = QStringLiteral("Link");
    // The enum is stored as its integer; Read accepts only vsIcon to vsReport.
    ini.WriteInteger(link, QStringLiteral("ViewStyle"), view.ViewStyle());
    ini.WriteInteger(link, QStringLiteral("Width"), view.ThumbnailWidth());
    ini.WriteInteger(link, QStringLiteral("Height"), view.ThumbnailHeight());
    ini.WriteInteger(link, QStringLiteral("WidthBlank"), view.WidthBlank());
    ini.WriteInteger(link, QStringLiteral("HeightBlank"), view.HeightBlank());

    // These three values are written unclamped; Read applies the limits.
    ini.WriteInteger(QStringLiteral("Backup"), QStringLiteral("Count"), BackupCount);
    ini.WriteInteger(QStringLiteral("Track"), QStringLiteral("MaxHeartRate"), MaxHeartRate);
    ini.WriteInteger(QStringLiteral("Recovery"), QStringLiteral("Interval"), RecoveryInterval);
}

bool TAppData::IsGoogleMapGeocodeLimit(TDateTime aDate)
{
    // std::trunc drops the fraction, so two moments on the same day give the same value; for
    // example, 45000.75 and 45000.1 both give 45000.
    const TDateTime day = std::trunc(aDate);
    // A new day resets the count before the limit check, so the first call of a day counts unless
    // the limit is 0 or less.
    if (GoogleMapGeocodeDate != day)
        GoogleMapGeocodeCount = 0;
    // With the limit at 2400, a count of 2399 becomes 2400 and the call returns false; the next
    // call on that day returns true and the count stays at 2400.
    if (GoogleMapGeocodeCount >= GeocodeDailyLimit)
        return true;
    ++GoogleMapGeocodeCount;
    // The date is stored only when a look-up is counted; on a refused call it already equals day.
    GoogleMapGeocodeDate = day;
    return false;
}
