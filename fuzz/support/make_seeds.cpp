// Writes seed inputs that the test helpers make into OUT/<target>/: a diary with every field
// set, JPEG files with Exif blocks of every tag in both byte orders, track summaries of the
// test tracks, a settings file with every setting, and formulas. scripts/fuzz.sh adds the
// files of tests/data and examples/ by their kind.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QBuffer>
#include <cstdio>
#include <memory>

#include "file/diary_fixture.h"
#include "media/exif_builder.h"
#include "media/fit_builder.h"
#include "media/gps_file.h"
#include "settings/app_data.h"
#include "settings/history_menu_list.h"
#include "settings/ini_file.h"

namespace {

// The output root, set by main before any seed writer runs. Put creates the target subfolders
// under it.
QDir Out;

void Put(const QString &target, const QByteArray &bytes)
{
    Out.mkpath(target);
    // Naming each seed by the SHA-1 of its bytes makes identical seeds land on one file, so a
    // rerun overwrites rather than duplicates.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    WriteBytes(Out.filePath(target + QLatin1Char('/') + name), bytes);
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file gives an empty array, which Put still stores as a seed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DiarySeeds()
{
    Diary diary;
    FillFullDiary(diary);
    const TDiaryFileValues values = FullValues();
    const TChildWindowInfo windows = FullChildWindowInfo();
    // The diary is saved to a scratch file inside Out and removed once its bytes are stored, so
    // only the hashed copy remains.
    const QString file = Out.filePath(QStringLiteral("full.nvk"));
    SaveDiary(diary, file, &values, &windows);
    Put(QStringLiteral("diary"), ReadAll(file));
    QFile::remove(file);
    // The second seed is an empty diary saved without file values or window info.
    SaveDiary(Diary(), file);
    Put(QStringLiteral("diary"), ReadAll(file));
    QFile::remove(file);
}

// A JPEG of the segments only: the picture data does not matter to the reader.
QByteArray Jpeg(const QByteArray &tiff, const QByteArray &before = QByteArray())
{
    // The Exif block follows the "Exif" name and two zero bytes. The optional `before` bytes put
    // another segment ahead of it, so the reader must skip one.
    return QByteArray("\xFF\xD8", 2) + before + Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff) + QByteArray("\xFF\xD9", 2);
}

void ExifSeeds()
{
    using E = TExifEntry;
    using R = QList<QPair<qint64, qint64>>;
    // The two pointer entries carry 1 and 2, the positions of exif and gps in the list later given
    // to BuildTiff.
    const TExifIfd ifd0{E::Ascii(270, "Harbour"), E::Ascii(271, "Maker"), E::Ascii(272, "Cam"), E::Short(274, 6),
                        E::Ascii(305, "Edit"), E::Ascii(306, "2024:05:07 20:00:00"), E::Ascii(33432, "(c)"),
                        E::Pointer(34665, 1), E::Pointer(34853, 2)};
    const TExifIfd exif{E::Ascii(36867, "2024:05:06 07:08:09"), E::Short(40962, 640), E::Long(40963, 480)};
    const TExifIfd gps{E::Ascii(1, "S"), E::Rational(2, R{{35, 1}, {30, 1}, {0, 1}}), E::Ascii(3, "W"),
                       E::Rational(4, R{{139, 1}, {45, 1}, {36, 1}}, 10), E::Byte(5, 1), E::Rational(6, R{{1234, 10}}),
                       E::Ascii(16, "T"), E::Rational(17, R{{9050, 100}})};
    for (bool motorola : {false, true}) {
        Put(QStringLiteral("exif"), Jpeg(BuildTiff({ifd0, exif, gps}, motorola)));
        // A second seed per byte order holds a single-entry directory behind an extra leading
        // segment.
        Put(QStringLiteral("exif"), Jpeg(BuildTiff({TExifIfd{E::Long(274, 8)}}, motorola),
                                         Segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14))));
    }
}

