#pragma once
// The link window: the links of the action selected in the main window, as a detail list or
// as an icon view of thumbnails drawn by a worker thread. The selected link goes on to the
// preview and, for file links, to the map and the speed graph. Links are reordered by
// dragging or with the arrow buttons, turned, removed from the action, and opened with the
// desktop's program for their kind.
//
// The links and their list belong to the diary: the main window replaces the list (or sets
// none) before it frees the list or any of its links, so that a thumbnail run never outlives
// what it reports into.
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>

#include "widgets/docking_form.h"

class QAbstractItemView;
class QItemSelection;
class QListView;
class QMimeData;
class QStackedWidget;
class QStandardItemModel;
class QToolBar;
class QToolButton;
class QTreeView;
class TAppData;
class TLinkData;
class TLinkDataList;
class TLinkPreviewForm;
class TLinkViewInfo;
class TThumbnailThread;

// A link travels in the window's signals.
Q_DECLARE_OPAQUE_POINTER(TLinkData *)
Q_DECLARE_METATYPE(TLinkData *)

// The image size of the icon view for the view settings; sizes below 16 or above 1024 pixels
// are brought within those bounds.
QSize ThumbnailBox(const TLinkViewInfo &info);

class TLinkForm : public TDockingForm
{
    Q_OBJECT
public:
    explicit TLinkForm(QWidget *parent = nullptr);
    // Stops a running thumbnail run and waits for it.
    ~TLinkForm() override;

    TLinkDataList *LinkDataList() const { return FLinkDataList; }
    // Shows the links and selects the first (which the following windows then show); an empty
    // or missing list clears them.
    void SetLinkDataList(TLinkDataList *list);
    const QString &Category() const { return FCategory; }
    void SetCategory(const QString &category) { FCategory = category; }
    TLinkViewInfo *LinkViewInfo() const { return FLinkViewInfo; }
    // Applies the view style and the thumbnail size; the settings stay the caller's.
    void SetLinkViewInfo(TLinkViewInfo *info);
    void SetPreviewForm(TLinkPreviewForm *form) { FPreviewForm = form; }
    // The program settings: automatic thumbnails, their folder and the column widths.
    void SetAppData(TAppData *appData);
    // Where the window messages go; the main window by default.
    void SetMessageTarget(QObject *target) { FMessageTarget = target; }

    // Rebuilds the items from the links (only while visible) and starts the thumbnail run in
    // the icon view.
    void SetListView();
    // Selects the item of the link alone.
    void SelectLink(TLinkData *link);
    QList<TLinkData *> SelectedLinks() const;
    // The link of a row of the list.
    TLinkData *LinkAt(int row) const;

    // Moves the links before the link at row before (to the end for -1 or past the end),
    // keeping their order; tells the main window when the order changed.
    void MoveLinks(const QList<TLinkData *> &links, int before);
    // Moves the selected links one place up (-1) or down (+1).
    void MoveSelected(int step);
    // Turns the selected pictures and photos by a quarter: 90 clockwise, -90 the other way.
    void TurnSelected(int degrees);
    // Takes the selected links out of the action after asking; the links themselves stay in
    // the diary's lists.
    void DeleteSelected();
    // Opens a link: a file with the desktop's program, a thing or person in its dialog.
    void OpenLink(TLinkData *link);
    // The view settings dialog; after OK the list is rebuilt in the new style.
    void EditViewInfo();

    // Thumbnail run of the icon view.
    void StartThumbnails();
    void StopThumbnails();
    bool IsThumbnailRunning() const;
    // The image the icon view shows for a row (null while none has come).
    QImage ThumbnailImage(int row) const;

    QToolBar *ToolBar() const { return FToolBar; }
    QToolButton *EditBtn() const { return FEditBtn; }
    QTreeView *ReportView() const { return FReportView; }
    QListView *IconView() const { return FIconView; }
    // The view the window shows now.
    QAbstractItemView *ListView() const;
    QStandardItemModel *Model() const { return FModel; }
    // Column widths of the detail list: name, link, note.
    QList<int> ColumnWidths() const;

    // The data the drag of rows carries, and the drop that moves them (the views' drops come
    // here; a drop from anywhere but this list is refused).
    static QString RowsMimeType();
    bool DropRows(const QMimeData *data, QAbstractItemView *view, const QPoint &pos);

signals:
    // A file link was selected: the map and the speed graph show it with the category.
    void FileLinkSelected(const QString &category, TLinkData *link);
    // The list became empty: the map and the speed graph drop what they show.
    void LinksCleared();
    // A thing or person link was opened: its dialog shows it read-only.
    void ThingLinkOpened(TLinkData *link);
    // The last image of a thumbnail run is in the list.
    void ThumbnailsDone();
    // Around a change of the links a person makes here (turning, moving, taking out): the
    // first just before anything changes, naming the change; the second when it is made.
    // Removed says that links were taken out of the action.
    void LinksEditing(const QString &text);
    void LinksEdited(bool removed);

protected:
    void WindowMessage(TWindowMessage *message) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyViewStyle();
    void SelectionChanged(const QItemSelection &selected);
    void ItemActivated(const QModelIndex &index);
    void DeliverThumbnails();
    // Stops the run; apply says whether the view files it made go into their links (the links
    // are alive) or are deleted unused (the window is closing).
    void StopThumbnailRun(bool apply);
    void UpdateButtons();
    // No link is shown: the preview forgets its link, the map and the speed graph are told.
    void ClearFollowers();
    void SelectLinks(const QList<TLinkData *> &links);
    QImage FileGlyph(const QString &fileName);
    QObject *MessageTarget() const;

    TLinkDataList *FLinkDataList = nullptr;
    QString FCategory;
    TLinkViewInfo *FLinkViewInfo = nullptr;
    TLinkPreviewForm *FPreviewForm = nullptr;
    TAppData *FAppData = nullptr;
    QObject *FMessageTarget = nullptr;
    bool FRebuilding = false;

    TThumbnailThread *FThread = nullptr;
    QList<TLinkData *> FThreadLinks; // the links of the run, by their index in it
    QHash<QString, QImage> FGlyphs;  // icons of file kinds by extension

    QToolBar *FToolBar = nullptr;
    QToolButton *FEditBtn = nullptr;
    QAction *FTurnLeftAction = nullptr;
    QAction *FTurnRightAction = nullptr;
    QAction *FUpAction = nullptr;
    QAction *FDownAction = nullptr;
    QAction *FDeleteAction = nullptr;
    QStackedWidget *FStack = nullptr;
    QTreeView *FReportView = nullptr;
    QListView *FIconView = nullptr;
    QStandardItemModel *FModel = nullptr;
};
