#pragma once
// Value encodings of the diary file and the reading and writing of single attributes.
// Every value sits in an attribute: texts as they are, memos as lines each ending in CR LF,
// integers and Booleans (1/0) in decimal, numbers in the general form with ".", byte streams
// as hexadecimal text, and numbered families such as 単位0, 単位1, ….
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <climits>
#include <functional>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "model/date_time.h"
#include "model/errors.h"

// A diary file that cannot be read or written. The message names the file and, where there
// is one, the element, the attribute and the line.
class EDiaryFileError : public ENuvikError
{
public:
    EDiaryFileError(const QString &message, const QString &fileName, const QString &element = QString(),
                    const QString &attribute = QString(), int line = 0);
    const QString &FileName() const { return FFileName; }
    const QString &Element() const { return FElement; }
    const QString &Attribute() const { return FAttribute; }
    // 1-based line of the element or of the parse error; 0 when unknown.
    int Line() const { return FLine; }

private:
    QString FFileName;
    QString FElement;
    QString FAttribute;
    int FLine;
};

// Whether two element or attribute names are equal. Names are short and compared by the
// hundred thousand while a diary loads: a plain loop costs less than a call to strcmp.
inline bool SameName(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The first child element of node named name.
inline pugi::xml_node ChildNamed(pugi::xml_node node, const char *name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && SameName(c.name(), name))
            return c;
    return pugi::xml_node();
}

// The attribute names of one kind of element, in the order they are written.
class TAttributeNames
{
public:
    static constexpr int MaxNames = 24;
    TAttributeNames(std::initializer_list<const char *> names);
    int Count() const { return FCount; }
    const char *Name(int index) const { return FNames[index]; }
    // The index of name, trying expected first; -1 when it is not in the list.
    int IndexOf(const char *name, int expected) const
    {
        if (expected < FCount && SameName(name, FNames[expected]))
            return expected;
        for (int i = 0; i < FCount; ++i)
            if (i != expected && SameName(name, FNames[i]))
                return i;
        return -1;
    }

private:
    const char *FNames[MaxNames] = {};
    int FCount = 0;
};

// The attributes of one element, found in a single pass over it and held by their index in a
// TAttributeNames: reading an element then costs one comparison per attribute instead of a
// search per value. Of several attributes with one name the first counts, as in a search.
class TElementAttributes
{
public:
    TElementAttributes(pugi::xml_node node, const TAttributeNames &names);
    pugi::xml_node Node() const { return FNode; }
    const char *Name(int index) const { return FNames.Name(index); }
    // The value of an attribute (an index of the element's names); nullptr when the element
    // has none of that name.
    const char *Value(int index) const { return FValues[index]; }
    bool Has(int index) const { return FValues[index] != nullptr; }

private:
    pugi::xml_node FNode;
    const TAttributeNames &FNames;
    const char *FValues[TAttributeNames::MaxNames];
};

// " (N 行目)", which ends a reader's message that names the line N; nothing for no line.
QString DiaryLineSuffix(int line);

// Reads typed values from the attributes of a parsed diary document. Required values that
// are absent or malformed raise EDiaryFileError naming the file, element, attribute and line.
class TDiaryXmlReader
{
public:
    // source gives the document's original bytes again; it is only called to find the line of
    // an error, since the parser works on its buffer in place.
    TDiaryXmlReader(const QString &fileName, std::function<QByteArray()> source);

    const QString &FileName() const { return FFileName; }

    QString Text(pugi::xml_node node, const char *name) const;
    // The text of an attribute if it exists.
    bool TryText(pugi::xml_node node, const char *name, QString &value) const;
    QStringList Lines(pugi::xml_node node, const char *name) const;
    int Int(pugi::xml_node node, const char *name) const;
    Extended Float(pugi::xml_node node, const char *name) const;
    // A date or time of day (a double).
    TDateTime DateTime(pugi::xml_node node, const char *name) const;
    bool TryDateTime(pugi::xml_node node, const char *name, TDateTime &value) const;
    bool Bool(pugi::xml_node node, const char *name) const;
    // Hexadecimal text, either case, two digits per byte.
    QByteArray Bytes(pugi::xml_node node, const char *name) const;
    // A colour: a 32-bit value, read as signed or unsigned decimal.
    qint32 Color(pugi::xml_node node, const char *name) const;
    // An enumeration value; anything outside 0..max is malformed.
    int Enum(pugi::xml_node node, const char *name, int max) const;

    // Optional values: false when the attribute is absent; a malformed value still raises.
    bool TryInt(pugi::xml_node node, const char *name, int &value) const;
    bool TryFloat(pugi::xml_node node, const char *name, Extended &value) const;
    bool TryBool(pugi::xml_node node, const char *name, bool &value) const;
    // Lenient values: false when the attribute is absent or unreadable.
    bool LenientFloat(pugi::xml_node node, const char *name, Extended &value) const;

