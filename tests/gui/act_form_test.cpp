// The search windows over a small diary: the rows of each kind of search, sorting, copying,
// a formula the evaluator rejects, and the messages a selected row sends.
#include "app/act_form.h"
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for the main window: remembers the messages it is sent.
class TActMessageSink : public QObject
{
public:
    // One received message, holding the event type as a number and the selected action and link as
    // they stood when the message arrived.
    struct TMessage
    {
        int Msg;
        TActData *Act;
        TLinkData *Link;
    };
    QList<TMessage> Messages;

protected:
    // Only events that IsWindowMessage accepts are recorded; the shared SelectedActData and
    // SelectedLinkData are copied into the entry and then cleared, so a later message cannot carry
    // over an earlier selection.
    void customEvent(QEvent *Event) override
    {
        if (!IsWindowMessage(Event))
            return;
        Messages.append({static_cast<int>(Event->type()), SelectedActData, SelectedLinkData});
        SelectedActData = nullptr;
        SelectedLinkData = nullptr;
    }
};

class ActFormTest : public ::testing::Test
{
protected:
    // Builds three days of seven actions: day 1 holds jogs at 7:00 (12.5) and 20:00 (5) and a user
    // action at 12:00 with a photo and the camera; day 2 holds a jog at 6:00 (10), a weight at
    // 8:00 (61.5) with two files, and a user action at 12:00 with the camera and the bike; day 3
    // holds a jog at 21:00 (21).
    void SetUp() override
    {
        Camera = new TThingLink;
        Camera->SetName(QStringLiteral("カメラ"));
        FDiary.ThingList().Add(Camera);
        Bike = new TThingLink;
        Bike->SetName(QStringLiteral("自転車"));
        FDiary.ThingList().Add(Bike);

        Jog(1, 7, QStringLiteral("朝ラン"), 12.5);
        Jog(1, 20, QStringLiteral("夜ラン"), 5);
        TActData *park = User(1, QStringLiteral("散歩"), QStringLiteral("公園"));
        LinkFile(park, QStringLiteral("/photos/2020/park.JPG"));
        park->LinkDataList()->Add(Camera);
        Jog(2, 6, QStringLiteral("朝の散歩道"), 10);
        TActData *weight = Add(2, CreateActData(ctWeight), QStringLiteral("体重"), 8);
        weight->RecordData()->SetData(61.5);
        LinkFile(weight, QStringLiteral("/photos/Scale/b.jpg"));
        LinkFile(weight, QStringLiteral("/notes/weight.txt"));
        // The trailing space makes this category differ from the first user action's, and the
        // category search must tell the two apart.
        TActData *river = User(2, QStringLiteral("散歩 "), QStringLiteral("川辺"));
        river->LinkDataList()->Add(Camera);
        river->LinkDataList()->Add(Bike);
        Jog(3, 21, QStringLiteral("夜ラン 長め"), 21);
    }

    // Starts the action on the hour, on the given day of the first month, reusing the day if an
    // earlier action created it, and adds the action there.
    TActData *Add(int day, TActData *act, const QString &title, int hour)
    {
        act->SetTitle(title);
        act->RecordData()->SetStartTime(EncodeTime(hour, 0, 0));
        FDiary.AddAction(FDiary.FindOrAddDay(EncodeDate(2020, 1, day)), act);
        return act;
    }
    // Every jog lasts one hour, so a jog at 7 ends at 08:00; the record is cast to TTimeRecord so
    // its end time can be set.
    void Jog(int day, int hour, const QString &title, double km)
    {
        TActData *act = Add(day, CreateActData(ctJogging), title, hour);
        act->RecordData()->SetData(km);
        static_cast<TTimeRecord *>(act->RecordData())->SetEndTime(EncodeTime(hour + 1, 0, 0));
    }
    // User actions all start at 12:00 and carry their category as free text.
    TActData *User(int day, const QString &category, const QString &title)
    {
        TActData *act = Add(day, CreateActData(ctUserCategory), title, 12);
        act->SetUserCategory(category);
        return act;
    }
    // The link goes into the diary's file list as well as onto the action.
    void LinkFile(TActData *act, const QString &fileName)
    {
        TFileLink *link = CreateFileLink(fileName);
        FDiary.FileList().Add(link);
        act->LinkDataList()->Add(link);
    }

