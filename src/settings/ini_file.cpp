/*
 * Holds an INI file in memory as a list of sections, each a list of lines, so that writing a key
 * changes only that line and keeps comments, blank lines and order. LoadFromBytes decodes the
 * bytes and splits them into lines. SaveToBytes joins them back as UTF-16 LE with CR LF, and
 * UpdateFile writes that through a QSaveFile. Look-ups go through FindSection and FindLine, which
 * build hashes of case-folded names on first use. Each change that moves sections or lines either
 * adds to those hashes or marks them for rebuilding.
 */
#include "settings/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "file/file_sync.h"
#include "model/num_text.h"
#include <QCoreApplication>

namespace {

QString DecodeText(const QByteArray &data)
{
    // Byte-order marks are checked first: FF FE means UTF-16 LE, FE FF means UTF-16 BE, and EF BB
    // BF means UTF-8. The mark itself is cut off before decoding.
    const auto *b = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype n = data.size();
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return QStringDecoder(QStringDecoder::Utf16LE)(data.mid(2));
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return QStringDecoder(QStringDecoder::Utf16BE)(data.mid(2));
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return QString::fromUtf8(data.mid(3));
    // Without a mark: an INI file starts with ASCII ("[" or a key), so a zero high byte in
    // the first character means UTF-16 little-endian.
    if (n >= 2 && n % 2 == 0 && b[0] != 0 && b[1] == 0)
        return QStringDecoder(QStringDecoder::Utf16LE)(data);
    // Text that is not valid UTF-8 falls back to Latin-1, which maps each byte to one character
    // and so cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(data);
}

QString OneLine(QString value)
{
    // CR, LF and the Unicode line and paragraph separators each become one blank, so a CR LF pair
    // inside a value becomes two blanks.
    for (QChar &c : value)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    return value;
}

// The name as QString::compare sees it without regard to case: every character (code point)
// folded on its own.
QString Folded(const QString &name)
{
    QString folded;
    folded.reserve(name.size());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = name[i].unicode();
        // A surrogate pair is joined into one code point before folding, so characters above
        // U+FFFF fold too; a lone surrogate is folded as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        c = QChar::toCaseFolded(c);
        // Folding can give a code point above U+FFFF, which is written back as a surrogate pair.
        if (QChar::requiresSurrogates(c)) {
            folded += QChar(QChar::highSurrogate(c));
            folded += QChar(QChar::lowSurrogate(c));
        } else {
            folded += QChar(static_cast<char16_t>(c));
        }
    }
    return folded;
}

bool IsHexText(const QString &text)
{
    // An odd length is refused because each byte needs two digits; an empty value passes and reads
    // as an empty block.
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName)
{
    // Clear leaves the head section for the lines before any header, and LoadFromBytes relies on
    // it being at the front.
    Clear();
}

bool TIniFile::Load()
{
    Clear();
    QFile file(FFileName);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(QCoreApplication::translate("TIniFile", "設定ファイル %1 を読み込めません: %2").arg(FFileName, file.errorString()));
    LoadFromBytes(file.readAll());
    return true;
}

void TIniFile::LoadFromBytes(const QByteArray &data)
{
    Clear();
    const QString text = DecodeText(data);
    // Lines go into the head section until the first header.
    TSection *current = &FSections.front();
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QString raw = text.mid(pos, end - pos);
        pos = end;
        // A CR, an LF or a CR LF pair each end one line, and no empty line follows the last break.
        // So "a CR LF b CR LF" gives the two lines a and b, and it saves back unchanged.
        if (pos < size && text[pos] == QLatin1Char('\r'))
            ++pos;
        if (pos < size && text[pos] == QLatin1Char('\n') && (pos == end || text[pos - 1] == QLatin1Char('\r')))
            ++pos;

        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // A line such as "[Main] ; note" becomes the header Main, and the text after the
            // bracket is dropped. A "[" without a "]" falls through and is kept as a plain line.
            if (close > 0) {
                TSection section;
                section.Name = trimmed.mid(1, close - 1).trimmed();
                FSections.push_back(std::move(section));
                // current is taken again after push_back, since the vector may move its sections.
                current = &FSections.back();
                continue;
            }
        }
        TLine line;
        line.Text = raw;
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // With eq > 0, a line starting with "=" has no key and is kept verbatim, as are comments
        // starting with ";". Only the key is trimmed; the value keeps its blanks.
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            const QString key = raw.left(eq).trimmed();
            if (!key.isEmpty()) {
                line.IsValue = true;
                line.Key = key;
                line.Value = raw.mid(eq + 1);
            }
        }
        current->Lines.push_back(std::move(line));
    }
}

