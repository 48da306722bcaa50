// What the main window does before it first reaches the screen: icons read without the image
// plugins, graphs drawn once when painted, no busy cursor for a window nobody sees yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "widgets/icon_style.h"
#include "widgets/plot.h"
#include "widgets/wait_cursor.h"

namespace {
QImage Picture(const QIcon &Icon, int Size)
{
    return Icon.pixmap(Size, Size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(IconStyleTest, QuickIconsAreTheStylesOwnPictures)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyle::StandardPixmap pixmaps[] = {
        QStyle::SP_TrashIcon,          QStyle::SP_DirOpenIcon,
        QStyle::SP_FileIcon,           QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
        QStyle::SP_DialogSaveButton,   QStyle::SP_ArrowUp,
        QStyle::SP_ArrowDown};
    for (QStyle::StandardPixmap pixmap : pixmaps) {
        SCOPED_TRACE(int(pixmap));
        const QIcon quick = TIconStyle::QuickIcon(pixmap);
        const QIcon own = fusion->standardIcon(pixmap);
        ASSERT_FALSE(quick.isNull());
        EXPECT_EQ(quick.availableSizes(), own.availableSizes());
        for (const QSize &size : own.availableSizes())
            EXPECT_EQ(Picture(quick, size.width()), Picture(own, size.width()));
    }
    // Any other icon is the style's.
    EXPECT_TRUE(TIconStyle::QuickIcon(QStyle::SP_MessageBoxWarning).isNull());
    TIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(Picture(style.standardIcon(QStyle::SP_MessageBoxWarning), 32),
              Picture(fusion->standardIcon(QStyle::SP_MessageBoxWarning), 32));
    EXPECT_EQ(Picture(style.standardIcon(QStyle::SP_TrashIcon), 16), Picture(fusion->standardIcon(QStyle::SP_TrashIcon), 16));
}

// A window whose plot is asked to redraw while the window is being shown, as opening a diary
// from the command line does.
class TShowingWindow : public QWidget
{
public:
    TShowingWindow()
    {
        auto *layout = new QVBoxLayout(this);
        Plot = new TPlot(this);
        layout->addWidget(Plot);
        resize(400, 300);
        connect(Plot, &QCustomPlot::afterReplot, this, [this] { ++Replots; });
    }

    TPlot *Plot;
    int Replots = 0;
    int ReplotsWhileShowing = -1;
    bool CursorWhileShowing = true;

protected:
    void showEvent(QShowEvent *Event) override
    {
        QWidget::showEvent(Event);
        Plot->replot(QCustomPlot::rpQueuedReplot);
        Plot->ReplotSoon();
        {
            TWaitCursor wait;
            CursorWhileShowing = QApplication::overrideCursor() != nullptr;
            QCoreApplication::processEvents();
        }
        ReplotsWhileShowing = Replots;
    }
};

TEST(FirstPaintTest, PlotDrawsOnceOnScreenAndNoBusyCursorBefore)
{
    {
        TShowingWindow hidden;
        hidden.Plot->replot(QCustomPlot::rpQueuedReplot);
        QCoreApplication::processEvents();
        EXPECT_EQ(hidden.Replots, 0) << "a hidden plot draws nothing";
    }

    TShowingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.ReplotsWhileShowing, 0) << "nothing drawn before the window is on screen";
    EXPECT_FALSE(window.CursorWhileShowing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Replots > 0; }, 30000));
    QTest::qWait(50);
    EXPECT_EQ(window.Replots, 1);

    // On screen, a replot asked for is made, and the busy cursor shows.
    window.Plot->ReplotSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Replots == 2; }, 30000));
    {
        TWaitCursor wait;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
} // namespace
