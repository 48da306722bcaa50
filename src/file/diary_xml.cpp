/*
 * Reads and writes the attribute values of the diary XML document through pugixml. The reader
 * turns attribute text into strings, line lists, integers, floats, date-times, byte strings,
 * colors, enums and numbered families such as family0, family1, and so on. Any absent or
 * unreadable value throws EDiaryFileError carrying the file, element, attribute and line. The line
 * is found from a byte offset through a table of line breaks, built once from the source. Short
 * texts pass through a small direct-mapped cache of shared QStrings, and TElementAttributes
 * collects the values of a listed set of names in one pass so the typed readers can pick them by
 * index. The writer appends attributes: UTF-8 text encoded into one reused buffer, floats with 15
 * significant digits, upper-case hex bytes and numbered families.
 */
#include "diary_xml.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>

#include "model/num_text.h"
#include <QCoreApplication>

QString DiaryLineSuffix(int line)
{
    // Gives an empty suffix for a line of 0 or less, which is what LineOf and LineOfOffset return
    // when no place is known, so such messages carry no line.
    return line > 0 ? QCoreApplication::translate("TDiaryXmlReader", " (%1 行目)").arg(line) : QString();
}

namespace {

// Builds the names family0, family1, … without formatting through printf.
class TFamilyName
{
public:
    // Leaves 12 bytes after the family name, enough for the 11 characters of the longest int
    // ("-2147483648") and the terminator, so a family is cut to 68 bytes. At returns the shared
    // buffer, overwritten by the next call: family "v" with At(12) gives "v12".
    explicit TFamilyName(const char *family) : FLength(std::strlen(family))
    {
        if (FLength > sizeof FBuf - 12)
            FLength = sizeof FBuf - 12;
        std::memcpy(FBuf, family, FLength);
    }
    const char *At(int index)
    {
        auto r = std::to_chars(FBuf + FLength, FBuf + sizeof FBuf - 1, index);
        *r.ptr = 0;
        return FBuf;
    }

private:
    char FBuf[80];
    size_t FLength;
};

// Returns -1 for any byte that is not a hex digit in either case; ParseHex treats that as a
// malformed value.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

EDiaryFileError::EDiaryFileError(const QString &message, const QString &fileName, const QString &element,
                                 const QString &attribute, int line)
    : ENuvikError(message), FFileName(fileName), FElement(element), FAttribute(attribute), FLine(line)
{
}

// ---- reading ----

TDiaryXmlReader::TDiaryXmlReader(const QString &fileName, std::function<QByteArray()> source)
    : FFileName(fileName), FSource(std::move(source))
{
}

int TDiaryXmlReader::LineOfOffset(ptrdiff_t offset) const
{
    if (offset < 0 || !FSource)
        return 0;
    // The line breaks are found once: a file being checked may have many problems to place.
    if (!FLineBreaksKnown) {
        const QByteArray data = FSource();
        for (qsizetype i = 0; i < data.size(); ++i)
            if (data[i] == '\n')
                FLineBreaks.push_back(i);
        FLineBreaksKnown = true;
    }
    return 1 + static_cast<int>(std::lower_bound(FLineBreaks.begin(), FLineBreaks.end(), offset) - FLineBreaks.begin());
}

int TDiaryXmlReader::LineOf(pugi::xml_node node) const
{
    if (!node)
        return 0;
    return LineOfOffset(node.offset_debug());
}

// Always throws. Required, Int, Float and the other callers rely on this to go on only with values
// that were found.
void TDiaryXmlReader::Missing(pugi::xml_node node, const char *name) const
{
    const QString element = QString::fromUtf8(node.name());
    const QString attribute = QString::fromUtf8(name);
    const int line = LineOf(node);
    throw EDiaryFileError(QCoreApplication::translate("TDiaryXmlReader", "%1: 要素 \"%2\" に属性 \"%3\" がありません%4")
                              .arg(FFileName, element, attribute, DiaryLineSuffix(line)),
                          FFileName, element, attribute, line);
}

// The error names no attribute here, because the thing missing is a child element.
void TDiaryXmlReader::MissingChild(pugi::xml_node parent, const char *child) const
{
    const QString element = QString::fromUtf8(parent.name());
    const QString name = QString::fromUtf8(child);
    const int line = LineOf(parent);
    throw EDiaryFileError(QCoreApplication::translate("TDiaryXmlReader", "%1: 要素 \"%2\" に子要素 \"%3\" がありません%4")
                              .arg(FFileName, element, name, DiaryLineSuffix(line)),
                          FFileName, element, QString(), line);
}

// kind is the translated name of the expected form, such as an integer or a color, and is placed
// into the message.
void TDiaryXmlReader::Malformed(pugi::xml_node node, const char *name, const char *value,
                                const QString &kind) const
{
    const QString element = QString::fromUtf8(node.name());
    const QString attribute = QString::fromUtf8(name);
    const int line = LineOf(node);
    throw EDiaryFileError(QCoreApplication::translate("TDiaryXmlReader", "%1: 要素 \"%2\" の属性 \"%3\" の値 '%4' は正しい%5ではありません%6")
                              .arg(FFileName, element, attribute, QString::fromUtf8(value), kind, DiaryLineSuffix(line)),
                          FFileName, element, attribute, line);
}

// The parser's offset gives both the line and the position shown in the message.
void TDiaryXmlReader::ParseFailed(const pugi::xml_parse_result &result) const
{
    const int line = LineOfOffset(result.offset);
    throw EDiaryFileError(QCoreApplication::translate("TDiaryXmlReader", "%1: XML として読めません (%2 行目, 位置 %3): %4")
                              .arg(FFileName)
                              .arg(line)
                              .arg(result.offset)
                              .arg(QString::fromUtf8(result.description())),
                          FFileName, QString(), QString(), line);
}

pugi::xml_attribute TDiaryXmlReader::Find(pugi::xml_node node, const char *name) const
{
    return node.attribute(name);
}

QString TDiaryXmlReader::Intern(const char *utf8) const
{
    return InternRef(utf8);
}

// The returned reference is shared: FLong is replaced by the next long text, and a cache slot by
// the next text that hashes to it. A caller that keeps the value must copy it, as Intern does. The
// count stops at KeySize + 1, so a long text is scanned only that far before it is converted
// whole.
const QString &TDiaryXmlReader::InternRef(const char *utf8) const
{
    if (*utf8 == 0)
        return FEmpty;
    // Short texts repeat a lot (units, weather, categories, titles): a small direct-mapped
    // cache hands out one shared copy, which saves both the conversion and the memory. The
    // length comes from a pass that stops once a text is too long to keep.
    constexpr size_t KeySize = sizeof(TInterned::Key);
    size_t n = 0;
    while (n <= KeySize && utf8[n])
        ++n;
    if (n > KeySize) {
        FLong = QString::fromUtf8(utf8);
        return FLong;
    }
    return InternBytes(utf8, n);
}

// Uses the FNV-1a hash and masks it to a slot, so InternSlots must be a power of two. The table is
// allocated on first use. On a miss, the slot's earlier text is replaced. The length is kept in an
// unsigned char, so the key must stay below 256 bytes. An empty text never reaches the table.
const QString &TDiaryXmlReader::InternBytes(const char *utf8, size_t n) const
{
    if (n == 0)
        return FEmpty;
    unsigned h = 2166136261u;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(utf8[i])) * 16777619u;
    if (FInterned.empty())
        FInterned.resize(InternSlots);
    TInterned &slot = FInterned[h & (InternSlots - 1)];
    if (slot.Length == n && std::memcmp(slot.Key, utf8, n) == 0)
        return slot.Text;
    slot.Length = static_cast<unsigned char>(n);
    std::memcpy(slot.Key, utf8, n);
    slot.Text = QString::fromUtf8(utf8, static_cast<qsizetype>(n));
    return slot.Text;
}

