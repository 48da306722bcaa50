// Hostile settings files: truncated text, invalid encodings, huge counts, huge lines and
// many sections. Reading never fails: every setting comes out as the file's value or the
// default, and nothing grows without bound.
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <functional>

#include "settings/app_data.h"
#include "settings/history_menu_list.h"
#include "settings/ini_file.h"

namespace {

// Encodes as UTF-16LE with a leading byte-order mark, the form TIniFile::SaveToBytes writes.
QByteArray Utf16(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

// Concatenates count copies; reserving first avoids repeated growth for the ten-megabyte line and
// the 100,000-section cases.
QByteArray Repeat(const QByteArray &piece, int count)
{
    QByteArray out;
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Reads one byte array as the settings are read: first the application data with its category
// list, then the file history. An EConvertError from the history is caught and recorded, so a case
// can check both that it failed and what the list holds afterwards.
struct TRead
{
    TAppData App{QStringLiteral("/nonexistent/program"), QStringLiteral("/nonexistent/data")};
    TCategoryList Categories;
    THistoryMenuList History;
    bool HistoryFailed = false;

    explicit TRead(const QByteArray &bytes)
    {
        TIniFile ini;
        ini.LoadFromBytes(bytes);
        // The category list is attached before Read, so the [Category] entries land in Categories.
        App.SetCategoryList(&Categories);
        App.Read(ini);
        try {
            History.LoadFrom(ini);
        } catch (const EConvertError &) {
            HistoryFailed = true;
        }
    }
    // Deletes every item pointer that the read placed in Categories.
    ~TRead() { qDeleteAll(Categories.Items()); }
};

} // namespace

TEST(HostileSettings, EveryFileReadsToTheFilesValuesOrTheDefaults)
{
    const QString good = QStringLiteral("[Program]\r\nLeft=12\r\nWidth=800\r\n[Combo]\r\nCategory=自転車\r\n");
    const struct
    {
        const char *What;
        std::function<QByteArray()> Bytes;
        std::function<void(const TRead &)> Check;
    } cases[] = {
        {"empty", [] { return QByteArray(); }, [](const TRead &r) { EXPECT_EQ(r.App.Left, 0); }},
        {"the byte-order mark only", [] { return QByteArray("\xFF\xFE", 2); }, [](const TRead &r) { EXPECT_EQ(r.App.Width, 0); }},
        {"cut inside a character", [good] { return Utf16(good).left(Utf16(good).size() - 3); },
         [](const TRead &r) {
             // Cutting three bytes removes the final LF and half of the CR before it, so the file
             // ends inside a character; the values before the cut must still read.
             EXPECT_EQ(r.App.Left, 12);
             EXPECT_EQ(r.App.Width, 800);
         }},
        {"an odd number of bytes after the mark", [] { return QByteArray("\xFF\xFE[\0P", 5); }, [](const TRead &r) { EXPECT_EQ(r.App.Left, 0); }},
        {"lone surrogates", [] { return QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0\x00\xD8\x00\xDC\x00\xDC", 22); },
         [](const TRead &r) { EXPECT_EQ(r.App.Left, 0); }},
        {"invalid UTF-8", [] { return QByteArray("[Combo]\nCategory=\xFF\xFE\xC3\n[Program]\nLeft=5\n"); },
         [](const TRead &r) {
             // The invalid bytes affect only the category value, which still comes out non-empty,
             // and the section after it reads normally.
             EXPECT_EQ(r.App.Left, 5);
             EXPECT_FALSE(r.App.ComboCategory.isEmpty());
         }},
        {"wrong types", [] { return QByteArray("[Program]\nLeft=左\nWidth=1.5\nWindowState=7\n[Map]\nLatitude=north\n[Window]\nRightPanelDockInfo=XYZ\n"); },
         [](const TRead &r) {
             // A value that does not parse as its type gives the default: a letter or 1.5 for an
             // integer, and WindowState=7 also yields 0.
             EXPECT_EQ(r.App.Left, 0);
             EXPECT_EQ(r.App.Width, 0);
             EXPECT_EQ(r.App.WindowState, 0);
             EXPECT_TRUE(r.App.ChildWindowInfo.RightPanelDockInfo.isEmpty());
         }},
        {"numbers beyond 32 bits", [] { return QByteArray("[Program]\nLeft=4294967297\nTop=-2147483649\n"); },
         [](const TRead &r) {
             // 4294967297 is 2^32 + 1 and -2147483649 is one below the 32-bit minimum; neither
             // wraps round, and both give the default 0.
             EXPECT_EQ(r.App.Left, 0);
             EXPECT_EQ(r.App.Top, 0);
         }},
        {"counts of 2^31 - 1 with few entries",
         [] { return QByteArray("[Window]\nFloatingCount=2147483647\nFloating0=a\nRightPanelDockCount=2147483647\n"
                                "[Category]\nCount=2147483647\nItem0=本\n[File]\nHistoryFileNum=2147483647\nHistoryFile0=/a.nvk\n"
                                "[FileLinkSearch]\nFolderCount=2147483647\n"); },
         [](const TRead &r) {
             // A damaged count reads at most a bounded number of entries.
             EXPECT_LE(r.App.ChildWindowInfo.FloatingList.size(), 10000);
             // The one key that is present is read into slot 0, although the count asks for far
             // more.
             EXPECT_EQ(r.App.ChildWindowInfo.FloatingList.value(0), QStringLiteral("a"));
             EXPECT_EQ(r.Categories.Count(), 1);
             // The history stays within its maximum whatever count the file claims.
             EXPECT_LE(r.History.Count(), r.History.Max());
         }},
        {"a count that is no number", [] { return QByteArray("[File]\nHistoryFileNum=many\n"); },
         [](const TRead &r) {
             // The history read throws here and leaves the list empty, after the application
             // settings have already been read.
             EXPECT_TRUE(r.HistoryFailed);
             EXPECT_EQ(r.History.Count(), 0);
         }},
        {"a ten-megabyte line", [] { return "[Program]\nLeft=" + Repeat("9", 10000000) + "\nWidth=3\n"; },
         [](const TRead &r) {
             // Ten million nines do not fit an integer, so Left falls back to 0, and the line
             // after it still parses.
             EXPECT_EQ(r.App.Left, 0);
             EXPECT_EQ(r.App.Width, 3);
         }},
        {"100,000 sections of one name", [] { return Repeat("[Program]\nLeft=1\n", 100000) + "[Combo]\nCategory=本\n"; },
         [](const TRead &r) {
             // Despite the 100,000 repeated sections, the key in the section that follows them is
             // still found.
             EXPECT_EQ(r.App.Left, 1);
             EXPECT_EQ(r.App.ComboCategory, QStringLiteral("本"));
         }},
        {"100,000 keys in the section of every list",
         [] {
             QByteArray keys;
             for (int i = 0; i < 100000; ++i)
                 keys += "Floating" + QByteArray::number(i + 1000000) + "=x\n";
             // The keys are named Floating1000000 upward, so none falls in the range 0 to 9999
             // that the counts ask for.
             return "[Window]\nFloatingCount=10000\nRightPanelDockCount=10000\nBottomPanelDockCount=10000\n" + keys;
         },
         [](const TRead &r) {
             EXPECT_EQ(r.App.ChildWindowInfo.FloatingList.size(), 10000);
             // Each of the 10000 counted slots is filled with an empty string in place of a
             // missing key.
             EXPECT_EQ(r.App.ChildWindowInfo.FloatingList.value(0), QString());
         }},
        {"numbers that are no finite number",
         [] { return QByteArray("[Map]\nLatitude=nan\nLongitude=inf\nZoom=5\n[Geocode]\nDate=-Infinity\n"); },
         [](const TRead &r) {
             // Each falls back to its default; the readable value beside them is taken.
             const TRead defaults(QByteArray{});
             // A TRead over empty bytes supplies the default map position to compare with.
             const TMapDefaultInfo &map = r.App.ChildWindowInfo.MapDefaultInfo;
             EXPECT_EQ(map.Latitude(), defaults.App.ChildWindowInfo.MapDefaultInfo.Latitude());
             EXPECT_EQ(map.Longitude(), defaults.App.ChildWindowInfo.MapDefaultInfo.Longitude());
             EXPECT_EQ(map.Zoom(), 5);
             // The -Infinity date falls back to 0.
             EXPECT_EQ(r.App.GoogleMapGeocodeDate, 0);
         }},
        {"a section header that never closes", [] { return QByteArray("[Program\nLeft=4\n[\n]\n=\n;Left=5\n"); },
         [](const TRead &r) { EXPECT_EQ(r.App.Left, 0); }},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE labels any failure inside the check with the case's description.
        SCOPED_TRACE(c.What);
        const TRead read(c.Bytes());
        c.Check(read);
    }
}
