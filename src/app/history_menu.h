#pragma once
// Recent-files entries of the File menu. The entries sit before the menu's last item (the
// exit item) and are followed by one separator; each shows the file name without its
// folder. Picking one calls the selection handler with the full path and then moves that
// entry to the top, unless the handler removed it.
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "settings/history_menu_list.h"

class QAction;

class THistoryMenu : public QObject
{
    Q_OBJECT

public:
    using THistorySelectedEvent = std::function<void(const QString &fileName)>;

    explicit THistoryMenu(QObject *parent = nullptr);
    ~THistoryMenu() override;

    // The menu that receives the entries; forgotten when that menu is destroyed.
    QMenu *TargetMenuItem() const { return FTargetMenuItem; }
    void SetTargetMenuItem(QMenu *value);
    int HistoryNum() const { return FHistoryList.Max(); }
    void SetHistoryNum(int value);
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }
    // Kept for callers that choose the store; the entries always go to the settings file.
    bool IsRegistry() const { return FIsRegistry; }
    void SetIsRegistry(bool value) { FIsRegistry = value; }
    void SetOnHistorySelected(THistorySelectedEvent handler) { FOnHistorySelected = std::move(handler); }
    const THistoryMenuList &HistoryList() const { return FHistoryList; }

    // An empty name is ignored; otherwise the name goes to the top of the list.
    void Add(const QString &s);
    // An empty name or one not in the list is ignored.
    void Remove(const QString &s);
    void Clear();
    // Reads the entries from section "File" of FileName and builds the menu items. A count
    // that is not a number raises EConvertError and leaves the list empty.
    void Load();
    // Writes the entries into FileName, creating its folder when missing and keeping the
    // rest of the file. Raises EIniFileError when the file cannot be written.
    void Save() const;

private:
    void RemoveItems();
    void BuildItems();
    void ItemClicked(int index);

    QPointer<QMenu> FTargetMenuItem;
    QString FFileName;
    bool FIsRegistry = false;
    THistorySelectedEvent FOnHistorySelected;
    THistoryMenuList FHistoryList;
    // The entries' items and the separator after them, as built.
    QList<QPointer<QAction>> FItems;
};
