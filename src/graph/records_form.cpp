/*
 * Builds the records dock. TDiaryRecords computes the bests per category from the day list, and
 * the bests of the GPS tracks are merged in from FKnownBests, a table for this session keyed by
 * SourceKey. Recalc recomputes, fills the table and announces records beaten by newly added
 * actions. It then restarts a low-priority worker thread for the track sources not yet in
 * FKnownBests. The worker reports progress and its results through queued calls run on the GUI
 * thread. A shared atomic flag asks it to stop, and the identity of FStop tells the wanted pass
 * apart from a stale one.
 */
#include "graph/records_form.h"

#include "calc/track_bests.h"
#include "media/link_path.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/shown_text.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Caption of a record from its Id. For a value record of a category other than weight, Index 1
// names the upper blood pressure and any other index names the lower one.
QString RecordCaption(const TDiaryRecord &Record)
{
    switch (Record.Id) {
    case riLongestDistance: return TRecordsForm::tr("最長距離");
    case riLongestDuration: return TRecordsForm::tr("最長時間");
    case riHighestSpeed: return TRecordsForm::tr("最高平均速度");
    case riLowestValue:
    case riHighestValue: {
        const QString what = Record.Category == ctWeight ? TRecordsForm::tr("体重")
                             : Record.Index == 1         ? TRecordsForm::tr("最高血圧")
                                                         : TRecordsForm::tr("最低血圧");
        return (Record.Id == riLowestValue ? TRecordsForm::tr("%1の最低") : TRecordsForm::tr("%1の最高")).arg(what);
    }
    case riFastestStretch: {
        static const char *const names[] = {
            QT_TRANSLATE_NOOP("TRecordsForm", "最速 1 km"), QT_TRANSLATE_NOOP("TRecordsForm", "最速 5 km"),
            QT_TRANSLATE_NOOP("TRecordsForm", "最速 10 km"), QT_TRANSLATE_NOOP("TRecordsForm", "最速ハーフマラソン"),
            QT_TRANSLATE_NOOP("TRecordsForm", "最速マラソン")};
        // qBound keeps an Index outside 0..4 on the first or last name rather than indexing past
        // the array.
        return TRecordsForm::tr(names[qBound(0, Record.Index, 4)]);
    }
    case riHourDistance: return TRecordsForm::tr("1 時間の最長距離");
    }
    return QString();
}

// Seconds as m:ss, or as h:mm:ss from an hour on: 3725 s gives 1:02:05, and 59.6 s rounds to 60
// and gives 1:00.
QString DurationText(double Seconds)
{
    const qint64 s = qRound64(Seconds);
    return s >= 3600 ? QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString RecordValueText(const TDiaryRecord &Record)
{
    const double v = static_cast<double>(Record.Value);
    switch (Record.Id) {
    case riLongestDuration: {
        // Hours and minutes, also under an hour ("0:50"), as the totals show durations.
        const qint64 minutes = qRound64(v * 60);
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    case riFastestStretch: return DurationText(v);
    // Speeds and the one-hour distance get two decimals and the rest get one, in the user's
    // locale, followed by the record's unit.
    default: return QLocale().toString(v, 'f', Record.Id == riHighestSpeed || Record.Id == riHourDistance ? 2 : 1) +
                    QLatin1Char(' ') + ShownText(Record.Unit);
    }
}

QString RecordKey(const TDiaryRecord &Record)
{
    // Names a record across recalculations by its category and its own Key, so the old and new
    // values of the same record can be compared.
    return QString::number(Record.Category) + QLatin1Char('/') + Record.Key();
}

// The action that holds a record, found by its date and action index. Null when there is no diary,
// no such day, or the index is out of range.
TActData *ActOf(const Diary *Diary, const TDiaryRecord &Record)
{
    if (!Diary)
        return nullptr;
    TDayData *day = Diary->DayDataList().FindDate(Record.Date);
    if (!day || Record.ActIndex < 0 || Record.ActIndex >= day->ActDataList()->Count())
        return nullptr;
    return day->ActDataList()->Get(Record.ActIndex);
}
}

TRecordsForm::TRecordsForm(QWidget *Parent) : TLookBackForm(QStringLiteral("RecordsForm"), tr("記録"), Parent)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    FMinDistance = new QDoubleSpinBox(panel);
    FMinDistance->setObjectName(QStringLiteral("MinDistance"));
    FMinDistance->setRange(0, 1000);
    FMinDistance->setDecimals(1);
    // Default minimum distance of 1 km; changing it recalculates through the valueChanged
    // connection.
    FMinDistance->setValue(1);
    FMinDistance->setSuffix(QStringLiteral(" km"));
    auto *label = new QLabel(tr("平均速度を数える最短距離(&M):"), panel);
    label->setBuddy(FMinDistance);
    FProgress = new QProgressBar(panel);
    FProgress->setObjectName(QStringLiteral("TrackProgress"));
    FProgress->setFormat(tr("トラック %v / %m"));
    FProgress->hide();
    FStopButton = new QPushButton(tr("中止"), panel);
    FStopButton->setObjectName(QStringLiteral("StopButton"));
    FStopButton->hide();
    bar->addWidget(label);
    bar->addWidget(FMinDistance);
    bar->addStretch(1);
    bar->addWidget(FProgress);
    bar->addWidget(FStopButton);
    layout->addLayout(bar);
    FNews = new QLabel(panel);
    FNews->setObjectName(QStringLiteral("NewsLabel"));
    FNews->setWordWrap(true);
    FNews->hide();
    layout->addWidget(FNews);
    FTable = new QTreeWidget(panel);
    FTable->setObjectName(QStringLiteral("RecordsTable"));
    FTable->setRootIsDecorated(false);
    FTable->setUniformRowHeights(true);
    FTable->setHeaderLabels({tr("カテゴリ"), tr("記録"), tr("値"), tr("日付")});
    layout->addWidget(FTable);
    // A minimum of its own, not that of its texts: the docks' sizes, which the layout records
    // keep, must not depend on the language shown.
    panel->setMinimumSize(160, 120);
    setWidget(panel);

    connect(FMinDistance, &QDoubleSpinBox::valueChanged, this, [this] { Recalc(); });
    connect(FStopButton, &QPushButton::clicked, this, [this] { StopTrackPass(); });
    connect(FTable, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *Item) {
        // Fill adds one top-level item per record in FRecords.Records() order, so the row number
        // indexes the record directly. Without a matching action, the day is selected instead.
        const int row = FTable->indexOfTopLevelItem(Item);
        const auto &records = FRecords.Records();
        if (row >= 0 && row < static_cast<int>(records.size())) {
            if (TActData *act = ActOf(FDiary, records[row]))
                SelectActionInMain(act);
            else
                SelectDayInMain(records[row].Date);
        }
    });
}

