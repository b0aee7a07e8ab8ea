#include "platform/desktop/picture_decoder.hpp"

#include "platform/core/report.hpp"

// clang-format off: libjpeg's header needs the standard ones before it
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

namespace morvane {

// PNG files are read with libpng rather than libspng. Both ignore ancillary chunks when told and cap what a
// chunk may allocate; libpng is the one whose reading of every colour type, bit depth and transparency we
// draw against, it is already on every desktop the game runs on, and its transformations give RGBA rows
// of any file in one pass, interlaced or not.

namespace {

constexpr unsigned Opaque = 255;
// The notes that a file may carry beside its pixels, such as text, colour profiles and camera data, in PNG
// chunks or JPEG markers. They are skipped unread, but a file made mostly of them is not a picture.
constexpr std::uint64_t MostNoteBytes = 1U << 20U;
// What libpng may allocate for one chunk that it keeps: a palette and its transparency are far smaller.
constexpr png_alloc_size_t MostChunkBytes = 64U << 10U;
constexpr png_uint_32 MostCachedChunks = 8;
// A progressive JPEG has about ten scans; each more costs another pass over all its pixels.
constexpr int MostScans = 64;

// True if every pixel is opaque.
bool premultiply(std::span<std::uint8_t> pixels) {
    bool isOpaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == Opaque)
            continue;
        isOpaque = false;
        for (std::uint8_t& channel : pixels.subspan(i, 3))
            channel = static_cast<std::uint8_t>((channel * alpha + Opaque / 2) / Opaque);
    }
    return isOpaque;
}

void refuse(std::string_view reason) {
    report("a picture is refused: " + std::string(reason));
}

std::unique_ptr<std::uint8_t[]> allocateRows(const PictureHeader& header) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[std::size_t{4} * header.pixels()]);
}

// A picture read whole takes the header's size; one that was not is refused, with why, and holds no rows.
Picture finish(Picture picture, const PictureHeader& header, bool isRead, const char* error) {
    if (!isRead) {
        refuse(error);
        picture.rows.reset();
        return picture;
    }
    picture.width = header.width;
    picture.height = header.height;
    return picture;
}

// --- PNG

// The bytes of filtered rows that a PNG of this header inflates to, every pass of an interlaced one counted.
std::uint64_t countRawPngBytes(std::string_view file) {
    const std::uint64_t width = numberAt(file, 16, 4);
    const std::uint64_t height = numberAt(file, 20, 4);
    const std::uint64_t depth = numberAt(file, 24, 1);
    constexpr std::array<std::uint64_t, 7> ChannelsOfType{1, 0, 3, 1, 2, 0, 4};
    const std::uint64_t type = numberAt(file, 25, 1);
    const std::uint64_t bits = depth * (type < ChannelsOfType.size() ? ChannelsOfType.at(type) : 4);
    const auto rowsOf = [&](std::uint64_t columns, std::uint64_t rows) {
        return columns == 0 ? 0 : rows * (1 + (columns * bits + 7) / 8);
    };
    if (numberAt(file, 28, 1) == 0)
        return rowsOf(width, height);
    struct Pass {
        std::uint64_t x, y, dx, dy;
    };
    constexpr std::array<Pass, 7> Passes{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t raw = 0;
    for (const Pass& pass : Passes) {
        const std::uint64_t columns = width > pass.x ? (width - pass.x + pass.dx - 1) / pass.dx : 0;
        const std::uint64_t rows = height > pass.y ? (height - pass.y + pass.dy - 1) / pass.dy : 0;
        raw += rowsOf(columns, rows);
    }
    return raw;
}

// Whether the chunks hold no more compressed pixels than their rows could need, however poorly they were
// compressed, nor more notes than a picture carries. libpng would read past its rows to the end of a file
// whose pixels go on for gigabytes, and read every note, though it keeps none.
bool holdsWhatItsHeaderPromises(std::string_view file) {
    constexpr std::size_t Signature = 8;
    constexpr std::size_t Framing = 12;
    const std::uint64_t raw = countRawPngBytes(file);
    const std::uint64_t mostImageData = raw + raw / 4 + 1024;
    std::uint64_t imageData = 0;
    std::uint64_t notes = 0;
    for (std::uint64_t chunk = Signature; chunk + Framing <= file.size();) {
        const std::uint64_t length = numberAt(file, chunk, 4);
        const std::string_view type = file.substr(chunk + 4, 4);
        if (type == "IEND")
            break;
        if (type == "IDAT")
            imageData += length;
        else if (type != "IHDR" && type != "PLTE" && type != "tRNS")
            notes += length;
        chunk += Framing + length;
    }
    if (imageData > mostImageData) {
        refuse("it holds more image data than its size needs");
        return false;
    }
    if (notes > MostNoteBytes) {
        refuse("it holds more notes than a picture carries");
        return false;
    }
    return true;
}

// What the callbacks that libpng is given share with the reading.
struct PngReading {
    std::string_view file;
    std::size_t at = 0;
    std::size_t allocated = 0;
    std::array<char, 128> error{};
};

void failPng(png_structp png, png_const_charp message) {
    auto& reading = *static_cast<PngReading*>(png_get_error_ptr(png));
    std::strncpy(reading.error.data(), message, reading.error.size() - 1);
    png_longjmp(png, 1);
}

// libpng's warnings, one for each oddity of a chunk, are not the player's business.
void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void readPngBytes(png_structp png, png_bytep into, std::size_t length) {
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    if (length > reading.file.size() - reading.at)
        png_error(png, "the file is cut short");
    std::memcpy(into, reading.file.data() + reading.at, length);
    reading.at += length;
}

png_voidp allocateForPng(png_structp png, png_alloc_size_t size) {
    static_cast<PngReading*>(png_get_mem_ptr(png))->allocated += size;
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): libpng frees what it is given with the function below
    return std::malloc(size);
}

