// Every control a person can reach with the keyboard has a name assistive technology can say,
// read through Qt's accessibility interface: in the main window with its child windows, in every
// dialog its commands open, and in every kind's action and settings dialog. The graphs give
// their data as text.
#include "app/main_form.h"
#include "dialogs/category_set_dialog.h"
#include "dialogs/record_dialog.h"
#include "dialogs/record_dialogs.h"
#include "model/category.h"
#include "sample_diary.h"
#include "support/test_support.h"
#include "widgets/accessible_names.h"
#include "widgets/plot.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {
// Collects, across every window it is given, the keyboard-reachable controls whose accessible name
// is empty; Unnamed holds one "window / class object" line per such control, and the two counters
// let the test require that the walk really reached many windows and controls, so an empty walk
// cannot pass.
class TNameFinder
{
public:
    QStringList Unnamed;
    int Checked = 0;
    int Windows = 0;

    void CheckWindow(QWidget *Root)
    {
        ++Windows;
        // findChildren searches the whole tree by default, so controls inside frames, docks and
        // tab pages are found; the window itself is put first so it is judged like any child.
        QList<QWidget *> widgets = Root->findChildren<QWidget *>();
        widgets.prepend(Root);
        for (QWidget *w : widgets) {
            // What Tab reaches: shown, enabled or not, taking the focus by the keyboard, and no
            // part of a control that hands its focus on (the edit inside a spin box).
            if (!w->isVisibleTo(Root) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            // Together with the focusProxy test above, this leaves out both a control that passes
            // its focus to a child and that child, so neither a spin box nor its inner edit is
            // counted.
            if (w->parentWidget() && w->parentWidget()->focusProxy() == w)
                continue;
            ++Checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
            // A widget with no accessible interface gets an empty name, and trimming makes a name
            // of only spaces count as missing.
            const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
            // Each miss becomes a line such as "W / QLineEdit E" for a QLineEdit named E in a
            // window named W; an object without a name leaves its part blank.
            if (name.isEmpty())
                Unnamed << QStringLiteral("%1 / %2 %3").arg(Root->objectName(), QString::fromLatin1(w->metaObject()->className()), w->objectName());
        }
    }
};

// Each test opens a copy of the sample diary in a temporary folder, with the program and app-data
// folders also pointed there, so the sample itself is never the opened file.
class AccessibilityWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        // A failed copy is a fatal failure in SetUp, so the test body does not run.
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        TMainFormOptions options;
        options.Arguments = {Sample};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
    }
    void TearDown() override
    {
        Form->SetChange(false);
        Form->close();
        Drain();
        // The window is destroyed here, after its close has been drained, and not later when the
        // fixture goes.
        Form.reset();
    }

    // Runs an action; every modal dialog it opens is checked and closed, and so is every new
    // window.
    void RunAndCheck(QAction *Action)
    {
        // Records the windows open before the action, so the ones it leaves open can be told apart
        // afterwards.
        const QWidgetList before = QApplication::topLevelWidgets();
        std::set<QWidget *> handled;
        // trigger() does not return while a modal dialog it opened runs its own event loop, so the
        // check must come from a timer, whose ticks that loop serves; every 20 ms it looks at the
        // active modal widget.
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // A dialog already checked and dismissed may still be the active modal one on the next
            // tick, and the set keeps it from being checked twice; a second dialog opened from the
            // first becomes the active one and is taken on a later tick.
            if (!modal || handled.count(modal))
                return;
            handled.insert(modal);
            Finder.CheckWindow(modal);
            // reject() ends a QDialog's exec() as Cancel would; any other modal widget is closed
            // instead.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer.start();
        Action->trigger();
        Drain();
        // Allows up to 30 s for modal windows opened after trigger() returned, which the
        // still-running timer also checks and dismisses.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 30000));
        timer.stop();
        // Windows that appeared without being modal are checked and closed too; hidden ones are
        // left alone.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible()) {
                Finder.CheckWindow(w);
                w->close();
            }
        Drain();
    }

    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
    TNameFinder Finder;
};
}

