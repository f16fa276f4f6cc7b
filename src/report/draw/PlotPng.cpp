#include "report/draw/PlotPng.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Report {
namespace {
void putU32(std::string& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::string& out, const char type[4], const unsigned char* data, size_t size) {
    putU32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.append(type, 4);
    if (size) out.append(reinterpret_cast<const char*>(data), size);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(size + 4));
    putU32(out, static_cast<uint32_t>(crc));
}

// What the packing thread keeps between pictures. A report packs thousands
// of pictures of megabytes each: fresh buffers would have the system clear
// new memory for every picture, which costs about as much as the packing.
class Packer {
public:
    Packer() : level_(ISAL_DEF_LVL1_DEFAULT) {}

    // The image data stream (filtered rows) of the picture as a zlib stream:
    // valid until the next picture. The buffer keeps its largest size: shrunk
    // and grown again, it would be cleared anew for every picture.
    std::string_view pack(const QImage& image) {
        filterRows(image);
        isal_zstream stream;
        return deflate(stream);
    }

    // The same of rows already filtered, with the deflater's state in `stream`.
    std::string_view pack(std::string_view rows, isal_zstream& stream) {
        raw_.assign(rows.size() + kTail, 0);
        std::memcpy(raw_.data(), rows.data(), rows.size());
        return deflate(stream);
    }

private:
    // The filtered rows deflated at igzip's fastest level into a zlib stream,
    // with the deflater's state kept in `stream`.
    //
    // The first bytes go into a block of their own. igzip's one-pass match
    // finder (2.30, levels 1 and 2), on a stream with no history, hashes the third
    // byte's word from the register that holds the address of `stream`, not
    // from the data: a stray entry in its hash table then depends on where
    // `stream` lies in memory, and now and then the finder takes another of
    // two equal matches for it (a distance two longer or shorter, the pixels
    // the same). Each report worker keeps `stream` on its own stack, so a
    // picture's bytes would depend on the thread that packed it. The first
    // kFirst bytes, flushed on their own, are hashed by igzip's final pass,
    // which reads the data, and the match finder then starts with a history.
    // The pictures of a report come out no larger.
    std::string_view deflate(isal_zstream& stream) {
        const size_t size = raw_.size() - kTail;
        const size_t bound = size + size / 1024 + 1024;  // room for the data stored whole, block by block
        if (packed_.size() < bound) packed_.resize(bound);
        stream = isal_zstream{};
        isal_deflate_init(&stream);
        stream.level = 1;
        stream.level_buf = level_.data();
        stream.level_buf_size = static_cast<uint32_t>(level_.size());
        stream.gzip_flag = IGZIP_ZLIB;
        stream.next_in = raw_.data();
        stream.next_out = packed_.data();
        stream.avail_out = static_cast<uint32_t>(packed_.size());
        constexpr size_t kFirst = 8;
        if (size > kFirst) {
            stream.avail_in = kFirst;
            stream.flush = SYNC_FLUSH;
            if (isal_deflate(&stream) != COMP_OK || stream.avail_in != 0)
                throw std::runtime_error("picture could not be packed");
        }
        stream.avail_in = static_cast<uint32_t>(size - static_cast<size_t>(stream.next_in - raw_.data()));
        stream.flush = NO_FLUSH;
        stream.end_of_stream = 1;
        if (isal_deflate(&stream) != COMP_OK || stream.internal_state.state != ZSTATE_END)
            throw std::runtime_error("picture could not be packed");
        return {reinterpret_cast<const char*>(packed_.data()), stream.total_out};
    }

