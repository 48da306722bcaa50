// The main window's shell: construction, the commands, menus and tool panel, the first show,
// the keys the window takes for itself, full screen and messages.
#include "app/main_form.h"

#include "app/import_files.h"
#include "widgets/tab_chain.h"
#include "widgets/tool_bar_fit.h"
#include "widgets/docking_form.h"
#include "widgets/standard_icon.h"
#include "widgets/drop_tree_widget.h"
#include "app/help_form.h"
#include "app/history_menu.h"
#include "app/main_form_helpers.h"
#include "dialogs/yearbook_export.h"
#include "edit/diary_editor.h"
#include "widgets/accessible_names.h"
#include "file/diary_recovery.h"
#include "graph/graph_form.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"
#include "model/shown_text.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Switches begin with "-" or "/". An argument beginning with "/" that names something that
// exists, or that holds a further "/", is a path, also when nothing is there: it is reported.
bool IsSwitch(const QString &Arg)
{
    // A leading '-' always marks a switch, whatever follows it, so an argument beginning with '-'
    // is never taken as a path.
    if (Arg.startsWith(QLatin1Char('-')))
        return true;
    // Example: '/ad' is a switch when nothing named '/ad' exists. '/home/x.nuv' holds a second
    // '/', so it is a path even when missing, and FirstShow then reports it as not found.
    return Arg.startsWith(QLatin1Char('/')) && Arg.indexOf(QLatin1Char('/'), 1) < 0 && !QFileInfo::exists(Arg);
}

} // namespace

// The order of the steps matters. Actions exist before the undo commands, menus, tool panel and
// panes that use them. The switches are read after the panes, because they show or hide the
// advertisement panel, and before FAppData, which takes the data-folder flag they set. The
// settings are read before the child windows that may read them. Menu shortcuts are copied onto
// the window only once every menu is filled.
TMainForm::TMainForm(const TMainFormOptions &Options, QWidget *Parent)
    : QMainWindow(Parent), FDiary(std::make_unique<Diary>()), FOptions(Options)
{
    setObjectName(QStringLiteral("MainForm"));
    UpdateCaption();
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    KeepDockTabsWhole(this);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::East);
    setTabPosition(Qt::BottomDockWidgetArea, QTabWidget::South);
    // The bottom site stays under the day pane; the day list keeps the full height.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    // Every window and dialog from now on names its controls for screen readers.
    TAccessibleNames::Install();
    CreateActions();
    CreateUndo();
    CreateMenus();
    CreateToolPanel();
    CreateCentral();
    // The menu bar and tool panel heights are added to 731, so the area under them starts at that
    // height whatever the style's bar heights are.
    resize(942, 731 + menuBar()->sizeHint().height() + FToolPanel->sizeHint().height());

    ReadSwitches(Options.Arguments);

    FAppData = std::make_unique<TAppData>(
        Options.ProgramFolder.isEmpty() ? TAppData::DefaultProgramFolder() : Options.ProgramFolder,
        Options.AppDataFolder.isEmpty() ? TAppData::DefaultAppDataFolder() : Options.AppDataFolder);
    // ReadSwitches sets this flag only for an APPDATAFOLDER switch whose folder exists or could be
    // made.
    FAppData->SetIsAppDataFolder(FIsAppDataFolder);
    // The enabled kinds belong to the settings; they live in the document's category list.
    FAppData->SetCategoryList(&FDiary->CategoryList());
    FAppData->Read();
    SetUpRecovery();
    // The child windows come once the document and the settings they may read exist.
    CreateChildWindows();
    WireUndo();
    // The window holds every menu command with a shortcut as well, so that the shortcuts keep
    // working while full-screen mode hides the menu bar.
    for (QAction *menu : menuBar()->actions())
        for (QAction *a : menu->menu()->actions())
            if (!a->shortcut().isEmpty())
                addAction(a);
    ApplySettings();

    // The history menu is made after FAppData because it stores itself in the settings file
    // FAppData names. Its entries go into the File menu, with a history count of 10.
    FHistoryMenu = new THistoryMenu(this);
    FHistoryMenu->SetTargetMenuItem(FFileMenu);
    FHistoryMenu->SetHistoryNum(10);
    FHistoryMenu->SetFileName(FAppData->GetIniFileName());
    FHistoryMenu->SetOnHistorySelected([this](const QString &F) { HistorySelected(F); });
    try {
        FHistoryMenu->Load();
    } catch (const ENuvikError &e) {
        // A damaged recent-files list only costs the list; say so once the window is up.
        QTimer::singleShot(0, this, [this, message = e.Message()] { ShowError(message); });
    }

    // Nothing ever shows the advertisement panel, whatever the switches asked for.
    FAdvertisementPanel->hide();

    // When the desktop session ends, Qt emits commitDataRequest, and CommitData runs then.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { CommitData(); });
    // No day is active yet, so this starts the day and action controls disabled.
    UpdateEnabled();
}

