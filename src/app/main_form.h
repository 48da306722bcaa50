#pragma once
// The main window: the day list on the left, the selected day's date, memo and actions on the
// right, the dock sites for the child windows, the menus and the tool panel. It owns the open
// diary, the settings and the child windows.
//
// Its code is split by what it does:
//   main_form.cpp           construction, commands, menus, tool panel, keys, full screen, help
//   main_form_children.cpp  the child windows and the window messages
//   main_form_files.cpp     new, open, save, the recent files
//   main_form_days.cpp      the day list and the selected day's memo
//   main_form_actions.cpp   the action list, the category box, the route paste
//   main_form_search.cpp    the search box
//   main_form_register.cpp  the search windows, registering dropped and changed files
//   main_form_dialogs.cpp   the settings dialogs and the version
//   main_form_settings.cpp  the window settings and the layout kept across runs
//   main_form_recovery.cpp  the backups of saved diaries and the recovery copies of changed ones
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
class QCloseEvent;
class QTimer;
class Diary;
class TActData;
class TActForm;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
struct TRegisterSummary;
class TAppData;
class TDayData;
class TDockingForm;
class TGoogleMapForm;
class TSpeedForm;
class TDiaryRecovery;
class TRecordDialog;
struct TRecoveryCopy;
struct TDiaryFileValues;
class TDropTreeWidget;
class TGraphForm;
class THelpForm;
class TMultiGraphForm;
class THistoryMenu;
class TLinkData;
class TLinkForm;
class TLinkPreviewForm;
class TLinkToolCommands;
class TWindowMessage;

