#include "app/main_form.h"

#include "app/category_conv_dialog.h"
#include "app/date_set_dialog.h"
#include "app/dock_layout.h"
#include "app/docking_form.h"
#include "app/drop_tree_widget.h"
#include "app/history_menu.h"
#include "app/messages.h"
#include "app/route_text.h"
#include "file/diary_io.h"
#include "file/diary_xml.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/errors.h"
#include "model/record_data.h"
#include "settings/app_data.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char *const HelpUrl = "https://nuvik.example.org/help/";
const char *const HomePageUrl = "https://nuvik.example.org/";
const char *const MailUrl = "mailto:nuvik@example.org";

QAction *MakeAction(QObject *Owner, const QString &Name, const QString &Caption,
                    const QKeySequence &Shortcut = QKeySequence())
{
    auto *action = new QAction(Caption, Owner);
    action->setObjectName(Name);
    if (!Shortcut.isEmpty())
        action->setShortcut(Shortcut);
    return action;
}

// Hourglass cursor for the lifetime of the object.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

const QString FileFilter = QStringLiteral("ヌビクファイル(*.nvk)");

// The first line of a memo; empty when the memo has no lines.
QString FirstLine(const QStringList &Memo)
{
    return Memo.isEmpty() ? QString() : Memo.first();
}

// Memo lines as the editor shows them: a line break at the very end starts no new line.
QStringList EditorLines(const QString &Text)
{
    if (Text.isEmpty())
        return {};
    QStringList lines = Text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Switches begin with "-" or "/"; an absolute path that names a file is no switch.
bool IsSwitch(const QString &Arg)
{
    if (Arg.startsWith(QLatin1Char('-')))
        return true;
    return Arg.startsWith(QLatin1Char('/')) && !QFileInfo::exists(Arg);
}

QRect VirtualDesktop()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

// Yes/No/Cancel and OK/Cancel questions with the program's own button texts.
QMessageBox::StandardButton Ask(QWidget *Parent, const QString &Text, QMessageBox::StandardButtons Buttons)
{
    QMessageBox box(QMessageBox::Question, TMainForm::AppTitle(), Text, Buttons, Parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    const struct
    {
        QMessageBox::StandardButton Button;
        const char *Text;
    } texts[] = {{QMessageBox::Yes, "はい(&Y)"},
                 {QMessageBox::No, "いいえ(&N)"},
                 {QMessageBox::Ok, "OK"},
                 {QMessageBox::Cancel, "キャンセル"}};
    for (const auto &t : texts)
        if (QAbstractButton *b = box.button(t.Button))
            b->setText(QString::fromUtf8(t.Text));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

TMainForm::TMainForm(const TMainFormOptions &Options, QWidget *Parent)
    : QMainWindow(Parent), FDiary(std::make_unique<Diary>()), FOptions(Options)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle());
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::East);
    setTabPosition(Qt::BottomDockWidgetArea, QTabWidget::South);
    // The bottom site stays under the day pane; the day list keeps the full height.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    CreateActions();
    CreateMenus();
    CreateToolPanel();
    CreateCentral();
    CreateChildWindows();
    resize(942, 731 + menuBar()->sizeHint().height() + FToolPanel->sizeHint().height());

    ReadSwitches(Options.Arguments);

    FAppData = std::make_unique<TAppData>(
        Options.ProgramFolder.isEmpty() ? TAppData::DefaultProgramFolder() : Options.ProgramFolder,
        Options.AppDataFolder.isEmpty() ? TAppData::DefaultAppDataFolder() : Options.AppDataFolder);
    FAppData->SetIsAppDataFolder(FIsAppDataFolder);
    // The enabled kinds belong to the settings; they live in the document's category list.
    FAppData->SetCategoryList(&FDiary->CategoryList());
    FAppData->Read();
    ApplySettings();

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

    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { CommitData(); });
    UpdateEnabled();
}

TMainForm::~TMainForm()
{
    // Settings that cannot be written are reported; nothing is retried.
    try {
        SaveSettings();
        FHistoryMenu->SetFileName(FAppData->GetIniFileName());
        FHistoryMenu->Save();
    } catch (const ENuvikError &e) {
        QMessageBox::critical(nullptr, AppTitle(), e.Message());
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, AppTitle(), QString::fromLocal8Bit(e.what()));
    }
    FActiveDayData = nullptr;
    // The child windows hide while the base class deletes them; nothing of this window may
    // hear of it any more.
    for (TDockingForm *form : FDockingFormList)
        form->disconnect(this);
    FDayListView->disconnect(this);
    FActListView->disconnect(this);
}

TDockingForm *TMainForm::DockingForm(const QString &Name) const
{
    for (TDockingForm *form : FDockingFormList)
        if (form->objectName() == Name)
            return form;
    return nullptr;
}

