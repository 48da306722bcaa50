// The diary file: a full round trip, the reader's rules on small hand-written files, errors
// that name the place, loads that fail without touching the open diary, and atomic saves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <unistd.h>

#include "diary_fixture.h"
#include "file/day_data_file.h"
#include "file/diary_io.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {
// The bytes without what a save adds by itself: the action codes an older file is given on
// load and the version line (前版) of the file it was loaded from.
QByteArray WithoutVersionMarks(const QByteArray &Bytes)
{
    static const QRegularExpression marks(QStringLiteral(" (コード|前版)=\"[^\"]*\""));
    return QString::fromUtf8(Bytes).remove(marks).toUtf8();
}

// Every line of a differs from the same line of b, except the named ones. Only the lines both
// have are compared.
void ExpectAllDiffer(const QStringList &a, const QStringList &b, const QStringList &allowedSame)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        const QString name = a[i].section('=', 0, 0);
        if (!allowedSame.contains(name)) {
            EXPECT_NE(a[i], b[i]) << "field left at its default: " << a[i].toStdString();
        }
    }
}

// The document as pugixml itself prints it after parsing: the writer, which prints the day
// list piece by piece, must give exactly that.
QByteArray PugiResave(const QByteArray &bytes)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                                pugi::parse_default | pugi::parse_declaration));
    struct : pugi::xml_writer
    {
        QByteArray out;
        void write(const void *data, size_t size) override
        {
            out.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    } writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.out;
}

bool HoldsLink(const Diary &d, const TLinkData *link)
{
    for (const TLinkDataList *list : {&d.FileList(), &d.ThingList(), &d.PersonList()})
        if (list->IndexOf(link) >= 0)
            return true;
    return false;
}

TActData *ActAt(Diary &d, int day, int act)
{
    return d.DayDataList()[day]->ActDataList()->Get(act);
}
}

TEST(DayDataFile, FixtureSetsEveryField)
{
    Diary d;
    FillFullDiary(d);
    const Diary defaults;
    for (int code = 0; code < CategoryCount; ++code) {
        std::unique_ptr<TActData> plain(CreateActData(code));
        QStringList same{"Class", "Category", "RecordClass"};
        if (code != 0)
            same << "UserCategory";
        ExpectAllDiffer(Describe(*ActAt(d, code, 0)), Describe(*plain), same);
        ExpectAllDiffer(Describe(*d.CategoryInfoList()[code]), Describe(*defaults.CategoryInfoList()[code]), {"Category"});
    }
    ExpectAllDiffer(Describe(FullChildWindowInfo()), Describe(TChildWindowInfo()), {});
    ExpectAllDiffer(Describe(FullValues()), Describe(TDiaryFileValues()), {});
    ExpectAllDiffer(Describe(*d.MultiGraphInfo2()), Describe(*defaults.MultiGraphInfo2()), {});
}

TEST(DayDataFile, RoundTripKeepsEveryFieldAndSavesTheSameBytesAgain)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.nvk"));
    const QString second = dir.filePath(QStringLiteral("second.nvk"));

    Diary original;
    FillFullDiary(original);
    const TDiaryFileValues values = FullValues();
    const TChildWindowInfo child = FullChildWindowInfo();
    {
        // A comma locale must not change the numbers in the file.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SaveDiary(original, first, &values, &child);
        QLocale::setDefault(previous);
    }

    Diary loaded;
    TDiaryFileValues loadedValues;
    TChildWindowInfo loadedChild;
    LoadDiary(loaded, first, &loadedValues, &loadedChild);
    EXPECT_EQ(Describe(loaded), Describe(original));
    EXPECT_EQ(Describe(loadedValues), Describe(values));
    EXPECT_EQ(Describe(loadedChild), Describe(child));
    // Actions refer to the loaded list entries themselves.
    for (const TDayData *day : loaded.DayDataList())
        for (const TActData *act : *day->ActDataList()) {
            EXPECT_EQ(act->LinkDataList()->Count(), 5);
            for (const TLinkData *link : *act->LinkDataList())
                EXPECT_TRUE(HoldsLink(loaded, link));
        }

    SaveDiary(loaded, second, &loadedValues, &loadedChild);
    const QByteArray bytes = ReadBytes(first);
    // The second file names the first as the version it comes from; nothing else differs.
    EXPECT_EQ(WithoutVersionMarks(ReadBytes(second)), WithoutVersionMarks(bytes));
    EXPECT_TRUE(ReadBytes(second).contains("前版=\""));

    // Encodings seen from outside: no indentation, "." in numbers, escaped line breaks,
    // upper-case hexadecimal.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nuvik Ver=\"0.1\"><日リスト>"));
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains("気温=\"12.5\""));
    EXPECT_TRUE(bytes.contains("メモ=\"日のメモ&#13;&#10;二行目&#13;&#10;\""));
    EXPECT_TRUE(bytes.contains("RightPanelDockInfo=\"00017F80FF\""));
    EXPECT_TRUE(bytes.contains("<人 コード="));
    EXPECT_EQ(PugiResave(bytes), bytes);
}

