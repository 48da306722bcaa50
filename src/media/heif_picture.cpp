/*
 * Decodes HEIC photos through libheif, which is opened with dlopen on first use and reached only
 * through a table of function pointers built once behind Heif(). Each public call reads the whole
 * file into memory, checks the table through RequireHeif and takes the primary image handle. It
 * then decodes either that handle or, when a box is given, the narrowest same-shaped thumbnail
 * that still covers the fitted size. Decode checks the size against QImageReader's allocation
 * limit and copies libheif's planar 8-bit RGB(A) into a 32-bit QImage. The unique_ptr deleters
 * send every release back through the same table, and failures from opening or decoding are raised
 * as EGraphicError naming the file.
 */
#include "heif_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cmath>
#include <dlfcn.h>
#include <libheif/heif.h>
#include <memory>
#include <vector>

#include "media/file_utils.h"
#include "media/view_file.h"
#include "nuvik_libheif.h"

namespace {

// libheif and the codecs behind it are loaded with the first HEIC photo rather than with the
// program: a dozen libraries the program would otherwise load at every start.
#define NUVIK_HEIF_FUNCTIONS(X) \
    X(heif_init) \
    X(heif_context_alloc) \
    X(heif_context_free) \
    X(heif_image_handle_release) \
    X(heif_image_release) \
    X(heif_decoding_options_free) \
    X(heif_context_read_from_memory_without_copy) \
    X(heif_context_get_primary_image_handle) \
    X(heif_image_handle_get_width) \
    X(heif_image_handle_get_height) \
    X(heif_image_handle_get_number_of_thumbnails) \
    X(heif_image_handle_get_list_of_thumbnail_IDs) \
    X(heif_image_handle_get_thumbnail) \
    X(heif_image_handle_has_alpha_channel) \
    X(heif_decoding_options_alloc) \
    X(heif_decode_image) \
    X(heif_image_get_plane_readonly) \
    X(heif_image_get_width) \
    X(heif_image_get_height) \
    X(heif_image_get_bits_per_pixel_range)

// Holds one pointer per function listed in NUVIK_HEIF_FUNCTIONS, each starting null. Because
// decltype(&::name) gives it the exact type of libheif's declaration, calls through it are
// type-checked like direct calls.
struct THeifApi
{
#define NUVIK_HEIF_POINTER(name) decltype(&::name) name = nullptr;
    NUVIK_HEIF_FUNCTIONS(NUVIK_HEIF_POINTER)
#undef NUVIK_HEIF_POINTER
    // Empty when every function was found.
    QString Problem;
};

THeifApi LoadHeifApi()
{
    THeifApi api;
    // The library of the version the program was built with (its binary interface).
    void *library = dlopen(NUVIK_LIBHEIF_SONAME, RTLD_NOW | RTLD_LOCAL);
    // dlerror is read at once, while it still describes this dlopen failure.
    if (!library) {
        api.Problem = QString::fromLocal8Bit(dlerror());
        return api;
    }
// Only the first missing symbol is recorded, so Problem names a single function even when several
// are absent; the remaining pointers are still resolved.
#define NUVIK_HEIF_RESOLVE(name) \
    api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    if (!api.name && api.Problem.isEmpty()) \
        api.Problem = QStringLiteral(NUVIK_LIBHEIF_SONAME ": " #name);
    NUVIK_HEIF_FUNCTIONS(NUVIK_HEIF_RESOLVE)
#undef NUVIK_HEIF_RESOLVE
    // The library stays loaded for the life of the program.
    if (api.Problem.isEmpty())
        api.heif_init(nullptr);
    return api;
}

// The functions; only used after RequireHeif succeeded.
const THeifApi &Heif()
{
    // A function-local static is initialised exactly once, even with concurrent first callers, so
    // the library is opened on the first HEIC request and never again.
    static const THeifApi api = LoadHeifApi();
    return api;
}

void RequireHeif(const QString &fileName)
{
    // Every path that touches a libheif pointer passes this gate first, so a missing library or
    // symbol becomes an EGraphicError rather than a call through a null pointer.
    if (!Heif().Problem.isEmpty())
        throw EGraphicError(QStringLiteral("%1: %2").arg(
            fileName, QCoreApplication::translate("THeifPicture", "HEIC 画像を読むための libheif がありません（%1）").arg(Heif().Problem)));
}

// The deleters free through the same table as the calls that allocated the objects, and they run
// only for objects made after RequireHeif passed.
struct TContextFree
{
    void operator()(heif_context *context) const { Heif().heif_context_free(context); }
};
struct THandleRelease
{
    void operator()(const heif_image_handle *handle) const { Heif().heif_image_handle_release(handle); }
};
struct TImageRelease
{
    void operator()(heif_image *image) const { Heif().heif_image_release(image); }
};
struct TOptionsFree
{
    void operator()(heif_decoding_options *options) const { Heif().heif_decoding_options_free(options); }
};
using TContext = std::unique_ptr<heif_context, TContextFree>;
using THandle = std::unique_ptr<const heif_image_handle, THandleRelease>;

// Being noreturn lets CheckHeif fall through to its end without a value or a second branch.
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

// Returns false only when the file cannot be opened. A read that fails partway yields short data,
// which is left for libheif's parsing to report.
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
    RequireHeif(fileName);
    TContext context(Heif().heif_context_alloc());
    // Without a copy, libheif reads straight from data, so the QByteArray must stay alive for as
    // long as the returned handle is used. The callers keep it as a local or a parameter across
    // decoding.
    CheckHeif(fileName, Heif().heif_context_read_from_memory_without_copy(context.get(), data.constData(),
                                                               static_cast<size_t>(data.size()), nullptr));
    heif_image_handle *handle = nullptr;
    CheckHeif(fileName, Heif().heif_context_get_primary_image_handle(context.get(), &handle));
    // The handle keeps what it needs of the context.
    return THandle(handle);
}

QSize HandleSize(const heif_image_handle *handle)
{
    return QSize(Heif().heif_image_handle_get_width(handle), Heif().heif_image_handle_get_height(handle));
}

// The smallest thumbnail that still shows the picture at the size it takes in the box, or none.
THandle FittingThumbnail(const heif_image_handle *primary, QSize box)
{
    const int count = Heif().heif_image_handle_get_number_of_thumbnails(primary);
    // No thumbnails, or no box, gives a null handle, and the caller then decodes the primary
    // image.
    if (count <= 0 || !box.isValid())
        return THandle();
    const QSize full = HandleSize(primary);
    // The target is FitPictureSize's result for the full size in the box. For example, with a full
    // size of 4032×3024 and a target of 800×600, a 320×240 thumbnail is too small and a 1024×768
    // one is kept.
    const QSize target = FitPictureSize(full.width(), full.height(), box.width(), box.height());
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    Heif().heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    THandle best;
    for (heif_item_id id : ids) {
        heif_image_handle *thumbnail = nullptr;
        // A thumbnail that cannot be opened is skipped rather than failing the whole load.
        if (Heif().heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok)
            continue;
        THandle candidate(thumbnail);
        const QSize size = HandleSize(thumbnail);
        // A thumbnail of another shape (cropped, or not turned like the picture) would show
        // something else.
        const bool sameShape = full.width() > 0 && full.height() > 0
                               && std::abs(double(size.width()) / size.height() - double(full.width()) / full.height()) < 0.02;
        // Ratios are compared: 4032×3024 gives 1.333, and a 3024×4032 thumbnail gives 0.75, so it
        // is rejected. A zero height divides to infinity or NaN, which fails the comparison and is
        // rejected too.
        if (!sameShape || size.width() < target.width() || size.height() < target.height())
            continue;
        // The narrowest fitting candidate wins; at equal widths the first one found is kept.
        if (!best || size.width() < HandleSize(best.get()).width())
            best = std::move(candidate);
    }
    return best;
}

QImage Decode(const heif_image_handle *handle, const QString &fileName)
{
    const QSize size = HandleSize(handle);
    // Four bytes per pixel, computed in 64 bits, matches the 32-bit QImage built below. The check
    // runs before any decoding.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() <= 0 || size.height() <= 0)
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, QCoreApplication::translate("THeifPicture", "画像の大きさがありません")));
    const int limit = QImageReader::allocationLimit();
    // allocationLimit is in MiB, and 0 means no limit. With 256, 8192×8192×4 is exactly 268435456
    // bytes and passes, while 8193×8192 is refused.
    if (limit > 0 && bytes > qint64(limit) * 1024 * 1024)
        throw EGraphicError(QStringLiteral("%1: %2").arg(
            fileName, QCoreApplication::translate("THeifPicture", "画像が大きすぎます（%1 × %2）").arg(size.width()).arg(size.height())));

    const bool alpha = Heif().heif_image_handle_has_alpha_channel(handle);
    std::unique_ptr<heif_decoding_options, TOptionsFree> options(Heif().heif_decoding_options_alloc());
    // The file's own turn, mirroring and cropping are applied here, once; the link's angle
    // turns the picture further when it is shown.
    options->ignore_transformations = 0;
    // HDR pictures are reduced to 8 bits per channel, which the bit-depth check after decoding
    // requires.
    options->convert_hdr_to_8bit = 1;
    // Planar RGB: libheif mirrors only pictures of 8 bits per pixel and plane, never an
    // interleaved one.
    heif_image *decoded = nullptr;
    CheckHeif(fileName, Heif().heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_444, options.get()));
    const std::unique_ptr<heif_image, TImageRelease> image(decoded);
    // Strides are bytes per row and may be larger than the width, so rows are addressed by stride,
    // not by width.
    int strides[4] = {};
    const uint8_t *planes[4] = {
        Heif().heif_image_get_plane_readonly(decoded, heif_channel_R, &strides[0]),
        Heif().heif_image_get_plane_readonly(decoded, heif_channel_G, &strides[1]),
        Heif().heif_image_get_plane_readonly(decoded, heif_channel_B, &strides[2]),
        alpha ? Heif().heif_image_get_plane_readonly(decoded, heif_channel_Alpha, &strides[3]) : nullptr};
    const int width = Heif().heif_image_get_width(decoded, heif_channel_R);
    const int height = Heif().heif_image_get_height(decoded, heif_channel_R);
    // The copy loop indexes every plane with the red plane's width and height, so each plane must
    // exist, match that size and hold 8 bits per sample.
    bool whole = planes[0] && planes[1] && planes[2] && (!alpha || planes[3]) && width > 0 && height > 0;
    for (heif_channel channel : {heif_channel_G, heif_channel_B})
        whole = whole && Heif().heif_image_get_width(decoded, channel) == width && Heif().heif_image_get_height(decoded, channel) == height;
    if (alpha)
        whole = whole && Heif().heif_image_get_width(decoded, heif_channel_Alpha) == width
                && Heif().heif_image_get_height(decoded, heif_channel_Alpha) == height;
    for (heif_channel channel : {heif_channel_R, heif_channel_G, heif_channel_B})
        whole = whole && Heif().heif_image_get_bits_per_pixel_range(decoded, channel) == 8;
    if (!whole)
        throw EGraphicError(QStringLiteral("%1: %2").arg(fileName, QCoreApplication::translate("THeifPicture", "画像を復号できません")));

    QImage picture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null QImage means the pixel buffer could not be allocated.
    if (picture.isNull())
        throw EGraphicError(QStringLiteral("%1: %2").arg(
            fileName, QCoreApplication::translate("THeifPicture", "画像が大きすぎます（%1 × %2）").arg(width).arg(height)));
    for (int y = 0; y < height; ++y) {
        const uint8_t *r = planes[0] + qint64(y) * strides[0];
        const uint8_t *g = planes[1] + qint64(y) * strides[1];
        const uint8_t *b = planes[2] + qint64(y) * strides[2];
        const uint8_t *a = alpha ? planes[3] + qint64(y) * strides[3] : nullptr;
        // Each pixel of RGB32 and ARGB32 is one QRgb, 0xAARRGGBB. ARGB32 is not premultiplied, so
        // the alpha value is stored as it comes.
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

// Calling this is enough to load the library; Problem is optional and receives the reason when
// loading failed.
bool HeifAvailable(QString *Problem)
{
    if (Problem)
        *Problem = Heif().Problem;
    return Heif().Problem.isEmpty();
}

QImage LoadHeifPictureData(const QByteArray &data, const QString &fileName, QSize box)
{
    const THandle primary = PrimaryHandle(data, fileName);
    // The thumbnail handle comes from primary, which stays alive until this function returns.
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
        // Only EGraphicError is caught: a missing libheif or unreadable boxes give an invalid size
        // instead of an exception.
        return HandleSize(PrimaryHandle(data, fileName).get());
    } catch (const EGraphicError &) {
        return QSize();
    }
}
