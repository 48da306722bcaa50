// What guards the work around the risky moments: the map's web engine starting (the work is
// kept first, the start is marked, and a start that died is not repeated at the next one), the
// desktop session ending while the action dialog is open, and Save As onto a diary another
// program holds open.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "dialogs/record_dialog.h"
#include "file/diary_io.h"
#include "file/diary_lock.h"
#include "map/google_map_form.h"
#include "model/act_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "settings/ini_file.h"
#include "settings/start_guard.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TMainFormOptions GuardOptions(const QString &folder, const QStringList &args)
{
    TMainFormOptions options;
    options.Arguments = args;
    options.ProgramFolder = folder;
    options.AppDataFolder = folder + QStringLiteral("/appdata");
    return options;
}

class TMainFormGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        QFile::setPermissions(Sample, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The settings file the windows read (the program folder's, as the options say).
    QString IniFile() const { return Folder.filePath(QStringLiteral("Nuvik.ini")); }
    QStringList RecoveryFiles() const
    {
        return QDir(Folder.filePath(QStringLiteral("appdata/Recovery"))).entryList({QStringLiteral("*.nvk")}, QDir::Files);
    }
    // Settings whose layout docks the map beside the day graph.
    void WriteMapShownSettings()
    {
        TAppData settings(Folder.path(), Folder.filePath(QStringLiteral("appdata")));
        settings.ChildWindowInfo.RightPanelDockClientList = {QStringLiteral("GraphForm\t150\t300"),
                                                             QStringLiteral("GoogleMapForm\t150\t300")};
        settings.Write();
    }
    TMainForm &Start(const QStringList &Args)
    {
        Form = std::make_unique<TMainForm>(GuardOptions(Folder.path(), Args));
        Form->show();
        Drain();
        return *Form;
    }
    void Stop(const QString &Answer)
    {
        if (!Answer.isEmpty())
            Answers.Add(Click(Answer));
        Form->close();
        Drain();
        Form.reset();
    }
    void TypeMemo(const QString &Text)
    {
        auto *memo = Form->findChild<QPlainTextEdit *>(QStringLiteral("DayMemo"));
        memo->setFocus();
        memo->setPlainText(Text);
        Drain();
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

TEST_F(TMainFormGuardTest, AMapStartThatEndedTheLastSessionIsNotRepeated)
{
    WriteMapShownSettings();
    // The last start marked the map's start and never got to clear the mark: it died there.
    {
        TIniFile ini(IniFile());
        ini.Load();
        ini.WriteString(TStartGuard::SectionName(), TStartGuard::KeyName(), QStringLiteral("GoogleMapForm"));
        ini.UpdateFile();
    }
    Answers.Add(Click(QStringLiteral("OK")));
    TMainForm &form = Start({Sample});
    // The window comes up without the map and says why, once; the engine never started.
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts.first().contains(QStringLiteral("地図"))) << Answers.Texts.first().toStdString();
    EXPECT_TRUE(form.MapForm()->isHidden());
    EXPECT_EQ(form.MapForm()->Page(), nullptr);
    EXPECT_TRUE(TStartGuard(IniFile()).LeftBehind().isEmpty()) << "told once";
    Stop(QString());

    // The next start neither asks again nor shows the map the last one hid.
    Start({Sample});
    EXPECT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Form->MapForm()->isHidden());
    Stop(QString());
}

TEST_F(TMainFormGuardTest, BeforeTheMapsEngineStartsTheWorkIsKeptAndTheStartIsMarkedUntilItIsUp)
{
    TMainForm &form = Start({Sample});
    TypeMemo(QStringLiteral("地図を開く前のメモ"));
    // What the disk holds at the moment the engine is about to start (heard after the window,
    // which was connected first).
    int copies = -1;
    QString mark;
    const QString ini = form.AppData().GetIniFileName();
    QObject::connect(form.MapForm(), &TGoogleMapForm::BrowserStarting, &form, [&] {
        copies = RecoveryFiles().size();
        mark = TStartGuard(ini).LeftBehind();
    });
    bool started = false;
    QObject::connect(form.MapForm(), &TGoogleMapForm::BrowserStarted, &form, [&started] { started = true; });
    // View, Map, as a person opens it.
    form.findChild<QAction *>(QStringLiteral("GoogleMapFormAction"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return copies >= 0; }, 60000));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(mark, QStringLiteral("GoogleMapForm"));
    // Once the page has loaded, the mark is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 120000));
    EXPECT_TRUE(TStartGuard(ini).LeftBehind().isEmpty());
    Stop(QStringLiteral("いいえ(&N)"));
}

