#include "widgets/standard_icon.h"

#include <QHash>
#include <QPair>
#include <QWidget>
#include <algorithm>

namespace {
using TStandardIconKey = QPair<const QStyle *, int>;

QHash<TStandardIconKey, QIcon> &StandardIcons()
{
    // Only used from the window's thread.
    static QHash<TStandardIconKey, QIcon> icons;
    return icons;
}
} // namespace

QIcon StandardIcon(const QWidget *Widget, QStyle::StandardPixmap Pixmap)
{
    QStyle *style = Widget->style();
    QHash<TStandardIconKey, QIcon> &icons = StandardIcons();
    const TStandardIconKey key(style, int(Pixmap));
    auto found = icons.constFind(key);
    if (found != icons.constEnd())
        return *found;
    // A style that goes takes its icons along: another one may come at the same address.
    const bool firstOfStyle = std::none_of(icons.keyBegin(), icons.keyEnd(),
                                           [style](const TStandardIconKey &k) { return k.first == style; });
    if (firstOfStyle)
        QObject::connect(style, &QObject::destroyed, [style] {
            StandardIcons().removeIf([style](const auto &item) { return item.key().first == style; });
        });
    return icons.insert(key, style->standardIcon(Pixmap)).value();
}
