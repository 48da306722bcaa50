// The yearbook's pages: a layout pass measures every block and breaks the pages, a paint pass
// draws them, so that the header can say "page n of m".
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>
#include <memory>
#include <vector>

#include "report/sketch.h"
#include "report/yearbook_writer.h"

namespace {
// Uses the same "TYearbook" context as HtmlTr in yearbook_html.cpp.
QString PagesTr(const char *text)
{
    return QCoreApplication::translate("TYearbook", text);
}

// The font families of the pages: Latin letters and digits from a TrueType font, whose glyphs
// a PDF reader maps back to text (a search or a copy finds "2024/03/01"), Japanese from a font
// that holds it; both embedded. Where neither is installed, the system's default.
QStringList PageFontFamilies()
{
    // The static lambda searches the font database once per run. It picks at most one Latin and
    // one Japanese family, each the first installed name of its list. With setFamilies, characters
    // missing from the first family are taken from the next.
    static const QStringList families = []() {
        const QStringList installed = QFontDatabase::families();
        QStringList chosen;
        for (const char *name : {"DejaVu Sans", "Noto Sans", "Liberation Sans"})
            if (installed.contains(QLatin1String(name))) {
                chosen << QString::fromLatin1(name);
                break;
            }
        for (const char *name : {"Noto Sans CJK JP", "Noto Sans JP", "IPAexGothic", "IPAGothic", "VL Gothic"})
            if (installed.contains(QLatin1String(name))) {
                chosen << QString::fromLatin1(name);
                break;
            }
        if (chosen.isEmpty())
            chosen << QFont().family();
        return chosen;
    }();
    return families;
}

// Each kind is drawn by its own case in PaintBlock; bkSpace draws nothing and only takes room.
enum TBlockKind { bkText, bkPhotos, bkTrack, bkTable, bkRule, bkSpace };

// One measured piece of a page. Height is the full vertical room the block takes, spacing
// included, and both Layout and PaintBlock rely on it.
struct TBlock
{
    TBlockKind Kind = bkText;
    QFont Font;
    QColor Color = Qt::black;
    QString Text;
    qreal Indent = 0;
    qreal Height = 0;
    // Photos in a row, with their width each (the row's height is Height).
    std::vector<const TYearbookPhoto *> Photos;
    // PhotoWidths[i] is the width of Photos[i]. The photo and track pointers point into the book's
    // lists, so the book must outlive the pages.
    std::vector<qreal> PhotoWidths;
    const TYearbookTrack *Track = nullptr;
    // Table rows: the columns of each.
    QList<QStringList> Rows;
};

// Blocks that stay on one page where they fit on one: a day, a month's heading, its totals.
struct TGroup
{
    std::vector<TBlock> Blocks;
    // Set on every month heading but the first, which forces the group onto a fresh page.
    bool NewPage = false;
    qreal Height() const
    {
        qreal height = 0;
        for (const TBlock &block : Blocks)
            height += block.Height;
        return height;
    }
};

// Block points into FGroups, which is not changed once Layout has run, so the pointers stay valid.
struct TPlaced
{
    const TBlock *Block;
    qreal Y;
};

// The constructor does all the work: it measures everything into groups and then breaks the groups
// into pages. PaintPage only reads FPages, so pages can be painted in any order and more than
// once.
class TYearbookPages
{
public:
    TYearbookPages(const TYearbook &book, QPaintDevice &device);
    int PageCount() const { return static_cast<int>(FPages.size()); }
    void PaintPage(QPainter &painter, int page) const;

private:
    // Converts millimetres to device units through the vertical dpi: at 300 dpi, Mm(25.4) is 300
    // units and Mm(5) is about 59.
    qreal Mm(qreal mm) const { return mm * FDpi / 25.4; }
    QFont Font(qreal points, bool bold = false) const;
    TBlock TextBlock(const QString &text, const QFont &font, qreal indent, const QColor &color = Qt::black) const;
    TBlock Space(qreal mm) const;
    void AddDay(const TYearbookDay &day);
    void AddAction(TGroup &group, const TYearbookAction &action);
    void AddTotals(const TYearbookMonth &month);
    void Layout();
    void PaintBlock(QPainter &painter, const TBlock &block, qreal y) const;

