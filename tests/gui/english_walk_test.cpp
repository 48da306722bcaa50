// Under English, no text the program shows holds Japanese unless it is the user's own data:
// the main window with its menus, tool bars and child windows, every dialog its commands open,
// and every kind's action dialog and settings dialog.
#include "app/main_form.h"
#include "app/program_language.h"
#include "dialogs/category_set_dialog.h"
#include "dialogs/record_dialog.h"
#include "dialogs/record_dialogs.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <QDockWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

bool HasJapanese(const QString &Text)
{
    static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return japanese.match(Text).hasMatch();
}

class TJapaneseFinder
{
public:
    // Texts of the diary: the user's own, allowed wherever they are shown.
    QStringList UserTexts;
    // What was found, as "where: text".
    QStringList Found;
    // Texts looked at that held anything, and the windows walked.
    int Checked = 0;
    int Windows = 0;

    void Check(const QString &Where, const QString &Text)
    {
        if (!Text.isEmpty())
            ++Checked;
        QString rest = Text;
        for (const QString &user : UserTexts)
            if (!user.isEmpty())
                rest.remove(user);
        if (HasJapanese(rest))
            Found << Where + QStringLiteral(": ") + Text;
    }

    void CheckAction(const QString &Where, QAction *Action, std::set<QObject *> &Seen)
    {
        if (!Seen.insert(Action).second)
            return;
        const QString where = Where + QLatin1Char('/') + Action->objectName();
        Check(where + QStringLiteral(" text"), Action->text());
        Check(where + QStringLiteral(" tip"), Action->toolTip());
        Check(where + QStringLiteral(" status tip"), Action->statusTip());
        if (QMenu *menu = Action->menu())
            CheckWidget(menu, Seen);
    }

    // Root and every widget in it, shown or not (the pages behind tabs, windows docked away).
    void CheckWidget(QWidget *Root, std::set<QObject *> &Seen)
    {
        QList<QWidget *> widgets = Root->findChildren<QWidget *>();
        widgets.prepend(Root);
        for (QWidget *w : widgets) {
            if (!Seen.insert(w).second)
                continue;
            const QString where = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
            if (w->isWindow() || qobject_cast<QDockWidget *>(w))
                Check(where + QStringLiteral(" title"), w->windowTitle());
            Check(where + QStringLiteral(" tip"), w->toolTip());
            if (auto *label = qobject_cast<QLabel *>(w))
                Check(where, label->text());
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                Check(where, button->text());
            if (auto *group = qobject_cast<QGroupBox *>(w))
                Check(where, group->title());
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                Check(where + QStringLiteral(" placeholder"), edit->placeholderText());
            if (auto *tabs = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < tabs->count(); ++i) {
                    Check(where + QStringLiteral(" tab"), tabs->tabText(i));
                    Check(where + QStringLiteral(" tab tip"), tabs->tabToolTip(i));
                }
            if (auto *combo = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < combo->count(); ++i)
                    Check(where + QStringLiteral(" item"), combo->itemText(i));
            if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
                if (QTreeWidgetItem *header = tree->headerItem())
                    for (int c = 0; c < header->columnCount(); ++c)
                        Check(where + QStringLiteral(" column"), header->text(c));
            }
            if (auto *table = qobject_cast<QTableWidget *>(w))
                for (int c = 0; c < table->columnCount(); ++c)
                    if (QTableWidgetItem *item = table->horizontalHeaderItem(c))
                        Check(where + QStringLiteral(" column"), item->text());
            if (auto *bar = qobject_cast<QMenuBar *>(w))
                for (QAction *a : bar->actions())
                    CheckAction(where, a, Seen);
            for (QAction *a : w->actions())
                CheckAction(where, a, Seen);
        }
    }

    void CheckWindow(QWidget *Root)
    {
        ++Windows;
        std::set<QObject *> seen;
        CheckWidget(Root, seen);
    }
};

class TEnglishWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Language = std::make_unique<TProgramLanguage>(*qApp, TProgramLanguage::QtTranslationsFolder(), QStringLiteral("en"));
        ASSERT_TRUE(Language->IsProgramTranslated());
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        TMainFormOptions options;
        options.Arguments = {Sample};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        // The user's own texts of the diary.
        for (TDayData *day : Form->Document().DayDataList()) {
            Finder.UserTexts << day->Memo() << day->Weather();
            for (TActData *act : *day->ActDataList())
                Finder.UserTexts << act->Title() << act->UserCategory() << act->Place()->Title() << act->Memo()
                                 << act->Weather();
        }
        for (const TLinkDataList *links : {&Form->Document().ThingList(), &Form->Document().PersonList(),
                                           &Form->Document().FileList()})
            for (TLinkData *link : *links)
                Finder.UserTexts << link->Title();
        Finder.UserTexts.removeDuplicates();
        // Longer texts first, so that a part of one never hides the rest of it.
        std::sort(Finder.UserTexts.begin(), Finder.UserTexts.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }
    void TearDown() override
    {
        Form->SetChange(false);
        Form->close();
        Drain();
        Form.reset();
        Language.reset();
    }

    // Runs an action; every modal dialog it opens (and any it opens in turn) is checked and
    // closed, and so is every new window it opens.
    void RunAndCheck(QAction *Action)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        std::set<QWidget *> handled;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || handled.count(modal))
                return;
            handled.insert(modal);
            Finder.CheckWindow(modal);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer.start();
        Action->trigger();
        Drain();
        // A dialog that opened late.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 30000));
        timer.stop();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible()) {
                Finder.CheckWindow(w);
                w->close();
            }
        Drain();
    }

    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TProgramLanguage> Language;
    std::unique_ptr<TMainForm> Form;
    TJapaneseFinder Finder;
};

} // namespace

TEST_F(TEnglishWalkTest, MainWindowAndEveryDialogSpeakEnglish)
{
    // The child windows shown (all but the map, whose web engine is not needed for its texts).
    QMenuBar *bar = Form->menuBar();
    ASSERT_NE(bar, nullptr);
    Finder.CheckWindow(Form.get());

    // Every command of the menus that opens a dialog or window, with an action selected.
    const std::set<QString> skipped = {
        QStringLiteral("FileExitAction"), QStringLiteral("FileSaveAction"), QStringLiteral("FullScreenAction"),
        QStringLiteral("PasteAction"),    QStringLiteral("SortByTimeAction"), QStringLiteral("DeleteActAction"),
        QStringLiteral("FileNewAction"),  QStringLiteral("SearchDownAction"), QStringLiteral("SearchUpAction"),
    };
    QList<QAction *> actions;
    for (QAction *menu : bar->actions())
        if (menu->menu())
            for (QAction *a : menu->menu()->actions())
                if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && !skipped.count(a->objectName()) &&
                    !a->isCheckable())
                    actions << a;
    ASSERT_GT(actions.size(), 10);
    auto *list = Form->findChild<QTreeWidget *>(QStringLiteral("ActListView"));
    for (QAction *a : actions) {
        SCOPED_TRACE(a->objectName().toStdString());
        if (list && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        if (a->isEnabled())
            RunAndCheck(a);
    }
    // The commands of the action panel.
    for (const char *name : {"AddActAction", "EditActAction", "ChangeCategoryAction", "ActCategorySetAction", "DeleteDayAction"}) {
        SCOPED_TRACE(name);
        if (list && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        if (auto *a = Form->findChild<QAction *>(QLatin1String(name)); a && a->isEnabled())
            RunAndCheck(a);
    }
    // The graph windows and the others, now shown.
    Finder.CheckWindow(Form.get());
    // The walk reached the dialogs: the main window twice, and a window or dialog for most
    // commands.
    EXPECT_GE(Finder.Windows, 15);
    EXPECT_GE(Finder.Checked, 500);
    EXPECT_TRUE(Finder.Found.isEmpty()) << Finder.Found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TEnglishWalkTest, EveryKindsDialogsSpeakEnglish)
{
    for (int code = 0; code < CategoryCount; ++code) {
        SCOPED_TRACE(code);
        std::unique_ptr<TRecordDialog> record(CreateRecordDialog(Form.get(), code));
        Finder.CheckWindow(record.get());
        std::unique_ptr<TCategorySetDialog> settings(CreateCategorySetDialog(Form.get(), code));
        Finder.CheckWindow(settings.get());
    }
    EXPECT_TRUE(Finder.Found.isEmpty()) << Finder.Found.join(QLatin1Char('\n')).toStdString();
}

// The kind of each link (a file, a thing, a person) is stored in Japanese and shown in English.
TEST_F(TEnglishWalkTest, LinkKindsOfAnActionShowInEnglish)
{
    const TActData *act = nullptr;
    for (const TDayData *day : Form->Document().DayDataList())
        for (const TActData *a : *day->ActDataList())
            if (!act && a->Category() == ctJogging && !a->LinkDataList()->IsEmpty())
                act = a;
    ASSERT_NE(act, nullptr);
    std::unique_ptr<TRecordDialog> dialog(CreateRecordDialog(Form.get(), ctJogging));
    dialog->SetCategoryInfo(Form->Document().CategoryInfo(ctJogging));
    dialog->SetFileList(Form->Document().FileList());
    dialog->SetDayDataList(&Form->Document().DayDataList());
    dialog->SetActData(*act);
    auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), act->LinkDataList()->Count());
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->text(1), QStringLiteral("Files"));
}
