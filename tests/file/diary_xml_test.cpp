// Value encodings of the diary file: memo lines, numbers, Booleans, byte streams and families,
// and the place an error names.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <vector>

#include "file/diary_xml.h"
#include "model/num_text.h"
#include "support/test_support.h"

namespace {
// Keeps the source text beside the parsed tree. Reader gives the reader a callable that returns a
// by-value copy of that text, so the callable does not need this Doc to stay alive. A parse
// failure fails the test instead of leaving empty nodes.
struct Doc
{
    QByteArray text;
    pugi::xml_document doc;
    explicit Doc(const char *xml) : text(xml) { EXPECT_TRUE(doc.load_string(xml)); }
    // Looks up a child of the root element; an unknown name yields an empty node.
    pugi::xml_node Node(const char *name) { return doc.document_element().child(name); }
    TDiaryXmlReader Reader()
    {
        const QByteArray t = text;
        return TDiaryXmlReader(QStringLiteral("x.nvk"), [t] { return t; });
    }
};
}

// CR LF, a lone CR and a lone LF each end a line. A final terminator adds no empty line, so "\r\n"
// alone is one empty line, and empty text gives no lines.
TEST(DiaryXml, SplitLines)
{
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\rb\nc"), {"a", "b", "c"}},
        {QStringLiteral("\r\n"), {""}},
        {QStringLiteral("a\n\nb\r\n"), {"a", "", "b"}},
        {QStringLiteral("日本語\r\n二行目\r\n"), {QStringLiteral("日本語"), QStringLiteral("二行目")}},
        {QStringLiteral("a line longer than a shared text may be\rok\r\nok"),
         {QStringLiteral("a line longer than a shared text may be"), "ok", "ok"}},
    };
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("e");
    const TDiaryXmlReader reader(QStringLiteral("memo.nvk"), nullptr);
    for (const auto &c : cases) {
        EXPECT_EQ(TDiaryXmlReader::SplitLines(c.text), c.lines) << c.text.toStdString();
        // Joining and splitting again gives the same lines.
        EXPECT_EQ(TDiaryXmlReader::SplitLines(TDiaryXmlWriter::JoinLines(c.lines)), c.lines);
        // The reader splits a memo attribute alike.
        node.remove_attribute("m");
        // The old m is removed first, so the element holds exactly one m in each case.
        node.append_attribute("m").set_value(c.text.toUtf8().constData());
        EXPECT_EQ(reader.Lines(node, "m"), c.lines) << c.text.toStdString();
    }
    EXPECT_EQ(TDiaryXmlWriter::JoinLines({"a", "b"}), QStringLiteral("a\r\nb\r\n"));
}

TEST(DiaryXml, NumbersAndBooleans)
{
    // Worked values: spaces around ' 42 ' are accepted, '$1F' is hexadecimal 31, and '12,5' reads
    // as 12.5. '12a', '1.2.3', an empty value and a missing attribute all throw.
    Doc d("<r><e i=' 42 ' n='-7' h='$1F' x='12a' f='0.375' g='1e-3' c='12,5' bad='1.2.3' b='1' z='0' e=''/></r>");
    auto r = d.Reader();
    auto e = d.Node("e");
    EXPECT_EQ(r.Int(e, "i"), 42);
    EXPECT_EQ(r.Int(e, "n"), -7);
    EXPECT_EQ(r.Int(e, "h"), 31);
    EXPECT_DOUBLE_EQ(double(r.Float(e, "f")), 0.375);
    EXPECT_DOUBLE_EQ(double(r.Float(e, "g")), 0.001);
    EXPECT_DOUBLE_EQ(double(r.Float(e, "c")), 12.5);
    EXPECT_TRUE(r.Bool(e, "b"));
    EXPECT_FALSE(r.Bool(e, "z"));
    EXPECT_THROW(r.Int(e, "x"), EDiaryFileError);
    EXPECT_THROW(r.Float(e, "bad"), EDiaryFileError);
    EXPECT_THROW(r.Float(e, "e"), EDiaryFileError);
    EXPECT_THROW(r.Int(e, "missing"), EDiaryFileError);

    // A missing attribute is no error for TryFloat, and LenientFloat rejects a bad value without
    // throwing. Both return false and leave v at 5, but TryFloat throws for a value that is
    // present and bad.
    Extended v = 5;
    EXPECT_FALSE(r.TryFloat(e, "missing", v));
    EXPECT_FALSE(r.LenientFloat(e, "bad", v));
    EXPECT_EQ(double(v), 5.0);
    EXPECT_THROW(r.TryFloat(e, "bad", v), EDiaryFileError);
}

