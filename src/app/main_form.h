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
//   main_form_undo.cpp      the Edit menu's undo and redo, and the windows refreshed after a change
//                           (every change goes through the diary editor, edit/diary_editor.h)
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "file/diary_file_stamp.h"
#include "file/diary_lock.h"
#include "edit/diary_change.h"
#include "model/date_time.h"

#include <functional>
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
class QUndoStack;
class TDiaryEditor;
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
class TDiaryBytesPrinter;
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

// Whether the open diary has unsaved changes, and whether they are only the arrangement of the
// windows (which the diary file keeps too). Assigning true marks the diary changed, MarkLayout
// only its layout, false clears both. The owner hears of every assignment.
class TChangeFlag
{
public:
    explicit TChangeFlag(std::function<void()> OnChange) : FOnChange(std::move(OnChange)) {}
    TChangeFlag &operator=(bool Value)
    {
        FData = Value;
        if (!Value)
            FLayout = false;
        FOnChange();
        return *this;
    }
    void MarkLayout()
    {
        FLayout = true;
        FOnChange();
    }
    operator bool() const { return FData || FLayout; }
    // The diary itself changed, not only its layout.
    bool IsDataChange() const { return FData; }

private:
    std::function<void()> FOnChange;
    bool FData = false;
    bool FLayout = false;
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
    // The graph windows recompute their contents, and the open search windows list again.
    void RefreshGraphs();
    // The open search windows list the diary's actions again (their rows refer to actions).
    void RefreshSearchWindows();
    // The day, month and year graph windows, whose categories follow the main category box.
    QList<TGraphForm *> DateGraphForms() const;

    // Unsaved changes: a step of the undo history since the last save, or a change the history
    // does not hold (the window layout, thumbnails). SetChange(false) marks the diary saved.
    bool IsChange() const;
    // The diary itself changed, not only its window layout.
    bool IsDataChange() const;
    void SetChange(bool Value = true);
    // The undo history of the open diary (main_form_undo.cpp).
    QUndoStack *UndoStack() const;
    // The one door through which the windows change the open diary.
    TDiaryEditor &Editor() const { return *FEditor; }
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
    // Opens a diary; when another program has it open, asks whether to open it read-only or
    // anyway (false: the user cancelled). Raises ENuvikError when it cannot be read.
    bool OpenDiaryFile(const QString &FileName);
    // Writes the diary to FileName as it stands, without any question (see SaveUnder).
    void SaveDiaryFile(const QString &FileName);
    // Whether the diary is open read-only (another program had it open): its own file is never
    // saved over; saving under another name is allowed and ends read-only.
    bool IsReadOnly() const { return FIsReadOnly; }
    bool QuerySaveChanges();
    void UpdateCaption();
    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // Saves under name (nothing when it is empty), reporting a failure; true when saved. Saving
    // over the open diary's own file is refused while it is read-only, and asks first when the
    // file was changed on disk since it was opened or last saved.
    bool SaveUnder(const QString &name);
    void HistorySelected(const QString &FileName);

    // Merging another version of the diary (main_form_merge.cpp). Merges the version of
    // FileName on disk (written by someone else since it was read here) into the open diary, as
    // one step that leaves it unsaved; true when merged. Conflicts are decided in a dialog.
    bool MergeDiskVersion(const QString &FileName);
    // Offers to merge each sync tool's conflict copy found beside the open diary; a merged copy
    // moves to the diary's backup folder.
    void OfferConflictCopies();