    // Each row as the difference from the row above (PNG filter "Up"): a plot
    // is mostly pixels like the one above, which become zeros, and zeros pack
    // fastest and smallest. A row the same as the one above is not looked at
    // pixel by pixel. The first row's "above" is zeros.
    void filterRows(const QImage& image) {
        const int width = image.width(), height = image.height();
        const size_t rowBytes = size_t(width) * 3;
        // igzip's wide compares look a little past the end of the data: what
        // a larger picture left there must not steer the matches, so the data
        // is followed by zeros.
        raw_.assign((rowBytes + 1) * size_t(height) + kTail, 0);
        const bool bytes = image.format() == QImage::Format_RGB888;
        const size_t lineBytes = size_t(width) * (bytes ? 3 : 4);
        const uchar* above = nullptr;
        for (int y = 0; y < height; ++y) {
            unsigned char* out = raw_.data() + (rowBytes + 1) * size_t(y);
            *out++ = 2;
            const uchar* line = image.constScanLine(y);
            if (above && std::memcmp(line, above, lineBytes) == 0) {
                std::memset(out, 0, rowBytes);
            } else if (bytes) {
                for (size_t i = 0; i < rowBytes; ++i)
                    out[i] = static_cast<unsigned char>(line[i] - (above ? above[i] : 0));
            } else {
                upRow(reinterpret_cast<const QRgb*>(line), reinterpret_cast<const QRgb*>(above), width, out);
            }
            above = line;
        }
    }

    // R, G, B of each pixel less those of the pixel above (none: zeros). A
    // row that differs from the one above mostly differs in a few places (a
    // curve, or a text reading down the page crossing it): pixels the same as
    // above are passed over a run at a time.
    static void upRow(const QRgb* line, const QRgb* above, int width, unsigned char* out) {
        const auto differences = [&](int from, int to, auto aboveOf) {
            for (int x = from; x < to; ++x) {
                const QRgb c = line[x], a = aboveOf(x);
                unsigned char* o = out + 3 * size_t(x);
                o[0] = static_cast<unsigned char>(qRed(c) - qRed(a));
                o[1] = static_cast<unsigned char>(qGreen(c) - qGreen(a));
                o[2] = static_cast<unsigned char>(qBlue(c) - qBlue(a));
            }
        };
        if (!above) {
            differences(0, width, [](int) { return QRgb(0); });
            return;
        }
        for (int x = 0; x < width;) {
            const int end = std::min(width, x + kRun);
            if (end - x == kRun && sameRun(line + x, above + x))
                std::memset(out + 3 * size_t(x), 0, 3 * kRun);
            else
                differences(x, end, [above](int i) { return above[i]; });
            x = end;
        }
    }

    // Whether a run of pixels is the pixels above, compared two at a time.
    static constexpr int kRun = 8;
    static bool sameRun(const QRgb* line, const QRgb* above) {
        uint64_t differ = 0;
        for (int i = 0; i < kRun; i += 2) {
            uint64_t l = 0, a = 0;
            std::memcpy(&l, line + i, sizeof l);
            std::memcpy(&a, above + i, sizeof a);
            differ |= l ^ a;
        }
        return differ == 0;
    }

    std::vector<unsigned char> level_;  // the deflater's working memory
    static constexpr size_t kTail = 256;
    std::vector<unsigned char> raw_, packed_;
};
}  // namespace

std::string packRows(std::string_view rows, void* state) {
    thread_local Packer packer;
    return std::string(packer.pack(rows, *new (state) isal_zstream));
}

size_t packStateSize() { return sizeof(isal_zstream); }

std::string plotPng(const QImage& image) {
    // Pixels are read as 32-bit RGB words, or as RGB bytes when stored so.
    const bool direct = image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_RGB32 ||
                        image.format() == QImage::Format_ARGB32;
    const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    thread_local Packer packer;
    const std::string_view packed = packer.pack(rgb);

    const auto width = static_cast<uint32_t>(rgb.width());
    const auto height = static_cast<uint32_t>(rgb.height());
    std::string png;
    constexpr size_t kChunkFrame = 12;  // length, type and CRC
    png.reserve(8 + 3 * kChunkFrame + 13 + packed.size());
    png.assign("\x89PNG\r\n\x1a\n", 8);
    std::array<unsigned char, 13> header{};
    for (int i = 0; i < 4; ++i) {
        header[static_cast<size_t>(i)] = static_cast<unsigned char>(width >> (24 - 8 * i));
        header[static_cast<size_t>(4 + i)] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per sample
    header[9] = 2;  // colour type: RGB
    // compression, filter method and interlace: 0
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", reinterpret_cast<const unsigned char*>(packed.data()), packed.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}
}  // namespace Report
