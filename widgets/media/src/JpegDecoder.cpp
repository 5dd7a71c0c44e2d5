#include "JpegDecoder.h"

#include "PictureTexts.h"

#include <QFile>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace kewa::media::detail {

namespace {

// A progressive picture is held whole as DCT coefficients before its first row comes out.
// A few kilobytes of header can ask for gigabytes, so the need is checked from the header
// and refused beyond this; libjpeg's own limit stays as a second line.
constexpr qint64 kMaxCoefficientBytes = qint64(256) << 20;
constexpr long kMaxDecoderMemory = long(kMaxCoefficientBytes) + (64L << 20);
// Each scan of a progressive picture passes over the whole coefficient buffer, so a small
// file of thousands of empty scans keeps the decoder busy for minutes. Real pictures have
// about ten.
constexpr int kMaxScans = 300;

// The byte order of QImage::Format_RGB32, so decoded rows need no conversion.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_XRGB;
#endif

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg only knows this part
    std::jmp_buf jump;
    int code;
    char text[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveOnError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->code = err->pub.msg_code;
    (*err->pub.format_message)(cinfo, err->text);
    std::longjmp(err->jump, 1);
}

// libjpeg calls this for the first warning only; nothing goes to stderr.
void keepFirstWarning(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (err->warning[0] == '\0')
        (*err->pub.format_message)(cinfo, err->warning);
}

struct ScanGuard {
    jpeg_progress_mgr pub; // first member: libjpeg only knows this part
    bool exceeded;
};

// Everything a decode needs lives here, outside the frames a longjmp crosses, so those
// frames hold nothing with a destructor.
struct JpegJob {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    ScanGuard scans{};
    FILE* file = nullptr;
    QSize box;
    QRect source;        // rows and columns to deliver (visible decode)
    int skipColumns = 0; // columns libjpeg delivers left of source because of iMCU alignment
    bool cmyk = false;
    std::vector<JSAMPLE> row;
    QImage image;
};

// The only function that calls setjmp; a step must not own objects with destructors.
bool runGuarded(JpegJob& job, void (*step)(JpegJob&))
{
    if (setjmp(job.err.jump) != 0)
        return false;
    step(job);
    return true;
}

void limitScans(j_common_ptr cinfo)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxScans) {
        reinterpret_cast<ScanGuard*>(cinfo->progress)->exceeded = true;
        ERREXIT(cinfo, JERR_NOT_COMPILED); // any error: the caller words it from the flag
    }
}

void createDecoder(JpegJob& job)
{
    jpeg_create_decompress(&job.cinfo);
    job.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    job.scans.pub.progress_monitor = limitScans;
    job.cinfo.progress = &job.scans.pub;
}

// The coefficient buffer a multi-scan picture needs, from the sizes its header gives.
qint64 coefficientBytes(const jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&cinfo)))
        return 0;
    qint64 bytes = 0;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& component = cinfo.comp_info[i];
        bytes += qint64(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2 * qint64(sizeof(JCOEF));
    }
    return bytes;
}

void readHeader(JpegJob& job)
{
    jpeg_stdio_src(&job.cinfo, job.file);
    jpeg_read_header(&job.cinfo, TRUE);
    job.cmyk = job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK;
    job.cinfo.out_color_space = job.cmyk ? JCS_CMYK : kRgb32Space;
}

