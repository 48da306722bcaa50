/*
 * Tests TLinkPreviewForm on its own. The fixture shows it at 400 x 300 and sends its messages to a
 * TMessageHub that reposts link messages back to it. Each test hands it a link with SetLinkData
 * and reads the result from Image(), through Picture, Message or PictureRect, and from the rotate
 * menu after UpdatePopupMenu. The links are local objects of each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "widgets/messages.h"
#include "link_test_support.h"
#include "links/link_preview_form.h"
#include "model/link_data.h"
#include "support/test_support.h"

namespace {
class TLinkPreviewFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Preview.SetMessageTarget(&Hub);
        Hub.Forms = {&Preview};
        // The size of the image widget, and so the scaling in the test of large and small
        // pictures, follows from this window size.
        Preview.resize(400, 300);
        Preview.show();
    }
    QString Path(const char *name) const { return Dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir Dir;
    TMessageHub Hub;
    TLinkPreviewForm Preview;
};
}

TEST_F(TLinkPreviewFormTest, TurningAThingsPhotoStoresTheAngleAndShowsItTurned)
{
    TThingLink thing;
    thing.SetPhotoFileName(WriteColourJpeg(Path("cup.jpg"), 120, 60, Qt::red));
    Preview.SetLinkData(&thing);
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(120, 60));

    // UpdatePopupMenu must run before the menu's visibility and check marks are read.
    Preview.UpdatePopupMenu();
    EXPECT_TRUE(Preview.RotateItem()->isVisible());
    EXPECT_TRUE(Preview.RotateMenu(0)->isChecked());
    // Item 3 sets 270 degrees, and the picture turns at once, before any event is handled.
    Preview.RotateMenu(3)->trigger();
    EXPECT_EQ(thing.PhotoRotate(), 270);
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(60, 120));
    // Drain delivers the WM_LINKS_CHANGED, which the hub passes back to the preview; the picture
    // is not turned a second time.
    Drain();
    EXPECT_EQ(Hub.Count(WM_LINKS_CHANGED), 1);
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(60, 120));
    Preview.UpdatePopupMenu();
    EXPECT_TRUE(Preview.RotateMenu(3)->isChecked());
    EXPECT_FALSE(Preview.RotateMenu(0)->isChecked());

    // An angle that is no quarter turn checks none.
    thing.SetPhotoRotate(45);
    Preview.UpdatePopupMenu();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Preview.RotateMenu(i)->isChecked());
}

TEST_F(TLinkPreviewFormTest, WhatEachKindOfLinkLeavesInThePreview)
{
    TImageFileLink picture;
    picture.SetFileName(WriteColourJpeg(Path("a.jpg"), 80, 40, Qt::blue));
    TFileLink text;
    text.SetFileName(Path("notes.txt"));
    TGpsFileLink track;
    track.SetFileName(WriteShortGpx(Path("run.gpx")));
    TImageFileLink missing;
    missing.SetFileName(Path("gone.jpg"));
    TImageFileLink broken;
    broken.SetFileName(Path("broken.png"));
    QFile file(broken.FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file begins like a PNG but ends straight after the signature, so decoding fails.
    file.write("\x89PNG\r\n\x1a\n but nothing more");
    file.close();

    Preview.SetLinkData(&picture);
    ASSERT_EQ(Preview.Image()->Picture().size(), QSize(80, 40));
    // A plain file or a track leaves the last picture in place and hides the rotate item.
    for (TLinkData *other : {static_cast<TLinkData *>(&text), static_cast<TLinkData *>(&track)}) {
        Preview.SetLinkData(other);
        EXPECT_EQ(Preview.Image()->Picture().size(), QSize(80, 40));
        Preview.UpdatePopupMenu();
        EXPECT_FALSE(Preview.RotateItem()->isVisible());
    }
    Preview.SetLinkData(&missing);
    EXPECT_TRUE(Preview.Image()->Picture().isNull());
    EXPECT_TRUE(Preview.Image()->Message().startsWith(QStringLiteral("ファイルが見つかりません")));
    EXPECT_TRUE(Preview.Image()->Message().contains(QStringLiteral("gone.jpg")));

    // Unlike those, a file that cannot be read clears the previous picture.
    Preview.SetLinkData(&picture);
    Preview.SetLinkData(&broken);
    EXPECT_TRUE(Preview.Image()->Picture().isNull());
    EXPECT_TRUE(Preview.Image()->Message().startsWith(QStringLiteral("ファイルを読み込めません")));
}

TEST_F(TLinkPreviewFormTest, AHiddenPreviewShowsItsLinkWhenShown)
{
    TImageFileLink picture;
    picture.SetFileName(WriteColourJpeg(Path("a.jpg"), 80, 40, Qt::blue));
    Preview.SetLinkData(&picture);
    Preview.hide();
    // When the link is set while the preview is hidden, its picture is not loaded and the one
    // shown before is cleared; show() then loads it.
    Preview.SetLinkData(&picture);
    EXPECT_TRUE(Preview.Image()->Picture().isNull());
    Preview.show();
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(80, 40));
}

TEST_F(TLinkPreviewFormTest, LargePicturesAreScaledDownAndSmallOnesKeepTheirSize)
{
    TImageFileLink picture;
    picture.SetFileName(WriteColourJpeg(Path("big.jpg"), 1600, 400, Qt::blue));
    Preview.SetLinkData(&picture);
    // Worked numbers: the 1600 x 400 picture is four times as wide as it is tall, so fitted to the
    // widget's width it is a quarter of that width high.
    const QRect big = Preview.Image()->PictureRect();
    EXPECT_EQ(big.width(), Preview.Image()->width());
    EXPECT_EQ(big.height(), Preview.Image()->width() / 4);
    picture.SetFileName(WriteColourJpeg(Path("small.jpg"), 40, 30, Qt::blue));
    Preview.SetLinkData(&picture);
    // A picture smaller than the widget keeps its size and is centred.
    EXPECT_EQ(Preview.Image()->PictureRect().size(), QSize(40, 30));
    EXPECT_EQ(Preview.Image()->PictureRect().center(), Preview.Image()->rect().center());
}

TEST_F(TLinkPreviewFormTest, PhonePhotosShowUprightAndDamagedOnesSaySo)
{
    // A HEIC photo that its file turns a quarter clockwise: shown turned once, and the link's
    // own angle turns it further.
    TImageFileLink phone;
    phone.SetFileName(TestDataPath(QStringLiteral("heic/rotated.heic")));
    Preview.SetLinkData(&phone);
    // Upright, the picture is 48 x 64, with blue near its top left and red near its top right.
    const QImage upright = Preview.Image()->Picture();
    ASSERT_EQ(upright.size(), QSize(48, 64));
    EXPECT_TRUE(IsNearColour(upright.pixel(3, 3), Qt::blue, 60));
    EXPECT_TRUE(IsNearColour(upright.pixel(44, 3), Qt::red, 60));
    phone.SetRotateAngle(90);
    // Set again after the angle changes, the picture turns a further 90 degrees to 64 x 48.
    Preview.SetLinkData(&phone);
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(64, 48));

    TImageFileLink cut;
    cut.SetFileName(TestDataPath(QStringLiteral("heic/cut.heic")));
    Preview.SetLinkData(&cut);
    EXPECT_TRUE(Preview.Image()->Picture().isNull());
    EXPECT_TRUE(Preview.Image()->Message().startsWith(QStringLiteral("ファイルを読み込めません")));
    EXPECT_TRUE(Preview.Image()->Message().contains(QStringLiteral("cut.heic"))) << Preview.Image()->Message().toStdString();

    // Screenshots in WebP show like any picture.
    QImage shot(30, 20, QImage::Format_RGB32);
    shot.fill(Qt::green);
    // Saving needs Qt's WebP plugin; without it, the test stops here.
    ASSERT_TRUE(shot.save(Path("shot.webp"), "WEBP"));
    TImageFileLink webp;
    webp.SetFileName(Path("shot.webp"));
    Preview.SetLinkData(&webp);
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(30, 20));
}
