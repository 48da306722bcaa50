/*
 * Tests TIniFile, which holds settings text in memory. It loads UTF-16LE or UTF-8, with or without
 * a byte-order mark and with any line end. Sections and keys are looked up without regard to case,
 * and the first occurrence wins. Typed reads fall back to a given default, and writes change the
 * text in place, so comments, order and blank lines survive. Saving gives UTF-16LE with a
 * byte-order mark and CRLF line ends, and Load and UpdateFile tie that text to a file path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "settings/ini_file.h"
#include "support/test_support.h"

namespace {

QByteArray Utf16Le(const QString &text, bool bom)
{
    // Flag::Default leaves out the byte-order mark, for the case where the encoding must be
    // recognised without one.
    QStringEncoder encoder(QStringEncoder::Utf16LE, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(text);
}

TIniFile FromText(const QString &text)
{
    TIniFile ini;
    ini.LoadFromBytes(Utf16Le(text, true));
    return ini;
}

QString TextOf(const TIniFile &ini)
{
    const QByteArray data = ini.SaveToBytes();
    // Skips the two-byte mark that SaveToBytes writes first and decodes the rest as UTF-16 code
    // units; (size - 2) / 2 counts them, e.g. 22 bytes give 10 units.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData() + 2), (data.size() - 2) / 2);
}

} // namespace

TEST(IniFile, ReadsEveryEncodingAndLineEnd)
{
    const QString lf = QStringLiteral("[Program]\nLeft=12\n[Combo]\nCategory=自転車\n");
    QString crlf = lf;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QString cr = lf;
    cr.replace(QLatin1String("\n"), QLatin1String("\r"));
    struct Case { const char *name; QByteArray data; };
    const Case cases[] = {
        {"utf16 bom crlf", Utf16Le(crlf, true)},
        {"utf16 bom lf", Utf16Le(lf, true)},
        {"utf16 without bom", Utf16Le(crlf, false)},
        {"utf8 without bom", lf.toUtf8()},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF") + crlf.toUtf8()},
        {"cr only", Utf16Le(cr, true)},
    };
    for (const Case &c : cases) {
        TIniFile ini;
        ini.LoadFromBytes(c.data);
        // The lower-case section and upper-case key still match the stored "Program" and "Left".
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("program"), QStringLiteral("LEFT"), 0), 12) << c.name;
        EXPECT_EQ(ini.ReadString(QStringLiteral("Combo"), QStringLiteral("Category"), QString()),
                  QStringLiteral("自転車")) << c.name;
        // Sections come back in file order and in their stored spelling.
        EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("Program"), QStringLiteral("Combo")})) << c.name;
    }
}

TEST(IniFile, TypedReadsFallBackToTheDefault)
{
    const TIniFile ini = FromText(QStringLiteral("[S]\nInt=42\nNeg=-3\nSpaced= 7 \nBad=12a\nEmpty=\n"
                                                 "True=5\nFalse=0\nFloat=1.5\nComma=2,25\nWord=abc\n"
                                                 "Hex=0A1bFF\nOdd=0A1\nNotHex=ZZ\n"));
    const QString s = QStringLiteral("S");
    struct IntCase { const char *key; int expected; };
    // Spaces around a number are trimmed, so " 7 " reads 7, while 12a, an empty value or a missing
    // key gives 99.
    for (const IntCase &c : {IntCase{"Int", 42}, {"Neg", -3}, {"Spaced", 7}, {"Bad", 99}, {"Empty", 99}, {"Missing", 99}})
        EXPECT_EQ(ini.ReadInteger(s, QLatin1String(c.key), 99), c.expected) << c.key;
    struct BoolCase { const char *key; bool def; bool expected; };
    // A nonzero integer reads true and 0 reads false; a non-number such as abc gives back
    // whichever default is passed.
    for (const BoolCase &c : {BoolCase{"True", false, true}, {"False", true, false}, {"Word", true, true},
                              {"Word", false, false}, {"Missing", true, true}})
        EXPECT_EQ(ini.ReadBool(s, QLatin1String(c.key), c.def), c.expected) << c.key;
    struct FloatCase { const char *key; double expected; };
    // A comma is accepted as the decimal separator, so 2,25 reads 2.25, and an integer reads as a
    // float.
    for (const FloatCase &c : {FloatCase{"Float", 1.5}, {"Comma", 2.25}, {"Int", 42}, {"Word", -1}, {"Missing", -1}})
        EXPECT_DOUBLE_EQ(double(ini.ReadFloat(s, QLatin1String(c.key), -1)), c.expected) << c.key;
    const QByteArray def("def");
    // Binary values are hex with two digits per byte in either letter case. An odd digit count or
    // a non-hex digit gives the default, while an empty value gives an empty array, not the
    // default.
    EXPECT_EQ(ini.ReadBinary(s, QStringLiteral("Hex"), def), QByteArray("\x0A\x1B\xFF", 3));
    EXPECT_EQ(ini.ReadBinary(s, QStringLiteral("Odd"), def), def);
    EXPECT_EQ(ini.ReadBinary(s, QStringLiteral("NotHex"), def), def);
    EXPECT_EQ(ini.ReadBinary(s, QStringLiteral("Empty"), def), QByteArray());
}

TEST(IniFile, WritingKeepsEverythingElse)
{
    TIniFile ini = FromText(QStringLiteral("; kept comment\n[Other]\nKeep=1\n\n[File]\nhistoryfile0=/a.nvk\n"
                                           "FileName=/old.nvk\n\n[Tail]\nX=y\n"));
    // An existing key is replaced on its own line, and a new key goes at the end of its section,
    // before the blank line.
    ini.WriteString(QStringLiteral("File"), QStringLiteral("FileName"), QStringLiteral("/new.nvk"));
    ini.WriteString(QStringLiteral("File"), QStringLiteral("DataFilePath"), QStringLiteral("/data"));
    // A section that does not exist yet is appended after the last line of the text.
    ini.WriteInteger(QStringLiteral("New"), QStringLiteral("Count"), 3);
    ini.WriteBool(QStringLiteral("New"), QStringLiteral("Flag"), true);
    ini.WriteFloat(QStringLiteral("New"), QStringLiteral("Lat"), 35.6815L);
    ini.WriteBinary(QStringLiteral("New"), QStringLiteral("Block"), QByteArray("\x00\xAB\x7f", 3));
    // Section and key match without regard to case, so this replaces Keep=1 and keeps the stored
    // spellings.
    ini.WriteString(QStringLiteral("other"), QStringLiteral("KEEP"), QStringLiteral("2"));
    EXPECT_EQ(TextOf(ini), QStringLiteral("; kept comment\r\n[Other]\r\nKeep=2\r\n\r\n[File]\r\nhistoryfile0=/a.nvk\r\n"
                                          "FileName=/new.nvk\r\nDataFilePath=/data\r\n\r\n[Tail]\r\nX=y\r\n"
                                          "[New]\r\nCount=3\r\nFlag=1\r\nLat=35.6815\r\nBlock=00AB7F\r\n"));
}

TEST(IniFile, SavesUtf16WithByteOrderMark)
{
    TIniFile ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("日"));
    // The text is saved as the mark followed by the UTF-16LE text with CRLF line ends; an empty
    // file saves as the mark alone.
    EXPECT_EQ(ini.SaveToBytes(), QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0K\0=\0\xE5\x65\r\0\n\0", 22));
    EXPECT_EQ(TIniFile().SaveToBytes(), QByteArray("\xFF\xFE"));
}

TEST(IniFile, ValueCannotAddLinesOfItsOwn)
{
    TIniFile ini;
    // The CR and LF inside the value must not become line breaks when saved, or reloading would
    // find a [Program] section.
    ini.WriteString(QStringLiteral("File"), QStringLiteral("FileName"), QStringLiteral("/a\n[Program]\r\nLeft=9"));
    TIniFile back;
    back.LoadFromBytes(ini.SaveToBytes());
    EXPECT_EQ(back.ReadSections(), QStringList({QStringLiteral("File")}));
    EXPECT_EQ(back.ReadSection(QStringLiteral("File")), QStringList({QStringLiteral("FileName")}));
    EXPECT_FALSE(back.ValueExists(QStringLiteral("Program"), QStringLiteral("Left")));
}

TEST(IniFile, FileRoundTripAndFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Nuvik.ini"));
    TIniFile missing(path);
    // A missing file makes Load return false instead of throwing, the write goes ahead in memory,
    // and UpdateFile creates the file.
    EXPECT_FALSE(missing.Load());
    missing.WriteInteger(QStringLiteral("Program"), QStringLiteral("Top"), 5);
    missing.UpdateFile();
    TIniFile loaded(path);
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.ReadInteger(QStringLiteral("Program"), QStringLiteral("Top"), 0), 5);
    // Only the settings file is left in the folder, with no other file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("Nuvik.ini")}));

    // A folder that is missing: the write fails loudly.
    TIniFile nowhere(dir.filePath(QStringLiteral("no/such/Nuvik.ini")));
    EXPECT_THROW(nowhere.UpdateFile(), EIniFileError);
    // Something that exists but cannot be read as a file is not taken for a missing one.
    TIniFile folder(dir.path());
    EXPECT_THROW(folder.Load(), EIniFileError);
}

TEST(IniFile, RepeatedNamesFindTheirFirstOccurrenceAcrossEveryChange)
{
    // There are two sections named Map in different case, and the first holds Zoom twice.
    TIniFile ini = FromText(QStringLiteral("[Map]\r\nZoom=1\r\nzoom=2\r\n\r\n[MAP]\r\nZoom=3\r\nType=b\r\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("map"), QStringLiteral("ZOOM"), 0), 1);
    // A write replaces the first; a new key goes to the first section, before its blank line.
    ini.WriteInteger(QStringLiteral("Map"), QStringLiteral("Zoom"), 4);
    ini.WriteString(QStringLiteral("Map"), QStringLiteral("Lat"), QStringLiteral("35"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Map"), QStringLiteral("Zoom"), 0), 4);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Map"), QStringLiteral("LAT"), QString()), QStringLiteral("35"));
    // Deleting the first brings out the second.
    ini.DeleteKey(QStringLiteral("Map"), QStringLiteral("Zoom"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Map"), QStringLiteral("Zoom"), 0), 2);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Map"), QStringLiteral("Lat"), QString()), QStringLiteral("35"));
    // Erasing the first section brings out the second one of the same name.
    ini.EraseSection(QStringLiteral("map"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Map"), QStringLiteral("Zoom"), 0), 3);
    ini.WriteString(QStringLiteral("Grid"), QStringLiteral("Size"), QStringLiteral("8"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("grid"), QStringLiteral("size"), QString()), QStringLiteral("8"));
    // Erasing the first Map removed its lines together with the Lat key added there, leaving the
    // second section and then Grid, appended at the end.
    EXPECT_EQ(TextOf(ini), QStringLiteral("[MAP]\r\nZoom=3\r\nType=b\r\n[Grid]\r\nSize=8\r\n"));
    // Loading again forgets everything before.
    ini.LoadFromBytes(Utf16Le(QStringLiteral("[Grid]\r\nSize=9\r\n"), true));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Map")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Grid"), QStringLiteral("Size"), QString()), QStringLiteral("9"));
}
