#include "heif_exif.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "media/jpeg_exif.h"

namespace {

// Limits far above what any camera writes, so that a hostile length never makes the reader
// allocate gigabytes: the "meta" box, the Exif item, and the boxes and items walked.
constexpr qint64 MaxMetaSize = 16 * 1024 * 1024;
constexpr qint64 MaxExifSize = 16 * 1024 * 1024;
constexpr int MaxTopBoxes = 4096;

bool IsType(const char *type, const char *name)
{
    return std::memcmp(type, name, 4) == 0;
}

// Bounds-checked big-endian reading of a box's bytes.
class TBoxData
{
public:
    explicit TBoxData(const QByteArray &data) : FData(data) {}

    qint64 Size() const { return FData.size(); }

    void Need(qint64 at, qint64 count) const
    {
        if (at < 0 || count < 0 || at > FData.size() || count > FData.size() - at)
            throw EJpegExifError();
    }

    quint64 Number(qint64 at, int bytes) const
    {
        Need(at, bytes);
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<quint8>(FData[at + i]);
        return value;
    }

    const char *At(qint64 at) const { return FData.constData() + at; }
    QByteArray Mid(qint64 at, qint64 count) const
    {
        Need(at, count);
        return FData.mid(at, count);
    }

    // The box at `at` within [at, end): its type, the start of its content and its end.
    // Returns false at the end of the range.
    bool Box(qint64 at, qint64 end, const char *&type, qint64 &content, qint64 &boxEnd) const
    {
        if (at >= end)
            return false;
        quint64 size = Number(at, 4);
        Need(at + 4, 4);
        type = At(at + 4);
        content = at + 8;
        if (size == 1) {
            size = Number(at + 8, 8);
            content = at + 16;
        } else if (size == 0) {
            size = static_cast<quint64>(end - at);
        }
        if (size < static_cast<quint64>(content - at) || size > static_cast<quint64>(end - at))
            throw EJpegExifError();
        boxEnd = at + static_cast<qint64>(size);
        return true;
    }

private:
    const QByteArray &FData;
};

struct TExtent
{
    quint64 Offset = 0;
    quint64 Length = 0;
};

struct TExifItem
{
    bool Found = false;
    quint32 Id = 0;
};

// The item of type "Exif" in "iinf".
TExifItem FindExifItem(const TBoxData &meta, qint64 content, qint64 end)
{
    const int version = static_cast<int>(meta.Number(content, 1));
    qint64 at = content + 4;
    const quint64 count = meta.Number(at, version == 0 ? 2 : 4);
    at += version == 0 ? 2 : 4;
    const char *type = nullptr;
    qint64 boxContent = 0, boxEnd = 0;
    for (quint64 i = 0; i < count && meta.Box(at, end, type, boxContent, boxEnd); ++i, at = boxEnd) {
        if (!IsType(type, "infe"))
            continue;
        // Versions 0 and 1 name no item type.
        const int infeVersion = static_cast<int>(meta.Number(boxContent, 1));
        if (infeVersion < 2)
            continue;
        qint64 p = boxContent + 4;
        const int idSize = infeVersion == 2 ? 2 : 4;
        const quint32 id = static_cast<quint32>(meta.Number(p, idSize));
        p += idSize + 2; // item_protection_index
        meta.Need(p, 4);
        if (p + 4 <= boxEnd && IsType(meta.At(p), "Exif"))
            return {true, id};
    }
    return {};
}

// The extents of the item in "iloc", and how they are placed (0: in the file, 1: in "idat").
std::vector<TExtent> ItemExtents(const TBoxData &meta, qint64 content, quint32 itemId, int &method)
{
    const int version = static_cast<int>(meta.Number(content, 1));
    if (version > 2)
        throw EJpegExifError();
    qint64 at = content + 4;
    const int sizes = static_cast<int>(meta.Number(at, 1));
    const int more = static_cast<int>(meta.Number(at + 1, 1));
    const int offsetSize = sizes >> 4, lengthSize = sizes & 0x0F, baseOffsetSize = more >> 4;
    const int indexSize = version >= 1 ? more & 0x0F : 0;
    for (int s : {offsetSize, lengthSize, baseOffsetSize, indexSize})
        if (s != 0 && s != 4 && s != 8)
            throw EJpegExifError();
    at += 2;
    const int countSize = version < 2 ? 2 : 4;
    const quint64 itemCount = meta.Number(at, countSize);
    at += countSize;
    for (quint64 i = 0; i < itemCount; ++i) {
        const quint32 id = static_cast<quint32>(meta.Number(at, countSize));
        at += countSize;
        int construction = 0;
        if (version >= 1) {
            construction = static_cast<int>(meta.Number(at, 2) & 0x0F);
            at += 2;
        }
        at += 2; // data_reference_index
        const quint64 baseOffset = baseOffsetSize ? meta.Number(at, baseOffsetSize) : 0;
        at += baseOffsetSize;
        const quint64 extentCount = meta.Number(at, 2);
        at += 2;
        // Extents that take no bytes would all be the same; a count of them only spins.
        if (indexSize + offsetSize + lengthSize == 0 && extentCount > 1)
            throw EJpegExifError();
        // Each extent takes at least one byte of the box, so a huge count ends at its end.
        std::vector<TExtent> extents;
        for (quint64 e = 0; e < extentCount; ++e) {
            at += indexSize;
            TExtent extent;
            extent.Offset = baseOffset + (offsetSize ? meta.Number(at, offsetSize) : 0);
            at += offsetSize;
            extent.Length = lengthSize ? meta.Number(at, lengthSize) : 0;
            at += lengthSize;
            if (id == itemId)
                extents.push_back(extent);
        }
        if (id == itemId) {
            method = construction;
            return extents;
        }
    }
    throw EJpegExifError();
}

// Reads count bytes at offset of the device, or raises.
QByteArray ReadAt(QIODevice &device, quint64 offset, quint64 count)
{
    if (offset > quint64(std::numeric_limits<qint64>::max()) || !device.seek(static_cast<qint64>(offset)))
        throw EJpegExifError();
    const QByteArray bytes = device.read(static_cast<qint64>(count));
    if (static_cast<quint64>(bytes.size()) != count)
        throw EJpegExifError();
    return bytes;
}

} // namespace