// Where the main window keeps its settings; tests point it at a folder of their own.
struct TMainFormOptions
{
    QStringList Arguments;  // command-line arguments after the program name
    QString ProgramFolder;  // settings folder outside application-data mode; empty = default
    QString AppDataFolder;  // application-data settings folder; empty = the user's
};

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const TMainFormOptions &Options = TMainFormOptions(), QWidget *Parent = nullptr);
    ~TMainForm() override;

    static QString AppTitle() { return tr("ヌビク"); }

    // The child windows in their fixed order (main_form_children.cpp).
    const QList<TDockingForm *> &DockingFormList() const { return FDockingFormList; }
    TDockingForm *DockingForm(const QString &Name) const;
    TGoogleMapForm *MapForm() const { return FMapForm; }
    TSpeedForm *SpeedForm() const { return FSpeedForm; }
    // The graph windows recompute their contents.
    void RefreshGraphs();
    // The day, month and year graph windows, whose categories follow the main category box.
    QList<TGraphForm *> DateGraphForms() const;

    bool IsChange() const { return FIsChange; }
    void SetChange(bool Value = true) { FIsChange = Value; }
    bool IsFullScreenDisplay() const { return FIsFullScreenDisplay; }
    bool IsAppDataFolder() const { return FIsAppDataFolder; }
    const QString &AppDataFolder() const { return FAppDataFolder; }
    bool IsAdvertisementRequested() const { return FAdvertisementRequested; }

    void ToggleFullScreen();

    // The open diary and the settings.
    Diary &Document() const { return *FDiary; }
    TAppData &AppData() const { return *FAppData; }
    THistoryMenu &HistoryMenu() const { return *FHistoryMenu; }
    const QString &FileName() const { return FFileName; }
    TDayData *ActiveDayData() const { return FActiveDayData; }

    // File commands (main_form_files.cpp).
    bool OpenDiaryFile(const QString &FileName);
    void SaveDiaryFile(const QString &FileName);
    bool QuerySaveChanges();
    void UpdateCaption();
    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // Saves under name (nothing when it is empty), reporting a failure; true when saved.
    bool SaveUnder(const QString &name);
    void HistorySelected(const QString &FileName);

    // Day pane (main_form_days.cpp).
    void SelectDay(TDateTime Date);
    TDayData *FindOrAddDay(TDateTime Date);
    void SortDays();
    void RebuildDayList();
    void ClearDayViews(bool ClearGraphs);
    void StoreDayEdits(QTreeWidgetItem *Row);
    void AddDay();
    void DeleteDay();
    void ChangeDayDate();

    // Action list, category box, route paste (main_form_actions.cpp); search box (main_form_search.cpp).
    void ShowDayActions(TDayData *Day);
    void FillCategoryCombo(QComboBox *Combo);
    void FillCategoryCombos();
    void SetCategoryText(const QString &Text);
    QStringList UserCategoryNames() const;
    QList<TActData *> SelectedActions() const;
    void SelectActionRow(int Index);
    void DeleteActions();
    void ChangeCategory();
    void SortActionsByTime();
    void MoveActionRow(int From, int To);
    void MoveSelectedActionsToDay(TDayData *Day);
    void Search(bool IsDown);
    void PasteRouteText(const QString &Text);
    // Adding an action of the box's kind to the selected day and editing the first selected
    // action, in the action dialog (main_form_record.cpp).
    void AddAct();
    void EditAct();

    // Settings dialogs (main_form_dialogs.cpp): the enabled kinds with their settings, one
    // kind's settings, the thing and person lists, the map start-up view, the version.
    void CategoryListSettings();
    void ActCategorySettings();
    void ThingListSettings(bool IsPersonList);
    void MapDefaultSettings();
    void ShowAbout();

    // Links of the selected action (main_form_links.cpp). The link window shows the action's
    // links (none for nullptr); call it with nullptr before the action or its links are freed.
    void ShowActionLinks(TActData *Act);

    // Registering files as actions (main_form_register.cpp): the drop dialog for dropped files
    // and folders, the find dialog for files changed within a range of days.
    void RegisterDroppedFiles(const QStringList &FileNames);
    void RegisterUpdatedFiles();

    // Settings and layout (main_form_settings.cpp).
    void StoreWindowSettings();
    void SaveSettings();
    // The desktop session is ending: a changed diary with a name is saved without asking.
    void CommitData();

    // Backups and recovery copies (main_form_recovery.cpp).
    // Lists the backups of the open (or last) diary and opens the one chosen as a new, unsaved
    // diary.
    void ShowBackups();
    // Opens a diary file's content as unsaved changes of the diary AsName (empty: a new diary).
    // CopyOf names the diary the copy was made of (empty: none), whose folder holds the files
    // its relative links name. Note says in the caption what is open, until the diary is saved.
    bool OpenDiaryCopy(const QString &CopyFileName, const QString &AsName, const QString &CopyOf,
                       const QString &Note);
    // Writes the recovery copy of the changed diary now; false when it failed, which is
    // reported once per session unless Quiet.
    bool WriteRecoveryCopy(bool Quiet = false);
    // This session's recovery copy (it exists only while there are unsaved changes).
    QString RecoveryCopyFileName() const;
    // Offers every recovery copy that an earlier session left behind: open it or discard it.
    void OfferRecovery();
