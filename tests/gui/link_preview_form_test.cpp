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

    Preview.UpdatePopupMenu();
    EXPECT_TRUE(Preview.RotateItem()->isVisible());
    EXPECT_TRUE(Preview.RotateMenu(0)->isChecked());
    Preview.RotateMenu(3)->trigger();
    EXPECT_EQ(thing.PhotoRotate(), 270);
    EXPECT_EQ(Preview.Image()->Picture().size(), QSize(60, 120));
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
    file.write("\x89PNG\r\n\x1a\n but nothing more");
    file.close();

    Preview.SetLinkData(&picture);
    ASSERT_EQ(Preview.Image()->Picture().size(), QSize(80, 40));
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
    const QRect big = Preview.Image()->PictureRect();
    EXPECT_EQ(big.width(), Preview.Image()->width());
    EXPECT_EQ(big.height(), Preview.Image()->width() / 4);
    picture.SetFileName(WriteColourJpeg(Path("small.jpg"), 40, 30, Qt::blue));
    Preview.SetLinkData(&picture);
    EXPECT_EQ(Preview.Image()->PictureRect().size(), QSize(40, 30));
    EXPECT_EQ(Preview.Image()->PictureRect().center(), Preview.Image()->rect().center());
}