void TMainForm::CreateActions()
{
    FileNewAction = MakeAction(this, QStringLiteral("FileNewAction"), QStringLiteral("新規作成(&N)"),
                               QKeySequence(Qt::CTRL | Qt::Key_N));
    FileOpenAction = MakeAction(this, QStringLiteral("FileOpenAction"), QStringLiteral("開く(&O)..."),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveAction = MakeAction(this, QStringLiteral("FileSaveAction"), QStringLiteral("上書き保存(&S)"),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsAction =
        MakeAction(this, QStringLiteral("FileSaveAsAction"), QStringLiteral("名前を付けて保存(&A)..."));
    FileExitAction = MakeAction(this, QStringLiteral("FileExitAction"), QStringLiteral("終了(&X)"));
    FileNewAction->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    FileOpenAction->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    FileSaveAction->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(FileExitAction, &QAction::triggered, this, &QWidget::close);

    SearchTextAction = MakeAction(this, QStringLiteral("SearchTextAction"), QStringLiteral("文字列検索(&S)"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchCategoryAction =
        MakeAction(this, QStringLiteral("SearchCategoryAction"), QStringLiteral("カテゴリ検索(&C)"));
    SearchFileLinkAction =
        MakeAction(this, QStringLiteral("SearchFileLinkAction"), QStringLiteral("ファイルリンク検索(&F)"));
    SearchThingAction = MakeAction(this, QStringLiteral("SearchThingAction"), QStringLiteral("物検索(&T)"));
    SearchPersonAction = MakeAction(this, QStringLiteral("SearchPersonAction"), QStringLiteral("人検索(&P)"));

    ViewGraphAllAction = MakeAction(this, QStringLiteral("ViewGraphAllAction"), QStringLiteral("グラフ(&A)"));
    ViewWeightCalorieAction = MakeAction(this, QStringLiteral("ViewWeightCalorieAction"),
                                         QStringLiteral("体重・消費カロリーを表示する(&E)"));
    ViewGraphAllAction->setVisible(false);
    ViewWeightCalorieAction->setVisible(false);
    FullScreenAction = MakeAction(this, QStringLiteral("FullScreenAction"), QStringLiteral("全画面表示"),
                                  QKeySequence(Qt::Key_F11));
    connect(FullScreenAction, &QAction::triggered, this, &TMainForm::ToggleFullScreen);

    ReplaceLinkPathAction = MakeAction(this, QStringLiteral("ReplaceLinkPathAction"),
                                       QStringLiteral("ファイルリンクパス名置換(&R)..."));
    JpegLatLongAction = MakeAction(this, QStringLiteral("JpegLatLongAction"),
                                   QStringLiteral("JPEGファイルから緯度・経度を取得(&J)..."));
    MakeThumbnailAction = MakeAction(this, QStringLiteral("MakeThumbnailAction"),
                                     QStringLiteral("リンクの縮小ファイル作成(&T)..."),
                                     QKeySequence(Qt::CTRL | Qt::Key_F10));
    DeleteThumbnailAction = MakeAction(this, QStringLiteral("DeleteThumbnailAction"),
                                       QStringLiteral("リンクの縮小ファイル削除(&D)..."),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
    RegisterFilesAction = MakeAction(this, QStringLiteral("RegisterFilesAction"),
                                     QStringLiteral("更新されたファイルを登録(&F)..."));

    CategorySettingsAction = MakeAction(this, QStringLiteral("CategorySettingsAction"),
                                        QStringLiteral("カテゴリ設定(&C)..."), QKeySequence(Qt::Key_F8));
    ThingListAction = MakeAction(this, QStringLiteral("ThingListAction"), QStringLiteral("物リスト設定(&T)..."));
    PersonListAction = MakeAction(this, QStringLiteral("PersonListAction"), QStringLiteral("人リスト設定(&P)..."));
    LinkViewSettingsAction = MakeAction(this, QStringLiteral("LinkViewSettingsAction"),
                                        QStringLiteral("リンク表示設定(&L)..."));
    MapDefaultAction = MakeAction(this, QStringLiteral("MapDefaultAction"), QStringLiteral("地図初期表示設定(&M)..."));

    HelpAction = MakeAction(this, QStringLiteral("HelpAction"), QStringLiteral("ヘルプ（ホームページ）(&H)"));
    HomePageAction = MakeAction(this, QStringLiteral("HomePageAction"), QStringLiteral("ヌビク ホームページ(&U)"));
    MailAction = MakeAction(this, QStringLiteral("MailAction"), QStringLiteral("作者にメールする(&M)"));
    AboutAction = MakeAction(this, QStringLiteral("AboutAction"), QStringLiteral("バージョン情報(&A)"));
    connect(HelpAction, &QAction::triggered, this, [this] { OpenUrl(QString::fromLatin1(HelpUrl)); });
    connect(HomePageAction, &QAction::triggered, this, [this] { OpenUrl(QString::fromLatin1(HomePageUrl)); });
    connect(MailAction, &QAction::triggered, this, [this] { OpenUrl(QString::fromLatin1(MailUrl)); });

    AddDayAction = MakeAction(this, QStringLiteral("AddDayAction"), QStringLiteral("日追加"));
    DeleteDayAction = MakeAction(this, QStringLiteral("DeleteDayAction"), QStringLiteral("日削除"));
    AddDayAction->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    DeleteDayAction->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    AddActAction = MakeAction(this, QStringLiteral("AddActAction"), QStringLiteral("アクション追加(&A)"));
    DeleteActAction = MakeAction(this, QStringLiteral("DeleteActAction"), QStringLiteral("アクション削除(&D)"));
    EditActAction = MakeAction(this, QStringLiteral("EditActAction"), QStringLiteral("アクション編集(&E)"));
    ChangeCategoryAction =
        MakeAction(this, QStringLiteral("ChangeCategoryAction"), QStringLiteral("カテゴリ変更(&C)"));
    SortByTimeAction = MakeAction(this, QStringLiteral("SortByTimeAction"), QStringLiteral("時刻で並び替え(&S)"));
    ActCategorySetAction =
        MakeAction(this, QStringLiteral("ActCategorySetAction"), QStringLiteral("カテゴリ設定(&C)..."));
    AddActAction->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    DeleteActAction->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    EditActAction->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    AddActAction->setToolTip(QStringLiteral("アクション追加"));
    DeleteActAction->setToolTip(QStringLiteral("アクション削除"));
    EditActAction->setToolTip(QStringLiteral("アクション編集"));
    // The record dialog that adds and edits actions is not part of the program yet.
    AddActAction->setEnabled(false);
    EditActAction->setEnabled(false);

    PasteAction = MakeAction(this, QStringLiteral("PasteAction"), QStringLiteral("貼り付け(&V)"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    addAction(PasteAction);
    SearchDownAction = MakeAction(this, QStringLiteral("SearchDownAction"), QStringLiteral("検索下"));
    SearchUpAction = MakeAction(this, QStringLiteral("SearchUpAction"), QStringLiteral("検索上"));
    SearchDownAction->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    SearchUpAction->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));

    connect(FileNewAction, &QAction::triggered, this, &TMainForm::FileNew);
    connect(FileOpenAction, &QAction::triggered, this, &TMainForm::FileOpen);
    connect(FileSaveAction, &QAction::triggered, this, [this] { FileSave(); });
    connect(FileSaveAsAction, &QAction::triggered, this, [this] { FileSaveAs(); });
    connect(AddDayAction, &QAction::triggered, this, &TMainForm::AddDay);
    connect(DeleteDayAction, &QAction::triggered, this, &TMainForm::DeleteDay);
    connect(DeleteActAction, &QAction::triggered, this, &TMainForm::DeleteActions);
    connect(ChangeCategoryAction, &QAction::triggered, this, &TMainForm::ChangeCategory);
    connect(SortByTimeAction, &QAction::triggered, this, &TMainForm::SortActionsByTime);
    connect(PasteAction, &QAction::triggered, this,
            [this] { PasteRouteText(QGuiApplication::clipboard()->text()); });
    connect(SearchDownAction, &QAction::triggered, this, [this] { Search(true); });
    connect(SearchUpAction, &QAction::triggered, this, [this] { Search(false); });

    // Commands whose windows and tools come with later parts of the program stay disabled
    // rather than pretending to work.
    for (QAction *a : {SearchTextAction, SearchCategoryAction, SearchFileLinkAction, SearchThingAction,
                       SearchPersonAction, ReplaceLinkPathAction, JpegLatLongAction, MakeThumbnailAction,
                       DeleteThumbnailAction, RegisterFilesAction, CategorySettingsAction, ThingListAction,
                       PersonListAction, LinkViewSettingsAction, MapDefaultAction, AboutAction,
                       ActCategorySetAction})
        a->setEnabled(false);
}

void TMainForm::CreateMenus()
{
    QMenuBar *bar = menuBar();
    FFileMenu = bar->addMenu(QStringLiteral("ファイル(&F)"));
    FFileMenu->setObjectName(QStringLiteral("FileMenu"));
    FFileMenu->addActions({FileNewAction, FileOpenAction, FileSaveAction, FileSaveAsAction});
    FFileMenu->addSeparator();
    FFileMenu->addAction(FileExitAction);

    QMenu *search = bar->addMenu(QStringLiteral("検索(&S)"));
    search->setObjectName(QStringLiteral("SearchMenu"));
    search->addActions(
        {SearchTextAction, SearchCategoryAction, SearchFileLinkAction, SearchThingAction, SearchPersonAction});

    FViewMenu = bar->addMenu(QStringLiteral("表示(&V)"));
    FViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    // The child-window toggles are added when the windows exist.

    QMenu *tools = bar->addMenu(QStringLiteral("ツール(&T)"));
    tools->setObjectName(QStringLiteral("ToolMenu"));
    tools->addActions({ReplaceLinkPathAction, JpegLatLongAction});
    tools->addSeparator();
    tools->addActions({MakeThumbnailAction, DeleteThumbnailAction});
    tools->addSeparator();
    tools->addAction(RegisterFilesAction);

    QMenu *settings = bar->addMenu(QStringLiteral("設定(&S)"));
    settings->setObjectName(QStringLiteral("SettingsMenu"));
    settings->addActions({CategorySettingsAction, ThingListAction, PersonListAction});
    settings->addSeparator();
    settings->addActions({LinkViewSettingsAction, MapDefaultAction});

    QMenu *help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addActions({HelpAction, HomePageAction, MailAction});
    help->addSeparator();
    help->addAction(AboutAction);
}

void TMainForm::CreateToolPanel()
{
    FToolPanel = addToolBar(QStringLiteral("ToolPanel"));
    FToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    FToolPanel->setMovable(false);
    FToolPanel->setFloatable(false);
    FToolPanel->setIconSize(QSize(16, 16));
    FToolPanel->toggleViewAction()->setVisible(false);
    FToolPanel->addActions({FileNewAction, FileOpenAction, FileSaveAction});
    auto *spacer = new QWidget(FToolPanel);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FToolPanel->addWidget(spacer);
    FSearchEdit = new QLineEdit(FToolPanel);
    FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FSearchEdit->setToolTip(QStringLiteral("検索"));
    FSearchEdit->setPlaceholderText(QStringLiteral("検索"));
    FSearchEdit->setFixedWidth(180);
    FSearchEdit->installEventFilter(this);
    FToolPanel->addWidget(FSearchEdit);
    FToolPanel->addActions({SearchDownAction, SearchUpAction});
}

void TMainForm::CreateCentral()
{
    FLeftSplitter = new QSplitter(Qt::Horizontal, this);
    FLeftSplitter->setObjectName(QStringLiteral("LeftSplitter"));
    FLeftSplitter->setChildrenCollapsible(false);

    FLeftPanel = new QWidget(FLeftSplitter);
    FLeftPanel->setObjectName(QStringLiteral("LeftPanel"));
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
    FDayListView = new TDropTreeWidget(FLeftPanel);
    FDayListView->setObjectName(QStringLiteral("DayListView"));
    FDayListView->setColumnCount(2);
    FDayListView->setHeaderLabels({QStringLiteral("日付"), QStringLiteral("メモ")});
    FDayListView->setHeaderHidden(true);
    FDayListView->setRootIsDecorated(false);
    FDayListView->setUniformRowHeights(true);
    FDayListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FDayListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FDayListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FDayListView->setColumnWidth(0, 80);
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
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    FDateLabel->setFont(bold);
    FDateLabel->installEventFilter(this);
    dateRow->addWidget(FDateLabel);
    dateRow->addStretch(1);
    FWeatherLabel = new QLabel(QStringLiteral("天気"), FDaySetPanel);
    FWeatherLabel->setObjectName(QStringLiteral("WeatherLabel"));
    FWeatherCombo = new QComboBox(FDaySetPanel);
    FWeatherCombo->setObjectName(QStringLiteral("WeatherCombo"));
    FWeatherCombo->setEditable(true);
    FWeatherCombo->addItems({QStringLiteral("晴れ"), QStringLiteral("曇り"), QStringLiteral("雨"),
                             QStringLiteral("雪"), QStringLiteral("快晴"), QStringLiteral("霧")});
    FWeatherCombo->setCurrentIndex(-1);
    dateRow->addWidget(FWeatherLabel);
    dateRow->addWidget(FWeatherCombo);
    dayLayout->addLayout(dateRow);
    auto *memoLabel = new QLabel(QStringLiteral("メモ"), FDaySetPanel);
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
    FCategoryCombo->setToolTip(QStringLiteral("カテゴリ"));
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
    FActListView->setColumnCount(5);
    FActListView->setHeaderLabels({QStringLiteral("タイトル"), QStringLiteral("カテゴリ"), QStringLiteral("記録"),
                                   QStringLiteral("単位"), QStringLiteral("時刻")});
    FActListView->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    FActListView->setRootIsDecorated(false);
    FActListView->setUniformRowHeights(true);
    FActListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FActListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FActListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FActListView->header()->setSectionsClickable(false);
    FActListView->header()->setStretchLastSection(false);
    FActListView->setColumnWidth(0, 130);
    FActListView->setColumnWidth(1, 110);
    FActListView->setColumnWidth(2, 80);
    FActListView->setColumnWidth(3, 60);
    FActListView->setColumnWidth(4, 50);
    FActListView->setContextMenuPolicy(Qt::ActionsContextMenu);
    FActListView->addActions({AddActAction, DeleteActAction, EditActAction});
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

    // Drags: actions within their list and onto a day.
    FActListView->AcceptDragsFrom(FActListView);
    FActListView->SetDropHandler([this](QTreeWidget *source, QTreeWidgetItem *target) { DropOnActList(source, target); });
    FDayListView->AcceptDragsFrom(FActListView);
    FDayListView->SetDropHandler([this](QTreeWidget *source, QTreeWidgetItem *target) { DropOnDayList(source, target); });

    connect(FDayListView, &QTreeWidget::currentItemChanged, this, &TMainForm::DayRowChanged);
    connect(FDayListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) {
        if (TDayData *day = DayOfRow(row))
            SelectDay(day->DateData());
    });
    connect(FDayListView, &QTreeWidget::itemDoubleClicked, this, [this] { ChangeDayDate(); });
    connect(FActListView, &QTreeWidget::itemSelectionChanged, this, &TMainForm::ActRowChanged);
    connect(FCategoryCombo, QOverload<int>::of(&QComboBox::activated), this, &TMainForm::CategoryComboChosen);
    connect(FDayMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!FLoadingDay)
            FIsChange = true;
    });
    connect(FWeatherCombo, &QComboBox::editTextChanged, this, [this] {
        if (!FLoadingDay)
            FIsChange = true;
    });
    // The Delete key of the two lists is the window's: it sees the keys before the lists.
    FDayListView->installEventFilter(this);
    FActListView->installEventFilter(this);

    FDataSetSplitter->setStretchFactor(0, 0);
    FDataSetSplitter->setStretchFactor(1, 1);
    FDataSetSplitter->setSizes({200, 400});
    FLeftSplitter->setStretchFactor(0, 0);
    FLeftSplitter->setStretchFactor(1, 1);
    FLeftSplitter->setSizes({165, 600});
    setCentralWidget(FLeftSplitter);
}

void TMainForm::CreateChildWindows()
{
    struct TChild
    {
        const char *Name;
        const char *Caption;
        const char *MenuCaption;
    };
    // List order; the View menu shows them in its own order below.
    const TChild children[] = {
        {"GraphForm", "日グラフ", "日グラフ(&D)"},
        {"MonthGraphForm", "月グラフ", "月グラフ(&M)"},
        {"YearGraphForm", "年グラフ", "年グラフ(&Y)"},
        {"MultiGraphForm", "グラフ（2データ）", "グラフ(2データ)(&2)"},
        {"LinkForm", "リンク", "リンク(&F)"},
        {"LinkPreviewForm", "リンクプレビュー", "リンクプレビュー(&P)"},
        {"GoogleMapForm", "地図", "地図(&G)"},
        {"SpeedForm", "速度グラフ", "リンク速度グラフ(&S)"},
    };
    for (const TChild &child : children) {
        auto *form = new TDockingForm(QString::fromUtf8(child.Name), QString::fromUtf8(child.Caption), this);
        auto *content = new QWidget(form);
        content->setMinimumSize(120, 80);
        form->setWidget(content);
        // Every window starts as a hidden floating window, so showing one that no layout
        // placed brings it up as a window of its own.
        addDockWidget(Qt::RightDockWidgetArea, form);
        form->setFloating(true);
        form->resize(TDockingForm::ClosedFloatRect().size());
        form->move(TDockingForm::ClosedFloatRect().topLeft());
        form->hide();
        FDockingFormList.append(form);

        QAction *toggle = MakeAction(this, QString::fromUtf8(child.Name) + QStringLiteral("Action"),
                                     QString::fromUtf8(child.MenuCaption));
        toggle->setCheckable(true);
        connect(toggle, &QAction::triggered, this, [this, form] { ToggleChildWindow(form); });
        FViewActions.append(toggle);
        connect(form, &QDockWidget::visibilityChanged, this, [this] { UpdateViewChecks(); });
        auto changed = [this] {
            if (!FLayoutBusy)
                FIsChange = true;
        };
        connect(form, &QDockWidget::dockLocationChanged, this, changed);
        connect(form, &QDockWidget::topLevelChanged, this, changed);
    }
    // View menu: day, month, year, two-data graph | link, preview, speed | map | full screen.
    FViewMenu->addActions({FViewActions[0], FViewActions[1], FViewActions[2], FViewActions[3]});
    FViewMenu->addSeparator();
    FViewMenu->addActions({FViewActions[4], FViewActions[5], FViewActions[7]});
    FViewMenu->addSeparator();
    FViewMenu->addAction(FViewActions[6]);
    FViewMenu->addSeparator();
    FViewMenu->addActions({ViewGraphAllAction, ViewWeightCalorieAction, FullScreenAction});
    connect(FLeftSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!FLayoutBusy)
            FIsChange = true;
    });
    connect(FDataSetSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!FLayoutBusy)
            FIsChange = true;
    });
}

