// Checking a diary file: with a problem handler a load goes on past what it cannot read and
// tells every problem with its element, attribute and line; without one nothing changes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "file/day_data_file.h"
#include "file/diary_io.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {
// One report as the tests compare it. Equality needs all three fields to match, so comparing two
// lists checks every field and the order of the reports.
struct TProblem
{
    QString Element;
    QString Attribute;
    int Line = 0;
    bool operator==(const TProblem &o) const { return Element == o.Element && Attribute == o.Attribute && Line == o.Line; }
};

// Googletest finds this through argument-dependent lookup and uses it in failure output, printing
// a problem as element/attribute@line.
void PrintTo(const TProblem &p, std::ostream *os)
{
    *os << p.Element.toStdString() << '/' << p.Attribute.toStdString() << '@' << p.Line;
}

// An action of kind code with the common attributes, the given temperature and children.
QByteArray Act(const char *code, const char *temperature = "0", const QByteArray &children = QByteArray())
{
    // Only the kind, the temperature and the children vary, and the title is always t. Children go
    // between the tags unchanged, so children that start with a newline put each child on its own
    // line and the closing tag after them.
    return QByteArray("<行動 カテゴリ=\"") + code + "\" ユーザーカテゴリ=\"\" タイトル=\"t\" タグ=\"\" メモ=\"\" 天気=\"\" 気温=\"" +
           temperature + "\" 風向=\"255\" 風速=\"0\">" + children + "</行動>\n";
}

QByteArray Day(const char *date, const QByteArray &acts = QByteArray())
{
    // The date argument is raw attribute text, so a caller can leave the date out. The opening and
    // closing tags each have a line of their own, so a day without actions takes two lines.
    return QByteArray("<日データ ") + date + " 天気=\"\" メモ=\"\">\n" + acts + "</日データ>\n";
}

// Loads a document (line 1 is the root, each part below begins a line of its own) into d,
// collecting the problems.
QList<TProblem> Check(Diary &d, const QByteArray &days, const QByteArray &lists = QByteArray())
{
    TDayDataFile file;
    file.SetFileName(QStringLiteral("check.nvk"));
    file.SetDayDataList(&d.DayDataList());
    file.SetCategoryInfoList(&d.CategoryInfoList());
    file.SetFileList(&d.FileList());
    file.SetThingList(&d.ThingList());
    file.SetPersonList(&d.PersonList());
    QList<TProblem> problems;
    // Each report is checked for the file name and for a message that begins with the file and
    // element and ends with the line. It is then kept in the order the load reports it.
    file.SetProblemHandler([&problems](const EDiaryFileError &e) {
        EXPECT_EQ(e.FileName(), QStringLiteral("check.nvk"));
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("check.nvk: 要素 \"") + e.Element())) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" (%1 行目)").arg(e.Line()))) << e.Message().toStdString();
        problems.append({e.Element(), e.Attribute(), e.Line()});
    });
    file.Load("<nuvik>\n" + lists + "<日リスト>\n" + days + "</日リスト>\n</nuvik>\n");
    return problems;
}

TEST(DiaryProblems, EveryBadValueIsToldAndTheRestIsRead)
{
    Diary d;
    const QList<TProblem> problems = Check(
        d,
        Day("日付=\"45413\"",                                                           // line 3
            Act("1", "warm") +                                                        // line 4
                Act("6", "0", "\n<場所 名称=\"\" 住所=\"\" 緯度=\"north\" 経度=\"0\"/>\n"     // line 5, place 6
                              "<記録 種類=\"1\" データ=\"x\" 時刻=\"0\"/>\n") +               // record 7
                Act("99")) +                                                          // line 9
            Day("天気=\"\" メモ=\"\"", Act("6", "hot")) +                              // lines 11, 12
            Day("日付=\"45414\""));                                                    // line 14
    // There is one report per bad value, in document order. The dateless day's action is still
    // checked, although that day is then dropped.
    const QList<TProblem> expected = {
        {QStringLiteral("行動"), QStringLiteral("気温"), 4},   {QStringLiteral("場所"), QStringLiteral("緯度"), 6},
        {QStringLiteral("記録"), QStringLiteral("データ"), 7}, {QStringLiteral("行動"), QStringLiteral("カテゴリ"), 9},
        {QStringLiteral("日データ"), QStringLiteral("日付"), 11}, {QStringLiteral("行動"), QStringLiteral("気温"), 12},
    };
    EXPECT_EQ(problems, expected);
    // The day without a date is left out, and so is the action of no known kind; the others
    // keep what could be read.
    ASSERT_EQ(d.DayDataList().Count(), 2);
    // The category 99 action is dropped. Index 1 is the category 6 action whose place and record
    // failed, and its title t was still read.
    ASSERT_EQ(d.DayDataList()[0]->ActDataList()->Count(), 2);
    EXPECT_EQ(d.DayDataList()[0]->ActDataList()->Get(1)->Title(), QStringLiteral("t"));
    EXPECT_EQ(d.DayDataList()[1]->DateData(), 45414.0);
}