TEST(DiaryXml, ErrorNamesFileElementAttributeAndLine)
{
    Doc d("<r>\n<a/>\n\n<日データ 日付='x'/></r>");
    auto r = d.Reader();
    try {
        r.Float(d.Node("日データ"), "天気");
        FAIL();
    } catch (const EDiaryFileError &e) {
        EXPECT_EQ(e.FileName(), "x.nvk");
        EXPECT_EQ(e.Element(), QStringLiteral("日データ"));
        EXPECT_EQ(e.Attribute(), QStringLiteral("天気"));
        EXPECT_EQ(e.Line(), 4);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("x.nvk")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("天気")));
    }
    // This time the value is bad rather than missing, and the message quotes it as 'x'.
    try {
        r.Float(d.Node("日データ"), "日付");
        FAIL();
    } catch (const EDiaryFileError &e) {
        EXPECT_EQ(e.Attribute(), QStringLiteral("日付"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'x'")));
    }
}

// Bytes are written as two upper-case hex digits each, and an empty array as an empty value. The
// reader also takes lower case and drops an odd last digit, so abf gives the one byte ab, while
// non-hex digits throw.
TEST(DiaryXml, BytesRoundTrip)
{
    pugi::xml_document doc;
    auto e = doc.append_child("e");
    TDiaryXmlWriter w;
    const QByteArray bytes("\x00\x01\xab\xff\x10", 5);
    w.Bytes(e, "b", bytes);
    w.Bytes(e, "empty", QByteArray());
    EXPECT_STREQ(e.attribute("b").value(), "0001ABFF10");
    EXPECT_STREQ(e.attribute("empty").value(), "");
    e.append_attribute("lower") = "abff";
    e.append_attribute("odd") = "abf";
    e.append_attribute("bad") = "zz";
    TDiaryXmlReader r(QStringLiteral("x.nvk"), {});
    EXPECT_EQ(r.Bytes(e, "b"), bytes);
    EXPECT_EQ(r.Bytes(e, "empty"), QByteArray());
    EXPECT_EQ(r.Bytes(e, "lower"), QByteArray("\xab\xff"));
    EXPECT_EQ(r.Bytes(e, "odd"), QByteArray("\xab"));
    EXPECT_THROW(r.Bytes(e, "bad"), EDiaryFileError);
}

// A family is the base name plus an index from 0, so three texts become 単位0 to 単位2 with 単位1 = km,
// and an empty text is still written. Without a limit the reader takes as many as the element has
// attributes, here three; with a limit of 2 it stops at two, and an empty node gives none.
TEST(DiaryXml, FamiliesReadAsManyAsThereAreAttributesUpToTheLimit)
{
    pugi::xml_document doc;
    auto e = doc.append_child("単位");
    TDiaryXmlWriter w;
    w.TextFamily(e, "単位", {QStringLiteral("回"), QStringLiteral("km"), QString()});
    EXPECT_STREQ(e.attribute("単位1").value(), "km");
    TDiaryXmlReader r(QStringLiteral("x.nvk"), {});
    EXPECT_EQ(r.TextFamily(e, "単位"), (QStringList{QStringLiteral("回"), "km", ""}));
    EXPECT_EQ(r.TextFamily(e, "単位", 2), (QStringList{QStringLiteral("回"), "km"}));
    EXPECT_TRUE(r.TextFamily(pugi::xml_node(), "単位").isEmpty());
    e.append_attribute("other") = "x"; // four attributes, but 単位3 is missing
    EXPECT_THROW(r.TextFamily(e, "単位"), EDiaryFileError);

    auto c = doc.append_child("計算");
    w.IntFamily(c, "計算", {0, 2, 1});
    EXPECT_EQ(r.IntFamily(c, "計算"), (QList<int>{0, 2, 1}));
}

// Line breaks must leave the writer escaped, because XML parsing turns a literal line break inside
// an attribute into a space. So the raw output is checked for any newline, and reading it back
// must give every line ended by CR LF.
TEST(DiaryXml, WriterEscapesLineBreaksSoTheySurviveReading)
{
    pugi::xml_document doc;
    auto e = doc.append_child("e");
    TDiaryXmlWriter w;
    w.Lines(e, "メモ", {QStringLiteral("一行目 <&>\""), QString(), QStringLiteral("三")});
    w.Float(e, "f", 12.5L);
    w.Int(e, "i", -3);
    w.Bool(e, "b", true);
    struct : pugi::xml_writer
    {
        std::string s;
        void write(const void *data, size_t size) override { s.append(static_cast<const char *>(data), size); }
    } out;
    // format_raw adds no indentation or line breaks, so any newline found in s could only come
    // from a value.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    EXPECT_EQ(out.s.find('\n'), std::string::npos);
    pugi::xml_document back;
    ASSERT_TRUE(back.load_string(out.s.c_str()));
    TDiaryXmlReader r(QStringLiteral("x.nvk"), {});
    auto b = back.child("e");
    EXPECT_EQ(r.Text(b, "メモ"), QStringLiteral("一行目 <&>\"\r\n\r\n三\r\n"));
    EXPECT_EQ(r.Lines(b, "メモ"), (QStringList{QStringLiteral("一行目 <&>\""), QString(), QStringLiteral("三")}));
    EXPECT_STREQ(b.attribute("f").value(), "12.5");
    EXPECT_STREQ(b.attribute("i").value(), "-3");
    EXPECT_STREQ(b.attribute("b").value(), "1");
}


// Texts are stored as UTF-8: characters beyond the basic plane as four bytes, and a lone
// surrogate, which has no UTF-8 form, as the replacement character.
TEST(DiaryXml, TextsAreWrittenAsUtf8)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("abc"), "abc"},
        {QStringLiteral("é日"), "\xC3\xA9\xE6\x97\xA5"},
        {QString::fromUtf16(u"\U0001F600"), "\xF0\x9F\x98\x80"},
        {QString(QChar(0xD800)) + QLatin1Char('x'), "\xEF\xBF\xBDx"},
        {QLatin1Char('x') + QString(QChar(0xDC00)), "x\xEF\xBF\xBD"},
    };
    for (const auto &c : cases) {
        pugi::xml_document doc;
        TDiaryXmlWriter().Text(doc.append_child("e"), "t", c.text);
        EXPECT_EQ(QByteArray(doc.child("e").attribute("t").value()), c.bytes) << c.bytes.toHex().constData();
    }
}
// The writer's and reader's fast number paths must give exactly what the number helpers give.
TEST(DiaryXml, FastNumberPathsAgreeWithTheNumberHelpers)
{
    std::vector<Extended> values{0, -0.0L, 1, -1, 0.1L, 0.375L, 12.5L, 42095, 42095.5L, 1e-4L, 9.99999e-5L,
                                 123456789012345.0L, 999999999999999.4L, 999999999999999.6L, 1e15L,
                                 0.30000000000000004L, 2.0L / 3, -1.0L / 3, 35.6815L, 139.7664L, 1e300L, 1e-300L};
    unsigned seed = 1;
    // A fixed-seed linear congruential generator that wraps modulo 2^32 as unsigned arithmetic
    // does, so every run tests the same values.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 20000; ++i) {
        // next() % 24 is 0 to 23, so the exponent runs from -6 to 17. Dividing by 2^32 gives a
        // fraction in [0, 1), which is then scaled by that power of ten.
        const int exponent = static_cast<int>(next() % 24) - 6;
        Extended v = static_cast<Extended>(next()) / 4294967296.0L * std::pow(10.0L, exponent);
        if (next() % 2)
            v = -v;
        values.push_back(v);
        // Values read from short decimal texts, as a loaded diary holds them.
        Extended parsed = 0;
        ASSERT_TRUE(TryStrToFloat(FormatFloat1(v), parsed));
        values.push_back(parsed);
    }
    for (Extended v : values) {
        char buf[64];
        // FormatFloat writes into buf and returns how many characters it wrote. Those characters
        // must spell exactly what FloatToStr gives.
        const int n = TDiaryXmlWriter::FormatFloat(v, buf);
        const QString expected = FloatToStr(v);
        ASSERT_EQ(QString::fromLatin1(buf, n), expected);
        Extended fast = 0;
        Extended slow = 0;
        const QByteArray text = expected.toLatin1();
        // ASSERT_EQ compares the Extended values, so the fast parse must match TryStrToFloat
        // exactly, not merely within a tolerance.
        ASSERT_TRUE(TDiaryXmlReader::ParseFloat(text.constData(), fast));
        ASSERT_TRUE(TryStrToFloat(text.constData(), text.constData() + text.size(), slow));
        ASSERT_EQ(fast, slow) << text.constData();
    }
    // These are forms the formatter never writes: a leading or trailing point, a plus sign, long
    // digit runs, a comma and surrounding spaces. Both parsers must accept them and agree.
    for (const char *text : {"12", "-3.5", "1e-3", "1E20", ".5", "5.", "+7", "0.000001", "12345678901234567890123",
                             "1.2345678901234567890123e5", "12,5", " 7 "}) {
        Extended fast = 0;
        Extended slow = 0;
        ASSERT_TRUE(TDiaryXmlReader::ParseFloat(text, fast)) << text;
        ASSERT_TRUE(TryStrToFloat(text, text + std::strlen(text), slow)) << text;
        EXPECT_EQ(fast, slow) << text;
    }
    // For texts that are not numbers, only the two success results are compared.
    for (const char *text : {"", "-", "1.2.3", "abc", "1e", "0x10"}) {
        Extended v = 0;
        EXPECT_EQ(TDiaryXmlReader::ParseFloat(text, v), TryStrToFloat(text, text + std::strlen(text), v)) << text;
    }
}

