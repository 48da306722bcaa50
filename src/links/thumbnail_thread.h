#pragma once
// The worker that draws the icon-view images of the link window. It reads the pictures (the
// view file where there is one, else the linked file, reduced while decoding), fits and turns
// them and draws each image; the window thread only puts the finished images into the list.
// With automatic thumbnails on it also makes the view files that are missing; the window
// thread then puts their names into the links.
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QThread>

class TLinkData;

// What the worker needs of one link, copied on the window thread: the worker never touches
// the links themselves, so the window may change them while a run goes on.
struct TThumbnailJob
{
    enum TKind { tkPicture, tkThing, tkPerson, tkFile };
    TKind Kind = tkFile;
    QString FileName;     // the linked file or the thing's photo, as a path to open
    QString ViewFileName; // its view file, when it names one
    int Angle = 0;        // clockwise turn that shows the picture upright
    QImage Glyph;         // the system's icon of the file's kind (file links)
    bool IsGps = false;   // a GPS log: its view file is a track summary
    // Make the view file when the link has none (or its file is gone).
    bool IsMakeViewFile = false;
};

// Builds the job of a link. glyph is the file kind's icon (window thread only).
TThumbnailJob MakeThumbnailJob(const TLinkData *link, bool isMakeViewFile, const QImage &glyph);

struct TThumbnailResult
{
    int Index = -1;       // position of the link in the run
    QImage Image;         // the icon-view image, of the run's image size
    QString ViewFileName; // a view file made for the link, or empty
};

class TThumbnailThread : public QThread
{
    Q_OBJECT
public:
    // imageSize is the size of every image; folder receives the view files made.
    TThumbnailThread(const QList<TThumbnailJob> &jobs, QSize imageSize, const QString &folder,
                     QObject *parent = nullptr);
    // Asks a running worker to stop and waits for it.
    ~TThumbnailThread() override;

    // Starts the run and marks a thumbnail run as going on until it ends.
    void Start();
    // Whether any thumbnail run is going on in the program.
    static bool IsRunning();

    // The images and view files finished since the last call, in link order.
    QList<TThumbnailResult> TakeResults();

signals:
    // A result is waiting; emitted on the worker thread when the first one of a batch is ready.
    void ResultsReady();

protected:
    void run() override;

private:
    TThumbnailResult MakeResult(int index, const TThumbnailJob &job) const;
    QString MakeViewFile(const TThumbnailJob &job) const;

    const QList<TThumbnailJob> FJobs;
    const QSize FImageSize;
    const QString FFolder;
    QMutex FMutex;
    QList<TThumbnailResult> FResults;
};