TEST(DayDataFile, EmptyDiaryHasTheEightSections)
{
    Diary empty;
    TDayDataFile file;
    file.SetDayDataList(&empty.DayDataList());
    file.SetCategoryInfoList(&empty.CategoryInfoList());
    file.SetFileList(&empty.FileList());
    file.SetThingList(&empty.ThingList());
    file.SetPersonList(&empty.PersonList());
    const QByteArray bytes = file.SaveToBytes();
    EXPECT_EQ(PugiResave(bytes), bytes);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "nuvik");
    EXPECT_STREQ(root.attribute("Ver").value(), "0.1");
    QStringList names;
    for (pugi::xml_node c : root.children())
        names << QString::fromUtf8(c.name());
    EXPECT_EQ(names, (QStringList{"日リスト", "カテゴリリスト", "ファイルリスト", "物リスト", "人リスト", "グラフ",
                                  "ウインドウ", "子ウインドウ"}));
    EXPECT_TRUE(root.child("日リスト").children().empty());
    EXPECT_EQ(std::distance(root.child("カテゴリリスト").children().begin(), root.child("カテゴリリスト").children().end()), 17);

    Diary loaded;
    FillFullDiary(loaded);
    TDayDataFile reader;
    reader.SetDayDataList(&loaded.DayDataList());
    reader.Load(bytes);
    EXPECT_EQ(loaded.DayDataList().Count(), 0);
}