// Copies one decoded row (4 bytes a pixel) into an RGB32 scan line.
void storeRow(const JpegJob& job, uchar* out, int width)
{
    const JSAMPLE* in = job.row.data() + std::size_t(job.skipColumns) * 4;
    if (!job.cmyk) {
        std::memcpy(out, in, std::size_t(width) * 4);
        return;
    }
    // Adobe writes CMYK inverted; others write it straight.
    const bool inverted = job.cinfo.saw_Adobe_marker;
    auto* pixel = reinterpret_cast<QRgb*>(out);
    for (int x = 0; x < width; ++x, in += 4) {
        const int c = inverted ? in[0] : 255 - in[0];
        const int m = inverted ? in[1] : 255 - in[1];
        const int y = inverted ? in[2] : 255 - in[2];
        const int k = inverted ? in[3] : 255 - in[3];
        pixel[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

void readRowInto(JpegJob& job, int y)
{
    JSAMPROW target = job.row.data();
    jpeg_read_scanlines(&job.cinfo, &target, 1);
    storeRow(job, job.image.scanLine(y), job.image.width());
}

void decodeVisibleRows(JpegJob& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    jpeg_start_decompress(&cinfo);
    JDIMENSION xoffset = JDIMENSION(job.source.x());
    JDIMENSION width = JDIMENSION(job.source.width());
    if (width < cinfo.output_width)
        jpeg_crop_scanline(&cinfo, &xoffset, &width); // widens to iMCU boundaries
    job.skipColumns = job.source.x() - int(xoffset);
    job.row.resize(std::size_t(cinfo.output_width) * 4);
    if (job.source.y() > 0)
        jpeg_skip_scanlines(&cinfo, JDIMENSION(job.source.y()));
    for (int y = 0; y < job.source.height(); ++y)
        readRowInto(job, y);
    jpeg_abort_decompress(&cinfo); // the rows below the box are never decoded
}

void decodeScaledRows(JpegJob& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    // The smallest DCT scale (n/8) whose output still covers the box.
    cinfo.scale_denom = 8;
    for (unsigned n = 1; n <= 8; ++n) {
        cinfo.scale_num = n;
        jpeg_calc_output_dimensions(&cinfo);
        if (int(cinfo.output_width) >= job.box.width() && int(cinfo.output_height) >= job.box.height())
            break;
    }
    jpeg_start_decompress(&cinfo);
    job.image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (job.image.isNull())
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 1);
    job.row.resize(std::size_t(cinfo.output_width) * 4);
    while (cinfo.output_scanline < cinfo.output_height)
        readRowInto(job, int(cinfo.output_scanline));
    jpeg_abort_decompress(&cinfo); // trailing data past the last row cannot change the picture
}

// Runs after the header: the size checks and the decode proper. Returns false when libjpeg
// failed (job.err holds why).
bool decodeBody(JpegJob& job, PictureFit fit, PictureResult& result, const QString& path)
{
    const qint64 width = job.cinfo.image_width;
    const qint64 height = job.cinfo.image_height;
    result.naturalSize = QSize(int(width), int(height));
    if (width * height > kMaxPicturePixels || coefficientBytes(job.cinfo) > kMaxCoefficientBytes) {
        result.error = tooLargeText(path, width, height);
        return true;
    }
    if (fit == PictureFit::Stretched)
        return job.box.isEmpty() || runGuarded(job, decodeScaledRows);
    if (fit == PictureFit::Covering)
        return runGuarded(job, decodeScaledRows);

    const CentredView view = centredView(result.naturalSize, job.box);
    result.offset = view.offset;
    if (view.source.isEmpty())
        return true;
    job.source = view.source;
    job.image = QImage(view.source.size(), QImage::Format_RGB32);
    if (job.image.isNull()) {
        result.error = tooLargeText(path, width, height);
        return true;
    }
    return runGuarded(job, decodeVisibleRows);
}

PictureResult decode(const QString& path, QSize box, PictureFit fit)
{
    PictureResult result;
    JpegJob job;
    job.box = box;
    job.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (job.file == nullptr) {
        result.error = missingPictureText(path, errno == ENOENT ? QStringLiteral("文件不存在")
                                                                : QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    job.cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = leaveOnError;
    job.err.pub.output_message = keepFirstWarning;

    const bool decoded = runGuarded(job, createDecoder) && runGuarded(job, readHeader)
                         && decodeBody(job, fit, result, path);
    jpeg_destroy_decompress(&job.cinfo);
    std::fclose(job.file);

    if (!decoded) {
        // Without a backing store, running out of work memory reads as a missing feature.
        if (job.scans.exceeded)
            result.error = tooManyScansText(path, kMaxScans);
        else
            result.error = job.err.code == JERR_NO_BACKING_STORE || job.err.code == JERR_OUT_OF_MEMORY
                           ? tooLargeText(path, result.naturalSize.width(), result.naturalSize.height())
                           : jpegErrorText(path, job.err.code, job.err.text);
        return result;
    }
    if (!result.ok())
        return result;
    if (job.err.warning[0] != '\0')
        result.warning = jpegWarningText(path, job.err.warning);
    if (fit == PictureFit::Stretched && !job.image.isNull() && job.image.size() != box)
        result.image = job.image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        result.image = std::move(job.image);
    return result;
}

} // namespace

PictureResult decodeJpeg(const QString& path, QSize box, PictureFit fit)
{
    return decode(path, box, fit);
}

} // namespace kewa::media::detail
