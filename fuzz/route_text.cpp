// The route text paste on any text (UTF-8): it never throws, and the legs it reads are whole.
#include <cmath>

#include "calc/route_text.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TRouteText route = ParseRouteText(QString::fromUtf8(FuzzBytes(data, size)));
    FUZZ_CHECK(route.IsRouteText || (!route.IsComplete && route.Legs.isEmpty()));
    FUZZ_CHECK(!route.IsComplete || !route.Legs.isEmpty());
    for (const TRouteLeg &leg : route.Legs) {
        FUZZ_CHECK(std::isfinite(leg.Departure) && std::isfinite(leg.Arrival));
        const QStringList memo = RouteLineMemo(leg.Line);
        FUZZ_CHECK(memo.size() == 2 && memo[0] + memo[1] == leg.Line);
    }
    return 0;
}
