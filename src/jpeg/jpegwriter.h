#pragma once
// The program's own JPEG writer: baseline sequential DCT, 8-bit samples, the standard
// Huffman tables, three components (Y, Cb, Cr) or luminance only, chroma subsampling
// and quality chosen by an option word.  It needs no image library: pictures are
// handed over as 24-bit or 32-bit bottom-up device-independent bitmaps (QImage is
// only a convenient source of one).
#include <QImage>
#include <QString>
#include <cstdint>

// Option word of the writer.
namespace jpgopt {
constexpr long QualityMask = 0xFF;      // quality 0 to 100 in bits 0-7
constexpr long HorizontalHalf = 0x100;  // luminance H = 2 (2:1 chroma across)
constexpr long VerticalHalf = 0x200;    // luminance V = 2 (2:1 chroma down)
constexpr long OneComponent = 0x400;    // luminance only; clears the two bits above
// Quality 50 with 4:2:0 sampling: the word the report page export uses.
constexpr long ReportPages = 818;
} // namespace jpgopt

// The part of a BITMAPINFOHEADER that the writer reads.
struct BitmapInfoHeader {
    int32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: rows stored bottom-up
    int16_t biPlanes = 1;
    int16_t biBitCount = 24;
    int32_t biCompression = 0;  // 0: uncompressed RGB
};

// Builds the writer's process-wide tables; later calls return at once.
void InitJpgBitTables();
void InitJpegTables();

// Writes a picture to `path` as a baseline JFIF file.  `options` is the option word;
// a caller that passes a bare quality (80) gets 4:4:4 sampling at that quality.
// False (and the file untouched) for a null picture or a quality above 100, false
// when the file cannot be written.
bool SavePictureAsJpeg(const QImage& picture, const QString& path, long options);

// Writes a bottom-up 24-bit or 32-bit bitmap (blue, green, red byte order, rows padded
// to 4 bytes).  With chroma subsampling the pixel memory is overwritten.  False for a
// header the writer does not take (a top-down bitmap, other bit counts, compression,
// planes other than 1, an empty picture, sides above 65535) and when the file cannot
// be written; an existing file is only replaced once the whole new file is written.
bool SaveDibAsJpeg(const BitmapInfoHeader* header, uint8_t* pixels, const QString& path, long options);

// Pieces of the writer, open for tests.
namespace jpeg {
// Two-dimensional forward DCT of an 8 x 8 block in natural order, in place.
void ForwardDct8x8(float* block);
// Quantisation steps of table 0 (luminance) or 1 (chrominance) at a quality, in
// zig-zag order.
void QuantSteps(int table, int quality, int steps[64]);
// Zig-zag index k -> natural position (row * 8 + column).
int ZigZagNatural(int k);
} // namespace jpeg