TEST(DayDataFile, ReaderRules)
{
    Diary d;
    // Values the file does not hold must survive.
    auto *walking = static_cast<TWalkingCategoryInfo *>(d.CategoryInfoList()[ctWalking]);
    walking->SetIsWeight(true);
    walking->MapInfo()->SetLimitSpeed(33);
    d.CategoryInfoList()[ctSwimming]->Tani[1] = QStringLiteral("yd");
    const QStringList swimmingBefore = Describe(*d.CategoryInfoList()[ctSwimming]);
    const QStringList multiBefore = Describe(*d.MultiGraphInfo1());
    auto *keptPerson = new TPersonLink;
    d.PersonList().Add(keptPerson);
    TDiaryFileValues values;
    values.MultiDayGraphCategory = QStringLiteral("血圧");
    values.Left = 5;
    values.Height = 8;
    TChildWindowInfo child;
    child.ActListCategory = 77;
    child.RightPanelDockInfo = "right";
    child.BottomPanelDockInfo = "bottom";
    child.RightTabDockClientList = {QStringLiteral("keep")};

    LoadDiary(d, TestDataPath(QStringLiteral("file/reader_rules.nvk")), &values, &child);

    ASSERT_EQ(d.DayDataList().Count(), 2);
    EXPECT_EQ(d.DayDataList()[1]->DateData(), 42095.5);
    ASSERT_EQ(d.DayDataList()[0]->ActDataList()->Count(), 7);

    // A user category named like a kind becomes that kind; "ユーザー" a plain user category.
    auto *jogging = dynamic_cast<TJoggingAct *>(ActAt(d, 0, 0));
    ASSERT_NE(jogging, nullptr);
    EXPECT_EQ(jogging->Category(), ctJogging);
    EXPECT_EQ(jogging->UserCategory(), QString());
    // Without an end time the extras stop: end time and weight keep their defaults.
    auto *rec = static_cast<TEnergyConsumptionRecord *>(jogging->RecordData());
    EXPECT_DOUBLE_EQ(rec->EndTime(), EncodeTime(1, 0, 0));
    EXPECT_EQ(double(rec->Weight()), 60.0);
    EXPECT_EQ(rec->Tani, (QStringList{QStringLiteral("回"), "km", "km/h", "kg", "kcal"}));
    EXPECT_EQ(ActAt(d, 0, 1)->Category(), ctUserCategory);
    EXPECT_EQ(ActAt(d, 0, 1)->UserCategory(), QString());
    EXPECT_EQ(ActAt(d, 0, 2)->UserCategory(), QStringLiteral("散歩"));

    // Fishing water temperature from the action's old attribute, or 0 without both.
    EXPECT_EQ(double(static_cast<TFishingRecord *>(ActAt(d, 0, 3)->RecordData())->WaterTemperature()), 12.5);
    EXPECT_EQ(double(static_cast<TFishingRecord *>(ActAt(d, 0, 4)->RecordData())->WaterTemperature()), 0.0);
    EXPECT_EQ(static_cast<TFishingAct *>(ActAt(d, 0, 4))->FishSpecies(), QStringLiteral("サバ"));

    // Links: unknown codes and other names are skipped, codes match in any case, a path makes
    // a new file entry each time it occurs.
    ASSERT_EQ(d.FileList().Count(), 5);
    TLinkDataList *links = ActAt(d, 0, 5)->LinkDataList();
    ASSERT_EQ(links->Count(), 3);
    EXPECT_EQ(links->Get(0), d.FileList()[0]);
    EXPECT_EQ(links->Get(1), d.FileList()[3]);
    EXPECT_EQ(links->Get(2), d.ThingList()[0]);
    auto *byPath = dynamic_cast<TImageFileLink *>(d.FileList()[3]);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->FileName(), QStringLiteral("/new/b.png"));
    EXPECT_EQ(ActAt(d, 0, 6)->LinkDataList()->Get(0), d.FileList()[4]);
    EXPECT_NE(d.FileList()[3], d.FileList()[4]);

    // File entries: class by 種類, a new code when there is none.
    EXPECT_NE(dynamic_cast<TImageFileLink *>(d.FileList()[0]), nullptr);
    EXPECT_EQ(static_cast<TImageFileLink *>(d.FileList()[0])->RotateAngle(), 90);
    auto *gps = dynamic_cast<TGpsFileLink *>(d.FileList()[1]);
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->GuidCode().size(), 38);
    EXPECT_EQ(dynamic_cast<TViewFileLink *>(d.FileList()[2]), nullptr);
    EXPECT_EQ(static_cast<TThingLink *>(d.ThingList()[0])->Memo(), (QStringList{"a", "b"}));
    // No person list in the file: the open diary's persons stay.
    ASSERT_EQ(d.PersonList().Count(), 1);
    EXPECT_EQ(d.PersonList()[0], keptPerson);

    // カテゴリ3 has no 表示: swimming is left as it was.
    EXPECT_EQ(Describe(*d.CategoryInfoList()[ctSwimming]), swimmingBefore);
    walking = static_cast<TWalkingCategoryInfo *>(d.CategoryInfoList()[ctWalking]);
    EXPECT_EQ(walking->IndicationKind(), 2);
    EXPECT_TRUE(walking->IsWeight());
    EXPECT_FALSE(walking->IsPedometer());
    EXPECT_EQ(walking->Tani[5], QStringLiteral("steps"));
    EXPECT_EQ(walking->Tani.size(), 6);
    EXPECT_EQ(walking->CalcKind, (std::vector<TRecordCalcKind>{ckTotal, ckAverage, ckWeightedAverage, ckAverage, ckTotal, ckTotal}));
    EXPECT_EQ(walking->GraphInfo()->RecordAxisTitle, (QStringList{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(walking->MapInfo()->LineOpacity(), 0.5L);
    EXPECT_EQ(double(walking->MapInfo()->LimitSpeed()), 33.0);
    EXPECT_EQ(walking->SpeedGraphInfo()->SpeedSeriesColor(), clRed);

    // グラフ without Channel2, no ウインドウ: those values stay.
    EXPECT_EQ(values.ComboCategory, QStringLiteral("ジョギング"));
    EXPECT_EQ(values.MultiDayGraphCategory, QStringLiteral("血圧"));
    EXPECT_EQ(Describe(*d.MultiGraphInfo1()), multiBefore);
    EXPECT_EQ(values.Left, 5);
    EXPECT_EQ(values.Height, 8);

    // ActList without Category keeps both widths; empty dock streams keep the settings' ones.
    EXPECT_EQ(child.ActListTitle, 100);
    EXPECT_EQ(child.ActListCategory, 77);
    EXPECT_EQ(child.RightPanelDockInfo, QByteArray("right"));
    EXPECT_EQ(child.BottomPanelDockInfo, QByteArray("bottom"));
    EXPECT_EQ(child.RightPanelDockClientList, QStringList{QStringLiteral("MapForm\t300\t200")});
    EXPECT_EQ(child.RightTabDockClientList, QStringList{QStringLiteral("keep")});
}

TEST(DayDataFile, BrokenFilesRaiseAndLeaveTheOpenDiaryAlone)
{
    const struct
    {
        const char *file;
        const char *element;
        const char *attribute;
        int line;
    } cases[] = {
        {"file/malformed_number.nvk", "日データ", "日付", 5},
        {"file/missing_attribute.nvk", "行動", "タイトル", 6},
        {"file/not_xml.nvk", "", "", 5},
        {"file/no_such_file.nvk", "", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = TestDataPath(QString::fromUtf8(c.file));
        Diary d;
        FillFullDiary(d);
        TDiaryFileValues values = FullValues();
        TChildWindowInfo child = FullChildWindowInfo();
        const QStringList before = Describe(d);
        const TDayData *firstDay = d.DayDataList()[0];
        try {
            LoadDiary(d, path, &values, &child);
            ADD_FAILURE() << "no error";
        } catch (const EDiaryFileError &e) {
            EXPECT_EQ(e.FileName(), path);
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
            EXPECT_EQ(e.Element(), QString::fromUtf8(c.element));
            EXPECT_EQ(e.Attribute(), QString::fromUtf8(c.attribute));
            EXPECT_EQ(e.Line(), c.line) << e.Message().toStdString();
            if (*c.attribute) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.attribute)));
            }
        }
        EXPECT_EQ(Describe(d), before);
        EXPECT_EQ(d.DayDataList()[0], firstDay);
        EXPECT_EQ(Describe(values), Describe(FullValues()));
        EXPECT_EQ(Describe(child), Describe(FullChildWindowInfo()));
    }
}

