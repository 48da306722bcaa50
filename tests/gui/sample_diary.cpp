/*
 * Builds the bundled sample diary from fixed tables and one seeded generator, so every run yields
 * the same days, actions and file links. MakeSampleDiary walks each date of a three-month span and
 * decides from dice rolls which actions the day gets. Days that get none are skipped. All
 * decisions draw on the single TDice in sequence, so adding, removing or reordering any Next call
 * shifts every later roll and changes the whole sample. The sample test compares the saved sample
 * file against a freshly generated diary, so such a change means rewriting that file.
 * SampleDiaryValues and SampleDiaryPath supply the graph choices the file is saved with and where
 * it lives.
 */
#include "sample_diary.h"

#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "media/file_link.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "support/test_support.h"

#include <QDir>

#include <cmath>

namespace {

// A small deterministic generator, so the sample is the same on every machine.
class TDice
{
public:
    // A linear congruential step: unsigned arithmetic wraps modulo 2^32, and the low 16 bits,
    // which cycle quickly, are dropped before reducing modulo n. The result lies in 0..n-1, and n
    // must be positive.
    int Next(int n)
    {
        FState = FState * 1103515245u + 12345u;
        return static_cast<int>((FState >> 16) % static_cast<unsigned>(n));
    }

private:
    // The fixed seed is what makes the sample reproducible; any other seed gives a different diary
    // that no longer matches the bundled file.
    unsigned FState = 20240301u;
};

// Only a time of day, with seconds always zero; callers set it as a record's start or end time.
TDateTime Clock(int h, int m)
{
    return EncodeTime(h, m, 0);
}

void SetPlace(TActData *act, const QString &title, const QString &address, Extended lat, Extended lon)
{
    act->Place()->SetTitle(title);
    act->Place()->SetAddress(address);
    act->Place()->SetLatitude(lat);
    act->Place()->SetLongitude(lon);
}

// With an empty folder the link keeps the bare file name, as the header promises; otherwise the
// name is joined under the folder.
QString MediaPath(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

} // namespace

// Every graph window is set to jogging, and the two-data graph pairs jogging against weight, so
// each opens with data from the sample.
TDiaryFileValues SampleDiaryValues()
{
    TDiaryFileValues values;
    values.DayGraphCategory = CategoryName(ctJogging);
    values.MonthGraphCategory = CategoryName(ctJogging);
    values.YearGraphCategory = CategoryName(ctJogging);
    values.MultiDayGraphCategory = CategoryName(ctJogging);
    values.MultiDayGraphRecordKind = 1; // distance
    values.MultiDayGraphCategory2 = CategoryName(ctWeight);
    values.MultiDayGraphRecordKind2 = 1; // weight
    return values;
}

QString SampleDiaryPath()
{
    // The path is relative to the test data folder; cleanPath folds the ".." steps into a plain
    // path.
    return QDir::cleanPath(TestDataPath(QStringLiteral("../../examples/sample.nvk")));
}

void MakeSampleDiary(Diary &Document, const QString &MediaFolder)
{
    TDice dice;
    // The four weathers and eight memos match the dice.Next(4) and dice.Next(8) picks below.
    const QString weathers[] = {QStringLiteral("晴れ"), QStringLiteral("曇り"), QStringLiteral("雨"),
                                QStringLiteral("快晴")};
    const char *memos[] = {"朝から気持ちのよい天気。",  "仕事が忙しく帰りが遅くなった。", "週末は家でゆっくり。",
                           "久しぶりに友人と電話した。", "少し疲れ気味。早めに寝る。",       "花粉がつらい。",
                           "買い物に出かけた。",         "部屋の片付けをした。"};
    const struct
    {
        int Month, Day;
        const char *Title, *Author, *Memo;
        int Score;
    } books[] = {
        {3, 10, "走る人の朝ごはん", "青木 遥", "簡単な朝食のレシピが多くて実用的。", 4},
        {4, 7, "港町の小さな書店", "三島 透", "静かな物語。最後の章がよかった。", 5},
        {5, 19, "はじめての山歩き", "森田 光", "装備の選び方が参考になった。", 3},
    };
    const struct
    {
        int Month, Day;
        const char *Title, *Memo;
        int Score;
        Extended Lat, Lon;
    } restaurants[] = {
        {3, 16, "そば処 かえで", "天ざるそば。つゆが濃いめでおいしい。", 4, 35.6938, 139.7034},
        {3, 30, "洋食 つばめ亭", "オムライスとスープ。", 3, 35.7101, 139.8107},
        {4, 13, "カフェ ひだまり", "ケーキセット。窓際の席が明るい。", 4, 35.6654, 139.7121},
        {4, 27, "中華料理 龍門", "餃子がおすすめ。", 3, 35.6290, 139.7745},
        {5, 18, "ランチ 森のテーブル", "公園の近くのランチ。野菜たっぷり。", 5, 35.6586, 139.7016},
    };

    Extended weight = 66.8;
    // TDateTime counts in days, so adding 1 steps one calendar day, and the bound is inclusive.
    for (TDateTime date = EncodeDate(2024, 3, 1); date <= EncodeDate(2024, 5, 31); date += 1) {
        int year = 0, month = 0, day = 0;
        DecodeDate(date, year, month, day);
        // The last day is the one a person sees first: give it a full page.
        const bool last = month == 5 && day == 31;
        // The "|| last" terms come after the rolls, so the last day still uses the same rolls as
        // any other. Walk rolls only on days without a jog, and yoga rolls only on Thursdays,
        // because of short-circuiting.
        const bool hasMemo = dice.Next(3) == 0 || last;
        const bool jog = dice.Next(5) < 2 || last;
        const bool walk = !jog && dice.Next(4) == 0;
        const bool weigh = dice.Next(2) == 0 || last;
        const bool pressure = DateTimeToQDate(date).dayOfWeek() == Qt::Sunday;
        const bool yoga = DateTimeToQDate(date).dayOfWeek() == Qt::Thursday && dice.Next(2) == 0;
        bool any = hasMemo || jog || walk || weigh || pressure || yoga;
        for (const auto &b : books)
            any = any || (b.Month == month && b.Day == day);
        for (const auto &r : restaurants)
            any = any || (r.Month == month && r.Day == day);
        const bool gpsDay = month == 5 && day == 12;
        any = any || gpsDay;
        // A skipped day creates no day record and draws no weather roll.
        if (!any)
            continue;

        TDayData *d = Document.FindOrAddDay(date);
        d->SetWeather(weathers[dice.Next(4)]);
        if (hasMemo)
            d->Memo() = QStringList{QString::fromUtf8(memos[dice.Next(8)])};
        // This replaces the single memo set just above; that memo's roll has still been drawn.
        if (last)
            d->Memo() = QStringList{QStringLiteral("5月の締めくくり。今月は合計で100km走った。"),
                                    QStringLiteral("体重は3か月で3kg減った。この調子で続ける。"),
                                    QStringLiteral("夜は読みかけの本を少し。")};
        // Next(10)-4 runs from -4 to 5, so the weight changes by between -0.14 and +0.13 per kept
        // day, about -0.035 on average. For example, a roll of 4 lowers it by exactly 0.02.
        weight -= 0.02 + (dice.Next(10) - 4) * 0.03;

        if (weigh) {
            TActData *act = CreateActData(ctWeight);
            act->SetTitle(QStringLiteral("朝の体重"));
            // The running weight has many decimals; rounding to one place stores, for example,
            // 65.4 rather than 65.43.
            act->RecordData()->SetData(std::round(weight * 10) / 10.0L);
            Document.AddAction(d, act);
            act->RecordData()->SetStartTime(Clock(6, 15));
        }
        if (jog || gpsDay) {
            auto *act = static_cast<TEnergyConsumptionAct *>(CreateActData(ctJogging));
            // A normal run is 4 to 8 km in half-kilometre steps. The fixed 2.1 km skips this roll,
            // but the start and pace rolls are still drawn.
            const Extended km = gpsDay ? 2.1L : 4 + dice.Next(9) * 0.5L;
            const int start = 6 * 60 + 30 + dice.Next(4) * 5;
            // Pace is 6, 6.25 or 6.5 minutes per km, truncated. For example, 5 km at 6.25 gives 31
            // minutes, so a 6:30 start ends at 7:01.
            const int minutes = static_cast<int>(km * (6 + dice.Next(3) * 0.25L));
            act->SetTitle(gpsDay ? QStringLiteral("公園の周回コース") : QStringLiteral("朝ラン"));
            Document.AddAction(d, act);
            act->EnergyRecord()->SetData(km);
            act->EnergyRecord()->SetStartTime(Clock(start / 60, start % 60));
            act->EnergyRecord()->SetEndTime(Clock((start + minutes) / 60, (start + minutes) % 60));
            act->EnergyRecord()->SetWeight(std::round(weight * 10) / 10.0L);
            act->SetWeather(d->Weather());
            // Warms with the month: March gives 17 to 21 and May 23 to 27.
            act->SetTemperature(8 + month * 3 + dice.Next(5));
            SetPlace(act, QStringLiteral("代々木公園"), QStringLiteral("東京都渋谷区代々木神園町"), 35.6717, 139.6949);
            // These fixed times overwrite the rolled ones from just above, so the recorded track
            // and the action agree.
            if (gpsDay) {
                act->EnergyRecord()->SetStartTime(Clock(6, 30));
                act->EnergyRecord()->SetEndTime(Clock(6, 42));
                act->Memo() = QStringList{QStringLiteral("GPSで記録。池の周りを一周。"),
                                          QStringLiteral("途中で写真を一枚。")};
                // Fixed codes keep the generated file the same from run to run.
                const char *const files[][2] = {{"run_2024-05-12.gpx", "{4E55B1D6-0001-4000-8000-000000000001}"},
                                                {"park.jpg", "{4E55B1D6-0002-4000-8000-000000000002}"}};
                // Each link goes into both the diary's file list and the action's link list. These
                // two, plus the lunch photo, are the three files the sample test expects.
                for (const auto &f : files) {
                    TFileLink *link = CreateFileLink(MediaPath(MediaFolder, QString::fromLatin1(f[0])));
                    link->SetGuidCode(QString::fromLatin1(f[1]));
                    Document.FileList().Add(link);
                    act->LinkDataList()->Add(link);
                }
            }
        }
        if (walk) {
            TActData *act = CreateActData(ctWalking);
            act->SetTitle(QStringLiteral("夕方の散歩"));
            Document.AddAction(d, act);
            auto *record = dynamic_cast<TEnergyConsumptionRecord *>(act->RecordData());
            record->SetData(2 + dice.Next(5) * 0.5L);
            record->SetStartTime(Clock(18, 0));
            record->SetEndTime(Clock(18, 40 + dice.Next(4) * 5));
            record->SetWeight(std::round(weight * 10) / 10.0L);
        }
        if (pressure) {
            TActData *act = CreateActData(ctBloodPressure);
            act->SetTitle(QStringLiteral("血圧"));
            Document.AddAction(d, act);
            auto *record = static_cast<TBloodPressureRecord *>(act->RecordData());
            record->SetData(118 + dice.Next(12));
            record->SetMinBloodPressure(72 + dice.Next(10));
            record->SetPulse(62 + dice.Next(10));
            record->SetStartTime(Clock(7, 0));
        }
        if (yoga) {
            TActData *act = CreateActData(ctUserCategory);
            act->SetUserCategory(QStringLiteral("ヨガ"));
            act->SetTitle(QStringLiteral("ヨガ教室"));
            Document.AddAction(d, act);
            act->RecordData()->SetData(60);
            act->RecordData()->Tani[1] = QStringLiteral("分");
            act->RecordData()->SetStartTime(Clock(19, 30));
        }
        for (const auto &b : books)
            if (b.Month == month && b.Day == day) {
                auto *act = static_cast<TBookAct *>(CreateActData(ctBook));
                act->SetTitle(QString::fromUtf8(b.Title));
                act->SetAuthor(QString::fromUtf8(b.Author));
                act->Memo() = QStringList{QString::fromUtf8(b.Memo)};
                Document.AddAction(d, act);
                act->RecordData()->SetData(b.Score);
                act->RecordData()->SetStartTime(Clock(21, 0));
            }
        for (const auto &r : restaurants)
            if (r.Month == month && r.Day == day) {
                auto *act = static_cast<TEvaluationAct *>(CreateActData(ctRestaurant));
                act->SetTitle(QString::fromUtf8(r.Title));
                act->Memo() = QStringList{QString::fromUtf8(r.Memo)};
                SetPlace(act, QString::fromUtf8(r.Title), QString(), r.Lat, r.Lon);
                Document.AddAction(d, act);
                act->RecordData()->SetData(r.Score);
                act->RecordData()->SetStartTime(Clock(12, 10));
                // Only the restaurant on this one day gets a photo link.
                if (month == 5 && day == 18) {
                    TFileLink *link = CreateFileLink(MediaPath(MediaFolder, QStringLiteral("lunch.jpg")));
                    link->SetGuidCode(QStringLiteral("{4E55B1D6-0003-4000-8000-000000000003}"));
                    Document.FileList().Add(link);
                    act->LinkDataList()->Add(link);
                }
            }
        // Actions were added in category order, not by time, so each day's list is sorted by date.
        d->ActDataList()->DateSort();
    }
    // Days are sorted once all are made, so the list is in date order however the days were added.
    Document.DayDataList().DateSort();
}