// Treats CR, LF and CRLF each as one break, and a final break makes no empty last line. "a\r\nb\n"
// gives ["a","b"], "a\n\nb" gives ["a","","b"], and "" gives an empty list. This reads back what
// JoinLines writes.
QStringList TDiaryXmlReader::LinesOf(const char *utf8) const
{
    // CR and LF are single bytes in UTF-8 and never part of another character, so the lines
    // are found in the bytes and each converted on its own; short ones share a copy.
    constexpr size_t KeySize = sizeof(TInterned::Key);
    QStringList lines;
    // append copies the shared string into the list, so a later reuse of the same cache slot does
    // not change lines already added.
    const auto add = [&](const char *start, size_t n) {
        if (n <= KeySize)
            lines.append(InternBytes(start, n));
        else
            lines.append(QString::fromUtf8(start, static_cast<qsizetype>(n)));
    };
    const char *start = utf8;
    const char *p = utf8;
    for (; *p; ++p) {
        if (*p != '\r' && *p != '\n')
            continue;
        add(start, static_cast<size_t>(p - start));
        if (*p == '\r' && p[1] == '\n')
            ++p;
        start = p + 1;
    }
    if (p > start)
        add(start, static_cast<size_t>(p - start));
    return lines;
}

// Throws when the attribute is absent. The reference it returns follows the reuse rule of
// InternRef.
const QString &TDiaryXmlReader::TextRef(const TElementAttributes &e, int index) const
{
    if (!e.Has(index))
        Missing(e.Node(), e.Name(index));
    return InternRef(e.Value(index));
}

