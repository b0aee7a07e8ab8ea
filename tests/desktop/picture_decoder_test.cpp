/*
 * Builds PNG and JPEG files in memory from small formulas, decodes them, and compares the result
 * pixel by pixel with an answer reached another way. For a PNG that answer is computed from the
 * same formulas that filled the file; for a JPEG it is libjpeg's own decoding with its defaults.
 * The later tests send files with surplus text, scans or image data through the same path, and
 * watch what is printed to stderr and how many bytes the library took. The last one drives the
 * asynchronous decoder by polling it, and checks the order in which requests are answered.
 */
#include "platform/desktop/picture_decoder.hpp"

#include <gmock/gmock.h>

// clang-format off: libjpeg's header needs the standard ones before it
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace morvane::testing {

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;
using Pixels = std::vector<std::array<std::uint8_t, 4>>;

// A PNG of small made samples, one 16-bit value for each channel of each pixel, at most the bit depth's.
struct MadePng {
    // Nine by nine reaches past the 8 by 8 tile of Adam7 interlacing, and at depth 1 a row is 9
    // bits, so it ends in a byte that is mostly padding.
    int width = 9;
    int height = 9;
    int type = PNG_COLOR_TYPE_GRAY;
    int depth = 8;
    bool isInterlaced = false;
    bool hasTransparency = false;

    // Gray and palette samples both fall to the default, with one channel: a palette pixel is
    // stored as an index.
    int channels() const {
        switch (type) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
        }
    }
    unsigned largest() const { return (1U << depth) - 1; }
    // A ramp over every value that fits, in each channel.
    unsigned sample(int x, int y, int channel) const {
        // At 16 bits the factor 257 spreads the value over both bytes: pixel (1, 0) gets 37 * 257
        // = 9509, or 0x2525. Without it the sums stay below 1184, and the high byte, the one that
        // is kept when cutting to 8 bits, would hardly vary.
        return static_cast<unsigned>(x * 37 + y * 91 + channel * 53) * (depth == 16 ? 257U : 1U) %
               (largest() + 1);
    }
    // Red and blue wrap past 255, but green differs for each index, so no two entries are the same
    // colour and a wrong index shows.
    std::array<std::uint8_t, 3> paletteEntry(unsigned index) const {
        return {static_cast<std::uint8_t>(index * 5), static_cast<std::uint8_t>(255 - index),
                static_cast<std::uint8_t>(index * 11)};
    }
    // The transparent value, or the palette's alphas, are those of the second pixel.
    std::uint8_t paletteAlpha(unsigned index) const { return static_cast<std::uint8_t>(index * 3); }

    std::string name() const {
        return "type " + std::to_string(type) + ", " + std::to_string(depth) + " bits" +
               (hasTransparency ? ", tRNS" : "") + (isInterlaced ? ", interlaced" : "");
    }
};