    // Replacing FForm deletes any earlier window; the day list and the message target are set
    // before the window is shown, and the reference keeps the concrete type so a test can reach
    // that kind's own controls.
    template <typename T>
    T &Open()
    {
        auto *form = new T;
        FForm.reset(form);
        form->SetDayDataList(&FDiary.DayDataList());
        form->SetMessageTarget(&Sink);
        return *form;
    }
    void Show()
    {
        FForm->show();
        Drain();
    }

    // Returns the texts of one column for every top-level row, in the order the view shows them.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < FForm->ListView()->topLevelItemCount(); ++i)
            texts << FForm->ListView()->topLevelItem(i)->text(column);
        return texts;
    }
    QStringList Captions() const
    {
        QStringList texts;
        for (int i = 0; i < FForm->ListView()->columnCount(); ++i)
            texts << FForm->ListView()->headerItem()->text(i);
        return texts;
    }
    // Clicks the middle of a header section in viewport coordinates, so the form's own reaction to
    // a real header click runs.
    void ClickHeader(int column)
    {
        QHeaderView *header = FForm->ListView()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    void Search(QLineEdit *edit, const QString &text)
    {
        // Typed as a whole: the test keyboard knows only ASCII keys.
        edit->clear();
        edit->insert(text);
        // Enter starts the search.
        QTest::keyClick(edit, Qt::Key_Return);
        Drain();
    }
    // setCurrentIndex alone does not emit activated, which only a user's choice sends, so the
    // signal is emitted by hand; a text that is not in the box gives index -1.
    void ChooseCategory(QComboBox *combo, const QString &text)
    {
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
        Drain();
    }

    Diary FDiary;
    TThingLink *Camera = nullptr;
    TThingLink *Bike = nullptr;
    TActMessageSink Sink;
    TDialogAnswers Answers;
    // Declared last, so it is destroyed first, while the diary it points into and the sink it
    // sends to still exist.
    std::unique_ptr<TActForm> FForm;
};

} // namespace

TEST_F(ActFormTest, TextSearchListsEveryActionForNoTextAndTheMatchesForAText)
{
    auto &form = Open<TActStringForm>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("文字列で検索"));
    Show();
    EXPECT_EQ(Captions(), QStringList({"日付", "時刻", "タイトル", "カテゴリ", "記録", "単位"}));
    // With no text every action is listed, by day and within a day in the order added, so the user
    // action at 12:00 follows the jog at 20:00.
    EXPECT_EQ(Column(2), QStringList({"朝ラン", "夜ラン", "公園", "朝の散歩道", "体重", "川辺", "夜ラン 長め"}));
    EXPECT_EQ(Column(0), QStringList({"2020/01/01", "2020/01/01", "2020/01/01", "2020/01/02", "2020/01/02",
                                      "2020/01/02", "2020/01/03"}));
    EXPECT_EQ(form.ListView()->topLevelItem(0)->text(1), QStringLiteral("07:00"));
    // Row 3 is the second day's jog and shows its kind's name; row 2, a user action, shows its own
    // category text.
    EXPECT_EQ(form.ListView()->topLevelItem(3)->text(3), QStringLiteral("ジョギング"));
    EXPECT_EQ(form.ListView()->topLevelItem(2)->text(3), QStringLiteral("散歩"));

    Search(form.SearchEdit(), QStringLiteral("夜ラン"));
    // A search matches part of a text, so both night runs are found.
    EXPECT_EQ(Column(2), QStringList({"夜ラン", "夜ラン 長め"}));
    // The button runs the search as Enter does.
    form.SearchEdit()->setText(QStringLiteral("散歩"));
    QTest::mouseClick(form.SearchBtn(), Qt::LeftButton);
    Drain();
    // 公園 is found although its title lacks the text, because its category matches; 川辺 is found
    // through "散歩 " and 朝の散歩道 through its title.
    EXPECT_EQ(Column(2), QStringList({"公園", "朝の散歩道", "川辺"}));
}

