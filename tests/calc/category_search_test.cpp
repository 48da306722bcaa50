/*
 * Checks the category search over a small diary: which actions a category and search text keep,
 * how a failing formula is reported, the hint for a bitwise & between conditions, the messages and
 * reference text of record formulas, and the text, file link and thing link searches on a single
 * action. The fixture builds four days in SetUp. Titles runs a search over every day's actions in
 * diary order, so each expected list follows that order.
 */
#include <gtest/gtest.h>

#include "calc/category_search.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "support/test_support.h"

#include <memory>

namespace {

// Four days of jogging, weight and user-category actions with known values and texts.
class CategorySearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Jog(1, QStringLiteral("朝ラン"), 12.5);
        Jog(1, QStringLiteral("夜ラン"), 5);
        Jog(2, QStringLiteral("朝の散歩道"), 10);
        Jog(3, QStringLiteral("夜ラン 長め"), 21);
        Weight(2, 61.5);
        User(3, QStringLiteral("散歩"), QStringLiteral("公園"));
        // The category with a trailing space and the upper-case SANPO stay apart: the cases expect
        // neither under 散歩 or sanpo, so a user category must match whole and in its letter case.
        User(4, QStringLiteral("散歩 "), QStringLiteral("川辺"));
        User(4, QStringLiteral("SANPO"), QStringLiteral("upper"));
    }

    TActData *Add(int day, TActData *act, const QString &title)
    {
        act->SetTitle(title);
        FDiary.AddAction(FDiary.FindOrAddDay(EncodeDate(2020, 1, day)), act);
        return act;
    }
    void Jog(int day, const QString &title, double km)
    {
        Add(day, CreateActData(ctJogging), title)->RecordData()->SetData(km);
    }
    void Weight(int day, double kg)
    {
        Add(day, CreateActData(ctWeight), QStringLiteral("体重"))->RecordData()->SetData(kg);
    }
    void User(int day, const QString &category, const QString &title)
    {
        Add(day, CreateActData(ctUserCategory), title)->SetUserCategory(category);
    }

    // Days and then their actions are walked in the order they were added, so day 1's two runs
    // come first.
    QStringList Titles(TCategorySearch &search)
    {
        QStringList titles;
        for (TDayData *day : FDiary.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (search.IsTarget(*act))
                    titles << act->Title();
        return titles;
    }

    Diary FDiary;
};

} // namespace

TEST_F(CategorySearchTest, KeepsTheActionsOfTheCategoryThatMeetEveryPart)
{
    // A case is a category, a search text whose ';'-separated parts must all hold (a part starting
    // with '=' is a formula on the record), and the titles expected. ';;' has only empty parts and
    // keeps all; the name ユーザー keeps none of the user-category actions.
    struct Case
    {
        const char *Category;
        const char *Text;
        QStringList Expected;
    } cases[] = {
        {"ジョギング", "", {"朝ラン", "夜ラン", "朝の散歩道", "夜ラン 長め"}},
        {"ジョギング", "夜", {"夜ラン", "夜ラン 長め"}},
        {"ジョギング", "=[距離] >= 10", {"朝ラン", "朝の散歩道", "夜ラン 長め"}},
        {"ジョギング", "=[距離] >= 10;夜", {"夜ラン 長め"}},
        {"ジョギング", "朝;=[距離] > 11", {"朝ラン"}},
        {"ジョギング", ";;", {"朝ラン", "夜ラン", "朝の散歩道", "夜ラン 長め"}},
        {"ジョギング", "=([距離] < 6) | ([距離] > 20)", {"夜ラン", "夜ラン 長め"}},
        {"ジョギング", "=[距離] >= 10;=[距離] < 20", {"朝ラン", "朝の散歩道"}},
        {"体重", "=[記録] > 60", {"体重"}},
        {"散歩", "", {"公園"}},
        {"散歩", "公", {"公園"}},
        {"sanpo", "", {}},
        {"SANPO", "", {"upper"}},
        {"ユーザー", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Category) + " / " + c.Text);
        // A new search for each case, so nothing from the case before carries over.
        TCategorySearch search;
        search.SetCategoryText(QString::fromUtf8(c.Category));
        search.SetSearchText(QString::fromUtf8(c.Text));
        EXPECT_EQ(Titles(search), c.Expected);
    }
}

