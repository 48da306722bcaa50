// Docking of the child windows: closing, gathering and restoring the layout.
#include "app/dock_layout.h"
#include "widgets/docking_form.h"
#include "widgets/messages.h"
#include "model/child_window_info.h"
#include "support/test_support.h"
#include "message_spy.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A main window with three child windows, all starting hidden and floating.
struct TDockHost
{
    // The forms are created with the window as their parent, so the window owns and deletes them;
    // Forms only holds pointers to them in creation order.
    QMainWindow Window;
    QList<TDockingForm *> Forms;
    int DockChanged = 0;

    TDockHost()
    {
        Window.setCentralWidget(new QWidget);
        // Form(0), Form(1) and Form(2) in the tests refer to GraphForm, LinkForm and
        // LinkPreviewForm, in this order.
        for (const char *name : {"GraphForm", "LinkForm", "LinkPreviewForm"}) {
            auto *form = new TDockingForm(QString::fromLatin1(name), QString::fromLatin1(name), &Window);
            form->setWidget(new QWidget);
            Window.addDockWidget(Qt::RightDockWidgetArea, form);
            // Each form starts floating and hidden, so any docking or showing the tests then see
            // comes from the layout calls rather than from addDockWidget.
            form->setFloating(true);
            form->hide();
            Forms.append(form);
        }
        Window.resize(900, 600);
        Window.show();
        // Processing events lets the main window show and lay out before a test reads areas or
        // geometries.
        QApplication::processEvents();
    }
    TDockingForm *Form(int i) const { return Forms[i]; }
};

// Counts the window messages a widget receives.
TChildWindowInfo DefaultLayout()
{
    TChildWindowInfo info;
    // Each list holds one entry per form, and the panel a list belongs to decides the area that
    // form is docked into.
    info.RightPanelDockClientList = {DockEntry("GraphForm", 150, 300)};
    info.BottomPanelDockClientList = {DockEntry("LinkForm", 150, 300), DockEntry("LinkPreviewForm", 150, 300)};
    return info;
}

// FloatingBounds and RestoreDockLayout use this 1280 by 800 rectangle as the desktop when they
// check floating positions.
const QRect Desktop(0, 0, 1280, 800);

} // namespace

TEST(DockLayoutTest, DefaultsDockTheGraphRightAndTheLinksAtTheBottom)
{
    TDockHost host;
    RestoreDockLayout(&host.Window, host.Forms, DefaultLayout(), Desktop);
    QApplication::processEvents();
    EXPECT_EQ(host.Window.dockWidgetArea(host.Form(0)), Qt::RightDockWidgetArea);
    EXPECT_EQ(host.Window.dockWidgetArea(host.Form(1)), Qt::BottomDockWidgetArea);
    EXPECT_EQ(host.Window.dockWidgetArea(host.Form(2)), Qt::BottomDockWidgetArea);
    for (TDockingForm *form : host.Forms) {
        EXPECT_TRUE(form->isVisible()) << form->objectName().toStdString();
        EXPECT_FALSE(form->isFloating()) << form->objectName().toStdString();
    }
}

TEST(DockLayoutTest, BadAndUnknownEntriesAreSkippedOrDefaulted)
{
    TDockHost host;
    TChildWindowInfo info;
    // NoSuchForm matches no form and must be ignored, while GraphForm's unreadable width "abc"
    // must not stop it from docking right.
    info.RightPanelDockClientList = {QStringLiteral("NoSuchForm\t10\t10"), QStringLiteral("GraphForm\tabc\t5")};
    info.FloatingList = {FloatingEntry("LinkForm", QRect(100, 900, 300, 200)),
                         QStringLiteral("LinkPreviewForm\tx\t0\t10\t10")};
    RestoreDockLayout(&host.Window, host.Forms, info, Desktop);
    QApplication::processEvents();
    EXPECT_EQ(host.Window.dockWidgetArea(host.Form(0)), Qt::RightDockWidgetArea);
    EXPECT_TRUE(host.Form(0)->isVisible());
    ASSERT_TRUE(host.Form(1)->isFloating());
    EXPECT_EQ(host.Form(1)->pos(), QPoint(0, 0)); // below the desktop
    EXPECT_EQ(host.Form(1)->size(), QSize(300, 200));
    EXPECT_TRUE(host.Form(2)->isFloating());
    EXPECT_EQ(host.Form(2)->size(), QSize(640, 480)); // unreadable entry
}

