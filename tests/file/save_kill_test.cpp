// Saves that survive a kill: a child process saves over and over and is killed at random
// moments; after every kill the file must be exactly the old or the new version, never a mix,
// a piece or nothing. The same for the settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "diary_fixture.h"
#include "file/diary_io.h"
#include "model/diary.h"
#include "settings/app_data.h"
#include "settings/ini_file.h"

namespace {

constexpr int Kills = 100;

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The full diary, its days repeated: copies x 17 days, each action with every field set.
void FillLargeDiary(Diary &diary, int copies)
{
    FillFullDiary(diary);
    const int n = diary.DayDataList().Count();
    for (int k = 1; k < copies; ++k)
        for (int i = 0; i < n; ++i) {
            const TDayData *from = diary.DayDataList().Get(i);
            auto *day = new TDayData(from->DateData() + k * n);
            day->SetWeather(from->Weather());
            day->Memo() = from->Memo();
            for (const TActData *act : *from->ActDataList()) {
                TActData *copy = CreateActData(act->Category());
                copy->Assign(*act);
                day->ActDataList()->Add(copy);
            }
            diary.DayDataList().Add(day);
        }
}

// Runs save in a child process over and over, alternating the two versions and starting
// with the one the file does not hold, and kills it with SIGKILL after a random wait. After
// each kill check() must find one of the two versions in the file and return it (-1, after
// reporting the failure, when the file is neither). The waits spread over about two saves, so the kills land in every
// phase: writing the temporary file, flushing it, renaming it, and between saves; some of
// them leave the file as it was and some replace it.
void KillWhileSaving(const std::function<void(int version)> &save, const std::function<int()> &check)
{
    QElapsedTimer timer;
    timer.start();
    save(1);
    save(0);
    const qint64 saveMicroseconds = qMax<qint64>(timer.nsecsElapsed() / 2000, 1000);
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE(testing::Message() << "random seed " << seed << ", one save takes about " << saveMicroseconds
                                    << " µs");
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> wait(0, 2 * saveMicroseconds);
    int current = 0;
    int kept = 0;
    int replaced = 0;
    for (int i = 0; i < Kills; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (int version = current ^ 1;; version ^= 1)
                    save(version);
            } catch (...) {
                _exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that stopped on its own failed to save.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << i;
        SCOPED_TRACE(testing::Message() << "kill " << i);
        const int version = check();
        if (version < 0 || testing::Test::HasFatalFailure())
            return;
        ++(version == current ? kept : replaced);
        current = version;
    }
    // The kills came both before the first save in a child was complete and after.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}

// The file written aside is never taken for the file itself. A kill in the instant between
// giving it a name of its own and renaming it over the file leaves it behind under that
// name (name.XXXXXX): a whole copy of the new version, which the next save does not touch.
// Nothing else may be there.
void ExpectOnlyWholeLeftovers(const QString &folder, const QString &name, const QByteArray (&versions)[2])
{
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (entry == name)
            continue;
        SCOPED_TRACE(entry.toStdString());
        EXPECT_TRUE(entry.startsWith(name + QLatin1Char('.')));
        const QByteArray bytes = ReadAll(QDir(folder).filePath(entry));
        EXPECT_TRUE(bytes == versions[0] || bytes == versions[1]) << "a broken leftover of " << bytes.size() << " bytes";
    }
}

} // namespace

TEST(SaveKill, DiaryIsTheOldOrTheNewVersionAfterAKillAtAnyMoment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("日記.nvk"));
    // About 1.3 MB: 80 x 17 days, each with an action of every field.
    Diary diary;
    FillLargeDiary(diary, 80);
    const int days = diary.DayDataList().Count();
    const TDiaryFileValues values = FullValues();
    const TChildWindowInfo windows = FullChildWindowInfo();
    QStringList &memo = diary.DayDataList().Get(0)->Memo();
    const auto save = [&](int version) {
        memo[0] = QStringLiteral("版 %1").arg(version);
        SaveDiary(diary, fileName, &values, &windows);
    };
    QByteArray versions[2];
    for (int v = 0; v < 2; ++v) {
        save(v);
        versions[v] = ReadAll(fileName);
        Diary loaded;
        LoadDiary(loaded, fileName);
        ASSERT_EQ(loaded.DayDataList().Count(), days);
        EXPECT_EQ(loaded.DayDataList().Get(0)->Memo().value(0), QStringLiteral("版 %1").arg(v));
    }
    ASSERT_GT(versions[0].size(), 1000000);

    KillWhileSaving(save, [&]() -> int {
        // Equal to one of the two versions, which both load (above): the file is whole.
        const QByteArray bytes = ReadAll(fileName);
        const int version = bytes == versions[0] ? 0 : bytes == versions[1] ? 1 : -1;
        if (version == -1)
            ADD_FAILURE() << "a broken diary of " << bytes.size() << " bytes";
        return version;
    });
    ExpectOnlyWholeLeftovers(dir.path(), QStringLiteral("日記.nvk"), versions);
}

TEST(SaveKill, SettingsFileIsTheOldOrTheNewVersionAfterAKillAtAnyMoment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TAppData app(dir.path(), dir.path() + QStringLiteral("/data"));
    app.ChildWindowInfo = FullChildWindowInfo();
    app.FileName = QStringLiteral("/home/user/日記.nvk");
    const QString fileName = app.GetIniFileName();
    const auto save = [&](int version) {
        app.Left = 100 + version;
        app.ComboCategory = version ? QStringLiteral("ジョギング") : QStringLiteral("水泳");
        app.Write();
    };
    QByteArray versions[2];
    for (int v = 0; v < 2; ++v) {
        save(v);
        versions[v] = ReadAll(fileName);
    }
    // Writing again over the other version gives the same bytes: the two are all there is.
    save(0);
    ASSERT_EQ(ReadAll(fileName), versions[0]);

    KillWhileSaving(save, [&]() -> int {
        const QByteArray bytes = ReadAll(fileName);
        const int version = bytes == versions[0] ? 0 : bytes == versions[1] ? 1 : -1;
        if (version == -1) {
            ADD_FAILURE() << "a broken settings file of " << bytes.size() << " bytes";
            return -1;
        }
        TAppData read(dir.path(), dir.path() + QStringLiteral("/data"));
        read.Read();
        EXPECT_EQ(read.Left, 100 + version);
        return version;
    });
    ExpectOnlyWholeLeftovers(app.SettingsFolder(), app.IniFileName, versions);
}