// Well-formed XML of another kind must not open as a diary that keeps the open one's days: a
// document with another root and none of the diary's sections is refused. A "nuvik" root, or
// any section under another root, still loads the sections it has.
TEST(DayDataFile, XmlThatIsNoDiaryIsRefusedAndTheOpenDiaryStays)
{
    const int kept = CategoryCount;
    const struct
    {
        const char *xml;
        bool refused;
        int days;
    } cases[] = {
        {"<?xml version=\"1.0\"?><gpx version=\"1.1\"><trk><name>朝</name></trk></gpx>", true, 0},
        {"<html><body><p>日リスト</p></body></html>", true, 0},
        // Sections count only as children of the root.
        {"<other><x><日リスト/></x></other>", true, 0},
        {"<nuvik Ver=\"0.2\"/>", false, kept},
        {"<nuvik Ver=\"0.2\"><日リスト/></nuvik>", false, 0},
        {"<other><日リスト/></other>", false, 0},
        {"<other><子ウインドウ/></other>", false, kept},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        const QString path = dir.filePath(QStringLiteral("other.xml"));
        WriteBytes(path, c.xml);
        Diary d;
        FillFullDiary(d);
        const QStringList before = Describe(d);
        try {
            LoadDiary(d, path);
            EXPECT_FALSE(c.refused) << "no error";
            EXPECT_EQ(d.DayDataList().Count(), c.days);
        } catch (const EDiaryFileError &e) {
            EXPECT_TRUE(c.refused) << e.Message().toStdString();
            EXPECT_EQ(e.FileName(), path);
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("日記ファイルではありません"))) << e.Message().toStdString();
            EXPECT_EQ(Describe(d), before);
        }
    }
}

TEST(DayDataFile, AnAbortedLoadKeepsTheDaysCompletedSoFar)
{
    Diary d;
    TDayDataFile file;
    file.SetFileName(QStringLiteral("memory.nvk"));
    file.SetDayDataList(&d.DayDataList());
    const QByteArray bytes = ReadBytes(TestDataPath(QStringLiteral("file/missing_attribute.nvk")));
    EXPECT_THROW(file.Load(bytes), EDiaryFileError);
    ASSERT_EQ(d.DayDataList().Count(), 1);
    EXPECT_EQ(d.DayDataList()[0]->DateData(), 42095.0);
}

TEST(DayDataFile, RereadLinkListsNeverLeaveActionsPointingAtFreedLinks)
{
    // A document with a file list but no days: the days already loaded stay, but their old
    // file links are gone and must not be referred to any more.
    const QByteArray bytes = "<nuvik><ファイルリスト><ファイル ファイル名=\"/x\" コード=\"{C}\"/></ファイルリスト></nuvik>";
    Diary d;
    FillFullDiary(d);
    TDayDataFile file;
    file.SetDayDataList(&d.DayDataList());
    file.SetFileList(&d.FileList());
    file.SetThingList(&d.ThingList());
    file.SetPersonList(&d.PersonList());
    file.Load(bytes);
    EXPECT_TRUE(file.IsListLoaded(dlFiles));
    EXPECT_FALSE(file.IsListLoaded(dlDays));
    ASSERT_EQ(d.FileList().Count(), 1);
    ASSERT_EQ(d.DayDataList().Count(), CategoryCount);
    for (const TDayData *day : d.DayDataList())
        for (const TActData *act : *day->ActDataList()) {
            ASSERT_EQ(act->LinkDataList()->Count(), 2);
            for (const TLinkData *link : *act->LinkDataList())
                EXPECT_TRUE(HoldsLink(d, link)) << Describe(*link).join(' ').toStdString();
        }

    // The same through the document load.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("files_only.nvk"));
    WriteBytes(path, bytes);
    Diary e;
    FillFullDiary(e);
    LoadDiary(e, path);
    EXPECT_EQ(e.DayDataList().Count(), CategoryCount);
    EXPECT_EQ(e.ThingList().Count(), 1);
    for (const TDayData *day : e.DayDataList())
        for (const TActData *act : *day->ActDataList())
            for (const TLinkData *link : *act->LinkDataList())
                EXPECT_TRUE(HoldsLink(e, link));
}

TEST(DayDataFile, FailedSaveNamesTheFileAndKeepsTheOldOne)
{
    Diary d;
    FillFullDiary(d);
    const QByteArray old = "old diary";
    enum Case { ReadOnlyFile, ReadOnlyFolder, MissingFolder, FolderInTheWay };
    for (Case c : {ReadOnlyFile, ReadOnlyFolder, MissingFolder, FolderInTheWay}) {
        SCOPED_TRACE(c);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("diary.nvk"));
        switch (c) {
        case ReadOnlyFile:
            WriteBytes(path, old);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
            break;
        case ReadOnlyFolder:
            // The superuser writes into any folder.
            if (geteuid() == 0)
                continue;
            WriteBytes(path, old);
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            break;
        case MissingFolder:
            path = dir.filePath(QStringLiteral("no/such/folder/diary.nvk"));
            break;
        case FolderInTheWay:
            QDir(dir.path()).mkdir(QStringLiteral("diary.nvk"));
            break;
        }
        try {
            SaveDiary(d, path);
            ADD_FAILURE() << "no error";
        } catch (const EDiaryFileError &e) {
            EXPECT_EQ(e.FileName(), path);
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (c == ReadOnlyFile || c == ReadOnlyFolder) {
            EXPECT_EQ(ReadBytes(path), old);
            // Nothing but the old file is left behind.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"diary.nvk"});
        }
    }
}

