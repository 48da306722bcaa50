// Hostile route texts: every cut of a real one, values that are no numbers or times, lines
// without breaks and a route of tens of thousands of changes. Reading never throws and keeps
// the legs read before the first bad value.
#include "calc/route_text.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Fixture()
{
    QFile file(TestDataPath(QStringLiteral("route_two_changes.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// The text of a route through count stations after the first.
QString LongRoute(int count)
{
    QString text = QStringLiteral("\r\n駅探 乗換案内\r\n検索条件\r\n2024年5月3日 10:00 出発\r\n\r\n●駅0\r\n");
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("｜　　10:05発\r\n｜　　　　[線]行\r\n｜　　10:20着\r\n");
        text += (i < count ? QStringLiteral("○駅") : QStringLiteral("●駅")) + QString::number(i) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

TEST(RouteTextHostileTest, EveryCutOfARouteReadsWithoutThrowing)
{
    const QString text = Fixture();
    ASSERT_EQ(ParseRouteText(text).Legs.size(), 3);
    for (int n = 0; n <= text.size(); ++n) {
        const TRouteText route = ParseRouteText(text.left(n));
        EXPECT_LE(route.Legs.size(), 3) << n;
        EXPECT_TRUE(route.IsRouteText || route.Legs.isEmpty()) << n;
    }
}

TEST(RouteTextHostileTest, BadValuesStopTheReadingAndKeepTheLegsBefore)
{
    const QString text = Fixture();
    const struct
    {
        const char *What;
        QString Text;
        int Legs; // -1: any number
        bool Complete;
    } cases[] = {
        {"a year that is no number", QString(text).replace(QStringLiteral("2024年"), QStringLiteral("二〇二四年")), 0, false},
        {"a month of 2^31", QString(text).replace(QStringLiteral("5月"), QStringLiteral("2147483648月")), 0, false},
        {"a day that does not exist", QString(text).replace(QStringLiteral("3日"), QStringLiteral("31日")).replace(QStringLiteral("5月"), QStringLiteral("2月")), 0, false},
        {"a time past midnight", QString(text).replace(QStringLiteral("10:45着"), QStringLiteral("25:61着")), 1, false},
        {"no line breaks at all", QString(text).replace(QStringLiteral("\r\n"), QString()).prepend(QStringLiteral("\r\n")), -1, true},
        {"lone surrogates", QString(text).replace(QStringLiteral("新宿"), QString(QChar(0xD800))), 3, true},
        {"a route of 20,000 changes", LongRoute(20000), 20000, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const TRouteText route = ParseRouteText(c.Text);
        EXPECT_TRUE(route.IsRouteText);
        if (c.Legs >= 0) {
            EXPECT_EQ(route.Legs.size(), c.Legs);
            EXPECT_EQ(route.IsComplete, c.Complete);
        }
    }
}
