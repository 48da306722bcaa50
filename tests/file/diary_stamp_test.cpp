// What a diary file was when read or written, and whether someone else changed it since.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "file/day_data_file.h"
#include "file/diary_file_stamp.h"
#include "file/diary_io.h"
#include "model/diary.h"
#include "support/test_support.h"

TEST(DiaryStamp, TellsAnotherVersionFromTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("d.nvk"));
    Diary diary;
    diary.FindOrAddDay(At(2024, 5, 1));
    TDiaryFileStamp saved;
    SaveDiary(diary, name, nullptr, nullptr, &saved);
    ASSERT_TRUE(saved.IsValid);
    EXPECT_EQ(saved.Size, QFileInfo(name).size());
    EXPECT_FALSE(saved.IsChangedOnDisk(name));

    Diary loaded;
    TDiaryFileStamp read;
    LoadDiary(loaded, name, nullptr, nullptr, &read);
    EXPECT_EQ(read.Hash, saved.Hash);
    EXPECT_EQ(read.Size, saved.Size);

    // The same bytes with a new time: nothing of anyone else's to lose.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(read.IsChangedOnDisk(name));

    // Other bytes of the same size, and another size.
    QByteArray bytes = ReadBytes(name);
    bytes.replace("45413", "45414");
    ASSERT_EQ(bytes.size(), saved.Size);
    WriteBytes(name, bytes);
    EXPECT_TRUE(read.IsChangedOnDisk(name));
    WriteBytes(name, bytes + "\n");
    EXPECT_TRUE(read.IsChangedOnDisk(name));

    // A file that is gone, and a stamp never taken, tell no change.
    QFile::remove(name);
    EXPECT_FALSE(read.IsChangedOnDisk(name));
    EXPECT_FALSE(TDiaryFileStamp().IsChangedOnDisk(dir.filePath(QStringLiteral("other.nvk"))));

    // Without a stamp asked for, none is taken.
    Diary again;
    SaveDiary(diary, name);
    TDayDataFile plain;
    plain.SetFileName(name);
    plain.SetDayDataList(&again.DayDataList());
    plain.Load();
    EXPECT_FALSE(plain.Stamp().IsValid);
}
