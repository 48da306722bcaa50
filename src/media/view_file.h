#pragma once
// View files ("縮小ファイル"): reduced JPEG copies of linked pictures and track summaries of
// linked GPS logs, kept in the thumbnail folder, and the drawing of the icon-view images of
// the link window.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class TLinkData;

// The size of a width x height picture fitted into a maxWidth x maxHeight box with its aspect
// ratio, each side rounded to the nearest integer (halves to the even one), at least 1.
QSize FitPictureSize(int width, int height, int maxWidth, int maxHeight);

// Loads a picture file fitted into the box (see FitPictureSize). JPEG files are reduced by
// libjpeg while decoding, so a photo of many megapixels never lies in memory at full size;
// HEIC photos use a thumbnail of their own where it is large enough.
// A null image when the file is of no picture kind or cannot be opened; raises EGraphicError
// when it cannot be decoded.
QImage LoadFittedPicture(const QString &fileName, int maxWidth, int maxHeight);

// Writes the picture view file of a picture file into the folder: a baseline JPEG at quality
// 90, fitted into the box, not turned. Returns its name, or empty when the file gives no
// picture. Safe to call from any thread.
QString WriteImageViewFile(const QString &sourceFileName, int maxWidth, int maxHeight,
                           const QString &folder);

// Writes the track summary of a whole GPS log into the folder. Returns its name, or empty when
// the file is of no GPS kind; a read error propagates. Safe to call from any thread.
QString WriteGpsViewFile(const QString &sourceFileName, const QString &folder);

// Puts a new view file into a link (an image, GPS or thing link), deleting its old one.
void SetViewFile(TLinkData *link, const QString &name);

// The view file a link names when it is one the program made (see IsOwnViewFile), else empty:
// any other name counts as no view file, so that one is made in the view-file folder when
// view files are made.
QString OwnViewFileName(const TLinkData *link);

// Makes the picture view file of an image link or a thing (or person) link and puts its name
// into the link, deleting the link's old view file. Other links, an empty or missing source
// and files of no picture kind change nothing.
void MakeImageViewFile(TLinkData *link, int maxWidth, int maxHeight, const QString &folder);

// Makes the track summary of a GPS link's whole track (its range is not applied). Other links,
// an empty or missing file and files of no GPS kind change nothing. A read error propagates;
// the link then names a view file that does not exist and the windows read the linked file.
void MakeGpsViewFile(TLinkData *link, const QString &folder);

// Told the number of links done and of all links; returns false to stop.
using TViewFileProgress = std::function<bool(int done, int total)>;

// Makes the view files of many links on all cores. Links of other kinds are passed over and a
// link listed twice is made once. progress is asked on the calling thread before each link's
// work starts, and now and then while work runs; the links are changed on the calling thread
// only, after the work, so progress may let window messages run. When stopped, or when a file
// fails, no new work starts: the links whose work had not started are left untouched, what
// was made stays, and the first failure is raised again. Returns the number of view files made.
// With failedLinks a file that fails is passed over instead: its link is listed there, keeps
// its old view file, and the batch goes on.
int MakeViewFiles(const QList<TLinkData *> &links, int maxWidth, int maxHeight, const QString &folder,
                  const TViewFileProgress &progress = {}, QList<TLinkData *> *failedLinks = nullptr);

// A new icon-view image of the given size, white.
QImage NewIconImage(int width, int height);

// Icon-view images: each draws into image (of the image list's size). picture is null when
// no picture was loaded; angle is the clockwise turn to show it upright.
void AddGraphic(QImage &image, const QImage &picture, int angle);
void AddPersonIcon(QImage &image, const QImage &picture, int angle);
void AddThingIcon(QImage &image, const QImage &picture, int angle);
// The outline of a sheet of paper with the icon of the file's kind over it, where the system
// has one.
void AddFileIcon(QImage &image, const QString &fileName);
void DrawFileIcon(QImage &image);
// The two halves of AddFileIcon, for drawing away from the window thread: the system's icon of
// the file's kind (32 pixels, 16 where 32 does not fit into maxSize; null where there is none),
// which only the window thread may ask for, and the drawing of the outline with that icon
// centred over it, which any thread may do.
QImage FileKindGlyph(const QString &fileName, int maxSize);
void DrawFileKindIcon(QImage &image, const QImage &glyph);
