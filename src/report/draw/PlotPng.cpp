#include "report/draw/PlotPng.h"

#include <zlib.h>

#include <array>
#include <cstdint>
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

// The buffers of the packing thread. A report packs thousands of pictures of
// megabytes each: fresh buffers would have the system clear their memory for
// every picture, which costs about as much as the packing.
struct PackBuffers {
    std::vector<unsigned char> raw;
    std::vector<unsigned char> packed;
};

// Row y of the image as PNG row data: filter type 0, then R, G, B of each pixel.
void putRow(const QImage& image, int y, unsigned char* row) {
    *row++ = 0;
    const int width = image.width();
    if (image.format() == QImage::Format_RGB888) {
        std::copy_n(image.constScanLine(y), size_t(width) * 3, row);
        return;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
        *row++ = static_cast<unsigned char>(qRed(pixels[x]));
        *row++ = static_cast<unsigned char>(qGreen(pixels[x]));
        *row++ = static_cast<unsigned char>(qBlue(pixels[x]));
    }
}
}  // namespace

std::string plotPng(const QImage& image) {
    // Pixels are read as 32-bit RGB words, or as RGB bytes when stored so.
    const bool direct = image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_RGB32 ||
                        image.format() == QImage::Format_ARGB32;
    const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<uint32_t>(rgb.width());
    const auto height = static_cast<uint32_t>(rgb.height());
    const size_t rowBytes = size_t{width} * 3 + 1;

    thread_local PackBuffers buffers;
    std::vector<unsigned char>& raw = buffers.raw;
    raw.resize(rowBytes * height);
    for (uint32_t y = 0; y < height; ++y) putRow(rgb, static_cast<int>(y), raw.data() + rowBytes * y);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char>& packed = buffers.packed;
    packed.resize(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
        Z_OK)
        throw std::runtime_error("picture could not be packed");

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::array<unsigned char, 13> header{};
    for (int i = 0; i < 4; ++i) {
        header[static_cast<size_t>(i)] = static_cast<unsigned char>(width >> (24 - 8 * i));
        header[static_cast<size_t>(4 + i)] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per sample
    header[9] = 2;  // colour type: RGB
    // compression, filter method and interlace: 0
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", packed.data(), packedSize);
    putChunk(png, "IEND", nullptr, 0);
    return png;
}
}  // namespace Report
