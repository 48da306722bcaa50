/*
 * Checks the starting state of a child window's settings and the copying of link-view settings. A
 * freshly built TChildWindowInfo has empty lists, zero sizes and false flags. Its nested map and
 * link-view parts carry their own non-zero defaults. The larger start-up sizes seen elsewhere come
 * from reading settings, not from this constructor.
 */
#include <gtest/gtest.h>

#include "model/child_window_info.h"
#include "model/link_view_info.h"
#include "model/map_default_info.h"
#include "support/test_support.h"

TEST(WindowSettings, NewChildWindowInfoIsEmptyWithDefaultViews)
{
    const TChildWindowInfo info;
    // Pointers let one loop check every list field without copying any of them.
    for (const QStringList *list : {&info.RightPanelDockClientList, &info.RightTabDockClientList,
                                    &info.BottomPanelDockClientList, &info.BottomTabDockClientList,
                                    &info.FloatingList, &info.FileLinkSearchFolderList,
                                    &info.FileLinkSearchFileNameList})
        EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(info.RightPanelDockInfo.isEmpty());
    EXPECT_TRUE(info.BottomPanelDockInfo.isEmpty());
    for (int value : {info.LeftPanelWidth, info.RightPanelWidth, info.BottomPanelHeight, info.MemoPanelHeight,
                      info.RecordDialogLeft, info.RecordDialogTop, info.RecordDialogWidth,
                      info.RecordDialogHeight, info.RecordDialogLinkPanelWidth,
                      info.RecordDialogLinkPreviewPanelHeight, info.ActFormLeft, info.ActFormTop,
                      info.ActFormWidth, info.ActFormHeight, info.ActListTitle, info.ActListData,
                      info.ActListTime, info.ActListCategory, info.ActListTani, info.LinkListTitle,
                      info.LinkListLink, info.LinkListNote, info.DropFileDialogDestination})
        EXPECT_EQ(value, 0);
    for (bool flag : {info.RecordDialogLinkPanelVisible, info.DropFileDialogJpeg, info.DropFileDialogGps,
                      info.DropFileDialogOneAct, info.IsFileLinkSearchSubFolder, info.IsFileLinkSearchOneAct})
        EXPECT_FALSE(flag);
    EXPECT_EQ(info.DropFileDialogDate, 0.0);
    EXPECT_TRUE(info.DropFileDialogCategory.isEmpty());
    EXPECT_TRUE(info.DropFileDialogUserCategory.isEmpty());

    // The nested map and link-view parts are not zeroed like their owner: each starts from its own
    // defaults, such as a 120 by 120 thumbnail with a blank of 20 each way.
    EXPECT_EQ(info.MapDefaultInfo.MapType(), QStringLiteral("ROADMAP"));
    EXPECT_EQ(info.MapDefaultInfo.Zoom(), 13);
    EXPECT_DOUBLE_EQ(double(info.MapDefaultInfo.Latitude()), 35.6815);
    EXPECT_DOUBLE_EQ(double(info.MapDefaultInfo.Longitude()), 139.7664);
    EXPECT_EQ(info.LinkViewInfo.ViewStyle(), vsReport);
    EXPECT_EQ(info.LinkViewInfo.ThumbnailWidth(), 120);
    EXPECT_EQ(info.LinkViewInfo.ThumbnailHeight(), 120);
    EXPECT_EQ(info.LinkViewInfo.WidthBlank(), 20);
    EXPECT_EQ(info.LinkViewInfo.HeightBlank(), 20);
}

TEST(WindowSettings, LinkViewAssignCopiesEveryProperty)
{
    TLinkViewInfo source;
    source.SetViewStyle(vsSmallIcon);
    source.SetThumbnailWidth(64);
    source.SetThumbnailHeight(48);
    source.SetWidthBlank(5);
    source.SetHeightBlank(7);
    TLinkViewInfo target;
    // Every value set above differs from the defaults, so each one read back shows that Assign
    // copied that property rather than leaving it as it was.
    target.Assign(source);
    EXPECT_EQ(target.ViewStyle(), vsSmallIcon);
    EXPECT_EQ(target.ThumbnailWidth(), 64);
    EXPECT_EQ(target.ThumbnailHeight(), 48);
    EXPECT_EQ(target.WidthBlank(), 5);
    EXPECT_EQ(target.HeightBlank(), 7);
    // Assigning an object to itself must leave its values as they were.
    target.Assign(target);
    EXPECT_EQ(target.ThumbnailHeight(), 48);
}
