// A diary written elsewhere, or edited by hand, names its links' view files ("縮小") itself. Every
// command that deletes or remakes view files must leave alone whatever such a name leads to: a
// file outside the thumbnail folder, the photo itself, a path that climbs out with "..", and a
// symbolic link in the thumbnail folder pointing outside. Such names are dropped from the links
// and the view files are made anew in the thumbnail folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>

#include "file/diary_io.h"
#include "media/file_register.h"
#include "media/file_utils.h"
#include "model/link_path.h"
#include "media/link_tools.h"
#include "media/view_file.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {

class THostileViewFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Thumbs = Dir.filePath(QStringLiteral("Thumbnail"));
        const QString other = Dir.filePath(QStringLiteral("other"));
        ASSERT_TRUE(QDir().mkpath(Thumbs));
        ASSERT_TRUE(QDir().mkpath(other));
        Photo = Dir.filePath(QStringLiteral("photo.jpg"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(QImageWriter(Photo, "jpeg").write(image));
        Track = Dir.filePath(QStringLiteral("track.gpx"));
        WriteBytes(Track, "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                          "<trk><trkseg><trkpt lat=\"35.1\" lon=\"139.1\"><time>2024-05-12T00:00:00Z</time></trkpt>"
                          "<trkpt lat=\"35.2\" lon=\"139.2\"><time>2024-05-12T00:01:00Z</time></trkpt></trkseg></trk></gpx>");
        Outside = Dir.filePath(QStringLiteral("notes.txt"));
        WriteBytes(Outside, "mine");
        // A name in the makers' form, in another folder, reached through "..".
        Climbed = MakeUniqueFileName(other, QStringLiteral(".jpg"));
        WriteBytes(Climbed, "other");
        Target = Dir.filePath(QStringLiteral("target.jpg"));
        WriteBytes(Target, "target");
        Symlink = MakeUniqueFileName(Thumbs, QStringLiteral(".jpg"));
        ASSERT_TRUE(QFile::link(Target, Symlink));
        Kept = {Photo, Track, Outside, Climbed, Target, Symlink};

        const QString climbing = Thumbs + QStringLiteral("/../other/") + QFileInfo(Climbed).fileName();
        // Four picture links, one track and one thing, each naming a file that is not the
        // program's as its view file; each in an action of its own, and all in one more.
        const QStringList names = {Outside, Photo, climbing, Symlink};
        QByteArray files, actions, all;
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray code = "{A" + QByteArray::number(i) + "}";
            files += "<ファイル 種類=\"Image\" 回転=\"0\" 縮小=\"" + Xml(names[i]) + "\" ファイル名=\"" + Xml(Photo) +
                     "\" コード=\"" + code + "\"/>";
            actions += Action("<ファイル コード=\"" + code + "\"/>");
            all += "<ファイル コード=\"" + code + "\"/>";
        }
        files += "<ファイル 種類=\"GPS\" 縮小=\"" + Xml(Track) + "\" 開始=\"0\" 終了=\"0\" ファイル名=\"" + Xml(Track) +
                 "\" コード=\"{G}\"/>";
        actions += Action("<ファイル コード=\"{G}\"/>");
        all += "<ファイル コード=\"{G}\"/><物 コード=\"{T}\"/>";
        const QByteArray things = "<物 名称=\"t\" コード=\"{T}\" カテゴリ=\"\" 写真ファイル名=\"" + Xml(Photo) + "\" 縮小=\"" +
                                  Xml(Photo) + "\" 写真回転=\"0\" メモ=\"\"/>";
        actions += Action("<物 コード=\"{T}\"/>") + Action(all);
        DiaryFile = Dir.filePath(QStringLiteral("hostile.nvk"));
        WriteBytes(DiaryFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nuvik Ver=\"0.1\"><ファイルリスト>" + files +
                                  "</ファイルリスト><物リスト>" + things + "</物リスト><日リスト><日データ 日付=\"45424\" "
                                  "天気=\"\" メモ=\"\">" + actions + "</日データ></日リスト></nuvik>");
    }

    static QByteArray Xml(const QString &text) { return text.toHtmlEscaped().toUtf8(); }
    static QByteArray Action(const QByteArray &links)
    {
        return "<行動 カテゴリ=\"0\" ユーザーカテゴリ=\"u\" タイトル=\"a\" タグ=\"\" メモ=\"\" 天気=\"\" 気温=\"0\" 風向=\"255\" "
               "風速=\"0\"><記録 種類=\"1\" データ=\"1\" 時刻=\"0\"/><リンク>" + links + "</リンク></行動>";
    }

    // Every file a hostile name leads to, and the symbolic link itself, is still there.
    void ExpectAllInPlace()
    {
        for (const QString &f : Kept)
            EXPECT_TRUE(QFileInfo(f).isSymLink() || QFile::exists(f)) << f.toStdString();
        EXPECT_TRUE(QFileInfo(Symlink).isSymLink());
        EXPECT_EQ(ReadBytes(Outside), QByteArray("mine"));
        EXPECT_EQ(ReadBytes(Target), QByteArray("target"));
    }
    // The links with a view file name that remain name the program's own files only.
    static void ExpectOnlyOwnNames(const Diary &diary)
    {
        for (const TLinkDataList *list : {&diary.FileList(), &diary.ThingList()})
            for (const TLinkData *link : *list) {
                QString name;
                if (auto view = dynamic_cast<const TViewFileLink *>(link))
                    name = view->ViewFileName();
                else if (auto thing = dynamic_cast<const TThingLink *>(link))
                    name = thing->ViewFileName();
                EXPECT_TRUE(name.isEmpty() || IsOwnViewFile(name)) << name.toStdString();
            }
    }

    QTemporaryDir Dir;
    QString Thumbs, Photo, Track, Outside, Climbed, Target, Symlink, DiaryFile;
    QStringList Kept;
};