TEST_F(CategorySearchTest, ABadFormulaIsReportedWithItsNumberAndPosition)
{
    TCategorySearch search;
    search.SetCategoryText(QStringLiteral("ジョギング"));
    search.SetSearchText(QStringLiteral("朝;=[速さ] > 3"));
    // The first action of day 1 is 朝ラン; it passes the text part 朝, so the formula is reached.
    TActData *first = FDiary.DayDataList().First()->ActDataList()->First();
    const int kind = first->RecordData()->IndicationKind();
    try {
        search.IsTarget(*first);
        FAIL() << "no error";
    } catch (const EExpressionError &e) {
        EXPECT_EQ(e.ErrorNumber(), enSyntaxError);
        EXPECT_EQ(search.FailedFormula(), QStringLiteral("[速さ] > 3"));
        // The position counts from 1 within the failed formula alone, not within the whole search
        // text.
        EXPECT_EQ(e.ErrorIndex(), 1);
        EXPECT_EQ(ExpressionErrorText(e, search.FailedFormula()),
                  QStringLiteral("検索式「[速さ] > 3」の1文字目: 値の名前 [速さ] はありません\n ▶[速さ] > 3"));
    }
    // A failed evaluation must leave the record's indication kind as it was.
    EXPECT_EQ(first->RecordData()->IndicationKind(), kind);

    // A text part that fails first ends the test before the formula is read.
    search.SetSearchText(QStringLiteral("夜;=[速さ] > 3"));
    // 夜 fails on 朝ラン, so the result is false and the bad formula raises no error.
    EXPECT_FALSE(search.IsTarget(*first));

    // Division by zero is read without a syntax error and fails only when computed; its message is
    // expected to carry error number 3.
    search.SetSearchText(QStringLiteral("=1/0"));
    try {
        search.IsTarget(*first);
        FAIL() << "no error";
    } catch (const EExpressionError &e) {
        EXPECT_TRUE(ExpressionErrorText(e, search.FailedFormula()).contains(QStringLiteral("エラー番号 3")));
    }
}

// The ride: "and" joins two comparisons; a single "&" keeps computing bit by bit and
// the window is told so it can hint at "and".
TEST(CategorySearchFormula, LogicalAndBetweenComparisonsAndTheBitwiseHint)
{
    std::unique_ptr<TActData> ride(CreateActData(ctBicycle));
    auto *record = static_cast<TTimeRecord *>(ride->RecordData());
    record->SetData(92.9L);
    record->SetStartTime(EncodeTime(8, 0, 0));
    // From 8:00 to 11:31:08 is 3 h 31 min 8 s, and 92.9 over that is about 26.4 per hour, which
    // fits the rows expecting a speed above 20 but not above 30.
    record->SetEndTime(EncodeTime(11, 31, 8));
    TCategorySearch search;
    search.SetCategoryText(QStringLiteral("自転車"));
    struct TRow
    {
        const char *Text;
        bool Found;
        bool Hint;
    };
    // A single & between two comparisons is expected to find nothing and to raise the hint; "=6 &
    // 3" is 2, not zero, so it is found and raises no hint, because no comparisons stand on either
    // side.
    const TRow rows[] = {
        {"=[Distance] > 5 and [Speed] > 20", true, false},
        {"=[距離] > 5 && [速度] > 20", true, false},
        {"=[Distance] > 5 & [Speed] > 20", false, true},
        {"=[Distance] > 100 or not [Speed] < 20", true, false},
        {"=6 & 3", true, false},
        {"=[Distance] > 5;=[Speed] > 30", false, false},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Text);
        search.SetSearchText(QString::fromUtf8(row.Text));
        EXPECT_EQ(search.IsTarget(*ride), row.Found);
        EXPECT_EQ(UsesBitwiseBetweenConditions(search.SearchText()), row.Hint);
    }
}

TEST(CategorySearchFormula, MessagesNameWhatIsWrongAndTheReferenceNamesTheValues)
{
    const struct
    {
        const char *Formula;
        const char *Message;
    } rows[] = {
        {"[距離] >", "検索式「[距離] >」の6文字目: > の後に値がありません"},
        {"[Foo] > 1", "検索式「[Foo] > 1」の1文字目: 値の名前 [Foo] はありません"},
        {"[距離]>1", "検索式「[距離]>1」の5文字目: 「>」の前には空白が要ります"},
        {"[距離] > 1 und 2", "検索式「[距離] > 1 und 2」の12文字目: 「und」という名前はありません"},
    };
    std::unique_ptr<TActData> jog(CreateActData(ctJogging));
    TRecordExpressionCalc calc;
    calc.SetRecordData(jog->RecordData());
    // Only the first line of each message is compared. Positions count characters from 1: "[距離] >"
    // has 6, and the missing value after > is reported at the 6th.
    for (const auto &row : rows) {
        const QString formula = QString::fromUtf8(row.Formula);
        SCOPED_TRACE(row.Formula);
        try {
            calc.Calc(formula);
            ADD_FAILURE() << "no error";
        } catch (const EExpressionError &e) {
            EXPECT_EQ(ExpressionErrorText(e, formula).section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(row.Message));
        }
    }
    // The blood pressure reference must name its values (one with its English twin) and the
    // operators and ';'.
    const QString reference = FormulaReferenceText(ctBloodPressure);
    for (const char *name : {"[最大血圧] または [Systolic]", "[最低血圧]", "[脈拍]", "and", "||", "!", ";"})
        EXPECT_TRUE(reference.contains(QString::fromUtf8(name))) << name;
}

