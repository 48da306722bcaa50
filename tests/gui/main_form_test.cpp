// The main window as a person meets it: caption, menus, child windows and window messages.
#include "widgets/docking_form.h"
#include "app/main_form.h"
#include "widgets/messages.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/diary.h"
#include "settings/app_data.h"
#include "app/program_language.h"
#include "support/test_support.h"
#include "window_title.h"
#include "message_spy.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMap>
#include <QRegularExpression>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TMainFormTest : public ::testing::Test
{
protected:
    // Test mode makes QStandardPaths use separate test locations, so runs do not read or write the
    // user's real standard folders.
    void SetUp() override { QStandardPaths::setTestModeEnabled(true); }

    // Start builds a form with the given arguments and folders in the temporary directory, shows
    // it and processes events; assigning to Form destroys any earlier form first, and the returned
    // reference lasts until Form is reset.
    TMainForm &Start(const QStringList &args = {})
    {
        TMainFormOptions options;
        options.Arguments = args;
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        QApplication::processEvents();
        return *Form;
    }

    // Returns null when no action has that name; callers use the result directly.
    QAction *Action(const char *name) const { return Form->findChild<QAction *>(QString::fromLatin1(name)); }

    // Captions of a menu's visible entries; separators as "-".
    QStringList MenuTexts(const char *menuName) const
    {
        // Hidden actions are skipped and separators become "-", so the lists below compare only
        // what a person sees.
        QStringList texts;
        for (QAction *a : Form->findChild<QMenu *>(QString::fromLatin1(menuName))->actions())
            if (a->isVisible())
                texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    // Folder is declared before Form, so it is destroyed after the form.
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Form;
};

// Records the window messages a widget receives.
} // namespace