TEST(DockLayoutTest, FloatingBoundsKeepWindowsOnTheDesktop)
{
    // Only the top-left corner may change; the size is checked to stay as stored in every case.
    struct
    {
        QRect Stored;
        QPoint TopLeft;
    } const cases[] = {
        {QRect(100, 100, 300, 200), QPoint(100, 100)},
        {QRect(100, -10, 300, 200), QPoint(100, -10)},  // up to 10 pixels above is fine
        {QRect(100, -11, 300, 200), QPoint(0, 0)},
        {QRect(100, 801, 300, 200), QPoint(0, 0)},       // below the bottom
        {QRect(-300, 100, 300, 200), QPoint(-300, 100)}, // one width to the left is fine
        {QRect(-301, 100, 300, 200), QPoint(0, 0)},
        {QRect(1280, 100, 300, 200), QPoint(0, 0)},      // right of the right edge
    };
    for (const auto &c : cases) {
        // Traced edges: a top of -10 is kept and -11 is not; a left of -300 with a width of 300 is
        // kept and -301 is not; a left of 1280, the desktop's width, lies past the right edge.
        const QRect r = FloatingBounds(c.Stored, Desktop);
        EXPECT_EQ(r.topLeft(), c.TopLeft) << c.Stored.x() << "," << c.Stored.y();
        EXPECT_EQ(r.size(), c.Stored.size());
    }
}

TEST(DockLayoutTest, GatheredLayoutRestoresInANewWindow)
{
    // The layout is gathered inside an inner scope, so the first host is destroyed before the
    // layout is restored into a fresh one.
    TChildWindowInfo info;
    {
        TDockHost host;
        RestoreDockLayout(&host.Window, host.Forms, DefaultLayout(), Desktop);
        // Stack the preview as a tab onto the link window and float the graph.
        host.Window.tabifyDockWidget(host.Form(1), host.Form(2));
        host.Form(0)->setFloating(true);
        host.Form(0)->resize(400, 300);
        host.Form(0)->move(50, 60);
        QApplication::processEvents();
        GatherDockLayout(&host.Window, host.Forms, info);
    }
    // The floated graph leaves the right panel empty, and the preview tabbed onto LinkForm goes to
    // the tab list instead of the panel list.
    EXPECT_TRUE(info.RightPanelDockClientList.isEmpty());
    ASSERT_EQ(info.BottomPanelDockClientList.size(), 1);
    EXPECT_TRUE(info.BottomPanelDockClientList[0].startsWith("LinkForm\t"));
    ASSERT_EQ(info.BottomTabDockClientList.size(), 1);
    EXPECT_TRUE(info.BottomTabDockClientList[0].startsWith("LinkPreviewForm\t"));
    ASSERT_EQ(info.FloatingList.size(), 1);
    EXPECT_TRUE(info.FloatingList[0].startsWith("GraphForm\t"));
    EXPECT_FALSE(info.RightPanelDockInfo.isEmpty());

    // Clearing RightPanelDockInfo checks that the per-form lists alone are enough to rebuild the
    // same floating, docked and tabbed layout.
    for (bool withBlock : {true, false}) {
        SCOPED_TRACE(withBlock);
        TChildWindowInfo stored = info;
        if (!withBlock)
            stored.RightPanelDockInfo.clear();
        TDockHost host;
        RestoreDockLayout(&host.Window, host.Forms, stored, Desktop);
        QApplication::processEvents();
        EXPECT_TRUE(host.Form(0)->isFloating());
        EXPECT_EQ(QRect(host.Form(0)->pos(), host.Form(0)->size()), QRect(50, 60, 400, 300));
        EXPECT_EQ(host.Window.dockWidgetArea(host.Form(1)), Qt::BottomDockWidgetArea);
        EXPECT_TRUE(host.Window.tabifiedDockWidgets(host.Form(1)).contains(host.Form(2)));
    }
}

TEST(DockLayoutTest, AClosedDockedWindowKeepsItsPlaceAndReportsTheChange)
{
    TDockHost host;
    RestoreDockLayout(&host.Window, host.Forms, DefaultLayout(), Desktop);
    QApplication::processEvents();
    // The spy is installed after the restore, so only messages caused by the close are counted,
    // and exactly one WM_DOCK_CHANGED is expected.
    TMessageSpy spy;
    host.Window.installEventFilter(&spy);
    host.Form(1)->close();
    QApplication::processEvents();
    EXPECT_FALSE(host.Form(1)->isVisible());
    EXPECT_FALSE(host.Form(1)->isFloating());
    EXPECT_EQ(spy.Messages, QList<int>{WM_DOCK_CHANGED});
    // Shown again, it comes back where it was instead of floating somewhere.
    host.Form(1)->show();
    QApplication::processEvents();
    EXPECT_FALSE(host.Form(1)->isFloating());
    EXPECT_EQ(host.Window.dockWidgetArea(host.Form(1)), Qt::BottomDockWidgetArea);
    // The reopened link window must sit to the left of the preview, side by side in the bottom
    // area, instead of being stacked with it.
    EXPECT_LT(host.Form(1)->geometry().right(), host.Form(2)->geometry().left());
}

