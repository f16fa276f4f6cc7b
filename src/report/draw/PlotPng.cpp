#include "report/draw/PlotPng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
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
// of pictures of megabytes each: fresh buffers, and a fresh deflate state of
// a few hundred kilobytes, would have the system clear new memory for every
// picture, which costs about as much as the packing.
class Packer {
public:
    Packer() {
        if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) throw std::runtime_error("picture packing unavailable");
    }
    ~Packer() { deflateEnd(&stream_); }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    // The image data stream (filtered rows) of the picture, deflated.
    const std::vector<unsigned char>& pack(const QImage& image) {
        filterRows(image);
        packed_.resize(deflateBound(&stream_, static_cast<uLong>(raw_.size())));
        deflateReset(&stream_);
        stream_.next_in = raw_.data();
        stream_.avail_in = static_cast<uInt>(raw_.size());
        stream_.next_out = packed_.data();
        stream_.avail_out = static_cast<uInt>(packed_.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("picture could not be packed");
        packed_.resize(stream_.total_out);
        return packed_;
    }

private:
    // Each row as the difference from the row above (PNG filter "Up"): a plot
    // is mostly rows like the one above, which become zeros, and zeros pack
    // fastest and smallest. A row the same as the one above is not looked at
    // pixel by pixel.
    void filterRows(const QImage& image) {
        const int width = image.width(), height = image.height();
        const size_t rowBytes = size_t(width) * 3;
        raw_.resize((rowBytes + 1) * size_t(height));
        above_.assign(rowBytes, 0);
        row_.resize(rowBytes);
        const uchar* previousLine = nullptr;
        const size_t lineBytes = size_t(width) * (image.format() == QImage::Format_RGB888 ? 3 : 4);
        for (int y = 0; y < height; ++y) {
            unsigned char* out = raw_.data() + (rowBytes + 1) * size_t(y);
            out[0] = 2;
            const uchar* line = image.constScanLine(y);
            if (previousLine && std::memcmp(line, previousLine, lineBytes) == 0) {
                std::memset(out + 1, 0, rowBytes);
                continue;
            }
            rgbOf(image, line, width);
            for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<unsigned char>(row_[i] - above_[i]);
            std::swap(row_, above_);
            previousLine = line;
        }
    }

    // R, G, B of each pixel of a line of the image into row_.
    void rgbOf(const QImage& image, const uchar* line, int width) {
        if (image.format() == QImage::Format_RGB888) {
            std::copy_n(line, size_t(width) * 3, row_.data());
            return;
        }
        const auto* pixels = reinterpret_cast<const QRgb*>(line);
        unsigned char* out = row_.data();
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(qRed(pixels[x]));
            *out++ = static_cast<unsigned char>(qGreen(pixels[x]));
            *out++ = static_cast<unsigned char>(qBlue(pixels[x]));
        }
    }

    z_stream stream_{};
    std::vector<unsigned char> raw_, packed_;
    std::vector<unsigned char> above_, row_;  // the unfiltered rows, above and at hand
};
}  // namespace

std::string plotPng(const QImage& image) {
    // Pixels are read as 32-bit RGB words, or as RGB bytes when stored so.
    const bool direct = image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_RGB32 ||
                        image.format() == QImage::Format_ARGB32;
    const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    thread_local Packer packer;
    const std::vector<unsigned char>& packed = packer.pack(rgb);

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
    putChunk(png, "IDAT", packed.data(), packed.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}
}  // namespace Report
