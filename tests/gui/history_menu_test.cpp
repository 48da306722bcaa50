/*
 * Tests THistoryMenu, which keeps a list of recently used files and shows each one as an item in
 * the File menu between the fixed items and Exit. It also loads and saves that list in an ini
 * file. MakeFileMenu builds the File menu the history is attached to, and Captions flattens the
 * menu into texts. MenuWith gives the expected captions for a list of entries, so each test
 * compares the whole menu at once.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

#include "app/history_menu.h"
#include "model/errors.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

namespace {

// The File menu as the main window builds it: new, open, save, save as, separator, exit.
std::unique_ptr<QMenu> MakeFileMenu()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("ファイル(&F)"));
    for (const char *text : {"新規作成(&N)", "開く(&O)...", "上書き保存(&S)", "名前を付けて保存(&A)..."})
        menu->addAction(QString::fromUtf8(text));
    menu->addSeparator();
    menu->addAction(QStringLiteral("終了(&X)"));
    return menu;
}

// Captions of the menu, separators as "-".
QStringList Captions(const QMenu &menu)
{
    QStringList list;
    for (QAction *action : menu.actions())
        list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

QAction *ItemAt(const QMenu &menu, int index)
{
    return menu.actions().at(index);
}

// The ini file is written as UTF-16LE with a byte order mark. The ASSERT returns from this
// function early if the file cannot be opened.
void WriteIni(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    file.write(encoder(text));
}

const QStringList FixedHead = {QStringLiteral("新規作成(&N)"), QStringLiteral("開く(&O)..."), QStringLiteral("上書き保存(&S)"),
                               QStringLiteral("名前を付けて保存(&A)..."), QStringLiteral("-")};

// History items come after the fixed head, followed by a single separator. When there are no
// entries there is no extra separator, and Exit follows directly.
QStringList MenuWith(const QStringList &entries)
{
    QStringList list = FixedHead;
    list << entries;
    if (!entries.isEmpty())
        list << QStringLiteral("-");
    list << QStringLiteral("終了(&X)");
    return list;
}

} // namespace

TEST(HistoryMenu, ItemsSitBeforeExitFollowedByOneSeparator)
{
    auto menu = MakeFileMenu();
    THistoryMenu history;
    history.SetTargetMenuItem(menu.get());
    // The default limit is 10 entries.
    EXPECT_EQ(history.HistoryNum(), 10);
    EXPECT_EQ(Captions(*menu), MenuWith({}));
    history.Add(QStringLiteral("/home/u/diary/a.nvk"));
    history.Add(QStringLiteral("/home/u/b&c.nvk"));
    // An empty path adds nothing; the menu still shows two items.
    history.Add(QString());
    // Newest entries come first. Captions show only the file name, with & doubled so that it
    // appears literally and is not taken as a shortcut.
    EXPECT_EQ(Captions(*menu), MenuWith({QStringLiteral("b&&c.nvk"), QStringLiteral("a.nvk")}));
    // Paths are compared without regard to case. The same file moves to the top and keeps the
    // spelling it was first added with.
    history.Add(QStringLiteral("/HOME/U/DIARY/A.NVK"));
    EXPECT_EQ(Captions(*menu), MenuWith({QStringLiteral("a.nvk"), QStringLiteral("b&&c.nvk")}));
    // Removing a path that is not in the list changes nothing. Removal also ignores case.
    history.Remove(QStringLiteral("/home/u/other.nvk"));
    history.Remove(QStringLiteral("/home/u/B&C.nvk"));
    EXPECT_EQ(Captions(*menu), MenuWith({QStringLiteral("a.nvk")}));
    // A limit of 0 drops every entry.
    history.SetHistoryNum(0);
    EXPECT_EQ(Captions(*menu), MenuWith({}));
    history.SetHistoryNum(5);
    history.Add(QStringLiteral("/x.nvk"));
    history.Clear();
    EXPECT_EQ(Captions(*menu), MenuWith({}));
    EXPECT_EQ(history.HistoryList().Count(), 0);
}

TEST(HistoryMenu, LoadBuildsEveryStoredEntryAndSaveKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
    // The stored count says 3 but only HistoryFile0 exists. The file also holds unrelated keys,
    // which Save must keep.
    WriteIni(path, QStringLiteral("[Program]\r\nLeft=3\r\n[File]\r\nFileName=/a.nvk\r\nHistoryFileNum=3\r\n"
                                  "HistoryFile0=/home/u/日記.nvk\r\n"));
    auto menu = MakeFileMenu();
    THistoryMenu history;
    history.SetTargetMenuItem(menu.get());
    history.SetFileName(path);
    history.Load();
    // Load builds as many items as the stored count, and the missing entries show empty captions.
    EXPECT_EQ(Captions(*menu), MenuWith({QStringLiteral("日記.nvk"), QString(), QString()}));

    history.Add(QStringLiteral("/home/u/new.nvk"));
    // Saving to a folder that does not exist yet is expected to work: the loop below reads the
    // history back from it.
    history.SetFileName(dir.filePath(QStringLiteral("sub/Nuvik.ini")));
    history.Save();
    history.SetFileName(path);
    history.Save();

    TIniFile ini(path);
    ini.Load();
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Program"), QStringLiteral("Left"), 0), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("File"), QStringLiteral("FileName"), QString()), QStringLiteral("/a.nvk"));
    for (const QString &file : {path, dir.filePath(QStringLiteral("sub/Nuvik.ini"))}) {
        THistoryMenu back;
        back.SetFileName(file);
        back.Load();
        EXPECT_EQ(back.HistoryList().Items(), history.HistoryList().Items()) << file.toStdString();
    }
}

TEST(HistoryMenu, BadCountIsReportedWithAnEmptyHistory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
    WriteIni(path, QStringLiteral("[File]\r\nHistoryFileNum=many\r\nHistoryFile0=/a.nvk\r\n"));
    auto menu = MakeFileMenu();
    THistoryMenu history;
    history.SetTargetMenuItem(menu.get());
    history.SetFileName(path);
    // A count that is not a number throws EConvertError and leaves both the list and the menu
    // empty.
    EXPECT_THROW(history.Load(), EConvertError);
    EXPECT_EQ(history.HistoryList().Count(), 0);
    EXPECT_EQ(Captions(*menu), MenuWith({}));

    THistoryMenu missing;
    missing.SetFileName(dir.filePath(QStringLiteral("none.ini")));
    // A missing file loads without an error and gives an empty history.
    missing.Load();
    EXPECT_EQ(missing.HistoryList().Count(), 0);
}

TEST(HistoryMenu, PickingAnEntryCallsTheHandlerThenMovesItToTheTop)
{
    auto menu = MakeFileMenu();
    THistoryMenu history;
    history.SetTargetMenuItem(menu.get());
    for (const char *path : {"/d/one.nvk", "/d/two.nvk", "/d/three.nvk"})
        history.Add(QString::fromUtf8(path));
    QStringList picked;
    history.SetOnHistorySelected([&](const QString &fileName) {
        picked << fileName;
        // As the main window does after opening: add the file again, rebuilding the menu
        // while the picked item is still being handled.
        history.Add(fileName.toUpper());
    });
    // Items 0 to 3 are fixed and 4 is a separator. The entries three, two, one sit at 5, 6 and 7,
    // so item 7 is one.
    ItemAt(*menu, 7)->trigger();
    EXPECT_EQ(picked, QStringList({QStringLiteral("/d/one.nvk")}));
    EXPECT_EQ(Captions(*menu),
              MenuWith({QStringLiteral("one.nvk"), QStringLiteral("three.nvk"), QStringLiteral("two.nvk")}));
    // Runs pending deferred deletions, so that items dropped from the menu during the trigger are
    // freed before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A handler that drops the entry (the file could not be read) keeps it out.
    history.SetOnHistorySelected([&](const QString &fileName) { history.Remove(fileName); });
    // The order is now one, three, two, so item 6 is three.
    ItemAt(*menu, 6)->trigger();
    EXPECT_EQ(Captions(*menu), MenuWith({QStringLiteral("one.nvk"), QStringLiteral("two.nvk")}));

    // Without a handler the entry still moves up.
    history.SetOnHistorySelected(nullptr);
    // The order is now one, two, so item 6 is two.
    ItemAt(*menu, 6)->trigger();
    EXPECT_EQ(Captions(*menu), MenuWith({QStringLiteral("two.nvk"), QStringLiteral("one.nvk")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HistoryMenu, ForgetsADestroyedMenu)
{
    auto menu = MakeFileMenu();
    THistoryMenu history;
    history.SetTargetMenuItem(menu.get());
    history.Add(QStringLiteral("/d/a.nvk"));
    menu.reset();
    // Once the menu is destroyed the history no longer refers to it. Add and Remove still work on
    // the list alone.
    EXPECT_EQ(history.TargetMenuItem(), nullptr);
    history.Add(QStringLiteral("/d/b.nvk"));
    history.Remove(QStringLiteral("/d/a.nvk"));
    EXPECT_EQ(history.HistoryList().Items(), QStringList({QStringLiteral("/d/b.nvk")}));
}
