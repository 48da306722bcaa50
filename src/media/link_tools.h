#pragma once
// Work on the links of the whole diary, behind the Tools menu: replacing a part of every file
// link's path, copying the positions of JPEG photos into their actions, making and deleting the
// view files of all links. The windows show progress and a stop button around these.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDayDataList;
class TLinkData;
class TLinkDataList;

// Told the position (items done), the maximum and the file about to be handled; returns false
// to stop. Runs on the calling thread between items, so it may let window messages run.
using TLinkToolProgress = std::function<bool(int position, int max, const QString &fileName)>;

struct TLinkToolResult
{
    int Total = 0;    // items the tool went over
    int Done = 0;     // items it changed (view files made or deleted, actions given a position)
    int Skipped = 0;  // files that are missing or cannot be read, passed over
    bool Stopped = false;
};

// What replacing a part of the file link paths would do.
struct TPathReplacePlan
{
    int Count = 0;        // links whose path would change
    QStringList Refused;  // paths that would become empty or name a folder only
};

// The new path of one link: the first occurrence of source, found ignoring letter case,
// replaced by dest; the rest of the path keeps its spelling. False when source does not occur
// (or is empty).
bool ReplacedFileLinkPath(const QString &fileName, const QString &source, const QString &dest, QString &result);
// Whether a path still names a file: not empty, not ending in a separator, not "." or "..",
// and not an existing folder.
bool IsFileLinkPath(const QString &fileName);

// The replacement ReplaceFileLinkPaths would make, without changing anything.
TPathReplacePlan PlanFileLinkPathReplacement(const TLinkDataList &fileList, const QString &source,
                                             const QString &dest);

// Replaces the first occurrence of source, found ignoring letter case, by dest in the file name
// of every file link of the list; the rest of each path keeps its spelling. An empty source
// changes nothing. Returns the number of paths changed. View files are not touched. A
// replacement that would leave a link without a file name (see PlanFileLinkPathReplacement)
// is refused as a whole with ENuvikError, and nothing changes.
int ReplaceFileLinkPaths(const TLinkDataList &fileList, const QString &source, const QString &dest);

// The picture links (image file links) of every action, day by day, in order; a link shared by
// two actions is listed for each.
QList<TLinkData *> ImageFileLinks(const TDayDataList &days);
// The links of every action that can have a view file made: image file links, thing and person
// links and GPS file links.
QList<TLinkData *> ViewFileSourceLinks(const TDayDataList &days);
// The links of every action that can hold a view file: view-file links and thing links.
QList<TLinkData *> ViewFileLinks(const TDayDataList &days);

// Gives every action the GPS position of the first of its JPEG photos that has one (both
// coordinates replaced). Done counts the actions changed; missing photos are skipped.
TLinkToolResult CopyJpegPositions(TDayDataList &days, const TLinkToolProgress &progress = {});

// Makes the view files of every picture, thing and GPS link of the diary into folder (created
// when missing), pictures fitted into maxWidth x maxHeight, on all cores. Links whose file is
// missing or cannot be read keep their old view file and are counted as skipped. A stop keeps
// what was made so far, each made file in its link. Raises ENuvikError when the folder cannot
// be made.
TLinkToolResult MakeAllViewFiles(const TDayDataList &days, int maxWidth, int maxHeight, const QString &folder,
                                 const TLinkToolProgress &progress = {});

// Deletes the view file of every view-file and thing link of the diary and forgets its name.
// Only files the program made are deleted (see IsOwnViewFile); Done counts those.
TLinkToolResult DeleteAllViewFiles(const TDayDataList &days, const TLinkToolProgress &progress = {});
