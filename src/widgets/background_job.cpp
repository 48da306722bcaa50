#include "widgets/background_job.h"

#include <QMetaObject>

TBackgroundJob::TBackgroundJob(QObject *Parent) : QObject(Parent)
{
    // One job at a time: a newer one waits for the running one instead of competing with it
    // for the processor.
    FPool.setMaxThreadCount(1);
}

TBackgroundJob::~TBackgroundJob()
{
    FPool.clear();
    FPool.waitForDone();
}

void TBackgroundJob::Start(std::function<void()> Work, std::function<void()> Done)
{
    Cancel();
    FBusy = true;
    const int generation = FGeneration;
    FPool.start([this, generation, Work = std::move(Work), Done = std::move(Done)] {
        Work();
        // This object lives until the pool has finished (see the destructor); the call runs
        // on its thread, after this one.
        QMetaObject::invokeMethod(
            this,
            [this, generation, Done] {
                if (generation != FGeneration)
                    return;
                FBusy = false;
                Done();
            },
            Qt::QueuedConnection);
    });
}

void TBackgroundJob::Cancel()
{
    ++FGeneration;
    FBusy = false;
    // A job that has not started is dropped.
    FPool.clear();
}
