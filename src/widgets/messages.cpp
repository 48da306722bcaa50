/*
 * Builds and posts window messages as Qt events whose type is the message number, and holds the
 * search windows' current selection.
 */
#include "widgets/messages.h"

#include <QCoreApplication>

TActData *SelectedActData = nullptr;
TLinkData *SelectedLinkData = nullptr;

TWindowMessage::TWindowMessage(int Msg, qint64 WParam)
    : QEvent(static_cast<QEvent::Type>(Msg)), FWParam(WParam)
{
}

void PostWindowMessage(QObject *Target, int Msg, qint64 WParam)
{
    if (Target)
        QCoreApplication::postEvent(Target, new TWindowMessage(Msg, WParam));
}

bool IsWindowMessage(const QEvent *Event)
{
    const int t = static_cast<int>(Event->type());
    // Numbers between the named ones, such as User + 101, also count.
    return t >= WM_DOCK_CHANGED && t <= WM_SELECT_YEAR;
}
