/*
 * Exercises the link window TLinkForm with its preview form TLinkPreviewForm, both shown and both
 * posting messages to a TMessageHub that counts them and passes link messages back to the two
 * forms. SetUp sets an icon view with 96 x 72 thumbnails, joins form, preview and hub, and shows
 * both windows. Each test then fills Links and hands it to the form with SetLinkDataList. Where
 * thumbnails matter, it waits for ThumbnailsDone before reading pixels, model columns, the
 * selection or message counts. TearDown detaches the list from the form before freeing its items,
 * so the form never holds links that are already freed.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "widgets/messages.h"
#include "dialog_answers.h"
#include "link_test_support.h"
#include "links/link_form.h"
#include "links/link_preview_form.h"
#include "links/thumbnail_thread.h"
#include "model/link_data.h"
#include "model/link_view_info.h"
#include "settings/app_data.h"
#include "support/test_support.h"

namespace {
// Colours compared with IsNearColour; the checks expect SkyBlue for a thing or person with no
// photo and Gray for the outline of a file.
const QColor Red(255, 0, 0);
const QColor SkyBlue(0xA6, 0xCA, 0xF0);
const QColor Gray(0x80, 0x80, 0x80);

class TLinkFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every pixel position checked below lies in this 96 x 72 frame, whose centre is (48, 36).
        Info.SetViewStyle(vsIcon);
        Info.SetThumbnailWidth(96);
        Info.SetThumbnailHeight(72);
        Form.SetLinkViewInfo(&Info);
        Form.SetPreviewForm(&Preview);
        // The hub counts what both forms post and, through Forms, reposts WM_LINKS_CHANGED and
        // WM_GPS_RANGE_CHANGED to them as the main window would.
        Form.SetMessageTarget(&Hub);
        Preview.SetMessageTarget(&Hub);
        Hub.Forms = {&Form, &Preview};
        Form.resize(500, 300);
        // Both windows are shown because the preview loads no picture while it is hidden, as the
        // preview tests show.
        Form.show();
        Preview.show();
    }
    void TearDown() override
    {
        // Detaching first matters: FreeItems deletes the links, and the form must not keep
        // pointers into the list while that happens.
        Form.SetLinkDataList(nullptr);
        Links.FreeItems();
    }

    QString Path(const char *name) const { return Dir.filePath(QString::fromUtf8(name)); }
    // Links owns the new link and frees it in TearDown; the file itself need not exist.
    template <typename T>
    T *AddFile(const QString &fileName)
    {
        auto *link = new T;
        link->SetFileName(fileName);
        Links.Add(link);
        return link;
    }
    TImageFileLink *AddPicture(const char *name, int width, int height, QColor colour = Red)
    {
        return AddFile<TImageFileLink>(WriteColourJpeg(Path(name), width, height, colour));
    }
    // The spy is made before SetLinkDataList so a ThumbnailsDone emitted during that call is
    // counted; only when none came yet does it wait, for up to 30 seconds.
    void ShowAndWait()
    {
        QSignalSpy done(&Form, &TLinkForm::ThumbnailsDone);
        Form.SetLinkDataList(&Links);
        ASSERT_TRUE(done.count() > 0 || done.wait(30000));
    }

    // Members are destroyed in reverse order, so Form goes first, before the preview, list, view
    // info and hub it points to, and Dir with its files goes last.
    QTemporaryDir Dir;
    TMessageHub Hub;
    TLinkViewInfo Info;
    TLinkDataList Links;
    TLinkPreviewForm Preview;
    TLinkForm Form;
};

// Texts of one model column from top to bottom; every row must have an item in that column, since
// item() gives null for an empty cell.
QStringList Column(const QStandardItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->item(row, column)->text());
    return texts;
}
}

TEST_F(TLinkFormTest, ListsTheLinksInOrderWithTheirImages)
{
    // gone.jpg and notes.txt are never written, so the list mixes a real picture, a missing
    // picture, a track, a plain file, a thing and a person.
    AddPicture("wide.jpg", 200, 100);
    AddFile<TImageFileLink>(Path("gone.jpg"));
    AddFile<TGpsFileLink>(WriteShortGpx(Path("run.gpx")));
    AddFile<TFileLink>(Path("notes.txt"));
    auto *thing = new TThingLink;
    thing->SetName(QStringLiteral("カメラ"));
    Links.Add(thing);
    auto *person = new TPersonLink;
    person->SetLastName(QStringLiteral("青木"));
    person->SetFirstName(QStringLiteral("遥"));
    Links.Add(person);
    ShowAndWait();

    // SetUp chose vsIcon, so the icon view is the view in use.
    EXPECT_EQ(Form.ListView(), Form.IconView());
    // The title is the bare file name for files and the name for a thing; for the person it is the
    // last name followed by the first, with nothing between them.
    EXPECT_EQ(Column(Form.Model(), 0), (QStringList{"wide.jpg", "gone.jpg", "run.gpx", "notes.txt", "カメラ", "青木遥"}));
    EXPECT_EQ(Column(Form.Model(), 1), (QStringList{"ファイル", "ファイル", "ファイル", "ファイル", "物", "人"}));
    // The third column of a file link holds its folder, written with native separators.
    EXPECT_EQ(Form.Model()->item(0, 2)->text(), QDir::toNativeSeparators(Dir.path()));

    // Worked numbers: the 200 x 100 picture scaled into 96 x 72 becomes 96 x 48 and is centred,
    // leaving 12 white rows above and below; (48, 4) falls in the upper margin while (48, 36) is
    // picture.
    struct
    {
        int row;
        QPoint at;
        QColor colour;
        const char *what;
    } checks[] = {
        {0, {48, 36}, Red, "the picture in the middle"},
        {0, {48, 4}, Qt::white, "white margin above a wide picture"},
        {1, {10, 36}, Gray, "a missing picture shows the outline of a file"},
        {1, {2, 36}, Qt::white, "outside the outline"},
        {2, {10, 36}, Gray, "a track shows the outline"},
        {3, {10, 36}, Gray, "a text file shows the outline"},
        {4, {48, 36}, SkyBlue, "a thing without photo"},
        {5, {48, 26}, SkyBlue, "the face of a person without photo"},
        {5, {4, 4}, Qt::white, "beside the person"},
    };
    for (const auto &check : checks) {
        const QImage image = Form.ThumbnailImage(check.row);
        // Every thumbnail fills the whole frame whatever the shape of its source; the tolerance of
        // 24 per channel allows for JPEG colour loss.
        ASSERT_EQ(image.size(), QSize(96, 72)) << check.what;
        EXPECT_TRUE(IsNearColour(image.pixel(check.at), check.colour, 24))
            << check.what << ": " << QColor(image.pixel(check.at)).name().toStdString();
    }
    // The detail list shows the same links without the thumbnails.
    Info.SetViewStyle(vsReport);
    // Setting the view info again with vsReport switches the form to its tree view.
    Form.SetLinkViewInfo(&Info);
    EXPECT_EQ(Form.ListView(), Form.ReportView());
}

// Photos of phones are drawn by the worker like JPEG photos; a watch's track shows as a track.
TEST_F(TLinkFormTest, PhonePhotosAndWatchTracksHaveTheirImages)
{
    const QString heic = Path("IMG_0001.HEIC");
    // The test data are copied into the temporary folder so the links point at files with the
    // names and suffixes wanted here.
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("heic/rotated.heic")), heic));
    AddFile<TImageFileLink>(heic);
    const QString fit = Path("run.fit");
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit")), fit));
    AddFile<TGpsFileLink>(fit);
    const QString cut = Path("cut.heic");
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("heic/cut.heic")), cut));
    AddFile<TImageFileLink>(cut);
    ShowAndWait();

    // Upright (48 x 64) fitted into 96 x 72: 54 x 72 in the middle, blue at its top left.
    const QImage photo = Form.ThumbnailImage(0);
    // Worked numbers: 64 rows scaled to 72 give a factor of 1.125, so the 48-pixel-wide picture
    // becomes 54 wide, from x = 21 to x = 75. x = 26 and x = 70 lie 5 pixels inside each edge, and
    // x = 4 is in the margin. The tolerance of 60 allows for the colour loss of HEIC and of
    // scaling.
    EXPECT_TRUE(IsNearColour(photo.pixel(48 - 27 + 5, 5), Qt::blue, 60)) << QColor(photo.pixel(26, 5)).name().toStdString();
    EXPECT_TRUE(IsNearColour(photo.pixel(48 + 27 - 5, 5), Qt::red, 60));
    EXPECT_TRUE(IsNearColour(photo.pixel(4, 36), Qt::white, 8)) << "white margin beside an upright picture";
    // The track and the photo that cannot be decoded show the outline of a file.
    EXPECT_TRUE(IsNearColour(Form.ThumbnailImage(1).pixel(10, 36), Gray, 24));
    EXPECT_TRUE(IsNearColour(Form.ThumbnailImage(2).pixel(10, 36), Gray, 24));
}

TEST_F(TLinkFormTest, TurningAPictureChangesItsAngleThumbnailAndPreview)
{
    TImageFileLink *wide = AddPicture("wide.jpg", 200, 100);
    AddPicture("other.jpg", 50, 50, Qt::blue);
    ShowAndWait();
    // Setting the list selects the first link, which the preview then shows at its full 200 x 100.
    ASSERT_EQ(Preview.LinkData(), wide);
    ASSERT_EQ(Preview.Image()->Picture().size(), QSize(200, 100));
    EXPECT_TRUE(IsNearColour(Form.ThumbnailImage(0).pixel(10, 36), Red));

    QSignalSpy done(&Form, &TLinkForm::ThumbnailsDone);
    // TurnSelected acts on the selected link, here the wide picture. It sets the angle at once and
    // redraws the thumbnail in the worker, which ends with another ThumbnailsDone.
    Form.TurnSelected(90);
    EXPECT_EQ(wide->RotateAngle(), 90);
    ASSERT_TRUE(done.wait(30000));
    // One turn posts exactly one WM_LINKS_CHANGED, which the hub passes on to the forms.
    EXPECT_EQ(Hub.Count(WM_LINKS_CHANGED), 1);
    // Turned upright the picture is tall: white beside it, red in the middle.
    EXPECT_TRUE(IsNearColour(Form.ThumbnailImage(0).pixel(10, 36), Qt::white));
    EXPECT_TRUE(IsNearColour(Form.ThumbnailImage(0).pixel(48, 36), Red));
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(100, 200));

    // Two quarter turns back from 90 give -90, and the stored angle is 270, not -90.
    Form.TurnSelected(-90);
    Form.TurnSelected(-90);
    EXPECT_EQ(wide->RotateAngle(), 270);
    // From an angle that is no quarter turn, turning by 90 gives 90 and not 135.
    wide->SetRotateAngle(45);
    Form.TurnSelected(90);
    EXPECT_EQ(wide->RotateAngle(), 90);
}

TEST_F(TLinkFormTest, DroppingReordersTheActionsLinks)
{
    // The drops are aimed at rows of the tree view, which visualRect can locate.
    Info.SetViewStyle(vsReport);
    Form.SetLinkViewInfo(&Info);
    for (const char *name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt"})
        AddFile<TFileLink>(Path(name));
    // No wait is needed here, since the report view starts no thumbnail run.
    Form.SetLinkDataList(&Links);
    // Reads the order of the links in the list itself; comparing it with the first model column
    // shows the rows were rebuilt in the same order.
    auto titles = [this] {
        QStringList texts;
        for (TLinkData *link : Links)
            texts.append(link->Title());
        return texts;
    };
    // Builds the drag data from the model as a drag of those rows would, then drops it at a point
    // in the tree view's viewport. The caller owns what mimeData returns, hence the unique_ptr.
    auto drop = [this](const QList<int> &rows, QPoint at) {
        QModelIndexList indexes;
        for (int row : rows)
            indexes.append(Form.Model()->index(row, 0));
        std::unique_ptr<QMimeData> data(Form.Model()->mimeData(indexes));
        return Form.DropRows(data.get(), Form.ReportView(), at);
    };
    auto rowPoint = [this](int row) { return Form.ReportView()->visualRect(Form.Model()->index(row, 0)).center(); };

    // The third onto the first goes first.
    EXPECT_TRUE(drop({2}, rowPoint(0)));
    EXPECT_EQ(titles(), (QStringList{"3.txt", "1.txt", "2.txt", "4.txt", "5.txt"}));
    EXPECT_EQ(Column(Form.Model(), 0), titles());
    // Each drop that moves a link posts one WM_LINKS_REORDERED.
    EXPECT_EQ(Hub.Count(WM_LINKS_REORDERED), 1);
    // Below the last item it goes last.
    EXPECT_TRUE(drop({1}, QPoint(5, Form.ReportView()->viewport()->height() - 3)));
    EXPECT_EQ(titles(), (QStringList{"3.txt", "2.txt", "4.txt", "5.txt", "1.txt"}));
    // Two together keep their order; onto itself nothing changes and nothing is reported.
    EXPECT_TRUE(drop({3, 4}, rowPoint(1)));
    EXPECT_EQ(titles(), (QStringList{"3.txt", "5.txt", "1.txt", "2.txt", "4.txt"}));
    // Dropping row 0 onto itself still returns true but posts nothing, so the count stays at the
    // three real moves.
    EXPECT_TRUE(drop({0}, rowPoint(0)));
    EXPECT_EQ(Hub.Count(WM_LINKS_REORDERED), 3);
    // The arrow commands move the selection one place.
    Form.SelectLink(Links[0]);
    // MoveSelected moves the selected link one place and keeps it selected, now at index 1; this
    // is the fourth reorder message.
    Form.MoveSelected(1);
    EXPECT_EQ(titles(), (QStringList{"5.txt", "3.txt", "1.txt", "2.txt", "4.txt"}));
    EXPECT_EQ(Form.SelectedLinks(), QList<TLinkData *>{Links[1]});
    Form.MoveSelected(-1);
    // The second move up finds 3.txt already at the top and does nothing, so the count stops at 5.
    Form.MoveSelected(-1);
    EXPECT_EQ(titles(), (QStringList{"3.txt", "5.txt", "1.txt", "2.txt", "4.txt"}));
    EXPECT_EQ(Hub.Count(WM_LINKS_REORDERED), 5);

    // Rows dragged from another list are refused.
    TLinkDataList other;
    // The mime data is made while the form shows another list holding the same link, and then the
    // form goes back to Links. DropRows refuses it even though the link pointer is the same.
    other.Add(Links[0]);
    Form.SetLinkDataList(&other);
    std::unique_ptr<QMimeData> foreign(Form.Model()->mimeData({Form.Model()->index(0, 0)}));
    Form.SetLinkDataList(&Links);
    EXPECT_FALSE(Form.DropRows(foreign.get(), Form.ReportView(), rowPoint(0)));
    EXPECT_EQ(titles(), (QStringList{"3.txt", "5.txt", "1.txt", "2.txt", "4.txt"}));
}

TEST_F(TLinkFormTest, TheSelectionTravelsToThePreviewMapAndSpeedGraph)
{
    TImageFileLink *picture = AddPicture("a.jpg", 40, 30);
    auto *track = AddFile<TGpsFileLink>(WriteShortGpx(Path("run.gpx")));
    auto *thing = new TThingLink;
    Links.Add(thing);
    // The category is passed out as the first argument of FileLinkSelected.
    Form.SetCategory(QStringLiteral("ジョギング"));
    // The spies exist before SetLinkDataList, because setting the list already selects the first
    // link.
    QSignalSpy files(&Form, &TLinkForm::FileLinkSelected);
    QSignalSpy cleared(&Form, &TLinkForm::LinksCleared);

    Form.SetLinkDataList(&Links);
    EXPECT_EQ(Preview.LinkData(), picture);
    // Setting the list selected the picture, which gives one FileLinkSelected and a preview of it.
    ASSERT_EQ(files.count(), 1);
    Form.SelectLink(track);
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.last().at(0).toString(), QStringLiteral("ジョギング"));
    EXPECT_EQ(files.last().at(1).value<TLinkData *>(), track);
    // A track is no picture: the preview keeps the last one.
    EXPECT_EQ(Preview.LinkData(), track);
    EXPECT_FALSE(Preview.Image()->Picture().isNull());
    // A thing is no file link: FileLinkSelected stays at two, while the preview still takes the
    // thing.
    Form.SelectLink(thing);
    EXPECT_EQ(files.count(), 2);
    EXPECT_EQ(Preview.LinkData(), thing);

    TLinkDataList empty;
    // An empty list clears the form: LinksCleared is emitted once, and the preview holds neither a
    // link nor a picture.
    Form.SetLinkDataList(&empty);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(Preview.LinkData(), nullptr);
    EXPECT_TRUE(Preview.Image()->Picture().isNull());
}

TEST_F(TLinkFormTest, ALinkThatLeftTheActionIsShownNoLonger)
{
    TImageFileLink *picture = AddPicture("a.jpg", 40, 30);
    auto *thing = new TThingLink;
    Links.Add(thing);
    Form.SetLinkDataList(&Links);
    Form.SelectLink(thing);
    ASSERT_EQ(Preview.LinkData(), thing);
    // The thing list dialog takes a thing out of every action, then the diary frees it.
    Links.Remove(thing);
    // The thing is freed before the form hears of it, so the form must rebuild from the list
    // without touching the freed link.
    delete thing;
    // The message goes to the hub; delivering the hub's events makes it repost WM_LINKS_CHANGED to
    // both forms, and the second call delivers those.
    PostWindowMessage(&Hub, WM_LINKS_CHANGED);
    QCoreApplication::sendPostedEvents(&Hub);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Form.Model()->rowCount(), 1);
    // With the selected link gone, the remaining picture becomes the selection and the preview
    // follows it.
    EXPECT_EQ(Form.SelectedLinks(), QList<TLinkData *>{picture});
    EXPECT_EQ(Preview.LinkData(), picture);
}

TEST_F(TLinkFormTest, TheReportViewStartsNoRunAndTheIconViewStartsFromTheFirstLink)
{
    Info.SetViewStyle(vsReport);
    Form.SetLinkViewInfo(&Info);
    AddPicture("a.jpg", 40, 30);
    AddPicture("b.jpg", 40, 30);
    Form.SetLinkDataList(&Links);
    // In the report view, setting the list starts no run, so no thumbnail is drawn.
    EXPECT_FALSE(Form.IsThumbnailRunning());
    EXPECT_TRUE(Form.ThumbnailImage(0).isNull());

    Info.SetViewStyle(vsIcon);
    Form.SetLinkViewInfo(&Info);
    QSignalSpy done(&Form, &TLinkForm::ThumbnailsDone);
    // Back in the icon view, SetListView starts a run that draws the thumbnails from the first
    // link on; the spy exists before the run starts.
    Form.SetListView();
    ASSERT_TRUE(done.wait(30000));
    EXPECT_FALSE(Form.ThumbnailImage(0).isNull());
    EXPECT_FALSE(Form.ThumbnailImage(1).isNull());
}

TEST_F(TLinkFormTest, AutomaticThumbnailsMakeTheMissingViewFiles)
{
    TAppData appData(Dir.path() + QStringLiteral("/"), Dir.path() + QStringLiteral("/appdata/"));
    // With IsMakeThumbnail on, a run also writes view files into ThumbnailFolder.
    appData.IsMakeThumbnail = true;
    appData.ThumbnailFolder = Path("views");
    // TViewFileFolderScope makes views the folder in force for as long as folder lives.
    const TViewFileFolderScope folder(appData.ThumbnailFolder);
    Form.SetAppData(&appData);
    TImageFileLink *picture = AddPicture("a.jpg", 400, 200);
    // This view file name points at a file that was never written, so the run must make a new one.
    picture->SetViewFileName(Path("views/gone.jpg"));
    auto *track = AddFile<TGpsFileLink>(WriteShortGpx(Path("run.gpx")));
    auto *missing = AddFile<TImageFileLink>(Path("gone.jpg"));
    AddFile<TFileLink>(Path("notes.txt"));
    ShowAndWait();

    EXPECT_TRUE(QFileInfo(picture->ViewFileName()).isFile());
    // Worked numbers: 400 x 200 fitted into 96 x 72 gives a factor of 0.24 and a 96 x 48 view
    // file, without the white margin of the thumbnail.
    EXPECT_EQ(QImage(picture->ViewFileName()).size(), QSize(96, 48));
    EXPECT_TRUE(track->ViewFileName().endsWith(QStringLiteral(".gps")));
    EXPECT_TRUE(QFileInfo(track->ViewFileName()).isFile());
    EXPECT_TRUE(missing->ViewFileName().isEmpty());
    // There are two files, one for the picture and one for the track; the missing picture and the
    // plain text file get none.
    EXPECT_EQ(QDir(Path("views")).entryList(QDir::Files).size(), 2);
    // The form reports the new view file names with at least one WM_MODIFIED.
    EXPECT_GE(Hub.Count(WM_MODIFIED), 1);
    EXPECT_TRUE(IsNearColour(Form.ThumbnailImage(0).pixel(48, 36), Red));

    // A second run finds them and makes none.
    const QString made = picture->ViewFileName();
    QSignalSpy done(&Form, &TLinkForm::ThumbnailsDone);
    Form.SetListView();
    ASSERT_TRUE(done.wait(30000));
    EXPECT_EQ(picture->ViewFileName(), made);
    EXPECT_EQ(QDir(Path("views")).entryList(QDir::Files).size(), 2);
}

TEST_F(TLinkFormTest, ColumnWidthsComeFromAndGoToTheSettings)
{
    TAppData appData(Dir.path() + QStringLiteral("/"), Dir.path() + QStringLiteral("/appdata/"));
    // Before any app data is set, the widths are 130, 70 and 300.
    EXPECT_EQ(Form.ColumnWidths(), (QList<int>{130, 70, 300}));
    appData.ChildWindowInfo.LinkListTitle = 210;
    Form.SetAppData(&appData);
    // SetAppData takes the first column's width from LinkListTitle.
    EXPECT_EQ(Form.ColumnWidths(), (QList<int>{210, 70, 300}));
    // Resizing the third column writes its width back to LinkListNote and leaves the title width
    // as it was.
    Form.ReportView()->setColumnWidth(2, 123);
    EXPECT_EQ(appData.ChildWindowInfo.LinkListNote, 123);
    EXPECT_EQ(appData.ChildWindowInfo.LinkListTitle, 210);
}

TEST_F(TLinkFormTest, DoubleClickOpensTheFileWithTheDesktop)
{
    // The recorder takes over file URLs, so what the desktop would open is only recorded; its Open
    // slot is found by name.
    TOpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    Info.SetViewStyle(vsReport);
    Form.SetLinkViewInfo(&Info);
    // A name with a semicolon and spaces must reach the desktop as this one local path, unchanged.
    QFile notes(Path("notes; rm -rf x.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    AddFile<TFileLink>(notes.fileName());
    Form.SetLinkDataList(&Links);
    QTreeView *view = Form.ReportView();
    const QPoint at = view->visualRect(Form.Model()->index(0, 0)).center();
    // The single click selects the row before the double-click opens it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The handler is removed before the assertions, since a failed ASSERT would return from the
    // test with it still set.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.Urls.size(), 1);
    EXPECT_EQ(recorder.Urls.first().toLocalFile(), notes.fileName());

    // A thing goes to its dialog instead.
    auto *thing = new TThingLink;
    thing->SetName(QStringLiteral("カメラ"));
    Links.Add(thing);
    Form.SetLinkDataList(&Links);
    // The spy is made after the list is set again, so it counts only this double-click.
    QSignalSpy opened(&Form, &TLinkForm::ThingLinkOpened);
    const QPoint thingAt = view->visualRect(Form.Model()->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, thingAt);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, thingAt);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().at(0).value<TLinkData *>(), thing);
    // The thing opened no URL, so the recorder still holds only the text file.
    EXPECT_EQ(recorder.Urls.size(), 1);
}

// A photo's double-click opens it only when it is a picture the program shows; a diary may
// name any file as a photo, and that is reported instead. Other files open as before.
TEST_F(TLinkFormTest, DoubleClickOnAPhotoOpensOnlyAPicture)
{
    // The queued answers click the message boxes that the double-clicks bring up.
    TDialogAnswers answers;
    TOpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    Info.SetViewStyle(vsReport);
    Form.SetLinkViewInfo(&Info);
    TImageFileLink *photo = AddPicture("a.jpg", 40, 30);
    // A desktop entry linked as a photo; its name ends in .desktop, not in a picture's suffix.
    QFile script(Path("a.jpg.desktop"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("[Desktop Entry]\nExec=xterm\n");
    script.close();
    AddFile<TImageFileLink>(script.fileName());
    // A shell script given the name of a JPEG, so only its contents show that it is no picture.
    QFile disguised(Path("b.jpg"));
    ASSERT_TRUE(disguised.open(QIODevice::WriteOnly));
    disguised.write("#!/bin/sh\nrm -rf ~\n");
    disguised.close();
    AddFile<TImageFileLink>(disguised.fileName());
    Form.SetLinkDataList(&Links);
    QTreeView *view = Form.ReportView();
    const auto doubleClick = [&](int row) {
        const QPoint at = view->visualRect(Form.Model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Drain delivers what the double-click posted, so any message box has appeared and been
        // answered before the checks.
        Drain();
    };
    doubleClick(0);
    ASSERT_EQ(recorder.Urls.size(), 1);
    EXPECT_EQ(recorder.Urls.first().toLocalFile(), photo->FileName());
    // For each of the two links, one message box is answered with OK, no URL is recorded, and the
    // box's text carries the refusal.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        answers.Add(Click(QStringLiteral("OK")));
        doubleClick(row);
        answers.Verify();
        EXPECT_EQ(recorder.Urls.size(), 1);
        EXPECT_TRUE(answers.Texts.last().contains(QStringLiteral("画像ではないため開けません")))
            << answers.Texts.last().toStdString();
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(TLinkFormTest, ClosingTheWindowDuringARunWaitsForTheWorker)
{
    TAppData appData(Dir.path() + QStringLiteral("/"), Dir.path() + QStringLiteral("/appdata/"));
    appData.IsMakeThumbnail = true;
    appData.ThumbnailFolder = Path("views");
    // Forty links to one 3000 x 2000 picture make a run long enough to still be going when the
    // window closes 30 ms later.
    const QString big = WriteColourJpeg(Path("big.jpg"), 3000, 2000, Red);
    for (int i = 0; i < 40; ++i)
        AddFile<TImageFileLink>(big);
    {
        // A form of its own, destroyed at the closing brace while its worker runs.
        TLinkForm form;
        form.SetLinkViewInfo(&Info);
        form.SetAppData(&appData);
        form.SetMessageTarget(&Hub);
        form.show();
        form.SetLinkDataList(&Links);
        ASSERT_TRUE(TThumbnailThread::IsRunning());
        QTest::qWait(30);
    }
    // Destroying the form waited for the worker, so no run is left.
    EXPECT_FALSE(TThumbnailThread::IsRunning());
    // Every view file left in the folder is named by its link; the rest went with the window.
    int named = 0;
    // Counts the links that keep a view file name; every link here is an image file link, so the
    // cast holds.
    for (TLinkData *link : Links)
        if (!static_cast<TImageFileLink *>(link)->ViewFileName().isEmpty())
            ++named;
    EXPECT_EQ(QDir(Path("views")).entryList(QDir::Files).size(), named);
}