    const TYearbook &FBook;
    QPaintDevice &FDevice;
    qreal FDpi;
    // FWidth and FHeight are the device's width and height in its own units. FTop is where the
    // content starts, below the header.
    qreal FWidth;
    qreal FHeight;
    qreal FTop;
    std::vector<TGroup> FGroups;
    std::vector<std::vector<TPlaced>> FPages;
};

TYearbookPages::TYearbookPages(const TYearbook &book, QPaintDevice &device)
    : FBook(book), FDevice(device), FDpi(device.logicalDpiY()), FWidth(device.width()), FHeight(device.height())
{
    // The header: the period, the page number and a rule.
    FTop = QFontMetricsF(Font(8), &FDevice).height() + Mm(5);
    for (const TYearbookMonth &month : FBook.Months()) {
        TGroup heading;
        // Compares addresses because the months are visited by reference, so only the list's own
        // first element matches.
        heading.NewPage = &month != &FBook.Months().first();
        heading.Blocks.push_back(TextBlock(YearbookMonthTitle(month.Year, month.Month), Font(18, true), 0));
        heading.Blocks.push_back(Space(3));
        FGroups.push_back(std::move(heading));
        for (const TYearbookDay &day : month.Days)
            AddDay(day);
        AddTotals(month);
    }
    Layout();
}

QFont TYearbookPages::Font(qreal points, bool bold) const
{
    QFont font;
    font.setFamilies(PageFontFamilies());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

TBlock TYearbookPages::TextBlock(const QString &text, const QFont &font, qreal indent, const QColor &color) const
{
    TBlock block;
    block.Kind = bkText;
    block.Font = font;
    block.Text = text;
    block.Indent = indent;
    block.Color = color;
    const QFontMetricsF metrics(font, &FDevice);
    // Measures the height by wrapping at the width left after the indent, in an unbounded box,
    // then adds 0.6 mm of space below.
    block.Height = metrics.boundingRect(QRectF(0, 0, FWidth - indent, 1e9), Qt::TextWordWrap, text).height() + Mm(0.6);
    return block;
}

TBlock TYearbookPages::Space(qreal mm) const
{
    TBlock block;
    block.Kind = bkSpace;
    block.Height = Mm(mm);
    return block;
}

void TYearbookPages::AddDay(const TYearbookDay &day)
{
    TGroup group;
    QString title = YearbookDayTitle(day.Date);
    if (!day.Weather.isEmpty())
        title += QStringLiteral("   ") + day.Weather;
    // The weather follows the date on the same heading line, after three spaces.
    group.Blocks.push_back(TextBlock(title, Font(11.5, true), 0, QColor(0x1a, 0x3d, 0x6b)));
    if (!day.Memo.isEmpty())
        group.Blocks.push_back(TextBlock(day.Memo.join(QLatin1Char('\n')), Font(10), Mm(2)));
    for (const TYearbookAction &action : day.Actions)
        AddAction(group, action);
    group.Blocks.push_back(Space(1.5));
    TBlock rule;
    rule.Kind = bkRule;
    // The rule block is 3 mm tall and its line is drawn at its middle, closing the day.
    rule.Height = Mm(3);
    group.Blocks.push_back(rule);
    FGroups.push_back(std::move(group));
}

void TYearbookPages::AddAction(TGroup &group, const TYearbookAction &action)
{
    // The action's heading line is indented 4 mm, and everything under it 12 mm.
    const qreal indent = Mm(4);
    const qreal inner = Mm(12);
    QString line = action.Time.isEmpty() ? QString() : action.Time + QStringLiteral("  ");
    line += QStringLiteral("[") + action.Kind + QStringLiteral("]");
    if (!action.Title.isEmpty())
        line += QLatin1Char(' ') + action.Title;
    if (!action.Place.isEmpty())
        line += QStringLiteral(" — ") + action.Place;
    group.Blocks.push_back(Space(0.8));
    group.Blocks.push_back(TextBlock(line, Font(10, true), indent));
    const QColor grey(0x40, 0x40, 0x40);
    if (!action.Records.isEmpty())
        group.Blocks.push_back(TextBlock(action.Records, Font(9.5), inner, grey));
    if (!action.Memo.isEmpty())
        group.Blocks.push_back(TextBlock(action.Memo.join(QLatin1Char('\n')), Font(9.5), inner));
    if (!action.Others.isEmpty())
        group.Blocks.push_back(TextBlock(action.Others.join(QStringLiteral(", ")), Font(9), inner, grey));

    // Photos in rows of equal height, as many as fit across.
    const qreal photoHeight = Mm(32);
    const qreal gap = Mm(2);
    TBlock row;
    row.Kind = bkPhotos;
    row.Indent = inner;
    // The row's height includes the 2 mm gap below it; PaintBlock subtracts the gap again.
    row.Height = photoHeight + gap;
    qreal x = inner;
    QStringList missing;
    for (const TYearbookPhoto &photo : action.Photos) {
        if (photo.Missing) {
            missing << YearbookMissingText(photo.Name);
            continue;
        }
        // The width keeps the picture's proportions at 32 mm high: a 400×300 picture gets about
        // 42.7 mm. max(1, …) keeps a zero-height picture from dividing by zero, and such a picture
        // gets width 0.
        qreal width = photoHeight * photo.Picture.width() / std::max(1, photo.Picture.height());
        width = std::min(width, FWidth - inner);
        // A new row starts when the photo would pass the right edge, but never before a row's
        // first photo, so every row holds at least one.
        if (x + width > FWidth && !row.Photos.empty()) {
            group.Blocks.push_back(row);
            row.Photos.clear();
            row.PhotoWidths.clear();
            x = inner;
        }
        row.Photos.push_back(&photo);
        row.PhotoWidths.push_back(width);
        // x runs on past the gap after each photo.
        x += width + gap;
    }
    if (!row.Photos.empty())
        group.Blocks.push_back(row);
    for (const TYearbookTrack &track : action.Tracks) {
        if (track.Missing) {
            missing << YearbookMissingText(track.Name);
            continue;
        }
        TBlock sketch;
        sketch.Kind = bkTrack;
        sketch.Track = &track;
        sketch.Indent = inner;
        sketch.Font = Font(9);
        // Every sketch takes a fixed 45 mm of height plus the gap; PaintBlock draws it 60 mm wide.
        sketch.Height = Mm(45) + gap;
        group.Blocks.push_back(sketch);
    }
    // Every missing photo and track of the action is listed in one red block after the photos and
    // sketches.
    if (!missing.isEmpty())
        group.Blocks.push_back(TextBlock(missing.join(QLatin1Char('\n')), Font(9), inner, QColor(0xa0, 0x20, 0x20)));
}

void TYearbookPages::AddTotals(const TYearbookMonth &month)
{
    if (month.Totals.isEmpty())
        return;
    TGroup group;
    group.Blocks.push_back(Space(2));
    group.Blocks.push_back(TextBlock(PagesTr(QT_TRANSLATE_NOOP("TYearbook", "%1の合計")).arg(YearbookMonthTitle(month.Year, month.Month)), Font(11.5, true), 0));
    TBlock table;
    table.Kind = bkTable;
    table.Font = Font(10);
    table.Indent = Mm(4);
    for (const TYearbookTotal &total : month.Totals)
        table.Rows << QStringList{total.Kind, PagesTr(QT_TRANSLATE_NOOP("TYearbook", "%1 回")).arg(total.Count), total.Value};
    // Rows do not wrap, so the table's height is the line spacing times the row count, plus 2 mm.
    table.Height = QFontMetricsF(table.Font, &FDevice).lineSpacing() * table.Rows.size() + Mm(2);
    group.Blocks.push_back(table);
    FGroups.push_back(std::move(group));
}

// Fills pages greedily. For example, with 250 mm of room and 60 mm left on the page, an 80 mm day
// moves to a new page. A 300 mm day fits on no page, so it is split block by block instead.
void TYearbookPages::Layout()
{
    const qreal bottom = FHeight;
    const qreal room = bottom - FTop;
    FPages.emplace_back();
    qreal y = FTop;
    for (const TGroup &group : FGroups) {
        const qreal height = group.Height();
        const bool pageEmpty = FPages.back().empty();
        // A group that fits on a page is never split: it starts a new page instead.
        if (!pageEmpty && (group.NewPage || (y + height > bottom && height <= room))) {
            FPages.emplace_back();
            y = FTop;
        }
        for (const TBlock &block : group.Blocks) {
            // A block that would pass the bottom moves to the next page, unless the page is still
            // empty: a block taller than a page is placed anyway.
            if (y + block.Height > bottom && !FPages.back().empty()) {
                FPages.emplace_back();
                y = FTop;
            }
            // A space or a rule at the top of a page only pushes the text down.
            if (y == FTop && (block.Kind == bkSpace || block.Kind == bkRule))
                continue;
            FPages.back().push_back({&block, y});
            y += block.Height;
        }
    }
}

void TYearbookPages::PaintBlock(QPainter &painter, const TBlock &block, qreal y) const
{
    switch (block.Kind) {
    case bkText:
        painter.setFont(block.Font);
        painter.setPen(block.Color);
        // Uses the same width and wrapping as the measurement in TextBlock, so the text fills the
        // height measured for it.
        painter.drawText(QRectF(block.Indent, y, FWidth - block.Indent, block.Height), Qt::TextWordWrap, block.Text);
        break;
    case bkPhotos: {
        qreal x = block.Indent;
        // The picture's height is the row's height minus the 2 mm gap added in AddAction.
        const qreal height = block.Height - Mm(2);
        for (size_t i = 0; i < block.Photos.size(); ++i) {
            const QRectF target(x, y, block.PhotoWidths[i], height);
            painter.drawImage(target, block.Photos[i]->Picture);
            x += block.PhotoWidths[i] + Mm(2);
        }
        break;
    }
    case bkTrack: {
        // The sketch box is 60 mm wide. The name and summary go to its right, 4 mm away.
        const QRectF box(block.Indent, y, Mm(60), block.Height - Mm(2));
        DrawRouteSketch(painter, box, block.Track->Points, Mm(0.5));
        painter.setFont(block.Font);
        painter.setPen(Qt::black);
        const QRectF text(box.right() + Mm(4), y, FWidth - box.right() - Mm(4), box.height());
        painter.drawText(text, Qt::TextWordWrap, block.Track->Name + QLatin1Char('\n') + block.Track->Summary);
        break;
    }
    case bkTable: {
        painter.setFont(block.Font);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(block.Font, &FDevice);
        const qreal line = metrics.lineSpacing();
        // The columns start at the indent and at 50 mm and 75 mm past it; any column beyond the
        // third is not drawn.
        const qreal columns[3] = {block.Indent, block.Indent + Mm(50), block.Indent + Mm(75)};
        for (qsizetype row = 0; row < block.Rows.size(); ++row)
            for (int column = 0; column < 3 && column < block.Rows[row].size(); ++column)
                painter.drawText(QPointF(columns[column], y + row * line + metrics.ascent()), block.Rows[row][column]);
        break;
    }
    case bkRule:
        painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), Mm(0.2)));
        painter.drawLine(QPointF(0, y + block.Height / 2), QPointF(FWidth, y + block.Height / 2));
        break;
    case bkSpace:
        break;
    }
}

