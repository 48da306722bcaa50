#pragma once
// The Tools menu's commands on the links of the whole diary: replacing a part of the file
// link paths, copying JPEG positions into their actions, making all view files (which turns
// automatic thumbnails on) and deleting them (which turns them off). The long ones show a
// progress dialog whose "中止" stops between items.
#include <QObject>

class QWidget;
class Diary;
class TAppData;
class TProgressDialog;
struct TLinkToolResult;

class TLinkToolCommands : public QObject
{
    Q_OBJECT
public:
    // parent owns the dialogs; the diary and the settings are the main window's.
    TLinkToolCommands(QWidget *parent, Diary &diary, TAppData &appData);

    // Each returns whether the diary changed (the caller marks it and shows the links again).
    // The path replacement shows how many links it would change and asks first; it refuses a
    // replacement that would leave a link without a file name.
    bool ReplaceFileLinkPath();
    bool JpegLatLong();
    // With automatic thumbnails on, this deletes the view files instead.
    bool MakeThumbnail();
    bool DeleteThumbnail();

    // The progress dialog of the command running now, or none.
    TProgressDialog *ProgressDialog() const { return FProgress; }

private:
    // Runs work with a progress dialog; work calls the progress function between items.
    template <typename Work>
    TLinkToolResult RunWithProgress(Work work);
    bool Ask(const QString &text);
    void Tell(const QString &text);
    // The summary at the end: Done, and when files were passed over, how many and what Skipped
    // says was not done for them.
    void ReportDone(const TLinkToolResult &result, const QString &done, const QString &skipped);

    QWidget *FParent;
    Diary &FDiary;
    TAppData &FAppData;
    TProgressDialog *FProgress = nullptr;
};
