#include "half_width.h"

#include <QVarLengthArray>

namespace {

// Half-width katakana for the full-width katakana U+30A1..U+30FC: the base character and,
// for voiced kana, the voicing mark U+FF9E or U+FF9F. 0 = no half-width form (kept as is).
struct THalfKana
{
    char16_t Base;
    char16_t Mark;
};

constexpr char16_t Dakuten = 0xFF9E;
constexpr char16_t Handakuten = 0xFF9F;

constexpr THalfKana KatakanaTable[] = {
    {0xFF67, 0}, {0xFF71, 0}, {0xFF68, 0}, {0xFF72, 0}, {0xFF69, 0}, {0xFF73, 0},  // ァアィイゥウ
    {0xFF6A, 0}, {0xFF74, 0}, {0xFF6B, 0}, {0xFF75, 0},                            // ェエォオ
    {0xFF76, 0}, {0xFF76, Dakuten}, {0xFF77, 0}, {0xFF77, Dakuten},                // カガキギ
    {0xFF78, 0}, {0xFF78, Dakuten}, {0xFF79, 0}, {0xFF79, Dakuten},                // クグケゲ
    {0xFF7A, 0}, {0xFF7A, Dakuten}, {0xFF7B, 0}, {0xFF7B, Dakuten},                // コゴサザ
    {0xFF7C, 0}, {0xFF7C, Dakuten}, {0xFF7D, 0}, {0xFF7D, Dakuten},                // シジスズ
    {0xFF7E, 0}, {0xFF7E, Dakuten}, {0xFF7F, 0}, {0xFF7F, Dakuten},                // セゼソゾ
    {0xFF80, 0}, {0xFF80, Dakuten}, {0xFF81, 0}, {0xFF81, Dakuten},                // タダチヂ
    {0xFF6F, 0}, {0xFF82, 0}, {0xFF82, Dakuten},                                   // ッツヅ
    {0xFF83, 0}, {0xFF83, Dakuten}, {0xFF84, 0}, {0xFF84, Dakuten},                // テデトド
    {0xFF85, 0}, {0xFF86, 0}, {0xFF87, 0}, {0xFF88, 0}, {0xFF89, 0},               // ナニヌネノ
    {0xFF8A, 0}, {0xFF8A, Dakuten}, {0xFF8A, Handakuten},                          // ハバパ
    {0xFF8B, 0}, {0xFF8B, Dakuten}, {0xFF8B, Handakuten},                          // ヒビピ
    {0xFF8C, 0}, {0xFF8C, Dakuten}, {0xFF8C, Handakuten},                          // フブプ
    {0xFF8D, 0}, {0xFF8D, Dakuten}, {0xFF8D, Handakuten},                          // ヘベペ
    {0xFF8E, 0}, {0xFF8E, Dakuten}, {0xFF8E, Handakuten},                          // ホボポ
    {0xFF8F, 0}, {0xFF90, 0}, {0xFF91, 0}, {0xFF92, 0}, {0xFF93, 0},               // マミムメモ
    {0xFF6C, 0}, {0xFF94, 0}, {0xFF6D, 0}, {0xFF95, 0}, {0xFF6E, 0}, {0xFF96, 0},  // ャヤュユョヨ
    {0xFF97, 0}, {0xFF98, 0}, {0xFF99, 0}, {0xFF9A, 0}, {0xFF9B, 0},               // ラリルレロ
    {0, 0}, {0xFF9C, 0}, {0, 0}, {0, 0}, {0xFF66, 0}, {0xFF9D, 0},                 // ヮワヰヱヲン
    {0xFF73, Dakuten}, {0, 0}, {0, 0},                                             // ヴヵヶ
    {0xFF9C, Dakuten}, {0, 0}, {0, 0}, {0xFF66, Dakuten},                          // ヷヸヹヺ
    {0xFF65, 0}, {0xFF70, 0},                                                      // ・ー
};
static_assert(sizeof KatakanaTable / sizeof KatakanaTable[0] == 0x30FC - 0x30A1 + 1);

// Punctuation and voicing marks that have a half-width katakana form.
char16_t HalfKanaMark(char16_t ch)
{
    switch (ch) {
    case 0x3002: return 0xFF61; // 。
    case 0x300C: return 0xFF62; // 「
    case 0x300D: return 0xFF63; // 」
    case 0x3001: return 0xFF64; // 、
    case 0x309B: return 0xFF9E; // ゛
    case 0x309C: return 0xFF9F; // ゜
    default: return 0;
    }
}

bool IsKatakana(char16_t ch)
{
    return ch >= 0x30A1 && ch <= 0x30FC && KatakanaTable[ch - 0x30A1].Base != 0;
}

// The half-width form of one character, ASCII letters in lower case when Lower: one or two
// characters written to Out, their number returned.
int FoldChar(char16_t ch, bool Lower, char16_t Out[2])
{
    if (ch >= 0xFF01 && ch <= 0xFF5E)
        ch = char16_t(ch - 0xFEE0);
    else if (ch == 0x3000)
        ch = u' ';
    else if (IsKatakana(ch)) {
        const THalfKana &k = KatakanaTable[ch - 0x30A1];
        Out[0] = k.Base;
        if (k.Mark) {
            Out[1] = k.Mark;
            return 2;
        }
        return 1;
    } else if (const char16_t mark = HalfKanaMark(ch))
        ch = mark;
    if (Lower && ch >= u'A' && ch <= u'Z')
        ch = char16_t(ch + 0x20);
    Out[0] = ch;
    return 1;
}

using TFolded = QVarLengthArray<char16_t, 256>;

void Fold(QStringView Text, TFolded &Out)
{
    Out.clear();
    Out.reserve(Text.size());
    char16_t units[2];
    for (const QChar qc : Text) {
        const int n = FoldChar(qc.unicode(), true, units);
        Out.append(units, n);
    }
}

bool IsVoicingMark(char16_t ch)
{
    return ch == Dakuten || ch == Handakuten;
}

} // namespace

bool NeedsHalfWidth(char16_t ch)
{
    return (ch >= 0xFF01 && ch <= 0xFF5E) || ch == 0x3000 || IsKatakana(ch) || HalfKanaMark(ch) != 0;
}

QString ToHalfWidth(const QString &text)
{
    QString s;
    s.reserve(text.size());
    char16_t units[2];
    for (const QChar qc : text) {
        const int n = FoldChar(qc.unicode(), false, units);
        s.append(QChar(units[0]));
        if (n == 2)
            s.append(QChar(units[1]));
    }
    return s;
}

bool ContainsText(const QString &text, const QString &keyword)
{
    if (keyword.isEmpty() || text.isEmpty())
        return false;
    // The searches ask for one keyword in many texts: its folded form is kept for the next call.
    thread_local QString lastKeyword;
    thread_local TFolded foldedKeyword;
    if (keyword != lastKeyword) {
        Fold(keyword, foldedKeyword);
        lastKeyword = keyword;
    }
    TFolded folded;
    Fold(text, folded);
    const QStringView haystack(folded.constData(), folded.size());
    const QStringView needle(foldedKeyword.constData(), foldedKeyword.size());
    for (qsizetype from = 0;;) {
        const qsizetype at = haystack.indexOf(needle, from);
        if (at < 0)
            return false;
        // A match ending just before a voicing mark took the base of a voiced kana.
        const qsizetype end = at + needle.size();
        if (end >= haystack.size() || !IsVoicingMark(haystack[end].unicode()) ||
            IsVoicingMark(needle.back().unicode()))
            return true;
        from = at + 1;
    }
}