pugi::xml_attribute TDiaryXmlReader::Required(pugi::xml_node node, const char *name) const
{
    pugi::xml_attribute a = Find(node, name);
    if (!a)
        Missing(node, name);
    return a;
}

QString TDiaryXmlReader::Text(pugi::xml_node node, const char *name) const
{
    return Intern(Required(node, name).value());
}

bool TDiaryXmlReader::TryText(pugi::xml_node node, const char *name, QString &value) const
{
    pugi::xml_attribute a = Find(node, name);
    if (!a)
        return false;
    value = Intern(a.value());
    return true;
}

QStringList TDiaryXmlReader::Lines(pugi::xml_node node, const char *name) const
{
    return LinesOf(Required(node, name).value());
}

// Trims spaces and tabs and accepts a leading '+', then needs from_chars to use every remaining
// byte. " +42 " gives 42. Anything else, including overflow, goes on to TryStrToInt with the
// untrimmed text.
bool TDiaryXmlReader::ParseInt(const char *text, int &value)
{
    const char *b = text;
    const char *e = text + std::strlen(text);
    while (b < e && (*b == ' ' || *b == '\t'))
        ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    if (b < e && *b == '+')
        ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v, 10);
    if (b < e && r.ec == std::errc() && r.ptr == e) {
        value = v;
        return true;
    }
    // Hexadecimal forms ("$1F", "0x1F") that the number helpers also accept.
    return TryStrToInt(QString::fromUtf8(text), value);
}

// Leading zeros are not counted as digits, so "0.001" is m=1 with scale -3 and gives 1/1e3.
// "12.5e1" is m=125 with scale -1+1=0, giving 125. A 20th counted digit sets digits to 99, which
// forces the full parser.
bool TDiaryXmlReader::ParseFloat(const char *text, Extended &value)
{
    // Plain decimals of up to 19 digits with a small exponent are exact as m / 10^k (or
    // m * 10^k), and one division or multiplication of exact operands rounds correctly: the
    // same value the full parser gives, many times faster. Everything else goes to it.
    static const Extended pow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                     1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                     1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    const char *p = text;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    unsigned long long m = 0;
    int digits = 0;
    int scale = 0;
    bool any = false;
    for (; *p >= '0' && *p <= '9'; ++p, any = true)
        if (digits < 19) {
            m = m * 10 + static_cast<unsigned>(*p - '0');
            if (m)
                ++digits;
        } else {
            digits = 99;
        }
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, any = true)
            if (digits < 19) {
                m = m * 10 + static_cast<unsigned>(*p - '0');
                if (m)
                    ++digits;
                --scale;
            } else {
                digits = 99;
            }
    }
    // An 'e' without digits leaves p on it, and an exponent that reaches 10000 stops the loop
    // early. In both cases *p is not the terminator, so the full parser decides.
    if (any && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        bool expNegative = false;
        if (*q == '-' || *q == '+')
            expNegative = *q++ == '-';
        int e = 0;
        bool expAny = false;
        for (; *q >= '0' && *q <= '9' && e < 10000; ++q, expAny = true)
            e = e * 10 + (*q - '0');
        if (expAny) {
            scale += expNegative ? -e : e;
            p = q;
        }
    }
    // The fast path needs the whole text used, so surrounding spaces, an empty text or a lone "."
    // all go to TryStrToFloat.
    if (any && *p == 0 && digits <= 19 && scale >= -27 && scale <= 27) {
        Extended v = static_cast<Extended>(m);
        v = scale < 0 ? v / pow10[-scale] : v * pow10[scale];
        value = negative ? -v : v;
        return true;
    }
    return TryStrToFloat(text, text + std::strlen(text), value);
}

bool TDiaryXmlReader::TryDateTime(pugi::xml_node node, const char *name, TDateTime &value) const
{
    return TryDateTimeAt(node, name, ValueOf(Find(node, name)), value);
}

