#pragma once
// Window messages between the child windows, the search windows and the main window.
// They are always posted (asynchronous), so a handler never runs inside the sender's event.
#include <QEvent>
#include <QtGlobal>

class QObject;
class TActData;
class TLinkData;

// Message numbers counted from the first user message, as the windows exchange them.
constexpr int WM_USER_BASE = QEvent::User;
constexpr int WM_DOCK_CHANGED = WM_USER_BASE + 100;
constexpr int WM_DATA_CHANGED = WM_USER_BASE + 102;
constexpr int WM_SELECT_DAY = WM_USER_BASE + 103;
constexpr int WM_CATEGORY_SELECTED = WM_USER_BASE + 104;
constexpr int WM_SELECT_MONTH = WM_USER_BASE + 105;
constexpr int WM_LINKS_CHANGED = WM_USER_BASE + 106;
constexpr int WM_GPS_RANGE_CHANGED = WM_USER_BASE + 107;
constexpr int WM_LINKS_REORDERED = WM_USER_BASE + 108;
constexpr int WM_SELECT_ACTION = WM_USER_BASE + 110;
constexpr int WM_SELECT_ACTION_LINK = WM_USER_BASE + 111;
constexpr int WM_MODIFIED = WM_USER_BASE + 112;
constexpr int WM_SELECT_YEAR = WM_USER_BASE + 113;

// A posted window message with its one word parameter (a day number or a kind code).
class TWindowMessage : public QEvent
{
public:
    explicit TWindowMessage(int Msg, qint64 WParam = 0);
    int Msg() const { return static_cast<int>(type()); }
    qint64 WParam() const { return FWParam; }

private:
    qint64 FWParam;
};

// Posts Msg to Target; it is handled after the sender's own event has finished.
void PostWindowMessage(QObject *Target, int Msg, qint64 WParam = 0);

// True for the event types above.
bool IsWindowMessage(const QEvent *Event);

// Set by a search window just before it posts WM_SELECT_ACTION or WM_SELECT_ACTION_LINK;
// they refer to objects of the open diary and are read once by the main window.
extern TActData *SelectedActData;
extern TLinkData *SelectedLinkData;
