/*
 * Checks the link model: how file, image, GPS, thing and person links report their title, note,
 * type and GUID code, how Assign copies fields between link classes, and how TLinkDataList edits,
 * indexes and sorts the pointers it holds. The lists never copy links, only pointers, so the tests
 * keep links on the stack or in owning containers, and a list deletes them only through FreeItems.
 * Each view-file test first sets a folder with TViewFileFolderScope. Only files that
 * MakeUniqueFileName made inside that folder count as the program's and may be deleted; any other
 * view file name is only cleared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "media/file_utils.h"
#include "model/link_path.h"
#include "model/act_data.h"
#include "model/diary.h"
#include "model/errors.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {
// Creates or truncates a one-byte file so that later existence checks have something to find.
// ASSERT_TRUE returns from this void helper, so a failed open stops only the helper and the
// calling test carries on.
void WriteFile(const QString &name)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}
}

// Each link class builds its title and note from its own fields, and its type from its class
// alone.
TEST(LinkData, TitleNoteTypeAndCode)
{
    TFileLink file;
    file.SetFileName(QStringLiteral("/home/u/photos/a.jpg"));
    TFileLink rootFile;
    rootFile.SetFileName(QStringLiteral("/a.jpg"));
    TFileLink bareFile;
    bareFile.SetFileName(QStringLiteral("a.jpg"));
    TThingLink thing;
    thing.SetName(QStringLiteral("自転車"));
    TPersonLink person;
    person.SetLastName(QStringLiteral("山田"));
    person.SetFirstName(QStringLiteral("太郎"));
    person.SetName(QStringLiteral("ignored"));
    TLinkData plain;

    // A file link splits its path into the name (title) and the folder (note), so "/a.jpg" gets
    // the note "/" and a bare "a.jpg" gets an empty note. A person's title joins last and first
    // name with no space and does not use the Name set on it.
    struct Case { const TLinkData *link; QString title; QString note; TLinkType type; };
    const Case cases[] = {
        {&file, QStringLiteral("a.jpg"), QStringLiteral("/home/u/photos"), ltFile},
        {&rootFile, QStringLiteral("a.jpg"), QStringLiteral("/"), ltFile},
        {&bareFile, QStringLiteral("a.jpg"), QString(), ltFile},
        {&thing, QStringLiteral("自転車"), QString(), ltThing},
        {&person, QStringLiteral("山田太郎"), QString(), ltPerson},
        {&plain, QString(), QString(), ltElse},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.link->Title(), c.title);
        EXPECT_EQ(c.link->Note(), c.note) << c.title.toStdString();
        EXPECT_EQ(c.link->LinkType(), c.type) << c.title.toStdString();
    }
    // A person link is also a thing link, which is why the next test can Assign a person into a
    // thing.
    EXPECT_NE(dynamic_cast<const TThingLink *>(static_cast<const TLinkData *>(&person)), nullptr);
    EXPECT_TRUE(plain.FindData().isEmpty());
    // FindData of a coded link is its code; a base link has no code and gives an empty string.
    EXPECT_EQ(person.FindData(), person.GuidCode());
    EXPECT_EQ(LinkTypeNames[ltElse], QStringLiteral("その他"));
    EXPECT_EQ(LinkTypeNames[ltPerson], QStringLiteral("人"));

    // Codes are upper-case hex in braces, grouped 8-4-4-4-12. Every new link and every NewCode
    // call gets a fresh one, so two of them never compare equal here.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(file.GuidCode()).hasMatch()) << file.GuidCode().toStdString();
    EXPECT_NE(file.GuidCode(), thing.GuidCode());
    EXPECT_TRUE(guid.match(TGuidLink::NewCode()).hasMatch());
    EXPECT_NE(TGuidLink::NewCode(), TGuidLink::NewCode());
    // A link whose creator sets the code at once starts without one.
    EXPECT_TRUE(TPersonLink(TGuidLink::TNoCode()).GuidCode().isEmpty());
    // An image link takes the same TNoCode tag through its own constructor.
    EXPECT_TRUE(TImageFileLink(TGuidLink::TNoCode()).GuidCode().isEmpty());
}

// Assign copies the fields the target's class shares with the source's class and leaves the
// target's other fields alone.
TEST(LinkData, AssignCopiesFieldsOfMatchingClassesOnly)
{
    TImageFileLink image;
    image.SetFileName(QStringLiteral("/p/a.jpg"));
    image.SetViewFileName(QStringLiteral("/t/A.jpg"));
    image.SetRotateAngle(90);
    image.SetTempDate(5);

    // Within one class the code is copied too, so copy and original share one code. TempDate is
    // the DateSort key and stays 0.
    TImageFileLink copy;
    copy.Assign(&image);
    EXPECT_EQ(copy.GuidCode(), image.GuidCode());
    EXPECT_EQ(copy.FileName(), image.FileName());
    EXPECT_EQ(copy.ViewFileName(), image.ViewFileName());
    EXPECT_EQ(copy.RotateAngle(), 90);
    EXPECT_EQ(copy.TempDate(), 0) << "TempDate is never copied";

    // A GPS link takes the file fields of a picture link but keeps its own range.
    TGpsFileLink gps;
    // The range is set before Assign so that the checks below show Assign leaves alone the fields
    // the source class lacks.
    gps.SetStartPos(1.5);
    gps.SetEndPos(2.5);
    gps.Assign(&image);
    EXPECT_EQ(gps.FileName(), image.FileName());
    EXPECT_EQ(gps.ViewFileName(), image.ViewFileName());
    EXPECT_EQ(gps.StartPos(), 1.5);
    EXPECT_EQ(gps.EndPos(), 2.5);

    TPersonLink person;
    person.SetName(QStringLiteral("n"));
    person.SetLastName(QStringLiteral("l"));
    person.SetCompanyMailAddress2(QStringLiteral("m2"));
    person.SetCompanyLatitude(35.25L);
    person.SetPhotoRotate(270);
    person.Memo() << QStringLiteral("a") << QStringLiteral("b");
    // Every person field set above reaches the copy, including the long-double latitude and the
    // photo rotation.
    TPersonLink personCopy;
    personCopy.Assign(&person);
    EXPECT_EQ(personCopy.LastName(), QStringLiteral("l"));
    EXPECT_EQ(personCopy.CompanyMailAddress2(), QStringLiteral("m2"));
    EXPECT_EQ(personCopy.CompanyLatitude(), 35.25L);
    EXPECT_EQ(personCopy.Memo(), person.Memo());
    EXPECT_EQ(personCopy.PhotoRotate(), 270);
    // Appending to the copy's memo leaves the source with two lines, so each link keeps its own
    // memo list after Assign.
    personCopy.Memo().append(QStringLiteral("c"));
    EXPECT_EQ(person.Memo().size(), 2) << "the memo is the copy's own";

    // A thing takes the thing fields of a person.
    TThingLink thing;
    // Assigning into the parent class takes the thing part of the person, its code included.
    thing.Assign(&person);
    EXPECT_EQ(thing.Name(), QStringLiteral("n"));
    EXPECT_EQ(thing.GuidCode(), person.GuidCode());
}

// Only view files are removed. The photo they show stays, and each link's view name is cleared
// even when its file was already gone.
TEST(LinkData, DeleteViewFileRemovesOnlyTheViewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the view-file folder at the temporary directory for this scope, so the names
    // MakeUniqueFileName gives there count as the program's own.
    const TViewFileFolderScope folder(dir.path());
    const QString photo = dir.filePath(QStringLiteral("a.jpg"));
    const QString view = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    const QString thingView = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    WriteFile(photo);
    WriteFile(view);
    WriteFile(thingView);

    TImageFileLink image;
    image.SetFileName(photo);
    image.SetViewFileName(view);
    TPersonLink person;
    person.SetPhotoFileName(photo);
    person.SetViewFileName(thingView);
    TFileLink plainFile;
    plainFile.SetFileName(photo);
    TGpsFileLink gone;
    // This GPS link names a view file that does not exist. Deleting must still clear the name
    // without failing.
    gone.SetViewFileName(dir.filePath(QStringLiteral("missing.gps")));

    // The list holds pointers to stack links and is never asked to free them.
    TLinkDataList list;
    for (TLinkData *l : std::vector<TLinkData *>{&image, &person, &plainFile, &gone})
        list.Add(l);
    list.DeleteViewFiles();

    EXPECT_FALSE(QFile::exists(view));
    EXPECT_FALSE(QFile::exists(thingView));
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_TRUE(image.ViewFileName().isEmpty());
    EXPECT_TRUE(person.ViewFileName().isEmpty());
    EXPECT_TRUE(gone.ViewFileName().isEmpty());
    EXPECT_EQ(image.FileName(), photo);
    // A plain file link has no view file, so there is nothing to delete and the call reports
    // false.
    EXPECT_FALSE(DeleteLinkViewFile(&plainFile));
}

// FindLinkData answers only after SetFindList has built an index. It matches codes in any letter
// case, and it finds nothing again after ClearFindList.
TEST(LinkDataList, FindLinkDataIgnoresCase)
{
    std::vector<std::unique_ptr<TThingLink>> owned;
    TLinkDataList list;
    for (int i = 0; i < 7; ++i) {
        owned.push_back(std::make_unique<TThingLink>());
        list.Add(owned.back().get());
    }
    // Without an index nothing is found, even a code that is in the list.
    EXPECT_EQ(list.FindLinkData(owned[3]->GuidCode()), nullptr) << "no index built yet";
    list.SetFindList();
    for (const auto &link : owned) {
        EXPECT_EQ(list.FindLinkData(link->GuidCode().toLower()), link.get());
        EXPECT_EQ(list.FindLinkData(link->GuidCode()), link.get());
    }
    // A code that no link has and an empty string both find nothing.
    EXPECT_EQ(list.FindLinkData(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), nullptr);
    EXPECT_EQ(list.FindLinkData(QString()), nullptr);
    list.ClearFindList();
    EXPECT_EQ(list.FindLinkData(owned[0]->GuidCode()), nullptr);
}

// CopyList replaces the target's contents with the source's pointers. The b that copy already held
// is not kept twice, and a change made through either list reaches the same link.
TEST(LinkDataList, CopyListSharesLinks)
{
    TFileLink a, b;
    TLinkDataList source;
    source.Add(&a);
    source.Add(&b);
    TLinkDataList copy;
    copy.Add(&b);
    copy.CopyList(source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[0], &a);
    EXPECT_EQ(copy[1], &b);
    static_cast<TFileLink *>(copy[0])->SetFileName(QStringLiteral("/x/changed.txt"));
    EXPECT_EQ(static_cast<TFileLink *>(source[0])->FileName(), QStringLiteral("/x/changed.txt"));
    // Removing a pointer from the copy leaves the source's two entries in place.
    copy.Remove(&a);
    EXPECT_EQ(source.Count(), 2);
    EXPECT_EQ(copy.Count(), 1);
}

// Trace: Add a, b, a and then Insert(1, c) gives a, c, b, a. Remove(a) returns index 0 and leaves
// c, b, a. The second Remove finds a at 2 and leaves c, b. A third finds none and returns -1.
TEST(LinkDataList, EditingAndBounds)
{
    TFileLink a, b, c;
    TLinkDataList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Insert(1, &c);
    EXPECT_EQ(list.IndexOf(&c), 1);
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_EQ(list.IndexOf(&a), 2) << "only the first occurrence goes";
    EXPECT_EQ(list.Remove(&a), 2);
    EXPECT_EQ(list.Remove(&a), -1);
    // Put replaces in place, leaving a, b. Index 2 is past the end for Get. Insert accepts up to
    // Count (2) and throws at 3.
    list.Put(0, &a);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_THROW(list.Get(2), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
    EXPECT_THROW(list.Insert(3, &a), EListError);
    EXPECT_THROW(list.Delete(5), EListError);

    // FreeItems deletes the links that were created with new and empties the list, even while a
    // find index exists.
    TLinkDataList owner;
    owner.Add(new TThingLink);
    owner.Add(new TPersonLink);
    owner.SetFindList();
    owner.FreeItems();
    EXPECT_EQ(owner.Count(), 0);
}

// DateSort orders the file links by TempDate, and the other links keep their slots.
TEST(LinkDataList, DateSortOrdersFileLinksAroundOthers)
{
    TFileLink f1, f2, f3;
    f1.SetTempDate(3);
    f2.SetTempDate(1);
    f3.SetTempDate(2);
    TThingLink t1, t2;
    TLinkDataList list;
    for (TLinkData *l : std::vector<TLinkData *>{&f1, &t1, &f2, &t2, &f3})
        list.Add(l);
    list.DateSort();
    // From f1(3), t1, f2(1), t2, f3(2), the things stay at indexes 1 and 3, and the file links
    // fill 0, 2 and 4 in date order 1, 2, 3.
    const std::vector<TLinkData *> expected{&f2, &t1, &f3, &t2, &f1};
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list[i], expected[i]) << i;
}

TEST(LinkData, CreateFileLinkChoosesTheClass)
{
    struct Case { const char *name; TLinkType type; bool image; bool gps; };
    // CreateFileLink picks a class from the last extension in any letter case: kml and NMEA give
    // GPS links, PNG and jpg give image links, and txt or no extension give a plain file link.
    // Every one reports ltFile.
    const Case cases[] = {
        {"/t/route.kml", ltFile, false, true},
        {"/t/LOG.NMEA", ltFile, false, true},
        {"/t/pic.PNG", ltFile, true, false},
        {"/t/pic.missing.jpg", ltFile, true, false},
        {"/t/notes.txt", ltFile, false, false},
        {"/t/noext", ltFile, false, false},
    };
    QStringList codes;
    for (const Case &c : cases) {
        // The caller owns the returned link, hence the unique_ptr.
        std::unique_ptr<TFileLink> link(CreateFileLink(QString::fromUtf8(c.name)));
        EXPECT_EQ(link->FileName(), QString::fromUtf8(c.name));
        EXPECT_EQ(link->LinkType(), c.type);
        auto image = dynamic_cast<TImageFileLink *>(link.get());
        EXPECT_EQ(image != nullptr, c.image) << c.name;
        EXPECT_EQ(dynamic_cast<TGpsFileLink *>(link.get()) != nullptr, c.gps) << c.name;
        if (image) {
            // A new image link starts with no rotation.
            EXPECT_EQ(image->RotateAngle(), 0) << c.name;
        }
        // Every created link gets a code that no earlier one in the loop had.
        EXPECT_FALSE(codes.contains(link->GuidCode()));
        codes << link->GuidCode();
    }
}

// TActData::Assign gives the copy its own list holding the same link pointers. Delete on an action
// removes the view files of its links, but keeps the linked files, the links themselves and their
// other fields, and clears each view name.
TEST(LinkData, ActionsShareLinksAndDeleteOnlyViewFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TViewFileFolderScope folder(dir.path());
    const QString photo = dir.filePath(QStringLiteral("a.jpg"));
    const QString track = dir.filePath(QStringLiteral("t.gpx"));
    const QString photoView = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    const QString trackView = MakeUniqueFileName(dir.path(), QStringLiteral(".gps"));
    const QString thingView = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    for (const QString &f : {photo, track, photoView, trackView, thingView})
        WriteFile(f);

    // The casts below rely on CreateFileLink making an image link for .jpg and a GPS link for
    // .gpx.
    std::unique_ptr<TFileLink> image(CreateFileLink(photo)), gps(CreateFileLink(track));
    static_cast<TImageFileLink *>(image.get())->SetViewFileName(photoView);
    static_cast<TGpsFileLink *>(gps.get())->SetViewFileName(trackView);
    TThingLink thing;
    thing.SetPhotoFileName(photo);
    thing.SetViewFileName(thingView);

    TActData action;
    for (TLinkData *l : std::vector<TLinkData *>{image.get(), &thing, gps.get()})
        action.LinkDataList()->Add(l);
    TActData copy;
    copy.Assign(action);
    ASSERT_EQ(copy.LinkDataList()->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.LinkDataList()->Get(i), action.LinkDataList()->Get(i));
    // Removing a link from the copy's list leaves the original action's list at three.
    copy.LinkDataList()->Remove(&thing);
    EXPECT_EQ(action.LinkDataList()->Count(), 3) << "the copy's list is its own";

    action.Delete();
    for (const QString &f : {photoView, trackView, thingView})
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_TRUE(QFile::exists(track));
    // Delete touches only files; the action's list still holds all three links.
    EXPECT_EQ(action.LinkDataList()->Count(), 3) << "the links stay";
    EXPECT_TRUE(thing.ViewFileName().isEmpty());
    EXPECT_EQ(thing.PhotoFileName(), photo);
}

// A diary written elsewhere or edited by hand may name any file as a view file. Only files the
// program made, in its thumbnail folder, are ever deleted; every other name is only forgotten.
TEST(LinkData, HostileViewFileNamesAreForgottenNeverDeleted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString thumbs = dir.filePath(QStringLiteral("Thumbnail"));
    const QString other = dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(thumbs));
    ASSERT_TRUE(QDir().mkpath(other));
    // The thumbnail folder is a subfolder here, so its parent and its sibling are outside it.
    const TViewFileFolderScope folder(thumbs);

    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    const QString outside = dir.filePath(QStringLiteral("notes.txt"));
    const QString hexOutside = MakeUniqueFileName(other, QStringLiteral(".jpg"));
    const QString target = dir.filePath(QStringLiteral("target.jpg"));
    // This name sits in the right folder and has the maker's form, but it is a symbolic link to a
    // file outside.
    const QString symlink = MakeUniqueFileName(thumbs, QStringLiteral(".jpg"));
    // This name sits in the right folder but has a form the makers never produce.
    const QString wrongName = thumbs + QStringLiteral("/mine.jpg");
    for (const QString &f : {photo, outside, hexOutside, target, wrongName})
        WriteFile(f);
    ASSERT_TRUE(QFile::link(target, symlink));

    struct TCase
    {
        const char *What;
        QString ViewFile;
        QString Kept;  // the file that must survive
    };
    const QString hexName = QFileInfo(hexOutside).fileName();
    // Each case gives a view name and the file that must outlive deleting it. The "../other" case
    // and the relative name both reach the maker-named file in the other folder.
    const QList<TCase> cases = {
        {"a file outside the folder", outside, outside},
        {"the photo itself", photo, photo},
        {"a maker's name reached through .. into another folder",
         thumbs + QStringLiteral("/../other/") + hexName, hexOutside},
        {"a maker's name in another folder", hexOutside, hexOutside},
        {"a symbolic link in the folder pointing outside", symlink, target},
        {"a name the makers never give, in the folder", wrongName, wrongName},
        {"a relative name", hexName, hexOutside},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        // Every case fails the ownership check. Deleting then only drops the name, for image links
        // and thing links alike.
        EXPECT_FALSE(IsOwnViewFile(c.ViewFile));
        TImageFileLink image;
        image.SetFileName(photo);
        image.SetViewFileName(c.ViewFile);
        TThingLink thing;
        thing.SetPhotoFileName(photo);
        thing.SetViewFileName(c.ViewFile);
        image.DeleteViewFile();
        thing.DeleteViewFile();
        EXPECT_TRUE(QFile::exists(c.Kept));
        EXPECT_TRUE(image.ViewFileName().isEmpty()) << "the name is dropped from the link";
        EXPECT_TRUE(thing.ViewFileName().isEmpty());
    }
    // Deleting did not remove even the symbolic link, though it sits in the thumbnail folder.
    EXPECT_TRUE(QFileInfo(symlink).isSymLink()) << "not even the link itself is the program's to delete";
    EXPECT_TRUE(QFile::exists(photo));

    // Without a thumbnail folder nothing at all is the program's.
    const QString own = MakeUniqueFileName(thumbs, QStringLiteral(".jpg"));
    // A file made by the maker in the folder is the program's own.
    WriteFile(own);
    EXPECT_TRUE(IsOwnViewFile(own));
    // A path that leads through sub/.. back into the folder still counts as the program's.
    EXPECT_TRUE(IsOwnViewFile(thumbs + QStringLiteral("/sub/../") + QFileInfo(own).fileName()));
    {
        // While this inner scope sets an empty folder, not even that file counts as the program's.
        const TViewFileFolderScope none{QString()};
        EXPECT_FALSE(IsOwnViewFile(own));
    }
}

// Deleting an action deletes the view files of its links only when no other action still
// uses them: actions copied from one another share links, and a hand-edited diary may give two
// links one view file.
TEST(LinkData, DeletingActionsKeepsViewFilesOtherActionsUse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TViewFileFolderScope folder(dir.path());
    const QString shared = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    const QString sameName = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    const QString alone = MakeUniqueFileName(dir.path(), QStringLiteral(".jpg"));
    for (const QString &f : {shared, sameName, alone})
        WriteFile(f);

    // Links made by the helper below go into the diary's file list, and actions are added per day.
    Diary diary;
    auto link = [&](const QString &view) {
        auto *image = new TImageFileLink;
        image->SetFileName(dir.filePath(QStringLiteral("p.jpg")));
        image->SetViewFileName(view);
        diary.FileList().Add(image);
        return image;
    };
    TImageFileLink *sharedLink = link(shared);
    TImageFileLink *firstOfTwo = link(sameName);
    TImageFileLink *secondOfTwo = link(sameName);
    TImageFileLink *aloneLink = link(alone);

    TDayData *day1 = diary.FindOrAddDay(At(2024, 5, 1));
    TDayData *day2 = diary.FindOrAddDay(At(2024, 5, 2));
    auto act = [&](TDayData *day, QList<TLinkData *> links) {
        auto *a = new TActData;
        for (TLinkData *l : links)
            a->LinkDataList()->Add(l);
        diary.AddAction(day, a);
        return a;
    };
    // The leaving action uses a link shared with staying, one of two links naming the same view
    // file, and a link used nowhere else.
    TActData *leaving = act(day1, {sharedLink, firstOfTwo, aloneLink});
    TActData *staying = act(day2, {sharedLink, secondOfTwo});

    // Only the view file of the link used nowhere else is deleted.
    diary.DeleteActions(day1, {leaving});
    EXPECT_EQ(day1->ActDataList()->Count(), 0);
    EXPECT_TRUE(QFile::exists(shared)) << "the other action links the same link";
    EXPECT_TRUE(QFile::exists(sameName)) << "another link names the same view file";
    EXPECT_FALSE(QFile::exists(alone));
    // The shared link keeps its view name because its file was kept.
    EXPECT_EQ(sharedLink->ViewFileName(), shared);

    // With the last action that uses them, they go.
    diary.DeleteDay(day2);
    // Deleting the day takes its action with it. That action was the last user of both names, so
    // both files go.
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_FALSE(QFile::exists(sameName));
    (void)staying;
}
