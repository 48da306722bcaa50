/*
 * Builds a large, random-looking diary for the benchmarks and saves one such diary to a temporary
 * file on first request. TGenerator draws every value from one mt19937 seeded from the options, so
 * a seed fixes the whole sequence of draws. Run first creates the file, thing and person links,
 * then walks the days one by one and adds, by chance per category, actions whose records AddAct
 * fills by record type. AddAct links pictures and tracks handed out in turn, and persons and
 * things picked at random. LargeDiaryFile builds the default diary once, saves it with its graph
 * categories set and frees it again.
 */
#include "large_diary.h"

#include <QTemporaryDir>
#include <cmath>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"

namespace {
// The pointers in FPictures and FTracks point to links that MakeLinks added to the diary's file
// list, so they stay usable only while the diary keeps those links.
class TGenerator
{
public:
    TGenerator(Diary &diary, const TLargeDiaryOptions &options)
        : FDiary(diary), FOptions(options), FRandom(options.Seed)
    {
    }

    void Run()
    {
        // This must come before the days: AddAct takes its links from FPictures, FTracks and the
        // diary's person and thing lists, and adds no link while these are empty.
        MakeLinks();
        // Chance per day of each kind; scaled so that the day average is ActionsPerDay.
        struct Kind
        {
            int code;
            double chance;
        };
        static const Kind kinds[] = {
            {ctWeight, 0.9},     {ctJogging, 0.5},     {ctWalking, 0.6},     {ctBloodPressure, 0.7},
            {ctShopping, 0.6},   {ctCalorie, 0.3},     {ctBicycle, 0.25},    {ctSwimming, 0.1},
            {ctUserCategory, 0.5}, {ctRestaurant, 0.3}, {ctSweets, 0.15},    {ctBook, 0.1},
            {ctVehicle, 0.15},   {ctSightseeing, 0.08}, {ctHotel, 0.03},     {ctFishing, 0.05},
            {ctFile, 0.15},
        };
        double total = 0;
        for (const Kind &k : kinds)
            total += k.chance;
        // The chances add up to 5.46. With ActionsPerDay 10.92 the scale is 2, so weight gets a
        // chance of 1.8 per day and book 0.2, and the expected number of actions per day is 10.92.
        const double scale = FOptions.ActionsPerDay / total;

        const TDateTime first = EncodeDate(2004, 1, 1);
        // Days follow each other from the first date and are appended in date order, one per value
        // of i.
        for (int i = 0; i < FOptions.Days; ++i) {
            auto *day = new TDayData(first + i);
            FDiary.DayDataList().Add(day);
            day->SetWeather(Pick(Weathers()));
            const int memoLines = Int(0, 3);
            for (int l = 0; l < memoLines; ++l)
                day->Memo().append(Pick(MemoTexts()));
            for (const Kind &k : kinds) {
                double chance = k.chance * scale;
                // A kind may occur more than once a day when its chance exceeds one.
                while (chance > 0) {
                    if (Real() < chance)
                        AddAct(day, k.code);
                    chance -= 1;
                }
            }
            // Actions are added in the order of the kinds list with random start times, so each
            // day's list is sorted afterwards.
            day->ActDataList()->DateSort();
        }
    }

private:
    // Both ends are included, so Int(0, 3) gives 0, 1, 2 or 3.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }
    double Real() { return std::uniform_real_distribution<double>(0, 1)(FRandom); }
    double Real(double lo, double hi) { return lo + (hi - lo) * Real(); }
    // Rounded to the digits a person would enter.
    static double Round(double v, double step) { return std::round(v / step) * step; }
    QString Pick(const QStringList &list) { return list[Int(0, list.size() - 1)]; }

    static const QStringList &Weathers()
    {
        static const QStringList list{QStringLiteral("晴れ"), QStringLiteral("くもり"), QStringLiteral("雨"),
                                      QStringLiteral("晴れのちくもり"), QStringLiteral("雪"), QString()};
        return list;
    }

