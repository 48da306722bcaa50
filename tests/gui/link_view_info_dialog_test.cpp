/*
 * Tests the link view settings dialog. It loads a TLinkViewInfo into its radio buttons and edit
 * boxes, writes the edited values back when accepted, and stays open with one message per box
 * whose text is not a whole number. Full-width digits and a full-width minus are read as the
 * ordinary characters.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "dialog_answers.h"
#include "links/link_view_info_dialog.h"
#include "model/link_view_info.h"
#include "support/test_support.h"

TEST(LinkViewInfoDialog, ShowsAndStoresTheSettings)
{
    TLinkViewInfo info;
    info.SetViewStyle(vsIcon);
    info.SetThumbnailWidth(96);
    TLinkViewInfoDialog dialog;
    dialog.SetLinkViewInfo(&info);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("リンク表示設定"));
    EXPECT_TRUE(dialog.IconRadio()->isChecked());
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("96"));
    // The height was never set, so 120 is what a fresh TLinkViewInfo holds; the width of 96 shows
    // that set values reach the boxes.
    EXPECT_EQ(dialog.HeightEdit()->text(), QStringLiteral("120"));

    dialog.ReportRadio()->setChecked(true);
    dialog.WidthEdit()->setText(QStringLiteral("150"));
    // The blanks around 90 are expected to be ignored, and the negative gap below is accepted.
    dialog.HeightEdit()->setText(QStringLiteral(" 90 "));
    dialog.WidthBlankEdit()->setText(QStringLiteral("-4"));
    dialog.HeightBlankEdit()->setText(QStringLiteral("0"));
    // Calling accept() directly is enough to copy the boxes into the info object.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(info.ViewStyle(), vsReport);
    EXPECT_EQ(info.ThumbnailWidth(), 150);
    EXPECT_EQ(info.ThumbnailHeight(), 90);
    EXPECT_EQ(info.WidthBlank(), -4);
    EXPECT_EQ(info.HeightBlank(), 0);
}

TEST(LinkViewInfoDialog, EveryEntryThatIsNoNumberGetsItsOwnBoxAndTheDialogStays)
{
    TLinkViewInfo info;
    TLinkViewInfoDialog dialog;
    dialog.SetLinkViewInfo(&info);
    // The dialog is shown first so that isVisible() afterwards tells whether accept() closed it.
    dialog.show();
    dialog.WidthEdit()->setText(QStringLiteral("abc"));
    // A decimal such as 1.5 counts as no number, so only whole numbers pass.
    dialog.HeightBlankEdit()->setText(QStringLiteral("1.5"));
    TDialogAnswers answers;
    // One answer for each bad box, because each gets its own message in box order: width first,
    // then vertical gap.
    answers.Add(Click(QStringLiteral("OK")));
    answers.Add(Click(QStringLiteral("OK")));
    dialog.accept();
    answers.Verify();
    EXPECT_EQ(answers.Texts, (QStringList{"[幅]が数値ではありません", "[縦間隔]が数値ではありません"}));
    EXPECT_TRUE(dialog.isVisible());
    // Nothing was stored: the width keeps its default of 120 and the style its default, vsReport.
    EXPECT_EQ(info.ThumbnailWidth(), 120);
    EXPECT_EQ(info.ViewStyle(), vsReport);
}

TEST(LinkViewInfoDialog, FullWidthDigitsAreTheSameNumbers)
{
    TLinkViewInfo info;
    TLinkViewInfoDialog dialog;
    dialog.SetLinkViewInfo(&info);
    dialog.WidthEdit()->setText(QString::fromUtf16(u"１２０"));
    dialog.HeightEdit()->setText(QString::fromUtf16(u"９０"));
    // The full-width minus must give -4, the same as "-4" typed in ASCII.
    dialog.WidthBlankEdit()->setText(QString::fromUtf16(u"－４"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(info.ThumbnailWidth(), 120);
    EXPECT_EQ(info.ThumbnailHeight(), 90);
    EXPECT_EQ(info.WidthBlank(), -4);
}