void TMainForm::ReadSwitches(const QStringList &Arguments)
{
    // Pass 1: the advertisement switches.
    for (const QString &arg : Arguments) {
        if (!IsSwitch(arg))
            continue;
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
        FIsAppDataFolder = true;
        if (!FOptions.AppDataFolder.isEmpty())
            FAppDataFolder = FOptions.AppDataFolder;
        else
            FAppDataFolder = TAppData::DefaultAppDataFolder();
        if (FAppDataFolder.isEmpty() || !QDir().mkpath(FAppDataFolder)) {
            FAppDataFolder.clear();
            FIsAppDataFolder = false;
        }
        break;
    }
    // A plain argument naming a diary file opens it at the first show.
    for (const QString &arg : Arguments)
        if (!IsSwitch(arg) && QFileInfo(arg).isFile()) {
            FArgumentFile = QFileInfo(arg).absoluteFilePath();
            break;
        }
}

void TMainForm::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    if (!FFirstShown) {
        FFirstShown = true;
        FirstShow();
    }
}

void TMainForm::FirstShow()
{
    RestoreLayout();
    FillCategoryCombos();
    SetCategoryText(FAppData->ComboCategory);
    FDayListView->setFocus();
    HideUnusedCommands();
    // A diary named on the command line takes the place of the one open at the last exit.
    const QString file = !FArgumentFile.isEmpty() ? FArgumentFile : FAppData->FileName;
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        try {
            OpenDiaryFile(file);
            if (file == FArgumentFile)
                AddToHistory();
        } catch (const ENuvikError &e) {
            ShowError(e.Message());
        }
    }
    FIsChange = false;
    UpdateEnabled();
}

