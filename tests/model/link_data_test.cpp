#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "model/act_data.h"
#include "model/errors.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {
void WriteFile(const QString &name)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}
}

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
    EXPECT_NE(dynamic_cast<const TThingLink *>(static_cast<const TLinkData *>(&person)), nullptr);
    EXPECT_TRUE(plain.FindData().isEmpty());
    EXPECT_EQ(person.FindData(), person.GuidCode());
    EXPECT_EQ(LinkTypeNames[ltElse], QStringLiteral("その他"));
    EXPECT_EQ(LinkTypeNames[ltPerson], QStringLiteral("人"));

    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(file.GuidCode()).hasMatch()) << file.GuidCode().toStdString();
    EXPECT_NE(file.GuidCode(), thing.GuidCode());
}

TEST(LinkData, AssignCopiesFieldsOfMatchingClassesOnly)
{
    TImageFileLink image;
    image.SetFileName(QStringLiteral("/p/a.jpg"));
    image.SetViewFileName(QStringLiteral("/t/A.jpg"));
    image.SetRotateAngle(90);
    image.SetTempDate(5);

    TImageFileLink copy;
    copy.Assign(&image);
    EXPECT_EQ(copy.GuidCode(), image.GuidCode());
    EXPECT_EQ(copy.FileName(), image.FileName());
    EXPECT_EQ(copy.ViewFileName(), image.ViewFileName());
    EXPECT_EQ(copy.RotateAngle(), 90);
    EXPECT_EQ(copy.TempDate(), 0) << "TempDate is never copied";

    // A GPS link takes the file fields of a picture link but keeps its own range.
    TGpsFileLink gps;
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
    TPersonLink personCopy;
    personCopy.Assign(&person);
    EXPECT_EQ(personCopy.LastName(), QStringLiteral("l"));
    EXPECT_EQ(personCopy.CompanyMailAddress2(), QStringLiteral("m2"));
    EXPECT_EQ(personCopy.CompanyLatitude(), 35.25L);
    EXPECT_EQ(personCopy.Memo(), person.Memo());
    EXPECT_EQ(personCopy.PhotoRotate(), 270);
    personCopy.Memo().append(QStringLiteral("c"));
    EXPECT_EQ(person.Memo().size(), 2) << "the memo is the copy's own";

    // A thing takes the thing fields of a person.
    TThingLink thing;
    thing.Assign(&person);
    EXPECT_EQ(thing.Name(), QStringLiteral("n"));
    EXPECT_EQ(thing.GuidCode(), person.GuidCode());
}

TEST(LinkData, DeleteViewFileRemovesOnlyTheViewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo = dir.filePath(QStringLiteral("a.jpg"));
    const QString view = dir.filePath(QStringLiteral("V.jpg"));
    const QString thingView = dir.filePath(QStringLiteral("T.jpg"));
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
    gone.SetViewFileName(dir.filePath(QStringLiteral("missing.gps")));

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
    EXPECT_FALSE(DeleteLinkViewFile(&plainFile));
}

TEST(LinkDataList, FindLinkDataIgnoresCase)
{
    std::vector<std::unique_ptr<TThingLink>> owned;
    TLinkDataList list;
    for (int i = 0; i < 7; ++i) {
        owned.push_back(std::make_unique<TThingLink>());
        list.Add(owned.back().get());
    }
    EXPECT_EQ(list.FindLinkData(owned[3]->GuidCode()), nullptr) << "no index built yet";
    list.SetFindList();
    for (const auto &link : owned) {
        EXPECT_EQ(list.FindLinkData(link->GuidCode().toLower()), link.get());
        EXPECT_EQ(list.FindLinkData(link->GuidCode()), link.get());
    }
    EXPECT_EQ(list.FindLinkData(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), nullptr);
    EXPECT_EQ(list.FindLinkData(QString()), nullptr);
    list.ClearFindList();
    EXPECT_EQ(list.FindLinkData(owned[0]->GuidCode()), nullptr);
}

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
    copy.Remove(&a);
    EXPECT_EQ(source.Count(), 2);
    EXPECT_EQ(copy.Count(), 1);
}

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
    list.Put(0, &a);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_THROW(list.Get(2), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
    EXPECT_THROW(list.Insert(3, &a), EListError);
    EXPECT_THROW(list.Delete(5), EListError);

    TLinkDataList owner;
    owner.Add(new TThingLink);
    owner.Add(new TPersonLink);
    owner.SetFindList();
    owner.FreeItems();
    EXPECT_EQ(owner.Count(), 0);
}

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
    const std::vector<TLinkData *> expected{&f2, &t1, &f3, &t2, &f1};
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list[i], expected[i]) << i;
}

TEST(LinkData, CreateFileLinkChoosesTheClass)
{
    struct Case { const char *name; TLinkType type; bool image; bool gps; };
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
        std::unique_ptr<TFileLink> link(CreateFileLink(QString::fromUtf8(c.name)));
        EXPECT_EQ(link->FileName(), QString::fromUtf8(c.name));
        EXPECT_EQ(link->LinkType(), c.type);
        auto image = dynamic_cast<TImageFileLink *>(link.get());
        EXPECT_EQ(image != nullptr, c.image) << c.name;
        EXPECT_EQ(dynamic_cast<TGpsFileLink *>(link.get()) != nullptr, c.gps) << c.name;
        if (image) {
            EXPECT_EQ(image->RotateAngle(), 0) << c.name;
        }
        EXPECT_FALSE(codes.contains(link->GuidCode()));
        codes << link->GuidCode();
    }
}

TEST(LinkData, ActionsShareLinksAndDeleteOnlyViewFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo = dir.filePath(QStringLiteral("a.jpg"));
    const QString track = dir.filePath(QStringLiteral("t.gpx"));
    const QString photoView = dir.filePath(QStringLiteral("P.jpg"));
    const QString trackView = dir.filePath(QStringLiteral("T.gps"));
    const QString thingView = dir.filePath(QStringLiteral("S.jpg"));
    for (const QString &f : {photo, track, photoView, trackView, thingView})
        WriteFile(f);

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
    copy.LinkDataList()->Remove(&thing);
    EXPECT_EQ(action.LinkDataList()->Count(), 3) << "the copy's list is its own";

    action.Delete();
    for (const QString &f : {photoView, trackView, thingView})
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_TRUE(QFile::exists(track));
    EXPECT_EQ(action.LinkDataList()->Count(), 3) << "the links stay";
    EXPECT_TRUE(thing.ViewFileName().isEmpty());
    EXPECT_EQ(thing.PhotoFileName(), photo);
}