QByteArray TIniFile::SaveToBytes() const
{
    QString text;
    const QString crlf = QStringLiteral("\r\n");
    for (const TSection &section : FSections) {
        // The head section has no header, so the lines before the first section are written
        // without one.
        if (section.HasHeader)
            text += QLatin1Char('[') + section.Name + QLatin1Char(']') + crlf;
        for (const TLine &line : section.Lines) {
            // Key lines are rebuilt from Key and Value, so a read " a = 1" is written back as "a=
            // 1".
            if (line.IsValue)
                text += line.Key + QLatin1Char('=') + line.Value + crlf;
            else
                text += line.Text + crlf;
        }
    }
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QByteArray data = encoder(text);
    // An empty text still gets the byte-order mark, so even an empty file starts with it.
    if (data.isEmpty())
        data = QByteArray("\xFF\xFE", 2);
    return data;
}

void TIniFile::UpdateFile() const
{
    // QSaveFile writes to a temporary file, so an exception before commit leaves the old file as
    // it was.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EIniFileError(QCoreApplication::translate("TIniFile", "設定ファイル %1 に書き込めません: %2").arg(FFileName, file.errorString()));
    const QByteArray data = SaveToBytes();
    // commit flushes the new file's data to the disk before it renames it over the old one.
    if (file.write(data) != data.size() || !file.commit())
        throw EIniFileError(QCoreApplication::translate("TIniFile", "設定ファイル %1 に書き込めません: %2").arg(FFileName, file.errorString()));
    SyncFolderOf(FFileName);
}

const TIniFile::TSection *TIniFile::FindSection(const QString &section) const
{
    // When sections share a name, only the first goes into the index, so reads and writes reach
    // that one. The head section is left out, so no name finds it.
    if (!FSectionsIndexed) {
        FSectionIndex.clear();
        for (size_t i = 0; i < FSections.size(); ++i)
            if (FSections[i].HasHeader) {
                const QString name = Folded(FSections[i].Name);
                if (!FSectionIndex.contains(name))
                    FSectionIndex.insert(name, i);
            }
        FSectionsIndexed = true;
    }
    const auto it = FSectionIndex.constFind(Folded(section));
    return it == FSectionIndex.cend() ? nullptr : &FSections[*it];
}

TIniFile::TSection *TIniFile::FindSection(const QString &section)
{
    return const_cast<TSection *>(static_cast<const TIniFile *>(this)->FindSection(section));
}

const TIniFile::TLine *TIniFile::FindLine(const TSection &section, const QString &key) const
{
    // A key repeated in a section is found at its first line; later copies are kept but are never
    // read or written.
    if (!section.Indexed) {
        section.KeyIndex.clear();
        for (size_t i = 0; i < section.Lines.size(); ++i)
            if (section.Lines[i].IsValue) {
                const QString key = Folded(section.Lines[i].Key);
                if (!section.KeyIndex.contains(key))
                    section.KeyIndex.insert(key, i);
            }
        section.Indexed = true;
    }
    const auto it = section.KeyIndex.constFind(Folded(key));
    return it == section.KeyIndex.cend() ? nullptr : &section.Lines[*it];
}

const TIniFile::TLine *TIniFile::FindValue(const QString &section, const QString &key) const
{
    const TSection *s = FindSection(section);
    return s ? FindLine(*s, key) : nullptr;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindValue(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const TSection &s : FSections)
        if (s.HasHeader)
            names << s.Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const TSection *s = FindSection(section))
        for (const TLine &line : s->Lines)
            if (line.IsValue)
                keys << line.Key;
    return keys;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const TLine *line = FindValue(section, key);
    return line ? line->Value : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const TLine *line = FindValue(section, key);
    int value = 0;
    return line && TryStrToInt(line->Value, value) ? value : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any non-zero integer reads as true, so "2" gives true, while "yes" does not parse and gives
    // def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

