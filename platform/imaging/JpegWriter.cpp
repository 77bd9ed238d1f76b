#include "JpegWriter.h"

#include <QScopeGuard>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace Quorvel {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; it jumps back
// to compress(). No C++ object lives in the frames it jumps over.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// A growing malloc'd buffer: realloc never throws through the library's C frames.
struct Destination
{
    jpeg_destination_mgr pub;
    JOCTET *data;
    size_t capacity;
};

void growBuffer(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<Destination *>(cinfo->dest);
    const size_t used = dest->capacity - dest->pub.free_in_buffer;
    const size_t capacity = dest->capacity * 2;
    auto *data = static_cast<JOCTET *>(std::realloc(dest->data, capacity));
    if (!data)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    dest->data = data;
    dest->capacity = capacity;
    dest->pub.next_output_byte = data + used;
    dest->pub.free_in_buffer = capacity - used;
}

struct Job
{
    jpeg_compress_struct cinfo;
    ErrorManager error;
    Destination dest;
};

J_COLOR_SPACE colourSpaceOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        // 0xAARRGGBB words: B, G, R, A in memory on little-endian.
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        return JCS_EXT_RGBX;
    case QImage::Format_RGB888:
        return JCS_RGB;
    case QImage::Format_BGR888:
        return JCS_EXT_BGR;
    default:
        return JCS_UNKNOWN;
    }
}

// Plain C-style on purpose (see ErrorManager); returns false with the library's message set.
bool compress(Job &job, const QImage &image, J_COLOR_SPACE space, int quality, UINT16 density)
{
    jpeg_compress_struct &cinfo = job.cinfo;
    cinfo.err = jpeg_std_error(&job.error.pub);
    job.error.pub.error_exit = [](j_common_ptr common) {
        auto *error = reinterpret_cast<ErrorManager *>(common->err);
        error->pub.format_message(common, error->message);
        std::longjmp(error->jump, 1);
    };
    job.error.message[0] = '\0';
    if (setjmp(job.error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);

    job.dest.pub.init_destination = [](j_compress_ptr) {};
    job.dest.pub.empty_output_buffer = [](j_compress_ptr c) -> boolean {
        growBuffer(c);
        return TRUE;
    };
    job.dest.pub.term_destination = [](j_compress_ptr) {};
    job.dest.pub.next_output_byte = job.dest.data;
    job.dest.pub.free_in_buffer = job.dest.capacity;
    cinfo.dest = &job.dest.pub;

    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = space == JCS_RGB || space == JCS_EXT_BGR ? 3 : 4;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = density;
    cinfo.Y_density = density;
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const uchar *bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bits + qsizetype(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QByteArray writeJpeg(const QImage &pixels, int quality, double dpi)
{
    // Any other format goes through 8-bit BGRA, whose alpha byte is then skipped.
    QImage image = pixels;
    J_COLOR_SPACE space = colourSpaceOf(image.format());
    if (space == JCS_UNKNOWN) {
        image = pixels.convertToFormat(QImage::Format_ARGB32);
        space = colourSpaceOf(image.format());
    }

    Job job{};
    job.dest.capacity = 16384 + size_t(image.width()) * size_t(image.height()) / 4;
    job.dest.data = static_cast<JOCTET *>(std::malloc(job.dest.capacity));
    const auto freeBuffer = qScopeGuard([&job] { std::free(job.dest.data); });
    if (!job.dest.data)
        throw std::bad_alloc();
    if (!compress(job, image, space, quality, UINT16(std::lround(dpi))))
        throw std::runtime_error(std::string("Could not encode the picture as JPEG: ") + job.error.message);
    return QByteArray(reinterpret_cast<const char *>(job.dest.data), qsizetype(job.dest.capacity - job.dest.pub.free_in_buffer));
}

} // namespace Quorvel