// A null text means the attribute is absent and returns false. Text that is present but unreadable
// throws through Malformed, so a Try reader tolerates only absence. "+45000.5" fails from_chars
// because of the '+', and ParseFloat then reads it as 45000.5.
bool TDiaryXmlReader::TryDateTimeAt(pugi::xml_node node, const char *name, const char *t, TDateTime &value) const
{
    if (!t)
        return false;
    // Date-times are doubles: read as such, so that no second rounding can creep in.
    const char *e = t + std::strlen(t);
    double v = 0;
    auto r = std::from_chars(t, e, v);
    if (t != e && r.ec == std::errc() && r.ptr == e && IsFiniteNumber(v)) {
        value = v;
        return true;
    }
    // "nan", "inf" and magnitudes beyond 1E308 are read by the parser but are no date (and the
    // last would not read back from their text); ParseFloat refuses them.
    Extended x = 0;
    if (!ParseFloat(t, x))
        Malformed(node, name, t, QCoreApplication::translate("TDiaryXmlReader", "浮動小数点値"));
    value = static_cast<TDateTime>(x);
    return true;
}

// Missing is reached only for an absent attribute, since a malformed one has already thrown.
TDateTime TDiaryXmlReader::DateTime(pugi::xml_node node, const char *name) const
{
    TDateTime v = 0;
    if (!TryDateTime(node, name, v))
        Missing(node, name);
    return v;
}

int TDiaryXmlReader::Int(pugi::xml_node node, const char *name) const
{
    int v = 0;
    if (!TryInt(node, name, v))
        Missing(node, name);
    return v;
}

bool TDiaryXmlReader::TryInt(pugi::xml_node node, const char *name, int &value) const
{
    return TryIntAt(node, name, ValueOf(Find(node, name)), value);
}

// Same rule as TryDateTimeAt: an absent attribute returns false, and a present one that is not an
// integer throws.
bool TDiaryXmlReader::TryIntAt(pugi::xml_node node, const char *name, const char *text, int &value) const
{
    if (!text)
        return false;
    if (!ParseInt(text, value))
        Malformed(node, name, text, QCoreApplication::translate("TDiaryXmlReader", "整数値"));
    return true;
}

Extended TDiaryXmlReader::Float(pugi::xml_node node, const char *name) const
{
    Extended v = 0;
    if (!TryFloat(node, name, v))
        Missing(node, name);
    return v;
}

bool TDiaryXmlReader::TryFloat(pugi::xml_node node, const char *name, Extended &value) const
{
    return TryFloatAt(node, name, ValueOf(Find(node, name)), value);
}

bool TDiaryXmlReader::TryFloatAt(pugi::xml_node node, const char *name, const char *text, Extended &value) const
{
    if (!text)
        return false;
    if (!ParseFloat(text, value))
        Malformed(node, name, text, QCoreApplication::translate("TDiaryXmlReader", "浮動小数点値"));
    return true;
}

// Unlike TryFloat, this never throws: it returns false both for an absent attribute and for
// unreadable text.
bool TDiaryXmlReader::LenientFloat(pugi::xml_node node, const char *name, Extended &value) const
{
    pugi::xml_attribute a = Find(node, name);
    if (!a)
        return false;
    return ParseFloat(a.value(), value);
}

// Any nonzero integer is true, so "2" and "-1" read as true.
bool TDiaryXmlReader::Bool(pugi::xml_node node, const char *name) const
{
    return Int(node, name) != 0;
}

bool TDiaryXmlReader::TryBool(pugi::xml_node node, const char *name, bool &value) const
{
    int v = 0;
    if (!TryInt(node, name, v))
        return false;
    value = v != 0;
    return true;
}

// Both cases of hex digits are accepted: "0aFf" gives the bytes 0x0A 0xFF. bytes is assigned only
// on success, so on failure the caller's value is left as it was.
bool TDiaryXmlReader::ParseHex(const char *text, QByteArray &bytes)
{
    const size_t n = std::strlen(text) / 2;
    QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
    for (size_t i = 0; i < n; ++i) {
        const int hi = HexDigit(text[2 * i]);
        const int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[static_cast<qsizetype>(i)] = static_cast<char>(hi * 16 + lo);
    }
    bytes = out;
    return true;
}

QByteArray TDiaryXmlReader::Bytes(pugi::xml_node node, const char *name) const
{
    pugi::xml_attribute a = Required(node, name);
    QByteArray bytes;
    if (!ParseHex(a.value(), bytes))
        Malformed(node, name, a.value(), QCoreApplication::translate("TDiaryXmlReader", "16 進数のバイト列"));
    return bytes;
}

// Only spaces are trimmed, and neither '+' nor hex is accepted. Values from INT_MIN up to UINT_MAX
// are taken and kept bit for bit as 32 bits, so "4294967295" gives -1 and "16777215" gives
// 0x00FFFFFF.
qint32 TDiaryXmlReader::Color(pugi::xml_node node, const char *name) const
{
    pugi::xml_attribute a = Required(node, name);
    const char *b = a.value();
    const char *e = b + std::strlen(b);
    while (b < e && *b == ' ')
        ++b;
    while (e > b && e[-1] == ' ')
        --e;
    long long v = 0;
    auto r = std::from_chars(b, e, v, 10);
    if (b == e || r.ec != std::errc() || r.ptr != e || v < INT_MIN || v > static_cast<long long>(UINT_MAX))
        Malformed(node, name, a.value(), QCoreApplication::translate("TDiaryXmlReader", "色の値"));
    return static_cast<qint32>(static_cast<quint32>(v));
}

