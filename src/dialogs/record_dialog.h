#pragma once
// The action dialog: adds or edits one action of a day. On the left the record panel with the
// entries the category settings switch on (record value and unit, time, weather, temperature,
// wind) and those of the kind, on the right the action's links with a picture preview.
//
// The dialog never changes the diary itself. It edits its own action and its own copy of the
// file list; the caller takes both back after OK, before it frees the dialog. File links made
// while the dialog is open are given up again on cancel, file links removed from the action are
// settled after OK: a link that no action refers to any more loses its view file and is given
// up, a link that another action still refers to stays in the file list. Links given up are
// freed with the dialog. A picture's turn and a track's range are set on the shared link at
// once, as the windows show them, and put back on cancel.
//
// Entries hidden by the category collapse: every entry sits in a cell of a row, a hidden cell
// leaves its row to the others and a row without a shown cell takes no room at all.
#include <QDialog>
#include <QStringList>
#include <memory>

#include "model/date_time.h"
#include "model/link_data.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TActData;
class TAddressLookup;
class TAppData;
class TCategoryInfo;
class TChildWindowInfo;
class TDayDataList;
class TDropTreeWidget;
class TGpsFile;
class TPicturePreview;

class TRecordDialog : public QDialog
{
    Q_OBJECT
public:
    // Code is the kind code; the dialog's action is an action of that kind.
    explicit TRecordDialog(int Code, QWidget *Parent = nullptr);
    ~TRecordDialog() override;

    int Code() const { return FCode; }

    // The dialog's action, filled from the entries. Entries that do not convert, and entries
    // left as they were loaded, keep the action's values (times become times of day).
    TActData *ActData();
    // Copies an action into the dialog (its links are shared, not copied) and shows it.
    void SetActData(const TActData &Source);
    // For a new action, after SetActData and SetDayDataList: the record's entries start empty,
    // or with the last values of the kind where people enter about the same each time (weight,
    // blood pressure), so that no made-up value is saved by an early Enter.
    void StartNewRecord();
    // The kind's settings (not owned): which entries show and the units.
    TCategoryInfo *CategoryInfo() const { return FCategoryInfo; }
    void SetCategoryInfo(TCategoryInfo *Info);
    // The dialog's copy of the document's file list (the same link objects).
    const TLinkDataList &FileList() const { return FFileList; }
    void SetFileList(const TLinkDataList &List);
    void SetThingList(TLinkDataList *List) { FThingList = List; }
    void SetPersonList(TLinkDataList *List) { FPersonList = List; }
    void SetAppData(TAppData *Data) { FAppData = Data; }
    // The map window's address look-up for the place dialog; none: addresses are not found.
    void SetMapForm(TAddressLookup *Form) { FMapForm = Form; }
    // The document's days, to see whether a removed link is still used by another action.
    // Without them only the dialog's own action counts.
    void SetDayDataList(const TDayDataList *Days) { FDayDataList = Days; }
    const TDayDataList *DayDataList() const { return FDayDataList; }
    // The action the dialog was given (the diary's own), or null before SetActData.
    const TActData *SourceAct() const { return FSourceAct; }
    // With Keep, the diary's file links given up on OK keep their view files and are not freed
    // with the dialog: they leave the file list, and the caller settles them (its history keeps
    // them while the change can be undone). Links added and given up in the same run go with
    // the dialog either way.
    void SetKeepGivenUpLinks(bool Keep) { FKeepGivenUp = Keep; }
    // Receives WM_DATA_CHANGED after the category settings were changed here; the parent
    // window when none is set.
    void SetMessageTarget(QObject *Target) { FMessageTarget = Target; }

    // Placement and link panel of the last run (kept in the child-window record).
    void RestorePlacement(const TChildWindowInfo &Info);
    void StorePlacement(TChildWindowInfo &Info) const;

    // Link commands.
    void AddFileCommand();
    void AddFiles(const QStringList &FileNames);
    void DeleteSelectedLinks();
    void EditSelectedLink();
    // Moves the link at From before the link at To (to the end when To is -1).
    void MoveLink(int From, int To);
    TLinkData *SelectedLink() const;
    void SelectLink(int Index);
    void SetRotateAngle(int Angle);
    void SetTimeFromJpeg();
    void SetLatLongFromJpeg();
    void SortByJpegDateTime();
    void SetDistanceFromGps(TLinkData *Link);
    virtual void SetTimeFromGps(TLinkData *Link);
    void SetLatLongFromGps(TLinkData *Link);
    // The route range dialog for a GPS link; the distance follows when it says so.
    void SetRouteRange(TLinkData *Link);
    void OpenCategorySettings();
    void OpenPlaceDialog();