    // Day pane (main_form_days.cpp).
    void SelectDay(TDateTime Date);
    // The day of Date, added through the editor (a step of the history) when there is none, and
    // selected.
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
    // AsStamp: AsName's file as it was when the copy was made, so that saving over a version
    // written since asks first; none: the file as it is now.
    bool OpenDiaryCopy(const QString &CopyFileName, const QString &AsName, const QString &CopyOf,
                       const QString &Note, const TDiaryFileStamp *AsStamp = nullptr);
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
    // The title's "*" follows the unsaved changes.
    void ShowChangeInTitle();
    // The Search menu's windows and the registering commands (main_form_register.cpp).
    void WireSearchAndRegisterCommands();
    // Brings up the search window of Command, made by Make when it is not open.
    TActForm *OpenActForm(QAction *Command, const std::function<TActForm *()> &Make);
    // Shows the diary after files were registered.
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
    // Reads a diary file into the window, without lock or question.
    void LoadDiaryFile(const QString &FileName);
    // When another program holds the diary's lock: asks whether to open it read-only or anyway.
    // False when the user cancelled.
    bool AskLockedDiary(const QString &FileName, bool &ReadOnly);
    // The diary is now open as FileName: holds its lock, unless it is open read-only.
    void ClaimDiary(const QString &FileName, bool ReadOnly);
    // Lets go of the open diary's file: its lock, its stamp, read-only.
    void ReleaseDiary();
    // Whether the file on disk is no longer the one read or last written.
    bool IsChangedOnDisk(const QString &FileName) const;
    void AddToHistory();
    // The versions the open diary descends from (main_form_merge.cpp): noted when read, given
    // to the file when saved, and each version kept for later merges.
    void DiaryVersionRead(const QString &FileName, const TDiaryFileValues &Values);
    QStringList SavedAncestors() const;
    void DiaryVersionWritten(const QString &FileName, const TDiaryFileValues &Values);
    // Merges Theirs (read from TheirsName, whose version line is TheirsLine) into the open
    // diary; false when there was nothing to merge, it could not be, or the user cancelled.
    enum TMergeOutcome { moMerged, moNothingNew, moNotMerged };
    TMergeOutcome MergeVersion(Diary &Theirs, const QString &TheirsName, const QStringList &TheirsLine);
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
    // Action dialog (main_form_record.cpp): shows it for Act and, after OK, adds the action to
    // AddTo, or (AddTo null) gives Act what the dialog made, through the editor with the file
    // list. Returns the action added or edited; nullptr when cancelled.
    TActData *ExecRecordDialog(TRecordDialog &Dialog, TActData &Act, TDayData *AddTo);
    void AfterRecordDialog();
    // Settings and layout (main_form_settings.cpp).
    // The part of the primary screen windows may take (without the desktop's panels).
    QRect ScreenArea() const;
    void ApplySettings();
    void GatherLayout();
    void RestoreLayout();
    // Backups and recovery copies (main_form_recovery.cpp).
    void SetUpRecovery();
    // Something changed or was undone: the recovery copy follows within seconds.
    void RecoveryChanged();
    void RecoveryTimerTick();
    // Prints a part of the recovery copy on this thread, then hands it to the writing thread.
    void PrintRecoveryCopyPart();
    void StopRecoveryPrint();
    // Tells once per session that a recovery copy cannot be written.
    void ReportRecoveryFailure(const QString &Reason);
    // The open diary's file as read or last saved, which the copy is a change of.
    TDiaryFileStamp RecoveryStamp() const;
    // The map's web engine may end the whole process when it starts: a changed diary is kept
    // first, and the start is marked in the settings until the engine is up.
    void BrowserStarting();
    void BrowserStarted();
    // At the first show, once the stored layout is shown: the map's engine start is guarded,
    // and a window whose start ended the last session is hidden again, telling the user why.
    void GuardWindowStarts();
    bool OpenRecoveryCopy(const TRecoveryCopy &Copy);
    void RemoveRecoveryCopy();
    // Undo and redo (main_form_undo.cpp).
    void CreateUndo();
    void WireUndo();
    // The history starts anew: another diary was opened or a new one made.
    void ResetUndo();
    // The selection a step returns to.
    TUndoFocus UndoFocus() const;
    void MemoTextChanged();
    // The next typing in the memo starts a new step.
    void EndMemoStep();
    void UndoStep();
    void RedoStep();
    void UpdateUndoActions();
    // A change in the link window or the preview, between its two signals.
    void BeginLinkEdit(const QString &Text);
    void EndLinkEdit(bool Removed);
    void ReplaceLinkPath();
    void BeforeUndoStep();
    // After an operation, an undo or a redo: the windows show what the report names.
    void DiaryEdited(const TEditReport &Report);
    void AfterUndoStep(const TEditReport &Report);
    void ShowUndoMemo(TDayData *Day, const QString &Text, int Cursor);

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
    TChangeFlag FIsChange{[this] { ShowChangeInTitle(); }};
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
    // The recovery copy being printed a part at a time, and when the last copy was written.
    std::unique_ptr<TDiaryBytesPrinter> FRecoveryPrinter;
    QElapsedTimer FRecoveryWritten;
    // The window whose start the last session did not live through (see GuardWindowStarts).
    QString FWindowLeftBehind;
    // Said in the caption after the diary's name: where the open diary came from when it is a
    // backup or recovered work, until it is saved.
    QString FCaptionNote;
    // The lock of the open diary's file, while this window has it open (not when read-only).
    std::unique_ptr<TDiaryLock> FLock = std::make_unique<TDiaryLock>();
    // The open diary's file as last read or written, and its name.
    TDiaryFileStamp FStamp;
    QString FStampFileName;
    // The versions the open diary's file descends from, newest first.
    QStringList FAncestors;
    bool FIsReadOnly = false;
    // The diary editor with the history, and the memo text as the memo editor last showed it.
    TDiaryEditor *FEditor = nullptr;
    QString FMemoText;
    // The open search windows, one per Search command.
    QHash<QAction *, QPointer<TActForm>> FActForms;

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
    QMenu *FEditMenu = nullptr;
    QMenu *FViewMenu = nullptr;
    THelpForm *FHelpForm = nullptr; // made when first asked for

    // Commands
    QAction *FileNewAction = nullptr;
    QAction *FileOpenAction = nullptr;
    QAction *FileSaveAction = nullptr;
    QAction *FileSaveAsAction = nullptr;
    QAction *FileBackupAction = nullptr;
    QAction *FileExitAction = nullptr;
    QAction *UndoAction = nullptr;
    QAction *RedoAction = nullptr;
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
