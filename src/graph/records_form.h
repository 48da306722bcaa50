#pragma once
// The records window ("記録"): per kind the longest distance and duration, the highest average
// speed, the lowest and highest body weight and blood pressure, and from the GPS tracks the
// fastest stretches and the greatest distance in one hour. The tracks are read on a worker
// thread, each once per file (the figures are cached beside the view files), with progress and
// a stop button; the worker only has copies of what it reads, so the diary may change or close
// meanwhile. A record that an action just added beats is announced once.
#include "calc/diary_records.h"
#include "graph/look_back_form.h"

#include <QHash>
#include <QMap>
#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QDoubleSpinBox;
class QThread;
class QTreeWidget;

class TRecordsForm : public TLookBackForm
{
    Q_OBJECT
public:
    explicit TRecordsForm(QWidget *Parent = nullptr);
    ~TRecordsForm() override;

    QTreeWidget *Table() const { return FTable; }
    QLabel *NewsLabel() const { return FNews; }
    bool IsTrackPassRunning() const { return FThread != nullptr; }
    // Stops the track pass and waits for its worker.
    void StopTrackPass();
    const TDiaryRecords &Records() const { return FRecords; }

signals:
    // The track pass finished (or stopped) and its figures are shown.
    void TrackPassDone();

protected:
    void Recalc() override;

private:
    void StartTrackPass(const std::vector<TTrackSource> &Missing);
    void TrackPassFinished(const std::vector<TTrackSource> &Sources, const std::vector<TTrackBests> &Bests,
                           bool Stopped);
    void Combine();
    void Fill();
    void AnnounceNewRecords();
    static QString SourceKey(const TTrackSource &Source);

    QTreeWidget *FTable;
    QDoubleSpinBox *FMinDistance;
    QProgressBar *FProgress;
    QPushButton *FStopButton;
    QLabel *FNews;
    TDiaryRecords FRecords;
    std::vector<TTrackSource> FSources;
    // The bests of the tracks read in this session, by the link's file, summary and range.
    QHash<QString, TTrackBests> FKnownBests;
    QThread *FThread = nullptr;
    std::shared_ptr<std::atomic_bool> FStop;
    // What the last figures were, to tell a new record; the actions there were then.
    QMap<QString, Extended> FLastValues;
    QSet<const TActData *> FLastActs;
};
