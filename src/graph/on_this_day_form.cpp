/*
 * Builds the list shown by the on-this-day dock. For the date selected in the main window it asks
 * OnThisDay for the diary's days with the same month and day. Each such day gets one list item
 * with a heading, up to three non-blank memo lines and one line per action. It also gets a
 * separate item holding a strip of photo thumbnails when any can be read. Both items of a day
 * carry its date in Qt::UserRole, which the click and activation handlers read to select that day
 * in the main window. SetSelectedDate refreshes only when the month or day changes, or when the
 * year moves later.
 */
#include "graph/on_this_day_form.h"

#include "calc/calendar_data.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "model/shown_text.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Edge in pixels of the square each thumbnail is scaled into; the strip adds a 4-pixel gap after
// every cell.
constexpr int OnThisDayThumb = 64;
// Cap on photos read per day, counted over all of the day's actions together.
constexpr int OnThisDayMaxThumbs = 6;
constexpr int OnThisDayMemoLines = 3;

// The thumbnails of the day's photos side by side (their view files, small JPEGs the link
// window made; a photo without one is passed over rather than decoded at full size here).
QPixmap DayThumbnails(const TDayData &Day)
{
    QList<QImage> images;
    for (const TActData *act : *Day.ActDataList())
        for (const TLinkData *link : *act->LinkDataList()) {
            // The break leaves only the inner loop, but every later action hits this check on its
            // first link and breaks at once, so the cap holds across actions.
            if (images.size() >= OnThisDayMaxThumbs)
                break;
            auto *image = dynamic_cast<const TImageFileLink *>(link);
            // Only image links whose view file is named and exists on disk are read; any other
            // link is skipped.
            if (!image || image->ViewFileName().isEmpty() || !QFileInfo::exists(image->ViewFileName()))
                continue;
            QImageReader reader(image->ViewFileName());
            QImage picture = reader.read();
            if (picture.isNull())
                continue;
            // The turn is applied before scaling, so a photo turned by 90 degrees is fitted into
            // the box by its turned sides.
            if (image->RotateAngle() != 0)
                picture = picture.transformed(QTransform().rotate(image->RotateAngle()));
            images << picture.scaled(OnThisDayThumb, OnThisDayThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    if (images.isEmpty())
        return QPixmap();
    // Width example: 3 images give (64 + 4) * 3 = 204 pixels; the height is one thumbnail.
    QPixmap strip((OnThisDayThumb + 4) * images.size(), OnThisDayThumb);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int x = 0;
    for (const QImage &image : images) {
        // Each image is centred in its 64 by 64 cell; a 64 by 48 landscape image is drawn 8 pixels
        // down.
        painter.drawImage(x + (OnThisDayThumb - image.width()) / 2, (OnThisDayThumb - image.height()) / 2, image);
        x += OnThisDayThumb + 4;
    }
    return strip;
}
}

TOnThisDayForm::TOnThisDayForm(QWidget *Parent) : TLookBackForm(QStringLiteral("OnThisDayForm"), tr("この日"), Parent)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    FTitle = new QLabel(panel);
    FTitle->setObjectName(QStringLiteral("TitleLabel"));
    layout->addWidget(FTitle);
    FList = new QListWidget(panel);
    FList->setObjectName(QStringLiteral("OnThisDayList"));
    FList->setWordWrap(true);
    // The icon size fits the widest strip the helper can make, 6 cells of 68 pixels = 408, so a
    // full strip is not shrunk.
    FList->setIconSize(QSize((OnThisDayThumb + 4) * OnThisDayMaxThumbs, OnThisDayThumb));
    FList->setViewMode(QListView::ListMode);
    FList->setSpacing(2);
    layout->addWidget(FList);
    // A minimum of its own, not that of its texts: the docks' sizes, which the layout records
    // keep, must not depend on the language shown.
    panel->setMinimumSize(160, 120);
    setWidget(panel);
    FSelectedDate = Today();
    connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem *Item) {
        const TDateTime date = Item->data(Qt::UserRole).toDouble();
        if (date > 0)
            SelectDayInMain(date);
    });
    connect(FList, &QListWidget::itemActivated, this, [this](QListWidgetItem *Item) {
        const TDateTime date = Item->data(Qt::UserRole).toDouble();
        if (date > 0)
            SelectDayInMain(date);
    });
}

void TOnThisDayForm::SetSelectedDate(TDateTime Date)
{
    // A date of zero or less, or the date already shown, changes nothing.
    if (Date <= 0 || Date == FSelectedDate)
        return;
    // Going to one of the earlier years listed keeps the list: it is the same date.
    const QDate now = DateTimeToQDate(FSelectedDate);
    const QDate next = DateTimeToQDate(Date);
    if (next.month() == now.month() && next.day() == now.day() && next.year() < now.year())
        return;
    TLookBackForm::SetSelectedDate(Date);
    RefreshHook();
}

void TOnThisDayForm::Recalc()
{
    // The list is cleared and the title set before the diary check, so without a diary the window
    // still shows the date and an empty list.
    FList->clear();
    const QDate date = DateTimeToQDate(FSelectedDate);
    FTitle->setText(tr("%1月%2日の、これまでの年").arg(date.month()).arg(date.day()));
    if (!FDiary)
        return;
    const std::vector<const TDayData *> days = OnThisDay(FDiary->DayDataList(), FSelectedDate);
    if (days.empty()) {
        // Enabled but not selectable, and without a date in Qt::UserRole, so clicking it selects
        // nothing.
        auto *item = new QListWidgetItem(tr("前の年のこの日の記録はありません"), FList);
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const TDayData *day : days) {
        // Example: with 2024-03-05 selected, a day of 2021 gives 3.
        const int years = date.year() - DateTimeToQDate(day->DateData()).year();
        QStringList lines;
        lines << tr("%1、%2年前").arg(DateToStr(day->DateData()) + QStringLiteral(" (") + ShownText(ShortDayName(day->DateData())) + QLatin1Char(')')).arg(years);
        int memo = 0;
        // Blank memo lines are not counted. The fourth non-blank line is not shown; instead it
        // puts an ellipsis on the last line shown, so a day with exactly three such lines gets
        // none.
        for (const QString &line : day->Memo()) {
            if (line.trimmed().isEmpty())
                continue;
            if (++memo > OnThisDayMemoLines) {
                lines.last() += QStringLiteral(" …");
                break;
            }
            lines << line;
        }
        for (const TActData *act : *day->ActDataList()) {
            QString text = QStringLiteral("・") + ShownCategoryText(act->CategoryStr());
            if (!act->Title().isEmpty())
                text += QStringLiteral(" ") + act->Title();
            const TRecordData *rec = act->RecordData();
            // A value is added only for records whose IndicationKind is above zero and whose view
            // text is not empty.
            if (rec && rec->IndicationKind() > 0) {
                const QString value = rec->ViewDataStr();
                if (!value.isEmpty())
                    text += QStringLiteral("  %1 %2").arg(value, ShownText(rec->ViewTani()));
            }
            lines << text;
        }
        auto *item = new QListWidgetItem(FList);
        item->setText(lines.join(QLatin1Char('\n')));
        item->setData(Qt::UserRole, day->DateData());
        const QPixmap thumbs = DayThumbnails(*day);
        if (!thumbs.isNull()) {
            // The photos go in a row of their own below the text.
            auto *photos = new QListWidgetItem(FList);
            photos->setIcon(QIcon(thumbs));
            photos->setData(Qt::UserRole, day->DateData());
            photos->setSizeHint(QSize(thumbs.width(), OnThisDayThumb + 6));
        }
    }
}
