// The map start-up dialog (map type, centre and zoom with their checks) and the version dialog.
#include "dialog_answers.h"
#include "dialogs/about_dialog.h"
#include "dialogs/map_default_dialog.h"
#include "dialogs/radio_group.h"
#include "model/map_default_info.h"
#include "nuvik_version.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class TMapDefaultDialogTest : public ::testing::Test
{
protected:
    // findChild returns nullptr when no child has that object name, so the names used here must
    // match the dialog's widget names exactly or the test dereferences null.
    QLineEdit *Edit(const char *Name) const { return Dialog.findChild<QLineEdit *>(QLatin1String(Name)); }
    TRadioGroup *Types() const { return Dialog.findChild<TRadioGroup *>(QStringLiteral("MapTypeRadio")); }
    // Clicks the dialog's own OK button; whether that accepts the dialog depends on the entry
    // checks, which the tests read back from result(), visibility and the stored Info.
    void ClickOk() { Dialog.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click(); }

    TMapDefaultInfo Info;
    TDialogAnswers Answers;
    // Members are built in declaration order, so Info and Answers exist before Dialog and are
    // destroyed after it.
    TMapDefaultDialog Dialog;
};

TEST_F(TMapDefaultDialogTest, MapTypeChoosesItsRadioAndComesBack)
{
    // Each case gives the stored map type, the radio index it must select, and what OK writes
    // back: the four known types select radios 0 to 3 and return unchanged, while lower-case
    // "satellite" and the empty string both fall to index 0 and come back as "ROADMAP", so
    // matching is case-sensitive.
    const struct
    {
        const char *Type;
        int Index;
        const char *Stored;
    } cases[] = {{"ROADMAP", 0, "ROADMAP"},
                 {"SATELLITE", 1, "SATELLITE"},
                 {"HYBRID", 2, "HYBRID"},
                 {"TERRAIN", 3, "TERRAIN"},
                 {"satellite", 0, "ROADMAP"},
                 {"", 0, "ROADMAP"}};
    // Shown once; each pass sets the type first and only then hands Info to the dialog, since the
    // radio is chosen when SetMapDefaultInfo reads it.
    Dialog.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Type);
        Info.SetMapType(QLatin1String(c.Type));
        Dialog.SetMapDefaultInfo(&Info);
        EXPECT_EQ(Types()->ItemIndex(), c.Index);
        ClickOk();
        EXPECT_EQ(Info.MapType(), QLatin1String(c.Stored));
    }
}

TEST_F(TMapDefaultDialogTest, CentreAndZoomRoundTrip)
{
    // A fresh Info gives the start view 35.6815, 139.7664, zoom 13, which the dialog shows as text
    // in the three edits.
    Dialog.SetMapDefaultInfo(&Info);
    Dialog.show();
    EXPECT_EQ(Edit("LatitudeEdit")->text(), QStringLiteral("35.6815"));
    EXPECT_EQ(Edit("LongitudeEdit")->text(), QStringLiteral("139.7664"));
    EXPECT_EQ(Edit("ZoomEdit")->text(), QStringLiteral("13"));
    // Radio 3 is the one that stores "TERRAIN", per the first test's table.
    Types()->Button(3)->click();
    Edit("LatitudeEdit")->setText(QStringLiteral("-33.8688"));
    Edit("LongitudeEdit")->setText(QStringLiteral("151.2093"));
    Edit("ZoomEdit")->setText(QStringLiteral("9"));
    ClickOk();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Info.MapType(), QStringLiteral("TERRAIN"));
    // Cast so that EXPECT_DOUBLE_EQ compares doubles, whatever floating type Latitude returns.
    EXPECT_DOUBLE_EQ(static_cast<double>(Info.Latitude()), -33.8688);
    EXPECT_DOUBLE_EQ(static_cast<double>(Info.Longitude()), 151.2093);
    EXPECT_EQ(Info.Zoom(), 9);
}

TEST_F(TMapDefaultDialogTest, BadEntriesAreEachReportedAndNothingIsStored)
{
    Dialog.SetMapDefaultInfo(&Info);
    Dialog.show();
    // Latitude is not numeric and zoom is not a whole number, while longitude keeps its valid
    // default: two messages, in field order, each answered by one queued OK.
    Edit("LatitudeEdit")->setText(QStringLiteral("北"));
    Edit("ZoomEdit")->setText(QStringLiteral("1.5"));
    Types()->Button(1)->click();
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk();
    EXPECT_EQ(Answers.Texts, (QStringList{"[緯度]が数値ではありません", "[ズーム]が数値ではありません"}));
    // A failed check keeps the dialog open, leaves the entries as typed and stores nothing, not
    // even the radio choice made before OK.
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Edit("ZoomEdit")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(Info.MapType(), QStringLiteral("ROADMAP"));
    EXPECT_EQ(Info.Zoom(), 13);

    Answers.Texts.clear();
    Edit("LatitudeEdit")->setText(QStringLiteral("35"));
    // An empty longitude gets the same message as text that is not a number, and zoom 15 is not
    // stored because one field failed.
    Edit("LongitudeEdit")->setText(QString());
    Edit("ZoomEdit")->setText(QStringLiteral("15"));
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk();
    EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("[経度]が数値ではありません")});
    EXPECT_EQ(Info.Zoom(), 13);

    // What the number parser reads but is no finite number is no number either.
    Answers.Texts.clear();
    // "nan" and "inf" are rejected like any other non-number, one message each.
    Edit("LatitudeEdit")->setText(QStringLiteral("nan"));
    Edit("LongitudeEdit")->setText(QStringLiteral("inf"));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk();
    EXPECT_EQ(Answers.Texts, (QStringList{"[緯度]が数値ではありません", "[経度]が数値ではありません"}));
    EXPECT_EQ(Info.Zoom(), 13);

    // Digits typed through a Japanese input method are numbers.
    Edit("LatitudeEdit")->setText(QString::fromUtf16(u"３５．５"));
    Edit("LongitudeEdit")->setText(QString::fromUtf16(u"１３９．７"));
    Edit("ZoomEdit")->setText(QString::fromUtf16(u"１５"));
    ClickOk();
    EXPECT_EQ(Info.Zoom(), 15);
    EXPECT_EQ(Info.Latitude(), 35.5L);
}

TEST(TAboutDialogTest, ShowsTheProgramNameAndVersion)
{
    // The dialog's title label reads the application name, so the name is saved here and restored
    // at the end; EXPECT failures do not return early, so the restore always runs.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("ヌビク"));
    TAboutDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dialog.TitleLabel()->text(), QStringLiteral("ヌビク"));
    // The literal and NUVIK_PROGRAM_VERSION join at compile time, so the label must read "Ver."
    // directly followed by the version.
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("VersionLabel"))->text(), QStringLiteral("Ver." NUVIK_PROGRAM_VERSION));
    dialog.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QCoreApplication::setApplicationName(name);
}

} // namespace
