// The thing and person list dialogs: adding through the item dialog, removing, ordering, edits
// that reach the shared entry at once, and what OK and Cancel do with the document's list.
#include "dialog_answers.h"
#include "dialogs/thing_list_set_dialog.h"
#include "media/file_utils.h"
#include "model/link_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Types a name into the item dialog and closes it with OK.
TDialogAnswers::TAnswer EnterName(const char *Edit, const QString &Name)
{
    // Edit and Name are captured by value because the answer runs later, when the item dialog
    // opens.
    return [Edit, Name](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QLatin1String(Edit));
        ASSERT_NE(edit, nullptr) << Edit;
        edit->setText(Name);
        // Click returns an answer, which is called at once on the same dialog.
        Click(QStringLiteral("OK"))(w);
    };
}

class TThingListSetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"傘", "鞄", "時計"}) {
            auto *thing = new TThingLink;
            thing->SetName(QString::fromUtf8(name));
            Things.Add(thing);
        }
    }
    void TearDown() override { Things.FreeItems(); }
    // Takes ownership of D, so a test can open either the thing or the person list dialog.
    void Open(TThingListSetDialog *D)
    {
        Dialog.reset(D);
        Dialog->SetThingList(&Things);
        Dialog->show();
    }
    QStringList Titles(const TLinkDataList &List) const
    {
        QStringList titles;
        for (TLinkData *l : List)
            titles.append(l->Title());
        return titles;
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < Dialog->ListBox()->count(); ++i)
            lines.append(Dialog->ListBox()->item(i)->text());
        return lines;
    }
    void Select(int Row) { Dialog->ListBox()->setCurrentRow(Row); }
    void Press(const char *Name)
    {
        // A button may be an action or a tool button; an action of that name is tried first.
        if (auto *a = Dialog->findChild<QAction *>(QLatin1String(Name)))
            a->trigger();
        else
            Dialog->findChild<QToolButton *>(QLatin1String(Name))->click();
    }
    void Close(bool Ok)
    {
        Dialog->findChild<QPushButton *>(Ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"))->click();
    }

    TLinkDataList Things;
    TDialogAnswers Answers;
    std::unique_ptr<TThingListSetDialog> Dialog;
};

TEST_F(TThingListSetDialogTest, AddDeleteAndOrderReachTheListOnOk)
{
    Open(new TThingListSetDialog);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("物リスト設定"));
    TLinkData *watch = Things[2];
    Answers.Add(EnterName("NameEdit", QStringLiteral("帽子")));
    // 帽子 is appended as the fourth line; deleting row 1 drops 鞄, and moving row 2 up gives 傘, 帽子,
    // 時計.
    Press("AddBtn");
    Answers.Add(RejectDialog());
    Press("AddBtn"); // cancelled: nothing is added
    Select(1);
    Press("DeleteBtn");
    Select(2);
    Press("UpBtn");
    EXPECT_EQ(Lines(), (QStringList{"傘", "帽子", "時計"}));
    // The document's list stays as it was until OK.
    EXPECT_EQ(Titles(Things), (QStringList{"傘", "鞄", "時計"}));
    Close(true);
    EXPECT_EQ(Titles(Things), (QStringList{"傘", "帽子", "時計"}));
    // OK reorders the same objects: 時計 is still the original entry.
    EXPECT_EQ(Things[2], watch);
    ASSERT_EQ(Dialog->DeleteList().size(), 1);
    EXPECT_EQ(Dialog->DeleteList()[0]->Title(), QStringLiteral("鞄"));
    // The deleted entry is handed back in DeleteList and is no longer in the document's list.
    EXPECT_EQ(Things.IndexOf(Dialog->DeleteList()[0]), -1);
}

TEST_F(TThingListSetDialogTest, CancelKeepsTheListButEditsStay)
{
    Open(new TThingListSetDialog);
    Answers.Add(EnterName("NameEdit", QStringLiteral("帽子")));
    Press("AddBtn");
    Select(0);
    Press("DeleteBtn");
    // An edit goes into the shared entry at once, whatever the list dialog's own result.
    Select(1);
    Answers.Add(EnterName("NameEdit", QStringLiteral("腕時計")));
    // The signal is emitted directly, so the edit runs without placing the mouse on a row.
    emit Dialog->ListBox()->itemDoubleClicked(Dialog->ListBox()->item(1));
    EXPECT_EQ(Lines(), (QStringList{"鞄", "腕時計", "帽子"}));
    Close(false);
    // Cancel drops the added and deleted lines, but the rename of 時計 has already reached the
    // entry.
    EXPECT_EQ(Titles(Things), (QStringList{"傘", "鞄", "腕時計"}));
    // The new entry is freed with the dialog (the sanitizer run would report a leak).
    Dialog.reset();
    EXPECT_EQ(Things.Count(), 3);
}

TEST_F(TThingListSetDialogTest, RemovedEntriesLiveUntilTheDialogGoesAndTakeTheirThumbnail)
{
    QTemporaryDir folder;
    // A thumbnail the program made, in its thumbnail folder: only such a file is deleted.
    const TViewFileFolderScope viewFolder(folder.path());
    const QString thumbnail = MakeUniqueFileName(folder.path(), QStringLiteral(".jpg"));
    QFile file(thumbnail);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    static_cast<TThingLink *>(Things[0])->SetViewFileName(thumbnail);
    Open(new TThingListSetDialog);
    Select(0);
    Press("DeleteBtn");
    Close(true);
    ASSERT_EQ(Dialog->DeleteList().size(), 1);
    EXPECT_EQ(Dialog->DeleteList()[0]->Title(), QStringLiteral("傘"));
    // While the entry sits in DeleteList its thumbnail remains; it goes when the dialog is
    // destroyed.
    EXPECT_TRUE(QFile::exists(thumbnail));
    Dialog.reset();
    EXPECT_FALSE(QFile::exists(thumbnail));
    EXPECT_EQ(Titles(Things), (QStringList{"鞄", "時計"}));
}

TEST_F(TThingListSetDialogTest, PersonListAddsPersons)
{
    // Starts from a single person instead of the three things.
    Things.FreeItems();
    auto *person = new TPersonLink;
    person->SetLastName(QStringLiteral("山田"));
    Things.Add(person);
    Open(new TPersonListSetDialog);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("人リスト設定"));
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("山田")});
    // The person item dialog is given only a first name, so the new entry's title is 次郎.
    Answers.Add(EnterName("FirstNameEdit", QStringLiteral("次郎")));
    Press("AddBtn");
    Close(true);
    ASSERT_EQ(Things.Count(), 2);
    EXPECT_NE(dynamic_cast<TPersonLink *>(Things[1]), nullptr);
    EXPECT_EQ(Things[1]->Title(), QStringLiteral("次郎"));
}

} // namespace