void freeForPng(png_structp /*png*/, png_voidp memory) {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
    std::free(memory);
}

// Asks libpng for RGBA rows of 8 bits: a palette, gray and transparency expanded, 16 bits cut to their high
// byte, and no gamma, so that the samples stand as the file has them.
void askForRgba(png_structp png, png_infop info) {
    const png_byte type = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, Opaque, PNG_FILLER_AFTER);
}

// The steps that libpng may leave by a long jump, so nothing here has a destructor; what they make is owned
// by the caller.
bool readPng(png_structp png, png_infop info, const PictureHeader& header, Picture& picture) {
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports errors by a long jump, and nothing here needs unwinding
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    // Ancillary chunks are skipped unread, text above all, which libpng would otherwise inflate whole; the
    // palette and its transparency are kept, as drawing needs them.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, MostChunkBytes);
    png_set_chunk_cache_max(png, MostCachedChunks);
    png_set_user_limits(png, header.width, header.height);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(header.width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(header.height))
        png_error(png, "its size is not the one its header gave");

    askForRgba(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t{4} * header.width;
    if (png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "its rows cannot be made RGBA");
    picture.rows = allocateRows(header);
    if (!picture.rows)
        png_error(png, "there is no memory for its pixels");
    // Each pass of an interlaced file fills in the same rows.
    for (int pass = 0; pass < passes; ++pass) {
        for (int row = 0; row < header.height; ++row)
            png_read_row(png, picture.rows.get() + rowBytes * row, nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

Picture decodePng(std::string_view file, const PictureHeader& header) {
    Picture picture;
    if (!holdsWhatItsHeaderPromises(file))
        return picture;
    PngReading reading{.file = file};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &reading, failPng, ignoreWarning,
                                               &reading, allocateForPng, freeForPng);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        refuse("there is no memory to read it");
        return picture;
    }
    png_set_read_fn(png, &reading, readPngBytes);
    const bool isRead = readPng(png, info, header, picture);
    png_destroy_read_struct(&png, &info, nullptr);
    picture.libraryBytes = reading.allocated;
    return finish(std::move(picture), header, isRead, reading.error.data());
}

// --- JPEG

struct JpegReading {
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    std::uint64_t notes = 0;
    std::array<char, JMSG_LENGTH_MAX> error{};
};

JpegReading& readingOf(j_common_ptr jpeg) {
    // The errors are the reading's first member.
    return *reinterpret_cast<JpegReading*>(jpeg->err);
}

[[noreturn]] void failJpeg(j_common_ptr jpeg) {
    JpegReading& reading = readingOf(jpeg);
    (*jpeg->err->format_message)(jpeg, reading.error.data());
    std::longjmp(reading.jump, 1);
}

[[noreturn]] void failJpeg(j_common_ptr jpeg, const char* reason) {
    JpegReading& reading = readingOf(jpeg);
    std::strncpy(reading.error.data(), reason, reading.error.size() - 1);
    std::longjmp(reading.jump, 1);
}

// The library's warnings about a file's oddities are not the player's business.
void ignoreMessage(j_common_ptr /*jpeg*/, int /*level*/) {}

// Called before each piece of input is consumed, each scan's start among them.
void countScans(j_common_ptr jpeg) {
    if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > MostScans)
        failJpeg(jpeg, "it has more scans than a picture needs");
}

// Skips a note, counting it. The library reads the markers that say how colours are coded itself.
boolean skipNote(j_decompress_ptr jpeg) {
    jpeg_source_mgr& source = *jpeg->src;
    if (source.bytes_in_buffer < 2)
        failJpeg(reinterpret_cast<j_common_ptr>(jpeg), "the file is cut short");
    const long length = source.next_input_byte[0] << 8U | source.next_input_byte[1];
    JpegReading& reading = readingOf(reinterpret_cast<j_common_ptr>(jpeg));
    reading.notes += length;
    if (reading.notes > MostNoteBytes)
        failJpeg(reinterpret_cast<j_common_ptr>(jpeg), "it holds more notes than a picture carries");
    (*source.skip_input_data)(jpeg, length);
    return TRUE;
}

// As for PNG, nothing here has a destructor.
bool readJpeg(jpeg_decompress_struct& jpeg, JpegReading& reading, std::string_view file,
              const PictureHeader& header, Picture& picture) {
    // NOLINTNEXTLINE(cert-err52-cpp): libjpeg reports errors by a long jump, and nothing here needs unwinding
    if (setjmp(reading.jump) != 0)
        return false;
    jpeg_create_decompress(&jpeg);
    jpeg.progress = &reading.progress;
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_set_marker_processor(&jpeg, JPEG_COM, skipNote);
    for (int app = 1; app < 16; ++app) {
        if (app != 14)
            jpeg_set_marker_processor(&jpeg, JPEG_APP0 + app, skipNote);
    }
    jpeg_read_header(&jpeg, TRUE);
    if (jpeg.image_width != static_cast<JDIMENSION>(header.width) ||
        jpeg.image_height != static_cast<JDIMENSION>(header.height))
        failJpeg(reinterpret_cast<j_common_ptr>(&jpeg), "its size is not the one its header gave");
    jpeg.out_color_space = JCS_EXT_RGBA;
    // What a progressive file keeps of its coefficients grows with its pixels, and nothing else may.
    jpeg.mem->max_memory_to_use = static_cast<long>(16 * header.pixels() + (16U << 20U));
    jpeg_start_decompress(&jpeg);
    picture.rows = allocateRows(header);
    if (!picture.rows)
        failJpeg(reinterpret_cast<j_common_ptr>(&jpeg), "there is no memory for its pixels");
    const std::size_t rowBytes = std::size_t{4} * header.width;
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = picture.rows.get() + rowBytes * jpeg.output_scanline;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    return true;
}

Picture decodeJpeg(std::string_view file, const PictureHeader& header) {
    Picture picture;
    JpegReading reading;
    jpeg_decompress_struct jpeg{};
    jpeg.err = jpeg_std_error(&reading.errors);
    reading.errors.error_exit = [](j_common_ptr common) { failJpeg(common); };
    reading.errors.emit_message = ignoreMessage;
    reading.progress.progress_monitor = countScans;
    const bool isRead = readJpeg(jpeg, reading, file, header, picture);
    jpeg_destroy_decompress(&jpeg);
    return finish(std::move(picture), header, isRead, reading.error.data());
}

} // namespace

