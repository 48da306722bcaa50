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

// A child process that saves on the parent's word. It saves once at once, then after each
// byte the parent writes to "go"; after every finished save it writes a byte to "done".
// Versions alternate, starting with the one the file does not hold.
class TSavingChild
{
public:
    TSavingChild(const std::function<void(int version)> &save, int first)
    {
        int done[2], go[2];
        if (pipe(done) != 0 || pipe(go) != 0)
            return;
        FPid = fork();
        if (FPid == 0) {
            close(done[0]);
            close(go[1]);
            try {
                char byte = 0;
                for (int version = first;; version ^= 1) {
                    save(version);
                    if (write(done[1], "s", 1) != 1 || read(go[0], &byte, 1) != 1)
                        _exit(0);
                }
            } catch (...) {
                _exit(3);
            }
        }
        close(done[1]);
        close(go[0]);
        FDone = done[0];
        FGo = go[1];
    }
    ~TSavingChild()
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        close(FDone);
        close(FGo);
    }
    bool IsRunning() const { return FPid > 0; }
    // Waits until the save under way is finished; false when the child ended instead.
    bool WaitForSave()
    {
        char byte = 0;
        return read(FDone, &byte, 1) == 1;
    }
    // Lets the child start its next save.
    bool StartSave() { return write(FGo, "g", 1) == 1; }
    // Kills the child; true when it was still running then (it never stops on its own).
    bool Kill()
    {
        kill(FPid, SIGKILL);
        int status = 0;
        const bool killed = waitpid(FPid, &status, 0) == FPid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        FPid = -1;
        return killed;
    }

private:
    pid_t FPid = -1;
    int FDone = -1;
    int FGo = -1;
};

// Saves in a child process and kills it with SIGKILL, again and again. After each kill
// check() must find one of the two versions in the file and return it (-1, after reporting
// the failure, when the file is neither).
//
// Where the kills land is set by what the child reports, not by how fast this machine is:
// every fourth kill comes while the child waits after one finished save (the file must hold
// the new version), every fourth after two (the old one again), and the others at a random
// moment of a save the child was just told to start, spread over the longest save seen so
// far, so they fall while the temporary file is written, flushed and renamed, and just after.
void KillWhileSaving(const std::function<void(int version)> &save, const std::function<int()> &check)
{
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE(testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    qint64 longestSave = 0; // nanoseconds
    int current = 0;
    int kept = 0;
    int replaced = 0;
    for (int i = 0; i < Kills; ++i) {
        SCOPED_TRACE(testing::Message() << "kill " << i);
        TSavingChild child(save, current ^ 1);
        ASSERT_TRUE(child.IsRunning());
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(child.WaitForSave());
        longestSave = qMax(longestSave, timer.nsecsElapsed());
        const int plan = i % 4;
        if (plan == 1) {
            timer.restart();
            ASSERT_TRUE(child.StartSave());
            ASSERT_TRUE(child.WaitForSave());
            longestSave = qMax(longestSave, timer.nsecsElapsed());
        } else if (plan >= 2) {
            ASSERT_TRUE(child.StartSave());
            std::uniform_int_distribution<qint64> wait(0, longestSave + longestSave / 4);
            std::this_thread::sleep_for(std::chrono::nanoseconds(wait(random)));
        }
        // A child that stopped on its own failed to save.
        ASSERT_TRUE(child.Kill());
        const int version = check();
        if (version < 0 || testing::Test::HasFatalFailure())
            return;
        if (plan == 0) {
            EXPECT_EQ(version, current ^ 1) << "a finished save was lost";
        } else if (plan == 1) {
            EXPECT_EQ(version, current) << "a finished save was lost";
        }
        ++(version == current ? kept : replaced);
        current = version;
    }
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
