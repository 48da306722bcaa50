#pragma once
// The recent-files list: full paths of diary files, most recent first, at most Max entries.
// Look-ups ignore letter case, so the same file reached under another spelling is one entry.
#include <QString>
#include <QStringList>

class TIniFile;

class THistoryMenuList
{
public:
    THistoryMenuList() = default;

    int Count() const { return int(FItems.size()); }
    const QString &Strings(int index) const { return FItems.at(index); }
    const QStringList &Items() const { return FItems; }

    int Max() const { return FMax; }
    // Setting the maximum trims the list at once; a negative maximum counts as 0.
    void SetMax(int value);

    // Moves an entry already in the list to the top, keeping its stored spelling; otherwise
    // puts aFileName at the top and drops entries beyond the maximum.
    void Append(const QString &aFileName);
    // Adds at the end as given: no trimming, no duplicate check (used when loading).
    void Add(const QString &aFileName) { FItems.append(aFileName); }
    int IndexOf(const QString &aFileName) const;
    // Raises EListError for an index outside the list.
    void Delete(int index);
    void Clear() { FItems.clear(); }

    // Section "File": "HistoryFileNum" and "HistoryFile0".. Loading empties the list first
    // and raises EConvertError when the count is not a decimal integer (the list then stays
    // empty). Saving writes the count and every entry; keys of a longer earlier list stay
    // in the file but are beyond the count.
    void LoadFrom(const TIniFile &ini);
    void SaveTo(TIniFile &ini) const;

private:
    void Trim();

    QStringList FItems;
    int FMax = 10;
};