    static const QStringList &MemoTexts()
    {
        static const QStringList list{
            QStringLiteral("今日は朝から忙しかった。"),
            QStringLiteral("久しぶりに友人と会って食事をした。"),
            QStringLiteral("体調はまずまず。少し疲れ気味。"),
            QStringLiteral("Meeting at 10:00, project review & planning"),
            QStringLiteral("新しい靴を試した。走りやすい。"),
            QStringLiteral("天気が良かったので遠回りして帰った。"),
            QStringLiteral("読書: 第3章まで"),
            QStringLiteral("夕方から雨。傘を忘れた。"),
        };
        return list;
    }

    static const QStringList &Places()
    {
        static const QStringList list{QStringLiteral("代々木公園"), QStringLiteral("皇居"), QStringLiteral("多摩川"),
                                      QStringLiteral("自宅"), QStringLiteral("駅前のジム"), QStringLiteral("商店街"),
                                      QStringLiteral("海浜公園"), QStringLiteral("市民プール")};
        return list;
    }

    void MakeLinks()
    {
        for (int i = 0; i < FOptions.FileLinks; ++i) {
            // The years spread the links over twenty years: with 1,000 links, link 500 falls in
            // 2014.
            const int year = 2004 + i * 20 / qMax(1, FOptions.FileLinks);
            TFileLink *link;
            // Out of every 20 links, 12 are images (kind 3 rotated by 90 degrees), 5 are GPS
            // tracks and 3 are plain files. The plain files join the images in FPictures.
            const int kind = i % 20;
            if (kind < 12) {
                auto *image = new TImageFileLink;
                image->SetFileName(QStringLiteral("/home/user/写真/%1/IMG_%2.JPG").arg(year).arg(i, 5, 10, QLatin1Char('0')));
                image->SetRotateAngle(kind == 3 ? 90 : 0);
                image->SetViewFileName(QStringLiteral("/home/user/.local/share/Velkarin/Nuvik/thumb/%1.jpg").arg(i));
                link = image;
            } else if (kind < 17) {
                auto *gps = new TGpsFileLink;
                gps->SetFileName(QStringLiteral("/home/user/GPS/%1/track_%2.gpx").arg(year).arg(i));
                gps->SetViewFileName(QStringLiteral("/home/user/.local/share/Velkarin/Nuvik/thumb/%1.gps").arg(i));
                link = gps;
            } else {
                link = new TFileLink;
                link->SetFileName(QStringLiteral("/home/user/文書/%1/記録_%2.pdf").arg(year).arg(i));
            }
            FDiary.FileList().Add(link);
            (kind < 12 || kind >= 17 ? FPictures : FTracks).push_back(link);
        }
        for (int i = 0; i < FOptions.Things; ++i) {
            auto *thing = new TThingLink;
            thing->SetName(QStringLiteral("持ち物%1").arg(i));
            thing->SetCategory(i % 2 ? QStringLiteral("自転車") : QString());
            thing->SetPhotoFileName(QStringLiteral("/home/user/写真/物/%1.jpg").arg(i));
            thing->Memo() = QStringList{QStringLiteral("購入: %1年").arg(2004 + i % 20)};
            FDiary.ThingList().Add(thing);
        }
        static const QStringList lastNames{QStringLiteral("佐藤"), QStringLiteral("鈴木"), QStringLiteral("高橋"),
                                           QStringLiteral("田中"), QStringLiteral("伊藤")};
        static const QStringList firstNames{QStringLiteral("一郎"), QStringLiteral("花子"), QStringLiteral("健"),
                                            QStringLiteral("美咲")};
        for (int i = 0; i < FOptions.Persons; ++i) {
            auto *p = new TPersonLink;
            p->SetLastName(lastNames[i % lastNames.size()]);
            p->SetFirstName(firstNames[i % firstNames.size()]);
            p->SetMailAddress(QStringLiteral("person%1@example.com").arg(i));
            p->SetAddress(QStringLiteral("東京都杉並区%1-%2").arg(i % 9 + 1).arg(i));
            p->SetTel(QStringLiteral("03-1234-%1").arg(i, 4, 10, QLatin1Char('0')));
            p->SetLatitude(35.7 + i * 0.001);
            p->SetLongitude(139.6 + i * 0.001);
            p->SetCompanyName(i % 3 ? QStringLiteral("株式会社サンプル") : QString());
            FDiary.PersonList().Add(p);
        }
    }