TEST_F(AccessibilityWalkTest, EveryFocusableControlOfEveryWindowAndDialogHasAName)
{
    // Every dock except the one named here is shown first, so its controls are visible to the main
    // window and get counted.
    for (QDockWidget *dock : Form->findChildren<QDockWidget *>())
        if (dock->objectName() != QLatin1String("GoogleMapForm"))
            dock->show();
    Drain();
    Finder.CheckWindow(Form.get());

    // Commands listed here by object name are never run by the walk.
    const std::set<QString> skipped = {
        QStringLiteral("FileExitAction"), QStringLiteral("FileSaveAction"), QStringLiteral("FullScreenAction"),
        QStringLiteral("PasteAction"),    QStringLiteral("SortByTimeAction"), QStringLiteral("DeleteActAction"),
        QStringLiteral("FileNewAction"),  QStringLiteral("SearchDownAction"), QStringLiteral("SearchUpAction"),
    };
    QList<QAction *> actions;
    // Only the items directly under each menu-bar menu are taken; separators, submenu entries,
    // checkable toggles and unnamed actions are passed over, and each action's name labels its
    // failures through SCOPED_TRACE.
    for (QAction *menu : Form->menuBar()->actions())
        if (menu->menu())
            for (QAction *a : menu->menu()->actions())
                if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && !skipped.count(a->objectName()) && !a->isCheckable())
                    actions << a;
    // A floor on the number of commands, so a menu bar that yields almost nothing fails rather
    // than passing on an empty walk.
    ASSERT_GT(actions.size(), 10);
    auto *list = Form->findChild<QTreeWidget *>(QStringLiteral("ActListView"));
    for (QAction *a : actions) {
        SCOPED_TRACE(a->objectName().toStdString());
        // The first row of the act list is selected again before every command, so each command
        // starts from a selected row whatever the one before it did.
        if (list && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        // QAction::trigger does nothing on a disabled action, so those actions are skipped.
        if (a->isEnabled())
            RunAndCheck(a);
    }
    // These four are run by name after the menu walk, whether or not the walk reached them; one
    // that is missing or disabled is skipped.
    for (const char *name : {"AddActAction", "EditActAction", "ChangeCategoryAction", "ActCategorySetAction"}) {
        SCOPED_TRACE(name);
        if (list && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        if (auto *a = Form->findChild<QAction *>(QLatin1String(name)); a && a->isEnabled())
            RunAndCheck(a);
    }
    // Every kind's record and settings dialogs are built directly and shown modeless, so no timer
    // is needed; each is hidden before its unique_ptr deletes it.
    for (int code = 0; code < CategoryCount; ++code) {
        std::unique_ptr<TRecordDialog> record(CreateRecordDialog(Form.get(), code));
        record->show();
        Finder.CheckWindow(record.get());
        record->hide();
        std::unique_ptr<TCategorySetDialog> settings(CreateCategorySetDialog(Form.get(), code));
        settings->show();
        Finder.CheckWindow(settings.get());
        settings->hide();
    }
    // These lower bounds apply to the walk itself, so that an empty Unnamed list means something.
    EXPECT_GE(Finder.Windows, 40);
    EXPECT_GE(Finder.Checked, 300);
    // The same dialog reached from several commands reports the same lines, and each is kept only
    // once.
    Finder.Unnamed.removeDuplicates();
    EXPECT_TRUE(Finder.Unnamed.isEmpty()) << Finder.Unnamed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AccessibilityWalkTest, GraphsGiveTheirDataAsText)
{
    for (QDockWidget *dock : Form->findChildren<QDockWidget *>())
        if (dock->objectName() != QLatin1String("GoogleMapForm"))
            dock->show();
    Drain();
    const QList<TPlot *> plots = Form->findChildren<TPlot *>();
    ASSERT_GE(plots.size(), 4);
    int described = 0;
    for (TPlot *plot : plots) {
        // Each plot is redrawn at once before its accessible text is read.
        plot->replot(QCustomPlot::rpImmediateRefresh);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(plot);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
        const QString description = face->text(QAccessible::Description);
        // The description must be exactly the plot's own DataText, not merely some text.
        EXPECT_EQ(description, plot->DataText());
        // A description that holds any digit counts as one that gives values.
        if (description.contains(QRegularExpression(QStringLiteral("\\d"))))
            ++described;
    }
    // The graphs of the sample's jogging show values: their text says them, with the dates.
    EXPECT_GE(described, 3);
}

// Builds a small form by hand and checks the names that TAccessibleNames::Apply leaves or gives to
// a field with a buddy label, a field beside a plain label in the grid, an icon-only button with a
// default action, and a field that is already named.
TEST(AccessibleNames, IconButtonsAndFieldsAreNamedFromTheirActionAndLabel)
{
    QWidget window;
    auto *layout = new QGridLayout(&window);
    auto *label = new QLabel(QStringLiteral("場所(&P)："), &window);
    auto *place = new QLineEdit(&window);
    label->setBuddy(place);
    layout->addWidget(label, 0, 0);
    layout->addWidget(place, 0, 1);
    // This label has no buddy, so only its place beside the memo field in the grid ties the two
    // together.
    layout->addWidget(new QLabel(QStringLiteral("メモ"), &window), 1, 0);
    auto *memo = new QPlainTextEdit(&window);
    layout->addWidget(memo, 1, 1);
    auto *action = new QAction(QStringLiteral("追加(&A)..."), &window);
    // A 16x16 pixmap gives the action an icon, and the icon-only style keeps the action's text off
    // the button.
    action->setIcon(QIcon(QPixmap(16, 16)));
    auto *tool = new QToolButton(&window);
    tool->setDefaultAction(action);
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(tool, 2, 0);
    auto *named = new QLineEdit(&window);
    named->setAccessibleName(QStringLiteral("given"));
    layout->addWidget(named, 2, 1);
    TAccessibleNames::Apply(&window);
    // Qt names a buddy's field and an action's button itself (keeping the "(P)" of the caption);
    // a field beside a plain label gets the label's text.
    EXPECT_TRUE(TAccessibleNames::NameOf(place).startsWith(QStringLiteral("場所"))) << TAccessibleNames::NameOf(place).toStdString();
    EXPECT_EQ(TAccessibleNames::NameOf(memo), QStringLiteral("メモ"));
    EXPECT_TRUE(TAccessibleNames::NameOf(tool).startsWith(QStringLiteral("追加"))) << TAccessibleNames::NameOf(tool).toStdString();
    // A name set beforehand is kept by Apply, even though this field sits in the grid next to the
    // tool button.
    EXPECT_EQ(TAccessibleNames::NameOf(named), QStringLiteral("given"));
}
