#pragma once
// Records the numbers of the window messages an object receives, as an event filter on it.
#include <QEvent>
#include <QList>
#include <QObject>

#include "widgets/messages.h"

class TMessageSpy : public QObject
{
public:
    QList<int> Messages;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (IsWindowMessage(e))
            Messages.append(static_cast<int>(e->type()));
        return false;
    }
};
