// The category list dialog and its grouped add list: adding, removing and ordering kinds, the
// kinds' settings edited on a working copy, and OK versus Cancel.
#include "dialog_answers.h"
#include "dialogs/category_add_dialog.h"
#include "dialogs/category_list_set_dialog.h"
#include "dialogs/category_set_dialog.h"
#include "model/category.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Checks the named kinds in the add list and presses OK.
TDialogAnswers::TAnswer CheckKinds(const QStringList &Names)
{
    // The answer is a function of the open dialog, and it captures Names by value so it outlives
    // the call that built it.
    return [Names](QWidget *w) {
        auto *list = w->findChild<QTreeWidget *>(QStringLiteral("ListView"));
        ASSERT_NE(list, nullptr);
        for (const QString &name : Names) {
            // Kinds sit under group lines, so the search goes down the tree, and each name must
            // occur exactly once.
            const QList<QTreeWidgetItem *> found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            // A click on the line turns its check, as the user does.
            list->scrollToItem(found.first());
            // itemClicked is emitted directly, with no mouse event, so the dialog's own click
            // handler turns the check.
            emit list->itemClicked(found.first(), 0);
        }
        Click(QStringLiteral("OK"))(w);
    };
}

// Gives the dialog a document list of three kinds (jogging, book, weight) and a settings object
// for every kind; Originals keeps the settings pointers so a test can check that OK updates the
// same objects and does not replace them.
class TCategoryListSetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (TCategoryType code : {ctJogging, ctBook, ctWeight})
            Categories.Add(new TCategoryData(code));
        for (int code = 0; code < CategoryCount; ++code) {
            TCategoryInfo *info = CreateCategoryInfo(code);
            info->SetCategory(static_cast<TCategoryType>(code));
            Infos.Add(info);
            Originals.append(info);
        }
        Dialog.SetCategoryList(&Categories);
        Dialog.SetCategoryInfoList(&Infos);
        Dialog.show();
    }
    void TearDown() override
    {
        // The category data are plain pointers that the test deletes here, and the settings
        // objects are freed through FreeAll.
        for (TCategoryData *d : Categories)
            delete d;
        Infos.FreeAll();
    }
    // Codes reads the document's list and Lines the dialog's, so a test can see what has been
    // applied and what is only pending.
    QList<int> Codes() const
    {
        QList<int> codes;
        for (TCategoryData *d : Categories)
            codes.append(d->Category());
        return codes;
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < Dialog.ListBox()->count(); ++i)
            lines.append(Dialog.ListBox()->item(i)->text());
        return lines;
    }
    void Select(int Row) { Dialog.ListBox()->setCurrentRow(Row); }
    // The control is looked up by object name, first as an action and then as a tool button.
    void Press(const char *Name)
    {
        if (auto *a = Dialog.findChild<QAction *>(QLatin1String(Name)))
            a->trigger();
        else
            Dialog.findChild<QToolButton *>(QLatin1String(Name))->click();
    }
    void ClickOk() { Dialog.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click(); }
    void ClickCancel() { Dialog.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click(); }

    TCategoryList Categories;
    TCategoryInfoList Infos;
    QList<TCategoryInfo *> Originals;
    TDialogAnswers Answers;
    TCategoryListSetDialog Dialog;
};

TEST_F(TCategoryListSetDialogTest, AddRemoveAndOrderTakeEffectOnOk)
{
    EXPECT_EQ(Lines(), (QStringList{"ジョギング", "本", "体重"}));
    Answers.Add(CheckKinds({QStringLiteral("血圧"), QStringLiteral("ユーザー")}));
    Press("AddBtn");
    EXPECT_EQ(Lines(), (QStringList{"ジョギング", "本", "体重", "血圧", "ユーザー"}));
    // Starting from [ジョギング, 本, 体重, 血圧, ユーザー]: deleting row 0 leaves [本, 体重, 血圧, ユーザー]; Up on row 2
    // gives [本, 血圧, 体重, ユーザー] with the selection following to row 1; a second Up puts 血圧 first;
    // and Down on row 1 swaps 本 and 体重.
    Select(0);
    Press("DeleteBtn");
    Select(2);
    Press("UpBtn");
    EXPECT_EQ(Dialog.ListBox()->currentRow(), 1);
    Press("UpBtn");
    Press("UpBtn"); // at the top: nothing happens
    Select(1);
    Press("DownBtn");
    Select(3);
    Press("DownBtn"); // at the end: nothing happens
    EXPECT_EQ(Lines(), (QStringList{"血圧", "体重", "本", "ユーザー"}));
    // Nothing reaches the document before OK.
    EXPECT_EQ(Codes(), (QList<int>{ctJogging, ctBook, ctWeight}));
    ClickOk();
    // OK writes the dialog's order into the document as kind codes.
    EXPECT_EQ(Codes(), (QList<int>{ctBloodPressure, ctWeight, ctBook, ctUserCategory}));
}

