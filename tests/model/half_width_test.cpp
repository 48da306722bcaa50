// The text test of the searches: the width of letters, digits and katakana and the case of
// ASCII letters do not count.
#include <gtest/gtest.h>

#include "model/half_width.h"

TEST(HalfWidth, ContainsTextIgnoresWidthAndAsciiCase)
{
    struct Case
    {
        const char16_t *Text;
        const char16_t *Keyword;
        bool Found;
    };
    const Case cases[] = {
        {u"Felt good", u"felt", true},                 // ASCII letter case
        {u"felt good", u"FELT", true},
        {u"ＧＰＳのログ", u"gps", true},               // full-width letters in the text
        {u"GPS log", u"ｇｐｓ", true},                 // ... and in the keyword
        {u"第１２回", u"12", true},                    // full-width digits
        {u"第12回", u"１２", true},
        {u"ジョギング", u"ｼﾞｮｷﾞﾝｸﾞ", true},           // half-width katakana keyword
        {u"ｼﾞｮｷﾞﾝｸﾞ", u"ジョギング", true},           // ... and text
        {u"ジョギング", u"ギン", true},
        {u"朝　ラン", u"朝 ラン", true},               // the ideographic space is a space
        {u"ガイド", u"カ", false},                     // a kana is not its voiced form
        {u"ガイド", u"ガ", true},
        {u"ｶﾞｲﾄﾞとカ", u"カ", true},                  // ... though it may come later
        {u"パン", u"ハ", false},
        {u"ハンバーグ", u"ハ", true},
        {u"Ä", u"ä", false},                           // only ASCII letters fold
        {u"あいう", u"アイウ", false},                 // hiragana is not katakana
        {u"text", u"", false},                         // an empty keyword is found nowhere
        {u"", u"a", false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const QString keyword = QString::fromUtf16(c.Keyword);
        EXPECT_EQ(ContainsText(text, keyword), c.Found) << text.toStdString() << " / " << keyword.toStdString();
    }
}

TEST(HalfWidth, ToHalfWidthKeepsLetterCaseAndWhatHasNoHalfWidthForm)
{
    EXPECT_EQ(ToHalfWidth(QStringLiteral("Ａｂ１　ガ。日本")), QStringLiteral("Ab1 ｶﾞ｡日本"));
    EXPECT_TRUE(NeedsHalfWidth(u'Ａ'));
    EXPECT_TRUE(NeedsHalfWidth(u'カ'));
    EXPECT_FALSE(NeedsHalfWidth(u'A'));
    EXPECT_FALSE(NeedsHalfWidth(u'か'));
}