TEST_F(ActFormTest, CategorySearchKeepsTheKindAndMeetsTextAndFormulaParts)
{
    auto &form = Open<TActCategoryForm>();
    form.SetCategoryInfoList(&FDiary.CategoryInfoList());
    form.CategoryCombo()->addItems({"散歩", "散歩 ", "ジョギング", "体重"});
    // Index 2 is the jogging kind, so only the four jogs are listed.
    form.CategoryCombo()->setCurrentIndex(2);
    Show();
    ASSERT_GE(Captions().size(), 6);
    EXPECT_EQ(Captions().mid(0, 4), QStringList({"日付", "開始時刻", "終了時刻", "タイトル"}));
    EXPECT_EQ(Captions().at(5), QString()) << "each record column is followed by its unit column";
    EXPECT_EQ(Column(3), QStringList({"朝ラン", "夜ラン", "朝の散歩道", "夜ラン 長め"}));
    // Each end time is one hour after the start: 7:00, 20:00, 6:00 and 21:00 become 08:00, 21:00,
    // 07:00 and 22:00.
    EXPECT_EQ(Column(2), QStringList({"08:00", "21:00", "07:00", "22:00"}));

    // A leading "=" makes the text up to ";" a formula and the rest plain text: [距離] >= 10 keeps
    // 12.5, 10 and 21, and 夜 then leaves only the 21 km run.
    Search(form.SearchEdit(), QStringLiteral("=[距離] >= 10;夜"));
    EXPECT_EQ(Column(3), QStringList({"夜ラン 長め"}));
    // The search box keeps exactly what was typed.
    EXPECT_EQ(form.SearchEdit()->text(), QStringLiteral("=[距離] >= 10;夜"));
    Search(form.SearchEdit(), QStringLiteral("=[距離] >= 10"));
    // Without the text part, all three pass; 10 passes because the bound is >=, and 5 does not.
    EXPECT_EQ(Column(3), QStringList({"朝ラン", "朝の散歩道", "夜ラン 長め"}));

    // The user category must equal the box text exactly.
    form.SearchEdit()->clear();
    // The search box was emptied first, so only the chosen category decides the rows.
    ChooseCategory(form.CategoryCombo(), QStringLiteral("散歩"));
    // The title column is looked up by its caption, not by a fixed number.
    EXPECT_EQ(Column(Captions().indexOf(QStringLiteral("タイトル"))), QStringList({"公園"}));
    ChooseCategory(form.CategoryCombo(), QStringLiteral("散歩 "));
    EXPECT_EQ(Column(Captions().indexOf(QStringLiteral("タイトル"))), QStringList({"川辺"}));
}

TEST_F(ActFormTest, ABadFormulaIsToldAndTheWindowStaysWithTheFormulaAsTyped)
{
    auto &form = Open<TActCategoryForm>();
    form.SetCategoryInfoList(&FDiary.CategoryInfoList());
    form.CategoryCombo()->addItems({"ジョギング"});
    form.CategoryCombo()->setCurrentIndex(0);
    Show();
    // The answer is queued before the search, because the message it answers opens during the
    // search.
    Answers.Add(Click(QStringLiteral("OK")));
    Search(form.SearchEdit(), QStringLiteral("=[距離] >>= 10"));
    Answers.Verify();
    ASSERT_EQ(Answers.Texts.size(), 1);
    // What is wrong, in words.
    EXPECT_TRUE(Answers.Texts.at(0).contains(QStringLiteral("「>」の前には空白が要ります"))) << Answers.Texts.at(0).toStdString();
    EXPECT_TRUE(Answers.Texts.at(0).contains(QStringLiteral("文字目"))) << Answers.Texts.at(0).toStdString();
    // The window stays open, and the search box keeps the rejected formula so it can be corrected.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.SearchEdit()->text(), QStringLiteral("=[距離] >>= 10"));
}