TRecordsForm::~TRecordsForm()
{
    // Joins the worker, so the QThread object is not destroyed while it still runs.
    StopTrackPass();
}

QString TRecordsForm::SourceKey(const TTrackSource &Source)
{
    // The positions are written with 17 significant digits, so ranges that differ only in late
    // digits get different keys.
    return Source.Source.SummaryFile + QLatin1Char('\n') + Source.Source.FileName + QLatin1Char('\n') +
           QString::number(Source.Source.StartPos, 'g', 17) + QLatin1Char('\n') +
           QString::number(Source.Source.EndPos, 'g', 17);
}

void TRecordsForm::Recalc()
{
    FRecords.SetDayDataList(FDiary ? &FDiary->DayDataList() : nullptr);
    FRecords.SetCategoryInfoList(FDiary ? &FDiary->CategoryInfoList() : nullptr);
    FRecords.SetMinSpeedDistance(FMinDistance->value());
    FRecords.Calc();
    FSources = FDiary ? CollectTrackSources(FDiary->DayDataList()) : std::vector<TTrackSource>();
    // Tracks already read in this session are not read again; only the missing ones go to the
    // worker.
    std::vector<TTrackSource> missing;
    for (const TTrackSource &s : FSources)
        if (!FKnownBests.contains(SourceKey(s)))
            missing.push_back(s);
    // The known bests are merged and shown at once; the pass adds the rest when it finishes.
    Combine();
    Fill();
    AnnounceNewRecords();
    // A pass under way reads tracks that may be gone now: it starts afresh with what is missing.
    StopTrackPass();
    if (!missing.empty())
        StartTrackPass(missing);
}

void TRecordsForm::Combine()
{
    // One entry per source, in the same order; a source not read yet gets a default-constructed
    // TTrackBests from QHash::value.
    std::vector<TTrackBests> bests;
    bests.reserve(FSources.size());
    for (const TTrackSource &s : FSources)
        bests.push_back(FKnownBests.value(SourceKey(s)));
    FRecords.AddTrackBests(FSources, bests);
}

