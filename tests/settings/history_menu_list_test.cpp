/*
 * Tests THistoryMenuList, a most-recent-first list of file paths. Appending past the maximum of 10
 * drops the oldest entry. A re-added path is matched without regard to case and moves to the top
 * in its first spelling. LoadFrom replaces the whole list with what the [File] section's
 * HistoryFileNum count and HistoryFileN keys hold. The tests build their paths with Paths and
 * their settings text with IniOf.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "model/errors.h"
#include "settings/history_menu_list.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

namespace {

// Builds the inclusive range of paths, e.g. Paths(2, 4) gives file2, file3 and file4; the list is
// empty when from exceeds to.
QStringList Paths(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("/d/file%1.nvk").arg(i);
    return list;
}

// Loads the text as UTF-8 bytes, so tests can write settings as plain string literals.
TIniFile IniOf(const QString &text)
{
    TIniFile ini;
    ini.LoadFromBytes(text.toUtf8());
    return ini;
}

} // namespace

TEST(HistoryMenuList, EleventhEntryDropsTheOldest)
{
    THistoryMenuList list;
    EXPECT_EQ(list.Max(), 10);
    for (const QString &path : Paths(1, 11))
        list.Append(path);
    // Eleven appends of file1 to file11 keep only the last ten, newest first, so the list runs
    // from file11 down to file2.
    QStringList expected = Paths(2, 11);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(list.Items(), expected);
}

TEST(HistoryMenuList, ReAddedEntryMovesUpKeepingItsSpelling)
{
    THistoryMenuList list;
    for (const QString &path : Paths(1, 3))
        list.Append(path);
    // Case is ignored in matching, so this moves the existing first entry to the front and keeps
    // its stored lower-case spelling.
    list.Append(QStringLiteral("/D/FILE1.NVK"));
    EXPECT_EQ(list.Items(), QStringList({QStringLiteral("/d/file1.nvk"), QStringLiteral("/d/file3.nvk"),
                                         QStringLiteral("/d/file2.nvk")}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("/D/File3.nvk")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/d/other.nvk")), -1);
    // Lowering the maximum trims from the old end and keeps only the newest entry, so index 1 is
    // then out of range.
    list.SetMax(1);
    EXPECT_EQ(list.Items(), QStringList({QStringLiteral("/d/file1.nvk")}));
    EXPECT_THROW(list.Delete(1), EListError);
}

TEST(HistoryMenuList, LoadsAsStored)
{
    struct Case { const char *name; const char *text; QStringList expected; };
    const Case cases[] = {
        {"count beyond the keys gives empty entries", "[File]\nHistoryFileNum=3\nHistoryFile0=/a.nvk\n",
         {QStringLiteral("/a.nvk"), QString(), QString()}},
        {"keys beyond the count ignored, duplicates kept",
         "[File]\nHistoryFileNum=2\nHistoryFile0=/a.nvk\nHistoryFile1=/A.nvk\nHistoryFile2=/c.nvk\n",
         {QStringLiteral("/a.nvk"), QStringLiteral("/A.nvk")}},
        {"no keys", "[Program]\nLeft=1\n", {}},
        {"damaged count bounded by the maximum", "[File]\nHistoryFileNum=2000000000\n", QStringList(10, QString())},
    };
    for (const Case &c : cases) {
        THistoryMenuList list;
        // The stale entry shows that loading replaces the list rather than adding to it, in every
        // case including the one with no keys.
        list.Append(QStringLiteral("/old.nvk"));
        list.LoadFrom(IniOf(QString::fromUtf8(c.text)));
        EXPECT_EQ(list.Items(), c.expected) << c.name;
    }
}

TEST(HistoryMenuList, CountThatIsNoNumberFailsAndLeavesTheListEmpty)
{
    THistoryMenuList list;
    list.Append(QStringLiteral("/old.nvk"));
    // The bad count throws before any entry is read, and the list it was about to replace is
    // already cleared.
    EXPECT_THROW(list.LoadFrom(IniOf(QStringLiteral("[File]\nHistoryFileNum=$3\nHistoryFile0=/a.nvk\n"))), EConvertError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(HistoryMenuList, ShrunkListLeavesOldKeysButLoadsOnlyTheCount)
{
    TIniFile ini;
    THistoryMenuList list;
    for (const QString &path : Paths(1, 5))
        list.Append(path);
    list.SaveTo(ini);
    list.Delete(0);
    list.Delete(0);
    // The second save writes a smaller count over the first but does not delete HistoryFile3 and
    // HistoryFile4.
    list.SaveTo(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("File"), QStringLiteral("HistoryFileNum"), QString()), QStringLiteral("3"));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("File"), QStringLiteral("HistoryFile3")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("File"), QStringLiteral("HistoryFile4")));
    THistoryMenuList back;
    back.LoadFrom(ini);
    // Loading reads only as many keys as the count says, so the leftover keys do not come back.
    EXPECT_EQ(back.Items(), list.Items());
}