TEST(DayDataFile, SaveReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diary.nvk"));
    WriteBytes(path, "an older and much longer file than the new one would ever be..........");
    Diary empty;
    SaveDiary(empty, path);
    Diary loaded;
    FillFullDiary(loaded);
    LoadDiary(loaded, path);
    EXPECT_EQ(loaded.DayDataList().Count(), 0);
    EXPECT_EQ(loaded.FileList().Count(), 0);
}

// Values outside what the program can show are refused, naming the place, instead of
// becoming actions or settings that nothing can display.
TEST(DayDataFile, OutOfRangeCodesAreMalformed)
{
    const QByteArray act = "<行動 カテゴリ=\"17\" ユーザーカテゴリ=\"\" タイトル=\"\" タグ=\"\" メモ=\"\" 天気=\"\" 気温=\"0\" "
                           "風向=\"255\" 風速=\"0\"/>";
    const struct
    {
        QByteArray xml;
        const char *element;
        const char *attribute;
    } cases[] = {
        {"<nuvik><日リスト><日データ 日付=\"1\" 天気=\"\" メモ=\"\">" + act + "</日データ></日リスト></nuvik>", "行動", "カテゴリ"},
        {"<nuvik><子ウインドウ><LinkViewInfo ViewStyle=\"9\" Width=\"1\" Height=\"1\" WidthBlank=\"1\" "
         "HeightBlank=\"1\"/></子ウインドウ></nuvik>",
         "LinkViewInfo", "ViewStyle"},
        {"<nuvik><カテゴリリスト><カテゴリ0 表示=\"1\" 記録=\"1\" 時刻=\"1\" 天気=\"1\" 気温=\"1\" 風向=\"1\" 風速=\"1\">"
         "<計算 計算0=\"3\"/></カテゴリ0></カテゴリリスト></nuvik>",
         "計算", "計算0"},
    };
    for (const auto &c : cases) {
        Diary d;
        TChildWindowInfo child;
        TDayDataFile file;
        file.SetFileName(QStringLiteral("memory.nvk"));
        file.SetDayDataList(&d.DayDataList());
        file.SetCategoryInfoList(&d.CategoryInfoList());
        file.SetChildWindowInfo(&child);
        try {
            file.Load(c.xml);
            ADD_FAILURE() << c.element;
        } catch (const EDiaryFileError &e) {
            EXPECT_EQ(e.Element(), QString::fromUtf8(c.element));
            EXPECT_EQ(e.Attribute(), QString::fromUtf8(c.attribute));
        }
    }
}

