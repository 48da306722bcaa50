/*
 * Keeps the recent-files menu items in step with the history list. Each change removes the built
 * items, changes the list and then rebuilds, so FItems always mirrors the list's current order.
 * Load fills the list from the settings file and Save writes it back.
 */
#include "app/history_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "settings/ini_file.h"

THistoryMenu::THistoryMenu(QObject *parent) : QObject(parent) {}

THistoryMenu::~THistoryMenu()
{
    // Takes the entries out of the target menu so a menu that outlives this object keeps none of
    // them.
    RemoveItems();
}

void THistoryMenu::SetTargetMenuItem(QMenu *value)
{
    if (value == FTargetMenuItem)
        return;
    RemoveItems();
    FTargetMenuItem = value;
    BuildItems();
}

void THistoryMenu::SetHistoryNum(int value)
{
    RemoveItems();
    FHistoryList.SetMax(value);
    BuildItems();
}

void THistoryMenu::Add(const QString &s)
{
    if (s.isEmpty())
        return;
    RemoveItems();
    FHistoryList.Append(s);
    BuildItems();
}

void THistoryMenu::Remove(const QString &s)
{
    if (s.isEmpty())
        return;
    const int index = FHistoryList.IndexOf(s);
    if (index < 0)
        return;
    RemoveItems();
    FHistoryList.Delete(index);
    BuildItems();
}

void THistoryMenu::Clear()
{
    RemoveItems();
    // No rebuild: an empty list builds no items.
    FHistoryList.Clear();
}

void THistoryMenu::Load()
{
    RemoveItems();
    TIniFile ini(FFileName);
    try {
        ini.Load();
    } catch (const EIniFileError &) {
        // Unreadable like missing: the history starts empty.
        ini.Clear();
    }
    FHistoryList.LoadFrom(ini);
    BuildItems();
}

void THistoryMenu::Save() const
{
    const QString folder = QFileInfo(FFileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw EIniFileError(tr("設定フォルダ %1 を作成できません").arg(folder));
    TIniFile ini(FFileName);
    // Reading first keeps the file's other sections; unlike in Load, a read error here is not
    // caught and passes to the caller.
    ini.Load();
    FHistoryList.SaveTo(ini);
    ini.UpdateFile();
}

void THistoryMenu::RemoveItems()
{
    for (const QPointer<QAction> &action : FItems) {
        // The pointer is null when the action was already destroyed elsewhere.
        if (!action)
            continue;
        if (FTargetMenuItem)
            FTargetMenuItem->removeAction(action);
        // Later, not now: the item may be the one whose click is being handled.
        action->deleteLater();
    }
    FItems.clear();
}

void THistoryMenu::BuildItems()
{
    if (!FTargetMenuItem || HistoryNum() <= 0 || FHistoryList.Count() == 0)
        return;
    const QList<QAction *> existing = FTargetMenuItem->actions();
    // Entries go before the menu's last item, in list order: with a menu of Open and Exit and two
    // entries A and B the menu becomes Open, A, B, separator, Exit. An empty menu gives nullptr,
    // which appends.
    QAction *before = existing.isEmpty() ? nullptr : existing.last();
    for (int i = 0; i < FHistoryList.Count(); ++i) {
        QString caption = QFileInfo(FHistoryList.Strings(i)).fileName();
        // Shown as the file is named: "&" is no shortcut marker here.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *action = new QAction(caption, this);
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, i] { ItemClicked(i); });
        FTargetMenuItem->insertAction(before, action);
        FItems.append(action);
    }
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    FTargetMenuItem->insertAction(before, separator);
    FItems.append(separator);
}

void THistoryMenu::ItemClicked(int index)
{
    // The index was captured when the items were built.
    if (index < 0 || index >= FHistoryList.Count())
        return;
    const QString fileName = FHistoryList.Strings(index);
    if (FOnHistorySelected)
        FOnHistorySelected(fileName);
    // The handler may have removed the file from the list; then it is not moved up.
    if (FHistoryList.IndexOf(fileName) < 0)
        return;
    RemoveItems();
    FHistoryList.Append(fileName);
    BuildItems();
}
