#pragma once
// Work a window hands to a worker thread so that it stays responsive, of which only the
// newest counts: a window that asks again (another track selected) drops what an older job
// delivers. Work runs on the worker; Done runs afterwards on the thread of the job object
// (the window's), through its event loop, unless a newer Start or a Cancel came first. A job
// already running is not interrupted, only its result dropped; one that has not started yet
// does not start. The destructor waits for a running job.
#include <QObject>
#include <QThreadPool>
#include <functional>

class TBackgroundJob : public QObject
{
public:
    explicit TBackgroundJob(QObject *Parent = nullptr);
    ~TBackgroundJob() override;

    void Start(std::function<void()> Work, std::function<void()> Done);
    void Cancel();
    // A job was started and its Done has not run (and it was not cancelled).
    bool IsBusy() const { return FBusy; }

private:
    QThreadPool FPool;
    int FGeneration = 0;
    bool FBusy = false;
};
