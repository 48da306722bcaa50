// Under a dark palette the main window and its child windows read well: every control's text
// against its own background, and each graph's background, axes, grid and series (the speed
// graph's among them) as drawn.
#include "app/main_form.h"
#include "sample_diary.h"
#include "support/test_support.h"
#include "widgets/plot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Builds a fixed dark palette: light grey text on near-black bases, with mid-grey for disabled
// text. The graph test measures against this palette's Base colour.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2d, 0x30), base(0x1e, 0x1f, 0x22), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x45, 0x47, 0x4a));
    p.setColor(QPalette::Midlight, QColor(0x3a, 0x3c, 0x3f));
    p.setColor(QPalette::Mid, QColor(0x25, 0x26, 0x28));
    p.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1b));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// Each test runs on a copy of the sample diary in a temporary folder. The dark palette is set
// application-wide before the main window is built, so its widgets start with it. The photos and
// track beside the sample are copied too, but those copies are not checked.
class DarkPaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The palette is application-wide, so the old one is kept here and restored in TearDown
        // for later tests.
        FOldPalette = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        for (const char *name : {"lunch.jpg", "park.jpg", "run_2024-05-12.gpx"})
            QFile::copy(QFileInfo(SampleDiaryPath()).absolutePath() + QLatin1Char('/') + QLatin1String(name), Folder.filePath(QLatin1String(name)));
        TMainFormOptions options;
        // The program and app-data folders point into the temporary folder, so the window works
        // only on the copies.
        options.Arguments = {Sample};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->resize(1400, 900);
        Form->show();
        Drain();
    }
    void TearDown() override
    {
        Form->SetChange(false);
        Form->close();
        Drain();
        Form.reset();
        QApplication::setPalette(FOldPalette);
    }

    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
    QPalette FOldPalette;
};

// The text a widget shows and the background it shows it on, by its kind.
bool TextColours(QWidget *W, QColor &Text, QColor &Background)
{
    // Item views and text edits draw Text on Base, buttons and combos draw ButtonText on Button,
    // and labels use their own foreground and background roles. Any other widget returns false and
    // is skipped.
    const QPalette &p = W->palette();
    if (qobject_cast<QAbstractItemView *>(W) || qobject_cast<QLineEdit *>(W) || qobject_cast<QPlainTextEdit *>(W)) {
        Text = p.color(QPalette::Text);
        Background = p.color(QPalette::Base);
        return true;
    }
    if (qobject_cast<QAbstractButton *>(W) || qobject_cast<QComboBox *>(W)) {
        Text = p.color(QPalette::ButtonText);
        Background = p.color(QPalette::Button);
        return true;
    }
    if (qobject_cast<QLabel *>(W)) {
        Text = p.color(W->foregroundRole());
        Background = p.color(W->backgroundRole());
        return true;
    }
    return false;
}

// The share of a picture's pixels that are nearly white.
double WhiteShare(const QImage &Image)
{
    // Converted to RGB32 so each pixel reads as a QRgb. A pixel counts when all three channels
    // exceed 235. An empty image gives 0 instead of dividing by zero.
    const QImage rgb = Image.convertToFormat(QImage::Format_RGB32);
    qint64 white = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qRed(line[x]) > 235 && qGreen(line[x]) > 235 && qBlue(line[x]) > 235)
                ++white;
    }
    return rgb.width() * rgb.height() == 0 ? 0 : double(white) / (rgb.width() * rgb.height());
}
}

TEST_F(DarkPaletteTest, MainWindowAndChildWindowsReadWell)
{
    // Every child window but the map (whose page is the browser's), shown.
    for (QDockWidget *dock : Form->findChildren<QDockWidget *>())
        if (dock->objectName() != QLatin1String("GoogleMapForm"))
            dock->show();
    Drain();
    QStringList poor;
    int checked = 0;
    for (QWidget *w : Form->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        QColor text, background;
        if (!TextColours(w, text, background))
            continue;
        ++checked;
        if (ContrastRatio(text, background) < 4.5)
            poor << QStringLiteral("%1 %2: %3 on %4").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.name(), background.name());
    }
    EXPECT_GT(checked, 40);
    EXPECT_TRUE(poor.isEmpty()) << poor.join(QLatin1Char('\n')).toStdString();
    // Nothing paints a light panel of its own: the window as drawn is dark.
    EXPECT_LT(WhiteShare(Form->grab().toImage()), 0.05);
}

