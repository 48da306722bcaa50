/*
 * Builds file links for files on disk, turning JPEG picture links by their Exif orientation, and
 * orders picture links by shooting time through the list's keyed sort.
 */
#include "media/file_link.h"

#include "media/file_utils.h"
#include "model/link_data.h"

TFileLink *CreateFileLink(const QString &fileName)
{
    TFileLink *link = NewFileLinkOfKind(fileName);
    if (auto *image = dynamic_cast<TImageFileLink *>(link); image && IsJpegFile(fileName))
        image->SetRotateAngle(GetJpegOrientation(fileName));
    return link;
}

void JpegDateTimeSort(TLinkDataList &list)
{
    list.KeyedSort([](TLinkData *link, double &key) {
        auto image = dynamic_cast<TImageFileLink *>(link);
        if (!image || !IsExifFile(image->FileName()))
            return false;
        key = GetJpegDateTime(image->FileName());
        // A zero date counts as no date, so that picture keeps its place like a non-picture link.
        return key != 0;
    });
}