    // A numbered family (family0, family1, …): as many values as the element has attributes,
    // but at most limit; surplus attributes are ignored. A null node counts as an element
    // without attributes.
    QStringList TextFamily(pugi::xml_node node, const char *family, int limit = INT_MAX) const;
    // The same into the existing entries of target (surplus attributes ignored).
    void TextFamilyInto(pugi::xml_node node, const char *family, QStringList &target) const;
    QList<int> IntFamily(pugi::xml_node node, const char *family, int limit = INT_MAX) const;
    // A family of enumeration values, each in 0..max.
    QList<int> EnumFamily(pugi::xml_node node, const char *family, int limit, int max) const;
    static int AttributeCount(pugi::xml_node node);

    // The same reads on attributes found beforehand; errors name the element and attribute
    // exactly as the reads by name do.
    QString Text(const TElementAttributes &e, int index) const;
    // The same, valid only until the next read: for a caller that copies it at once.
    const QString &TextRef(const TElementAttributes &e, int index) const;
    bool TryText(const TElementAttributes &e, int index, QString &value) const;
    QStringList Lines(const TElementAttributes &e, int index) const;
    int Int(const TElementAttributes &e, int index) const;
    bool TryInt(const TElementAttributes &e, int index, int &value) const;
    Extended Float(const TElementAttributes &e, int index) const;
    bool TryFloat(const TElementAttributes &e, int index, Extended &value) const;
    bool LenientFloat(const TElementAttributes &e, int index, Extended &value) const;
    TDateTime DateTime(const TElementAttributes &e, int index) const;
    bool TryDateTime(const TElementAttributes &e, int index, TDateTime &value) const;

    [[noreturn]] void Missing(pugi::xml_node node, const char *name) const;
    [[noreturn]] void MissingChild(pugi::xml_node parent, const char *child) const;
    [[noreturn]] void Malformed(pugi::xml_node node, const char *name, const char *value,
                                const QString &kind) const;
    [[noreturn]] void ParseFailed(const pugi::xml_parse_result &result) const;
    int LineOf(pugi::xml_node node) const;
    int LineOfOffset(ptrdiff_t offset) const;

    // Splits a memo at CR LF, CR or LF; a final line break adds no empty line.
    static QStringList SplitLines(const QString &text);
    static bool ParseInt(const char *text, int &value);
    // Any decimal text the number helpers accept; plain decimals on a fast path.
    static bool ParseFloat(const char *text, Extended &value);
    static bool ParseHex(const char *text, QByteArray &bytes);

private:
    pugi::xml_attribute Find(pugi::xml_node node, const char *name) const;
    // The values of family0 … family(n-1), n being the element's attribute count but at most
    // limit, found in one pass; raises for a missing one as TextFamily does. values has room
    // for limit entries. Returns n.
    int FamilyValues(pugi::xml_node node, const char *family, const char **values, int limit) const;
    // The reads of a value found beforehand (nullptr: absent).
    bool TryIntAt(pugi::xml_node node, const char *name, const char *text, int &value) const;
    bool TryFloatAt(pugi::xml_node node, const char *name, const char *text, Extended &value) const;
    bool TryDateTimeAt(pugi::xml_node node, const char *name, const char *text, TDateTime &value) const;
    static const char *ValueOf(pugi::xml_attribute a) { return a ? a.value() : nullptr; }
    pugi::xml_attribute Required(pugi::xml_node node, const char *name) const;
    QString Intern(const char *utf8) const;
    const QString &InternRef(const char *utf8) const;
    // The same for the n bytes at utf8, which must be at most a key long.
    const QString &InternBytes(const char *utf8, size_t n) const;
    // A memo's lines (see SplitLines) from its UTF-8 text.
    QStringList LinesOf(const char *utf8) const;

    QString FFileName;
    std::function<QByteArray()> FSource;
    const QString FEmpty;
    mutable QString FLong;
    // Offsets of the source's line breaks, found when the first line is asked for.
    mutable std::vector<qsizetype> FLineBreaks;
    mutable bool FLineBreaksKnown = false;
    struct TInterned
    {
        char Key[24];
        unsigned char Length = 0;
        QString Text;
    };
    static constexpr size_t InternSlots = 1024;
    mutable std::vector<TInterned> FInterned;
};

// Writes typed values as attributes. Keeps one conversion buffer for the whole document.
class TDiaryXmlWriter
{
public:
    void Text(pugi::xml_node node, const char *name, const QString &value);
    void Lines(pugi::xml_node node, const char *name, const QStringList &lines);
    void Int(pugi::xml_node node, const char *name, long long value);
    void Float(pugi::xml_node node, const char *name, Extended value);
    void Bool(pugi::xml_node node, const char *name, bool value);
    // Upper-case hexadecimal, two digits per byte; an empty stream is an empty text.
    void Bytes(pugi::xml_node node, const char *name, const QByteArray &value);
    void TextFamily(pugi::xml_node node, const char *family, const QStringList &values);
    void IntFamily(pugi::xml_node node, const char *family, const QList<int> &values);

    // Every line followed by CR LF.
    static QString JoinLines(const QStringList &lines);
    // The text FloatToStr gives for value, written to out (at least 64 bytes); its length.
    static int FormatFloat(Extended value, char *out);

private:
    void Utf8(const QString &value);
    const char *FamilyName(const char *family, int index);

    std::string FBuf;
    std::string FName;
};