// The allowed range is 0 to max inclusive. Find cannot come back empty here, because Int has
// already thrown for an absent attribute.
int TDiaryXmlReader::Enum(pugi::xml_node node, const char *name, int max) const
{
    const int v = Int(node, name);
    if (v < 0 || v > max)
        Malformed(node, name, Find(node, name).value(), QCoreApplication::translate("TDiaryXmlReader", "値 (0..%1)").arg(max));
    return v;
}

int TDiaryXmlReader::AttributeCount(pugi::xml_node node)
{
    int n = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        ++n;
    return n;
}

// The element is expected to hold only the family's attributes. Every attribute counts toward n,
// so with three attributes and a large limit, family0 to family2 must all be present or
// FamilyValues throws.
QStringList TDiaryXmlReader::TextFamily(pugi::xml_node node, const char *family, int limit) const
{
    // Found in one pass: a search by name for each entry would cost the square of the count,
    // and a family can hold as many entries as a file has room for.
    std::vector<const char *> found(static_cast<size_t>(qMin(AttributeCount(node), limit)));
    const int n = FamilyValues(node, family, found.data(), static_cast<int>(found.size()));
    QStringList values;
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.append(Intern(found[static_cast<size_t>(i)]));
    return values;
}

// Fills only the slots the target already has, and leaves slots past n unchanged. Up to 16 slots
// are gathered in one pass into a stack array. Larger targets look up each name, which throws
// through Text when an entry is absent.
void TDiaryXmlReader::TextFamilyInto(pugi::xml_node node, const char *family, QStringList &target) const
{
    constexpr int Room = 16;
    const int limit = static_cast<int>(target.size());
    if (limit > Room) {
        const int n = qMin(AttributeCount(node), limit);
        TFamilyName name(family);
        for (int i = 0; i < n; ++i)
            target[i] = Text(node, name.At(i));
        return;
    }
    const char *values[Room];
    const int n = FamilyValues(node, family, values, limit);
    for (int i = 0; i < n; ++i)
        target[i] = InternRef(values[i]);
}

// values must have room for limit entries. Only names with a plain decimal index and no leading
// zero are taken: "v0" and "v12" are taken, but "v01", "v1x" and "value" are not. The digit loop
// stops once the index reaches limit, so a long number cannot overflow. With a duplicate name, the
// first one wins. An empty value counts as present.
int TDiaryXmlReader::FamilyValues(pugi::xml_node node, const char *family, const char **values, int limit) const
{
    const size_t prefix = std::strlen(family);
    for (int i = 0; i < limit; ++i)
        values[i] = nullptr;
    int count = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        ++count;
        const char *name = a.name();
        if (std::strncmp(name, family, prefix) != 0)
            continue;
        // Only the names a search for family0, family1, … would match: plain decimal
        // numbers without leading zeros.
        const char *d = name + prefix;
        if (*d < '0' || *d > '9' || (*d == '0' && d[1] != 0))
            continue;
        long long index = 0;
        for (; *d >= '0' && *d <= '9' && index < limit; ++d)
            index = index * 10 + (*d - '0');
        if (*d == 0 && index < limit && !values[index])
            values[index] = a.value();
    }
    // Every entry from 0 up to the attribute count, capped at limit, must be present. The first
    // gap throws with its name.
    const int n = qMin(count, limit);
    for (int i = 0; i < n; ++i)
        if (!values[i])
            Missing(node, TFamilyName(family).At(i));
    return n;
}

// Each entry is looked up by name, and the same attribute-count rule as in FamilyValues decides
// how many must exist. An entry that is absent or not an integer throws.
QList<int> TDiaryXmlReader::IntFamily(pugi::xml_node node, const char *family, int limit) const
{
    QList<int> values;
    const int n = qMin(AttributeCount(node), limit);
    values.reserve(n);
    TFamilyName name(family);
    for (int i = 0; i < n; ++i)
        values.append(Int(node, name.At(i)));
    return values;
}