TEST(TextSearch, AnEmptyTextAcceptsEveryActionAndCaseAndWidthDoNotCount)
{
    // No diary holds this action, so the test deletes it itself.
    TActData *act = CreateActData(ctFile);
    act->SetTitle(QStringLiteral("Photo"));
    EXPECT_TRUE(IsTextTarget(*act, QString()));
    EXPECT_TRUE(IsTextTarget(*act, QStringLiteral("Pho")));
    EXPECT_TRUE(IsTextTarget(*act, QStringLiteral("pho"))) << "letter case does not count";
    EXPECT_TRUE(IsTextTarget(*act, QStringLiteral("ＰＨＯ"))) << "nor the width of letters";
    EXPECT_FALSE(IsTextTarget(*act, QStringLiteral("phone")));
    EXPECT_TRUE(IsTextTarget(*act, QStringLiteral("ファイル"))) << "the kind name counts";
    EXPECT_TRUE(IsTextTarget(*act, QStringLiteral("ﾌｧｲﾙ"))) << "in half-width katakana too";
    delete act;
}

TEST(FileLinkSearch, PatternsMatchNamesAndPathsMatchWholePaths)
{
    // The thing link added first to the action is not a file link and must be passed over. Each
    // text below is paired with the link expected, null for none.
    Diary diary;
    auto add = [&](const QString &name) {
        TFileLink *link = CreateFileLink(name);
        diary.FileList().Add(link);
        return link;
    };
    TActData *act = CreateActData(ctFile);
    act->LinkDataList()->Add(new TThingLink); // not a file link: passed over
    diary.ThingList().Add(act->LinkDataList()->Get(0));
    TFileLink *notes = add(QStringLiteral("/home/u/Docs/notes.TXT"));
    TFileLink *photo = add(QStringLiteral("/home/u/Photos/IMG_0001.JPG"));
    TFileLink *windows = add(QStringLiteral("C:\\Photos\\Trip\\dsc.jpg"));
    for (TFileLink *l : {notes, photo, windows})
        act->LinkDataList()->Add(l);

    struct Case
    {
        const char *Text;
        TFileLink *Expected;
    } cases[] = {
        {"*.jpg", photo},           {"*.txt", notes},          {"img_????.jpg", photo},
        {"/home/u/photos", photo},  {"u/docs", notes},         {"c:\\photos", windows},
        {"photos\\trip", nullptr},  {"Photos\\Trip\\dsc.jpg", nullptr}, {"img_0001.JPG", photo},
        {"\\\\server", nullptr},    {"nothing*", nullptr},     {"jpg", nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindFileLink(*act, QString::fromUtf8(c.Text)), c.Expected) << c.Text;
    delete act;
}

TEST(ThingLinkSearch, OnlyTheEntryItselfMatches)
{
    Diary diary;
    auto *bike = new TThingLink;
    bike->SetName(QStringLiteral("自転車"));
    auto *twin = new TThingLink;
    twin->SetName(QStringLiteral("自転車"));
    auto *friendLink = new TPersonLink;
    friendLink->SetLastName(QStringLiteral("山田"));
    diary.ThingList().Add(bike);
    diary.ThingList().Add(twin);
    diary.PersonList().Add(friendLink);

    TActData *act = CreateActData(ctBicycle);
    act->LinkDataList()->Add(twin);
    act->LinkDataList()->Add(friendLink);
    // bike and twin have the same name, but only twin is on the action, so the entry itself is
    // matched, not its name. A person link is found the same way, and null finds nothing.
    EXPECT_EQ(FindThingLink(*act, bike), nullptr);
    EXPECT_EQ(FindThingLink(*act, twin), twin);
    EXPECT_EQ(FindThingLink(*act, friendLink), friendLink);
    EXPECT_EQ(FindThingLink(*act, nullptr), nullptr);
    delete act;
}
