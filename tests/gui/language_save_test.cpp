// What is stored never depends on the language: the same steps taken in Japanese and in
// English give the same diary file and the same settings file, byte for byte, although the
// boxes the steps go through show other texts.
#include "app/main_form.h"
#include "app/program_language.h"
#include "model/category.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct TSaved
{
    QByteArray Diary;
    QByteArray Settings;
    QString WeatherShown;
    QString KindShown;
};

// Opens a copy of the sample diary in Folder under Language, picks the first weather for the
// last day and the weight kind in the day graph, saves and closes.
TSaved EditAndSave(const QString &Folder, const QString &Language)
{
    TSaved saved;
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    const QString diary = Folder + QStringLiteral("/sample.nvk");
    EXPECT_TRUE(QFile::copy(SampleDiaryPath(), diary));
    QFile::setPermissions(diary, QFile::ReadOwner | QFile::WriteOwner);
    const TProgramLanguage language(*qApp, TProgramLanguage::QtTranslationsFolder(), Language);
    {
        TMainFormOptions options;
        options.Arguments = {diary};
        options.ProgramFolder = Folder;
        options.AppDataFolder = Folder + QStringLiteral("/appdata");
        TMainForm form(options);
        form.show();
        Drain();
        auto *days = form.findChild<QTreeWidget *>(QStringLiteral("DayListView"));
        days->setCurrentItem(days->topLevelItem(days->topLevelItemCount() - 1));
        Drain();
        auto *weather = form.findChild<QComboBox *>(QStringLiteral("WeatherCombo"));
        weather->setCurrentIndex(0);
        saved.WeatherShown = weather->currentText();
        auto *graph = form.findChild<QWidget *>(QStringLiteral("GraphForm"));
        auto *kinds = graph->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        for (int i = 0; i < kinds->count(); ++i)
            if (GetCategoryType(kinds->itemText(i)) == ctWeight) {
                kinds->setCurrentIndex(i);
                emit kinds->activated(i);
            }
        saved.KindShown = kinds->currentText();
        Drain();
        form.findChild<QAction *>(QStringLiteral("FileSaveAction"))->trigger();
        Drain();
        form.close();
        Drain();
    }
    saved.Diary = ReadBytes(diary);
    saved.Settings = ReadBytes(Folder + QStringLiteral("/appdata/Nuvik.ini"));
    return saved;
}

} // namespace

TEST(LanguageSave, TheSameStepsInJapaneseAndEnglishStoreTheSameBytes)
{
    // One font for both, which has the glyphs of both languages: where the window's parts lie
    // (kept in both files) then does not depend on which font drew the texts.
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    const QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("run"));
    const TSaved japanese = EditAndSave(folder, QStringLiteral("ja"));
    const TSaved english = EditAndSave(folder, QStringLiteral("en"));
    QApplication::setFont(font);
    // The steps went through other texts ...
    EXPECT_EQ(japanese.WeatherShown, QStringLiteral("晴れ"));
    EXPECT_EQ(english.WeatherShown, QStringLiteral("Sunny"));
    EXPECT_EQ(japanese.KindShown, QStringLiteral("体重"));
    EXPECT_EQ(english.KindShown, QStringLiteral("Weight"));
    // ... and stored the same.
    ASSERT_FALSE(japanese.Diary.isEmpty());
    EXPECT_TRUE(japanese.Diary.contains(QStringLiteral("晴れ").toUtf8()));
    EXPECT_FALSE(english.Diary.contains("Sunny"));
    EXPECT_EQ(japanese.Diary, english.Diary);
    ASSERT_FALSE(japanese.Settings.isEmpty());
    EXPECT_EQ(japanese.Settings, english.Settings);
}
