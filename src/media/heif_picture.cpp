#include "heif_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cmath>
#include <libheif/heif.h>
#include <memory>
#include <mutex>
#include <vector>

#include "media/file_utils.h"
#include "media/view_file.h"

namespace {

void InitHeif()
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

struct TContextFree
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct THandleRelease
{
    void operator()(const heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct TImageRelease
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct TOptionsFree
{
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};
using TContext = std::unique_ptr<heif_context, TContextFree>;
using THandle = std::unique_ptr<const heif_image_handle, THandleRelease>;

[[noreturn]] void RaiseHeif(const QString &fileName, const heif_error &error)
{
    // The decoder's own words say what is wrong; they come in English.
    throw EGraphicError(QStringLiteral("%1: %2").arg(
        fileName, QCoreApplication::translate("THeifPicture", "HEIC 画像を読めません（%1）").arg(QString::fromUtf8(error.message))));
}

void CheckHeif(const QString &fileName, const heif_error &error)
{
    if (error.code != heif_error_Ok)
        RaiseHeif(fileName, error);
}

bool ReadHeifFile(const QString &fileName, QByteArray &data)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    return true;
}

// The primary image's handle of data that must outlive it.
THandle PrimaryHandle(const QByteArray &data, const QString &fileName)
{
    InitHeif();
    TContext context(heif_context_alloc());
    CheckHeif(fileName, heif_context_read_from_memory_without_copy(context.get(), data.constData(),
                                                               static_cast<size_t>(data.size()), nullptr));
    heif_image_handle *handle = nullptr;
    CheckHeif(fileName, heif_context_get_primary_image_handle(context.get(), &handle));
    // The handle keeps what it needs of the context.
    return THandle(handle);
}

QSize HandleSize(const heif_image_handle *handle)
{
    return QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

// The smallest thumbnail that still shows the picture at the size it takes in the box, or none.
THandle FittingThumbnail(const heif_image_handle *primary, QSize box)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0 || !box.isValid())
        return THandle();
    const QSize full = HandleSize(primary);
    const QSize target = FitPictureSize(full.width(), full.height(), box.width(), box.height());
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    THandle best;
    for (heif_item_id id : ids) {
        heif_image_handle *thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok)
            continue;
        THandle candidate(thumbnail);
        const QSize size = HandleSize(thumbnail);
        // A thumbnail of another shape (cropped, or not turned like the picture) would show
        // something else.
        const bool sameShape = full.width() > 0 && full.height() > 0
                               && std::abs(double(size.width()) / size.height() - double(full.width()) / full.height()) < 0.02;
        if (!sameShape || size.width() < target.width() || size.height() < target.height())
            continue;
        if (!best || size.width() < HandleSize(best.get()).width())
            best = std::move(candidate);
    }
    return best;
}

QImage Decode(const heif_image_handle *handle, const QString &fileName)
{
    const QSize size = HandleSize(handle);
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() <= 0 || size.height() <= 0)
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, QCoreApplication::translate("THeifPicture", "画像の大きさがありません")));
    const int limit = QImageReader::allocationLimit();
    if (limit > 0 && bytes > qint64(limit) * 1024 * 1024)
        throw EGraphicError(QStringLiteral("%1: %2").arg(
            fileName, QCoreApplication::translate("THeifPicture", "画像が大きすぎます（%1 × %2）").arg(size.width()).arg(size.height())));

    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    std::unique_ptr<heif_decoding_options, TOptionsFree> options(heif_decoding_options_alloc());
    // The file's own turn, mirroring and cropping are applied here, once; the link's angle
    // turns the picture further when it is shown.
    options->ignore_transformations = 0;
    options->convert_hdr_to_8bit = 1;
    // Planar RGB: libheif mirrors only pictures of 8 bits per pixel and plane, never an
    // interleaved one.
    heif_image *decoded = nullptr;
    CheckHeif(fileName, heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_444, options.get()));
    const std::unique_ptr<heif_image, TImageRelease> image(decoded);
    int strides[4] = {};
    const uint8_t *planes[4] = {
        heif_image_get_plane_readonly(decoded, heif_channel_R, &strides[0]),
        heif_image_get_plane_readonly(decoded, heif_channel_G, &strides[1]),
        heif_image_get_plane_readonly(decoded, heif_channel_B, &strides[2]),
        alpha ? heif_image_get_plane_readonly(decoded, heif_channel_Alpha, &strides[3]) : nullptr};
    const int width = heif_image_get_width(decoded, heif_channel_R);
    const int height = heif_image_get_height(decoded, heif_channel_R);
    bool whole = planes[0] && planes[1] && planes[2] && (!alpha || planes[3]) && width > 0 && height > 0;
    for (heif_channel channel : {heif_channel_G, heif_channel_B})
        whole = whole && heif_image_get_width(decoded, channel) == width && heif_image_get_height(decoded, channel) == height;
    if (alpha)
        whole = whole && heif_image_get_width(decoded, heif_channel_Alpha) == width
                && heif_image_get_height(decoded, heif_channel_Alpha) == height;
    for (heif_channel channel : {heif_channel_R, heif_channel_G, heif_channel_B})
        whole = whole && heif_image_get_bits_per_pixel_range(decoded, channel) == 8;
    if (!whole)
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, QCoreApplication::translate("THeifPicture", "画像を復号できません")));

    QImage picture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        throw EGraphicError(QStringLiteral("%1: %2").arg(
            fileName, QCoreApplication::translate("THeifPicture", "画像が大きすぎます（%1 × %2）").arg(width).arg(height)));
    for (int y = 0; y < height; ++y) {
        const uint8_t *r = planes[0] + qint64(y) * strides[0];
        const uint8_t *g = planes[1] + qint64(y) * strides[1];
        const uint8_t *b = planes[2] + qint64(y) * strides[2];
        const uint8_t *a = alpha ? planes[3] + qint64(y) * strides[3] : nullptr;
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        if (a) {
            for (int x = 0; x < width; ++x)
                line[x] = qRgba(r[x], g[x], b[x], a[x]);
        } else {
            for (int x = 0; x < width; ++x)
                line[x] = 0xFF000000u | uint(r[x]) << 16 | uint(g[x]) << 8 | b[x];
        }
    }
    return picture;
}

} // namespace

QImage LoadHeifPictureData(const QByteArray &data, const QString &fileName, QSize box)
{
    const THandle primary = PrimaryHandle(data, fileName);
    if (const THandle thumbnail = FittingThumbnail(primary.get(), box))
        return Decode(thumbnail.get(), fileName);
    return Decode(primary.get(), fileName);
}

QImage LoadHeifPicture(const QString &fileName, QSize box)
{
    QByteArray data;
    if (!ReadHeifFile(fileName, data))
        return QImage();
    return LoadHeifPictureData(data, fileName, box);
}

QSize ReadHeifPictureSize(const QString &fileName)
{
    QByteArray data;
    if (!ReadHeifFile(fileName, data))
        return QSize();
    try {
        return HandleSize(PrimaryHandle(data, fileName).get());
    } catch (const EGraphicError &) {
        return QSize();
    }
}
