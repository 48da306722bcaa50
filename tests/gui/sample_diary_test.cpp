// The bundled sample diary opens and holds what the generator makes. With NUVIK_WRITE_SAMPLE=1
// the test writes examples/sample.nvk anew.
#include "file/diary_io.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(SampleDiaryTest, BundledFileHoldsTheGeneratedDiary)
{
    Diary made;
    MakeSampleDiary(made);
    const TDiaryFileValues madeValues = SampleDiaryValues();
    // The sample shows the links of an action as thumbnails, so its photos are seen at once.
    TChildWindowInfo windows;
    windows.LinkViewInfo.SetViewStyle(vsIcon);
    if (qEnvironmentVariableIntValue("NUVIK_WRITE_SAMPLE") == 1)
        SaveDiary(made, SampleDiaryPath(), &madeValues, &windows);
    ASSERT_TRUE(QFileInfo(SampleDiaryPath()).isFile()) << SampleDiaryPath().toStdString();

    Diary loaded;
    TDiaryFileValues values;
    TChildWindowInfo loadedWindows;
    LoadDiary(loaded, SampleDiaryPath(), &values, &loadedWindows);
    EXPECT_EQ(loadedWindows.LinkViewInfo.ViewStyle(), vsIcon);
    // The graph windows open with something to show.
    EXPECT_EQ(values.DayGraphCategory, madeValues.DayGraphCategory);
    EXPECT_EQ(values.MonthGraphCategory, madeValues.MonthGraphCategory);
    EXPECT_EQ(values.YearGraphCategory, madeValues.YearGraphCategory);
    EXPECT_EQ(values.MultiDayGraphCategory, madeValues.MultiDayGraphCategory);
    EXPECT_EQ(values.MultiDayGraphRecordKind, madeValues.MultiDayGraphRecordKind);
    EXPECT_EQ(values.MultiDayGraphCategory2, madeValues.MultiDayGraphCategory2);
    EXPECT_EQ(values.MultiDayGraphRecordKind2, madeValues.MultiDayGraphRecordKind2);
    ASSERT_EQ(loaded.DayDataList().Count(), made.DayDataList().Count());
    EXPECT_GT(made.DayDataList().Count(), 40);
    int acts = 0;
    for (int i = 0; i < made.DayDataList().Count(); ++i) {
        TDayData *a = made.DayDataList()[i];
        TDayData *b = loaded.DayDataList()[i];
        EXPECT_EQ(b->DateStr(), a->DateStr());
        EXPECT_EQ(b->Memo(), a->Memo());
        ASSERT_EQ(b->ActDataList()->Count(), a->ActDataList()->Count()) << a->DateStr().toStdString();
        for (int k = 0; k < a->ActDataList()->Count(); ++k)
            EXPECT_EQ(b->ActDataList()->Get(k)->Title(), a->ActDataList()->Get(k)->Title());
        acts += a->ActDataList()->Count();
    }
    EXPECT_GT(acts, 60);
    EXPECT_EQ(loaded.FileList().Count(), 3);
}
