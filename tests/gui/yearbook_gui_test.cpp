// File → Print…, Export as PDF…, Export as HTML…: the period dialog, the export under its
// progress dialog, its stop button, and the message for a period without days.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "dialogs/yearbook_dialog.h"
#include "dialogs/yearbook_export.h"
#include "model/diary.h"
#include "sample_diary.h"
#include "support/test_support.h"
#include "widgets/progress_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The dialog starts on the month of the given date, and From and To follow whichever radio is
// checked: February 2024 runs from the 1st to the 29th because 2024 is a leap year.
TEST(YearbookDialog, EachChoiceGivesItsPeriod)
{
    TYearbookDialog dialog(nullptr, QStringLiteral("印刷"), At(2024, 2, 17));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷"));
    // A month (February of a leap year), the year, and a span typed in.
    EXPECT_TRUE(dialog.MonthRadio()->isChecked());
    EXPECT_EQ(dialog.From(), At(2024, 2, 1));
    EXPECT_EQ(dialog.To(), At(2024, 2, 29));
    // Only the edit that belongs to the checked choice is enabled, so clicking the year radio
    // moves which edits are enabled.
    EXPECT_FALSE(dialog.YearEdit()->isEnabled());
    dialog.YearRadio()->click();
    EXPECT_TRUE(dialog.YearEdit()->isEnabled());
    EXPECT_FALSE(dialog.MonthEdit()->isEnabled());
    // Choosing the year 2023 gives 1 January to 31 December of that year.
    dialog.YearEdit()->setValue(2023);
    EXPECT_EQ(dialog.From(), At(2023, 1, 1));
    EXPECT_EQ(dialog.To(), At(2023, 12, 31));
    dialog.RangeRadio()->click();
    dialog.FromEdit()->setDate(QDate(2024, 3, 5));
    dialog.ToEdit()->setDate(QDate(2024, 4, 2));
    EXPECT_EQ(dialog.From(), At(2024, 3, 5));
    EXPECT_EQ(dialog.To(), At(2024, 4, 2));

    // An end before the start is refused with a message; the dialog stays.
    TDialogAnswers answers;
    // 1 March is earlier than the 5 March start, so the span is reversed.
    dialog.ToEdit()->setDate(QDate(2024, 3, 1));
    // The reply is queued before accept, because the message comes up while accept runs.
    answers.Add(Click(QStringLiteral("OK")));
    // The dialog is shown first, so that the visibility check below proves the refusal kept it
    // open.
    dialog.show();
    dialog.accept();
    answers.Verify();
    // A result of 0 means the dialog was not accepted.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

// Each test gets a fresh temporary folder and a sample diary built in the folder of the sample
// diary's path; Answers holds the replies queued for message boxes.
class YearbookCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the folder were invalid, every output path below would point nowhere.
        ASSERT_TRUE(Folder.isValid());
        MakeSampleDiary(Document, QFileInfo(SampleDiaryPath()).absolutePath());
    }

    QTemporaryDir Folder;
    Diary Document;
    TDialogAnswers Answers;
};

TEST_F(YearbookCommandTest, ExportsAPdfAndAnHtmlFolder)
{
    const QString pdf = Folder.filePath(QStringLiteral("march.pdf"));
    EXPECT_TRUE(MakeYearbook(nullptr, Document, ytPdf, At(2024, 3, 1), At(2024, 3, 31), pdf));
    // A PDF is recognised by its "%PDF-" header.
    EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF-"));
    const QString html = Folder.filePath(QStringLiteral("spring"));
    // The HTML export writes a folder, which is recognised by its index.html.
    EXPECT_TRUE(MakeYearbook(nullptr, Document, ytHtml, At(2024, 3, 1), At(2024, 5, 31), html));
    EXPECT_TRUE(QFileInfo::exists(html + QStringLiteral("/index.html")));
    // The progress dialog is gone once the work is done.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TProgressDialog *>(w) && w->isVisible());
}

// The timer fires only once an event loop runs, which happens inside MakeYearbook while its
// progress dialog is up, so the click lands during the export.
TEST_F(YearbookCommandTest, TheStopButtonLeavesNoFile)
{
    const QString pdf = Folder.filePath(QStringLiteral("stopped.pdf"));
    // A person clicks "中止" as soon as the progress dialog answers.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<TProgressDialog *>(w); progress && progress->isVisible())
                progress->StopBtn()->click();
    });
    // A stopped export returns false.
    EXPECT_FALSE(MakeYearbook(nullptr, Document, ytPdf, At(2024, 3, 1), At(2024, 5, 31), pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Hidden entries are listed too, so a partial or temporary file left behind fails the test,
    // and the leftovers are printed.
    const QStringList left = QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

TEST_F(YearbookCommandTest, APeriodWithoutDaysSaysSoAndWritesNothing)
{
    const QString pdf = Folder.filePath(QStringLiteral("empty.pdf"));
    Answers.Add(Click(QStringLiteral("OK")));
    // No days are expected in 2019, so the export stops after one message.
    EXPECT_FALSE(MakeYearbook(nullptr, Document, ytPdf, At(2019, 1, 1), At(2019, 12, 31), pdf));
    Answers.Verify();
    ASSERT_EQ(Answers.Texts.size(), 1);
    // The message names the start of the period, written as year/month/day.
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("2019/01/01"))) << Answers.Texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST(YearbookMenu, TheFileMenuOffersPrintAndBothExports)
{
    QTemporaryDir folder;
    TMainFormOptions options;
    // Both folders lie in a temporary folder, so the form's files go where the test removes them.
    options.ProgramFolder = folder.path();
    options.AppDataFolder = folder.filePath(QStringLiteral("appdata"));
    TMainForm form(options);
    form.show();
    Drain();
    QMenu *file = form.findChild<QMenu *>(QStringLiteral("FileMenu"));
    ASSERT_NE(file, nullptr);
    QStringList names;
    for (QAction *a : file->actions())
        names << a->objectName();
    // The actions are found by object name, so renaming one breaks this test.
    for (const char *name : {"FilePrintAction", "FileExportPdfAction", "FileExportHtmlAction"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // Each asks for its period first; cancelled, nothing more happens.
    TDialogAnswers answers;
    QString title;
    // The handler records the title and rejects the dialog, which takes the cancel path.
    answers.Add([&title](QWidget *Dialog) {
        title = Dialog->windowTitle();
        EXPECT_NE(qobject_cast<TYearbookDialog *>(Dialog), nullptr);
        static_cast<QDialog *>(Dialog)->reject();
    });
    form.findChild<QAction *>(QStringLiteral("FileExportPdfAction"))->trigger();
    answers.Verify();
    // The title shows which command opened the shared period dialog.
    EXPECT_EQ(title, QStringLiteral("PDF に書き出し"));
    form.close();
}
}