// As IntFamily, and each entry must also lie within 0 to max.
QList<int> TDiaryXmlReader::EnumFamily(pugi::xml_node node, const char *family, int limit, int max) const
{
    QList<int> values;
    const int n = qMin(AttributeCount(node), limit);
    values.reserve(n);
    TFamilyName name(family);
    for (int i = 0; i < n; ++i)
        values.append(Enum(node, name.At(i), max));
    return values;
}

// The same line rule as LinesOf, applied to an already converted string.
QStringList TDiaryXmlReader::SplitLines(const QString &text)
{
    QStringList lines;
    const QChar *p = text.constData();
    const QChar *end = p + text.size();
    const QChar *start = p;
    while (p < end) {
        const char16_t c = p->unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(QString(start, p - start));
            if (c == u'\r' && p + 1 < end && p[1].unicode() == u'\n')
                ++p;
            start = ++p;
        } else {
            ++p;
        }
    }
    if (start < end)
        lines.append(QString(start, end - start));
    return lines;
}

// In release builds, names beyond MaxNames are dropped without notice. The assert catches this
// only in debug builds.
TAttributeNames::TAttributeNames(std::initializer_list<const char *> names)
{
    Q_ASSERT(names.size() <= MaxNames);
    for (const char *name : names)
        if (FCount < MaxNames)
            FNames[FCount++] = name;
}

// Only the first names.Count() slots are cleared, and a null slot means the attribute is absent.
// Attributes not in the list are ignored, and with a duplicate name the first value is kept.
// expected is the hint passed to IndexOf: the slot after the last match.
TElementAttributes::TElementAttributes(pugi::xml_node node, const TAttributeNames &names)
    : FNode(node), FNames(names)
{
    std::fill(FValues, FValues + names.Count(), nullptr);
    // Attributes mostly come in the listed order, so the one after the last found is tried
    // first.
    int expected = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const int i = names.IndexOf(a.name(), expected);
        if (i < 0)
            continue;
        if (!FValues[i])
            FValues[i] = a.value();
        expected = i + 1;
    }
}

QString TDiaryXmlReader::Text(const TElementAttributes &e, int index) const
{
    if (!e.Has(index))
        Missing(e.Node(), e.Name(index));
    return Intern(e.Value(index));
}

bool TDiaryXmlReader::TryText(const TElementAttributes &e, int index, QString &value) const
{
    if (!e.Has(index))
        return false;
    value = Intern(e.Value(index));
    return true;
}

QStringList TDiaryXmlReader::Lines(const TElementAttributes &e, int index) const
{
    if (!e.Has(index))
        Missing(e.Node(), e.Name(index));
    return LinesOf(e.Value(index));
}

// TryIntAt returns false only when the value is null, so Missing fires only for an absent
// attribute.
int TDiaryXmlReader::Int(const TElementAttributes &e, int index) const
{
    int v = 0;
    if (!TryIntAt(e.Node(), e.Name(index), e.Value(index), v))
        Missing(e.Node(), e.Name(index));
    return v;
}

bool TDiaryXmlReader::TryInt(const TElementAttributes &e, int index, int &value) const
{
    return TryIntAt(e.Node(), e.Name(index), e.Value(index), value);
}

// Same pattern as Int: malformed text has already thrown inside TryFloatAt.
Extended TDiaryXmlReader::Float(const TElementAttributes &e, int index) const
{
    Extended v = 0;
    if (!TryFloatAt(e.Node(), e.Name(index), e.Value(index), v))
        Missing(e.Node(), e.Name(index));
    return v;
}

bool TDiaryXmlReader::TryFloat(const TElementAttributes &e, int index, Extended &value) const
{
    return TryFloatAt(e.Node(), e.Name(index), e.Value(index), value);
}

// The index forms keep the same split as the node forms: this one alone neither throws on absence
// nor on bad text.
bool TDiaryXmlReader::LenientFloat(const TElementAttributes &e, int index, Extended &value) const
{
    return e.Has(index) && ParseFloat(e.Value(index), value);
}

TDateTime TDiaryXmlReader::DateTime(const TElementAttributes &e, int index) const
{
    TDateTime v = 0;
    if (!TryDateTimeAt(e.Node(), e.Name(index), e.Value(index), v))
        Missing(e.Node(), e.Name(index));
    return v;
}

bool TDiaryXmlReader::TryDateTime(const TElementAttributes &e, int index, TDateTime &value) const
{
    return TryDateTimeAt(e.Node(), e.Name(index), e.Value(index), value);
}

// ---- writing ----