// Draws the header first and then each block at the y that Layout gave it.
void TYearbookPages::PaintPage(QPainter &painter, int page) const
{
    const QFont header = Font(8);
    painter.setFont(header);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    const qreal line = QFontMetricsF(header, &FDevice).height();
    // The header line shows the period on the left and "n / m ページ" on the right, with a one-based
    // page number.
    painter.drawText(QRectF(0, 0, FWidth, line), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Nuvik  ") + FBook.PeriodText());
    painter.drawText(QRectF(0, 0, FWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                     PagesTr(QT_TRANSLATE_NOOP("TYearbook", "%1 / %2 ページ")).arg(page + 1).arg(PageCount()));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), Mm(0.2)));
    // The rule lies 1.5 mm below the header text. FTop leaves 5 mm under that text, so content
    // starts 3.5 mm below the rule.
    painter.drawLine(QPointF(0, line + Mm(1.5)), QPointF(FWidth, line + Mm(1.5)));
    for (const TPlaced &placed : FPages[page])
        PaintBlock(painter, *placed.Block, placed.Y);
}

// Sets A4 with margins of 15 mm left, 12 mm top, 15 mm right and 15 mm bottom, in QMarginsF's
// order of left, top, right, bottom.
void SetYearbookPageLayout(QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(15, 12, 15, 15), QPageLayout::Millimeter);
}
}

