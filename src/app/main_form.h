#pragma once
// The main window: the day list on the left, the selected day's date, memo and actions on the
// right, the dock sites for the child windows, the menus and the tool panel. It owns the open
// diary, the settings and the child windows.
#include <QMainWindow>
#include <QStringList>

#include "model/date_time.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDockingForm;
class TWindowMessage;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // Arguments are the command-line arguments after the program name.
    explicit TMainForm(const QStringList &Arguments = QStringList(), QWidget *Parent = nullptr);
    ~TMainForm() override;

    static QString AppTitle() { return QStringLiteral("ヌビク"); }

    // The child windows in their fixed order.
    const QList<TDockingForm *> &DockingFormList() const { return FDockingFormList; }
    TDockingForm *DockingForm(const QString &Name) const;

    bool IsChange() const { return FIsChange; }
    void SetChange(bool Value = true) { FIsChange = Value; }
    bool IsFullScreenDisplay() const { return FIsFullScreenDisplay; }
    bool IsAppDataFolder() const { return FIsAppDataFolder; }
    const QString &AppDataFolder() const { return FAppDataFolder; }
    bool IsAdvertisementRequested() const { return FAdvertisementRequested; }

    void ToggleFullScreen();

protected:
    void customEvent(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateChildWindows();
    void CreateActions();
    void CreateMenus();
    void CreateToolPanel();
    void CreateCentral();
    void ReadSwitches(const QStringList &Arguments);
    void FirstShow();
    void HideUnusedCommands();
    void ToggleChildWindow(TDockingForm *Form);
    void UpdateViewChecks();
    void HandleWindowMessage(TWindowMessage *Message);
    void OpenUrl(const QString &Url);

    QList<TDockingForm *> FDockingFormList;
    bool FIsChange = false;
    bool FIsFullScreenDisplay = false;
    bool FIsAppDataFolder = false;
    QString FAppDataFolder;
    bool FAdvertisementRequested = false;
    bool FFirstShown = false;
    bool FLayoutBusy = false;

    // Frame
    QToolBar *FToolPanel = nullptr;
    QLineEdit *FSearchEdit = nullptr;
    QSplitter *FLeftSplitter = nullptr;
    QWidget *FLeftPanel = nullptr;
    QTreeWidget *FDayListView = nullptr;
    QWidget *FAdvertisementPanel = nullptr;
    QSplitter *FDataSetSplitter = nullptr;
    QWidget *FDaySetPanel = nullptr;
    QLabel *FDateLabel = nullptr;
    QLabel *FWeatherLabel = nullptr;
    QComboBox *FWeatherCombo = nullptr;
    QPlainTextEdit *FDayMemo = nullptr;
    QWidget *FActionPanel = nullptr;
    QComboBox *FCategoryCombo = nullptr;
    QToolBar *FActionListToolBar = nullptr;
    QTreeWidget *FActListView = nullptr;
    QMenu *FFileMenu = nullptr;
    QMenu *FViewMenu = nullptr;

    // Commands
    QAction *FileNewAction = nullptr;
    QAction *FileOpenAction = nullptr;
    QAction *FileSaveAction = nullptr;
    QAction *FileSaveAsAction = nullptr;
    QAction *FileExitAction = nullptr;
    QAction *SearchTextAction = nullptr;
    QAction *SearchCategoryAction = nullptr;
    QAction *SearchFileLinkAction = nullptr;
    QAction *SearchThingAction = nullptr;
    QAction *SearchPersonAction = nullptr;
    QList<QAction *> FViewActions; // one per child window, in list order
    QAction *ViewGraphAllAction = nullptr;
    QAction *ViewWeightCalorieAction = nullptr;
    QAction *FullScreenAction = nullptr;
    QAction *ReplaceLinkPathAction = nullptr;
    QAction *JpegLatLongAction = nullptr;
    QAction *MakeThumbnailAction = nullptr;
    QAction *DeleteThumbnailAction = nullptr;
    QAction *RegisterFilesAction = nullptr;
    QAction *CategorySettingsAction = nullptr;
    QAction *ThingListAction = nullptr;
    QAction *PersonListAction = nullptr;
    QAction *LinkViewSettingsAction = nullptr;
    QAction *MapDefaultAction = nullptr;
    QAction *HelpAction = nullptr;
    QAction *HomePageAction = nullptr;
    QAction *MailAction = nullptr;
    QAction *AboutAction = nullptr;
    QAction *AddDayAction = nullptr;
    QAction *DeleteDayAction = nullptr;
    QAction *AddActAction = nullptr;
    QAction *DeleteActAction = nullptr;
    QAction *EditActAction = nullptr;
    QAction *ChangeCategoryAction = nullptr;
    QAction *SortByTimeAction = nullptr;
    QAction *ActCategorySetAction = nullptr;
    QAction *FActToolSeparator = nullptr;
    QAction *PasteAction = nullptr;
    QAction *SearchDownAction = nullptr;
    QAction *SearchUpAction = nullptr;
};