TEST(DayDataFile, RecordsOwnTheirUnitsAndCodesMatchInAnyCase)
{
    const auto act = [](const QByteArray &units, const QByteArray &links) -> QByteArray {
        return "<行動 カテゴリ=\"1\" ユーザーカテゴリ=\"\" タイトル=\"\" タグ=\"\" メモ=\"\" 天気=\"\" 気温=\"0\" "
               "風向=\"255\" 風速=\"0\"><記録 種類=\"1\" データ=\"2\" 時刻=\"0.5\"><単位 " +
               units + "/></記録><リンク>" + links + "</リンク></行動>";
    };
    const QByteArray five = "単位0=\"回\" 単位1=\"km\" 単位2=\"km/h\" 単位3=\"kg\" 単位4=\"kcal\"";
    const QByteArray miles = "単位0=\"回\" 単位1=\"mi\" 単位2=\"mph\" 単位3=\"kg\" 単位4=\"kcal\"";
    const QByteArray bytes =
        "<nuvik><ファイルリスト><ファイル ファイル名=\"/a\" コード=\"{AB-1}\"/><ファイル ファイル名=\"/b\"/>"
        "<ファイル ファイル名=\"/c\"/><ファイル ファイル名=\"/d\" コード=\"{Ä-1}\"/><ファイル ファイル名=\"/e\" コード=\"{DUP}\"/>"
        "<ファイル ファイル名=\"/f\" コード=\"{dup}\"/></ファイルリスト><日リスト><日データ 日付=\"1\" 天気=\"\" メモ=\"\">" +
        act(five, "<ファイル コード=\"{ab-1}\"/><ファイル コード=\"{AB-2}\"/>") + act(five, "<ファイル コード=\"{ä-1}\"/><ファイル コード=\"{Dup}\"/>") + act(miles, "") +
        act("単位0=\"x\" 単位1=\"y\"", "") + act(five, "") + "</日データ></日リスト></nuvik>";
    Diary d;
    TDayDataFile file;
    file.SetFileName(QStringLiteral("memory.nvk"));
    file.SetDayDataList(&d.DayDataList());
    file.SetFileList(&d.FileList());
    file.Load(bytes);
    ASSERT_EQ(d.DayDataList().Count(), 1);
    ASSERT_EQ(d.DayDataList()[0]->ActDataList()->Count(), 5);
    const QStringList km{QStringLiteral("回"), "km", "km/h", "kg", "kcal"};
    EXPECT_EQ(ActAt(d, 0, 0)->RecordData()->Tani, km);
    EXPECT_EQ(ActAt(d, 0, 1)->RecordData()->Tani, km);
    EXPECT_EQ(ActAt(d, 0, 2)->RecordData()->Tani, (QStringList{QStringLiteral("回"), "mi", "mph", "kg", "kcal"}));
    EXPECT_EQ(ActAt(d, 0, 3)->RecordData()->Tani, (QStringList{"x", "y", "", "", ""}));
    EXPECT_EQ(ActAt(d, 0, 4)->RecordData()->Tani, km);
    // Changing one record's units leaves the others alone.
    ActAt(d, 0, 1)->RecordData()->Tani[1] = QStringLiteral("yd");
    EXPECT_EQ(ActAt(d, 0, 0)->RecordData()->Tani, km);
    EXPECT_EQ(ActAt(d, 0, 4)->RecordData()->Tani, km);

    // A code matches in any letter case; an unknown one is skipped. Entries without a code
    // get fresh codes of their own.
    const TLinkDataList *links = ActAt(d, 0, 0)->LinkDataList();
    ASSERT_EQ(links->Count(), 1);
    EXPECT_EQ(links->Get(0), d.FileList()[0]);
    // Letters beyond ASCII match in any case too, through the list's own index.
    // Of two entries with one code the later one is found.
    ASSERT_EQ(ActAt(d, 0, 1)->LinkDataList()->Count(), 2);
    EXPECT_EQ(ActAt(d, 0, 1)->LinkDataList()->Get(0), d.FileList()[3]);
    EXPECT_EQ(ActAt(d, 0, 1)->LinkDataList()->Get(1), d.FileList()[5]);
    const QString b = static_cast<TGuidLink *>(d.FileList()[1])->GuidCode();
    const QString c = static_cast<TGuidLink *>(d.FileList()[2])->GuidCode();
    EXPECT_EQ(b.size(), 38);
    EXPECT_EQ(c.size(), 38);
    EXPECT_NE(b, c);
}

namespace {
// A document with the full diary's days repeated into a long day list, and the position of
// every day element in it.
struct TLongDiary
{
    QByteArray Bytes;
    QList<qsizetype> Days;
};

// The document of a diary's lists (the other values at their defaults).
QByteArray SaveDiaryToBytes(Diary &d)
{
    TDayDataFile file;
    file.SetDayDataList(&d.DayDataList());
    file.SetFileList(&d.FileList());
    file.SetThingList(&d.ThingList());
    file.SetPersonList(&d.PersonList());
    file.SetCategoryInfoList(&d.CategoryInfoList());
    return file.SaveToBytes();
}

TLongDiary LongDiary()
{
    Diary original;
    FillFullDiary(original);
    const QByteArray bytes = SaveDiaryToBytes(original);
    const QByteArray open = "<日リスト>", close = "</日リスト>";
    const qsizetype from = bytes.indexOf(open) + open.size();
    const qsizetype to = bytes.indexOf(close);
    const QByteArray days = bytes.mid(from, to - from);
    TLongDiary d;
    d.Bytes = bytes.left(from);
    for (int i = 0; i < 40; ++i)
        d.Bytes += days;
    d.Bytes += bytes.mid(to);
    for (qsizetype at = d.Bytes.indexOf("<日データ "); at >= 0; at = d.Bytes.indexOf("<日データ ", at + 1))
        d.Days.append(at);
    return d;
}

// The bytes with the date of the day at index made unreadable.
QByteArray BreakDay(const TLongDiary &d, QByteArray bytes, int index)
{
    const qsizetype at = bytes.indexOf("日付=\"", d.Days[index]) + qsizetype(strlen("日付=\""));
    return bytes.replace(at, 1, "x");
}

// Loads bytes into d; the number of days, or -1 with the error's attribute and line.
int LoadDays(Diary &d, const QByteArray &bytes, QString *attribute = nullptr, int *line = nullptr)
{
    TDayDataFile file;
    file.SetFileName(QStringLiteral("memory.nvk"));
    file.SetDayDataList(&d.DayDataList());
    file.SetFileList(&d.FileList());
    file.SetThingList(&d.ThingList());
    file.SetPersonList(&d.PersonList());
    file.SetCategoryInfoList(&d.CategoryInfoList());
    try {
        file.Load(bytes);
    } catch (const EDiaryFileError &e) {
        if (attribute)
            *attribute = e.Attribute();
        if (line)
            *line = e.Line();
        return -1;
    }
    return d.DayDataList().Count();
}

// The same diary with every day on a line of its own: day i on line i + 2.
TLongDiary OnLines(const TLongDiary &d)
{
    TLongDiary lines;
    lines.Bytes = d.Bytes;
    lines.Bytes.replace("<日データ ", "\n<日データ ");
    for (qsizetype at = lines.Bytes.indexOf("<日データ "); at >= 0; at = lines.Bytes.indexOf("<日データ ", at + 1))
        lines.Days.append(at);
    return lines;
}
}