Picture decodePicture(std::string_view file, const PictureHeader& header) {
    Picture picture =
        header.format == PictureFormat::Png ? decodePng(file, header) : decodeJpeg(file, header);
    if (picture.rows)
        picture.isOpaque = premultiply({picture.rows.get(), picture.bytes()});
    return picture;
}

PictureDecoder::PictureDecoder(const Setup& setup)
    : outside_({.bound = setup.outsideBound, .isAwaited = setup.isAwaited}) {
    for (int i = 0; i < setup.ownLanes; ++i)
        own_.push_back(std::make_unique<Lane>(Lane::Setup{.isAwaited = setup.isAwaited}));
}

Handle PictureDecoder::decode(std::string file, const PictureHeader& header, PictureSource source,
                              std::function<void(Picture)> deliver) {
    Lane& lane = source == PictureSource::Own ? ownLane() : outside_;
    return lane.run(
        [file = std::move(file), header, counters = counters_] {
            Picture picture = decodePicture(file, header);
            ++counters->decodes;
            counters->pictureBytes += picture.rows ? picture.bytes() : 0;
            counters->libraryBytes += picture.libraryBytes;
            return picture;
        },
        std::move(deliver));
}

Lane& PictureDecoder::ownLane() {
    return **std::ranges::min_element(own_, {}, [](const auto& lane) { return lane->waiting(); });
}

void PictureDecoder::poll() {
    for (const auto& lane : own_)
        lane->poll();
    outside_.poll();
}

PictureDecoder::Tally PictureDecoder::tally() const {
    return {.decodes = counters_->decodes,
            .pictureBytes = counters_->pictureBytes,
            .libraryBytes = counters_->libraryBytes};
}

} // namespace morvane
