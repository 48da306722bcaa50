// The thing/person pick list: which entries a kind is offered, preselection, single and
// multiple choice, the photo beside the list, and OK without a choice.
#include "dialog_answers.h"
#include "dialogs/photo_view.h"
#include "dialogs/thing_list_select_dialog.h"
#include "model/category.h"
#include "model/link_data.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Five things and one person share one list. Members are destroyed in reverse order, so Dialog
// goes before Things, after TearDown has freed the entries.
class TThingListSelectDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty category: the entry is offered for every kind, as the first test shows.
        Add(QStringLiteral("傘"), QString());
        // The category text splits on ';' into whole names, so these shoes are offered for both
        // jogging and bicycle.
        Add(QStringLiteral("ランニングシューズ"), QStringLiteral("ジョギング;自転車"));
        Add(QStringLiteral("文庫本カバー"), QStringLiteral("本"));
        Add(QStringLiteral("ヘルメット"), QStringLiteral("自転車"));
        // Names are compared whole: "ジョギ" is no kind, and blanks are part of a name.
        Add(QStringLiteral("手袋"), QStringLiteral("ジョギ; 自転車"));
        // The person has no category, so it is offered for every kind, listed last under last and
        // first name joined.
        Person = new TPersonLink;
        Person->SetLastName(QStringLiteral("山田"));
        Person->SetFirstName(QStringLiteral("花子"));
        Things.Add(Person);
    }
    // FreeItems deletes every entry, the person included.
    void TearDown() override { Things.FreeItems(); }
    TThingLink *Add(const QString &Name, const QString &Category)
    {
        auto *thing = new TThingLink;
        thing->SetName(Name);
        thing->SetCategory(Category);
        Things.Add(thing);
        return thing;
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < Dialog.ListBox()->count(); ++i)
            lines.append(Dialog.ListBox()->item(i)->text());
        return lines;
    }
    void ClickLine(int Row, Qt::KeyboardModifiers Keys = Qt::NoModifier)
    {
        QListWidget *list = Dialog.ListBox();
        // Clicks the centre of the row in the viewport, so selection goes through the list's own
        // mouse handling and a held Ctrl applies.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Keys, list->visualItemRect(list->item(Row)).center());
    }
    void ClickOk() { Dialog.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click(); }

    TLinkDataList Things;
    TPersonLink *Person = nullptr;
    TDialogAnswers Answers;
    TThingListSelectDialog Dialog;
};

TEST_F(TThingListSelectDialogTest, OffersTheEntriesOfTheKindAndThoseForEveryKind)
{
    const struct
    {
        int Kind;
        QStringList Lines;
    } cases[] = {
        {ctJogging, {"傘", "ランニングシューズ", "山田花子"}},
        {ctBicycle, {"傘", "ランニングシューズ", "ヘルメット", "山田花子"}},
        {ctBook, {"傘", "文庫本カバー", "山田花子"}},
        {ctWalking, {"傘", "山田花子"}},
        {ctUserCategory, {"傘", "山田花子"}},
    };
    Dialog.SetThingList(&Things);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        // The same dialog is prepared again for each kind; the lines are rebuilt and nothing
        // starts selected.
        Dialog.SetCategory(c.Kind);
        Dialog.Prepare();
        EXPECT_EQ(Lines(), c.Lines);
        EXPECT_EQ(Dialog.GetSelCount(), 0);
    }
}

TEST_F(TThingListSelectDialogTest, PresetEntryIsSelectedByItsCodeIgnoringCase)
{
    // Index 3 is ヘルメット in the order SetUp adds the entries.
    TThingLink *helmet = static_cast<TThingLink *>(Things[3]);
    TThingLink preset;
    // Only the code is copied, lower-cased, so the preset is matched by code ignoring case and
    // GetThingLink returns the list's own entry.
    preset.SetGuidCode(helmet->GuidCode().toLower());
    Dialog.SetThingList(&Things);
    Dialog.SetCategory(ctBicycle);
    Dialog.SetThingLink(&preset);
    Dialog.show();
    EXPECT_EQ(Dialog.GetSelCount(), 1);
    // Row 2 of the bicycle lines 傘, ランニングシューズ, ヘルメット, 山田花子.
    EXPECT_TRUE(Dialog.GetSelected(2));
    EXPECT_EQ(Dialog.GetThingLink(), helmet);
    ClickOk();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
}

TEST_F(TThingListSelectDialogTest, OkWithoutAChoiceAsksForOneAndStaysOpen)
{
    Dialog.SetThingList(&Things);
    Dialog.SetCategory(ctJogging);
    Dialog.show();
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk();
    EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("リストを選択してください")});
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Dialog.GetThingLink(), nullptr);
}

TEST_F(TThingListSelectDialogTest, MultipleChoiceGivesTheEntriesInListOrder)
{
    Dialog.SetThingList(&Things);
    Dialog.SetCategory(ctBicycle);
    Dialog.SetMultiSelect(true);
    Dialog.show();
    // Rows clicked as 3, 0, 2 still come back in list order: 傘, ヘルメット, 山田花子.
    ClickLine(3);
    ClickLine(0, Qt::ControlModifier);
    ClickLine(2, Qt::ControlModifier);
    EXPECT_EQ(Dialog.GetSelCount(), 3);
    EXPECT_TRUE(Dialog.GetSelected(0));
    EXPECT_FALSE(Dialog.GetSelected(1));
    // Rows outside the list give false.
    EXPECT_FALSE(Dialog.GetSelected(-1));
    EXPECT_FALSE(Dialog.GetSelected(4));
    const QList<TThingLink *> chosen = Dialog.SelectedLinks();
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen[0]->Title(), QStringLiteral("傘"));
    EXPECT_EQ(chosen[1]->Title(), QStringLiteral("ヘルメット"));
    EXPECT_EQ(chosen[2], Person);
    ClickOk();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
}

TEST_F(TThingListSelectDialogTest, SingleChoiceKeepsOneLine)
{
    Dialog.SetThingList(&Things);
    Dialog.SetCategory(ctBicycle);
    Dialog.show();
    ClickLine(0);
    // In single choice a Ctrl-click replaces the selection instead of adding to it.
    ClickLine(2, Qt::ControlModifier);
    EXPECT_EQ(Dialog.GetSelCount(), 1);
    EXPECT_EQ(Dialog.GetThingLink()->Title(), QStringLiteral("ヘルメット"));
}

TEST_F(TThingListSelectDialogTest, PictureShowsThePhotoOfTheClickedEntryTurned)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("helmet.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo));
    auto *helmet = static_cast<TThingLink *>(Things[3]);
    helmet->SetPhotoFileName(photo);
    // 40x20 turned by 90 shows as 20x40.
    helmet->SetPhotoRotate(90);
    Dialog.SetThingList(&Things);
    Dialog.SetCategory(ctBicycle);
    Dialog.show();
    // Nothing is shown before a click, and clicking 傘, which has no photo, clears the view.
    EXPECT_TRUE(Dialog.PhotoView()->Picture().isNull());
    ClickLine(2);
    EXPECT_EQ(Dialog.PhotoView()->Picture().size(), QSize(20, 40));
    ClickLine(0);
    EXPECT_TRUE(Dialog.PhotoView()->Picture().isNull());
}

} // namespace