TEST(LongDayList, ReadsAsInDocumentOrder)
{
    const TLongDiary d = LongDiary();
    ASSERT_GE(d.Days.size(), 600);
    Diary loaded;
    ASSERT_EQ(LoadDays(loaded, d.Bytes), d.Days.size());
    EXPECT_EQ(WithoutVersionMarks(SaveDiaryToBytes(loaded)), WithoutVersionMarks(d.Bytes));
    for (const TDayData *day : loaded.DayDataList())
        for (const TActData *act : *day->ActDataList())
            for (const TLinkData *link : *act->LinkDataList())
                ASSERT_TRUE(HoldsLink(loaded, link));

    // The same from a file.
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("long.nvk")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(d.Bytes);
    out.close();
    Diary fromFile;
    TDayDataFile file;
    file.SetFileName(out.fileName());
    file.SetDayDataList(&fromFile.DayDataList());
    file.SetFileList(&fromFile.FileList());
    file.SetThingList(&fromFile.ThingList());
    file.SetPersonList(&fromFile.PersonList());
    file.SetCategoryInfoList(&fromFile.CategoryInfoList());
    file.Load();
    EXPECT_EQ(WithoutVersionMarks(SaveDiaryToBytes(fromFile)), WithoutVersionMarks(d.Bytes));
}

TEST(LongDayList, StopsAtItsFirstBrokenDayAndNamesItsLine)
{
    const TLongDiary d = OnLines(LongDiary());
    const int early = 100, late = static_cast<int>(d.Days.size()) - 100;
    for (const auto &c : {std::pair{late, late}, std::pair{early, early}, std::pair{early, late}}) {
        SCOPED_TRACE(c.first);
        QByteArray bytes = BreakDay(d, d.Bytes, c.second);
        if (c.first != c.second)
            bytes = BreakDay(d, bytes, c.first);
        Diary loaded;
        QString attribute;
        int line = 0;
        EXPECT_EQ(LoadDays(loaded, bytes, &attribute, &line), -1);
        EXPECT_EQ(attribute, QStringLiteral("日付"));
        EXPECT_EQ(line, c.first + 2);
        // The days before the broken one are kept, as by a reading in order.
        EXPECT_EQ(loaded.DayDataList().Count(), c.first);
    }
}

TEST(LongDayList, MarkupThatIsNoDayIsNotTakenForOne)
{
    const TLongDiary d = OnLines(LongDiary());
    Diary reference;
    ASSERT_EQ(LoadDays(reference, d.Bytes), d.Days.size());
    // A day tag in a comment and in a CDATA section right before every day: text that looks
    // like a day but is none.
    for (const QByteArray &decoy : {QByteArray("<!-- <日データ 日付=\"1\"/> -->"),
                                    QByteArray("<![CDATA[ <日データ 日付=\"1\"/> ]]>")}) {
        SCOPED_TRACE(decoy.constData());
        QByteArray bytes = d.Bytes;
        for (qsizetype i = d.Days.size() - 1; i >= 0; --i)
            bytes.insert(d.Days[i], decoy);
        Diary loaded;
        ASSERT_EQ(LoadDays(loaded, bytes), d.Days.size());
        EXPECT_EQ(SaveDiaryToBytes(loaded), SaveDiaryToBytes(reference));
    }
}

TEST(LongDayList, ABrokenLinkListIsReportedAsWhenReadInOrder)
{
    const TLongDiary d = OnLines(LongDiary());
    // The first thing loses its code; the lists follow the last day, on its line.
    QByteArray bytes = d.Bytes;
    const qsizetype thing = bytes.indexOf("<物 ", bytes.indexOf("<物リスト>"));
    ASSERT_GT(thing, 0);
    const qsizetype code = bytes.indexOf(" コード=", thing);
    bytes.replace(code, qstrlen(" コード="), " 旧コード=");
    Diary loaded;
    QString attribute;
    int line = 0;
    EXPECT_EQ(LoadDays(loaded, bytes, &attribute, &line), -1);
    EXPECT_EQ(attribute, QStringLiteral("コード"));
    EXPECT_EQ(line, static_cast<int>(d.Days.size()) + 1);
    // The file list before it was read, and no day.
    EXPECT_GT(loaded.FileList().Count(), 0);
    EXPECT_EQ(loaded.DayDataList().Count(), 0);
}

