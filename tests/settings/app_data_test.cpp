/*
 * Exercises the application settings object. It reads an INI file into window, category, backup
 * and geocode fields, writes them back, and chooses the folder that holds the settings. When a
 * category list is attached through SetCategoryList, reading replaces its codes and writing stores
 * them; without one the category section is left alone. Bad or missing values fall back to
 * defaults, counts are bounded, and sections and keys the object does not own survive a write.
 * Where settings and thumbnails live depends on the folders given to the constructor, on the mode
 * set afterwards and on whether a settings file sits beside the program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "model/date_time.h"
#include "model/diary.h"
#include "settings/app_data.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

namespace {

// Every kind code 1 to 16 followed by 0: the list a diary gets when the settings give no usable
// category list.
const QList<int> DefaultKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0};

// Settings read from the given INI text, as the main window does at start-up.
struct ReadResult
{
    // Built with no program or application-data folder; ReadText feeds it INI text directly
    // instead of a file.
    TAppData data{QString(), QString()};
    Diary diary;
};

void ReadText(ReadResult &r, const QString &text)
{
    TIniFile ini;
    // The text is encoded as UTF-16 little-endian with a byte order mark, the form the settings
    // file is stored in, so the loader sees the same bytes as on disk.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    ini.LoadFromBytes(encoder(text));
    // Seeds the diary with a single kind first, so a read that gives all kinds, or a parsed list,
    // visibly replaces it.
    r.diary.SetCategoryList({ctBook});
    r.data.SetCategoryList(&r.diary.CategoryList());
    r.data.Read(ini);
}

void WriteFile(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Same encoding as ReadText, so hand-written files match ones the settings object writes.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    file.write(encoder(text));
}

} // namespace

TEST(AppData, MissingFileGivesDefaults)
{
    QTemporaryDir dir;
    // Only a program folder is given and it holds no settings file, so Read falls back to defaults
    // and the derived folders sit under it.
    TAppData data(dir.path(), QString());
    Diary diary;
    // A single kind that the read must replace with the full default list.
    diary.SetCategoryList({ctFishing});
    data.SetCategoryList(&diary.CategoryList());
    // Taken before reading, since a missing drop-file date defaults to the current time, which
    // must be no earlier than this.
    const TDateTime before = Now();
    data.Read();
    EXPECT_EQ(data.Left, 0);
    EXPECT_EQ(data.Top, 0);
    EXPECT_EQ(data.Width, 0);
    EXPECT_EQ(data.Height, 0);
    EXPECT_EQ(data.WindowState, 0);
    EXPECT_EQ(data.DataFilePath, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(data.FileName.isEmpty());
    EXPECT_EQ(data.ToolBarImageSize, 16);
    EXPECT_EQ(data.ThumbnailFolder, dir.path() + QStringLiteral("/Thumbnail"));
    EXPECT_FALSE(data.IsMakeThumbnail);
    const TChildWindowInfo &w = data.ChildWindowInfo;
    // These start-up sizes come from reading settings; a bare TChildWindowInfo leaves them at
    // zero.
    EXPECT_EQ(w.LeftPanelWidth, 165);
    EXPECT_EQ(w.RightPanelWidth, 300);
    EXPECT_EQ(w.BottomPanelHeight, 150);
    EXPECT_EQ(w.MemoPanelHeight, 200);
    EXPECT_TRUE(w.RecordDialogLinkPanelVisible);
    EXPECT_EQ(w.RecordDialogLinkPanelWidth, 300);
    EXPECT_EQ(w.RecordDialogLinkPreviewPanelHeight, 200);
    // A dock entry is a name and two numbers joined by tabs.
    EXPECT_EQ(w.RightPanelDockClientList, QStringList({QStringLiteral("GraphForm\t150\t300")}));
    EXPECT_EQ(w.BottomPanelDockClientList,
              QStringList({QStringLiteral("LinkForm\t150\t300"), QStringLiteral("LinkPreviewForm\t150\t300")}));
    EXPECT_TRUE(w.RightTabDockClientList.isEmpty());
    EXPECT_TRUE(w.BottomTabDockClientList.isEmpty());
    EXPECT_TRUE(w.FloatingList.isEmpty());
    EXPECT_GE(w.DropFileDialogDate, before);
    EXPECT_EQ(w.MapDefaultInfo.Zoom(), 13);
    EXPECT_EQ(w.LinkViewInfo.ViewStyle(), vsReport);
    EXPECT_EQ(diary.CategoryCodes(), DefaultKinds);
    EXPECT_EQ(data.BackupCount, 10);
    EXPECT_EQ(data.RecoveryInterval, 5);
    EXPECT_EQ(data.BackupFolder(), dir.path() + QStringLiteral("/Backup"));
    EXPECT_EQ(data.RecoveryFolder(), dir.path() + QStringLiteral("/Recovery"));
}

TEST(AppData, BackupAndRecoverySettingsOnReading)
{
    // Each case gives the INI text and the count and interval expected after reading. Negative
    // values are raised to 0, while a word or an empty value that does not parse gives the
    // defaults, 10 and 5.
    const struct
    {
        const char *Text;
        int Count;
        int Interval;
    } cases[] = {
        {"[Backup]\nCount=3\n[Recovery]\nInterval=1\n", 3, 1},
        {"[Backup]\nCount=0\n[Recovery]\nInterval=0\n", 0, 0},
        {"[Backup]\nCount=-4\n[Recovery]\nInterval=-1\n", 0, 0},
        {"[Backup]\nCount=many\n[Recovery]\nInterval=\n", 10, 5},
    };
    for (const auto &c : cases) {
        ReadResult r;
        ReadText(r, QString::fromUtf8(c.Text));
        EXPECT_EQ(r.data.BackupCount, c.Count) << c.Text;
        EXPECT_EQ(r.data.RecoveryInterval, c.Interval) << c.Text;
    }
    // Without any settings folder there is no place for backups or recovery copies either.
    TAppData nowhere{QString(), QString()};
    EXPECT_TRUE(nowhere.BackupFolder().isEmpty());
    EXPECT_TRUE(nowhere.RecoveryFolder().isEmpty());
}

TEST(AppData, ListsAndBadValuesOnReading)
{
    // Each case names itself, then gives the INI text and the category codes, right dock list,
    // left panel width and link panel flag expected after reading.
    struct Case
    {
        const char *name;
        const char *text;
        QList<int> kinds;
        QStringList right;
        int leftPanel;
        bool linkPanel;
    };
    const QStringList defaultRight{QStringLiteral("GraphForm\t150\t300")};
    // A recognised kind name gives its code, as the bicycle name gives 4, and any other word gives
    // 0. A missing item is skipped and repeats stay. A count of 0, an unreadable count or a count
    // whose items are all missing leaves the full default list.
    const Case cases[] = {
        {"kind name and unknown word", "[Category]\nCount=2\nItem0=自転車\nItem1=散歩\n", {4, 0}, defaultRight, 165, true},
        {"empty items skipped, repeats kept", "[Category]\nCount=4\nItem0=本\nItem2=本\nItem3=ユーザー\n",
         {15, 15, 0}, defaultRight, 165, true},
        {"count zero gives all kinds", "[Category]\nCount=0\nItem0=本\n", DefaultKinds, defaultRight, 165, true},
        {"unparsable count gives all kinds", "[Category]\nCount=x\n", DefaultKinds, defaultRight, 165, true},
        {"a count whose entries are all missing gives all kinds", "[Category]\nCount=3\nItem5=本\n", DefaultKinds,
         defaultRight, 165, true},
        {"empty right dock list", "[Window]\nRightPanelDockCount=0\n", DefaultKinds, {}, 165, true},
        {"dock entries beyond the count ignored, gaps empty",
         "[Window]\nRightPanelDockCount=3\nRightPanelDock1=SpeedForm\t1\t2\nRightPanelDock3=MapForm\n",
         DefaultKinds, {QString(), QStringLiteral("SpeedForm\t1\t2"), QString()}, 165, true},
        {"bad numbers give defaults", "[Window]\nLeftPanelWidth=wide\n[RecordDialog]\nLinkPanel=yes\n",
         DefaultKinds, defaultRight, 165, true},
        {"good numbers read", "[Window]\nLeftPanelWidth=210\n[RecordDialog]\nLinkPanel=0\n", DefaultKinds,
         defaultRight, 210, false},
        {"huge count stays bounded", "[Window]\nRightPanelDockCount=2000000000\n", DefaultKinds,
         QStringList(10000, QString()), 165, true},
    };
    // A dock list takes exactly Count entries indexed from 0: missing keys become empty strings
    // and keys at or past Count are ignored, so Count=3 with keys 1 and 3 gives empty, the
    // SpeedForm entry, empty. A huge count is cut to 10000 entries. A value that does not parse
    // keeps its default, so LinkPanel=yes leaves the panel visible.
    for (const Case &c : cases) {
        ReadResult r;
        ReadText(r, QString::fromUtf8(c.text));
        EXPECT_EQ(r.diary.CategoryCodes(), c.kinds) << c.name;
        EXPECT_EQ(r.data.ChildWindowInfo.RightPanelDockClientList, c.right) << c.name;
        EXPECT_EQ(r.data.ChildWindowInfo.LeftPanelWidth, c.leftPanel) << c.name;
        EXPECT_EQ(r.data.ChildWindowInfo.RecordDialogLinkPanelVisible, c.linkPanel) << c.name;
    }
}

TEST(AppData, WrittenFileReadsBackTheSame)
{
    QTemporaryDir dir;
    // Three kinds in an order unlike the defaults, so reading back shows both codes and order are
    // stored.
    Diary written;
    written.SetCategoryList({ctBloodPressure, ctUserCategory, ctBicycle});
    TAppData out(dir.path(), QString());
    out.SetCategoryList(&written.CategoryList());
    out.Left = 10;
    out.Top = -20;
    out.Width = 800;
    out.Height = 600;
    out.WindowState = 2;
    out.FileName = QStringLiteral("/home/u/日記.nvk");
    out.DataFilePath = QStringLiteral("/home/u");
    out.ComboCategory = QStringLiteral("ジョギング");
    out.DayGraphCategory = QStringLiteral("体重");
    out.MonthGraphCategory = QStringLiteral("釣り");
    out.YearGraphCategory = QStringLiteral("my sport");
    out.GoogleMapGeocodeDate = 45000;
    out.GoogleMapGeocodeCount = 17;
    out.ToolBarImageSize = 24;
    out.ThumbnailFolder = QStringLiteral("/tmp/thumbs");
    out.IsMakeThumbnail = true;
    TChildWindowInfo &w = out.ChildWindowInfo;
    w.RightPanelDockClientList = {QStringLiteral("MonthGraphForm\t150\t300")};
    // An empty entry inside a list must survive the round trip as an empty string.
    w.RightTabDockClientList = {QStringLiteral("GraphForm\t1\t2"), QString()};
    w.BottomPanelDockClientList = {};
    w.BottomTabDockClientList = {QStringLiteral("SpeedForm\t3\t4")};
    w.FloatingList = {QStringLiteral("GoogleMapForm\t1\t2\t3\t4")};
    // Bytes 00, 01, FE and FF, a zero byte and high bytes among them, are stored as hexadecimal
    // text in the file.
    w.RightPanelDockInfo = QByteArray("\x00\x01\xFE\xFF", 4);
    w.BottomPanelDockInfo = QByteArray("layout");
    // The size fields get 1 to 22 in the order the widths array lists them, so the loop below
    // expects i + 1 at index i.
    w.LeftPanelWidth = 1;
    w.RightPanelWidth = 2;
    w.BottomPanelHeight = 3;
    w.MemoPanelHeight = 4;
    w.RecordDialogLeft = 5;
    w.RecordDialogTop = 6;
    w.RecordDialogWidth = 7;
    w.RecordDialogHeight = 8;
    w.RecordDialogLinkPanelVisible = false;
    w.RecordDialogLinkPanelWidth = 9;
    w.RecordDialogLinkPreviewPanelHeight = 10;
    w.ActFormLeft = 11;
    w.ActFormTop = 12;
    w.ActFormWidth = 13;
    w.ActFormHeight = 14;
    w.ActListTitle = 15;
    w.ActListData = 16;
    w.ActListTime = 17;
    w.ActListCategory = 18;
    w.ActListTani = 19;
    w.LinkListTitle = 20;
    w.LinkListLink = 21;
    w.LinkListNote = 22;
    w.DropFileDialogDestination = 2;
    w.DropFileDialogJpeg = true;
    w.DropFileDialogGps = true;
    w.DropFileDialogDate = 45001.5;
    w.DropFileDialogCategory = QStringLiteral("ファイル");
    w.DropFileDialogUserCategory = QStringLiteral("写真");
    w.DropFileDialogOneAct = true;
    w.FileLinkSearchFolderList = {QStringLiteral("/photos"), QStringLiteral("/gps")};
    w.FileLinkSearchFileNameList = {QStringLiteral("*.jpg")};
    w.IsFileLinkSearchSubFolder = true;
    w.IsFileLinkSearchOneAct = true;
    w.MapDefaultInfo.SetMapType(QStringLiteral("SATELLITE"));
    w.MapDefaultInfo.SetZoom(7);
    // Southern and eastern coordinates, so the sign of each must survive.
    w.MapDefaultInfo.SetLatitude(-33.8688L);
    w.MapDefaultInfo.SetLongitude(151.2093L);
    w.LinkViewInfo.SetViewStyle(vsIcon);
    w.LinkViewInfo.SetThumbnailWidth(160);
    w.LinkViewInfo.SetThumbnailHeight(90);
    w.LinkViewInfo.SetWidthBlank(4);
    w.LinkViewInfo.SetHeightBlank(6);
    out.BackupCount = 25;
    out.RecoveryInterval = 2;
    // The file goes to the program folder, since no application-data folder is given.
    out.Write();

    Diary read;
    TAppData in(dir.path(), QString());
    // A fresh diary's list is attached, which Read fills from the stored kind names.
    in.SetCategoryList(&read.CategoryList());
    in.Read();
    EXPECT_EQ(read.CategoryCodes(), written.CategoryCodes());
    EXPECT_EQ(in.Left, out.Left);
    EXPECT_EQ(in.Top, out.Top);
    EXPECT_EQ(in.Width, out.Width);
    EXPECT_EQ(in.Height, out.Height);
    EXPECT_EQ(in.WindowState, out.WindowState);
    EXPECT_EQ(in.FileName, out.FileName);
    EXPECT_EQ(in.DataFilePath, out.DataFilePath);
    EXPECT_EQ(in.ComboCategory, out.ComboCategory);
    EXPECT_EQ(in.DayGraphCategory, out.DayGraphCategory);
    EXPECT_EQ(in.MonthGraphCategory, out.MonthGraphCategory);
    EXPECT_EQ(in.YearGraphCategory, out.YearGraphCategory);
    EXPECT_EQ(in.GoogleMapGeocodeDate, out.GoogleMapGeocodeDate);
    EXPECT_EQ(in.GoogleMapGeocodeCount, out.GoogleMapGeocodeCount);
    EXPECT_EQ(in.ToolBarImageSize, out.ToolBarImageSize);
    EXPECT_EQ(in.ThumbnailFolder, out.ThumbnailFolder);
    EXPECT_EQ(in.IsMakeThumbnail, out.IsMakeThumbnail);
    EXPECT_EQ(in.BackupCount, 25);
    EXPECT_EQ(in.RecoveryInterval, 2);
    const TChildWindowInfo &r = in.ChildWindowInfo;
    EXPECT_EQ(r.RightPanelDockClientList, w.RightPanelDockClientList);
    EXPECT_EQ(r.RightTabDockClientList, w.RightTabDockClientList);
    EXPECT_EQ(r.BottomPanelDockClientList, w.BottomPanelDockClientList);
    EXPECT_EQ(r.BottomTabDockClientList, w.BottomTabDockClientList);
    EXPECT_EQ(r.FloatingList, w.FloatingList);
    EXPECT_EQ(r.RightPanelDockInfo, w.RightPanelDockInfo);
    EXPECT_EQ(r.BottomPanelDockInfo, w.BottomPanelDockInfo);
    const int widths[] = {r.LeftPanelWidth, r.RightPanelWidth, r.BottomPanelHeight, r.MemoPanelHeight,
                          r.RecordDialogLeft, r.RecordDialogTop, r.RecordDialogWidth, r.RecordDialogHeight,
                          r.RecordDialogLinkPanelWidth, r.RecordDialogLinkPreviewPanelHeight, r.ActFormLeft,
                          r.ActFormTop, r.ActFormWidth, r.ActFormHeight, r.ActListTitle, r.ActListData,
                          r.ActListTime, r.ActListCategory, r.ActListTani, r.LinkListTitle, r.LinkListLink,
                          r.LinkListNote};
    for (int i = 0; i < int(std::size(widths)); ++i)
        EXPECT_EQ(widths[i], i + 1) << "size field " << i;
    EXPECT_FALSE(r.RecordDialogLinkPanelVisible);
    EXPECT_EQ(r.DropFileDialogDestination, 2);
    EXPECT_TRUE(r.DropFileDialogJpeg);
    EXPECT_TRUE(r.DropFileDialogGps);
    EXPECT_EQ(r.DropFileDialogDate, 45001.5);
    EXPECT_EQ(r.DropFileDialogCategory, w.DropFileDialogCategory);
    EXPECT_EQ(r.DropFileDialogUserCategory, w.DropFileDialogUserCategory);
    EXPECT_TRUE(r.DropFileDialogOneAct);
    EXPECT_EQ(r.FileLinkSearchFolderList, w.FileLinkSearchFolderList);
    EXPECT_EQ(r.FileLinkSearchFileNameList, w.FileLinkSearchFileNameList);
    EXPECT_TRUE(r.IsFileLinkSearchSubFolder);
    EXPECT_TRUE(r.IsFileLinkSearchOneAct);
    EXPECT_EQ(r.MapDefaultInfo.MapType(), QStringLiteral("SATELLITE"));
    EXPECT_EQ(r.MapDefaultInfo.Zoom(), 7);
    EXPECT_DOUBLE_EQ(double(r.MapDefaultInfo.Latitude()), -33.8688);
    EXPECT_DOUBLE_EQ(double(r.MapDefaultInfo.Longitude()), 151.2093);
    EXPECT_EQ(r.LinkViewInfo.ViewStyle(), vsIcon);
    EXPECT_EQ(r.LinkViewInfo.ThumbnailWidth(), 160);
    EXPECT_EQ(r.LinkViewInfo.ThumbnailHeight(), 90);
    EXPECT_EQ(r.LinkViewInfo.WidthBlank(), 4);
    EXPECT_EQ(r.LinkViewInfo.HeightBlank(), 6);

    // The stored forms: UTF-16 with a mark, names of kinds, upper-case hexadecimal blocks.
    QFile file(in.GetIniFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // FF FE is the UTF-16 little-endian byte order mark.
    EXPECT_TRUE(file.readAll().startsWith("\xFF\xFE"));
    TIniFile ini(in.GetIniFileName());
    ini.Load();
    // Categories are stored by their kind names, so the first item is the blood pressure name
    // rather than its code.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Category"), QStringLiteral("Item0"), QString()), QStringLiteral("血圧"));
    // Upper-case hexadecimal, two digits per byte: 00 01 FE FF becomes 0001FEFF.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Window"), QStringLiteral("RightPanelDockInfo"), QString()),
              QStringLiteral("0001FEFF"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Geocode"), QStringLiteral("Date"), QString()), QStringLiteral("45000"));
    // Sections are written in this fixed order, including Track, which this test never set.
    EXPECT_EQ(ini.ReadSections(),
              QStringList({"Program", "File", "Combo", "Graph", "Geocode", "ToolBar", "Thumbnail", "RecordDialog",
                           "ActForm", "ActList", "LinkList", "Window", "DropFileDialog", "FileLinkSearch",
                           "Category", "Map", "Link", "Backup", "Track", "Recovery"}));
}

TEST(AppData, WriteKeepsOtherSectionsAndKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
    // A hand-made file with a section the settings object does not know, a history key, and a
    // floating entry past its count of zero.
    WriteFile(path, QStringLiteral("[Custom]\r\nA=1\r\n[File]\r\nHistoryFileNum=1\r\nHistoryFile0=/x.nvk\r\n"
                                   "[Window]\r\nFloatingCount=0\r\nFloating5=old\r\n"));
    TAppData data(dir.path(), QString());
    // Read without a category list attached.
    data.Read();
    data.FileName = QStringLiteral("/y.nvk");
    // Write updates only its own keys: the unknown section stays first, and the history key and
    // the stale Floating5 key stay as they were.
    data.Write();
    TIniFile ini(path);
    ini.Load();
    EXPECT_EQ(ini.ReadString(QStringLiteral("Custom"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("File"), QStringLiteral("HistoryFile0"), QString()), QStringLiteral("/x.nvk"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("File"), QStringLiteral("FileName"), QString()), QStringLiteral("/y.nvk"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Window"), QStringLiteral("Floating5"), QString()), QStringLiteral("old"));
    EXPECT_EQ(ini.ReadSections().first(), QStringLiteral("Custom"));
    // No category list was given: the section is left alone.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Category")));
}

TEST(AppData, GeocodeLimitPerDay)
{
    // No folders are needed: the limit works on the date and count fields alone.
    TAppData data{QString(), QString()};
    const TDateTime day = EncodeDate(2024, 5, 1);
    // GeocodeDailyLimit - 1 look-ups six hours into the day; the next one brings the count to
    // 2400, so the limit is 2400.
    for (int i = 1; i < TAppData::GeocodeDailyLimit; ++i)
        ASSERT_FALSE(data.IsGoogleMapGeocodeLimit(day + 0.25));
    EXPECT_FALSE(data.IsGoogleMapGeocodeLimit(day + 0.9)) << "the 2400th look-up is allowed";
    EXPECT_EQ(data.GoogleMapGeocodeCount, 2400);
    EXPECT_EQ(data.GoogleMapGeocodeDate, day);
    // A refused look-up leaves the count at the limit instead of raising it.
    EXPECT_TRUE(data.IsGoogleMapGeocodeLimit(day + 0.95)) << "the 2401st is refused";
    EXPECT_EQ(data.GoogleMapGeocodeCount, 2400);
    // The fraction is dropped when storing the date, so 1.1 days on gives a date of day + 1, and
    // the new day starts the count again at 1.
    EXPECT_FALSE(data.IsGoogleMapGeocodeLimit(day + 1.1));
    EXPECT_EQ(data.GoogleMapGeocodeCount, 1);
    EXPECT_EQ(data.GoogleMapGeocodeDate, day + 1);
}

TEST(AppData, SettingsFolderIsBesideTheProgramOnlyForAPortableCopy)
{
    // Program and AppData name the two folders built below; Working means no folder at all, the
    // file name standing alone.
    enum TFolder { Program, AppData, Working };
    enum TProgramFolder { Present, Missing, Unknown };
    // Each row gives the state of the program folder and what lies in it, whether an
    // application-data folder is known and the mode asked for, and where settings and thumbnails
    // are expected.
    const struct
    {
        const char *Name;
        TProgramFolder ProgramFolder;
        bool IniBesideProgram;  // a Nuvik.ini file in the program folder
        bool IniIsFolder;       // a folder named Nuvik.ini there instead
        bool HasAppDataFolder;
        bool AppDataMode;
        TFolder Settings;
        TFolder Thumbnails;
    } cases[] = {
        {"portable copy", Present, true, false, true, false, Program, Program},
        {"installed or freshly built", Present, false, false, true, false, AppData, AppData},
        {"a folder named like the settings file", Present, false, true, true, false, AppData, AppData},
        {"program folder missing", Missing, false, false, true, false, AppData, AppData},
        // The thumbnail folder is chosen once, before the mode is known.
        {"portable copy started in application-data mode", Present, true, false, true, true, AppData, Program},
        {"no application-data folder on this system", Present, false, false, false, false, Program, Program},
        {"nowhere known", Unknown, false, false, false, false, Working, Working},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("bin"));
        const QString appData = dir.filePath(QStringLiteral("share/Velkarin/Nuvik"));
        if (c.ProgramFolder == Present) {
            ASSERT_TRUE(QDir().mkpath(program));
        }
        if (c.IniBesideProgram)
            WriteFile(program + QStringLiteral("/Nuvik.ini"), QStringLiteral("[Program]\r\nWidth=640\r\n"));
        if (c.IniIsFolder) {
            ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/Nuvik.ini")));
        }
        // Unknown is an empty program folder name, and a missing application-data folder is
        // likewise an empty string.
        const QString programArg = c.ProgramFolder == Unknown ? QString() : program;
        const QString appDataArg = c.HasAppDataFolder ? appData : QString();
        TAppData data(programArg, appDataArg);
        data.SetIsAppDataFolder(c.AppDataMode);
        // Folder paths end in a slash and Working gives an empty prefix, so there the settings
        // file name stands alone.
        const auto folder = [&](TFolder f) {
            return f == Program ? program + QLatin1Char('/') : f == AppData ? appData + QLatin1Char('/') : QString();
        };
        EXPECT_EQ(data.SettingsFolder(), folder(c.Settings));
        EXPECT_EQ(data.GetIniFileName(), folder(c.Settings) + QStringLiteral("Nuvik.ini"));
        // The thumbnail folder is fixed at construction, so SetIsAppDataFolder afterwards moves
        // only the settings, as in the portable copy started in application-data mode.
        EXPECT_EQ(data.ThumbnailFolder, folder(c.Thumbnails) + QStringLiteral("Thumbnail"));
        // Settings are read back from where they were written; a missing application-data
        // folder is made.
        if (c.Settings != Working) {
            data.Width = 777;
            data.Write();
            // A fresh object with the same arguments and mode must find the same file and the
            // width written there.
            TAppData reread(programArg, appDataArg);
            reread.SetIsAppDataFolder(c.AppDataMode);
            reread.Read();
            EXPECT_EQ(reread.GetIniFileName(), data.GetIniFileName());
            EXPECT_EQ(reread.Width, 777);
        }
    }
    // The default application-data folder ends with a vendor folder and a program folder, each
    // followed by a slash.
    EXPECT_TRUE(TAppData::DefaultAppDataFolder().endsWith(QStringLiteral("/Velkarin/Nuvik/")));
}