TEST(DockLayoutTest, TheDefaultLayoutTabsEachGroupAndDocksTheRestInItsPlace)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    QList<TDockingForm *> forms;
    for (const char *name : {"GraphForm", "MonthGraphForm", "YearGraphForm", "MultiGraphForm", "LinkForm",
                             "LinkPreviewForm", "GoogleMapForm", "SpeedForm"}) {
        auto *form = new TDockingForm(QString::fromLatin1(name), QString::fromLatin1(name), &window);
        form->setWidget(new QWidget);
        window.addDockWidget(Qt::RightDockWidgetArea, form);
        form->setFloating(true);
        form->hide();
        forms.append(form);
    }
    window.resize(1200, 800);
    window.show();
    // 360 is the expected width of the right group and 220 the expected height of the bottom
    // group, which are checked below within 10 pixels.
    DefaultDockLayout(&window, forms, 360, 220);
    QApplication::processEvents();
    // The explicit nullptr cast gives both returns of the lambda the same type, so a missing name
    // yields null.
    auto form = [&](const char *name) {
        for (TDockingForm *f : forms)
            if (f->objectName() == QLatin1String(name))
                return f;
        return static_cast<TDockingForm *>(nullptr);
    };
    const QList<QDockWidget *> graphTabs = window.tabifiedDockWidgets(form("GraphForm"));
    // tabifiedDockWidgets leaves out the widget it is asked about, so 3 means all four graph forms
    // share one tab group.
    EXPECT_EQ(graphTabs.size(), 3);
    EXPECT_TRUE(window.tabifiedDockWidgets(form("SpeedForm")).contains(form("GoogleMapForm")));
    EXPECT_TRUE(form("GoogleMapForm")->isHidden()) << "the map waits for its first showing";
    EXPECT_EQ(window.dockWidgetArea(form("LinkForm")), Qt::BottomDockWidgetArea);
    EXPECT_EQ(window.dockWidgetArea(form("LinkPreviewForm")), Qt::BottomDockWidgetArea);
    EXPECT_NEAR(form("GraphForm")->width(), 360, 10);
    EXPECT_NEAR(form("LinkForm")->height(), 220, 10);

    // A window that no layout placed goes hidden to its group, and comes up there.
    form("YearGraphForm")->setFloating(true);
    form("YearGraphForm")->hide();
    DockAtDefaultPlace(&window, forms, form("YearGraphForm"));
    EXPECT_TRUE(form("YearGraphForm")->isHidden());
    form("YearGraphForm")->show();
    QApplication::processEvents();
    EXPECT_FALSE(form("YearGraphForm")->isFloating());
    EXPECT_TRUE(window.tabifiedDockWidgets(form("GraphForm")).contains(form("YearGraphForm")));
}

// The screen is 1600 by 1000 and every floating window is 640 by 480.
TEST(DockLayoutTest, AFloatingWindowOpensBesideTheMainWindowWithinTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    struct
    {
        const char *Name;
        QRect Main;
        QPoint Expected;
    } const cases[] = {
        {"room on the right", QRect(100, 100, 800, 700), QPoint(900, 100)},
        {"room on the left only", QRect(700, 100, 900, 700), QPoint(60, 100)},
        {"no room either side", QRect(0, 0, 1600, 1000), QPoint(960, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Traced: main right edge 900 plus 640 ends at 1540, which fits; in the second case 700
        // minus 640 gives 60 on the left; with no room on either side, the window is pushed
        // against the right edge at 1600 minus 640, which is 960.
        const QRect r = BesideWindow(c.Main, QSize(640, 480), screen);
        EXPECT_EQ(r.topLeft(), c.Expected);
        EXPECT_TRUE(screen.contains(r));
    }
    // The next window a little lower, still on the screen.
    EXPECT_EQ(BesideWindow(QRect(100, 100, 900, 700), QSize(640, 480), screen, 2).top(), 160);
    // A main window starting at 700 would push the window off the screen, so it is clamped until
    // its bottom is 999, the screen's last row.
    EXPECT_EQ(BesideWindow(QRect(100, 700, 900, 300), QSize(640, 480), screen, 3).bottom(), 999);
}