// libpng's write callback. The io pointer is the string that writePng handed to png_set_write_fn,
// so that string must live until the last write.
void appendTo(png_structp png, png_bytep data, std::size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// An ancillary chunk of compressed text, as a file's metadata would carry it.
struct TextChunk {
    // Chooses the chunk as well as the compression: PNG_TEXT_COMPRESSION_NONE gives tEXt,
    // PNG_TEXT_COMPRESSION_zTXt gives zTXt, and PNG_ITXT_COMPRESSION_zTXt a compressed iTXt.
    int compression = PNG_TEXT_COMPRESSION_zTXt;
    // Bytes of text before any compression.
    std::size_t length = 0;
};

// Header, palette, transparency and notes are first set on the info struct, then written in one go
// ahead of the image. The type and depth must be a pair that PNG allows, such as those of
// everyKindOfPng.
std::string writePng(const MadePng& made, const std::vector<TextChunk>& texts = {}) {
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, appendTo, nullptr);
    png_set_IHDR(png, info, made.width, made.height, made.depth, made.type,
                 made.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (made.type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        // One entry for each value a sample can take, so no index points past the palette: 4
        // entries at depth 2, 256 at depth 8.
        for (unsigned i = 0; i <= made.largest(); ++i) {
            const auto [r, g, b] = made.paletteEntry(i);
            palette.push_back({r, g, b});
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (made.hasTransparency && made.type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_byte> alphas;
        // Only the lower half of the palette is given an alpha; PNG takes the entries beyond the
        // end of tRNS as opaque. At depth 2, entries 0 and 1 get alphas 0 and 3, and entries 2 and
        // 3 stay at 255. expectedPixels has to split at the same index.
        for (unsigned i = 0; i <= made.largest() / 2; ++i)
            alphas.push_back(made.paletteAlpha(i));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else if (made.hasTransparency) {
        // libpng writes the gray field for a gray picture and the other three for an RGB one, so
        // all can be filled without asking the type.
        png_color_16 transparent{};
        transparent.gray = static_cast<png_uint_16>(made.sample(1, 0, 0));
        transparent.red = static_cast<png_uint_16>(made.sample(1, 0, 0));
        transparent.green = static_cast<png_uint_16>(made.sample(1, 0, 1));
        transparent.blue = static_cast<png_uint_16>(made.sample(1, 0, 2));
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    std::vector<std::string> words;
    std::vector<png_text> notes;
    for (const TextChunk& text : texts) {
        words.emplace_back(text.length, 'a');
        png_text note{};
        note.compression = text.compression;
        note.key = const_cast<char*>("Comment");
        note.text = words.back().data();
        note.text_length = text.compression == PNG_TEXT_COMPRESSION_zTXt ? text.length : 0;
        note.itxt_length = text.compression == PNG_TEXT_COMPRESSION_zTXt ? 0 : text.length;
        notes.push_back(note);
    }
    // The pointers are taken again now that words has stopped growing. Growth moves its strings,
    // and a short one keeps its characters inside itself, so an earlier pointer to them would
    // dangle.
    for (std::size_t i = 0; i < notes.size(); ++i)
        notes[i].text = words[i].data();
    png_set_text(png, info, notes.data(), static_cast<int>(notes.size()));
    // Whatever is set on the info struct must be set by now. The notes thus come before the image
    // data, and png_write_end, given no info, adds none after it.
    png_write_info(png, info);

    // Samples packed big-endian, as the file holds them.
    const int bits = made.depth * made.channels();
    // The row's bits are rounded up to whole bytes: 9 gray pixels at depth 1 take 2 bytes. The
    // bytes start at zero, which the OR below relies on.
    std::vector<std::vector<png_byte>> rows(made.height, std::vector<png_byte>((made.width * bits + 7) / 8));
    for (int y = 0; y < made.height; ++y) {
        for (int x = 0; x < made.width; ++x) {
            for (int c = 0; c < made.channels(); ++c) {
                const unsigned value = made.sample(x, y, c);
                // The sample's offset in bits from the start of the row.
                const int at = (x * made.channels() + c) * made.depth;
                if (made.depth == 16) {
                    rows[y][at / 8] = static_cast<png_byte>(value >> 8U);
                    rows[y][at / 8 + 1] = static_cast<png_byte>(value);
                } else {
                    // The leftmost pixel takes the highest bits. At depth 2 in a one-channel
                    // picture, x = 5 gives at = 10, so byte 1 and a shift of 8 - 2 - 2 = 4. At
                    // depth 8 the shift is 0.
                    rows[y][at / 8] |= static_cast<png_byte>(value << (8 - made.depth - at % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers(rows.size());
    std::ranges::transform(rows, pointers.begin(), [](auto& row) { return row.data(); });
    // Takes the rows of the whole picture, since for an interlaced file libpng makes the Adam7
    // passes over them itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Below 16 bits the largest value maps to 255, and the division is exact because 1, 3, 15 and 255
// all divide 255: a 2-bit 1 becomes 85, a 4-bit 1 becomes 17.
std::uint8_t toEight(unsigned value, int depth) {
    return static_cast<std::uint8_t>(depth == 16 ? value >> 8U : value * 255 / ((1U << depth) - 1));
}

// The pixels as libpng's transformations give them: samples as they stand, expanded to 8 bits, 16 cut to
// their high byte, and a transparent value or palette entry given its alpha; then premultiplied, as drawn.
Pixels expectedPixels(const MadePng& made) {
    Pixels pixels;
    for (int y = 0; y < made.height; ++y) {
        for (int x = 0; x < made.width; ++x) {
            const auto sample = [&](int channel) { return made.sample(x, y, channel); };
            std::array<unsigned, 4> rgba{};
            switch (made.type) {
            case PNG_COLOR_TYPE_PALETTE: {
                const auto [r, g, b] = made.paletteEntry(sample(0));
                // The same half of the palette for which writePng stores alphas.
                const bool hasAlpha = made.hasTransparency && sample(0) <= made.largest() / 2;
                rgba = {r, g, b, hasAlpha ? made.paletteAlpha(sample(0)) : 255U};
                break;
            }
            case PNG_COLOR_TYPE_GRAY:
            case PNG_COLOR_TYPE_GRAY_ALPHA: {
                const std::uint8_t gray = toEight(sample(0), made.depth);
                // Compared at the file's own depth, before the cut to 8 bits: two 16-bit grays may
                // share a high byte while only one of them is the transparent value.
                const bool isClear = made.hasTransparency && sample(0) == made.sample(1, 0, 0);
                const unsigned alpha = made.channels() == 2 ? toEight(sample(1), made.depth) : 255U;
                rgba = {gray, gray, gray, isClear ? 0 : alpha};
                break;
            }
            default: {
                // All three channels must match; a pixel that shares just its red with the
                // transparent colour stays opaque.
                const bool isClear = made.hasTransparency && sample(0) == made.sample(1, 0, 0) &&
                                     sample(1) == made.sample(1, 0, 1) && sample(2) == made.sample(1, 0, 2);
                const unsigned alpha = made.channels() == 4 ? toEight(sample(3), made.depth) : 255U;
                rgba = {toEight(sample(0), made.depth), toEight(sample(1), made.depth),
                        toEight(sample(2), made.depth), isClear ? 0 : alpha};
            }
            }
            const auto premultiplied = [&](unsigned channel) {
                // Adding 127 rounds to the nearest: 100 at alpha 99 is 9900 / 255 = 38.8 and gives
                // 39, where plain division would give 38. Alpha 255 leaves a channel as it is, and
                // alpha 0 makes it 0.
                return static_cast<std::uint8_t>((channel * rgba[3] + 127) / 255);
            };
            pixels.push_back({premultiplied(rgba[0]), premultiplied(rgba[1]), premultiplied(rgba[2]),
                              static_cast<std::uint8_t>(rgba[3])});
        }
    }
    return pixels;
}

// A picture without rows gives pixels that are all zero, so a test asserts on rows first. The copy
// needs bytes() to be no more than four for each pixel.
Pixels pixelsOf(const Picture& picture) {
    Pixels pixels(static_cast<std::size_t>(picture.width) * picture.height);
    if (picture.rows)
        std::memcpy(pixels.data(), picture.pixels(), picture.bytes());
    return pixels;
}

// An unreadable header and a refused decode both end in a picture without rows. A test that must
// tell them apart reads the header itself.
Picture decode(std::string_view file) {
    const auto header = readPictureHeader(file);
    return header ? decodePicture(file, *header) : Picture();
}

// Yields 52 kinds: 20 gray, 8 RGB, 16 palette, and 4 for each of the two types with an alpha
// channel. Those two are left out when transparency is asked for, since PNG forbids tRNS beside an
// alpha channel.
std::vector<MadePng> everyKindOfPng() {
    struct Type {
        int type;
        std::vector<int> depths;
        bool mayHaveTransparency;
    };
    const std::vector<Type> types{{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},
                                  {PNG_COLOR_TYPE_RGB, {8, 16}, true},
                                  {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
                                  {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
                                  {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false}};
    std::vector<MadePng> kinds;
    for (const Type& type : types) {
        for (const int depth : type.depths) {
            for (const bool hasTransparency : {false, true}) {
                for (const bool isInterlaced : {false, true}) {
                    if (!hasTransparency || type.mayHaveTransparency) {
                        kinds.push_back({.type = type.type,
                                         .depth = depth,
                                         .isInterlaced = isInterlaced,
                                         .hasTransparency = hasTransparency});
                    }
                }
            }
        }
    }
    return kinds;
}

// --- JPEG

struct MadeJpeg {
    const char* name;
    bool isGray = false;
    // Of the first component, the others being 1 by 1.
    int horizontalSampling = 2;
    // With the default of 2 by 2 the colour is halved both ways, which is 4:2:0.
    int verticalSampling = 2;
    bool isProgressive = false;
    int restartRows = 0;
    // A script of one scan for each band of each component, far more than a picture needs.
    bool hasScanPerBand = false;
    // At least this much is written, in whole comment markers; see the loop in writeJpeg.
    std::size_t commentBytes = 0;
};

std::string writeJpeg(const MadeJpeg& made) {
    // Neither side is a multiple of 8, so the blocks at the right and lower edges are only partly
    // filled and the decoder has to crop them.
    constexpr int Width = 17;
    constexpr int Height = 11;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and replaces it as the file grows.
    // The pointer and size are final only after jpeg_finish_compress, and the memory is then the
    // caller's to free.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = Width;
    jpeg.image_height = Height;
    jpeg.input_components = made.isGray ? 1 : 3;
    jpeg.in_color_space = made.isGray ? JCS_GRAYSCALE : JCS_RGB;
    // Reads in_color_space, so that is set before; and it resets sampling, quality and scans, so
    // what departs from the defaults is set after.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 90, TRUE);
    if (!made.isGray) {
        jpeg.comp_info[0].h_samp_factor = made.horizontalSampling;
        jpeg.comp_info[0].v_samp_factor = made.verticalSampling;
    }
    if (made.isProgressive)
        jpeg_simple_progression(&jpeg);
    jpeg.restart_in_rows = made.restartRows;
    std::vector<jpeg_scan_info> scans;
    if (made.hasScanPerBand) {
        // The first scan carries the DC coefficients of all three components, then each of the 63
        // AC bands has a scan for each component: 1 + 3 * 63 = 190 scans for a picture of 17 by
        // 11.
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int component = 0; component < 3; ++component) {
            for (int band = 1; band < 64; ++band)
                scans.push_back({1, {component, 0, 0, 0}, band, band, 0, 0});
        }
        // libjpeg keeps this pointer, so scans must neither grow nor go away before the
        // compression is finished.
        jpeg.scan_info = scans.data();
        jpeg.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&jpeg, TRUE);
    const std::string comment(65000, 'c');
    // Markers may be written only between jpeg_start_compress and the first scanline. One holds at
    // most 65533 bytes, so the text is split in 65000s and rounded up: 1300 KiB become 21 markers,
    // 600 KiB become 10.
    for (std::size_t written = 0; written < made.commentBytes; written += comment.size()) {
        jpeg_write_marker(&jpeg, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                          static_cast<unsigned>(comment.size()));
    }
    std::vector<JSAMPLE> row(static_cast<std::size_t>(Width) * jpeg.input_components);
    for (int y = 0; y < Height; ++y) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<JSAMPLE>((i * 29 + y * 47) % 256);
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&jpeg, &rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

// The pixels as libjpeg-turbo's own decoding, with its defaults, gives them.
Pixels referenceJpegPixels(const std::string& file) {
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&jpeg, TRUE);
    jpeg_start_decompress(&jpeg);
    const int channels = jpeg.output_components;
    std::vector<JSAMPLE> row(static_cast<std::size_t>(jpeg.output_width) * channels);
    Pixels pixels;
    // jpeg_read_scanlines advances output_scanline, which ends the loop.
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW rows = row.data();
        jpeg_read_scanlines(&jpeg, &rows, 1);
        for (std::size_t x = 0; x < jpeg.output_width; ++x) {
            // A gray picture has one channel, and the clamp repeats it as red, green and blue;
            // with three channels it changes nothing.
            const auto channel = [&](int c) { return row[x * channels + std::min(c, channels - 1)]; };
            pixels.push_back({channel(0), channel(1), channel(2), 255});
        }
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return pixels;
}

// The checksum of a PNG chunk.
std::uint32_t crcOf(std::string_view bytes) {
    // CRC-32 taken bit by bit, from all ones and inverted at the end. The subtraction makes a
    // mask: all ones when the lowest bit is set, so the polynomial is applied, and zero otherwise.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// A valid PNG of one pixel whose image data goes on: its one compressed row, then a chunk of more.
std::string withExtraImageData(std::string file, std::size_t bytes) {
    // The file ends in an empty IEND chunk of 12 bytes: length, type and checksum, 4 each. The new
    // chunk goes in front of it, directly after the image data, because PNG wants IDAT chunks to
    // follow one another.
    const std::size_t end = file.size() - 12;
    std::string chunk(4, '\0');
    for (int i = 0; i < 4; ++i)
        chunk[i] = static_cast<char>(bytes >> (24 - 8 * i));
    std::string data = "IDAT" + std::string(bytes, '\x55');
    chunk += data;
    // The checksum covers the chunk's type and data but not its length, which is why the type is
    // part of data here.
    const std::uint32_t crc = crcOf(data);
    for (int i = 0; i < 4; ++i)
        chunk += static_cast<char>(crc >> (24 - 8 * i));
    return file.insert(end, chunk);
}

} // namespace

// Today's gray with a transparent gray, and every other kind, must draw the samples of the file.
TEST(PictureDecoder, EveryKindOfPngGivesTheSamplesThatLibpngReads) {
    for (const MadePng& made : everyKindOfPng()) {
        SCOPED_TRACE(made.name());
        const Picture picture = decode(writePng(made));
        ASSERT_NE(picture.rows, nullptr);
        EXPECT_EQ(pixelsOf(picture), expectedPixels(made));
        // Expected from the kind of file, not from its pixels: an alpha channel or a tRNS chunk is
        // enough to make the picture not opaque.
        EXPECT_EQ(picture.isOpaque, !made.hasTransparency && made.type != PNG_COLOR_TYPE_GRAY_ALPHA &&
                                        made.type != PNG_COLOR_TYPE_RGB_ALPHA);
    }
}

TEST(PictureDecoder, EveryKindOfJpegGivesWhatLibjpegReads) {
    const std::vector<MadeJpeg> kinds{{.name = "baseline 4:2:0"},
                                      {.name = "4:4:4", .horizontalSampling = 1, .verticalSampling = 1},
                                      {.name = "4:2:2", .verticalSampling = 1},
                                      {.name = "4:4:0", .horizontalSampling = 1},
                                      {.name = "gray", .isGray = true},
                                      {.name = "progressive", .isProgressive = true},
                                      {.name = "progressive gray", .isGray = true, .isProgressive = true},
                                      {.name = "restart markers", .restartRows = 1}};
    for (const MadeJpeg& made : kinds) {
        SCOPED_TRACE(made.name);
        const std::string file = writeJpeg(made);
        const Picture picture = decode(file);
        ASSERT_NE(picture.rows, nullptr);
        // Equal to the last bit, with no tolerance, so a decoder setting that changes upsampling
        // or the inverse transform shows here.
        EXPECT_EQ(pixelsOf(picture), referenceJpegPixels(file));
        EXPECT_TRUE(picture.isOpaque);
    }
}

// Text is neither inflated nor said: a picture with a megabyte of it, compressed, costs libpng no more than
// the same picture without.
TEST(PictureDecoder, ThePngsTextIsSkippedUnreadAndUnsaid) {
    const MadePng made{.width = 1, .height = 1};
    const Picture plain = decode(writePng(made));
    std::vector<TextChunk> texts;
    // Sixteen zTXt and sixteen iTXt chunks of 32 KiB each make the megabyte, while the file stays
    // small because the text is one repeated letter.
    for (int i = 0; i < 16; ++i) {
        texts.push_back({.compression = PNG_TEXT_COMPRESSION_zTXt, .length = 32U << 10U});
        texts.push_back({.compression = PNG_ITXT_COMPRESSION_zTXt, .length = 32U << 10U});
    }
    const std::string file = writePng(made, texts);

    CaptureStderr();
    const Picture picture = decode(file);
    // The capture is ended before the assertion below, which may leave the test early.
    EXPECT_EQ(GetCapturedStderr(), "");
    ASSERT_NE(picture.rows, nullptr);
    EXPECT_EQ(pixelsOf(picture), expectedPixels(made));
    EXPECT_LE(picture.libraryBytes, plain.libraryBytes + 1024);
}

// What it holds beyond what its size needs, pixels or notes, costs a file its place, and is said once.
TEST(PictureDecoder, AFileThatHoldsMoreThanItsHeaderPromisesIsRefusedInOneLine) {
    const MadePng onePixel{.width = 1, .height = 1};
    // Each file has a sound header and goes too far in one way: 4 MiB of extra image data, a 2 MiB
    // note, 190 scans, or 21 comment markers.
    const std::vector<std::pair<const char*, std::string>> files{
        {"PNG image data", withExtraImageData(writePng(onePixel), 4U << 20U)},
        {"PNG notes", writePng(onePixel, {{.compression = PNG_TEXT_COMPRESSION_NONE, .length = 2U << 20U}})},
        {"JPEG scans", writeJpeg({.name = "", .hasScanPerBand = true})},
        {"JPEG notes", writeJpeg({.name = "", .commentBytes = 1300U << 10U})}};
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // The header alone must pass, so that the refusal comes from the decode and not from the
        // header.
        ASSERT_TRUE(readPictureHeader(file));
        CaptureStderr();
        const Picture picture = decode(file);
        const std::string said = GetCapturedStderr();
        EXPECT_EQ(picture.rows, nullptr);
        EXPECT_THAT(said, ::testing::StartsWith("morvane: a picture is refused: "));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        // The bound holds although the surplus in the PNG files runs to megabytes, so it cannot
        // have been gathered in the library's memory first.
        EXPECT_LT(picture.libraryBytes, 64U << 10U);
    }
    // Within the bounds, each is drawn, and libpng's warnings, on the chunk of data too many or a note whose
    // checksum fails, are not said.
    std::string damagedNote = writePng(onePixel, {{.compression = PNG_TEXT_COMPRESSION_NONE, .length = 100}});
    // The keyword stands uncompressed in the chunk; changing one letter leaves the length right
    // and the checksum wrong.
    damagedNote[damagedNote.find("Comment")] = 'c';
    CaptureStderr();
    EXPECT_NE(decode(withExtraImageData(writePng(onePixel), 16)).rows, nullptr);
    EXPECT_NE(decode(damagedNote).rows, nullptr);
    EXPECT_NE(decode(writeJpeg({.name = "", .commentBytes = 600U << 10U})).rows, nullptr);
    EXPECT_EQ(GetCapturedStderr(), "");
}

// The game's own pictures have a lane of their own, so a large picture from outside does not hold them up,
// and a decode whose handle is dropped before it starts is never made.
TEST(PictureDecoder, OwnPicturesPassThoseFromOutsideAndADroppedOneIsNeverDecoded) {
    PictureDecoder decoder({.ownLanes = 1});
    const std::string large = writePng({.width = 2048, .height = 2048, .type = PNG_COLOR_TYPE_RGB_ALPHA});
    const std::string small = writePng({.width = 1, .height = 1});
    std::vector<std::string> heard;
    // The handle is returned to the caller, who must hold it for as long as the decode is wanted.
    // A failed picture adds no name, so it shows as a missing entry in heard. The list has no
    // lock, which relies on callbacks running on the test's own thread.
    const auto ask = [&](const std::string& file, PictureSource source, const char* name) {
        return decoder.decode(file, readPictureHeader(file).value(), source,
                              [&heard, name](const Picture& picture) {
                                  if (picture.rows)
                                      heard.emplace_back(name);
                              });
    };
    const auto pollUntilHeard = [&](std::size_t count) {
        // Gives up after 10000 polls, at least a second of sleep, so an answer that does not come
        // fails the next check instead of hanging the test.
        for (int frame = 0; heard.size() < count && frame < 10000; ++frame) {
            decoder.poll();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    };

    // Asked first and by far the most work, so it is still being decoded when the own picture,
    // asked last, is due to be heard.
    const Handle outside = ask(large, PictureSource::Outside, "large from outside");
    ask(small, PictureSource::Outside, "dropped").cancel();
    const Handle own = ask(small, PictureSource::Own, "own");
    pollUntilHeard(1);
    EXPECT_EQ(heard, std::vector<std::string>{"own"});
    pollUntilHeard(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"own", "large from outside"}));
    // A cancelled request would be missing from heard even if it had been decoded; the tally shows
    // that the work was not done. The bytes agree: 16777216 for the large picture and 4 for the
    // single pixel.
    EXPECT_EQ(decoder.tally().decodes, 2U);
    EXPECT_EQ(decoder.tally().pictureBytes, std::size_t{4} * 2048 * 2048 + 4);
}

} // namespace morvane::testing