TEST_F(ActFormTest, AFreshWindowThatFindsNothingShowsNoColumnsAndCopiesOnlyTheCaptionLine)
{
    auto &form = Open<TActCategoryForm>();
    form.SetCategoryInfoList(&FDiary.CategoryInfoList());
    form.CategoryCombo()->addItems({"読書"});
    form.CategoryCombo()->setCurrentIndex(0);
    Show();
    EXPECT_EQ(form.ListView()->topLevelItemCount(), 0);
    // With no rows the view has no columns either, so the copy holds only an empty caption line
    // ended by CR LF.
    EXPECT_EQ(form.ListView()->columnCount(), 0);
    EXPECT_EQ(form.CopyText(), QStringLiteral("\r\n"));
}

TEST_F(ActFormTest, HeadersSortTextAndNumbersAndTheSecondClickTurnsTheOrderRound)
{
    auto &form = Open<TActStringForm>();
    Show();
    // Column is the header that is clicked, ShownColumn the column read back (the titles), and
    // Ascending the order after the first click.
    struct Case
    {
        int Column;
        int ShownColumn;
        QStringList Ascending;
    } cases[] = {
        {2, 2, {"体重", "公園", "夜ラン", "夜ラン 長め", "川辺", "朝の散歩道", "朝ラン"}},
        // Numbers, not texts: 5 < 10 < 12.5 < 21 < 61.5 (the user actions count 1 each).
        {4, 2, {"公園", "川辺", "夜ラン", "朝の散歩道", "朝ラン", "夜ラン 長め", "体重"}},
        // Date and time together.
        {0, 2, {"朝ラン", "公園", "夜ラン", "朝の散歩道", "体重", "川辺", "夜ラン 長め"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Column);
        ClickHeader(c.Column);
        // Each case clicks a different column, so a coefficient of 1 here also shows that a new
        // column starts ascending even though the previous one was left descending.
        EXPECT_EQ(form.ColumnToSort(), c.Column);
        EXPECT_EQ(form.ColumnSortCoefficient(), 1);
        EXPECT_EQ(Column(c.ShownColumn), c.Ascending);
        ClickHeader(c.Column);
        EXPECT_EQ(form.ColumnSortCoefficient(), -1);
        QStringList descending = c.Ascending;
        std::reverse(descending.begin(), descending.end());
        // The two user actions both count 1: ascending puts 公園 before 川辺, and descending keeps
        // that pair in the same order at the end, so a plain reversal would be wrong here.
        if (c.Column == 4) {
            // Equal values keep their order when turned round.
            descending = QStringList({"体重", "夜ラン 長め", "朝ラン", "朝の散歩道", "夜ラン", "公園", "川辺"});
        }
        EXPECT_EQ(Column(c.ShownColumn), descending);
    }
}

TEST_F(ActFormTest, CopyAllGivesCaptionsAndRowsTabSeparatedWithCrLf)
{
    auto &form = Open<TActStringForm>();
    Show();
    Search(form.SearchEdit(), QStringLiteral("長め"));
    form.ListView()->setFocus();
    form.CopyAllAction()->trigger();
    // Cells are separated by tabs and every line, the last included, ends in CR LF; the record and
    // unit cells are taken from the row itself, and only the 21 in the record is checked below.
    const QString expected = QStringLiteral("日付\t時刻\tタイトル\tカテゴリ\t記録\t単位\r\n") +
                             QStringLiteral("2020/01/03\t21:00\t夜ラン 長め\tジョギング\t%1\t%2\r\n")
                                 .arg(form.ListView()->topLevelItem(0)->text(4), form.ListView()->topLevelItem(0)->text(5));
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(form.CopyAllAction()->text(), QStringLiteral("すべてをコピー(&A)"));
    EXPECT_EQ(form.CopyAllAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(form.ListView()->topLevelItem(0)->text(4).contains(QStringLiteral("21")));
}

TEST_F(ActFormTest, SelectingARowTellsTheMainWindowTheAction)
{
    auto &form = Open<TActStringForm>();
    Show();
    // Row 3 is 朝の散歩道; making it current must send exactly one message, carrying the action and no
    // link.
    form.ListView()->setCurrentItem(form.ListView()->topLevelItem(3));
    Drain();
    ASSERT_EQ(Sink.Messages.size(), 1);
    EXPECT_EQ(Sink.Messages.at(0).Msg, WM_SELECT_ACTION);
    EXPECT_EQ(Sink.Messages.at(0).Act->Title(), QStringLiteral("朝の散歩道"));
    EXPECT_EQ(Sink.Messages.at(0).Link, nullptr);
}

TEST_F(ActFormTest, FileLinkSearchMatchesNamesByPatternAndPathsByText)
{
    auto &form = Open<TActFileLinkForm>();
    Show();
    EXPECT_EQ(Column(2).size(), 7) << "an empty path lists every action";
    struct Case
    {
        const char *Text;
        QStringList Titles;
    } cases[] = {
        {"*.jpg", {"公園", "体重"}},
        {"b.JPG", {"体重"}},
        {"/PHOTOS/scale", {"体重"}},
        {"/photos/", {"公園", "体重"}},
        {"scale", {}},
        {"*.txt", {"体重"}},
    };
    // Patterns ignore case, so "*.jpg" finds park.JPG and b.jpg, and "b.JPG" finds b.jpg; a path
    // text also ignores case, so "/PHOTOS/scale" finds /photos/Scale/b.jpg, while "scale" alone
    // finds nothing even though it is part of a folder name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        Search(form.PathEdit(), QString::fromUtf8(c.Text));
        EXPECT_EQ(Column(2), c.Titles);
    }

    // A row selects the action and the link the text names.
    Search(form.PathEdit(), QStringLiteral("*.txt"));
    // The weight action links both b.jpg and weight.txt, and the message carries the one that
    // "*.txt" matched.
    form.ListView()->setCurrentItem(form.ListView()->topLevelItem(0));
    Drain();
    ASSERT_EQ(Sink.Messages.size(), 1);
    EXPECT_EQ(Sink.Messages.at(0).Msg, WM_SELECT_ACTION_LINK);
    ASSERT_NE(Sink.Messages.at(0).Link, nullptr);
    EXPECT_EQ(static_cast<TFileLink *>(Sink.Messages.at(0).Link)->Name(), QStringLiteral("weight.txt"));
}

TEST_F(ActFormTest, ThingSearchNeedsALinkAndKeepsTheActionsThatLinkIt)
{
    auto &form = Open<TActThingLinkForm>();
    form.SetThingList(&FDiary.ThingList());
    // SetThingList fills the box from the diary's things in their list order, before the window is
    // shown.
    EXPECT_EQ(form.LinkCombo()->count(), 2);
    EXPECT_EQ(form.LinkCombo()->itemText(0), QStringLiteral("カメラ"));
    Show();
    EXPECT_EQ(Column(2).size(), 7) << "with no link chosen every action is listed";

    // A search with no thing chosen shows this message instead of a list.
    Answers.Add(Click(QStringLiteral("OK")));
    QTest::mouseClick(form.SearchBtn(), Qt::LeftButton);
    Drain();
    Answers.Verify();
    EXPECT_EQ(Answers.Texts, QStringList({"リンクを選択してください"}));

    ChooseCategory(form.LinkCombo(), QStringLiteral("カメラ"));
    EXPECT_EQ(Column(2), QStringList({"公園", "川辺"}));
    // The text filter works within the chosen thing's actions, so 公園 drops out.
    Search(form.SearchEdit(), QStringLiteral("川"));
    EXPECT_EQ(Column(2), QStringList({"川辺"}));
    // The text "川" is still in force, and the bike is linked only by 川辺 anyway.
    ChooseCategory(form.LinkCombo(), QStringLiteral("自転車"));
    EXPECT_EQ(Column(2), QStringList({"川辺"}));

    form.ListView()->setCurrentItem(form.ListView()->topLevelItem(0));
    Drain();
    ASSERT_EQ(Sink.Messages.size(), 1);
    EXPECT_EQ(Sink.Messages.at(0).Msg, WM_SELECT_ACTION_LINK);
    // The link sent is the chosen bike, although 川辺 also links the camera.
    EXPECT_EQ(Sink.Messages.at(0).Link, Bike);
    EXPECT_EQ(Sink.Messages.at(0).Act->Title(), QStringLiteral("川辺"));
}