Extended TIniFile::ReadFloat(const QString &section, const QString &key, Extended def) const
{
    const TLine *line = FindValue(section, key);
    Extended value = 0;
    return line && TryStrToFloat(line->Value.trimmed(), value) ? value : def;
}

TDateTime TIniFile::ReadDateTime(const QString &section, const QString &key, TDateTime def) const
{
    return static_cast<TDateTime>(ReadFloat(section, key, def));
}

QByteArray TIniFile::ReadBinary(const QString &section, const QString &key, const QByteArray &def) const
{
    const TLine *line = FindValue(section, key);
    if (!line)
        return def;
    const QString text = line->Value.trimmed();
    // Reading "0A1b" gives the two bytes 0x0A and 0x1B; "ABC" is refused for its odd length and
    // gives def.
    if (!IsHexText(text))
        return def;
    return QByteArray::fromHex(text.toLatin1());
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    TSection *s = FindSection(section);
    // A new section goes at the end of the file. FindSection has already built the index, so
    // adding the new entry keeps it complete.
    if (!s) {
        TSection added;
        added.Name = section;
        FSections.push_back(std::move(added));
        FSectionIndex.insert(Folded(section), FSections.size() - 1);
        s = &FSections.back();
    }
    if (const TLine *found = FindLine(*s, key)) {
        // The index only hands out const lines, so the cast reaches the line in this non-const
        // section.
        const_cast<TLine *>(found)->Value = OneLine(value);
        return;
    }
    // New keys go after the section's last key, before the blank lines that separate it
    // from the next section. Only those blank lines move, so the key index stays right.
    auto at = s->Lines.end();
    // With the lines a=1, a blank and a blank, at stops at position 1, so the new key lands there
    // and the two blanks follow it.
    while (at != s->Lines.begin() && !(at - 1)->IsValue && (at - 1)->Text.trimmed().isEmpty())
        --at;
    TLine line;
    line.IsValue = true;
    line.Key = key;
    line.Value = OneLine(value);
    const size_t index = static_cast<size_t>(at - s->Lines.begin());
    s->Lines.insert(at, std::move(line));
    s->KeyIndex.insert(Folded(key), index);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, Extended value)
{
    WriteString(section, key, FloatToStr(value));
}

void TIniFile::WriteDateTime(const QString &section, const QString &key, TDateTime value)
{
    WriteFloat(section, key, value);
}

void TIniFile::WriteBinary(const QString &section, const QString &key, const QByteArray &value)
{
    // Bytes are written as upper-case hexadecimal, two digits each, so the bytes 0x0A and 0x1B
    // become "0A1B".
    WriteString(section, key, QString::fromLatin1(value.toHex().toUpper()));
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    if (TSection *s = FindSection(section))
        for (auto it = s->Lines.begin(); it != s->Lines.end(); ++it)
            if (it->IsValue && it->Key.compare(key, Qt::CaseInsensitive) == 0) {
                // Only the first match is removed, and a later line with the same key then becomes
                // the one found. The lines after it move up, so the key index is rebuilt on the
                // next look-up.
                s->Lines.erase(it);
                s->Indexed = false;
                return;
            }
}

void TIniFile::EraseSection(const QString &section)
{
    for (auto it = FSections.begin(); it != FSections.end(); ++it)
        if (it->HasHeader && it->Name.compare(section, Qt::CaseInsensitive) == 0) {
            // Only the first section of that name is erased, and the head section never is, since
            // it has no header. Later positions shift, so the section index is rebuilt on the next
            // look-up.
            FSections.erase(it);
            FSectionsIndexed = false;
            return;
        }
}

void TIniFile::Clear()
{
    // FSectionIndex is not cleared here; marking it stale makes the next FindSection rebuild it
    // from the new sections.
    FSections.clear();
    FSectionsIndexed = false;
    TSection head;
    head.HasHeader = false;
    FSections.push_back(std::move(head));
}