TEST(LongDayList, APrologOfItsOwnReadsTheSame)
{
    const TLongDiary d = LongDiary();
    Diary reference;
    ASSERT_EQ(LoadDays(reference, d.Bytes), d.Days.size());
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    ASSERT_TRUE(d.Bytes.startsWith(declaration));
    const QByteArray body = d.Bytes.mid(declaration.size());
    const QByteArray prologs[] = {
        "\xEF\xBB\xBF" + declaration + "\r\n<!-- 日記 -->\r\n<?note x?>",
        "<?xml version='1.0' encoding='utf-8' standalone='yes'?>",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>",
        "",
    };
    for (const QByteArray &prolog : prologs) {
        SCOPED_TRACE(prolog.constData());
        Diary loaded;
        ASSERT_EQ(LoadDays(loaded, prolog + body), d.Days.size());
        EXPECT_EQ(SaveDiaryToBytes(loaded), SaveDiaryToBytes(reference));
    }
}

TEST(LongDayList, BrokenMarkupLateInTheFileIsAParseErrorOnItsLine)
{
    const TLongDiary d = OnLines(LongDiary());
    const int late = static_cast<int>(d.Days.size()) - 3;
    QByteArray bytes = d.Bytes;
    bytes.replace(d.Days[late], 1, "");
    Diary loaded;
    QString attribute = QStringLiteral("none");
    int line = 0;
    EXPECT_EQ(LoadDays(loaded, bytes, &attribute, &line), -1);
    EXPECT_TRUE(attribute.isEmpty());
    EXPECT_EQ(line, late + 2);
    EXPECT_EQ(loaded.DayDataList().Count(), 0);
}

TEST(LongDayList, GrowsTheFileListInDocumentOrder)
{
    const TLongDiary d = LongDiary();
    // Late in the list: a link to an unknown code, which is dropped, and two links by path,
    // which become new file entries in the order of their days.
    QByteArray bytes = d.Bytes;
    const int late = static_cast<int>(d.Days.size()) - 50;
    const auto linkAt = [&](int day) {
        return bytes.indexOf("<ファイル コード=\"", bytes.indexOf("<リンク>", d.Days[day]));
    };
    const auto replaceLink = [&](int day, const QByteArray &link) {
        const qsizetype at = linkAt(day);
        bytes.replace(at, bytes.indexOf("/>", at) + 2 - at, link);
    };
    // From the last to the first, so that the positions before stay valid.
    replaceLink(late + 10, "<ファイル パス=\"/nowhere/b.txt\"/>");
    replaceLink(late, "<ファイル パス=\"/nowhere/a.txt\"/>");
    replaceLink(late - 100, "<ファイル コード=\"{NO-SUCH-CODE}\"/>");
    Diary loaded;
    ASSERT_EQ(LoadDays(loaded, bytes), d.Days.size());
    Diary reference;
    ASSERT_EQ(LoadDays(reference, d.Bytes), d.Days.size());
    const int files = reference.FileList().Count();
    ASSERT_EQ(loaded.FileList().Count(), files + 2);
    EXPECT_EQ(static_cast<TFileLink *>(loaded.FileList()[files])->FileName(), QStringLiteral("/nowhere/a.txt"));
    EXPECT_EQ(static_cast<TFileLink *>(loaded.FileList()[files + 1])->FileName(), QStringLiteral("/nowhere/b.txt"));
    EXPECT_EQ(ActAt(loaded, late, 0)->LinkDataList()->Get(0), loaded.FileList()[files]);
    EXPECT_EQ(ActAt(loaded, late + 10, 0)->LinkDataList()->Get(0), loaded.FileList()[files + 1]);
    EXPECT_EQ(ActAt(loaded, late - 100, 0)->LinkDataList()->Count(),
              ActAt(reference, late - 100, 0)->LinkDataList()->Count() - 1);
    // Every other day reads as without the changes.
    for (int i = 0; i < d.Days.size(); ++i)
        if (i != late && i != late + 10 && i != late - 100) {
            ASSERT_EQ(loaded.DayDataList()[i]->ActDataList()->Count(), reference.DayDataList()[i]->ActDataList()->Count());
        }
}

namespace {

// Speed limits a user set are kept in the diary; the defaults are not written, so a diary
// that never changed them keeps the bytes it always had.
TEST(DayDataFile, SpeedLimitsAreKeptOnlyWhenSet)
{
    Diary defaults;
    const QByteArray plain = SaveDiaryToBytes(defaults);
    EXPECT_FALSE(plain.contains("妥当範囲"));

    Diary own;
    own.CategoryInfo(ctJogging)->SetSpeedLimits(5, 18);
    const QByteArray bytes = SaveDiaryToBytes(own);
    EXPECT_EQ(bytes.count("妥当範囲"), 1);
    Diary loaded;
    ASSERT_EQ(LoadDays(loaded, bytes), 0);
    const TCategoryInfo *jogging = loaded.CategoryInfo(ctJogging);
    EXPECT_TRUE(jogging->HasOwnSpeedLimits());
    EXPECT_EQ(double(jogging->MinSpeed()), 5.0);
    EXPECT_EQ(double(jogging->MaxSpeed()), 18.0);
    EXPECT_FALSE(loaded.CategoryInfo(ctBicycle)->HasOwnSpeedLimits());
    EXPECT_EQ(double(loaded.CategoryInfo(ctBicycle)->MaxSpeed()), 80.0);
    EXPECT_EQ(SaveDiaryToBytes(loaded), bytes);
}

} // namespace
