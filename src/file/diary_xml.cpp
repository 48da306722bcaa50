#include "diary_xml.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "model/num_text.h"

namespace {
QString Where(int line)
{
    return line > 0 ? QStringLiteral(" (%1 行目)").arg(line) : QString();
}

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
    const QByteArray data = FSource();
    const qsizetype end = qMin<qsizetype>(offset, data.size());
    int line = 1;
    for (qsizetype i = 0; i < end; ++i)
        if (data[i] == '\n')
            ++line;
    return line;
}

int TDiaryXmlReader::LineOf(pugi::xml_node node) const
{
    return node ? LineOfOffset(node.offset_debug()) : 0;
}

void TDiaryXmlReader::Missing(pugi::xml_node node, const char *name) const
{
    const QString element = QString::fromUtf8(node.name());
    const QString attribute = QString::fromUtf8(name);
    const int line = LineOf(node);
    throw EDiaryFileError(QStringLiteral("%1: 要素 \"%2\" に属性 \"%3\" がありません%4")
                              .arg(FFileName, element, attribute, Where(line)),
                          FFileName, element, attribute, line);
}

void TDiaryXmlReader::MissingChild(pugi::xml_node parent, const char *child) const
{
    const QString element = QString::fromUtf8(parent.name());
    const QString name = QString::fromUtf8(child);
    const int line = LineOf(parent);
    throw EDiaryFileError(QStringLiteral("%1: 要素 \"%2\" に子要素 \"%3\" がありません%4")
                              .arg(FFileName, element, name, Where(line)),
                          FFileName, element, QString(), line);
}

void TDiaryXmlReader::Malformed(pugi::xml_node node, const char *name, const char *value,
                                const QString &kind) const
{
    const QString element = QString::fromUtf8(node.name());
    const QString attribute = QString::fromUtf8(name);
    const int line = LineOf(node);
    throw EDiaryFileError(QStringLiteral("%1: 要素 \"%2\" の属性 \"%3\" の値 '%4' は正しい%5ではありません%6")
                              .arg(FFileName, element, attribute, QString::fromUtf8(value), kind, Where(line)),
                          FFileName, element, attribute, line);
}

void TDiaryXmlReader::ParseFailed(const pugi::xml_parse_result &result) const
{
    const int line = LineOfOffset(result.offset);
    throw EDiaryFileError(QStringLiteral("%1: XML として読めません (%2 行目, 位置 %3): %4")
                              .arg(FFileName)
                              .arg(line)
                              .arg(result.offset)
                              .arg(QString::fromUtf8(result.description())),
                          FFileName, QString(), QString(), line);
}

pugi::xml_attribute TDiaryXmlReader::Required(pugi::xml_node node, const char *name) const
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        Missing(node, name);
    return a;
}

QString TDiaryXmlReader::Text(pugi::xml_node node, const char *name) const
{
    return QString::fromUtf8(Required(node, name).value());
}

bool TDiaryXmlReader::TryText(pugi::xml_node node, const char *name, QString &value) const
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return false;
    value = QString::fromUtf8(a.value());
    return true;
}

QStringList TDiaryXmlReader::Lines(pugi::xml_node node, const char *name) const
{
    return SplitLines(Text(node, name));
}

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

int TDiaryXmlReader::Int(pugi::xml_node node, const char *name) const
{
    int v = 0;
    if (!TryInt(node, name, v))
        Missing(node, name);
    return v;
}

bool TDiaryXmlReader::TryInt(pugi::xml_node node, const char *name, int &value) const
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return false;
    if (!ParseInt(a.value(), value))
        Malformed(node, name, a.value(), QStringLiteral("整数値"));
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
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return false;
    const char *t = a.value();
    if (!TryStrToFloat(t, t + std::strlen(t), value))
        Malformed(node, name, t, QStringLiteral("浮動小数点値"));
    return true;
}

bool TDiaryXmlReader::LenientFloat(pugi::xml_node node, const char *name, Extended &value) const
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return false;
    const char *t = a.value();
    return TryStrToFloat(t, t + std::strlen(t), value);
}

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
        Malformed(node, name, a.value(), QStringLiteral("16 進数のバイト列"));
    return bytes;
}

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
        Malformed(node, name, a.value(), QStringLiteral("色の値"));
    return static_cast<qint32>(static_cast<quint32>(v));
}

int TDiaryXmlReader::Enum(pugi::xml_node node, const char *name, int max) const
{
    const int v = Int(node, name);
    if (v < 0 || v > max)
        Malformed(node, name, node.attribute(name).value(), QStringLiteral("値 (0..%1)").arg(max));
    return v;
}

int TDiaryXmlReader::AttributeCount(pugi::xml_node node)
{
    int n = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        ++n;
    return n;
}

QStringList TDiaryXmlReader::TextFamily(pugi::xml_node node, const char *family, int limit) const
{
    QStringList values;
    const int n = qMin(AttributeCount(node), limit);
    values.reserve(n);
    char name[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "%s%d", family, i);
        values.append(Text(node, name));
    }
    return values;
}

QList<int> TDiaryXmlReader::IntFamily(pugi::xml_node node, const char *family, int limit) const
{
    QList<int> values;
    const int n = qMin(AttributeCount(node), limit);
    values.reserve(n);
    char name[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "%s%d", family, i);
        values.append(Int(node, name));
    }
    return values;
}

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

// ---- writing ----

void TDiaryXmlWriter::Utf8(const QString &value)
{
    FBuf.clear();
    const char16_t *p = reinterpret_cast<const char16_t *>(value.constData());
    const char16_t *end = p + value.size();
    // Plain ASCII, the common case, is copied byte by byte; the rest goes through Qt.
    for (const char16_t *q = p; q < end; ++q) {
        if (*q >= 0x80) {
            const QByteArray utf8 = value.toUtf8();
            FBuf.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
            return;
        }
    }
    FBuf.reserve(static_cast<size_t>(value.size()));
    for (; p < end; ++p)
        FBuf.push_back(static_cast<char>(*p));
}

void TDiaryXmlWriter::Text(pugi::xml_node node, const char *name, const QString &value)
{
    Utf8(value);
    node.append_attribute(name).set_value(FBuf.data(), FBuf.size());
}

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
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    node.append_attribute(name).set_value(buf, static_cast<size_t>(r.ptr - buf));
}

void TDiaryXmlWriter::Float(pugi::xml_node node, const char *name, Extended value)
{
    Utf8(FloatToStr(value));
    node.append_attribute(name).set_value(FBuf.data(), FBuf.size());
}

void TDiaryXmlWriter::Bool(pugi::xml_node node, const char *name, bool value)
{
    node.append_attribute(name).set_value(value ? "1" : "0", 1);
}

void TDiaryXmlWriter::Bytes(pugi::xml_node node, const char *name, const QByteArray &value)
{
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

const char *TDiaryXmlWriter::FamilyName(const char *family, int index)
{
    FName.assign(family);
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, index);
    FName.append(buf, r.ptr);
    return FName.c_str();
}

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
