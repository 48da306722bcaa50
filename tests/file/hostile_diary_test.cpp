// Hostile diary files: truncated, wrong types, huge counts and numbers, deep nesting, entity
// bombs, invalid UTF-8 and millions of attributes. Each gives a clear error or loads what it
// holds; an error never touches the open diary.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "diary_fixture.h"
#include "file/day_data_file.h"
#include "file/diary_io.h"
#include "model/diary.h"

namespace {

// Every generated document starts with this. The two entity cases strip exactly this many bytes
// off OneAction's output with mid, so that their DOCTYPE can sit between the declaration and the
// root element.
const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// A day's start tag without its end tag; callers close it themselves. It ends in '>', which the
// ten-million-attribute case drops with left(size - 1) so it can append attributes and close the
// tag with "/>".
const QByteArray DayOpen = "<日データ 日付=\"42095\" 天気=\"晴れ\" メモ=\"\">";
// Cases patch this tag with a whole-document replace on exact texts such as カテゴリ="1", 風向="0",
// 気温="0" or タイトル="朝". Each of those texts occurs once in OneAction's output. Changing a default
// value here makes that replace miss, and the case then loads the tag unchanged.
const QByteArray ActXml =
    "<行動 カテゴリ=\"1\" ユーザーカテゴリ=\"\" タイトル=\"朝\" タグ=\"\" メモ=\"\" 天気=\"\" 気温=\"0\" 風向=\"0\" 風速=\"0\">";

// Adds only the declaration and the versioned root element around the body. A body without a day
// list therefore gives a document with no days at all.
QByteArray Document(const QByteArray &body)
{
    return Declaration + "<nuvik Ver=\"0.1\">" + body + "</nuvik>";
}

// A day list of one day holding one jogging action with the given children.
QByteArray OneAction(const QByteArray &children, const QByteArray &actAttributes = QByteArray())
{
    // Works on a copy, so the shared tag stays as declared for every case.
    QByteArray act = ActXml;
    // Inserting at size - 1 puts the extra attributes just before the tag's closing '>'. For
    // example, given x="1", the tag ends in 風速="0" x="1">.
    act.insert(act.size() - 1, actAttributes);
    // Closes the action, the day and the list in that order, so the children end up inside the
    // action.
    return Document("<日リスト>" + DayOpen + act + children + "</行動></日データ></日リスト>");
}

QByteArray Repeat(const QByteArray &piece, int count)
{
    QByteArray out;
    // Reserves the full length up front; otherwise a piece repeated a million times would grow the
    // array step by step. A count of zero gives an empty array.
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// "name0=\"v\" name1=\"v\" …" for count attributes.
QByteArray Family(const QByteArray &name, int count, int from = 0)
{
    QByteArray out;
    // Numbers run from from to from + count - 1, and each value repeats its number. For example,
    // Family("a", 2, 3) gives a3="v3" a4="v4", each with a leading space. The dock-list case
    // relies on the gap that two calls can leave between them.
    for (int i = from; i < from + count; ++i)
        out += ' ' + name + QByteArray::number(i) + "=\"v" + QByteArray::number(i) + '"';
    return out;
}

// One hostile file and the outcome it must lead to; What labels the case in failure output.
struct THostile
{
    const char *What;
    // A generator rather than bytes. Each multi-megabyte document is built only when its case
    // runs, and it goes away at the end of the block that writes it.
    std::function<QByteArray()> Bytes;
    // Empty: the file loads; otherwise a part of the error message.
    QString Error;
    // What a load that succeeded must have read.
    std::function<void(const Diary &, const TChildWindowInfo &)> Loaded = {};
};

// Saves a diary filled by FillFullDiary through the file writer and returns the bytes; the
// truncation cases cut these bytes. The lists are handed over by pointer and the window info is a
// local, so everything the writer reads lives until SaveToBytes returns.
QByteArray FullDiaryBytes()
{
    Diary diary;
    FillFullDiary(diary);
    TDayDataFile file;
    TChildWindowInfo windows;
    file.SetDayDataList(&diary.DayDataList());
    file.SetCategoryInfoList(&diary.CategoryInfoList());
    file.SetFileList(&diary.FileList());
    file.SetThingList(&diary.ThingList());
    file.SetPersonList(&diary.PersonList());
    file.SetMultiDayGraphInfo(diary.MultiGraphInfo1());
    file.SetMultiDayGraphInfo2(diary.MultiGraphInfo2());
    file.SetChildWindowInfo(&windows);
    return file.SaveToBytes();
}

const TActData *FirstAction(const Diary &d)
{
    // Gives null when the diary has no days; otherwise the first action of the first day. Its
    // callers run only after a successful load of a file that holds one day with one action.
    return d.DayDataList().Count() ? d.DayDataList()[0]->ActDataList()->Get(0) : nullptr;
}

} // namespace

TEST(HostileDiary, EveryFileGivesAClearErrorOrLoadsAndAnErrorLeavesTheOpenDiaryAlone)
{
    // Saved once and captured by value, so every truncation case cuts the same bytes.
    const QByteArray full = FullDiaryBytes();
    // The length is truncated toward zero. For 1000 bytes, part 0.9999 gives 999.9 and keeps 999,
    // so only the last byte is lost; part 0.25 keeps 250.
    const auto cut = [full](double part) { return [full, part] { return full.left(qsizetype(full.size() * part)); }; };
    // Each Error is only a part of the message and is matched with contains.
    const THostile cases[] = {
        // Truncated.
        {"empty file", [] { return QByteArray(); }, QStringLiteral("XML として読めません")},
        {"the declaration only", [] { return Declaration; }, QStringLiteral("XML として読めません")},
        {"cut after a quarter", cut(0.25), QStringLiteral("XML として読めません")},
        {"cut in the middle", cut(0.5), QStringLiteral("XML として読めません")},
        {"cut before the last byte", cut(0.9999), QStringLiteral("XML として読めません")},
        {"cut inside a character", [] { return OneAction(QByteArray()).left(Declaration.size() + 20); },
         QStringLiteral("XML として読めません")},
        // Wrong types.
        {"a date that is a word", [] { return Document("<日リスト><日データ 日付=\"きのう\" 天気=\"\" メモ=\"\"/></日リスト>"); },
         QStringLiteral("日付")},
        {"a kind code with a fraction", [] { return OneAction(QByteArray()).replace("カテゴリ=\"1\"", "カテゴリ=\"1.5\""); },
         QStringLiteral("カテゴリ")},
        {"an empty wind direction", [] { return OneAction(QByteArray()).replace("風向=\"0\"", "風向=\"\""); },
         QStringLiteral("風向")},
        {"a colour that is a name",
         [] { return Document("<子ウインドウ/><カテゴリリスト><カテゴリ1 表示=\"1\" 記録=\"1\" 時刻=\"1\" 天気=\"1\" 気温=\"1\" "
                              "風向=\"1\" 風速=\"1\"><日グラフ Y軸時間=\"0\" 棒グラフ=\"1\" 色=\"red\"/></カテゴリ1></カテゴリリスト>"); },
         QStringLiteral("色の値")},
        {"a dock layout that is no hexadecimal",
         [] { return Document("<子ウインドウ><Docking RightPanelDockInfo=\"0G\" BottomPanelDockInfo=\"\"/></子ウインドウ>"); },
         QStringLiteral("RightPanelDockInfo")},
        {"a record value that is text", [] { return OneAction("<記録 種類=\"1\" データ=\"速い\" 時刻=\"0\"/>"); },
         QStringLiteral("データ")},
        // Numbers that are no finite number: every value is a positioned error like a malformed one.
        {"a record value that is nan", [] { return OneAction("<記録 種類=\"1\" データ=\"nan\" 時刻=\"0\"/>"); },
         QStringLiteral("属性 \"データ\" の値 'nan'")},
        {"a record value that is minus infinity", [] { return OneAction("<記録 種類=\"1\" データ=\"-inf\" 時刻=\"0\"/>"); },
         QStringLiteral("属性 \"データ\" の値 '-inf'")},
        {"a record value beyond every double", [] { return OneAction("<記録 種類=\"1\" データ=\"1e400\" 時刻=\"0\"/>"); },
         QStringLiteral("属性 \"データ\" の値 '1e400'")},
        {"a temperature that is infinity", [] { return OneAction(QByteArray()).replace("気温=\"0\"", "気温=\"Infinity\""); },
         QStringLiteral("気温")},
        {"a start time that is nan", [] { return OneAction("<記録 種類=\"1\" データ=\"1\" 時刻=\"NaN\"/>"); },
         QStringLiteral("属性 \"時刻\"")},
        {"a date that is infinite", [] { return Document("<日リスト><日データ 日付=\"inf\" 天気=\"\" メモ=\"\"/></日リスト>"); },
         QStringLiteral("日付")},
        {"a person's position that is nan",
         [] { return Document("<人リスト><人 コード=\"{1}\" 名称=\"\" カテゴリ=\"\" 写真ファイル名=\"\" 写真回転=\"0\" メモ=\"\" "
                              "姓=\"a\" 名=\"\" メール=\"\" メール2=\"\" 住所=\"\" 緯度=\"nan\" 経度=\"0\"/></人リスト>"); },
         QStringLiteral("緯度")},
        // Huge counts and numbers, and the lengths and indexes a 32-bit field can hold.
        {"a kind code beyond 32 bits", [] { return OneAction(QByteArray()).replace("カテゴリ=\"1\"", "カテゴリ=\"4294967297\""); },
         QStringLiteral("カテゴリ")},
        {"a rotation of 2^31",
         [] { return Document("<物リスト><物 名称=\"a\" コード=\"{1}\" カテゴリ=\"\" 写真ファイル名=\"\" 写真回転=\"2147483648\" "
                              "メモ=\"\"/></物リスト>"); },
         QStringLiteral("写真回転")},
        {"a unit index of 2^31 among 100,000 units",
         [] { return OneAction("<記録 種類=\"1\" データ=\"5\" 時刻=\"0\"><単位" + Family("単位", 100000) +
                               " 単位2147483648=\"x\"/></記録>"); },
         QString(),
         [](const Diary &d, const TChildWindowInfo &) {
             // The record keeps room for its own units; the surplus is ignored.
             const TRecordData *rec = FirstAction(d)->RecordData();
             // The record's own unit count decides how many units are kept. The 100,000 attributes
             // and the one numbered 2^31 are read only up to that count.
             ASSERT_EQ(rec->Tani.size(), rec->RecordNumber());
             EXPECT_EQ(rec->Tani[0], QStringLiteral("v0"));
         }},
        {"a dock list of 300,000 windows",
         [] { return Document("<子ウインドウ><Docking RightPanelDockInfo=\"\" BottomPanelDockInfo=\"\"><RightPanelDock" +
                              Family("RightPanelDock", 300000) + "/></Docking></子ウインドウ>"); },
         QString(),
         [](const Diary &, const TChildWindowInfo &c) {
             // All 300,000 entries arrive, in the order of their numbers.
             ASSERT_EQ(c.RightPanelDockClientList.size(), 300000);
             EXPECT_EQ(c.RightPanelDockClientList.last(), QStringLiteral("v299999"));
         }},
        {"a dock list with one of 300,000 entries missing",
         [] { return Document("<子ウインドウ><Docking RightPanelDockInfo=\"\" BottomPanelDockInfo=\"\"><Floating" +
                              Family("Floating", 150000) + Family("Floating", 149999, 150001) + " x=\"\"/></Docking></子ウインドウ>"); },
         QStringLiteral("Floating150000")},
        {"200,000 links to nothing", [] { return OneAction("<リンク>" + Repeat("<物 コード=\"{0}\"/>", 200000) + "</リンク>"); },
         QString(), [](const Diary &d, const TChildWindowInfo &) { EXPECT_EQ(FirstAction(d)->LinkDataList()->Count(), 0); }},
        // Deep nesting where the reader walks, and where it does not.
        {"a million nested elements in a link list",
         [] { return OneAction("<リンク>" + Repeat("<x>", 1000000) + Repeat("</x>", 1000000) + "</リンク>"); }, QString(),
         [](const Diary &d, const TChildWindowInfo &) { EXPECT_EQ(d.DayDataList().Count(), 1); }},
        {"200,000 nested days", [] { return Document("<日リスト>" + Repeat(DayOpen, 200000) + Repeat("</日データ>", 200000) + "</日リスト>"); },
         QStringLiteral("カテゴリ")},
        // Entities: never expanded, never fetched.
        {"a billion laughs",
         [] {
             // Ten entities, each standing for ten references to the one before. Expanded, lol9
             // would be a billion copies of lol.
             QByteArray dtd = "<!DOCTYPE nuvik [<!ENTITY lol0 \"lol\">";
             for (int i = 1; i <= 9; ++i)
                 dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"" +
                        Repeat("&lol" + QByteArray::number(i - 1) + ";", 10) + "\">";
             // Only the day tag ends in メモ="">, because the action's memo attribute is followed by
             // a space. The replace therefore puts the reference into the day's memo alone.
             return Declaration + dtd + "]>" + OneAction(QByteArray()).mid(Declaration.size()).replace("メモ=\"\">", "メモ=\"&lol9;\">");
         },
         QString(),
         [](const Diary &d, const TChildWindowInfo &) {
             // The reference is kept as literal text; it is neither expanded nor reported as an
             // error.
             EXPECT_EQ(d.DayDataList()[0]->Memo(), QStringList{QStringLiteral("&lol9;")});
         }},
        {"an external entity",
         [] {
             // The entity points to a local file. The title keeps the reference text, so nothing
             // from that file is read into it.
             return Declaration + "<!DOCTYPE nuvik [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
                    OneAction(QByteArray()).mid(Declaration.size()).replace("タイトル=\"朝\"", "タイトル=\"&x;\"");
         },
         QString(), [](const Diary &d, const TChildWindowInfo &) { EXPECT_EQ(FirstAction(d)->Title(), QStringLiteral("&x;")); }},
        // Invalid UTF-8: the bytes that are no character become replacement characters.
        {"invalid UTF-8 in values and names",
         [] { return OneAction("<場所 名称=\"\xFF\xFE\xC3\" 住所=\"\xED\xA0\x80\" 緯度=\"0\" 経度=\"0\"/><\xFF\xC3 a=\"\"/>"); },
         QString(),
         [](const Diary &d, const TChildWindowInfo &) {
             // The broken bytes of the place name do not vanish. The title keeps replacement
             // characters, and the element whose name has broken bytes does not stop the load.
             const QString title = FirstAction(d)->Place()->Title();
             EXPECT_FALSE(title.isEmpty());
             EXPECT_TRUE(title.contains(QChar::ReplacementCharacter));
         }},
        // Ten million attributes on one day: read past, not kept.
        {"ten million attributes", [] { return Document("<日リスト>" + DayOpen.left(DayOpen.size() - 1) + Repeat(" x=\"\"", 10000000) + "/></日リスト>"); },
         QString(), [](const Diary &d, const TChildWindowInfo &) { EXPECT_EQ(d.DayDataList().Count(), 1); }},
    };

    // The directory and the file in it are removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One file name serves all cases; each write truncates whatever the case before left.
    const QString fileName = dir.filePath(QStringLiteral("hostile.nvk"));
    for (const THostile &c : cases) {
        // Tags every failure below with the case's What.
        SCOPED_TRACE(c.What);
        {
            // The file object is closed at the end of this block, so all bytes are on disk before
            // the load opens the file.
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray bytes = c.Bytes();
            // A short write would test other bytes than the ones the case built.
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        // The open diary, values and windows all start full. An error that cleared or half-filled
        // any of them will then differ from the snapshot.
        Diary open;
        FillFullDiary(open);
        TDiaryFileValues values = FullValues();
        TChildWindowInfo windows = FullChildWindowInfo();
        // A text description of all three objects, compared again after a failed load.
        const QStringList before = Describe(open) + Describe(values) + Describe(windows);
        try {
            // Loads into the same objects the snapshot describes.
            LoadDiary(open, fileName, &values, &windows);
            // Reaching this line is right only for cases that expect success.
            EXPECT_TRUE(c.Error.isEmpty()) << "loaded, but should fail with " << c.Error.toStdString();
            if (c.Loaded)
                c.Loaded(open, windows);
        } catch (const EDiaryFileError &e) {
            EXPECT_FALSE(c.Error.isEmpty()) << e.Message().toStdString();
            // The message must hold both the case's part and the file name, so it tells what went
            // wrong and where.
            EXPECT_TRUE(e.Message().contains(c.Error)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(fileName)) << e.Message().toStdString();
            // A failed load leaves all three objects as they were, value by value as Describe
            // renders them.
            EXPECT_EQ(Describe(open) + Describe(values) + Describe(windows), before);
        }
    }
}
