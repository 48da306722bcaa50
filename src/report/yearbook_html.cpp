// The yearbook as a web page: one folder with index.html and the photos in "pictures/", readable
// in any browser without Nuvik. The route sketches are SVG inside the page.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTemporaryDir>

#include "report/sketch.h"
#include "report/yearbook_writer.h"

namespace {
// Looks the text up in the "TYearbook" translation context, the same context PagesTr in
// yearbook_pages.cpp uses, so both writers share one translation of each message.
QString HtmlTr(const char *text)
{
    return QCoreApplication::translate("TYearbook", text);
}

// index.html names its maker in this line; a folder holding it is one Nuvik may replace.
const QString GeneratorMark = QStringLiteral("<meta name=\"generator\" content=\"Nuvik yearbook\">");
// The page's img links and the files WriteYearbookHtml writes are both named through
// PhotoFileName, so they always agree on this folder.
const QString PictureFolder = QStringLiteral("pictures");

// The path is relative to index.html and the number is padded to at least four digits: 7 gives
// "pictures/photo0007.jpg", while 12345 gives "pictures/photo12345.jpg" because the field width is
// only a minimum. Both callers count from 1.
QString PhotoFileName(int index)
{
    return QStringLiteral("%1/photo%2.jpg").arg(PictureFolder).arg(index, 4, 10, QLatin1Char('0'));
}

// Escapes <, >, & and " so that diary text shows as text and cannot open a tag or end an attribute
// value.
QString Esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Each line is escaped on its own before the <br> separators go in, so the breaks stay markup
// while the text stays text. An empty list gives an empty string.
QString Lines(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &line : lines)
        escaped << Esc(line);
    return escaped.join(QStringLiteral("<br>"));
}