TEST_F(THostileViewFiles, EveryCommandThatDeletesOrRemakesViewFilesLeavesThemInPlace)
{
    const TViewFileFolderScope folder(Thumbs);
    const auto acts = [](Diary &d) {
        QList<TActData *> list;
        for (TActData *a : *d.DayDataList()[0]->ActDataList())
            list << a;
        return list;
    };
    const struct
    {
        const char *What;
        std::function<void(Diary &)> Run;
        bool Remakes;  // the links name new view files in the thumbnail folder afterwards
    } commands[] = {
        {"deleting all view files", [](Diary &d) { DeleteAllViewFiles(d.DayDataList()); }, false},
        {"making all view files",
         [this](Diary &d) { MakeAllViewFiles(d.DayDataList(), 96, 72, Thumbs); }, true},
        {"making each view file again",
         [this](Diary &d) {
             for (TLinkData *link : ViewFileSourceLinks(d.DayDataList())) {
                 MakeImageViewFile(link, 96, 72, Thumbs);
                 MakeGpsViewFile(link, Thumbs);
             }
         },
         true},
        {"making the view files of registered actions",
         [this, acts](Diary &d) {
             TRegisterSummary summary;
             summary.ChangedActions = acts(d);
             MakeRegisteredViewFiles(summary, 96, 72, Thumbs);
         },
         true},
        {"deleting the actions", [acts](Diary &d) { d.DeleteActions(d.DayDataList()[0], acts(d)); }, false},
        {"deleting the day", [](Diary &d) { d.DeleteDay(d.DayDataList()[0]); }, false},
        {"an action's own clean-up", [acts](Diary &d) { acts(d).last()->Delete(); }, false},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.What);
        Diary diary;
        LoadDiary(diary, DiaryFile);
        ASSERT_EQ(diary.DayDataList()[0]->ActDataList()->Count(), 7);
        c.Run(diary);
        ExpectAllInPlace();
        ExpectOnlyOwnNames(diary);
        if (c.Remakes) {
            for (TLinkData *link : diary.FileList())
                EXPECT_FALSE(OwnViewFileName(link).isEmpty()) << "made anew in the thumbnail folder";
            EXPECT_FALSE(OwnViewFileName(diary.ThingList()[0]).isEmpty());
        }
    }
    // What the program made in its folder it deletes again.
    Diary diary;
    LoadDiary(diary, DiaryFile);
    MakeAllViewFiles(diary.DayDataList(), 96, 72, Thumbs);
    const QString made = OwnViewFileName(diary.FileList()[0]);
    ASSERT_TRUE(QFile::exists(made));
    DeleteAllViewFiles(diary.DayDataList());
    EXPECT_FALSE(QFile::exists(made));
    ExpectAllInPlace();
}

} // namespace
