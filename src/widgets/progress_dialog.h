#pragma once
// Progress of a long command over the whole diary: the file at hand, a bar and a stop button.
// The command shows the dialog, runs its loop on the window thread and lets window messages
// run between items; "中止" asks it to stop before the next item.
#include <QDialog>
#include <QObject>

class QLabel;
class QProgressBar;
class QPushButton;
class QFontMetrics;

// A path shortened to fit width pixels the way file paths are shortened in the desktop's
// windows: the root and the file name stay, folders from the middle give way to "...".
QString ShortenPath(const QString &path, const QFontMetrics &metrics, int width);

class TProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget *parent = nullptr);

    bool IsStop() const { return FIsStop; }
    void SetIsStop(bool value) { FIsStop = value; }
    qint64 Max() const { return FMax; }
    void SetMax(qint64 value);
    qint64 Position() const { return FPosition; }
    void SetPosition(qint64 value);
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value);

    // The bar's value: Position x 100 / Max, truncated; 0 when Max is 0.
    int Percent() const;

    QLabel *ProgressLabel() const { return FProgressLabel; }
    QProgressBar *ProgressBar() const { return FProgressBar; }
    QPushButton *StopBtn() const { return FStopBtn; }

protected:
    // Closing the window or Esc stops the command as the button does.
    void reject() override;

private:
    void UpdateBar();

    bool FIsStop = false;
    qint64 FMax = 0;
    qint64 FPosition = 0;
    QString FFileName;
    QLabel *FProgressLabel = nullptr;
    QProgressBar *FProgressBar = nullptr;
    QPushButton *FStopBtn = nullptr;
};

// While a command works through the diary with its progress dialog, the person can reach only
// that dialog (Open): clicks, keys, drops and close requests anywhere else are dropped, so
// nothing can free or change the days under the running command. Painting and window
// messages go on.
class TInputBlocker : public QObject
{
public:
    explicit TInputBlocker(QWidget *Open);
    ~TInputBlocker() override;
    TInputBlocker(const TInputBlocker &) = delete;
    TInputBlocker &operator=(const TInputBlocker &) = delete;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget *FOpen;
};