// Settings are saved first, while every part still exists. Then the pointers and connections that
// could reach parts already going are cut.
TMainForm::~TMainForm()
{
    // Settings that cannot be written are reported; nothing is retried.
    try {
        SaveSettings();
        // The file name is set again just before Save, so the history goes to the settings file
        // FAppData names at exit.
        FHistoryMenu->SetFileName(FAppData->GetIniFileName());
        FHistoryMenu->Save();
    } catch (const ENuvikError &e) {
        // The box has no parent because this window is being destroyed.
        QMessageBox::critical(nullptr, AppTitle(), e.Message());
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, AppTitle(), QString::fromLocal8Bit(e.what()));
    }
    // Cleared first, so none of the teardown steps below sees an active day.
    FActiveDayData = nullptr;
    // The link window lets go of the links before the diary that owns them goes.
    ShowActionLinks(nullptr);
    // The history lets go of what it kept for undoing while everything is still there; the
    // editor goes before the window can hear of it.
    delete FEditor;
    FEditor = nullptr;
    // The child windows hide while the base class deletes them; nothing of this window may
    // hear of it any more.
    for (TDockingForm *form : FDockingFormList)
        form->disconnect(this);
    // Both lists are children of the central widget, which the base class deletes after this body
    // has run. Disconnecting them keeps their last signals, such as a change of selection, from
    // calling into a half-destroyed window.
    FDayListView->disconnect(this);
    FActListView->disconnect(this);
}