    // The cursors wrap round, so links are shared when actions outnumber them. Both return null
    // when the list is empty, and Link then adds nothing.
    TLinkData *NextPicture() { return FPictures.empty() ? nullptr : FPictures[FPictureCursor++ % FPictures.size()]; }
    TLinkData *NextTrack() { return FTracks.empty() ? nullptr : FTracks[FTrackCursor++ % FTracks.size()]; }
    void Link(TActData *act, TLinkData *link)
    {
        if (link)
            act->LinkDataList()->Add(link);
    }

    void AddAct(TDayData *day, int code)
    {
        TActData *act = CreateActData(code);
        TRecordData *rec = act->RecordData();
        // Start times are day fractions between 0.25 and 0.9, that is 6:00 to 21:36, rounded to
        // five minutes.
        const double start = Round(Real(0.25, 0.9), 1.0 / 288);
        rec->SetStartTime(start);
        if (code == ctUserCategory) {
            static const QStringList names{QStringLiteral("散歩"), QStringLiteral("ヨガ"), QStringLiteral("筋トレ"),
                                           QStringLiteral("ピアノ練習"), QStringLiteral("睡眠")};
            act->SetUserCategory(Pick(names));
            act->SetTitle(act->UserCategory());
            rec->SetData(Round(Real(0.5, 3), 0.5));
        }
        // Time records end 0.3 to 2 hours after the start, rounded to the minute. Their value is
        // speed times hours: jogging at 10 for 1.5 hours stores 15.00.
        if (auto *time = dynamic_cast<TTimeRecord *>(rec)) {
            const double hours = Real(0.3, 2);
            time->SetEndTime(start + Round(hours / 24, 1.0 / 1440));
            double speed = 10;
            switch (code) {
            case ctJogging: speed = Real(8, 13); break;
            case ctWalking: speed = Real(3.5, 6); break;
            case ctBicycle: speed = Real(14, 28); break;
            case ctSwimming: speed = Real(1500, 2500); break;
            case ctVehicle: speed = Real(30, 250); break;
            }
            rec->SetData(Round(speed * hours, 0.01));
            if (auto *energy = dynamic_cast<TEnergyConsumptionRecord *>(rec))
                energy->SetWeight(Round(Real(58, 72), 0.1));
            if (auto *walking = dynamic_cast<TWalkingRecord *>(rec))
                walking->SetPedometer(Int(2000, 15000));
        }
        // This runs after the time block and replaces the value for the listed categories.
        switch (code) {
        case ctWeight: rec->SetData(Round(Real(58, 72), 0.1)); break;
        case ctShopping: rec->SetData(Int(100, 20000)); act->SetTitle(Pick({QStringLiteral("スーパー"), QStringLiteral("本屋"), QStringLiteral("家電量販店")})); break;
        case ctCalorie: rec->SetData(Int(1500, 2800)); break;
        case ctFile: rec->SetData(2); break;
        case ctRestaurant:
        case ctSweets:
        case ctHotel:
        case ctBook: rec->SetData(Int(1, 5)); break;
        default: break;
        }
        if (auto *pressure = dynamic_cast<TBloodPressureRecord *>(rec)) {
            rec->SetData(Int(105, 145));
            pressure->SetMinBloodPressure(Int(65, 95));
            pressure->SetPulse(Int(55, 90));
        }
        if (auto *fishing = dynamic_cast<TFishingAct *>(act)) {
            fishing->SetFishSpecies(Pick({QStringLiteral("アジ"), QStringLiteral("サバ"), QStringLiteral("メバル")}));
            // This relies on a TFishingAct always carrying a TFishingRecord.
            auto *f = static_cast<TFishingRecord *>(rec);
            rec->SetData(Int(0, 20));
            f->SetDimension(Round(Real(10, 40), 0.5));
            f->SetWaterTemperature(Round(Real(8, 25), 0.1));
        }
        if (auto *vehicle = dynamic_cast<TTimePlaceAct *>(act)) {
            vehicle->SetDeparturePlace(QStringLiteral("東京"));
            vehicle->SetArrivalPlace(Pick({QStringLiteral("新大阪"), QStringLiteral("仙台"), QStringLiteral("横浜")}));
        }
        if (auto *evaluation = dynamic_cast<TEvaluationAct *>(act)) {
            act->SetTitle(QStringLiteral("店%1").arg(Int(1, 300)));
            if (Real() < 0.3)
                evaluation->SetUrl(QStringLiteral("https://example.com/shop/%1").arg(Int(1, 300)));
        }
        if (auto *book = dynamic_cast<TBookAct *>(act)) {
            book->SetTitle(QStringLiteral("本の題名 第%1巻").arg(Int(1, 20)));
            book->SetAuthor(Pick({QStringLiteral("夏目漱石"), QStringLiteral("森鷗外"), QStringLiteral("芥川龍之介")}));
        }

        // Each of these draws uses the shared generator. Adding, removing or reordering a Real()
        // or Int() call shifts every later value and changes the whole diary that follows.
        if (Real() < 0.4) {
            act->Place()->SetTitle(Pick(Places()));
            act->Place()->SetAddress(QStringLiteral("東京都"));
            act->Place()->SetLatitude(Round(Real(35.5, 35.8), 0.000001));
            act->Place()->SetLongitude(Round(Real(139.5, 139.9), 0.000001));
        }
        if (Real() < 0.3) {
            act->SetWeather(Pick(Weathers()));
            act->SetTemperature(Round(Real(-2, 35), 0.1));
            act->SetWindDirection(Int(0, 15));
            act->SetWindSpeed(Round(Real(0, 10), 0.1));
        }
        if (Real() < 0.25) {
            act->Memo().append(Pick(MemoTexts()));
            if (Real() < 0.5)
                act->Memo().append(Pick(MemoTexts()));
        }
        if (Real() < 0.1)
            act->SetTag(QStringLiteral("#%1").arg(Int(1, 30)));

        // Links: photos of outings and file actions, tracks of rides and runs, companions.
        switch (code) {
        case ctFile:
        case ctSightseeing:
            Link(act, NextPicture());
            Link(act, NextPicture());
            break;
        case ctHotel:
            Link(act, NextPicture());
            break;
        case ctJogging:
        case ctBicycle:
        case ctWalking:
            if (Real() < 0.25)
                Link(act, NextTrack());
            break;
        default:
            break;
        }
        // Persons and things are chosen at random rather than in turn, and only when their lists
        // are not empty.
        if ((code == ctRestaurant || code == ctSweets || code == ctUserCategory) && Real() < 0.3 &&
            !FDiary.PersonList().IsEmpty())
            Link(act, FDiary.PersonList()[Int(0, FDiary.PersonList().Count() - 1)]);
        if ((code == ctBicycle || code == ctFishing) && Real() < 0.5 && !FDiary.ThingList().IsEmpty())
            Link(act, FDiary.ThingList()[Int(0, FDiary.ThingList().Count() - 1)]);

        FDiary.AddAction(day, act);
    }

