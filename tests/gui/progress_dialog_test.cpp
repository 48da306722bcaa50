/*
 * Checks the progress dialog's three jobs. The bar shows position over maximum as a percentage cut
 * toward zero, and the stop flag is set both by the stop button and by closing. ShortenPath drops
 * a path's middle folders, or cuts the name itself, until the text fits a pixel width. The path
 * part checks ShortenPath on its own against the default font's metrics, then through SetFileName,
 * where the label shows a shortened text while FileName keeps the full path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "widgets/progress_dialog.h"
#include "support/test_support.h"

TEST(ProgressDialog, TheBarShowsThePositionAsATruncatedPercentage)
{
    TProgressDialog dialog;
    // The title and label text a new dialog starts with.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("進行状況"));
    EXPECT_EQ(dialog.ProgressLabel()->text(), QStringLiteral("解析中..."));
    // Max 0 with position 5 gives 0 rather than dividing by zero. 1 of 3 is 33.3 and 2 of 3 is
    // 66.6, shown as 33 and 66: truncated, not rounded. 5000000000 exceeds a 32-bit int, which is
    // why the fields are qint64 and the percentage must be worked out without narrowing.
    const struct
    {
        qint64 max, position;
        int percent;
    } cases[] = {{0, 5, 0}, {3, 1, 33}, {3, 2, 66}, {200, 199, 99}, {7, 7, 100},
                 {5000000000LL, 2500000000LL, 50}};
    for (const auto &c : cases) {
        // The maximum is set before the position in each round, so the position is always judged
        // against the new maximum.
        dialog.SetMax(c.max);
        dialog.SetPosition(c.position);
        EXPECT_EQ(dialog.ProgressBar()->value(), c.percent) << c.position << "/" << c.max;
    }
}

TEST(ProgressDialog, StopIsSetByTheButtonAndByClosing)
{
    TProgressDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.IsStop());
    // A real mouse click, so the dialog is shown first.
    QTest::mouseClick(dialog.StopBtn(), Qt::LeftButton);
    EXPECT_TRUE(dialog.IsStop());
    // The flag is reset so that closing is tested on its own.
    dialog.SetIsStop(false);
    dialog.close();
    // Close sets the flag, but the dialog stays visible.
    EXPECT_TRUE(dialog.IsStop());
    // The command closes the dialog, not the user.
    EXPECT_TRUE(dialog.isVisible());
}

TEST(ProgressDialog, LongPathsLoseTheirMiddleFolders)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QString sep = QDir::separator();
    // Joins with the platform separator; an empty first part gives the leading separator, e.g.
    // "/home/someone/…" on Unix.
    auto path = [&sep](const QStringList &parts) { return parts.join(sep); };
    const QString name = QStringLiteral("IMG_0001.JPG");
    const QString longPath = path({QString(), "home", "someone", "Pictures", "2024", "holiday in the mountains",
                                   "day three", name});
    struct
    {
        QString path;
        int width;
    } cases[] = {
        {longPath, metrics.horizontalAdvance(longPath)},
        {longPath, metrics.horizontalAdvance(longPath) - 1},
        {longPath, metrics.horizontalAdvance(path({QString(), "...", "day three", name}))},
        {longPath, metrics.horizontalAdvance(path({QString(), "...", name}))},
        {path({"C:", "Users", "a", "Documents", name}), metrics.horizontalAdvance(name) + 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        const QString shortened = ShortenPath(c.path, metrics, c.width);
        // Every result must fit the width, whatever kind of cut was made.
        EXPECT_LE(metrics.horizontalAdvance(shortened), c.width) << shortened.toStdString();
        if (shortened == c.path)
            continue;
        // U+2026 is the single ellipsis character, used when the text itself is cut; the folder
        // cut uses three plain dots instead.
        if (shortened.contains(QChar(0x2026)))
            continue; // cut inside the text itself
        EXPECT_TRUE(shortened.endsWith(sep + name)) << shortened.toStdString();
        // section(sep, 0, 0) is the part before the first separator, empty for longPath and "C:"
        // for the last case, so a folder cut must start with that part followed by "/.../".
        EXPECT_TRUE(shortened.startsWith(c.path.section(sep, 0, 0) + sep + "..." + sep)) << shortened.toStdString();
    }
    // When the width allows exactly one folder after the dots, that folder is kept: as many
    // trailing folders are kept as fit.
    EXPECT_EQ(ShortenPath(longPath, metrics, metrics.horizontalAdvance(path({QString(), "...", "day three", name}))),
              path({QString(), "...", "day three", name}));
    // Too narrow even for the name: the name itself is cut in its middle.
    const QString tiny = ShortenPath(longPath, metrics, metrics.horizontalAdvance(name) / 2);
    // Only the width is checked here, since a cut inside the name cannot keep the whole name.
    EXPECT_LE(metrics.horizontalAdvance(tiny), metrics.horizontalAdvance(name) / 2);

    TProgressDialog dialog;
    dialog.SetFileName(longPath);
    // FileName returns the full path, while the label shows the shortened text that fits its own
    // width.
    EXPECT_EQ(dialog.FileName(), longPath);
    EXPECT_LE(dialog.ProgressLabel()->fontMetrics().horizontalAdvance(dialog.ProgressLabel()->text()),
              dialog.ProgressLabel()->width());
    EXPECT_TRUE(dialog.ProgressLabel()->text().endsWith(name));
}