bool IsHeifHeader(const QByteArray &head)
{
    return head.size() >= 8 && std::memcmp(head.constData() + 4, "ftyp", 4) == 0;
}

QByteArray ReadHeifExifBlock(QIODevice &device)
{
    // The top-level boxes, read one header at a time, to the "meta" box.
    const qint64 fileSize = device.size();
    qint64 at = 0;
    QByteArray metaBytes;
    for (int n = 0; n < MaxTopBoxes && at < fileSize && metaBytes.isEmpty(); ++n) {
        const QByteArray header = ReadAt(device, static_cast<quint64>(at), static_cast<quint64>(std::min<qint64>(16, fileSize - at)));
        const TBoxData box(header);
        const char *type = nullptr;
        qint64 content = 0, end = 0;
        // The header holds no more than the box's size: measure against the whole file.
        quint64 size = box.Number(0, 4);
        box.Need(4, 4);
        type = box.At(4);
        content = 8;
        if (size == 1) {
            size = box.Number(8, 8);
            content = 16;
        } else if (size == 0) {
            size = static_cast<quint64>(fileSize - at);
        }
        if (size < static_cast<quint64>(content) || size > static_cast<quint64>(fileSize - at))
            throw EJpegExifError();
        end = at + static_cast<qint64>(size);
        if (IsType(type, "meta")) {
            if (end - at - content > MaxMetaSize)
                throw EJpegExifError();
            metaBytes = ReadAt(device, static_cast<quint64>(at + content), static_cast<quint64>(end - at - content));
            if (metaBytes.isEmpty())
                throw EJpegExifError();
        }
        at = end;
    }
    if (metaBytes.isEmpty())
        throw EJpegExifError();

    // "meta" is a full box: version and flags, then its children.
    const TBoxData meta(metaBytes);
    qint64 iinf = -1, iinfEnd = 0, iloc = -1, idat = -1, idatEnd = 0;
    const char *type = nullptr;
    qint64 content = 0, end = 0;
    for (qint64 p = 4; meta.Box(p, meta.Size(), type, content, end); p = end) {
        if (IsType(type, "iinf")) {
            iinf = content;
            iinfEnd = end;
        } else if (IsType(type, "iloc")) {
            iloc = content;
        } else if (IsType(type, "idat")) {
            idat = content;
            idatEnd = end;
        }
    }
    if (iinf < 0 || iloc < 0)
        throw EJpegExifError();
    const TExifItem item = FindExifItem(meta, iinf, iinfEnd);
    if (!item.Found)
        throw EJpegExifError();
    int method = 0;
    const std::vector<TExtent> extents = ItemExtents(meta, iloc, item.Id, method);
    if (extents.empty() || (method != 0 && method != 1) || (method == 1 && idat < 0))
        throw EJpegExifError();

    QByteArray exif;
    for (const TExtent &extent : extents) {
        // A length of 0 means the rest of the file (or of "idat").
        const quint64 limit = method == 0 ? static_cast<quint64>(fileSize) : static_cast<quint64>(idatEnd - idat);
        if (extent.Offset > limit)
            throw EJpegExifError();
        const quint64 length = extent.Length != 0 ? extent.Length : limit - extent.Offset;
        if (length > static_cast<quint64>(MaxExifSize) - static_cast<quint64>(exif.size()))
            throw EJpegExifError();
        if (method == 0)
            exif += ReadAt(device, extent.Offset, length);
        else
            exif += meta.Mid(idat + static_cast<qint64>(extent.Offset), static_cast<qint64>(length));
    }

    // The item starts with the offset of the TIFF header after its own four bytes; writers
    // put the JPEG segment's "Exif\0\0" before it, or nothing.
    const TBoxData block(exif);
    const quint64 offset = block.Number(0, 4);
    if (offset > static_cast<quint64>(exif.size()) - 4)
        throw EJpegExifError();
    qint64 tiff = 4 + static_cast<qint64>(offset);
    if (exif.size() - tiff >= 6 && std::memcmp(exif.constData() + tiff, "Exif\0\0", 6) == 0)
        tiff += 6;
    return exif.mid(tiff);
}