    Diary &FDiary;
    const TLargeDiaryOptions &FOptions;
    std::mt19937 FRandom;
    std::vector<TLinkData *> FPictures;
    std::vector<TLinkData *> FTracks;
    size_t FPictureCursor = 0;
    size_t FTrackCursor = 0;
};
}

void FillLargeDiary(Diary &diary, const TLargeDiaryOptions &options)
{
    // The generator lives only for this call, which is why it may hold the options by reference.
    TGenerator(diary, options).Run();
}

QString LargeDiaryFile()
{
    // The directory and the path are function statics: the file is generated and written on the
    // first call only, and it lasts until the program ends. Later calls return the same path.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("large.nvk"));
        Diary diary;
        FillLargeDiary(diary);
        TDiaryFileValues values;
        // These values are saved with the diary, so whatever opens the file starts with jogging
        // chosen and with the day, month and year graph categories set.
        values.ComboCategory = CategoryName(ctJogging);
        values.DayGraphCategory = CategoryName(ctJogging);
        values.MonthGraphCategory = CategoryName(ctWalking);
        values.YearGraphCategory = CategoryName(ctWeight);
        SaveDiary(diary, p, &values);
        // Clearing before the trim hands the diary's memory to the allocator first, so that
        // malloc_trim can give it back.
        diary.Clear();
        // Hand the generator's memory back, so that measurements after it start clean.
        malloc_trim(0);
        return p;
    }();
    return path;
}
