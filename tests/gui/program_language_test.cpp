// Qt's own texts speak the program's language: the standard buttons, the file dialog, the
// calendar's names; and they go back when the language object goes.
#include "app/program_language.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString CancelText()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

QString FileDialogLabel()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    return label ? label->text() : QString();
}

} // namespace

TEST(ProgramLanguage, QtsOwnTextsSpeakJapaneseWhileTheLanguageIsSet)
{
    const QString englishCancel = CancelText();
    const QString englishLookIn = FileDialogLabel();
    const QLocale before;
    {
        const TProgramLanguage language(*qApp);
        ASSERT_TRUE(language.IsQtTranslated())
            << "Qt's translations are missing from " << TProgramLanguage::QtTranslationsFolder().toStdString()
            << " (Debian qt6-translations-l10n)";
        EXPECT_EQ(CancelText(), QStringLiteral("キャンセル"));
        EXPECT_NE(FileDialogLabel(), englishLookIn);
        EXPECT_FALSE(FileDialogLabel().isEmpty());
        // The calendar takes its month and day names from the locale.
        EXPECT_EQ(QLocale().monthName(1), QStringLiteral("1月"));
        QCalendarWidget calendar;
        EXPECT_EQ(calendar.locale().language(), QLocale::Japanese);
    }
    EXPECT_EQ(CancelText(), englishCancel);
    EXPECT_EQ(FileDialogLabel(), englishLookIn);
    EXPECT_EQ(QLocale(), before);
}

TEST(ProgramLanguage, WithoutQtsTranslationsTheProgramStillRuns)
{
    const QString englishCancel = CancelText();
    const QTemporaryDir empty;
    const TProgramLanguage language(*qApp, empty.path());
    EXPECT_FALSE(language.IsQtTranslated());
    EXPECT_EQ(CancelText(), englishCancel);
    // The names the locale holds itself still follow the program.
    EXPECT_EQ(QLocale().monthName(1), QStringLiteral("1月"));
}