void TDiaryXmlWriter::Utf8(const QString &value)
{
    // FBuf is reused by every writer call, so its contents must be consumed before the next Utf8
    // or Bytes call. Three bytes per UTF-16 unit covers the worst case, since a surrogate pair is
    // two units that become four bytes.
    FBuf.clear();
    const char16_t *p = reinterpret_cast<const char16_t *>(value.constData());
    const char16_t *end = p + value.size();
    FBuf.reserve(static_cast<size_t>(value.size()) * 3);
    while (p < end) {
        const char32_t c = *p++;
        if (c < 0x80) {
            FBuf.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            FBuf.push_back(static_cast<char>(0xC0 | (c >> 6)));
            FBuf.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c >= 0xD800 && c < 0xDC00 && p < end && *p >= 0xDC00 && *p < 0xE000) {
            // A high-low pair is joined into one code point. D83D DE00 gives 0x1F600, written as
            // F0 9F 98 80.
            const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
            FBuf.push_back(static_cast<char>(0xF0 | (u >> 18)));
            FBuf.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            FBuf.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            FBuf.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // A lone surrogate has no UTF-8 form: it becomes the replacement character (Qt
            // writes a question mark instead, which would lose that a character stood there).
            const char32_t u = (c >= 0xD800 && c < 0xE000) ? 0xFFFD : c;
            FBuf.push_back(static_cast<char>(0xE0 | (u >> 12)));
            FBuf.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            FBuf.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
}

void TDiaryXmlWriter::Text(pugi::xml_node node, const char *name, const QString &value)
{
    Utf8(value);
    // The size-taking set_value copies the bytes into the document, so FBuf can be reused right
    // after.
    node.append_attribute(name).set_value(FBuf.data(), FBuf.size());
}

// Every line, the last included, is followed by CRLF. ["a","b"] becomes "a\r\nb\r\n", and [""]
// becomes "\r\n". LinesOf reads each of these back as the same list, while an empty list writes
// empty text.
QString TDiaryXmlWriter::JoinLines(const QStringList &lines)
{
    QString text;
    qsizetype n = 0;
    for (const QString &line : lines)
        n += line.size() + 2;
    text.reserve(n);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TDiaryXmlWriter::Lines(pugi::xml_node node, const char *name, const QStringList &lines)
{
    Text(node, name, JoinLines(lines));
}

void TDiaryXmlWriter::Int(pugi::xml_node node, const char *name, long long value)
{
    // The longest long long is 20 characters, so 32 bytes is enough.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    node.append_attribute(name).set_value(buf, static_cast<size_t>(r.ptr - buf));
}

namespace {
// The whole part of 0 <= x < 2^63. A plain conversion cuts the fraction off by switching the
// processor's rounding mode there and back, which stalls it for longer than the rest of the
// number's formatting; rounding to nearest in the mode in force and stepping back when that
// went up gives the same.
unsigned long long WholePart(Extended x)
{
    long long whole = std::llrint(x);
    if (static_cast<Extended>(whole) > x)
        --whole;
    return static_cast<unsigned long long>(whole);
}
} // namespace

// Returns the number of characters written, with no terminator. Only magnitudes from 1e-4 up to,
// but not including, 1e15 take the fast path. 123.45 gives e=2 and shift 12, digits
// 123450000000000, trailing zeros trimmed to last=4, and then "123" "." "45".
int TDiaryXmlWriter::FormatFloat(Extended value, char *out)
{
    // The general form with 15 significant digits, as FloatToStr writes it, without going
    // through printf for the common magnitudes: the value is scaled to a 15-digit integer
    // (one rounding, far below the last digit) and the digits are placed by hand. Values
    // whose rounding would be a near tie, and unusual magnitudes, take the exact path.
    static const Extended pow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                     1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
    static const unsigned long long wholePow10[] = {
        1ULL,           10ULL,           100ULL,           1000ULL,           10000ULL,
        100000ULL,      1000000ULL,      10000000ULL,      100000000ULL,      1000000000ULL,
        10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL};
    static const char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                "8081828384858687888990919293949596979899";
    const auto exact = [&]() {
        const QByteArray text = FloatToStr(value).toLatin1();
        std::memcpy(out, text.constData(), static_cast<size_t>(text.size()));
        return static_cast<int>(text.size());
    };
    // value - value is NaN for an infinity, so this one test sends both NaN and infinities to
    // FloatToStr.
    if (!(value == value) || value - value != 0) // NaN or infinite
        return exact();
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    const bool negative = value < 0;
    const Extended a = negative ? -value : value;
    if (a < 1e-4L || a >= 1e15L)
        return exact();
    // Decimal exponent of the leading digit: 10^e <= a < 10^(e+1), -4 <= e <= 14. From 1 up
    // it is the number of digits of the whole part, less one.
    int e = 0;
    if (a >= 1) {
        const unsigned long long whole = WholePart(a);
        while (e < 14 && whole >= wholePow10[e + 1])
            ++e;
    } else {
        // For values below 1, e steps down while a is below 10^e. 0.00125 stops at e=-3, because
        // it is not below 0.001.
        e = -1;
        while (e > -4 && a < 1 / pow10[-e])
            --e;
    }
    unsigned long long digits = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int shift = 14 - e; // 0..18
        const Extended scaled = a * pow10[shift];
        // Positive and below 2^63.
        const unsigned long long whole = WholePart(scaled);
        const Extended fraction = scaled - static_cast<Extended>(whole);
        // A fraction this close to one half could round either way, depending on the error of the
        // scaling, so the exact path settles it.
        if (fraction > 0.499L && fraction < 0.501L)
            return exact();
        digits = whole + (fraction > 0.5L ? 1 : 0);
        // Exactly 10^15 means rounding carried into a new digit, so one digit is dropped and e is
        // raised. A value above it on the first try means e was one too small, and the scaling is
        // redone.
        if (digits >= 1000000000000000ULL) {
            // Rounded up to the next power of ten, or e was one too small.
            if (attempt == 0 && digits > 1000000000000000ULL) {
                ++e;
                continue;
            }
            digits /= 10;
            ++e;
        } else if (digits < 100000000000000ULL) {
            if (attempt == 0) {
                --e;
                continue;
            }
            return exact();
        }
        break;
    }
    if (e < -4 || e > 14 || digits < 100000000000000ULL || digits >= 1000000000000000ULL)
        return exact();
    // The 15 digits, two at a time.
    char d[16];
    // Seven pairs fill d[1] to d[14], and what is left of digits is the single leading digit, 1 to
    // 9.
    for (int i = 13; i >= 1; i -= 2) {
        const auto pair = static_cast<unsigned>(digits % 100);
        digits /= 100;
        d[i] = pairs[2 * pair];
        d[i + 1] = pairs[2 * pair + 1];
    }
    d[0] = static_cast<char>('0' + digits);
    int last = 14;
    while (last > 0 && d[last] == '0')
        --last;
    int n = 0;
    if (negative)
        out[n++] = '-';
    if (e >= 0) {
        for (int i = 0; i <= e; ++i)
            out[n++] = d[i];
        if (last > e) {
            out[n++] = '.';
            for (int i = e + 1; i <= last; ++i)
                out[n++] = d[i];
        }
    } else {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -e - 1; ++i)
            out[n++] = '0';
        for (int i = 0; i <= last; ++i)
            out[n++] = d[i];
    }
    return n;
}

void TDiaryXmlWriter::Float(pugi::xml_node node, const char *name, Extended value)
{
    // Holds the fast path's at most 17 characters, a sign with 15 digits and a point or with "0."
    // and up to three zeros ahead of them.
    char buf[64];
    const int n = FormatFloat(value, buf);
    node.append_attribute(name).set_value(buf, static_cast<size_t>(n));
}

void TDiaryXmlWriter::Bool(pugi::xml_node node, const char *name, bool value)
{
    // Writes "1" or "0", which the Bool reader reads back as true and false.
    node.append_attribute(name).set_value(value ? "1" : "0", 1);
}

void TDiaryXmlWriter::Bytes(pugi::xml_node node, const char *name, const QByteArray &value)
{
    // Writes upper-case hex digits. ParseHex reads both cases, so the value reads back unchanged.
    static const char digits[] = "0123456789ABCDEF";
    FBuf.clear();
    FBuf.reserve(static_cast<size_t>(value.size()) * 2);
    for (char c : value) {
        const unsigned char b = static_cast<unsigned char>(c);
        FBuf.push_back(digits[b >> 4]);
        FBuf.push_back(digits[b & 15]);
    }
    node.append_attribute(name).set_value(FBuf.data(), FBuf.size());
}

// The returned pointer points into FName and is valid only until the next call. append_attribute
// copies the name, so the write loops can call this once per entry.
const char *TDiaryXmlWriter::FamilyName(const char *family, int index)
{
    FName.assign(family);
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, index);
    FName.append(buf, r.ptr);
    return FName.c_str();
}

// Writes family0 to family(n-1) in order with no gaps, which is the layout FamilyValues and
// IntFamily require. An empty list writes nothing.
void TDiaryXmlWriter::TextFamily(pugi::xml_node node, const char *family, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i)
        Text(node, FamilyName(family, i), values[i]);
}

void TDiaryXmlWriter::IntFamily(pugi::xml_node node, const char *family, const QList<int> &values)
{
    for (int i = 0; i < values.size(); ++i)
        Int(node, FamilyName(family, i), values[i]);
}
