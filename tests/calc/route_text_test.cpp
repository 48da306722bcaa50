// Reading route texts copied from the route-search service.
#include "calc/route_text.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString ReadFixture(const QString &name)
{
    QFile file(TestDataPath(name));
    // EXPECT rather than ASSERT: if the file fails to open, the test goes on with the empty text
    // that readAll returns.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

TDateTime At(int h, int m)
{
    // Every expected time falls on the search date of the fixture; a moment is the sum of the date
    // and the time of day.
    return EncodeDate(2024, 5, 3) + EncodeTime(h, m, 0);
}

} // namespace

TEST(RouteTextTest, TwoChangesGiveThreeLegsOnTheSearchDate)
{
    const TRouteText route = ParseRouteText(ReadFixture(QStringLiteral("route_two_changes.txt")));
    ASSERT_TRUE(route.IsRouteText);
    EXPECT_TRUE(route.IsComplete);
    ASSERT_EQ(route.Legs.size(), 3);
    // Line keeps the bracketed line name together with the text after it.
    struct
    {
        const char *From, *To, *Line;
        TDateTime Departure, Arrival;
    } const expected[] = {
        {"東京", "新宿", "[JR中央線快速]高尾行", At(10, 5), At(10, 20)},
        {"新宿", "調布", "[京王線]特急 京王八王子行", At(10, 30), At(10, 45)},
        {"調布", "深大寺", "路線バス", At(11, 0), At(11, 15)},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(route.Legs[i].From, QString::fromUtf8(expected[i].From));
        EXPECT_EQ(route.Legs[i].To, QString::fromUtf8(expected[i].To));
        EXPECT_EQ(route.Legs[i].Line, QString::fromUtf8(expected[i].Line));
        // Times are compared with a tolerance of 1e-9 of a day, far below one minute.
        EXPECT_NEAR(route.Legs[i].Departure, expected[i].Departure, 1e-9);
        EXPECT_NEAR(route.Legs[i].Arrival, expected[i].Arrival, 1e-9);
    }
}

TEST(RouteTextTest, TextsThatAreNoRouteOrBreakOff)
{
    const QString good = ReadFixture(QStringLiteral("route_two_changes.txt"));
    QString badSecondTime = good;
    badSecondTime.replace(QStringLiteral("10:30発"), QStringLiteral("xx:30発"));
    QString badDate = good;
    badDate.replace(QStringLiteral("5月3日"), QStringLiteral("13月3日"));
    struct
    {
        const char *Name;
        QString Text;
        bool IsRoute;
        bool IsComplete;
        int Legs;
    } const cases[] = {
        {"no leading line break", good.mid(2), false, false, 0},
        {"other service", QStringLiteral("\r\n乗換案内\r\n"), false, false, 0},
        {"empty", QString(), false, false, 0},
        {"time that does not convert keeps the first leg", badSecondTime, true, false, 1},
        {"invalid date gives nothing", badDate, true, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRouteText route = ParseRouteText(c.Text);
        EXPECT_EQ(route.IsRouteText, c.IsRoute);
        EXPECT_EQ(route.IsComplete, c.IsComplete);
        EXPECT_EQ(route.Legs.size(), c.Legs);
    }
}

TEST(RouteTextTest, LineTextSplitsAfterTheFirstBracket)
{
    // The text is split right after the first "]": "[A]]b" gives "[A]" and "]b", and text without
    // a bracket gives an empty first part.
    EXPECT_EQ(RouteLineMemo(QStringLiteral("[京王線]特急")), (QStringList{"[京王線]", "特急"}));
    EXPECT_EQ(RouteLineMemo(QStringLiteral("路線バス")), (QStringList{"", "路線バス"}));
    EXPECT_EQ(RouteLineMemo(QStringLiteral("[A]]b")), (QStringList{"[A]", "]b"}));
}