protected:
    void customEvent(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool event(QEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    // Shell (main_form.cpp).
    void CreateActions();
    void CreateMenus();
    void CreateToolPanel();
    void CreateCentral();
    void ReadSwitches(const QStringList &Arguments);
    void FirstShow();
    void HideUnusedCommands();
    void UpdateEnabled();
    // The Search menu's windows and the registering commands (main_form_register.cpp).
    void WireSearchAndRegisterCommands();
    void OpenActForm(TActForm *Form, bool IsModal);
    void AfterRegister(const TRegisterSummary &Summary, const QString &CategoryText, TDateTime SelectDate);
    void ShowError(const QString &Message);
    void ShowHelp();
    // Child windows and window messages (main_form_children.cpp).
    void CreateChildWindows();
    // Docks Form as a hidden floating window and gives it a View menu toggle captioned MenuCaption.
    void AddChildWindow(TDockingForm *Form, const QString &MenuCaption);
    void ToggleChildWindow(TDockingForm *Form);
    void UpdateViewChecks();
    void HandleWindowMessage(TWindowMessage *Message);
    void SelectActionOf(TActData *Act, TLinkData *Link);
    // Link window, preview and the Tools menu's link commands (main_form_links.cpp).
    void WireLinkWindows();
    void ApplyLinkSettings();
    void LinkSelected(const QString &Category, TLinkData *Link);
    void RunLinkTool(bool (TLinkToolCommands::*Command)());
    // Sizes of the child windows in list order; empty for a window that is hidden or floats.
    QList<QSize> DockedSizes() const;
    // File commands (main_form_files.cpp).
    QString SaveFileName();
    TDiaryFileValues FileValues() const;
    void AddToHistory();
    // Day pane (main_form_days.cpp).
    void DayRowChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous);
    void AppendDayRow(TDayData *Day);
    QTreeWidgetItem *DayRow(TDayData *Day) const;
    TDayData *DayOfRow(const QTreeWidgetItem *Row) const;
    void LoadDay(TDayData *Day);
    void SetDateLabel(TDateTime Date);
    // Action list (main_form_actions.cpp).
    void ActRowChanged();
    // An action with a place: the map takes its category, pans there and sets a marker.
    void ShowActionOnMap(TActData *Act, const QString &CategoryText);
    void CategoryComboChosen(int Index);
    void DropOnActList(QTreeWidget *Source, QTreeWidgetItem *Target);
    void DropOnDayList(QTreeWidget *Source, QTreeWidgetItem *Target);
    void SetActRow(QTreeWidgetItem *Row, TActData *Act);
    TActData *ActOfRow(const QTreeWidgetItem *Row) const;
    // Action dialog (main_form_record.cpp): shows it for Act and takes the action and the file
    // list back after OK.
    bool ExecRecordDialog(TRecordDialog &Dialog, TActData &Act, bool IsNew);
    void AfterRecordDialog();
    // Settings and layout (main_form_settings.cpp).
    void ApplySettings();
    void GatherLayout();
    void RestoreLayout();
    // Backups and recovery copies (main_form_recovery.cpp).
    void SetUpRecovery();
    void RecoveryTimerTick();
    bool OpenRecoveryCopy(const TRecoveryCopy &Copy);
    void RemoveRecoveryCopy();

    std::unique_ptr<Diary> FDiary;
    std::unique_ptr<TAppData> FAppData;
    THistoryMenu *FHistoryMenu = nullptr;
    QString FFileName;
    TDayData *FActiveDayData = nullptr;
    QString FArgumentFile; // diary named on the command line
    bool FLoadingDay = false;
    TMainFormOptions FOptions;
    // The graph windows hold their categories in their boxes; the diary file and the
    // settings take them from there.
    TGraphForm *FGraphForm = nullptr;
    TGraphForm *FMonthGraphForm = nullptr;
    TGraphForm *FYearGraphForm = nullptr;
    TMultiGraphForm *FMultiGraphForm = nullptr;
    QList<TDockingForm *> FDockingFormList;
    TGoogleMapForm *FMapForm = nullptr;
    TSpeedForm *FSpeedForm = nullptr;
    bool FIsChange = false;
    bool FIsFullScreenDisplay = false;
    bool FIsAppDataFolder = false;
    QString FAppDataFolder;
    bool FAdvertisementRequested = false;
    bool FFirstShown = false;
    bool FLayoutBusy = false;
    TLinkForm *FLinkForm = nullptr;
    TLinkPreviewForm *FLinkPreviewForm = nullptr;
    TLinkToolCommands *FLinkTools = nullptr;
    // Docked sizes when the mouse was pressed on the window itself (on a dock-site separator).
    QList<QSize> FDockSizesAtPress;
    std::unique_ptr<TDiaryRecovery> FRecovery;
    QTimer *FRecoveryTimer = nullptr;
    bool FRecoveryFailureShown = false;
    // Said in the caption after the diary's name: where the open diary came from when it is a
    // backup or recovered work, until it is saved.
    QString FCaptionNote;

    // Frame
    QToolBar *FToolPanel = nullptr;
    QLineEdit *FSearchEdit = nullptr;
    QSplitter *FLeftSplitter = nullptr;
    QWidget *FLeftPanel = nullptr;
    TDropTreeWidget *FDayListView = nullptr;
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
    TDropTreeWidget *FActListView = nullptr;
    QMenu *FFileMenu = nullptr;
    QMenu *FViewMenu = nullptr;
    THelpForm *FHelpForm = nullptr; // made when first asked for

    // Commands
    QAction *FileNewAction = nullptr;
    QAction *FileOpenAction = nullptr;
    QAction *FileSaveAction = nullptr;
    QAction *FileSaveAsAction = nullptr;
    QAction *FileBackupAction = nullptr;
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