TEST(DiaryProblems, CodesThatNameNoEntryAndDaysOfOneDate)
{
    const QByteArray lists = "<ファイルリスト>\n<ファイル ファイル名=\"/a.jpg\" コード=\"{F1}\"/>\n<ファイル コード=\"{F2}\"/>\n"
                             "</ファイルリスト>\n<物リスト/>\n<人リスト/>\n";            // lines 2-7
    const QByteArray links = "\n<リンク>\n<ファイル コード=\"{f1}\"/>\n<ファイル コード=\"{F2}\"/>\n"
                             "<物 コード=\"{T9}\"/>\n<人 コード=\"{P9}\"/>\n<人/>\n</リンク>\n";
    Diary d;
    const QList<TProblem> problems = Check(d, Day("日付=\"45413\"", Act("8", "0", links)) + Day("日付=\"45413\""), lists);
    const QList<TProblem> expected = {
        {QStringLiteral("ファイル"), QStringLiteral("ファイル名"), 4},
        {QStringLiteral("ファイル"), QStringLiteral("コード"), 13},
        {QStringLiteral("物"), QStringLiteral("コード"), 14},
        {QStringLiteral("人"), QStringLiteral("コード"), 15},
        {QStringLiteral("人"), QStringLiteral("コード"), 16},
        {QStringLiteral("日データ"), QStringLiteral("日付"), 20},
    };
    EXPECT_EQ(problems, expected);
    // The entry without a name is left out; the code found in another letter case still links.
    ASSERT_EQ(d.FileList().Count(), 1);
    const TActData *act = d.DayDataList()[0]->ActDataList()->Get(0);
    ASSERT_EQ(act->LinkDataList()->Count(), 1);
    EXPECT_EQ(act->LinkDataList()->Get(0), d.FileList().Get(0));
    // The second day of the same date is reported but still kept.
    EXPECT_EQ(d.DayDataList().Count(), 2);
}

TEST(DiaryProblems, WithoutAHandlerTheFirstProblemStillEndsTheLoad)
{
    Diary d;
    TDayDataFile file;
    file.SetFileName(QStringLiteral("check.nvk"));
    file.SetDayDataList(&d.DayDataList());
    try {
        file.Load("<nuvik>\n<日リスト>\n" + Day("日付=\"1\"", Act("1", "warm") + Act("1", "cold")) + "</日リスト></nuvik>");
        ADD_FAILURE() << "loaded";
    } catch (const EDiaryFileError &e) {
        EXPECT_EQ(e.Line(), 4);
        EXPECT_EQ(e.Attribute(), QStringLiteral("気温"));
    }
    EXPECT_EQ(d.DayDataList().Count(), 0);
}

TEST(DiaryProblems, ABrokenCategoryIsToldAndTheOthersAreRead)
{
    // Swimming's settings lack their day graph; walking's are read in full.
    const QByteArray flags = "記録=\"1\" 時刻=\"0\" 天気=\"1\" 気温=\"1\" 風向=\"1\" 風速=\"1\"";
    const QByteArray graph = "Y軸時間=\"1\" 棒グラフ=\"1\" 色=\"1\" 線幅=\"1\" 棒幅=\"1\" 時間軸=\"2\" 期間=\"1\" 開始日=\"1\" "
                             "終了日=\"1\" 記録軸自動=\"1\" 記録軸最大値=\"0\" 記録軸最小値=\"0\"";
    const QByteArray lists = "<カテゴリリスト>\n<カテゴリ2 表示=\"2\" " + flags + " ウォーキング-歩数=\"0\">\n<日グラフ " + graph +
                             "/><月グラフ " + graph + "/><年グラフ " + graph + "/></カテゴリ2>\n<カテゴリ3 表示=\"2\" " + flags +
                             ">\n</カテゴリ3>\n</カテゴリリスト>\n";
    Diary d;
    const QList<TProblem> problems = Check(d, QByteArray(), lists);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].Element, QStringLiteral("カテゴリ3"));
    EXPECT_EQ(problems[0].Line, 5);
    EXPECT_EQ(d.CategoryInfo(2)->IndicationKind(), 2);
    EXPECT_FALSE(d.CategoryInfo(2)->IsTime());
}

// A file that cannot be parsed, or does not exist, is thrown rather than handed to the handler, so
// told stays 0.
TEST(DiaryProblems, AFileThatIsNoXmlStillRaises)
{
    QTemporaryDir dir;
    Diary d;
    int told = 0;
    EXPECT_THROW(CheckDiary(d, TestDataPath(QStringLiteral("file/not_xml.nvk")), [&told](const EDiaryFileError &) { ++told; }),
                 EDiaryFileError);
    EXPECT_THROW(CheckDiary(d, dir.filePath(QStringLiteral("none.nvk")), [&told](const EDiaryFileError &) { ++told; }),
                 EDiaryFileError);
    EXPECT_EQ(told, 0);
}
}
