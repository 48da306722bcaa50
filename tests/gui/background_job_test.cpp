// Jobs handed to a worker: only the newest one's result reaches the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>

#include "widgets/background_job.h"

namespace {
TEST(BackgroundJobTest, ResultOfAnOlderOrCancelledJobIsDropped)
{
    TBackgroundJob job;
    QStringList done;
    QSemaphore started, release;
    const QThread *window = QThread::currentThread();
    const QThread *doneThread = nullptr;
    // A is running (held on the worker) when B replaces it: A finishes, B's result alone counts.
    job.Start(
        [&] {
            started.release();
            release.acquire();
        },
        [&] { done << QStringLiteral("A"); });
    started.acquire();
    job.Start([] {},
              [&] {
                  doneThread = QThread::currentThread();
                  done << QStringLiteral("B");
              });
    EXPECT_TRUE(job.IsBusy());
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.IsBusy(); }, 30000));
    EXPECT_EQ(done, QStringList{QStringLiteral("B")});
    EXPECT_EQ(doneThread, window);

    // A cancelled job delivers nothing; the worker runs jobs in order, so once the next one has
    // delivered, the cancelled one is over.
    done.clear();
    job.Start(
        [&] {
            started.release();
            release.acquire();
        },
        [&] { done << QStringLiteral("C"); });
    started.acquire();
    job.Cancel();
    EXPECT_FALSE(job.IsBusy());
    release.release();
    job.Start([] {}, [&] { done << QStringLiteral("D"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.IsBusy(); }, 30000));
    EXPECT_EQ(done, QStringList{QStringLiteral("D")});
}

TEST(BackgroundJobTest, DestroyingTheJobWaitsForTheRunningWorkAndDeliversNothing)
{
    QSemaphore started;
    bool finished = false;
    bool delivered = false;
    {
        TBackgroundJob job;
        job.Start(
            [&] {
                started.release();
                QThread::msleep(50);
                finished = true;
            },
            [&] { delivered = true; });
        started.acquire();
    }
    EXPECT_TRUE(finished);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}
} // namespace
