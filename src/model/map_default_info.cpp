#include "model/map_default_info.h"

// Road map of central Tokyo until the user picks another start view.
TMapDefaultInfo::TMapDefaultInfo()
    : FMapType(QStringLiteral("ROADMAP")), FZoom(13), FLatitude(35.6815L), FLongitude(139.7664L)
{
}