    // Exchanges the turns and track ranges this dialog set on the shared links with those they
    // had before. Called twice around a save while the dialog is open (the desktop session
    // ending), the diary is saved without what the dialog has not been given OK for, and the
    // dialog goes on as it was.
    void SwapLinkStates();

    // The picture the preview shows (null when none).
    QImage PreviewImage() const;

    // Shows or hides the link panel with its splitter.
    void SetLinkPanelVisible(bool Visible);
    bool IsLinkPanelVisible() const;

    // Hides the rows that have no shown entry; after the category settings changed, and when
    // an entry was shown on request.
    void CompactLayout();

protected:
    // One entry: its caption above, the control and an optional unit beside it.
    struct TField
    {
        QWidget *Cell = nullptr;
        QLabel *Label = nullptr;
        QWidget *Control = nullptr;
        QWidget *Unit = nullptr;
    };

    // Loads the entries from the dialog's action.
    virtual void LoadEntries();
    // Stores the entries into the dialog's action.
    virtual void StoreEntries();
    // Shows the entries of the category's flags and its units.
    virtual void ApplyCategoryInfo();
    // The checks of the entries, in order; one message per failed check.
    virtual void CheckEntries(QStringList &Errors) const;
    // Fills the record entries from the last action of the kind (StartNewRecord), or empties
    // them when Last is null.
    virtual void LoadLastValues(const TActData *Last);
    // Checks one number entry: an empty one, one that is no number, and (Kind >= 0) one below
    // zero where indication kind Kind cannot be; the message names the entry's own caption.
    void CheckNumberEntry(QStringList &Errors, const TField &Field, const QLineEdit *Edit, int Kind) const;
    // Empties a shown entry (a hidden one keeps what the action holds).
    static void ClearShown(const TField &Field, QLineEdit *Edit);
    // Asks whether to keep values that can hardly be right; true to go on saving.
    bool AcceptImplausibleValues();
    // Puts the times of a track into the time entries.
    virtual void SetGpsTimes(const TGpsFile &Gps);

    // A new row of the record panel, before the row Before (before the memo when none).
    QWidget *AddRow(const QString &Name, QWidget *Before = nullptr);
    // A new entry at the end of a row, with an optional unit (a label or a box) beside the
    // control. Stretch entries take the row's free width.
    TField AddField(QWidget *Row, const QString &Caption, QWidget *Control, QWidget *Unit = nullptr,
                    bool Stretch = false);
    QLabel *NewUnitLabel(const QString &Text);
    // A read-only unit box beside a control.
    QLineEdit *NewUnitBox(const QString &Name);
    QLineEdit *NewNumberEdit(const QString &Name);
    QLineEdit *NewTimeEdit(const QString &Name);
    QLineEdit *NewTextEdit(const QString &Name);
    // A double-click on the label shows the time entry (value labels of the kinds).
    void ShowTimeOnDoubleClick(QLabel *Label);
    // A double-click on the widget opens the address in the URL box.
    void OpenUrlOnDoubleClick(QWidget *Widget, QLineEdit *UrlBox);
    // Opens a web or mail address with the desktop's handler; anything else is refused with a
    // message, so a diary's text never starts a program.
    void OpenUrl(const QString &Text);
    // Shows the time entry, whatever the category says.
    void ShowTimeField();

    static void SetNumber(QLineEdit *Edit, Extended Value);
    // The number of the edit; Old when the text is unchanged from Old or is no number.
    static Extended ReadNumber(const QLineEdit *Edit, Extended Old);
    static bool IsNumber(const QLineEdit *Edit);
    // Whether a shown field holds a number below zero where the value of indication kind Kind
    // cannot be (distances, counts, weights, steps, sizes, pressures, pulses). A hidden field
    // keeps what the diary held and is not judged.
    bool IsRefusedNegative(const TField &Field, const QLineEdit *Edit, int Kind) const;
    static void SetTime(QLineEdit *Edit, TDateTime Value);
    // The time of day of the edit; that of Old, seconds included, when the text is unchanged
    // from Old or is no time.
    static TDateTime ReadTime(const QLineEdit *Edit, TDateTime Old);
    static bool IsTime(const QLineEdit *Edit);