void TMainForm::HideUnusedCommands()
{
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

void TMainForm::ToggleChildWindow(TDockingForm *Form)
{
    if (Form->isVisible())
        Form->close();
    else {
        Form->show();
        Form->raise();
    }
    UpdateViewChecks();
}

void TMainForm::UpdateViewChecks()
{
    for (int i = 0; i < FDockingFormList.size(); ++i)
        FViewActions[i]->setChecked(!FDockingFormList[i]->isHidden());
}

void TMainForm::ToggleFullScreen()
{
    FIsFullScreenDisplay = !FIsFullScreenDisplay;
    menuBar()->setVisible(!FIsFullScreenDisplay);
    FToolPanel->setVisible(!FIsFullScreenDisplay);
    if (FIsFullScreenDisplay)
        showFullScreen();
    else
        showNormal();
    // The menu bar is gone in full-screen mode, so the window takes F11 itself.
    if (FIsFullScreenDisplay)
        addAction(FullScreenAction);
}

void TMainForm::OpenUrl(const QString &Url)
{
    QDesktopServices::openUrl(QUrl(Url));
}

void TMainForm::customEvent(QEvent *Event)
{
    if (IsWindowMessage(Event))
        HandleWindowMessage(static_cast<TWindowMessage *>(Event));
    else
        QMainWindow::customEvent(Event);
}

void TMainForm::HandleWindowMessage(TWindowMessage *Message)
{
    switch (Message->Msg()) {
    case WM_DOCK_CHANGED:
        // The dock sites collapse by themselves; only the View menu needs to follow.
        UpdateViewChecks();
        break;
    case WM_DATA_CHANGED:
        FIsChange = true;
        if (FActiveDayData) {
            const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
            const int row = selected.isEmpty() ? -1 : FActListView->indexOfTopLevelItem(selected.first());
            for (TCategoryInfo *info : FDiary->CategoryInfoList())
                FDiary->DayDataList().SetCategoryInfo(*info);
            ShowDayActions(FActiveDayData);
            if (row >= 0 && row < FActListView->topLevelItemCount()) {
                FActListView->clearSelection();
                SelectActionRow(row);
            }
        }
        for (TDockingForm *form : FDockingFormList)
            PostWindowMessage(form, WM_DATA_CHANGED);
        break;
    case WM_LINKS_CHANGED:
    case WM_GPS_RANGE_CHANGED:
        FIsChange = true;
        for (TDockingForm *form : FDockingFormList)
            PostWindowMessage(form, Message->Msg());
        break;
    case WM_LINKS_REORDERED:
    case WM_MODIFIED:
        FIsChange = true;
        break;
    case WM_SELECT_DAY:
        SelectDay(static_cast<TDateTime>(Message->WParam()));
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
        break;
    case WM_SELECT_MONTH:
    case WM_SELECT_YEAR: {
        const TDateTime date = static_cast<TDateTime>(Message->WParam());
        TDayDataList &days = FDiary->DayDataList();
        if (TDayData *day = Message->Msg() == WM_SELECT_MONTH ? days.FindMonth(date) : days.FindYear(date)) {
            SelectDay(day->DateData());
            if (FDayListView->currentItem())
                FDayListView->scrollToItem(FDayListView->currentItem());
        }
        break;
    }
    case WM_SELECT_ACTION:
    case WM_SELECT_ACTION_LINK: {
        TActData *act = SelectedActData;
        SelectedActData = nullptr;
        SelectedLinkData = nullptr;
        SelectActionOf(act, Message->Msg() == WM_SELECT_ACTION_LINK);
        break;
    }
    case WM_CATEGORY_SELECTED:
        // Only the advertisement followed the graph's category, and it is never shown.
        break;
    default:
        break;
    }
}

void TMainForm::SelectActionOf(TActData *Act, bool WithLink)
{
    if (!Act)
        return;
    // The action may have been deleted since the message was posted: look it up.
    for (TDayData *day : FDiary->DayDataList()) {
        const int index = day->ActDataList()->IndexOf(Act);
        if (index < 0)
            continue;
        SelectDay(day->DateData());
        FActListView->clearSelection();
        SelectActionRow(index);
        // The link window, which would select the link, comes with a later part.
        Q_UNUSED(WithLink);
        return;
    }
}

bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FSearchEdit && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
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
        // Enter edits the action once the record dialog is part of the program.
        if (EditActAction->isEnabled())
            EditActAction->trigger();
        return true;
    } else if (Watched == FDateLabel && Event->type() == QEvent::MouseButtonDblClick) {
        ChangeDayDate();
        return true;
    } else if (Watched == FDayMemo && Event->type() == QEvent::FocusOut) {
        StoreDayEdits(FDayListView->currentItem());
    }
    return QMainWindow::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------------------------
// Settings and layout

