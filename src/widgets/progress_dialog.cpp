/*
 * Shows the progress of a long job with a percentage bar, a shortened file name and a stop button
 * whose press is only recorded in FIsStop; TInputBlocker, meanwhile, swallows input to every
 * widget outside one given window. The bar value is derived from both SetMax and SetPosition, so
 * the two may be called in any order.
 */
#include "widgets/progress_dialog.h"
#include "widgets/reading_order.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int LabelWidth = 360;
}

// Example with "/" separators: "/home/u/docs/a.txt" splits into "", home, u, docs, a.txt; folders
// are dropped from the front, trying "/.../u/docs/a.txt", then "/.../docs/a.txt", then
// "/.../a.txt", and the first that fits is returned.
QString ShortenPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QString native = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    QStringList parts = native.split(separator);
    // root, folders..., file name: keep the first part (the root; empty for "/") and the name.
    if (parts.size() >= 3) {
        const QString ellipsis = QStringLiteral("...");
        const QString head = parts.first();
        QStringList tail = parts.mid(1);
        while (tail.size() > 1) {
            tail.removeFirst();
            const QString candidate = head + separator + ellipsis + separator + tail.join(separator);
            if (metrics.horizontalAdvance(candidate) <= width)
                return candidate;
        }
    }
    // Even the file name alone does not fit: cut in its middle.
    return metrics.elidedText(native, Qt::ElideMiddle, width);
}

TProgressDialog::TProgressDialog(QWidget *parent) : QDialog(parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(tr("進行状況"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    FProgressLabel = new QLabel(tr("解析中..."), this);
    FProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    // A fixed width gives ShortenPath a known width to fit the name into.
    FProgressLabel->setFixedWidth(LabelWidth);
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    FStopBtn = new QPushButton(tr("中止"), this);
    FStopBtn->setObjectName(QStringLiteral("StopBtn"));
    connect(FStopBtn, &QPushButton::clicked, this, [this] { FIsStop = true; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FProgressLabel);
    layout->addWidget(FProgressBar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FStopBtn);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TProgressDialog::SetMax(qint64 value)
{
    FMax = value;
    UpdateBar();
}

void TProgressDialog::SetPosition(qint64 value)
{
    FPosition = value;
    UpdateBar();
}

void TProgressDialog::SetFileName(const QString &value)
{
    FFileName = value;
    FProgressLabel->setText(ShortenPath(value, FProgressLabel->fontMetrics(), FProgressLabel->width()));
    FProgressLabel->setToolTip(QDir::toNativeSeparators(value));
}

int TProgressDialog::Percent() const
{
    // No maximum yet gives 0 rather than a division by zero; otherwise 50 of 200 gives 25.
    if (FMax == 0)
        return 0;
    return static_cast<int>(FPosition * 100 / FMax);
}

void TProgressDialog::UpdateBar()
{
    // A position beyond the maximum would exceed 100 and is held at 100.
    FProgressBar->setValue(qBound(0, Percent(), 100));
}

// Escape and the title bar's close button do not close the dialog; they ask for a stop like the
// button.
void TProgressDialog::reject()
{
    FIsStop = true;
}

TInputBlocker::TInputBlocker(QWidget *Open) : FOpen(Open)
{
    qApp->installEventFilter(this);
}

TInputBlocker::~TInputBlocker()
{
    qApp->removeEventFilter(this);
}

bool TInputBlocker::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close: {
        auto *widget = qobject_cast<QWidget *>(Watched);
        // Returning true swallows the event; Open and its descendants still get theirs. Open is
        // dereferenced, so it must not be null.
        return widget && widget != FOpen && !FOpen->isAncestorOf(widget);
    }
    default:
        return false;
    }
}