// Makes every command of the window as a QAction owned by the window and connects most of them;
// WireSearchAndRegisterCommands connects the rest. Menus, tool bars and lists only add these same
// objects, so enabling or hiding an action here changes it in every place it appears.
void TMainForm::CreateActions()
{
    FileNewAction = MakeAction(this, QStringLiteral("FileNewAction"), tr("新規作成(&N)"),
                               QKeySequence(Qt::CTRL | Qt::Key_N));
    FileOpenAction = MakeAction(this, QStringLiteral("FileOpenAction"), tr("開く(&O)..."),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveAction = MakeAction(this, QStringLiteral("FileSaveAction"), tr("上書き保存(&S)"),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsAction =
        MakeAction(this, QStringLiteral("FileSaveAsAction"), tr("名前を付けて保存(&A)..."));
    FileBackupAction = MakeAction(this, QStringLiteral("FileBackupAction"), tr("バックアップから開く(&B)..."));
    FileExitAction = MakeAction(this, QStringLiteral("FileExitAction"), tr("終了(&X)"));
    FileNewAction->setIcon(StandardIcon(this, QStyle::SP_FileIcon));
    FileOpenAction->setIcon(StandardIcon(this, QStyle::SP_DirOpenIcon));
    FileSaveAction->setIcon(StandardIcon(this, QStyle::SP_DialogSaveButton));
    // close() goes through the window's close handling and does not end the program directly.
    connect(FileExitAction, &QAction::triggered, this, &QWidget::close);

    SearchTextAction = MakeAction(this, QStringLiteral("SearchTextAction"), tr("文字列検索(&S)"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchCategoryAction =
        MakeAction(this, QStringLiteral("SearchCategoryAction"), tr("カテゴリ検索(&C)"));
    SearchFileLinkAction =
        MakeAction(this, QStringLiteral("SearchFileLinkAction"), tr("ファイルリンク検索(&F)"));
    SearchThingAction = MakeAction(this, QStringLiteral("SearchThingAction"), tr("物検索(&T)"));
    SearchPersonAction = MakeAction(this, QStringLiteral("SearchPersonAction"), tr("人検索(&P)"));

    ViewGraphAllAction = MakeAction(this, QStringLiteral("ViewGraphAllAction"), tr("グラフ(&A)"));
    ViewWeightCalorieAction = MakeAction(this, QStringLiteral("ViewWeightCalorieAction"),
                                         tr("体重・消費カロリーを表示する(&E)"));
    // The graph and weight commands exist but stay hidden, and CreateMenus adds neither of them to
    // a menu.
    ViewGraphAllAction->setVisible(false);
    ViewWeightCalorieAction->setVisible(false);
    FullScreenAction = MakeAction(this, QStringLiteral("FullScreenAction"), tr("全画面表示"),
                                  QKeySequence(Qt::Key_F11));
    connect(FullScreenAction, &QAction::triggered, this, &TMainForm::ToggleFullScreen);

    ReplaceLinkPathAction = MakeAction(this, QStringLiteral("ReplaceLinkPathAction"),
                                       tr("ファイルリンクパス名置換(&R)..."));
    JpegLatLongAction = MakeAction(this, QStringLiteral("JpegLatLongAction"),
                                   tr("JPEGファイルから緯度・経度を取得(&J)..."));
    MakeThumbnailAction = MakeAction(this, QStringLiteral("MakeThumbnailAction"),
                                     tr("リンクの縮小ファイル作成(&T)..."),
                                     QKeySequence(Qt::CTRL | Qt::Key_F10));
    DeleteThumbnailAction = MakeAction(this, QStringLiteral("DeleteThumbnailAction"),
                                       tr("リンクの縮小ファイル削除(&D)..."),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
    RegisterFilesAction = MakeAction(this, QStringLiteral("RegisterFilesAction"),
                                     tr("更新されたファイルを登録(&F)..."));

    CategorySettingsAction = MakeAction(this, QStringLiteral("CategorySettingsAction"),
                                        tr("カテゴリ設定(&C)..."), QKeySequence(Qt::Key_F8));
    ThingListAction = MakeAction(this, QStringLiteral("ThingListAction"), tr("物リスト設定(&T)..."));
    PersonListAction = MakeAction(this, QStringLiteral("PersonListAction"), tr("人リスト設定(&P)..."));
    LinkViewSettingsAction = MakeAction(this, QStringLiteral("LinkViewSettingsAction"),
                                        tr("リンク表示設定(&L)..."));
    MapDefaultAction = MakeAction(this, QStringLiteral("MapDefaultAction"), tr("地図初期表示設定(&M)..."));

    // Help opens the user's guide that comes with the program; there is no home page or mail
    // address to send anyone to.
    HelpAction = MakeAction(this, QStringLiteral("HelpAction"), tr("ヘルプ(&H)"), QKeySequence(Qt::Key_F1));
    AboutAction = MakeAction(this, QStringLiteral("AboutAction"), tr("バージョン情報(&A)"));
    connect(HelpAction, &QAction::triggered, this, &TMainForm::ShowHelp);

    // Adding a day and an action have keys of their own, which work wherever the focus is,
    // the memo included (Ctrl+D deletes a character there).
    AddDayAction = MakeAction(this, QStringLiteral("AddDayAction"), tr("日追加"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    DeleteDayAction = MakeAction(this, QStringLiteral("DeleteDayAction"), tr("日削除"));
    AddDayAction->setIcon(StandardIcon(this, QStyle::SP_FileDialogNewFolder));
    DeleteDayAction->setIcon(StandardIcon(this, QStyle::SP_TrashIcon));

    AddActAction = MakeAction(this, QStringLiteral("AddActAction"), tr("アクション追加(&A)"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    DeleteActAction = MakeAction(this, QStringLiteral("DeleteActAction"), tr("アクション削除(&D)"));
    EditActAction = MakeAction(this, QStringLiteral("EditActAction"), tr("アクション編集(&E)"));
    ChangeCategoryAction =
        MakeAction(this, QStringLiteral("ChangeCategoryAction"), tr("カテゴリ変更(&C)"));
    SortByTimeAction = MakeAction(this, QStringLiteral("SortByTimeAction"), tr("時刻で並び替え(&S)"));
    ActCategorySetAction =
        MakeAction(this, QStringLiteral("ActCategorySetAction"), tr("カテゴリ設定(&C)..."));
    AddActAction->setIcon(StandardIcon(this, QStyle::SP_FileDialogNewFolder));
    DeleteActAction->setIcon(StandardIcon(this, QStyle::SP_TrashIcon));
    EditActAction->setIcon(StandardIcon(this, QStyle::SP_FileDialogDetailedView));
    // The shortcut is written in the platform's own notation, e.g. Ctrl+Shift+A, so the tool tip
    // matches the keys on each system.
    AddActAction->setToolTip(tr("アクション追加 (%1)").arg(AddActAction->shortcut().toString(QKeySequence::NativeText)));
    AddDayAction->setToolTip(tr("日追加 (%1)").arg(AddDayAction->shortcut().toString(QKeySequence::NativeText)));
    // An action's shortcut only fires once the action is added to a widget. Adding both to the
    // window makes it active over every child of the window, not just the two tool bars.
    addActions({AddDayAction, AddActAction});
    DeleteActAction->setToolTip(tr("アクション削除"));
    EditActAction->setToolTip(tr("アクション編集"));
    connect(AddActAction, &QAction::triggered, this, &TMainForm::AddAct);
    connect(EditActAction, &QAction::triggered, this, &TMainForm::EditAct);

    PasteAction = MakeAction(this, QStringLiteral("PasteAction"), tr("貼り付け(&V)"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    // The window's Ctrl+V sends the clipboard text to PasteRouteText. A focused text editor with
    // its own paste claims the key first through ShortcutOverride, so it still pastes normally.
    addAction(PasteAction);
    SearchDownAction = MakeAction(this, QStringLiteral("SearchDownAction"), tr("検索下"));
    SearchUpAction = MakeAction(this, QStringLiteral("SearchUpAction"), tr("検索上"));
    SearchDownAction->setIcon(StandardIcon(this, QStyle::SP_ArrowDown));
    SearchUpAction->setIcon(StandardIcon(this, QStyle::SP_ArrowUp));

    connect(FileNewAction, &QAction::triggered, this, &TMainForm::FileNew);
    connect(FileOpenAction, &QAction::triggered, this, &TMainForm::FileOpen);
    // The lambdas keep the checked argument of triggered from reaching FileSave and FileSaveAs,
    // and drop whatever they return.
    connect(FileSaveAction, &QAction::triggered, this, [this] { FileSave(); });
    connect(FileSaveAsAction, &QAction::triggered, this, [this] { FileSaveAs(); });
    connect(FileBackupAction, &QAction::triggered, this, &TMainForm::ShowBackups);
    connect(AddDayAction, &QAction::triggered, this, &TMainForm::AddDay);
    connect(DeleteDayAction, &QAction::triggered, this, &TMainForm::DeleteDay);
    connect(DeleteActAction, &QAction::triggered, this, &TMainForm::DeleteActions);
    connect(ChangeCategoryAction, &QAction::triggered, this, &TMainForm::ChangeCategory);
    connect(SortByTimeAction, &QAction::triggered, this, &TMainForm::SortActionsByTime);
    connect(PasteAction, &QAction::triggered, this,
            [this] { PasteRouteText(QGuiApplication::clipboard()->text()); });
    connect(SearchDownAction, &QAction::triggered, this, [this] { Search(true); });
    connect(SearchUpAction, &QAction::triggered, this, [this] { Search(false); });
    connect(CategorySettingsAction, &QAction::triggered, this, &TMainForm::CategoryListSettings);
    connect(ActCategorySetAction, &QAction::triggered, this, &TMainForm::ActCategorySettings);
    // One method serves both lists: false opens the thing list and true opens the person list.
    connect(ThingListAction, &QAction::triggered, this, [this] { ThingListSettings(false); });
    connect(PersonListAction, &QAction::triggered, this, [this] { ThingListSettings(true); });
    connect(MapDefaultAction, &QAction::triggered, this, &TMainForm::MapDefaultSettings);
    connect(AboutAction, &QAction::triggered, this, &TMainForm::ShowAbout);

    WireSearchAndRegisterCommands();
}

// Builds the menu bar from the actions made by CreateActions and CreateUndo, which must run first.
// The View menu is left empty here, and the Edit menu holds only undo and redo.
void TMainForm::CreateMenus()
{
    QMenuBar *bar = menuBar();
    FFileMenu = bar->addMenu(tr("ファイル(&F)"));
    FFileMenu->setObjectName(QStringLiteral("FileMenu"));
    FFileMenu->addActions({FileNewAction, FileOpenAction, FileSaveAction, FileSaveAsAction, FileBackupAction});
    FFileMenu->addSeparator();
    // Registering files without dragging: the same registration as a drop, shown first.
    for (const bool folder : {false, true}) {
        // Each of the two items gets its own action, owned by the window. The lambda captures
        // folder by value, so each item opens its own kind of dialog.
        QAction *import = MakeAction(this, folder ? QStringLiteral("FileImportFolderAction") : QStringLiteral("FileImportAction"),
                                     folder ? tr("フォルダを取り込む(&D)...") : tr("ファイルを取り込む(&I)..."));
        connect(import, &QAction::triggered, this, [this, folder] {
            const QStringList files = ChooseFilesToImport(this, folder);
            // An empty list means the user cancelled or nothing was found; ChooseFilesToImport has
            // already told the user in the second case.
            if (!files.isEmpty())
                RegisterDroppedFiles(files);
        });
        FFileMenu->addAction(import);
    }
    FFileMenu->addSeparator();
    // The yearbook of a period: on paper, as a PDF file or as a web page.
    const struct { const char *Name; QString Caption; TYearbookTarget Target; } yearbook[] = {
        {"FilePrintAction", tr("印刷(&P)..."), ytPrint},
        {"FileExportPdfAction", tr("PDF に書き出し(&F)..."), ytPdf},
        {"FileExportHtmlAction", tr("HTML に書き出し(&H)..."), ytHtml}};
    for (const auto &item : yearbook) {
        QAction *action = MakeAction(this, QString::fromLatin1(item.Name), item.Caption,
                                     item.Target == ytPrint ? QKeySequence(QKeySequence::Print) : QKeySequence());
        connect(action, &QAction::triggered, this, [this, target = item.Target] {
            // The date is read when the command fires, not when the menu is built. It is the
            // active day's date when a day is active, and otherwise today's date.
            RunYearbookCommand(this, Document(), target, ActiveDayData() ? ActiveDayData()->DateData() : Today(), FileName());
        });
        FFileMenu->addAction(action);
    }
    FFileMenu->addSeparator();
    FFileMenu->addAction(FileExitAction);

    FEditMenu = bar->addMenu(tr("編集(&E)"));
    FEditMenu->setObjectName(QStringLiteral("EditMenu"));
    // UndoAction and RedoAction come from CreateUndo, which the constructor calls before this
    // method.
    FEditMenu->addActions({UndoAction, RedoAction});

    QMenu *search = bar->addMenu(tr("検索(&S)"));
    search->setObjectName(QStringLiteral("SearchMenu"));
    search->addActions(
        {SearchTextAction, SearchCategoryAction, SearchFileLinkAction, SearchThingAction, SearchPersonAction});

    FViewMenu = bar->addMenu(tr("表示(&V)"));
    FViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    // The child-window toggles are added when the windows exist.

    QMenu *tools = bar->addMenu(tr("ツール(&T)"));
    tools->setObjectName(QStringLiteral("ToolMenu"));
    tools->addActions({ReplaceLinkPathAction, JpegLatLongAction});
    tools->addSeparator();
    tools->addActions({MakeThumbnailAction, DeleteThumbnailAction});
    tools->addSeparator();
    tools->addAction(RegisterFilesAction);

    // Each menu has a letter of its own: Alt+S is the Search menu's.
    QMenu *settings = bar->addMenu(tr("設定(&O)"));
    settings->setObjectName(QStringLiteral("SettingsMenu"));
    settings->addActions({CategorySettingsAction, ThingListAction, PersonListAction});
    settings->addSeparator();
    settings->addActions({LinkViewSettingsAction, MapDefaultAction});

    QMenu *help = bar->addMenu(tr("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(HelpAction);
    help->addSeparator();
    help->addAction(AboutAction);
}

void TMainForm::CreateToolPanel()
{
    // The panel is the window's only top tool bar. It is fixed in place and cannot float, so its
    // height can be counted in the window's first size.
    FToolPanel = addToolBar(QStringLiteral("ToolPanel"));
    FToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    FToolPanel->setMovable(false);
    FToolPanel->setFloatable(false);
    FToolPanel->setIconSize(QSize(16, 16));
    // Hiding the toggle removes the panel from the window's tool bar context menu. Only
    // ToggleFullScreen hides the panel here.
    FToolPanel->toggleViewAction()->setVisible(false);
    FToolPanel->addActions({FileNewAction, FileOpenAction, FileSaveAction});
    auto *spacer = new QWidget(FToolPanel);
    // The expanding spacer pushes the search box and its arrows to the right edge, leaving the
    // file commands on the left.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FToolPanel->addWidget(spacer);
    FSearchEdit = new QLineEdit(FToolPanel);
    FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FSearchEdit->setToolTip(tr("検索"));
    FSearchEdit->setPlaceholderText(tr("検索"));
    FSearchEdit->setFixedWidth(180);
    // The filter turns Return into a downward search and Shift+Return into an upward one; see
    // eventFilter.
    FSearchEdit->installEventFilter(this);
    FToolPanel->addWidget(FSearchEdit);
    FToolPanel->addActions({SearchDownAction, SearchUpAction});
}

// Builds the central area as a horizontal splitter. The left side holds the day bar, the day list
// and the advertisement panel. The right side is a vertical splitter with the day's details above
// the action list. The lists are wired here to the drag handlers and the window's slots, and their
// keys go through eventFilter.
void TMainForm::CreateCentral()
{
    FLeftSplitter = new QSplitter(Qt::Horizontal, this);
    FLeftSplitter->setObjectName(QStringLiteral("LeftSplitter"));
    // Neither pane can be dragged down to nothing, so both lists stay reachable.
    FLeftSplitter->setChildrenCollapsible(false);

    FLeftPanel = new QWidget(FLeftSplitter);
    FLeftPanel->setObjectName(QStringLiteral("LeftPanel"));
    // 165 is the same width the splitter gives this pane at the end of this method.
    FLeftPanel->setMinimumWidth(165);
    auto *leftLayout = new QVBoxLayout(FLeftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    auto *dateBar = new QToolBar(FLeftPanel);
    dateBar->setObjectName(QStringLiteral("DateToolBar"));
    dateBar->setIconSize(QSize(16, 16));
    dateBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dateBar->addActions({AddDayAction, DeleteDayAction});
    leftLayout->addWidget(dateBar);
    FitToolBarWords(dateBar);
    FDayListView = new TDropTreeWidget(FLeftPanel);
    FDayListView->setObjectName(QStringLiteral("DayListView"));
    FDayListView->setColumnCount(2);
    FDayListView->setHeaderLabels({tr("日付"), tr("メモ")});
    FDayListView->setHeaderHidden(true);
    FDayListView->setRootIsDecorated(false);
    FDayListView->setUniformRowHeights(true);
    FDayListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FDayListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FDayListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FDayListView->setColumnWidth(0, 80);
    // The memo takes exactly the room the date leaves, however narrow, so a long memo ends in
    // an ellipsis instead of running out of the list. A stretched last column never gets
    // narrower than it was before it stretched.
    FDayListView->setColumnWidth(1, 1);
    FDayListView->header()->setStretchLastSection(true);
    FDayListView->setDragEnabled(false);
    FDayListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftLayout->addWidget(FDayListView, 1);
    // The advertisement panel is kept for the switches but never shown.
    FAdvertisementPanel = new QWidget(FLeftPanel);
    FAdvertisementPanel->setObjectName(QStringLiteral("AdvertisementPanel"));
    FAdvertisementPanel->setFixedHeight(200);
    leftLayout->addWidget(FAdvertisementPanel);

    FDataSetSplitter = new QSplitter(Qt::Vertical, FLeftSplitter);
    FDataSetSplitter->setObjectName(QStringLiteral("DataSetPanel"));
    FDataSetSplitter->setChildrenCollapsible(false);

    FDaySetPanel = new QWidget(FDataSetSplitter);
    FDaySetPanel->setObjectName(QStringLiteral("DaySetPanel"));
    auto *dayLayout = new QVBoxLayout(FDaySetPanel);
    dayLayout->setContentsMargins(4, 4, 4, 0);
    auto *dateRow = new QHBoxLayout;
    FDateLabel = new QLabel(FDaySetPanel);
    FDateLabel->setObjectName(QStringLiteral("DateLabel"));
    QFont bold = FDateLabel->font();
    bold.setBold(true);
    // Scales the label's font by 1.2, e.g. 10 pt becomes 12 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    FDateLabel->setFont(bold);
    FDateLabel->installEventFilter(this);
    dateRow->addWidget(FDateLabel);
    dateRow->addStretch(1);
    FWeatherLabel = new QLabel(tr("天気"), FDaySetPanel);
    FWeatherLabel->setObjectName(QStringLiteral("WeatherLabel"));
    FWeatherCombo = new QComboBox(FDaySetPanel);
    FWeatherCombo->setObjectName(QStringLiteral("WeatherCombo"));
    FWeatherCombo->setEditable(true);
    FWeatherCombo->addItems(ShownWeatherNames());
    // The combo starts blank, with nothing chosen; a day's weather fills it when the day is
    // loaded.
    FWeatherCombo->setCurrentIndex(-1);
    dateRow->addWidget(FWeatherLabel);
    dateRow->addWidget(FWeatherCombo);
    dayLayout->addLayout(dateRow);
    auto *memoLabel = new QLabel(tr("メモ"), FDaySetPanel);
    dayLayout->addWidget(memoLabel);
    FDayMemo = new QPlainTextEdit(FDaySetPanel);
    FDayMemo->setObjectName(QStringLiteral("DayMemo"));
    FDayMemo->installEventFilter(this);
    memoLabel->setBuddy(FDayMemo);
    dayLayout->addWidget(FDayMemo, 1);

    FActionPanel = new QWidget(FDataSetSplitter);
    FActionPanel->setObjectName(QStringLiteral("ActionPanel"));
    auto *actLayout = new QVBoxLayout(FActionPanel);
    actLayout->setContentsMargins(4, 0, 4, 4);
    auto *actRow = new QHBoxLayout;
    FCategoryCombo = new QComboBox(FActionPanel);
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    FCategoryCombo->setEditable(false);
    FCategoryCombo->setMaxVisibleItems(15);
    FCategoryCombo->setToolTip(tr("カテゴリ"));
    FCategoryCombo->setMinimumWidth(160);
    actRow->addWidget(FCategoryCombo);
    FActionListToolBar = new QToolBar(FActionPanel);
    FActionListToolBar->setObjectName(QStringLiteral("ActionListToolBar"));
    FActionListToolBar->setIconSize(QSize(16, 16));
    FActionListToolBar->addActions({AddActAction, DeleteActAction, EditActAction});
    FActToolSeparator = FActionListToolBar->addSeparator();
    FActionListToolBar->addAction(ActCategorySetAction);
    actRow->addWidget(FActionListToolBar);
    actRow->addStretch(1);
    actLayout->addLayout(actRow);
    FActListView = new TDropTreeWidget(FActionPanel);
    FActListView->setObjectName(QStringLiteral("ActListView"));
    FActListView->setColumnCount(6);
    FActListView->setHeaderLabels({tr("タイトル"), tr("カテゴリ"), tr("記録"),
                                   tr("単位"), tr("時刻"), tr("内容")});
    // Only the record column's header is right-aligned.
    FActListView->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    FActListView->setRootIsDecorated(false);
    FActListView->setUniformRowHeights(true);
    FActListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FActListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FActListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicking a header does nothing, so the list keeps the order the day stores.
    FActListView->header()->setSectionsClickable(false);
    FActListView->setColumnWidth(0, 130);
    FActListView->setColumnWidth(1, 110);
    FActListView->setColumnWidth(2, 80);
    FActListView->setColumnWidth(3, 60);
    FActListView->setColumnWidth(4, 50);
    // The readable values take the rest of the list's width, however little (their tool tip
    // tells them whole), so that the list never needs to scroll sideways.
    // A stretched last section never becomes narrower than it was when it became the last one.
    FActListView->header()->setMinimumSectionSize(24);
    // 24 is the same as the minimum section size, the narrowest the stretched column can become.
    FActListView->setColumnWidth(5, 24);
    FActListView->header()->setStretchLastSection(true);
    // The right-click menu is built from the actions added to the list, in the order they were
    // added: add, delete, edit, a separator, change category, a separator, sort by time.
    FActListView->setContextMenuPolicy(Qt::ActionsContextMenu);
    FActListView->addActions({AddActAction, DeleteActAction, EditActAction});
    // The separators belong to the list, so they appear only in its context menu.
    auto *sep1 = new QAction(FActListView);
    sep1->setSeparator(true);
    auto *sep2 = new QAction(FActListView);
    sep2->setSeparator(true);
    FActListView->addAction(sep1);
    FActListView->addAction(ChangeCategoryAction);
    FActListView->addAction(sep2);
    FActListView->addAction(SortByTimeAction);
    FActListView->setDragEnabled(true);
    FActListView->setMouseTracking(true);
    FActListView->setToolTipDuration(20000);
    actLayout->addWidget(FActListView, 1);

    // Tab goes through the panes as they read: the day's buttons and list, the day's weather
    // and memo, then the actions' kind, buttons and list.
    MakeTabLeaveMemo(FDayMemo);
    ChainTabOrder({dateBar->widgetForAction(AddDayAction), dateBar->widgetForAction(DeleteDayAction), FDayListView,
                   FWeatherCombo, FDayMemo, FCategoryCombo, FActionListToolBar->widgetForAction(AddActAction),
                   FActionListToolBar->widgetForAction(DeleteActAction), FActionListToolBar->widgetForAction(EditActAction),
                   FActionListToolBar->widgetForAction(ActCategorySetAction), FActListView});

    // Drags: actions within their list and onto a day.
    FActListView->AcceptDragsFrom(FActListView);
    FActListView->SetDropHandler([this](QTreeWidget *source, QTreeWidgetItem *target) { DropOnActList(source, target); });
    FDayListView->AcceptDragsFrom(FActListView);
    FDayListView->SetDropHandler([this](QTreeWidget *source, QTreeWidgetItem *target) { DropOnDayList(source, target); });

    connect(FDayListView, &QTreeWidget::currentItemChanged, this, &TMainForm::DayRowChanged);
    // A click selects the day even when its row is already current, where currentItemChanged would
    // not fire.
    connect(FDayListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) {
        if (TDayData *day = DayOfRow(row))
            SelectDay(day->DateData());
    });
    connect(FDayListView, &QTreeWidget::itemDoubleClicked, this, [this] { ChangeDayDate(); });
    connect(FActListView, &QTreeWidget::itemSelectionChanged, this, &TMainForm::ActRowChanged);
    // The double-click goes through the action, so it does nothing while EditActAction is
    // disabled.
    connect(FActListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditActAction->trigger(); });
    connect(FCategoryCombo, QOverload<int>::of(&QComboBox::activated), this, &TMainForm::CategoryComboChosen);
    connect(FWeatherCombo, &QComboBox::editTextChanged, this, [this](const QString &Text) {
        // FLoadingDay blocks the edit signals sent while a day is being loaded into the combo, so
        // loading a day is not stored as an edit. Typed text is stored through FEditor on the
        // active day.
        if (!FLoadingDay && FActiveDayData)
            FEditor->SetWeather(FActiveDayData, StoredWeather(Text));
    });
    // The Delete key of the two lists is the window's: it sees the keys before the lists.
    FDayListView->installEventFilter(this);
    FActListView->installEventFilter(this);

    // The stretch factors give extra height to the action list and extra width to the right side.
    // The day details and the left pane keep their sizes as the window grows.
    FDataSetSplitter->setStretchFactor(0, 0);
    FDataSetSplitter->setStretchFactor(1, 1);
    FDataSetSplitter->setSizes({200, 400});
    FLeftSplitter->setStretchFactor(0, 0);
    FLeftSplitter->setStretchFactor(1, 1);
    FLeftSplitter->setSizes({165, 600});
    setCentralWidget(FLeftSplitter);
}

// Reads the same argument list in three passes, and each pass ignores what the others look for. It
// needs FAdvertisementPanel and FOptions to exist already.
void TMainForm::ReadSwitches(const QStringList &Arguments)
{
    // Pass 1: the advertisement switches.
    for (const QString &arg : Arguments) {
        if (!IsSwitch(arg))
            continue;
        // Switch names are matched case-insensitively, by prefix, after the leading '-' or '/'.
        // For example, '-adfoo' and '/Ad' both count as AD. Every AD or NOAD switch is applied in
        // turn, so the last one decides.
        const QString s = arg.mid(1).toUpper();
        if (s.startsWith(QStringLiteral("AD"))) {
            FAdvertisementRequested = true;
            FAdvertisementPanel->setVisible(true);
        } else if (s.startsWith(QStringLiteral("NOAD"))) {
            FAdvertisementRequested = false;
            FAdvertisementPanel->setVisible(false);
        }
    }
    // Pass 2: the first APPDATAFOLDER switch puts the settings into the user's data folder.
    for (const QString &arg : Arguments) {
        if (!IsSwitch(arg))
            continue;
        if (!arg.mid(1).toUpper().startsWith(QStringLiteral("APPDATAFOLDER")))
            continue;
        // Only the first APPDATAFOLDER switch counts: the loop breaks after it, whether its folder
        // could be made or not.
        FIsAppDataFolder = true;
        if (!FOptions.AppDataFolder.isEmpty())
            FAppDataFolder = FOptions.AppDataFolder;
        else
            FAppDataFolder = TAppData::DefaultAppDataFolder();
        // mkpath also succeeds when the folder already exists. An empty folder name, or one that
        // cannot be made, cancels the switch.
        if (FAppDataFolder.isEmpty() || !QDir().mkpath(FAppDataFolder)) {
            FAppDataFolder.clear();
            FIsAppDataFolder = false;
        }
        break;
    }
    // The first plain argument names the diary to open at the first show.
    for (const QString &arg : Arguments)
        if (!IsSwitch(arg)) {
            // The name is made absolute against the current directory at start-up, so a relative
            // name still works if the directory changes later.
            FArgumentFile = QFileInfo(arg).absoluteFilePath();
            break;
        }
}

void TMainForm::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    // FFirstShown makes FirstShow run once only. Later shows do only the base-class work.
    if (!FFirstShown) {
        FFirstShown = true;
        FirstShow();
    }
}

// Does the setup that needs a shown window: layout, categories and focus, then opening the diary.
// It ends by clearing the change flag and undo history, so nothing done during start-up counts as
// an edit.
void TMainForm::FirstShow()
{
    RestoreLayout();
    GuardWindowStarts();
    FillCategoryCombos();
    SetCategoryText(FAppData->ComboCategory);
    // The graph windows' own categories of the last run, where the settings hold them.
    const QString graphCategories[] = {FAppData->DayGraphCategory, FAppData->MonthGraphCategory,
                                       FAppData->YearGraphCategory};
    // Relies on DateGraphForms() listing the day, month and year windows in the same order as
    // graphCategories. An empty entry leaves that window's category untouched.
    for (int i = 0; i < 3; ++i)
        if (!graphCategories[i].isEmpty())
            DateGraphForms()[i]->SetCategory(graphCategories[i]);
    FDayListView->setFocus();
    HideUnusedCommands();
    // A diary named on the command line takes the place of the one open at the last exit;
    // when it cannot be opened, the program says why and starts with an empty diary.
    const QString file = !FArgumentFile.isEmpty() ? FArgumentFile : FAppData->FileName;
    const QFileInfo info(file);
    // The not-found and folder errors are given only for a name from the command line. A
    // remembered file that no longer exists is passed over without a message.
    if (!FArgumentFile.isEmpty() && !info.exists())
        ShowError(tr("%1 が見つかりません").arg(QDir::toNativeSeparators(file)));
    else if (!FArgumentFile.isEmpty() && info.isDir())
        ShowError(tr("%1 はファイルではなくフォルダです").arg(QDir::toNativeSeparators(file)));
    else if (!file.isEmpty() && info.isFile()) {
        try {
            OpenDiaryFile(file);
            // Only a file named on the command line is added to the history here.
            if (file == FArgumentFile)
                AddToHistory();
        } catch (const ENuvikError &e) {
            ShowError(e.Message());
        }
    }
    // Reset after the file is opened, so loading it neither marks the diary changed nor leaves
    // undo steps.
    FIsChange = false;
    ResetUndo();
    UpdateEnabled();
    // Once the window is up: work a crash left behind is offered over the diary just opened.
    QTimer::singleShot(0, this, &TMainForm::OfferRecovery);
}

void TMainForm::HideUnusedCommands()
{
    // Hidden actions still exist and stay connected, so code can still trigger them.
    for (QAction *a : {JpegLatLongAction, DeleteThumbnailAction, SearchFileLinkAction, RegisterFilesAction,
                       LinkViewSettingsAction, SortByTimeAction, ChangeCategoryAction, ActCategorySetAction,
                       FActToolSeparator})
        a->setVisible(false);
    FWeatherLabel->hide();
    FWeatherCombo->hide();
    // A hidden command loses its shortcut; the thumbnail deletion keeps Ctrl+Shift+F10.
    auto *shortcut = new QShortcut(DeleteThumbnailAction->shortcut(), this);
    connect(shortcut, &QShortcut::activated, DeleteThumbnailAction, &QAction::trigger);
}

// The menu bar and tool panel hide in full screen. The menu shortcuts still work, because the
// constructor added the menu actions to the window itself.
void TMainForm::ToggleFullScreen()
{
    FIsFullScreenDisplay = !FIsFullScreenDisplay;
    menuBar()->setVisible(!FIsFullScreenDisplay);
    FToolPanel->setVisible(!FIsFullScreenDisplay);
    if (FIsFullScreenDisplay)
        showFullScreen();
    else
        showNormal();
}

void TMainForm::ShowHelp()
{
    // The help window is made on first use and then kept as a child of this window; later calls
    // only bring it to the front.
    if (!FHelpForm)
        FHelpForm = new THelpForm(this);
    FHelpForm->show();
    FHelpForm->raise();
    FHelpForm->activateWindow();
}

// Sees key and mouse events of the search box, both lists, the date label and the memo before
// those widgets do. Returning true swallows the event; anything not handled here goes on to the
// base class.
bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FSearchEdit && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return searches down and Shift+Return searches up.
            Search(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    } else if ((Watched == FDayListView || Watched == FActListView) && Event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Delete &&
               static_cast<QKeyEvent *>(Event)->modifiers() == Qt::NoModifier) {
        if (Watched == FDayListView)
            DeleteDay();
        else
            DeleteActions();
        return true;
    } else if ((Watched == FActListView) && Event->type() == QEvent::KeyPress &&
               (static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Enter)) {
        if (EditActAction->isEnabled())
            EditActAction->trigger();
        // Return is swallowed even when editing is disabled, so the action list never handles it
        // itself.
        return true;
    } else if (Watched == FDateLabel && Event->type() == QEvent::MouseButtonDblClick) {
        ChangeDayDate();
        return true;
    } else if (Watched == FDayMemo && Event->type() == QEvent::FocusOut) {
        // Leaving the memo stores its text for the current day row, then closes the memo's undo
        // step.
        StoreDayEdits(FDayListView->currentItem());
        EndMemoStep();
    } else if (Watched == FDayMemo && Event->type() == QEvent::ShortcutOverride) {
        // Undo and redo in the memo are the window's: the diary's history, not the editor's.
        auto *key = static_cast<QKeyEvent *>(Event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : {UndoAction, RedoAction})
            if (action->shortcuts().contains(pressed)) {
                // Ignoring the ShortcutOverride leaves the key as a shortcut, so the window's Undo
                // or Redo action fires instead of the editor's own undo. Returning true keeps the
                // editor from seeing the override.
                key->ignore();
                return true;
            }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TMainForm::ShowError(const QString &Message)
{
    QMessageBox box(QMessageBox::Critical, AppTitle(), Message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

// Recomputes the enabled states from two facts: whether a day is active, and whether any action
// row is selected. Call it after either one changes.
void TMainForm::UpdateEnabled()
{
    const bool hasDay = FActiveDayData != nullptr;
    const bool hasAct = hasDay && !FActListView->selectedItems().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(FDateLabel), static_cast<QWidget *>(FDayMemo),
                       static_cast<QWidget *>(FWeatherCombo), static_cast<QWidget *>(FWeatherLabel),
                       static_cast<QWidget *>(FActListView), static_cast<QWidget *>(FCategoryCombo)})
        w->setEnabled(hasDay);
    // Deleting a day depends on the day list's current row, not on FActiveDayData.
    DeleteDayAction->setEnabled(FDayListView->currentItem() != nullptr);
    DeleteActAction->setEnabled(hasAct);
    ChangeCategoryAction->setEnabled(hasAct);
    SortByTimeAction->setEnabled(hasDay);
    ActCategorySetAction->setEnabled(hasDay);
    AddActAction->setEnabled(hasDay);
    EditActAction->setEnabled(hasAct);
}