TEST_F(DarkPaletteTest, GraphsDrawOnTheDarkBackgroundWithReadableLines)
{
    for (QDockWidget *dock : Form->findChildren<QDockWidget *>())
        if (dock->objectName() != QLatin1String("GoogleMapForm"))
            dock->show();
    Drain();
    // Each plot is replotted at once and rendered at 300 by 200, so all plots are measured the
    // same way whether or not their dock has laid out.
    const QList<TPlot *> plots = Form->findChildren<TPlot *>();
    ASSERT_GE(plots.size(), 4) << "the day, month, year and two-data graphs and the speed graph";
    const QColor base = DarkPalette().color(QPalette::Base);
    int series = 0;
    for (TPlot *plot : plots) {
        SCOPED_TRACE(plot->parentWidget() ? plot->window()->objectName().toStdString() : std::string());
        plot->replot(QCustomPlot::rpImmediateRefresh);
        const QImage image = plot->toPixmap(300, 200).toImage();
        // The corner is background.
        EXPECT_LT(ContrastRatio(image.pixelColor(2, 2), base), 1.2) << image.pixelColor(2, 2).name().toStdString();
        EXPECT_LT(WhiteShare(image), 0.02);
        for (QCPAxisRect *rect : plot->axisRects())
            for (QCPAxis *axis : rect->axes()) {
                if (!axis->visible())
                    continue;
                // Tick labels need 4.5, like text, and axis lines need 3. The grid must fall
                // between 1.5 and 4.5, visible but weaker than the labels.
                EXPECT_GE(ContrastRatio(axis->tickLabelColor(), base), 4.5);
                EXPECT_GE(ContrastRatio(axis->basePen().color(), base), 3.0);
                EXPECT_GE(ContrastRatio(axis->grid()->pen().color(), base), 1.5) << "the grid can be seen";
                EXPECT_LT(ContrastRatio(axis->grid()->pen().color(), base), 4.5) << "and stays behind the data";
            }
        for (int i = 0; i < plot->plottableCount(); ++i) {
            const QCPAbstractPlottable *p = plot->plottable(i);
            // Only fully opaque pens and solid, opaque brushes are checked, because translucent
            // ones blend with what lies under them. Opaque lines are counted so at least one
            // series must have been checked.
            if (p->pen().style() != Qt::NoPen && p->pen().color().alpha() == 255) {
                ++series;
                EXPECT_GE(ContrastRatio(p->pen().color(), base), 3.0) << p->pen().color().name().toStdString();
            }
            if (p->brush().style() == Qt::SolidPattern && p->brush().color().alpha() == 255) {
                EXPECT_GE(ContrastRatio(p->brush().color(), base), 3.0) << p->brush().color().name().toStdString();
            }
        }
    }
    EXPECT_GT(series, 0);
}

// ReadableColor must return a colour with a ratio of at least 3 against the background, and must
// return the input unchanged exactly when it already reads. For example, navy is kept on white but
// replaced on the dark base. Black on white gives the ratio's maximum of 21.
TEST(ReadableColor, KeepsGoodColoursAndMendsPoorOnes)
{
    const struct
    {
        QColor Colour, Background;
        bool Kept;
    } cases[] = {
        {QColor(0, 0, 128), Qt::white, true},       // navy on white
        {QColor(0, 0, 128), QColor(30, 31, 34), false}, // navy on a dark background
        {QColor(255, 255, 0), Qt::white, false},    // yellow on white
        {QColor(255, 255, 0), Qt::black, true},
        {Qt::black, Qt::black, false},
        {Qt::white, Qt::white, false},
    };
    for (const auto &c : cases) {
        const QColor mended = ReadableColor(c.Colour, c.Background);
        EXPECT_GE(ContrastRatio(mended, c.Background), 3.0) << c.Colour.name().toStdString() << " on " << c.Background.name().toStdString();
        EXPECT_EQ(mended == c.Colour, c.Kept) << c.Colour.name().toStdString();
    }
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}