// FIT files of every rule: both byte orders, 12- and 14-byte headers, compressed time stamps,
// developer fields, other messages between the records, and two files chained.
void FitSeeds()
{
    const QString target = QStringLiteral("fit");
    // TDateTime counts days, so adding i / 86400.0 below moves the time i seconds.
    const TDateTime start = EncodeDate(2024, 5, 12) + EncodeTime(1, 0, 0);
    QByteArray chained;
    for (bool bigEndian : {false, true}) {
        TFitBuilder b(bigEndian);
        // Local types 0 and 2 share the same global message number with different fields, and
        // local type 1 is another message.
        b.Define(0, 20, TFitBuilder::RecordFields(), {3});
        b.Define(1, 21, {{253, 4, fbUint32}, {0, 1, 0}});
        b.Define(2, 20, {{0, 4, fbSint32}, {1, 4, fbSint32}, {78, 4, fbUint32}, {73, 4, fbUint32}});
        for (int i = 0; i < 8; ++i) {
            b.Data(0, TFitBuilder::Record(start + i / 86400.0, 35 + i * 1e-4, 139.7, 20 + i, i * 5.0, 5), "abc");
            // For i = 0, 3 and 6, a local-type-1 message sits between the records.
            if (i % 3 == 0)
                b.Data(1, {FitTimestamp(start + i / 86400.0), 0});
            // The 5-bit time offset (i·7) & 31 runs 0, 7, 14, 21, 28, then wraps to 3, 10, 17 at i
            // = 5, so the rollover is exercised.
            b.Compressed(2, (i * 7) & 31, {Semicircles(35.01 + i * 1e-4), Semicircles(139.7), (30 + 500) * 5, 4000});
        }
        Put(target, b.File(14));
        Put(target, b.File(12));
        // The default-header file of each byte order is appended, giving one seed of two files
        // back to back.
        chained += b.File();
    }
    Put(target, chained);
}

void TrackSummarySeeds(const QString &dataFolder)
{
    const QDir gps(dataFolder + QStringLiteral("/gps"));
    for (const QString &name : gps.entryList(QDir::Files, QDir::Name)) {
        // Names without a reader, tracks that fail to load and tracks with no points give no seed.
        std::unique_ptr<TGpsFile> track = CreateGpsFile(name);
        if (!track)
            continue;
        try {
            track->LoadFromData(ReadAll(gps.filePath(name)));
        } catch (const ENuvikError &) {
            continue;
        }
        if (track->GpsList.Count() == 0)
            continue;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The loaded points list is serialized into memory, and that stream is the track_summary
        // seed.
        track->GpsList.SaveToStream(buffer);
        Put(QStringLiteral("track_summary"), buffer.data());
    }
}

void SettingsSeeds()
{
    // Folders that do not exist keep the machine's own settings out of the seed.
    TAppData app(QStringLiteral("/nonexistent/program"), QStringLiteral("/nonexistent/data"));
    app.Left = 10;
    app.Width = 800;
    // Non-Latin paths and names exercise the file's text encoding.
    app.FileName = QStringLiteral("/home/user/日記.nvk");
    app.ComboCategory = QStringLiteral("ジョギング");
    app.ChildWindowInfo = FullChildWindowInfo();
    TCategoryList categories;
    // An empty category list is attached before Write, as Reread does in the settings target.
    app.SetCategoryList(&categories);
    TIniFile ini;
    app.Write(ini);
    THistoryMenuList history;
    history.Append(QStringLiteral("/home/user/a.nvk"));
    history.Append(QStringLiteral("/home/user/b.nvk"));
    history.SaveTo(ini);
    Put(QStringLiteral("settings"), ini.SaveToBytes());
}

void FormulaSeeds()
{
    // Invalid formulas such as "1 2" and "((1+2)" and full-width characters reach the error and
    // normalization paths.
    const char *formulas[] = {
        "1+2*3", "(2+3)^2", "SIN 30 + COS(60)", "2PI", "50%", "FACT 5", "1 < 2", "3 >= 2", "6 & 3 | 8",
        "-1.5E-3 * 2", "SQRT(16)/LOG 100", "ASINH 1 - ATANG 1", "INT(7.9)", "TRUE = FALSE", "２×３÷４",
        "ＳＩＮ（３０）", "DEGTORAD 180 + RADTOGRAD PI", "EXP LN 2", "1 2", "((1+2)",
    };
    for (const char *formula : formulas)
        Put(QStringLiteral("expression"), QByteArray(formula));
    const char *variables[] = {"[距離] >= 10", "([距離] >= 10) | ([速度] > 12)", "[時間]*60", "[回数]+[記録]",
                               "[体重] - 60", "[歩数] / 1000", "[最大血圧] > [最低血圧]", "[大きさ] > 30"};
    // Every formula is prefixed with each first byte from 0 to 16, which the record_formula target
    // turns into a record kind and a value.
    for (int code = 0; code < 17; ++code)
        for (const char *formula : variables)
            Put(QStringLiteral("record_formula"), QByteArray(1, static_cast<char>(code)) + formula);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both folders are required, and any other argument count exits with 2 before anything is
    // written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT-FOLDER TEST-DATA-FOLDER\n", argv[0]);
        return 2;
    }
    Out = QDir(QString::fromLocal8Bit(argv[1]));
    // The root is created first so that DiarySeeds can save its scratch file there.
    Out.mkpath(QStringLiteral("."));
    DiarySeeds();
    ExifSeeds();
    FitSeeds();
    TrackSummarySeeds(QString::fromLocal8Bit(argv[2]));
    SettingsSeeds();
    FormulaSeeds();
    return 0;
}