// The number read is the smaller of the element's attribute count and target's size, and each of
// 単位0 onward must be present. Element a has three attributes, so 単位0 to 単位2 are wanted, and the
// missing 単位2 is named.
TEST(DiaryXml, FamiliesTakeExactlyTheNamesASearchWouldFindInAnyOrder)
{
    Doc d("<r><a 単位1='b' 単位01='z' 単位0='a'/><b 単位1='b' 単位0='a' 単位0='z' 単位2='c'/>"
          "<c 単位0='a'/><f 単位0='a' x='y'/></r>");
    auto r = d.Reader();
    QStringList target{"p", "q", "r", "s"};
    // Three attributes: 単位0 … 単位2 are wanted, and "単位01" is not 単位1's twin.
    try {
        r.TextFamilyInto(d.Node("a"), "単位", target);
        FAIL();
    } catch (const EDiaryFileError &e) {
        EXPECT_EQ(e.Element(), QStringLiteral("a"));
        EXPECT_EQ(e.Attribute(), QStringLiteral("単位2"));
    }
    // Of two equal names the first counts.
    target = {"p", "q", "r"};
    // Element b has four attributes but target holds three, so three are read; of the two 単位0, the
    // first, a, is taken.
    r.TextFamilyInto(d.Node("b"), "単位", target);
    EXPECT_EQ(target, (QStringList{"a", "b", "c"}));
    // Entries beyond the attributes stay.
    target = {"p", "q"};
    // Element c has one attribute, so only index 0 is replaced.
    r.TextFamilyInto(d.Node("c"), "単位", target);
    EXPECT_EQ(target, (QStringList{"a", "q"}));
    // Element f has two attributes, so 単位1 is wanted, and its absence throws.
    EXPECT_THROW(r.TextFamilyInto(d.Node("f"), "単位", target), EDiaryFileError);
}