TEST_F(TMainFormGuardTest, TheSessionEndingWhileTheActionDialogIsOpenSavesTheDiaryWithoutTheDialogsWork)
{
    TMainForm &form = Start({Sample});
    // The action that shows the park photo.
    TDayData *day = nullptr;
    int index = -1;
    int linkIndex = -1;
    for (TDayData *d : form.Document().DayDataList())
        for (int i = 0; i < d->ActDataList()->Count() && !day; ++i) {
            const TLinkDataList *links = d->ActDataList()->Get(i)->LinkDataList();
            for (int k = 0; k < links->Count() && !day; ++k)
                if (dynamic_cast<TImageFileLink *>(links->Get(k))) {
                    day = d;
                    index = i;
                    linkIndex = k;
                }
        }
    ASSERT_NE(day, nullptr);
    form.SelectDay(day->DateData());
    Drain();
    form.SelectActionRow(index);
    TypeMemo(QStringLiteral("ログアウト前のメモ"));
    ASSERT_FALSE(form.SelectedActions().isEmpty());
    auto *photo = dynamic_cast<TImageFileLink *>(form.SelectedActions().first()->LinkDataList()->Get(linkIndex));
    ASSERT_NE(photo, nullptr);
    const int angle = photo->RotateAngle();

    bool answered = false;
    Answers.Add([&](QWidget *w) {
        answered = true;
        auto *dialog = qobject_cast<TRecordDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->SelectLink(linkIndex);
        dialog->SetRotateAngle((angle + 90) % 360);
        EXPECT_EQ(photo->RotateAngle(), (angle + 90) % 360);
        // The desktop session ends now, the dialog still open.
        form.CommitData();
        // The dialog goes on as it was; its Cancel gives the turn up.
        EXPECT_EQ(photo->RotateAngle(), (angle + 90) % 360);
        Click(QStringLiteral("キャンセル"))(w);
    });
    form.EditAct();
    Drain();
    ASSERT_TRUE(answered);
    // The memo was saved; the turn the dialog never had OK for was not.
    Diary onDisk;
    LoadDiary(onDisk, Sample);
    bool found = false;
    for (const TLinkData *link : onDisk.FileList())
        if (auto *image = dynamic_cast<const TImageFileLink *>(link); image && image->GuidCode() == photo->GuidCode()) {
            found = true;
            EXPECT_EQ(image->RotateAngle(), angle);
        }
    EXPECT_TRUE(found);
    // What the window holds is what the disk holds.
    EXPECT_EQ(photo->RotateAngle(), angle);
    EXPECT_FALSE(form.IsChange());
    Stop(QString());
}

TEST_F(TMainFormGuardTest, SaveAsOntoADiaryAnotherProgramHoldsIsRefusedAndTheWindowLocksWhatItSavesTo)
{
    const QString other = Folder.filePath(QStringLiteral("other.nvk"));
    ASSERT_TRUE(QFile::copy(Sample, other));
    const QByteArray otherBytes = ReadBytes(other);
    TDiaryLock held;
    ASSERT_TRUE(held.Lock(other));

    TMainForm &form = Start({Sample});
    TypeMemo(QStringLiteral("別の日記には保存しない"));
    Answers.Add(Click(QStringLiteral("キャンセル")));
    EXPECT_FALSE(form.SaveUnder(other));
    Drain();
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts.first().contains(QStringLiteral("ほかのヌビクで開かれています"))) << Answers.Texts.first().toStdString();
    EXPECT_EQ(ReadBytes(other), otherBytes);
    EXPECT_EQ(form.FileName(), Sample);
    EXPECT_TRUE(form.IsChange());

    // Saved under a free name, the window holds that diary's lock and lets go of the old one.
    const QString copy = Folder.filePath(QStringLiteral("copy.nvk"));
    EXPECT_TRUE(form.SaveUnder(copy));
    Drain();
    EXPECT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(form.FileName(), copy);
    EXPECT_TRUE(TDiaryLock::IsHeldByOther(copy));
    EXPECT_FALSE(TDiaryLock::IsHeldByOther(Sample));
    Stop(QString());
    EXPECT_FALSE(TDiaryLock::IsHeldByOther(copy));
}
