/*
 * Keeps the recent-files list in memory and moves it to and from the settings file's section
 * "File". Append and SetMax both end in Trim, so neither lets the list grow past FMax; LoadFrom
 * uses Add and caps the list by reading at most FMax entries. IndexOf compares without letter
 * case, which is how Append finds an existing entry.
 */
#include "settings/history_menu_list.h"

#include <algorithm>

#include "model/errors.h"
#include "settings/ini_file.h"
#include <QCoreApplication>

namespace {
const QString HistorySection = QStringLiteral("File");
}

void THistoryMenuList::SetMax(int value)
{
    FMax = std::max(value, 0);
    Trim();
}

void THistoryMenuList::Trim()
{
    // Removes from the end, where the oldest entries sit.
    while (FItems.size() > FMax)
        FItems.removeLast();
}

int THistoryMenuList::IndexOf(const QString &aFileName) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems[i].compare(aFileName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void THistoryMenuList::Append(const QString &aFileName)
{
    const int index = IndexOf(aFileName);
    if (index >= 0) {
        // The size is unchanged, so no Trim is needed; the stored spelling is kept.
        FItems.move(index, 0);
        return;
    }
    FItems.prepend(aFileName);
    Trim();
}

void THistoryMenuList::Delete(int index)
{
    if (index < 0 || index >= FItems.size())
        throw EListError(QCoreApplication::translate("THistoryMenuList", "リストのインデックスが範囲を超えています (%1)").arg(index));
    FItems.removeAt(index);
}

void THistoryMenuList::LoadFrom(const TIniFile &ini)
{
    FItems.clear();
    const QString text = ini.ReadString(HistorySection, QStringLiteral("HistoryFileNum"), QStringLiteral("0"));
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " parses. "abc" throws, after the list has already
    // been cleared.
    const int count = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QCoreApplication::translate("THistoryMenuList", "'%1' は正しい整数値ではありません").arg(text));
    // Never more entries than the menu shows: a damaged count must not fill the menu with
    // thousands of empty items.
    const int n = std::min(count, FMax);
    for (int i = 0; i < n; ++i)
        Add(ini.ReadString(HistorySection, QStringLiteral("HistoryFile") + QString::number(i), QString()));
}

void THistoryMenuList::SaveTo(TIniFile &ini) const
{
    ini.WriteString(HistorySection, QStringLiteral("HistoryFileNum"), QString::number(FItems.size()));
    for (int i = 0; i < FItems.size(); ++i)
        ini.WriteString(HistorySection, QStringLiteral("HistoryFile") + QString::number(i), FItems[i]);
}