void TRecordsForm::Fill()
{
    FTable->clear();
    QList<QTreeWidgetItem *> items;
    for (const TDiaryRecord &r : FRecords.Records()) {
        auto *item = new QTreeWidgetItem(
            {ShownCategoryName(r.Category), RecordCaption(r), RecordValueText(r), DateToStr(r.Date) + QStringLiteral(" (") + ShownText(ShortDayName(r.Date)) + QLatin1Char(')')});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    FTable->addTopLevelItems(items);
    for (int c = 0; c < FTable->columnCount(); ++c)
        FTable->resizeColumnToContents(c);
}

void TRecordsForm::AnnounceNewRecords()
{
    // Every action now in the diary, collected to tell which record holders were not there last
    // time.
    QSet<const TActData *> acts;
    if (FDiary)
        for (const TDayData *day : FDiary->DayDataList())
            for (const TActData *act : *day->ActDataList())
                acts.insert(act);
    // Another diary (no action of the last one left) starts afresh without news.
    const bool sameDiary = !FLastActs.isEmpty() && FLastActs.intersects(acts);
    QStringList news;
    QMap<QString, Extended> values;
    for (const TDiaryRecord &r : FRecords.Records()) {
        const QString key = RecordKey(r);
        values.insert(key, r.Value);
        if (!sameDiary)
            continue;
        const auto last = FLastValues.constFind(key);
        const TActData *holder = ActOf(FDiary, r);
        // A record is news only when it existed before, beats the old value, and its holding
        // action is new since the last run. A record improved by editing an older action is not
        // announced.
        if (last != FLastValues.cend() && r.IsBetterThan(last.value()) && holder && !FLastActs.contains(holder))
            news << QStringLiteral("%1 %2 %3").arg(ShownCategoryName(r.Category), RecordCaption(r), RecordValueText(r));
    }
    // The baseline is replaced even when there is no news, so each new record is announced once.
    FLastValues = values;
    FLastActs = acts;
    if (!news.isEmpty()) {
        const QString text = tr("新記録: %1").arg(news.join(tr("、")));
        FNews->setText(text);
        FNews->show();
        emit Announce(text);
    }
}

void TRecordsForm::StartTrackPass(const std::vector<TTrackSource> &Missing)
{
    // A new flag per pass. The finish call compares it with FStop, so a result posted by an
    // earlier pass is dropped.
    auto stop = std::make_shared<std::atomic_bool>(false);
    FStop = stop;
    FProgress->setRange(0, static_cast<int>(Missing.size()));
    FProgress->setValue(0);
    FProgress->show();
    FStopButton->show();
    // The QPointer lets the worker and the queued lambdas see whether the form has been destroyed
    // meanwhile.
    QPointer<TRecordsForm> self(this);
    const QString folder = ViewFileFolder();
    // The worker gets copies only: the sources and the folder of the cache.
    FThread = QThread::create([self, stop, Missing, folder] {
        TTrackBestsCache cache(folder);
        cache.Load();
        // The progress callback returns false once the stop flag is set.
        const std::vector<TTrackBests> bests = ComputeTrackBests(Missing, cache, [&](int done, int) {
            if (self)
                QMetaObject::invokeMethod(self, [self, done] {
                    if (self)
                        self->FProgress->setValue(done);
                }, Qt::QueuedConnection);
            return !stop->load();
        });
        // The cache is saved after a stopped pass as well as after a full one.
        cache.Save();
        const bool stopped = stop->load();
        if (self)
            QMetaObject::invokeMethod(self, [self, stop, Missing, bests, stopped] {
                // Only the answer of the pass still wanted counts.
                if (self && self->FStop == stop)
                    self->TrackPassFinished(Missing, bests, stopped);
            }, Qt::QueuedConnection);
    });
    FThread->setObjectName(QStringLiteral("TrackBests"));
    FThread->start(QThread::LowPriority);
}

void TRecordsForm::StopTrackPass()
{
    if (!FThread)
        return;
    if (FStop)
        FStop->store(true);
    // Waits until the worker returns. A finish call it has already queued then finds FStop reset
    // and does nothing.
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    FStop.reset();
    FProgress->hide();
    FStopButton->hide();
}

void TRecordsForm::TrackPassFinished(const std::vector<TTrackSource> &Sources, const std::vector<TTrackBests> &Bests,
                                     bool Stopped)
{
    // Results are paired with the sources by index; the loop ends at the shorter of the two lists.
    for (size_t k = 0; k < Sources.size() && k < Bests.size(); ++k)
        // A stopped pass leaves the tracks it did not reach for the next one.
        if (!Stopped || !Bests[k].IsEmpty())
            FKnownBests.insert(SourceKey(Sources[k]), Bests[k]);
    // The worker queues this call as its last step, so the wait returns once the thread function
    // has ended.
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
    FStop.reset();
    FProgress->hide();
    FStopButton->hide();
    // The records are recomputed from the days before Combine adds the track bests again.
    FRecords.Calc();
    Combine();
    Fill();
    // The figures of tracks read for the first time are no news.
    FLastValues.clear();
    for (const TDiaryRecord &r : FRecords.Records())
        FLastValues.insert(RecordKey(r), r.Value);
    // Emitted after the table is refilled, so listeners see the new figures.
    emit TrackPassDone();
}