TEST_F(TCategoryListSetDialogTest, CancelLeavesListAndSettingsAlone)
{
    Select(1);
    Press("DeleteBtn");
    Select(0);
    // The settings dialog that EditBtn opens for row 0, jogging, gets its weather box checked and
    // is closed with OK.
    Answers.Add([](QWidget *w) {
        w->findChild<QCheckBox *>(QStringLiteral("WeatherCheck"))->setChecked(true);
        Click(QStringLiteral("OK"))(w);
    });
    Press("EditBtn");
    // The edit lands on the dialog's working copy only.
    EXPECT_TRUE(Dialog.TempCategoryInfoList().GetCategoryItems(ctJogging)->IsWeather());
    ClickCancel();
    // Cancel drops both the deletion and the edited setting.
    EXPECT_EQ(Codes(), (QList<int>{ctJogging, ctBook, ctWeight}));
    EXPECT_FALSE(Infos.GetCategoryItems(ctJogging)->IsWeather());
}

TEST_F(TCategoryListSetDialogTest, EditedSettingsAreTakenOverOnOkIntoTheSameObjects)
{
    Select(2);
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("カテゴリ設定 - 体重"));
        w->findChild<QCheckBox *>(QStringLiteral("WeatherCheck"))->setChecked(true);
        w->findChild<QLineEdit *>(QStringLiteral("Tani1Edit"))->setText(QStringLiteral("lb"));
        Click(QStringLiteral("OK"))(w);
    });
    // A double click opens the same settings dialog as EditBtn, titled with the kind's name.
    emit Dialog.ListBox()->itemDoubleClicked(Dialog.ListBox()->item(2));
    // The working copy has it, the document not yet.
    EXPECT_TRUE(Dialog.TempCategoryInfoList().GetCategoryItems(ctWeight)->IsWeather());
    EXPECT_FALSE(Infos.GetCategoryItems(ctWeight)->IsWeather());
    ClickOk();
    TCategoryInfo *weight = Infos.GetCategoryItems(ctWeight);
    EXPECT_TRUE(weight->IsWeather());
    // Tani index 1 holds the unit typed into Tani1Edit.
    EXPECT_EQ(weight->Tani.value(1), QStringLiteral("lb"));
    // Windows that hold a settings object keep a live one.
    EXPECT_EQ(QList<TCategoryInfo *>(Infos.Items()), Originals);
}

TEST_F(TCategoryListSetDialogTest, EditAndDeleteWithoutASelectionDoNothing)
{
    // With no current row, edit, delete and up find nothing to act on.
    Dialog.ListBox()->clearSelection();
    Dialog.ListBox()->setCurrentRow(-1);
    Press("EditBtn");
    Press("DeleteBtn");
    Press("UpBtn");
    EXPECT_EQ(Lines(), (QStringList{"ジョギング", "本", "体重"}));
}

TEST(TCategoryAddDialogTest, OffersTheMissingKindsInTheirGroups)
{
    TDialogAnswers answers;
    TCategoryAddDialog dialog;
    // Names already listed are left out of what the dialog offers.
    dialog.SetListedNames({QStringLiteral("ジョギング"), QStringLiteral("ウォーキング"), QStringLiteral("水泳"),
                           QStringLiteral("自転車"), QStringLiteral("飲食店")});
    dialog.show();
    QTreeWidget *list = dialog.ListView();
    QStringList groups;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        groups.append(list->topLevelItem(i)->text(0));
    // The groups come in a fixed order, and OfferedNames lists the remaining kinds in that group
    // order.
    EXPECT_EQ(groups, (QStringList{"評価", "趣味", "マネー", "飲食", "交通", "健康", "観光・出張", "コンピュータ", "その他"}));
    EXPECT_EQ(dialog.OfferedNames(), (QStringList{"本", "釣り", "買い物", "スイーツ", "交通機関", "体重", "カロリー",
                                                  "血圧", "観光", "旅館・ホテル", "ファイル", "ユーザー"}));
    // Nothing starts checked.
    EXPECT_TRUE(dialog.CheckedNames().isEmpty());
}

TEST(TCategoryAddDialogTest, EveryKindListedLeavesAnEmptyListAndSaysSo)
{
    TDialogAnswers answers;
    // The answer is queued before the dialog is shown, because showing it leads to the message.
    answers.Add(Click(QStringLiteral("OK")));
    TCategoryAddDialog dialog;
    dialog.SetListedNames(CategoryNameList());
    dialog.show();
    // The message is waited for, up to 30 s, rather than expected at once after show().
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return !answers.Texts.isEmpty(); }, 30000));
    EXPECT_EQ(answers.Texts, QStringList{QStringLiteral("すでにすべてのカテゴリが登録されています")});
    // After the message the dialog stays open with an empty tree.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ListView()->topLevelItemCount(), 0);
}

} // namespace