TEST_F(TMainFormTest, StartsWithTheTitleAndTheMenusAPersonSees)
{
    TMainForm &form = Start();
    // With no diary given, the caption is the program name alone and nothing is marked changed.
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク"));
    EXPECT_FALSE(form.IsChange());
    QStringList top;
    // Top-level menu captions are read in menu-bar order, so the expectation fixes their order
    // too.
    for (QAction *a : form.menuBar()->actions())
        top.append(a->text());
    EXPECT_EQ(top, (QStringList{"ファイル(&F)", "編集(&E)", "検索(&S)", "表示(&V)", "ツール(&T)", "設定(&O)", "ヘルプ(&H)"}));
    // Nothing to undo yet: the two commands say only what they are.
    EXPECT_EQ(MenuTexts("EditMenu"), (QStringList{"元に戻す(&U)", "やり直し(&R)"}));
    EXPECT_FALSE(Action("UndoAction")->isEnabled());
    EXPECT_FALSE(Action("RedoAction")->isEnabled());
    EXPECT_EQ(MenuTexts("SearchMenu"),
              (QStringList{"文字列検索(&S)", "カテゴリ検索(&C)", "物検索(&T)", "人検索(&P)"}));
    EXPECT_EQ(MenuTexts("ViewMenu"),
              (QStringList{"日グラフ(&D)", "月グラフ(&M)", "年グラフ(&Y)", "グラフ(2データ)(&2)", "-", "リンク(&F)",
                           "リンクプレビュー(&P)", "リンク速度グラフ(&S)", "-", "地図(&G)", "-", "カレンダー(&C)",
                           "集計(&T)", "記録(&R)", "この日(&O)", "-", "全画面表示"}));
    EXPECT_EQ(MenuTexts("ToolMenu"), (QStringList{"ファイルリンクパス名置換(&R)...", "-",
                                                  "リンクの縮小ファイル作成(&T)...", "-"}));
    EXPECT_EQ(MenuTexts("SettingsMenu"),
              (QStringList{"カテゴリ設定(&C)...", "物リスト設定(&T)...", "人リスト設定(&P)...", "-",
                           "地図初期表示設定(&M)..."}));
    // Help has only commands that lead somewhere.
    EXPECT_EQ(MenuTexts("HelpMenu"), (QStringList{"ヘルプ(&H)", "-", "バージョン情報(&A)"}));
    // Each command's primary shortcut, which QAction::shortcut() returns; the extra Redo binding
    // is checked separately through shortcuts().
    struct
    {
        const char *Action;
        QKeySequence Key;
    } const shortcuts[] = {
        {"FileNewAction", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"FileOpenAction", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"FileSaveAction", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SearchTextAction", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"FullScreenAction", QKeySequence(Qt::Key_F11)},
        {"MakeThumbnailAction", QKeySequence(Qt::CTRL | Qt::Key_F10)},
        {"DeleteThumbnailAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10)},
        {"CategorySettingsAction", QKeySequence(Qt::Key_F8)},
        {"HelpAction", QKeySequence(Qt::Key_F1)},
        {"UndoAction", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"RedoAction", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"AddDayAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {"AddActAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
    };
    // The action's name is streamed with each failure so the mismatch can be found.
    for (const auto &s : shortcuts)
        EXPECT_EQ(Action(s.Action)->shortcut(), s.Key) << s.Action;
    EXPECT_TRUE(Action("RedoAction")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    // The weather controls are hidden; the add and edit commands wait for the record dialog.
    EXPECT_FALSE(form.findChild<QWidget *>("WeatherCombo")->isVisible());
    EXPECT_FALSE(form.findChild<QWidget *>("AdvertisementPanel")->isVisible());
    // Adding and editing an action are disabled until the record dialog exists.
    EXPECT_FALSE(Action("AddActAction")->isEnabled());
    EXPECT_FALSE(Action("EditActAction")->isEnabled());
}

// Alt and a letter opens one menu, and within a menu a letter chooses one command.
TEST_F(TMainFormTest, NoTwoMenusAndNoTwoCommandsOfAMenuShareALetter)
{
    TMainForm &form = Start();
    // QKeySequence::mnemonic turns the "&" letter of a caption into its Alt sequence, so
    // "ファイル(&F)" gives "Alt+F" and a caption without "&" gives an empty string.
    auto letter = [](const QString &Text) { return QKeySequence::mnemonic(Text).toString(); };
    QMap<QString, QString> menus;
    for (QAction *menu : form.menuBar()->actions()) {
        const QString key = letter(menu->text());
        // A top menu without a letter stops the test, since it could not be opened from the
        // keyboard.
        ASSERT_FALSE(key.isEmpty()) << menu->text().toStdString();
        // Letters are keyed to menu captions, so a clash names both menus.
        EXPECT_FALSE(menus.contains(key)) << menu->text().toStdString() << " and " << menus.value(key).toStdString();
        menus.insert(key, menu->text());
        // The command map is rebuilt per menu, since the same letter may appear in different
        // menus.
        QMap<QString, QString> commands;
        for (QAction *a : menu->menu()->actions()) {
            // Hidden entries, separators and captions without a letter, such as the full-screen
            // command, cannot clash and are skipped.
            if (!a->isVisible() || a->isSeparator() || letter(a->text()).isEmpty())
                continue;
            EXPECT_FALSE(commands.contains(letter(a->text())))
                << a->text().toStdString() << " and " << commands.value(letter(a->text())).toStdString();
            commands.insert(letter(a->text()), a->text());
        }
    }
}

TEST_F(TMainFormTest, ChildWindowsHaveTheirNamesAndCaptionsAndToggleFromTheViewMenu)
{
    TMainForm &form = Start();
    QStringList names, captions;
    // The docking windows are read in list order, so names and captions are checked as ordered
    // pairs.
    for (TDockingForm *child : form.DockingFormList()) {
        names.append(child->objectName());
        captions.append(child->windowTitle());
    }
    EXPECT_EQ(names, (QStringList{"GraphForm", "MonthGraphForm", "YearGraphForm", "MultiGraphForm", "LinkForm",
                                  "LinkPreviewForm", "GoogleMapForm", "SpeedForm", "CalendarForm", "TotalsForm",
                                  "RecordsForm", "OnThisDayForm"}));
    EXPECT_EQ(captions, (QStringList{"日グラフ", "月グラフ", "年グラフ", "グラフ（2データ）", "リンク",
                                     "リンクプレビュー", "地図", "速度グラフ", "カレンダー", "集計", "記録", "この日"}));
    // The map waits hidden in its place: chosen, it comes up there, docked as the speed graph's
    // tab, never as a window of its own.
    TDockingForm *map = form.DockingForm("GoogleMapForm");
    QAction *toggle = Action("GoogleMapFormAction");
    ASSERT_FALSE(map->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    // Each trigger toggles the map; events are processed so the show or hide has taken effect
    // before checking.
    toggle->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->isFloating());
    // tabifiedDockWidgets lists the docks sharing the map's tab group, which must include the
    // speed graph.
    EXPECT_TRUE(form.tabifiedDockWidgets(map).contains(form.DockingForm("SpeedForm")));
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(toggle->isChecked());
}

// Each case names a message, whether the jogging kind's settings are altered first, whether the
// diary should be marked, and whether every child should receive the message.
TEST_F(TMainFormTest, ChangeMessagesMarkTheDiaryAndReachTheChildWindows)
{
    // The links' own messages follow changes the undo history holds already; a data change
    // is a change of category settings made in a window, which becomes a step when the
    // settings really changed.
    struct
    {
        const char *Name;
        int Msg;
        bool ChangeSettings;
        bool Marks;
        bool PassedOn;
    } const cases[] = {
        {"data changed", WM_DATA_CHANGED, true, true, true},
        {"data changed, settings as they were", WM_DATA_CHANGED, false, false, true},
        {"links changed", WM_LINKS_CHANGED, false, false, true},
        {"GPS range changed", WM_GPS_RANGE_CHANGED, false, true, true},
        {"links reordered", WM_LINKS_REORDERED, false, false, false},
        {"modified", WM_MODIFIED, false, true, false},
    };
    TMainForm &form = Start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts unmarked with a fresh spy filtering every docking window.
        form.SetChange(false);
        TMessageSpy spy;
        for (TDockingForm *child : form.DockingFormList())
            child->installEventFilter(&spy);
        if (c.ChangeSettings) {
            // Flipping the weather flag makes the jogging settings differ from before; the
            // "settings as they were" case leaves them alone and is passed on without marking.
            TCategoryInfo *info = form.Document().CategoryInfo(ctJogging);
            info->SetIsWeather(!info->IsWeather());
        }
        // The message is posted; it is not handled until events run, so right after posting the
        // diary is still unmarked.
        PostWindowMessage(&form, c.Msg);
        EXPECT_FALSE(form.IsChange()); // posted, not sent
        Drain();
        EXPECT_EQ(form.IsChange(), c.Marks);
        // When passed on, each docking window gets exactly one message, so the spy counts as many
        // messages as there are windows.
        EXPECT_EQ(spy.Messages.size(), c.PassedOn ? form.DockingFormList().size() : 0);
        // Filters are removed before the spy goes out of scope at the end of the iteration.
        for (TDockingForm *child : form.DockingFormList())
            child->removeEventFilter(&spy);
    }
}

TEST_F(TMainFormTest, SwitchesSelectTheDataFolderAndNeverShowTheAdvertisement)
{
    // The switch makes the form use the app-data folder from the options; the other switch keeps
    // the advertisement hidden.
    TMainForm &form = Start({QStringLiteral("/appdatafolder"), QStringLiteral("-AD")});
    EXPECT_TRUE(form.IsAppDataFolder());
    // The folder is created when missing and the settings file lives there.
    EXPECT_EQ(form.AppDataFolder(), Folder.filePath(QStringLiteral("appdata")));
    EXPECT_TRUE(QDir(form.AppDataFolder()).exists());
    // The settings file path must lie under that folder.
    EXPECT_TRUE(form.AppData().GetIniFileName().startsWith(form.AppDataFolder()));
    EXPECT_FALSE(form.findChild<QWidget *>("AdvertisementPanel")->isVisible());
}

TEST_F(TMainFormTest, FullScreenHidesTheMenuAndToolPanelAndComesBack)
{
    TMainForm &form = Start();
    // Two toggles make a round trip: menu and tool panel hide, then come back.
    form.ToggleFullScreen();
    QApplication::processEvents();
    EXPECT_TRUE(form.IsFullScreenDisplay());
    EXPECT_FALSE(form.menuBar()->isVisible());
    EXPECT_FALSE(form.findChild<QWidget *>("ToolPanel")->isVisible());
    form.ToggleFullScreen();
    QApplication::processEvents();
    EXPECT_FALSE(form.IsFullScreenDisplay());
    EXPECT_TRUE(form.menuBar()->isVisible());
    EXPECT_TRUE(form.findChild<QWidget *>("ToolPanel")->isVisible());
}

TEST_F(TMainFormTest, EveryMenuShortcutStillWorksInFullScreen)
{
    TMainForm &form = Start();
    form.ToggleFullScreen();
    // Window shortcuts reach only the active window, so the test waits up to 30 s for activation.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));
    ASSERT_FALSE(form.menuBar()->isVisible());
    // Every command of every menu that has a shortcut; what the command does is not the point
    // here, so it is cut off and the command enabled.
    QList<QAction *> commands;
    // Menu commands with a shortcut are collected whether shown or not, while the menu bar itself
    // is hidden.
    for (QAction *menu : form.menuBar()->actions())
        for (QAction *a : menu->menu()->actions())
            if (!a->shortcut().isEmpty())
                commands.append(a);
    // At least eight commands are required so that an empty collection cannot pass unnoticed.
    ASSERT_GE(commands.size(), 8);
    for (QAction *a : commands) {
        SCOPED_TRACE(a->objectName().toStdString());
        // Every handler of the command is cut off and the command enabled, so disabled commands
        // such as Undo still count and no real work runs.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        a->setEnabled(true);
        int triggered = 0;
        // The counter is connected with the form as context and disconnected through that context
        // after the check; each key sequence must trigger exactly once.
        QObject::connect(a, &QAction::triggered, &form, [&triggered] { ++triggered; });
        QTest::keySequence(&form, a->shortcut());
        QApplication::processEvents();
        EXPECT_EQ(triggered, 1) << a->shortcut().toString().toStdString();
        QObject::disconnect(a, &QAction::triggered, &form, nullptr);
    }
    // No shortcut may leave full screen, so the mode still holds after all of them.
    EXPECT_TRUE(form.IsFullScreenDisplay());
}

TEST_F(TMainFormTest, DraggingADockSiteSeparatorChangesTheLayout)
{
    // A fixed size gives both dock sites room for the drags.
    TMainForm &form = Start();
    form.resize(1000, 800);
    QApplication::processEvents();
    QWidget *centre = form.centralWidget();
    TDockingForm *graph = form.DockingForm("GraphForm"); // right site
    TDockingForm *link = form.DockingForm("LinkForm");   // bottom site
    ASSERT_TRUE(graph->isVisible() && !graph->isFloating());
    ASSERT_TRUE(link->isVisible() && !link->isFloating());
    // The separators lie in the gaps between the day pane and the sites.
    const struct
    {
        const char *Name;
        QPoint From, To;
        std::function<int()> Size;
    } cases[] = {
        {"right site", QPoint((centre->geometry().right() + graph->geometry().left()) / 2, graph->geometry().center().y()),
         QPoint(-60, 0), [graph] { return graph->width(); }},
        {"bottom site", QPoint(link->geometry().center().x(), (centre->geometry().bottom() + link->geometry().top()) / 2),
         QPoint(0, -40), [link] { return link->height(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        form.SetChange(false);
        const int before = c.Size();
        QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, c.From);
        // The drag goes in four steps; for an offset of -60 the mouse is at -15, -30, -45 and -60,
        // with events processed between so the layout follows.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(&form, c.From + c.To * step / 4);
            QApplication::processEvents();
        }
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, c.From + c.To);
        Drain();
        // ASSERT ends the test when the drag missed, since the change check would then mean
        // nothing.
        ASSERT_NE(c.Size(), before) << "the drag did not move the separator";
        EXPECT_TRUE(form.IsChange());
    }
    // A click that moves nothing changes nothing.
    form.SetChange(false);
    // The gap is computed again from the layout after the drags, so the click lands on the moved
    // separator.
    const QPoint gap((centre->geometry().right() + graph->geometry().left()) / 2, graph->geometry().center().y());
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, gap);
    Drain();
    EXPECT_FALSE(form.IsChange());
}

TEST_F(TMainFormTest, LastColumnsFillTheirListsAndTheMemoTakesWhatTheDateLeaves)
{
    TMainForm &form = Start();
    auto *days = form.findChild<QTreeWidget *>("DayListView");
    auto *acts = form.findChild<QTreeWidget *>("ActListView");
    auto *splitter = form.findChild<QSplitter *>("LeftSplitter");
    // total sums every column width of a list.
    const auto total = [](QTreeWidget *list) {
        int sum = 0;
        for (int c = 0; c < list->columnCount(); ++c)
            sum += list->columnWidth(c);
        return sum;
    };
    const struct
    {
        const char *Name;
        QSize Window;
        int Left;
    } cases[] = {
        {"designed size, narrowest day list", QSize(942, 785), 165},
        {"wide window, wide day list", QSize(1400, 1000), 420},
        {"back to smaller", QSize(1000, 700), 170},
    };
    // The right site as narrow as it goes, so that the lists have the room the cases count on.
    form.resizeDocks({form.DockingForm("GraphForm")}, {300}, Qt::Horizontal);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        form.resize(c.Window);
        QApplication::processEvents();
        // The left pane gets the case's width and the right pane what remains of the splitter.
        splitter->setSizes({c.Left, splitter->width() - c.Left});
        Drain();
        // The first day column stays 80 wide, and the columns of both lists add up exactly to
        // their viewports, so the last column fills the rest.
        EXPECT_EQ(days->columnWidth(0), 80);
        EXPECT_EQ(total(days), days->viewport()->width());
        EXPECT_EQ(total(acts), acts->viewport()->width());
    }

    // A widened title column comes back at the next start; the time column, wide when the
    // window was, does not hold a smaller window wide.
    form.resize(1400, 1000);
    Drain();
    acts->setColumnWidth(0, 150);
    Form.reset();
    TMainForm &again = Start();
    acts = again.findChild<QTreeWidget *>("ActListView");
    again.resize(1000, 700);
    again.resizeDocks({again.DockingForm("GraphForm")}, {300}, Qt::Horizontal);
    Drain();
    // After the restart the title column is still 150, while the columns still sum to the smaller
    // viewport.
    EXPECT_EQ(acts->columnWidth(0), 150);
    EXPECT_EQ(total(acts), acts->viewport()->width());
}

TEST_F(TMainFormTest, HelpShowsTheGuideThatComesWithTheProgram)
{
    TMainForm &form = Start();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));
    // F1 is sent as a key press, which needs the window active, hence the wait above.
    QTest::keyClick(&form, Qt::Key_F1);
    Drain();
    // The help window is a non-modal dialog found by object name among the form's children.
    auto *help = form.findChild<QDialog *>(QStringLiteral("HelpForm"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("ヘルプ"));
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    // The user's guide in Japanese, rendered: its headings are headings, not markup, it is not
    // the developers' README, and every picture it shows comes with the program.
    const QString text = browser->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("使い方ガイド"))) << text.left(200).toStdString();
    for (const char *topic : {"日記を書く", "グラフ", "地図と速度グラフ", "検索", "ファイルの登録",
                              "保存・バックアップ・復旧", "コマンドライン"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    // No "## " in the rendered text means markdown headings were rendered rather than shown as
    // markup.
    EXPECT_FALSE(text.contains(QStringLiteral("## ")));
    for (const char *developers : {"Fuzzing", "Building by hand", "cmake"})
        EXPECT_FALSE(text.contains(QLatin1String(developers), Qt::CaseInsensitive)) << developers;
    QFile guide(QStringLiteral(":/help/guide/ja/index.md"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(guide.readAll());
    // The pattern matches a markdown picture and captures its target: "![x](a.png)" gives "a.png".
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    int pictures = 0;
    // pictures counts each match found in the guide's source.
    for (auto match = picture.globalMatch(source); match.hasNext(); ++pictures) {
        const QString name = match.next().captured(1);
        // A non-null image resource means the browser loaded that picture.
        EXPECT_FALSE(browser->document()->resource(QTextDocument::ImageResource, QUrl(name)).isNull())
            << name.toStdString();
    }
    EXPECT_GE(pictures, 5);
    // A screenshot of the help window is saved only when the environment variable names a folder.
    if (const QString folder = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR"); !folder.isEmpty())
        help->grab().save(QDir(folder).filePath(QStringLiteral("help.png")));

    // Asking again brings the same window back instead of opening another.
    help->close();
    // After closing, the command shows the same window again, and only one HelpForm child exists.
    Action("HelpAction")->trigger();
    Drain();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(form.findChildren<QDialog *>(QStringLiteral("HelpForm")).size(), 1);
}

// F1 opens the guide of the language the program speaks, with the pictures of that language:
// the English guide shows the English pictures (docs/*.png), the Japanese one the Japanese
// pictures (docs/ja/*.png).
TEST_F(TMainFormTest, HelpShowsTheGuideInTheProgramsLanguage)
{
    // Each case gives the language, window caption, the guide's heading, the other language's
    // heading that must not appear, four topics and whether pictures come from the Japanese
    // folder.
    struct TCase {
        const char *Language, *Title, *Heading, *OtherHeading;
        const char *Topics[4];
        bool JapanesePictures;
    };
    const TCase cases[] = {
        {"en", "Help", "User's Guide", "使い方ガイド",
         {"Writing in the diary", "Map and speed graph", "Saving, backups and recovery", "Command line"}, false},
        {"ja", "ヘルプ", "使い方ガイド", "User's Guide", {"日記を書く", "地図と速度グラフ", "保存・バックアップ・復旧", "コマンドライン"}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Language);
        // The language object lives through this iteration, so the form started below is built
        // while it exists.
        const TProgramLanguage language(*qApp, TProgramLanguage::QtTranslationsFolder(), QString::fromLatin1(c.Language));
        TMainForm &form = Start();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));
        QTest::keyClick(&form, Qt::Key_F1);
        Drain();
        auto *help = form.findChild<QDialog *>(QStringLiteral("HelpForm"));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QString::fromUtf8(c.Title));
        auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
        ASSERT_NE(browser, nullptr);
        const QString text = browser->toPlainText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Heading))) << text.left(200).toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.OtherHeading)));
        for (const char *topic : c.Topics)
            EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
        EXPECT_FALSE(text.contains(QStringLiteral("## ")));

        // Every picture the guide names is there, in the guide's language.
        const QUrl source = browser->source();
        EXPECT_EQ(source.path(), QStringLiteral("/help/guide/%1/index.md").arg(QString::fromLatin1(c.Language)));
        // Prefixing ':' turns the browser's source path into a resource path.
        QFile guide(QLatin1Char(':') + source.path());
        ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
        static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
        int pictures = 0;
        for (auto match = picture.globalMatch(QString::fromUtf8(guide.readAll())); match.hasNext(); ++pictures) {
            const QString name = match.next().captured(1);
            // Picture names are resolved against the guide's source; from
            // "/help/guide/ja/index.md" a name such as "../../ja/x.png" gives "/help/ja/x.png".
            const QString path = source.resolved(QUrl(name)).path();
            EXPECT_EQ(path.startsWith(QStringLiteral("/help/ja/")), c.JapanesePictures) << path.toStdString();
            EXPECT_TRUE(QFile::exists(QLatin1Char(':') + path)) << path.toStdString();
            EXPECT_FALSE(browser->document()->resource(QTextDocument::ImageResource, QUrl(name)).isNull())
                << name.toStdString();
        }
        EXPECT_GE(pictures, 7);
        // The flag is cleared and the form destroyed before the next language starts a fresh one.
        form.SetChange(false);
        Form.reset();
    }
}