bool PaintYearbook(const TYearbook &book, QPagedPaintDevice &device, const TYearbookProgress &progress)
{
    QPainter painter;
    // A device that cannot be painted on raises an error before anything is measured.
    if (!painter.begin(&device))
        throw EYearbookError(PagesTr(QT_TRANSLATE_NOOP("TYearbook", "ページを描けません。")));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The layout is measured on the same device it is painted on, so fonts and sizes match.
    const TYearbookPages pages(book, device);
    for (int page = 0; page < pages.PageCount(); ++page) {
        // Progress is told the index of the page about to be painted. A stop ends the painter, so
        // the pages painted so far stay on the device.
        if (progress && !progress(page, pages.PageCount())) {
            painter.end();
            return false;
        }
        // The device starts on its first page, so newPage is called only between pages.
        if (page > 0)
            device.newPage();
        pages.PaintPage(painter, page);
    }
    painter.end();
    if (progress)
        progress(pages.PageCount(), pages.PageCount());
    return true;
}

int YearbookPageCount(const TYearbook &book, QPagedPaintDevice &device)
{
    // Builds the full layout only to count the pages, then discards it.
    return TYearbookPages(book, device).PageCount();
}

bool WriteYearbookPdf(const TYearbook &book, const QString &fileName, const TYearbookProgress &progress)
{
    // QSaveFile writes to a temporary file until commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EYearbookError(PagesTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。%2")).arg(fileName, file.errorString()));
    bool done = false;
    {
        QPdfWriter writer(&file);
        // At 300 dpi, every millimetre measure in TYearbookPages becomes device units at this
        // resolution.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Nuvik ") + book.PeriodText());
        writer.setCreator(QStringLiteral("Nuvik"));
        SetYearbookPageLayout(writer);
        // The writer is destroyed when this scope ends, before commit or cancel, so it is done
        // with the file by then.
        done = PaintYearbook(book, writer, progress);
    }
    if (!done) {
        // cancelWriting drops the temporary file, so an old PDF at fileName stays as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        throw EYearbookError(PagesTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。%2")).arg(fileName, file.errorString()));
    return true;
}