void TMainForm::ApplySettings()
{
    const TAppData &a = *FAppData;
    if (a.Width != 0 && a.Height != 0) {
        const QRect desktop = VirtualDesktop();
        QPoint pos = this->pos();
        if (a.Top >= desktop.top() - 10 && a.Top <= desktop.bottom())
            pos.setY(a.Top);
        if (a.Left >= desktop.left() - a.Width && a.Left <= desktop.right())
            pos.setX(a.Left);
        move(pos);
        resize(a.Width, a.Height);
    }
    const TChildWindowInfo &c = a.ChildWindowInfo;
    if (c.ActListTitle != 0) {
        FActListView->setColumnWidth(0, c.ActListTitle);
        FActListView->setColumnWidth(1, c.ActListCategory);
        FActListView->setColumnWidth(2, c.ActListData);
        FActListView->setColumnWidth(3, c.ActListTani);
        FActListView->setColumnWidth(4, c.ActListTime);
    }
    if (a.WindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (a.WindowState == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
}

void TMainForm::StoreWindowSettings()
{
    TAppData &a = *FAppData;
    a.FileName = FFileName;
    const QRect bounds = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    const QPoint framePos = isMaximized() || isFullScreen() ? bounds.topLeft() : pos();
    a.Left = framePos.x();
    a.Top = framePos.y();
    a.Width = bounds.width();
    a.Height = bounds.height();
    a.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    TChildWindowInfo &c = a.ChildWindowInfo;
    c.ActListTitle = FActListView->columnWidth(0);
    c.ActListCategory = FActListView->columnWidth(1);
    c.ActListData = FActListView->columnWidth(2);
    c.ActListTani = FActListView->columnWidth(3);
    c.ActListTime = FActListView->columnWidth(4);
    a.ComboCategory = FCategoryCombo->currentText();
}

void TMainForm::SaveSettings()
{
    StoreWindowSettings();
    FAppData->Write();
}

void TMainForm::GatherLayout()
{
    TChildWindowInfo &c = FAppData->ChildWindowInfo;
    GatherDockLayout(this, FDockingFormList, c);
    c.LeftPanelWidth = FLeftPanel->width();
    c.MemoPanelHeight = FDaySetPanel->height();
    int right = 0, bottom = 0;
    for (TDockingForm *form : FDockingFormList) {
        if (form->isHidden() || form->isFloating())
            continue;
        if (dockWidgetArea(form) == Qt::RightDockWidgetArea)
            right = qMax(right, form->width());
        else if (dockWidgetArea(form) == Qt::BottomDockWidgetArea)
            bottom = qMax(bottom, form->height());
    }
    // A site without windows keeps the size it will open with again.
    if (right > 0)
        c.RightPanelWidth = right;
    if (bottom > 0)
        c.BottomPanelHeight = bottom;
}

void TMainForm::RestoreLayout()
{
    FLayoutBusy = true;
    const TChildWindowInfo &c = FAppData->ChildWindowInfo;
    const int left = qMax(165, c.LeftPanelWidth);
    FLeftSplitter->setSizes({left, qMax(100, FLeftSplitter->width() - left)});
    if (c.MemoPanelHeight > 0)
        FDataSetSplitter->setSizes({c.MemoPanelHeight, qMax(100, FDataSetSplitter->height() - c.MemoPanelHeight)});
    RestoreDockLayout(this, FDockingFormList, c, VirtualDesktop());
    if (c.RightPanelDockInfo.isEmpty() && c.BottomPanelDockInfo.isEmpty()) {
        // Without a saved arrangement the sites open with their stored sizes.
        QList<QDockWidget *> right, bottom;
        for (TDockingForm *form : FDockingFormList) {
            if (form->isHidden() || form->isFloating())
                continue;
            if (dockWidgetArea(form) == Qt::RightDockWidgetArea)
                right.append(form);
            else if (dockWidgetArea(form) == Qt::BottomDockWidgetArea)
                bottom.append(form);
        }
        if (!right.isEmpty() && c.RightPanelWidth > 0)
            resizeDocks({right.first()}, {c.RightPanelWidth}, Qt::Horizontal);
        if (!bottom.isEmpty() && c.BottomPanelHeight > 0)
            resizeDocks({bottom.first()}, {c.BottomPanelHeight}, Qt::Vertical);
    }
    UpdateViewChecks();
    QTimer::singleShot(0, this, [this] { FLayoutBusy = false; });
}

void TMainForm::closeEvent(QCloseEvent *Event)
{
    if (!QuerySaveChanges()) {
        Event->ignore();
        return;
    }
    FIsChange = false;
    GatherLayout();
    Event->accept();
}

void TMainForm::CommitData()
{
    // The session is ending: a named diary is saved without asking, a new one is not. Nobody
    // is left to read a message now; a diary that cannot be saved must still not cost the
    // settings and the recent files, so each part is tried on its own.
    try {
        if (FIsChange && !FFileName.isEmpty()) {
            SaveDiaryFile(FFileName);
            FIsChange = false;
        }
    } catch (const std::exception &) {
    }
    try {
        GatherLayout();
        SaveSettings();
        FHistoryMenu->SetFileName(FAppData->GetIniFileName());
        FHistoryMenu->Save();
    } catch (const std::exception &) {
    }
}

// ---------------------------------------------------------------------------------------------
// File commands

void TMainForm::ShowError(const QString &Message)
{
    QMessageBox box(QMessageBox::Critical, AppTitle(), Message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void TMainForm::UpdateCaption()
{
    const QString name = QFileInfo(FFileName).completeBaseName();
    setWindowTitle(name.isEmpty() ? AppTitle() : AppTitle() + QStringLiteral(" [") + name + QLatin1Char(']'));
}

bool TMainForm::OpenDiaryFile(const QString &FileName)
{
    TWaitCursor wait;
    // The diary is read into a fresh document and replaces the open one only when the
    // whole file was read: a broken file leaves the open diary, its name and caption alone.
    TDiaryFileValues values = FileValues();
    TChildWindowInfo windows = FAppData->ChildWindowInfo;
    LoadDiary(*FDiary, FileName, &values, &windows);

    // The rows refer to the days that were just freed.
    FActiveDayData = nullptr;
    {
        const QSignalBlocker dayBlocker(FDayListView);
        const QSignalBlocker actBlocker(FActListView);
        FDayListView->clear();
        FActListView->clear();
    }
    FAppData->ChildWindowInfo = windows;
    FFileName = FileName;
    FGraphSelection = {values.DayGraphCategory, values.MonthGraphCategory, values.YearGraphCategory,
                       values.MultiDayGraphCategory, values.MultiDayGraphCategory2,
                       values.MultiDayGraphRecordKind, values.MultiDayGraphRecordKind2};

    RebuildDayList();
    UpdateCaption();
    ClearDayViews(true);
    FillCategoryCombos();
    FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(values.ComboCategory, Qt::MatchExactly));
    FAppData->DataFilePath = QFileInfo(FileName).absolutePath();
    StoreWindowSettings();
    if (!FDiary->DayDataList().IsEmpty()) {
        QCoreApplication::processEvents();
        SelectDay(FDiary->DayDataList().Last()->DateData());
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
    }
    FIsChange = false;
    UpdateEnabled();
    return true;
}

TDiaryFileValues TMainForm::FileValues() const
{
    TDiaryFileValues values;
    values.ComboCategory = FCategoryCombo->currentText();
    values.DayGraphCategory = FGraphSelection.Day;
    values.MonthGraphCategory = FGraphSelection.Month;
    values.YearGraphCategory = FGraphSelection.Year;
    values.MultiDayGraphCategory = FGraphSelection.Multi;
    values.MultiDayGraphCategory2 = FGraphSelection.Multi2;
    values.MultiDayGraphRecordKind = FGraphSelection.MultiKind;
    values.MultiDayGraphRecordKind2 = FGraphSelection.MultiKind2;
    values.Left = x();
    values.Top = y();
    values.Width = width();
    values.Height = height();
    return values;
}

void TMainForm::SaveDiaryFile(const QString &FileName)
{
    TWaitCursor wait;
    StoreDayEdits(nullptr);
    GatherLayout();
    const TDiaryFileValues values = FileValues();
    SaveDiary(*FDiary, FileName, &values, &FAppData->ChildWindowInfo);
    // The name changes only once the file is written.
    FFileName = FileName;
    UpdateCaption();
    FAppData->DataFilePath = QFileInfo(FileName).absolutePath();
    SaveSettings();
}

void TMainForm::AddToHistory()
{
    FHistoryMenu->Add(FFileName);
}

bool TMainForm::QuerySaveChanges()
{
    if (!FIsChange)
        return true;
    const auto answer = Ask(this, QStringLiteral("設定の変更をファイルへ保存しますか？"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    QString name = FFileName;
    if (name.isEmpty()) {
        name = SaveFileName();
        if (name.isEmpty())
            return false;
    }
    try {
        SaveDiaryFile(name);
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return false;
    }
    FIsChange = false;
    AddToHistory();
    return true;
}

QString TMainForm::SaveFileName()
{
    QFileDialog dialog(this, QStringLiteral("名前を付けて保存"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(FileFilter);
    dialog.setDefaultSuffix(QStringLiteral("nvk"));
    if (!FAppData->DataFilePath.isEmpty())
        dialog.setDirectory(FAppData->DataFilePath);
    if (!FFileName.isEmpty())
        dialog.selectFile(FFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TMainForm::FileNew()
{
    if (!QuerySaveChanges())
        return;
    FFileName.clear();
    UpdateCaption();
    FActiveDayData = nullptr;
    {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->clear();
    }
    FDateLabel->clear();
    // Things, persons and the category and graph settings stay with the program.
    FDiary->DayDataList().FreeAll();
    FDiary->FileList().FreeItems();
    ClearDayViews(true);
    FillCategoryCombos();
    FIsChange = false;
    UpdateEnabled();
}

void TMainForm::FileOpen()
{
    if (!QuerySaveChanges())
        return;
    QFileDialog dialog(this, QStringLiteral("開く"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FileFilter);
    dialog.setDefaultSuffix(QStringLiteral("nvk"));
    if (!FAppData->DataFilePath.isEmpty())
        dialog.setDirectory(FAppData->DataFilePath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        OpenDiaryFile(dialog.selectedFiles().first());
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return;
    }
    AddToHistory();
}

bool TMainForm::FileSave()
{
    return SaveUnder(FFileName.isEmpty() ? SaveFileName() : FFileName);
}

bool TMainForm::FileSaveAs()
{
    return SaveUnder(SaveFileName());
}

bool TMainForm::SaveUnder(const QString &name)
{
    if (name.isEmpty())
        return false;
    try {
        SaveDiaryFile(name);
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return false;
    }
    AddToHistory();
    FIsChange = false;
    return true;
}

void TMainForm::HistorySelected(const QString &FileName)
{
    if (!QuerySaveChanges())
        return;
    FIsChange = false;
    QString error;
    if (!QFileInfo(FileName).isFile())
        error = QStringLiteral("file missing");
    else {
        try {
            OpenDiaryFile(FileName);
            return;
        } catch (const EDiaryFileError &e) {
            // A file that opens and parses but holds wrong content is reported as it is;
            // one that cannot be read or is no XML at all is offered for removal.
            if (!e.Element().isEmpty()) {
                ShowError(e.Message());
                return;
            }
            error = e.Message();
        } catch (const ENuvikError &e) {
            ShowError(e.Message());
            return;
        }
    }
    if (Ask(this, QStringLiteral("選択されたファイルがありません\n履歴から削除しますか？"),
            QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
        FHistoryMenu->Remove(FileName);
        FileNew();
    }
}

// ---------------------------------------------------------------------------------------------
// Day pane

TDayData *TMainForm::DayOfRow(const QTreeWidgetItem *Row) const
{
    return Row ? static_cast<TDayData *>(Row->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

TActData *TMainForm::ActOfRow(const QTreeWidgetItem *Row) const
{
    return Row ? static_cast<TActData *>(Row->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

QTreeWidgetItem *TMainForm::DayRow(TDayData *Day) const
{
    for (int i = 0; i < FDayListView->topLevelItemCount(); ++i)
        if (DayOfRow(FDayListView->topLevelItem(i)) == Day)
            return FDayListView->topLevelItem(i);
    return nullptr;
}

void TMainForm::AppendDayRow(TDayData *Day)
{
    auto *row = new QTreeWidgetItem(FDayListView);
    row->setText(0, Day->DateStr());
    row->setText(1, FirstLine(Day->Memo()));
    row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(Day)));
}

void TMainForm::RebuildDayList()
{
    const QSignalBlocker blocker(FDayListView);
    FActiveDayData = nullptr;
    FDayListView->clear();
    ClearDayViews(true);
    RefreshGraphs();
    FDayListView->setUpdatesEnabled(false);
    for (TDayData *day : FDiary->DayDataList())
        AppendDayRow(day);
    FDayListView->setUpdatesEnabled(true);
}

void TMainForm::ClearDayViews(bool ClearGraphs)
{
    const bool loading = FLoadingDay;
    FLoadingDay = true;
    FDayMemo->clear();
    FWeatherCombo->setEditText(QString());
    FActListView->clear();
    FLoadingDay = loading;
    // The graph, link, map and speed windows get their contents with later parts.
    Q_UNUSED(ClearGraphs);
}

void TMainForm::StoreDayEdits(QTreeWidgetItem *Row)
{
    if (!FActiveDayData)
        return;
    FActiveDayData->Memo() = EditorLines(FDayMemo->toPlainText());
    FActiveDayData->SetWeather(FWeatherCombo->currentText());
    if (Row)
        Row->setText(1, FirstLine(FActiveDayData->Memo()));
}

void TMainForm::RefreshGraphs()
{
    for (int i = 0; i < 4 && i < FDockingFormList.size(); ++i)
        FDockingFormList[i]->RefreshHook();
}

void TMainForm::SetDateLabel(TDateTime Date)
{
    FDateLabel->setText(DateToWeekStr(Date));
}

void TMainForm::LoadDay(TDayData *Day)
{
    FLoadingDay = true;
    FDayMemo->setPlainText(Day->Memo().join(QLatin1Char('\n')));
    FWeatherCombo->setEditText(Day->Weather());
    FLoadingDay = false;
    ShowDayActions(Day);
    if (FActListView->topLevelItemCount() > 0)
        SelectActionRow(0);
    FActiveDayData = Day;
}

void TMainForm::DayRowChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous)
{
    StoreDayEdits(Previous);
    ClearDayViews(false);
    FActiveDayData = nullptr;
    if (TDayData *day = DayOfRow(Current)) {
        LoadDay(day);
        SetDateLabel(day->DateData());
    } else
        FDateLabel->clear();
    UpdateEnabled();
}

void TMainForm::SelectDay(TDateTime Date)
{
    const QString caption = DateToStr(Date);
    for (int i = 0; i < FDayListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FDayListView->topLevelItem(i);
        if (row->text(0) == caption) {
            if (FDayListView->currentItem() != row)
                FDayListView->setCurrentItem(row);
            row->setSelected(true);
            SetDateLabel(Date);
            UpdateEnabled();
            return;
        }
    }
    // No such day: nothing selected, the day views empty.
    StoreDayEdits(FDayListView->currentItem());
    {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->setCurrentItem(nullptr);
        FDayListView->clearSelection();
    }
    FActiveDayData = nullptr;
    ClearDayViews(false);
    FDateLabel->clear();
    UpdateEnabled();
}

TDayData *TMainForm::FindOrAddDay(TDateTime Date)
{
    const int before = FDiary->DayDataList().Count();
    TDayData *day = FDiary->FindOrAddDay(Date);
    if (FDiary->DayDataList().Count() != before) {
        AppendDayRow(day);
        FIsChange = true;
    }
    SelectDay(Date);
    FActiveDayData = day;
    return day;
}

void TMainForm::SortDays()
{
    FDiary->DayDataList().DateSort();
    FDayListView->sortItems(0, Qt::AscendingOrder);
}

void TMainForm::AddDay()
{
    StoreDayEdits(nullptr);
    TDateSetDialog dialog(this);
    dialog.SetDate(Today());
    if (dialog.exec() != QDialog::Accepted)
        return;
    FindOrAddDay(DateOf(dialog.Date()));
    SortDays();
    if (FDayListView->currentItem())
        FDayListView->scrollToItem(FDayListView->currentItem());
    UpdateEnabled();
}

void TMainForm::DeleteDay()
{
    QTreeWidgetItem *row = FDayListView->currentItem();
    TDayData *day = DayOfRow(row);
    if (!day)
        return;
    if (Ask(this, day->DateStr() + QStringLiteral(" 削除してもよろしいですか？"), QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    FActiveDayData = nullptr;
    {
        // The next row becomes current once the row is gone; its loading must not store the
        // deleted day's edits.
        const QSignalBlocker blocker(FDayListView);
        delete row;
        FDayListView->setCurrentItem(nullptr);
        FDayListView->clearSelection();
    }
    ClearDayViews(false);
    FDateLabel->clear();
    // Removes the day from the list, lets it clean up its links' view files and frees it.
    FDiary->DeleteDay(day);
    FIsChange = true;
    RefreshGraphs();
    UpdateEnabled();
}

void TMainForm::ChangeDayDate()
{
    QTreeWidgetItem *row = FDayListView->currentItem();
    TDayData *day = DayOfRow(row);
    if (!day)
        return;
    TDateSetDialog dialog(this);
    dialog.SetDate(day->DateData());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TDateTime date = DateOf(dialog.Date());
    if (static_cast<qint64>(date) == static_cast<qint64>(day->DateData()))
        return;
    if (FDiary->DayDataList().FindDate(date)) {
        ShowError(QStringLiteral("すでに存在する日には変更できません"));
        return;
    }
    StoreDayEdits(row);
    day->SetDateData(date);
    row->setText(0, day->DateStr());
    row->setText(1, FirstLine(day->Memo()));
    SetDateLabel(date);
    SortDays();
    FDayListView->scrollToItem(row);
    RefreshGraphs();
    FIsChange = true;
}

void TMainForm::UpdateEnabled()
{
    const bool hasDay = FActiveDayData != nullptr;
    const bool hasAct = hasDay && !FActListView->selectedItems().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(FDateLabel), static_cast<QWidget *>(FDayMemo),
                       static_cast<QWidget *>(FWeatherCombo), static_cast<QWidget *>(FWeatherLabel),
                       static_cast<QWidget *>(FActListView), static_cast<QWidget *>(FCategoryCombo)})
        w->setEnabled(hasDay);
    DeleteDayAction->setEnabled(FDayListView->currentItem() != nullptr);
    DeleteActAction->setEnabled(hasAct);
    ChangeCategoryAction->setEnabled(hasAct);
    SortByTimeAction->setEnabled(hasDay);
    // Adding and editing actions need the record dialog, which comes with a later part.
    AddActAction->setEnabled(false);
    EditActAction->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Action list and category box

void TMainForm::SetActRow(QTreeWidgetItem *Row, TActData *Act)
{
    Row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(Act)));
    Row->setText(0, Act->Title());
    Row->setText(1, Act->CategoryStr());
    TRecordData *record = Act->RecordData();
    Row->setText(2, record->ViewDataStr());
    Row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Row->setText(3, record->ViewTani());
    Row->setText(4, record->TimeStr());
    QString hint;
    if (TCategoryInfo *info = FDiary->CategoryInfo(Act->Category()))
        hint = Act->GetHint(*info);
    for (int c = 0; c < 5; ++c)
        Row->setToolTip(c, hint);
}

void TMainForm::ShowDayActions(TDayData *Day)
{
    const QSignalBlocker blocker(FActListView);
    FActListView->setUpdatesEnabled(false);
    FActListView->clear();
    if (Day)
        for (TActData *act : *Day->ActDataList())
            SetActRow(new QTreeWidgetItem(FActListView), act);
    FActListView->setUpdatesEnabled(true);
}

QList<TActData *> TMainForm::SelectedActions() const
{
    QList<TActData *> acts;
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (FActListView->topLevelItem(i)->isSelected())
            acts.append(ActOfRow(FActListView->topLevelItem(i)));
    return acts;
}

void TMainForm::SelectActionRow(int Index)
{
    QTreeWidgetItem *row = FActListView->topLevelItem(Index);
    if (!row)
        return;
    FActListView->setCurrentItem(row);
    row->setSelected(true);
    FActListView->scrollToItem(row);
}

void TMainForm::ActRowChanged()
{
    const QList<TActData *> acts = SelectedActions();
    if (!acts.isEmpty()) {
        TActData *act = acts.first();
        // The link window and the map show the action with later parts; the box follows now.
        const QString text = act->Category() == ctUserCategory ? act->UserCategory() : CategoryName(act->Category());
        FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(text, Qt::MatchExactly));
    }
    UpdateEnabled();
}

QStringList TMainForm::UserCategoryNames() const
{
    QStringList names;
    for (TDayData *day : FDiary->DayDataList())
        for (TActData *act : *day->ActDataList())
            if (act->Category() == ctUserCategory) {
                const QString name = act->UserCategory();
                const bool known = std::any_of(names.cbegin(), names.cend(), [&](const QString &n) {
                    return n.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!known)
                    names.append(name);
            }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void TMainForm::FillCategoryCombo(QComboBox *Combo)
{
    const QSignalBlocker blocker(Combo);
    Combo->clear();
    Combo->addItems(UserCategoryNames());
    for (const TCategoryData *c : FDiary->CategoryList())
        Combo->addItem(CategoryName(c->Category()));
    Combo->setCurrentIndex(-1);
    const QList<TActData *> acts = SelectedActions();
    if (!acts.isEmpty()) {
        TActData *act = acts.first();
        const QString text = act->Category() == ctUserCategory ? act->UserCategory() : CategoryName(act->Category());
        Combo->setCurrentIndex(Combo->findText(text, Qt::MatchExactly));
    }
}

void TMainForm::FillCategoryCombos()
{
    FillCategoryCombo(FCategoryCombo);
    // The graph windows refill their own boxes once they have them.
}

void TMainForm::SetCategoryText(const QString &Text)
{
    FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(Text, Qt::MatchExactly));
    FGraphSelection.Day = Text;
    FGraphSelection.Month = Text;
    FGraphSelection.Year = Text;
}

void TMainForm::CategoryComboChosen(int Index)
{
    if (Index < 0)
        return;
    const QString text = FCategoryCombo->itemText(Index);
    FGraphSelection.Day = text;
    FGraphSelection.Month = text;
    FGraphSelection.Year = text;
    RefreshGraphs();
}

void TMainForm::DeleteActions()
{
    if (!FActiveDayData)
        return;
    int first = -1;
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (FActListView->topLevelItem(i)->isSelected()) {
            first = i;
            break;
        }
    if (first < 0)
        return;
    {
        const QSignalBlocker blocker(FActListView);
        for (int i = FActListView->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *row = FActListView->topLevelItem(i);
            if (!row->isSelected())
                continue;
            TActData *act = ActOfRow(row);
            FActiveDayData->ActDataList()->Remove(act);
            // Also deletes the view files of its links, as the action's clean-up does.
            act->Delete();
            delete act;
            delete row;
        }
    }
    const int count = FActListView->topLevelItemCount();
    if (count > 0)
        SelectActionRow(qMin(first, count - 1));
    RefreshGraphs();
    FIsChange = true;
    ActRowChanged();
}

void TMainForm::ChangeCategory()
{
    if (!FActiveDayData || SelectedActions().isEmpty())
        return;
    TCategoryConvDialog dialog(this);
    FillCategoryCombo(dialog.CategoryCombo());
    dialog.SetCategory(SelectedActions().first()->Category());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int code = dialog.Category();
    const QString text = dialog.CategoryText();
    TCategoryInfo *info = FDiary->CategoryInfo(code);
    FActListView->setUpdatesEnabled(false);
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FActListView->topLevelItem(i);
        if (!row->isSelected())
            continue;
        TActData *old = ActOfRow(row);
        TActData *changed = CreateActData(code);
        const int kind = changed->RecordData()->IndicationKind();
        changed->Assign(*old);
        changed->RecordData()->SetIndicationKind(kind);
        changed->SetCategory(static_cast<TCategoryType>(code));
        if (code == ctUserCategory && text != CategoryName(ctUserCategory))
            changed->SetUserCategory(text);
        TActDataList *list = FActiveDayData->ActDataList();
        list->Put(list->IndexOf(old), changed);
        changed->SetDayData(old->DayData());
        delete old;
        if (info)
            for (int k = 0; k < changed->RecordData()->Tani.size() && k < info->Tani.size(); ++k)
                changed->RecordData()->Tani[k] = info->Tani[k];
        SetActRow(row, changed);
    }
    FActListView->setUpdatesEnabled(true);
    RefreshGraphs();
    FIsChange = true;
}

void TMainForm::SortActionsByTime()
{
    if (!FActiveDayData)
        return;
    FActiveDayData->ActDataList()->DateSort();
    ShowDayActions(FActiveDayData);
    FIsChange = true;
    UpdateEnabled();
}

void TMainForm::MoveActionRow(int From, int To)
{
    if (!FActiveDayData)
        return;
    TActDataList *list = FActiveDayData->ActDataList();
    if (From < 0 || From >= list->Count())
        return;
    TActData *act = list->Get(From);
    // Dropped on a row, the action ends before that row; below the last row, at the end.
    if (To < 0 || To > list->Count())
        To = list->Count();
    list->Insert(To, act);
    list->Delete(To <= From ? From + 1 : From);
    ShowDayActions(FActiveDayData);
    SelectActionRow(list->IndexOf(act));
    FIsChange = true;
}

void TMainForm::MoveSelectedActionsToDay(TDayData *Day)
{
    if (!FActiveDayData || !Day)
        return;
    const QList<TActData *> acts = SelectedActions();
    if (acts.isEmpty())
        return;
    for (TActData *act : acts) {
        FActiveDayData->ActDataList()->Remove(act);
        Day->ActDataList()->Add(act);
        act->SetDayData(Day);
    }
    ShowDayActions(FActiveDayData);
    RefreshGraphs();
    FIsChange = true;
    UpdateEnabled();
}

void TMainForm::DropOnActList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    if (Source != FActListView)
        return;
    const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
    if (selected.isEmpty())
        return;
    int from = -1;
    for (int i = 0; i < FActListView->topLevelItemCount() && from < 0; ++i)
        if (FActListView->topLevelItem(i)->isSelected())
            from = i;
    MoveActionRow(from, Target ? FActListView->indexOfTopLevelItem(Target) : -1);
}

void TMainForm::DropOnDayList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    if (Source == FActListView && Target)
        MoveSelectedActionsToDay(DayOfRow(Target));
}

// ---------------------------------------------------------------------------------------------
// Search box

void TMainForm::Search(bool IsDown)
{
    const int dayCount = FDayListView->topLevelItemCount();
    if (dayCount == 0)
        return;
    TWaitCursor wait;
    const QString keyword = FSearchEdit->text();
    StoreDayEdits(FDayListView->currentItem());

    // Within the shown actions first.
    QTreeWidgetItem *current = FDayListView->currentItem();
    const int d = current ? FDayListView->indexOfTopLevelItem(current) : 0;
    if (FActiveDayData) {
        const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
        const int p = selected.isEmpty() ? 0 : FActListView->indexOfTopLevelItem(selected.first());
        const int count = FActListView->topLevelItemCount();
        int linkIndex = -1;
        if (IsDown) {
            for (int i = p + 1; i < count; ++i)
                if (ActOfRow(FActListView->topLevelItem(i))->Find(keyword, linkIndex)) {
                    FActListView->clearSelection();
                    SelectActionRow(i);
                    return;
                }
        } else {
            for (int i = p - 1; i >= 0; --i)
                if (ActOfRow(FActListView->topLevelItem(i))->Find(keyword, linkIndex)) {
                    FActListView->clearSelection();
                    SelectActionRow(i);
                    return;
                }
        }
    }

    // Then the other days, wrapping round; the selected day is not tested again.
    QList<int> order;
    if (IsDown) {
        for (int i = d + 1; i < dayCount; ++i)
            order.append(i);
        for (int i = 0; i < d; ++i)
            order.append(i);
    } else {
        for (int i = d - 1; i >= 0; --i)
            order.append(i);
        for (int i = dayCount - 1; i > d; --i)
            order.append(i);
    }
    for (int i : order) {
        TDayData *day = DayOfRow(FDayListView->topLevelItem(i));
        int actIndex = -1;
        if (day && day->Find(keyword, IsDown, actIndex)) {
            SelectDay(day->DateData());
            FDayListView->scrollToItem(FDayListView->topLevelItem(i));
            if (actIndex >= 0) {
                FActListView->clearSelection();
                SelectActionRow(actIndex);
            }
            return;
        }
    }
    ShowError(QStringLiteral("[ ") + keyword + QStringLiteral(" ]は見つかりませんでした"));
}

// ---------------------------------------------------------------------------------------------
// Route paste

void TMainForm::PasteRouteText(const QString &Text)
{
    const TRouteText route = ParseRouteText(Text);
    if (!route.IsRouteText || route.Legs.isEmpty())
        return;
    TDayData *shown = FActiveDayData;
    for (const TRouteLeg &leg : route.Legs) {
        TDayData *day = FDiary->DayDataList().FindDate(DateOf(leg.Departure));
        if (!day) {
            day = FindOrAddDay(DateOf(leg.Departure));
            shown = FActiveDayData;
        }
        auto *act = static_cast<TVehicleAct *>(CreateActData(ctVehicle));
        act->SetTitle(leg.From + QStringLiteral(" － ") + leg.To);
        act->SetDeparturePlace(leg.From);
        act->SetArrivalPlace(leg.To);
        act->Memo() = RouteLineMemo(leg.Line);
        TTimeRecord *record = act->TimeRecord();
        record->SetStartTime(leg.Departure);
        record->SetEndTime(leg.Arrival);
        FDiary->AddAction(day, act);
        if (day == shown) {
            const QSignalBlocker blocker(FActListView);
            SetActRow(new QTreeWidgetItem(FActListView), act);
        }
        FIsChange = true;
    }
    SortDays();
    UpdateEnabled();
}
