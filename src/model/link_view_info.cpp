/*
 * Sets the list layout defaults (report style, 120 by 120 thumbnails, gaps of 20) and lets Assign
 * copy all five fields from another layout.
 */
#include "model/link_view_info.h"

TLinkViewInfo::TLinkViewInfo()
    : FViewStyle(vsReport), FThumbnailWidth(120), FThumbnailHeight(120), FWidthBlank(20),
      FHeightBlank(20)
{
}

void TLinkViewInfo::Assign(const TLinkViewInfo &source)
{
    if (&source == this)
        return;
    FViewStyle = source.FViewStyle;
    FThumbnailWidth = source.FThumbnailWidth;
    FThumbnailHeight = source.FThumbnailHeight;
    FWidthBlank = source.FWidthBlank;
    FHeightBlank = source.FHeightBlank;
}