// The page's only stylesheet, written inline into the head so index.html needs no other file. The
// dark block recolours the page when the browser prefers a dark scheme.
const char *const PageStyle = R"(
body { font-family: "Noto Sans CJK JP", "Noto Sans JP", sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em;
       color: #1b1b1b; background: #ffffff; line-height: 1.45; }
h1 { font-size: 1.5em; } h2 { font-size: 1.35em; border-bottom: 2px solid #1a3d6b; margin-top: 2em; }
h3 { font-size: 1.05em; color: #1a3d6b; margin: 1.2em 0 0.3em; }
.day { border-bottom: 1px solid #cccccc; padding-bottom: 0.6em; }
.weather { font-weight: normal; color: #404040; margin-left: 1em; }
.act { margin: 0.5em 0 0 1em; } .act-head { font-weight: bold; } .kind { color: #404040; }
.records, .others { color: #404040; margin-left: 1.5em; } .memo { margin-left: 1.5em; }
.photos { margin: 0.3em 0 0 1.5em; } .photos img { height: 9em; margin: 0 0.4em 0.4em 0; vertical-align: top; }
.track { margin: 0.3em 0 0 1.5em; display: flex; gap: 1em; align-items: flex-start; }
.missing { color: #a02020; margin-left: 1.5em; }
table.totals { border-collapse: collapse; margin-left: 1em; } table.totals td, table.totals th { padding: 0.15em 1em 0.15em 0; text-align: left; }
@media (prefers-color-scheme: dark) {
  body { color: #e6e6e6; background: #1e1f22; } h2 { border-color: #8fb4e8; } h3 { color: #8fb4e8; }
  .weather, .kind, .records, .others { color: #c0c0c0; } .missing { color: #ff8a80; } .day { border-color: #444; }
}
)";
}

// Builds the whole page as one string, month by month and day by day. photoIndex counts only
// photos that are not Missing, in the same loop order in which WriteYearbookHtml counts done, so
// the nth shown photo links to the nth file written. Changing the order or the skip rule in only
// one of the two breaks the links.
QString YearbookHtml(const TYearbook &book)
{
    QString html;
    // Reserves 64 KiB up front so that the many appends below rarely regrow the string.
    html.reserve(1 << 16);
    const QString title = QStringLiteral("Nuvik ") + book.PeriodText();
    // The lang attribute follows the default locale: "ja" for Japanese and "en" for every other
    // language.
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                .arg(QLocale().language() == QLocale::Japanese ? QStringLiteral("ja") : QStringLiteral("en"));
    // The mark sits near the top of the head, well inside the first 4096 bytes that
    // WriteYearbookHtml reads back to recognise a folder it wrote.
    html += GeneratorMark + QLatin1Char('\n');
    html += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>%1</title>\n").arg(Esc(title));
    html += QStringLiteral("<style>") + QString::fromUtf8(PageStyle) + QStringLiteral("</style>\n</head>\n<body>\n");
    html += QStringLiteral("<h1>%1</h1>\n").arg(Esc(title));
    int photoIndex = 0;
    for (const TYearbookMonth &month : book.Months()) {
        const QString monthTitle = YearbookMonthTitle(month.Year, month.Month);
        html += QStringLiteral("<section class=\"month\">\n<h2>%1</h2>\n").arg(Esc(monthTitle));
        for (const TYearbookDay &day : month.Days) {
            // The h3 is left open here so that the weather span can sit inside the heading.
            html += QStringLiteral("<article class=\"day\">\n<h3>%1").arg(Esc(YearbookDayTitle(day.Date)));
            if (!day.Weather.isEmpty())
                html += QStringLiteral("<span class=\"weather\">%1</span>").arg(Esc(day.Weather));
            html += QStringLiteral("</h3>\n");
            if (!day.Memo.isEmpty())
                html += QStringLiteral("<p>%1</p>\n").arg(Lines(day.Memo));
            for (const TYearbookAction &action : day.Actions) {
                html += QStringLiteral("<div class=\"act\">\n<div class=\"act-head\">");
                if (!action.Time.isEmpty())
                    html += Esc(action.Time) + QStringLiteral(" ");
                html += QStringLiteral("<span class=\"kind\">[%1]</span>").arg(Esc(action.Kind));
                if (!action.Title.isEmpty())
                    html += QLatin1Char(' ') + Esc(action.Title);
                if (!action.Place.isEmpty())
                    html += QStringLiteral(" — ") + Esc(action.Place);
                html += QStringLiteral("</div>\n");
                if (!action.Records.isEmpty())
                    html += QStringLiteral("<div class=\"records\">%1</div>\n").arg(Esc(action.Records));
                if (!action.Memo.isEmpty())
                    html += QStringLiteral("<div class=\"memo\">%1</div>\n").arg(Lines(action.Memo));
                if (!action.Others.isEmpty())
                    html += QStringLiteral("<div class=\"others\">%1</div>\n").arg(Esc(action.Others.join(QStringLiteral(", "))));
                // Pictures are gathered apart so they share one photos div. Missing notes go
                // straight into html, so they come before that div.
                QString photos;
                for (const TYearbookPhoto &photo : action.Photos) {
                    if (photo.Missing) {
                        html += QStringLiteral("<div class=\"missing\">%1</div>\n").arg(Esc(YearbookMissingText(photo.Name)));
                        continue;
                    }
                    // The width and height attributes give the browser the picture's proportions
                    // before it loads. width:auto lets the stylesheet's 9em height scale the
                    // picture without distorting it.
                    photos += QStringLiteral("<img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\" style=\"width:auto\">")
                                  .arg(PhotoFileName(++photoIndex), Esc(photo.Name))
                                  .arg(photo.Picture.width())
                                  .arg(photo.Picture.height());
                }
                if (!photos.isEmpty())
                    html += QStringLiteral("<div class=\"photos\">%1</div>\n").arg(photos);
                for (const TYearbookTrack &track : action.Tracks) {
                    if (track.Missing) {
                        html += QStringLiteral("<div class=\"missing\">%1</div>\n").arg(Esc(YearbookMissingText(track.Name)));
                        continue;
                    }
                    // The SVG from RouteSketchSvg is inserted as markup, unescaped. Its last
                    // argument is the translated "%1 の経路" filled with the track's name. The name
                    // and summary go beside the sketch, escaped.
                    html += QStringLiteral("<div class=\"track\">%1<div>%2<br>%3</div></div>\n")
                                .arg(RouteSketchSvg(track.Points, 240, 180, HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 の経路")).arg(track.Name)), Esc(track.Name), Esc(track.Summary));
                }
                html += QStringLiteral("</div>\n");
            }
            html += QStringLiteral("</article>\n");
        }
        if (!month.Totals.isEmpty()) {
            // The translated caption is filled with the month heading first and then escaped as a
            // whole.
            html += QStringLiteral("<h3>%1</h3>\n<table class=\"totals\">\n").arg(Esc(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1の合計")).arg(monthTitle)));
            for (const TYearbookTotal &total : month.Totals)
                html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                            .arg(Esc(total.Kind), Esc(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 回")).arg(total.Count)), Esc(total.Value));
            html += QStringLiteral("</table>\n");
        }
        html += QStringLiteral("</section>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

bool WriteYearbookHtml(const TYearbook &book, const QString &folder, const TYearbookProgress &progress)
{
    // Made absolute and cleaned so that "x/./book/" and "x/book" name the same folder, and
    // absolutePath below yields its parent.
    const QFileInfo target(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString targetPath = target.absoluteFilePath();
    bool replaceOld = false;
    if (target.exists()) {
        if (!target.isDir())
            throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 はフォルダではありません。")).arg(targetPath));
        const QDir dir(targetPath);
        // Hidden and system entries count too, so a folder holding only dot files is not treated
        // as empty.
        const bool empty = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
        if (!empty) {
            QFile index(dir.filePath(QStringLiteral("index.html")));
            // The folder counts as a yearbook folder only if index.html opens and its first 4096
            // bytes contain GeneratorMark. When index.html is absent, open fails and the folder is
            // refused.
            const bool ours = index.open(QIODevice::ReadOnly) && QString::fromUtf8(index.read(4096)).contains(GeneratorMark);
            if (!ours)
                throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 は空でないフォルダです。空のフォルダか新しいフォルダの名前を選んでください。")).arg(targetPath));
            replaceOld = true;
        }
    }
    const QString parent = target.absolutePath();
    // mkpath also succeeds when the parent already exists.
    if (!QDir().mkpath(parent))
        throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 を作れません。")).arg(parent));
    // Everything is written beside the final place first: a stop or a failure leaves nothing.
    QTemporaryDir temp(parent + QStringLiteral("/.nuvik-yearbook-XXXXXX"));
    // The temporary folder sits inside the parent, so the final rename stays on one file system.
    if (!temp.isValid())
        throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。%2")).arg(parent, temp.errorString()));
    const QDir work(temp.path());
    // The pictures folder is made even when there are no photos, so the rename of it below always
    // has a folder to move.
    work.mkdir(PictureFolder);

    // One step per photo and one more for writing index.html.
    const int total = book.PhotoCount() + 1;
    int done = 0;
    for (const TYearbookMonth &month : book.Months())
        for (const TYearbookDay &day : month.Days)
            for (const TYearbookAction &action : day.Actions)
                for (const TYearbookPhoto &photo : action.Photos) {
                    if (photo.Missing)
                        continue;
                    // Progress is asked before every eighth photo (done 0, 8, 16 …). On a stop,
                    // temp still removes itself on destruction, taking every file written so far
                    // with it.
                    if (progress && done % 8 == 0 && !progress(done, total))
                        return false;
                    ++done;
                    // done is raised before naming the file, so the files run photo0001.jpg,
                    // photo0002.jpg and so on, matching ++photoIndex in YearbookHtml.
                    QImageWriter writer(work.filePath(PhotoFileName(done)), "jpeg");
                    writer.setQuality(85);
                    // The already reduced picture is written as it is, at JPEG quality 85.
                    if (!writer.write(photo.Picture))
                        throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。%2")).arg(writer.fileName(), writer.errorString()));
                }
    if (progress && !progress(done, total))
        return false;
    {
        // This scope closes index before the renames below, so the file is complete when it is
        // moved.
        QFile index(work.filePath(QStringLiteral("index.html")));
        // write returns -1 on failure, and flush catches errors still held in the buffer.
        if (!index.open(QIODevice::WriteOnly) || index.write(YearbookHtml(book).toUtf8()) < 0 || !index.flush())
            throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。%2")).arg(index.fileName(), index.errorString()));
    }

    // The new folder takes the old one's place: an earlier yearbook's page and pictures go,
    // anything else the person put into that folder stays.
    if (replaceOld) {
        QDir old(targetPath);
        // Only what an earlier yearbook wrote is removed: the pictures folder and index.html.
        QDir(old.filePath(PictureFolder)).removeRecursively();
        old.remove(QStringLiteral("index.html"));
    }
    // A target that is now empty, or was empty from the start, is removed so that the whole
    // temporary folder can take its path. rmdir removes only an empty folder.
    if (target.exists() && QDir(targetPath).isEmpty())
        QDir().rmdir(targetPath);
    if (!QFileInfo::exists(targetPath)) {
        // A rename inside the same parent moves the folder in one step rather than copying it.
        if (!QDir().rename(temp.path(), targetPath))
            throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。")).arg(targetPath));
        // temp now names the finished folder; without this, its destructor would delete the
        // yearbook.
        temp.setAutoRemove(false);
    } else {
        // The folder still holds the person's other entries, so only pictures and index.html are
        // moved into it. temp, with nothing of value left in it, is then removed by its
        // destructor.
        const QDir dir(targetPath);
        if (!QDir().rename(work.filePath(PictureFolder), dir.filePath(PictureFolder))
            || !QDir().rename(work.filePath(QStringLiteral("index.html")), dir.filePath(QStringLiteral("index.html"))))
            throw EYearbookError(HtmlTr(QT_TRANSLATE_NOOP("TYearbook", "%1 に書き込めません。")).arg(targetPath));
    }
    // The last report marks every step done.
    if (progress)
        progress(total, total);
    return true;
}