    // Reads the track of a GPS link within its range; none (after reporting a failure) when
    // the link is no GPS link, its file has no reader, or the file cannot be read.
    std::unique_ptr<TGpsFile> ReadGpsTrack(TLinkData *Link);
    void ShowError(const QString &Message);

    void done(int Result) override;
    void showEvent(QShowEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    std::unique_ptr<TActData> FActData;
    TCategoryInfo *FCategoryInfo = nullptr;

    QWidget *FRecordPanel = nullptr;
    QWidget *FTitleRow = nullptr;
    QWidget *FPlaceRow = nullptr;
    QWidget *FRecordRow = nullptr;
    QWidget *FWeatherRow = nullptr;
    QWidget *FWindRow = nullptr;
    QWidget *FMemoRow = nullptr;

    QLineEdit *TitleEdit = nullptr;
    QLineEdit *PlaceEdit = nullptr;
    QToolButton *PlaceBtn = nullptr;
    QLineEdit *RecordEdit = nullptr;
    QLineEdit *TaniEdit = nullptr;
    QLineEdit *TimeEdit = nullptr;
    QComboBox *WeatherCombo = nullptr;
    QLineEdit *TemperatureEdit = nullptr;
    QComboBox *WindDirectionCombo = nullptr;
    QLineEdit *WindSpeedEdit = nullptr;
    QPlainTextEdit *Memo = nullptr;
    TField FRecordField, FTaniField, FTimeField, FWeatherField, FTemperatureField, FWindDirectionField,
        FWindSpeedField;

private:
    void BuildRecordPanel();
    QWidget *BuildLinkPanel();
    void FillLinkList();
    // Shows the track summary of the GPS link, or hides the summary for none.
    void ShowTrackSummary(TLinkData *Link);
    void AddLinkRow(TLinkData *Link);
    void UpdateLinkRow(int Index);
    void ShowLinkPreview();
    void ShowLinkMenu(const QPoint &Pos);
    void AddThingsOrPersons(bool Persons);
    void AddFileLink(TLinkData *Link);
    void RemoveFileLink(TLinkData *Link);
    void ReplaceLink(int Index, TLinkData *Link);
    // True when an action other than the edited one, or the dialog's action itself, still
    // refers to the link.
    bool IsLinkInUse(const TLinkData *Link) const;
    void SettleLinks(bool Accepted);
    // A link's turn and track range before the dialog first changed them, put back on cancel.
    void RememberLinkState(TLinkData *Link);
    void RestoreLinkStates();
    void DropOnLinkList(QTreeWidget *Source, QTreeWidgetItem *Target);
    void ApplyPanelSizes();

    const int FCode;
    TLinkDataList FFileList;
    TLinkDataList FOriginalFileList;
    TLinkDataList AddFileList;
    TLinkDataList DeleteFileList;
    // Links the dialog has given up, freed with the dialog: until then the caller's action,
    // which it copies back only after the dialog has closed, may still point at them.
    QList<TLinkData *> FDiscarded;
    bool FKeepGivenUp = false;
    struct TLinkState
    {
        TLinkData *Link = nullptr;
        int RotateAngle = 0;
        double StartPos = 0;
        double EndPos = 0;
    };
    QList<TLinkState> FLinkStates;
    TLinkDataList *FThingList = nullptr;
    TLinkDataList *FPersonList = nullptr;
    TAppData *FAppData = nullptr;
    TAddressLookup *FMapForm = nullptr;
    const TDayDataList *FDayDataList = nullptr;
    const TActData *FSourceAct = nullptr;
    // The warnings about unlikely values the action had when it was opened (none for a new
    // action): only new ones are asked about, so an old action can be edited without a nag.
    QStringList FKnownWarnings;
    QObject *FMessageTarget = nullptr;
    bool FSettled = false;
    bool FShown = false;
    bool FPlacementRestored = false;
    int FLinkPanelWidth = 0;
    int FPreviewHeight = 0;

    QSplitter *FSplitter = nullptr;
    QWidget *FLinkPanel = nullptr;
    QSplitter *FPreviewSplitter = nullptr;
    TDropTreeWidget *ListView = nullptr;
    QStackedWidget *PageControl = nullptr;
    TPicturePreview *FPreview = nullptr;
    // The summary of the selected (else the first) GPS link's track, read-only.
    QPlainTextEdit *FTrackSummaryView = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QToolButton *LinkBtn = nullptr;
    QToolButton *CategorySetBtn = nullptr;
    QList<QLabel *> FTimeLabels;
    QList<QPair<QWidget *, QLineEdit *>> FUrlWidgets;
};
