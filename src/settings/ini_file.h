#pragma once
// The settings file: an INI file (sections in square brackets, "key=value" lines) stored as
// UTF-16 little-endian text with a byte-order mark.
//
// The whole file is held in memory. Writing a key replaces its value in place or adds it at
// the end of its section; every other section, key, comment and blank line is kept as it was
// read, so settings written by other parts of the program survive. Section and key names
// compare without regard to letter case.
//
// Typed reads never fail: a missing key or a value that does not parse gives the default.
// Values: integers in decimal, Booleans as "1"/"0" (any non-zero integer reads as true),
// floating-point numbers and day numbers with "." as the decimal separator, binary blocks as
// upper-case hexadecimal with two digits per byte.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "model/date_time.h"
#include "model/errors.h"

// A settings file that cannot be read or written.
class EIniFileError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

class TIniFile
{
public:
    // An empty file that saves to fileName.
    explicit TIniFile(const QString &fileName = QString());

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }

    // Reads FileName. A missing file leaves the contents empty and returns false; a file
    // that exists but cannot be opened raises EIniFileError, so that a later write never
    // replaces settings it could not see.
    bool Load();
    // Reads the text of a settings file: UTF-16 (with a byte-order mark, or little-endian
    // without one) or UTF-8; CR LF, LF or CR line ends.
    void LoadFromBytes(const QByteArray &data);
    // The file as written: UTF-16 LE with a byte-order mark and CR LF line ends.
    QByteArray SaveToBytes() const;
    // Writes the contents to FileName through a temporary file that replaces the old file
    // only when complete. The folder must exist. Raises EIniFileError on failure.
    void UpdateFile() const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    // Keys of a section in file order.
    QStringList ReadSection(const QString &section) const;

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    Extended ReadFloat(const QString &section, const QString &key, Extended def) const;
    TDateTime ReadDateTime(const QString &section, const QString &key, TDateTime def) const;
    QByteArray ReadBinary(const QString &section, const QString &key, const QByteArray &def) const;

    // A value cannot span lines: line breaks in it are stored as blanks, so no value can
    // add keys or sections of its own.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, Extended value);
    void WriteDateTime(const QString &section, const QString &key, TDateTime value);
    void WriteBinary(const QString &section, const QString &key, const QByteArray &value);

    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    void Clear();

private:
    // One line of a section: a key and its value, or any other line kept verbatim
    // (comments, blank lines, lines without "=").
    struct TLine
    {
        bool IsValue = false;
        QString Key;
        QString Value;
        QString Text;
    };
    struct TSection
    {
        QString Name;
        bool HasHeader = true;
        std::vector<TLine> Lines;
        // The line of each key's first occurrence, by its case-folded name: a list of ten
        // thousand entries is read key by key, which a search through the lines would make
        // cost the square of the section's size. Built on the first look-up.
        mutable QHash<QString, size_t> KeyIndex;
        mutable bool Indexed = false;
    };

    const TSection *FindSection(const QString &section) const;
    TSection *FindSection(const QString &section);
    const TLine *FindLine(const TSection &section, const QString &key) const;
    const TLine *FindValue(const QString &section, const QString &key) const;

    QString FFileName;
    // The first entry holds the lines before the first section header (HasHeader false).
    std::vector<TSection> FSections;
    // The first section of each case-folded name; built on the first look-up.
    mutable QHash<QString, size_t> FSectionIndex;
    mutable bool FSectionsIndexed = false;
};
