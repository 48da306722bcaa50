#pragma once
// Remembered layout of the main window's docked and floating child windows and the last
// state of several dialogs. A plain record: every field is public and starts at zero, false
// or empty; the settings file reader puts usable start values in.
//
// Dock client lists hold one line per window: name, TAB, width, TAB, height.
// The floating list holds: name, TAB, left, TAB, top, TAB, width, TAB, height.
// The dock-info blocks are the docking framework's saved arrangement, kept as opaque bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "model/date_time.h"
#include "model/link_view_info.h"
#include "model/map_default_info.h"

class TChildWindowInfo
{
public:
    TChildWindowInfo() = default;

    QStringList RightPanelDockClientList;
    QStringList RightTabDockClientList;
    QStringList BottomPanelDockClientList;
    QStringList BottomTabDockClientList;
    QStringList FloatingList;
    QByteArray RightPanelDockInfo;
    QByteArray BottomPanelDockInfo;

    int LeftPanelWidth = 0;
    int RightPanelWidth = 0;
    int BottomPanelHeight = 0;
    int MemoPanelHeight = 0;

    TMapDefaultInfo MapDefaultInfo;
    TLinkViewInfo LinkViewInfo;

    int RecordDialogLeft = 0;
    int RecordDialogTop = 0;
    int RecordDialogWidth = 0;
    int RecordDialogHeight = 0;
    bool RecordDialogLinkPanelVisible = false;
    int RecordDialogLinkPanelWidth = 0;
    int RecordDialogLinkPreviewPanelHeight = 0;

    int ActFormLeft = 0;
    int ActFormTop = 0;
    int ActFormWidth = 0;
    int ActFormHeight = 0;

    // Column widths of the main window's action list and of the link list.
    int ActListTitle = 0;
    int ActListData = 0;
    int ActListTime = 0;
    int ActListCategory = 0;
    int ActListTani = 0;
    int LinkListTitle = 0;
    int LinkListLink = 0;
    int LinkListNote = 0;

    // Last choices of the file-drop dialog.
    int DropFileDialogDestination = 0;
    bool DropFileDialogJpeg = false;
    bool DropFileDialogGps = false;
    TDateTime DropFileDialogDate = 0;
    QString DropFileDialogCategory;
    QString DropFileDialogUserCategory;
    bool DropFileDialogOneAct = false;

    // Last entries of the file search dialog.
    QStringList FileLinkSearchFolderList;
    QStringList FileLinkSearchFileNameList;
    bool IsFileLinkSearchSubFolder = false;
    bool IsFileLinkSearchOneAct = false;
};