// a ends in CR LF and b has no ending, and both give one line. c's separate CR and LF end two
// lines, and d's two CRs give the line and then an empty one.
TEST(DiaryXml, MemoLinesOfLongAndShortTexts)
{
    Doc d("<r><e a='一行だけの長いメモの本文です&#13;&#10;' b='一行だけの長いメモの本文です' "
          "c='一行目の長い本文です&#13;二行目&#10;' d='一行だけの長いメモの本文です&#13;&#13;' e='x&#13;&#10;'/></r>");
    auto r = d.Reader();
    // TElementAttributes looks the listed names up on the node, and each later read takes a
    // position in names: 0 is a, 1 is b, and so on.
    static const TAttributeNames names{"a", "b", "c", "d", "e"};
    const TElementAttributes e(d.Node("e"), names);
    const QString line = QStringLiteral("一行だけの長いメモの本文です");
    EXPECT_EQ(r.Lines(e, 0), QStringList{line});
    EXPECT_EQ(r.Lines(e, 1), QStringList{line});
    EXPECT_EQ(r.Lines(e, 2), (QStringList{QStringLiteral("一行目の長い本文です"), QStringLiteral("二行目")}));
    EXPECT_EQ(r.Lines(e, 3), (QStringList{line, QString()}));
    EXPECT_EQ(r.Lines(e, 4), QStringList{"x"});
    // The same again: nothing of the first reads is left over.
    EXPECT_EQ(r.Lines(e, 0), QStringList{line});
    EXPECT_EQ(r.Text(e, 1), line);
}

TEST(DiaryXml, AttributesFoundInOnePassReadAsByName)
{
    // Element e holds c, an unlisted x, a twice and d, but no b. The first a wins, giving 1 and
    // not 9. The missing b makes TryInt return false and leave v at 7, and d's q is not a number.
    Doc d("<r><e c='3' x='0' a='1' a='9' d='q'/></r>");
    auto r = d.Reader();
    static const TAttributeNames names{"a", "b", "c", "d"};
    const TElementAttributes e(d.Node("e"), names);
    EXPECT_EQ(r.Int(e, 0), 1);
    EXPECT_EQ(r.Int(e, 2), 3);
    int v = 7;
    EXPECT_FALSE(r.TryInt(e, 1, v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(r.Text(e, 3), QStringLiteral("q"));
    Extended x = 0;
    EXPECT_FALSE(r.LenientFloat(e, 3, x));
    try {
        r.Text(e, 1);
        FAIL();
    } catch (const EDiaryFileError &err) {
        EXPECT_EQ(err.Element(), QStringLiteral("e"));
        EXPECT_EQ(err.Attribute(), QStringLiteral("b"));
    }
    try {
        r.Float(e, 3);
        FAIL();
    } catch (const EDiaryFileError &err) {
        EXPECT_EQ(err.Attribute(), QStringLiteral("d"));
        EXPECT_TRUE(err.Message().contains(QStringLiteral("'q'")));
    }
}
