/*
 * Writes a baseline JPEG file from a bottom-up 24 or 32 bit bitmap, or from a QImage that is first
 * turned into such a bitmap. The shared tables are built on first use, then the headers are
 * written, which also settles the options and fills the quantisation steps that the block coding
 * divides by. A grey picture is coded block by block as it is read. A colour picture has all its
 * luminance blocks transformed and kept in memory first, because the chroma reduction then
 * overwrites the caller's pixels. Coded bits pass through a bit buffer and a byte buffer into a
 * QSaveFile, which replaces the target only when everything was written.
 */
#include "jpegwriter.h"

#include <QByteArray>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// ---- process-wide tables ----
bool gBitTablesReady = false;
bool gJpegTablesReady = false;

uint32_t gPow2[32];
// Entry n keeps the low n bits. There are 33 entries so that a full 32 bit mask has a place too.
uint32_t gLowMask[33];

int gZigZag[64];  // zig-zag index -> natural position

// Base quantisation tables in natural order (row = vertical frequency).
const uint8_t kBaseLumNatural[64] = {
    10, 6,  6,  10, 15, 25, 31, 38,  //
    7,  7,  8,  11, 16, 36, 37, 34,  //
    8,  8,  10, 15, 25, 35, 43, 35,  //
    8,  10, 13, 18, 31, 54, 50, 38,  //
    11, 13, 23, 35, 42, 68, 64, 48,  //
    15, 21, 34, 40, 50, 65, 70, 57,  //
    30, 40, 48, 54, 64, 75, 75, 63,  //
    45, 57, 59, 61, 70, 62, 64, 61};
const uint8_t kBaseChrNatural[64] = {
    15, 16, 22, 44, 92, 92, 92, 92,  //
    16, 19, 24, 61, 92, 92, 92, 92,  //
    22, 24, 52, 92, 92, 92, 92, 92,  //
    44, 61, 92, 92, 92, 92, 92, 92,  //
    92, 92, 92, 92, 92, 92, 92, 92,  //
    92, 92, 92, 92, 92, 92, 92, 92,  //
    92, 92, 92, 92, 92, 92, 92, 92,  //
    92, 92, 92, 92, 92, 92, 92, 92};
// Row 0 is luminance and row 1 chrominance. Keeping them in zig-zag order lets one index k serve
// the steps, the coefficients and the bytes of the DQT segment.
uint8_t gBase[2][64];  // zig-zag order

// The DHT payload of the four standard tables (DC 0, AC 0, DC 1, AC 1): 416 bytes.
const uint8_t kDht[416] = {
    // DC luminance
    0x00, 0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0,  //
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
    // AC luminance
    0x10, 0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d,  //
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,  //
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0,  //
    0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28,  //
    0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,  //
    0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,  //
    0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,  //
    0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7,  //
    0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5,  //
    0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,  //
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8,  //
    0xf9, 0xfa,
    // DC chrominance
    0x01, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,  //
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
    // AC chrominance
    0x11, 0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77,  //
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71,  //
    0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0,  //
    0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26,  //
    0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,  //
    0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,  //
    0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,  //
    0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5,  //
    0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,  //
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,  //
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8,  //
    0xf9, 0xfa};

// Huffman codes: [table][category] for DC, [table][symbol] for AC.
uint16_t gDcCode[2][12];
// A length of 0 marks a symbol the table has no code for; PutBits would write nothing for it.
uint8_t gDcLen[2][12];
uint16_t gAcCode[2][256];
uint8_t gAcLen[2][256];

// Colour conversion, single precision.
float gYr, gYg, gYb, gCbr, gCbg, gCbb, gCrr, gCrg, gCrb;

// State of one file being written, passed to every coding step. It borrows the QSaveFile, which
// has to outlive it.
struct JpegEncoder {
    QSaveFile* file = nullptr;
    QByteArray out;
    int32_t width = 0;
    int32_t height = 0;
    long options = 0;
    int components = 0;
    int qtables = 0;
    // Last DC value coded for each component, indexed by component number from 1, so slot 0 stays
    // idle.
    int dcPred[4] = {0, 0, 0, 0};
    // Holds the bits not yet written in its low bitCount places; between calls of PutBits these
    // are at most 7.
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    // Quantised coefficients of the current block in zig-zag order, DC first.
    int32_t block[64] = {};
    int component = 1;
    int table = 0;
    int steps[2][64] = {};
    // Once set it stays set: flush writes nothing more and FinishJpegFile discards the file.
    bool failed = false;
};

void flush(JpegEncoder& e)
{
    if (e.out.isEmpty() || e.failed) return;
    if (e.file->write(e.out) != e.out.size()) e.failed = true;
    e.out.clear();
}

void putByte(JpegEncoder& e, uint8_t b)
{
    // Bytes are gathered up to 64 KiB, so the file is not written to for each one. Whatever is
    // left at the end needs the flush in FinishJpegFile.
    e.out.append(char(b));
    if (e.out.size() >= 65536) flush(e);
}

void putWord(JpegEncoder& e, int v)
{
    // JPEG numbers are stored high byte first: 418 goes out as 01 A2.
    putByte(e, uint8_t((v >> 8) & 0xFF));
    putByte(e, uint8_t(v & 0xFF));
}

// Appends the low n bits of `bits`, highest first, and writes each byte that becomes full. With 5
// bits waiting, 6 more make 11: one byte goes out and 3 bits wait. A code has at most 16 bits, so
// with 7 waiting the buffer holds 23 and cannot overflow.
void PutBits(JpegEncoder& e, uint32_t bits, int n)
{
    e.bitBuffer = (e.bitBuffer << n) | (bits & gLowMask[n]);
    e.bitCount += n;
    while (e.bitCount >= 8) {
        e.bitCount -= 8;
        const uint8_t byte = uint8_t(e.bitBuffer >> e.bitCount);
        e.bitBuffer &= gLowMask[e.bitCount];
        putByte(e, byte);
        // A 0xFF in the coded data must be followed by 00, or a decoder would take it for the
        // start of a marker. Headers go through putByte directly and so get no such extra byte.
        if (byte == 0xFF) putByte(e, 0x00);
    }
}

// Counts the bits of the magnitude: 0 gives 0, 1 gives 1, -5 gives 3 and 255 gives 8.
int category(int v)
{
    unsigned a = unsigned(v < 0 ? -v : v);
    int n = 0;
    while (a) {
        ++n;
        a >>= 1;
    }
    return n;
}

uint32_t extraBits(int v, int size)
{
    // A negative value is sent as its magnitude with all bits turned over, so a leading 0 tells
    // the decoder the sign. With size 3, 5 is sent as 101 and -5 as 010.
    return v > 0 ? uint32_t(v) : (uint32_t(-v) ^ gLowMask[size]);
}

void EncodeDcDifference(JpegEncoder& e, int d)
{
    // The code names only the size; the value itself follows in that many bits. A DC value lies
    // between -1024 and 1020 at the finest step, so a difference fits in 11 bits and the size
    // stays within the 12 entries.
    const int size = category(d);
    PutBits(e, gDcCode[e.table][size], gDcLen[e.table][size]);
    if (size > 0) PutBits(e, extraBits(d, size), size);
}

void EncodeRunValue(JpegEncoder& e, int run, int v)
{
    const int size = category(v);
    // The zero run takes the high four bits and the size the low four, so run must be 0 to 15. Run
    // 2 before -5 gives 2 * 16 + 3 = 35.
    const int symbol = run * 16 + size;
    PutBits(e, gAcCode[e.table][symbol], gAcLen[e.table][symbol]);
    if (size > 0) PutBits(e, extraBits(v, size), size);
}

void EncodeBlock(JpegEncoder& e)
{
    e.table = e.component == 1 ? 0 : 1;
    // DC is coded as the difference from the previous block of the same component. Blocks must
    // therefore be encoded in the very order they take in the file.
    const int diff = e.block[0] - e.dcPred[e.component];
    e.dcPred[e.component] = e.block[0];
    EncodeDcDifference(e, diff);
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int v = e.block[k];
        if (v == 0) {
            ++run;
            continue;
        }
        // A run longer than 15 does not fit in one symbol, so each 16 zeros go out as (15, 0).
        // Twenty zeros give one such symbol and leave a run of 4 for the value.
        while (run > 15) {
            EncodeRunValue(e, 15, 0);
            run -= 16;
        }
        EncodeRunValue(e, run, v);
        run = 0;
    }
    // Zeros up to the end of the block shrink to one end-of-block symbol. A block whose last
    // coefficient is not zero gets none, as the decoder has already counted 64.
    if (run > 0) EncodeRunValue(e, 0, 0);
}

// Transform and quantise 64 samples (natural order) into e.block with table t.
void transformBlock(JpegEncoder& e, float* samples, int t)
{
    // The transform works in place, so the caller's samples are gone afterwards.
    jpeg::ForwardDct8x8(samples);
    for (int k = 0; k < 64; ++k) {
        const int v = int(std::nearbyint(samples[gZigZag[k]]));
        // Integer division cuts toward zero: with step 10, both 29 and -29 end at magnitude 2, and
        // anything below 10 vanishes.
        e.block[k] = v / e.steps[t][k];
    }
}

bool WriteJpegHeaders(JpegEncoder& e, const QString& path)
{
    // One component has no chroma to halve. The cleared flags matter to the caller as well, which
    // reads e.options after this call to lay out its blocks.
    if (e.options & jpgopt::OneComponent) e.options &= ~(jpgopt::HorizontalHalf | jpgopt::VerticalHalf);
    int quality = int(e.options & jpgopt::QualityMask);
    if (quality > 100) {
        quality = 100;
        e.options = (e.options & ~jpgopt::QualityMask) | 100;
    }
    e.components = (e.options & jpgopt::OneComponent) ? 1 : 3;
    e.qtables = e.components == 1 ? 1 : 2;
    if (!e.file->open(QIODevice::WriteOnly)) return false;

    // SOI, APP0 (JFIF 1.01, aspect ratio 1:1, no thumbnail)
    putWord(e, 0xFFD8);
    putWord(e, 0xFFE0);
    // A segment length counts its own two bytes: 2 + 5 for the name + 2 version + 1 unit + 4
    // density + 2 thumbnail = 16.
    putWord(e, 16);
    for (char c : {'J', 'F', 'I', 'F', '\0'}) putByte(e, uint8_t(c));
    putByte(e, 1);
    putByte(e, 1);
    putByte(e, 0);
    putWord(e, 1);
    putWord(e, 1);
    putByte(e, 0);
    putByte(e, 0);

    // SOF0
    putWord(e, 0xFFC0);
    // Gives 17 for three components and 11 for one.
    putWord(e, 8 + 3 * e.components);
    putByte(e, 8);
    // The frame header takes the height before the width, each in 16 bits, hence the limit of
    // 65535 on both.
    putWord(e, e.height);
    putWord(e, e.width);
    putByte(e, uint8_t(e.components));
    for (int i = 1; i <= e.components; ++i) {
        putByte(e, uint8_t(i));
        if (i == 1 && e.components == 3) {
            // Halved chroma is expressed as luminance sampled twice as densely: with both
            // directions halved the byte is 0x22 against 0x11 for the chroma components. The block
            // order in SaveDibAsJpeg has to agree with these factors.
            const int h = (e.options & jpgopt::HorizontalHalf) ? 2 : 1;
            const int v = (e.options & jpgopt::VerticalHalf) ? 2 : 1;
            putByte(e, uint8_t(h * 16 + v));
        } else {
            putByte(e, 0x11);
        }
        putByte(e, i == 1 ? 0 : 1);
        e.dcPred[i] = 0;
    }

    // DQT
    putWord(e, 0xFFDB);
    // Each table takes 65 bytes, its number and 64 steps, so two tables give 132.
    putWord(e, 2 + 65 * e.qtables);
    for (int t = 0; t < e.qtables; ++t) {
        putByte(e, uint8_t(t));
        jpeg::QuantSteps(t, quality, e.steps[t]);
        // A step lies between 1 and its base value, at most 92, so it fits in one byte.
        for (int k = 0; k < 64; ++k) putByte(e, uint8_t(e.steps[t][k]));
    }
    if (e.qtables == 1) jpeg::QuantSteps(1, quality, e.steps[1]);

    // DHT: all four tables
    putWord(e, 0xFFC4);
    putWord(e, 418);
    for (uint8_t b : kDht) putByte(e, b);

    // SOS
    putWord(e, 0xFFDA);
    putWord(e, 6 + 2 * e.components);
    putByte(e, uint8_t(e.components));
    for (int i = 1; i <= e.components; ++i) {
        putByte(e, uint8_t(i));
        putByte(e, i == 1 ? 0x00 : 0x11);
    }
    // The scan covers coefficients 0 to 63 in one go with no successive approximation, as baseline
    // requires.
    putByte(e, 0);
    putByte(e, 63);
    putByte(e, 0);
    return true;
}

bool FinishJpegFile(JpegEncoder& e)
{
    // Up to 7 bits may still be waiting, and they would be lost without filling up the byte: 3
    // waiting bits get 5 zeros. The end marker also has to start on a byte boundary.
    if (e.bitCount != 0) PutBits(e, 0, 8 - e.bitCount);
    putWord(e, 0xFFD9);
    flush(e);
    if (e.failed) {
        // After cancelWriting the commit throws the temporary file away, so a file already at the
        // path keeps its content.
        e.file->cancelWriting();
        e.file->commit();
        return false;
    }
    return e.file->commit();
}

} // namespace

void InitJpgBitTables()
{
    if (gBitTablesReady) return;
    for (int n = 0; n < 32; ++n) gPow2[n] = uint32_t(1) << n;
    for (int n = 0; n < 32; ++n) gLowMask[n] = (uint32_t(1) << n) - 1;
    // Set apart from the loop because shifting a 32 bit value by 32 is undefined.
    gLowMask[32] = 0xFFFFFFFFu;
    gBitTablesReady = true;
}

void InitJpegTables()
{
    if (gJpegTablesReady) return;
    // Zig-zag sequence: walk the anti-diagonals, alternating direction.
    int k = 0;
    // On each diagonal row plus column equals s. The walk starts 0, 1, 8, 16, 9, 2; from s = 8 on,
    // std::min starts it at the edge and the loop test stops it at the opposite one.
    for (int s = 0; s < 15; ++s) {
        if (s % 2 == 0) {  // up-right: row decreasing
            for (int r = std::min(s, 7); r >= 0 && s - r <= 7; --r) gZigZag[k++] = r * 8 + (s - r);
        } else {
            for (int c = std::min(s, 7); c >= 0 && s - c <= 7; --c) gZigZag[k++] = (s - c) * 8 + c;
        }
    }
    for (int z = 0; z < 64; ++z) {
        gBase[0][z] = kBaseLumNatural[gZigZag[z]];
        gBase[1][z] = kBaseChrNatural[gZigZag[z]];
    }
    // Canonical Huffman codes from the DHT payload.
    size_t pos = 0;
    // Each table is one class and number byte, 16 counts of codes per length, then the symbols.
    // The counts give the size of the symbol list and so the start of the next table.
    while (pos < sizeof(kDht)) {
        const int cls = kDht[pos] >> 4;
        const int tbl = kDht[pos] & 0x0F;
        const uint8_t* counts = &kDht[pos + 1];
        int total = 0;
        for (int i = 0; i < 16; ++i) total += counts[i];
        const uint8_t* symbols = &kDht[pos + 17];
        uint32_t code = 0;
        int si = 0;
        // Codes of one length are consecutive, and going to the next length doubles the running
        // code, even when a length has no codes. One code of length 2 and five of length 3 give
        // 00, then 010 to 110.
        for (int len = 1; len <= 16; ++len) {
            for (int i = 0; i < counts[len - 1]; ++i) {
                const int sym = symbols[si++];
                if (cls == 0) {
                    gDcCode[tbl][sym] = uint16_t(code);
                    gDcLen[tbl][sym] = uint8_t(len);
                } else {
                    gAcCode[tbl][sym] = uint16_t(code);
                    gAcLen[tbl][sym] = uint8_t(len);
                }
                ++code;
            }
            code <<= 1;
        }
        pos += 17 + size_t(total);
    }
    gYr = 0.299f;
    gYg = 0.587f;
    gYb = 0.114f;
    // These are (B - Y) / 1.772 and, further down, (R - Y) / 1.402 multiplied out. Each set sums
    // to 0, so grey pixels give a chroma of 0 and no offset has to be taken off.
    gCbr = -(0.299f / 1.772f);
    gCbg = -(0.587f / 1.772f);
    gCbb = 0.5f;
    gCrr = 0.5f;
    gCrg = -(0.587f / 1.402f);
    gCrb = -(0.114f / 1.402f);
    gJpegTablesReady = true;
}

namespace jpeg {

// One-dimensional DCT of eight values lying `stride` apart, done in place; all eight are read
// before the first is written. The constants are cos(k * pi / 16). The sums of mirrored values
// yield the even outputs and their differences the odd ones.
static void dct8(float* x, int stride)
{
    constexpr float c1 = 0.98078528f, c2 = 0.923879533f, c3 = 0.831469612f, c4 = 0.707106781f,
                    c5 = 0.555570233f, c6 = 0.382683432f, c7 = 0.195090322f;
    const float x0 = x[0], x1 = x[stride], x2 = x[2 * stride], x3 = x[3 * stride], x4 = x[4 * stride],
                x5 = x[5 * stride], x6 = x[6 * stride], x7 = x[7 * stride];
    const float s07 = x0 + x7, s16 = x1 + x6, s25 = x2 + x5, s34 = x3 + x4;
    const float d07 = x0 - x7, d16 = x1 - x6, d25 = x2 - x5, d34 = x3 - x4;
    const float e0 = s07 + s34, e1 = s16 + s25, e2 = s07 - s34, e3 = s16 - s25;
    x[0] = (e0 + e1) * c4 / 2;
    x[4 * stride] = (e0 - e1) * c4 / 2;
    x[2 * stride] = (e2 * c2 + e3 * c6) / 2;
    x[6 * stride] = (e2 * c6 - e3 * c2) / 2;
    // Sharing these two products saves multiplications: c4 * (c1 + c7) equals c3 and c4 * (c1 -
    // c7) equals c5, so the four odd outputs come out of p, q, r and s.
    const float a = (d16 + d25) * c4, b = (d16 - d25) * c4;
    const float p = d07 + a, q = d07 - a, r = d34 + b, s = d34 - b;
    x[1 * stride] = (p * c1 + r * c7) / 2;
    x[7 * stride] = (p * c7 - r * c1) / 2;
    x[5 * stride] = (q * c5 + s * c3) / 2;
    x[3 * stride] = (q * c3 - s * c5) / 2;
}

void ForwardDct8x8(float* block)
{
    // Rows first, then columns over their results. A flat block of 100 becomes 800 in the first
    // place and about 0 elsewhere.
    for (int r = 0; r < 8; ++r) dct8(block + r * 8, 1);
    for (int c = 0; c < 8; ++c) dct8(block + c, 8);
}

void QuantSteps(int table, int quality, int steps[64])
{
    InitJpegTables();
    if (quality < 0) quality = 0;
    if (quality > 100) quality = 100;
    // Scales the base step down toward 1 as quality rises, with rounding. Quality 0 gives the base
    // itself and 100 gives 1; base 10 at quality 75 gives (9 * 25 + 50) / 100 + 1 = 3. No step
    // falls below 1, so the division in transformBlock cannot be by zero.
    for (int k = 0; k < 64; ++k) steps[k] = ((gBase[table][k] - 1) * (100 - quality) + 50) / 100 + 1;
}

// Expects k from 0 to 63 and does not check it; k = 2 gives 8, the start of the second row.
int ZigZagNatural(int k)
{
    InitJpegTables();
    return gZigZag[k];
}

} // namespace jpeg

// Takes rows stored bottom-up in blue, green, red order. With chroma halving the caller's pixels
// are overwritten, so a caller that still needs them has to pass a copy.
bool SaveDibAsJpeg(const BitmapInfoHeader* header, uint8_t* pixels, const QString& path, long options)
{
    if (!header || !pixels || path.isEmpty()) return false;
    InitJpgBitTables();
    InitJpegTables();
    const BitmapInfoHeader h = *header;
    // An empty picture cannot be described by a baseline frame; refuse it like the
    // other bitmaps the writer does not take.
    if (h.biWidth <= 0 || h.biWidth > 65535 || h.biHeight <= 0 || h.biHeight > 65535) return false;
    if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biPlanes != 1 || h.biCompression != 0) return false;

    const int width = h.biWidth, height = h.biHeight;
    const int bpp = h.biBitCount / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and occupy 16.
    const qsizetype stride = ((qsizetype(width) * h.biBitCount + 31) & ~qsizetype(31)) / 8;

    QSaveFile file(path);
    JpegEncoder e;
    e.file = &file;
    e.width = width;
    e.height = height;
    e.options = options;
    // This must come before any block is coded, as it fills the quantisation steps, and before H
    // and V are read, as it may clear the halving flags.
    if (!WriteJpegHeaders(e, path)) return false;
    const int H = (e.options & jpgopt::HorizontalHalf) ? 2 : 1;
    const int V = (e.options & jpgopt::VerticalHalf) ? 2 : 1;

    // Row r counted from the top lives at memory row height - 1 - r.
    auto px = [&](int x, int r) -> uint8_t* { return pixels + qsizetype(height - 1 - r) * stride + qsizetype(x) * bpp; };

    float samples[64];
    const int blocksAcross = (width + 7) / 8;
    const int blocksDown = (height + 7) / 8;
    // With halving, a unit of the file spans two luminance blocks in that direction, so an odd
    // count is rounded up: width 17 needs 3 blocks and gets 4.
    int bufWidth = blocksAcross;
    if (H == 2 && bufWidth % 2) ++bufWidth;
    int bufHeight = blocksDown;
    if (V == 2 && bufHeight % 2) ++bufHeight;
    // Quantised luminance of the whole picture, 64 numbers a block. It must be taken from the full
    // pixels before the chroma reduction, yet goes into the file interleaved with the chroma.
    std::vector<int32_t> lum;
    try {
        if (e.components == 3) lum.assign(size_t(bufWidth) * size_t(bufHeight) * 64, 0);
    } catch (const std::bad_alloc&) {
        file.cancelWriting();
        file.commit();
        return false;
    }

    // Luminance pass.  Samples of an edge block beyond the picture repeat its last
    // column and row: zero padding would pull the edge pixels of small pictures
    // toward grey.  Whole blocks beyond the picture (MCU padding) stay zero.
    e.component = 1;
    e.table = 0;
    for (int br = 0; br < blocksDown; ++br) {
        for (int bc = 0; bc < blocksAcross; ++bc) {
            for (int y = 0; y < 8; ++y) {
                const int r = br * 8 + y;
                for (int x = 0; x < 8; ++x) {
                    const int c = bc * 8 + x;
                    const uint8_t* p = px(std::min(c, width - 1), std::min(r, height - 1));
                    // Subtracting 128 centres the samples on zero, as the transform expects.
                    samples[y * 8 + x] = gYr * p[2] + gYg * p[1] + gYb * p[0] - 128.0f;
                }
            }
            transformBlock(e, samples, 0);
            if (e.components == 1) {
                EncodeBlock(e);
            } else {
                std::copy(e.block, e.block + 64, lum.begin() + (qsizetype(br) * bufWidth + bc) * 64);
            }
        }
    }

    if (e.components == 3) {
        // Chroma reduction in place: averages of neighbouring pixels, truncated.
        int cw = width, ch = height;
        // Writing over the source works because pixel x / 2 has already been read when x is
        // reached. Width 5 averages 0 with 1 and 2 with 3, then keeps pixel 4 as it is, giving 3
        // columns.
        if (H == 2) {
            for (int r = 0; r < height; ++r) {
                int x = 0;
                for (; x <= width - 2; x += 2) {
                    uint8_t* a = px(x, r);
                    uint8_t* b = px(x + 1, r);
                    uint8_t* d = px(x / 2, r);
                    for (int k = 0; k < 3; ++k) d[k] = uint8_t((int(a[k]) + int(b[k])) / 2);
                }
                if (width % 2) {
                    uint8_t* a = px(width - 1, r);
                    uint8_t* d = px((width - 1) / 2, r);
                    for (int k = 0; k < 3; ++k) d[k] = a[k];
                }
            }
            cw = (width - 1) / 2 + 1;
        }
        if (V == 2) {
            int i = 0;
            for (; i <= height - 2; i += 2) {
                // Works on the columns already reduced, so with both directions halved a chroma
                // pixel is the average of two averages.
                for (int x = 0; x < cw; ++x) {
                    uint8_t* a = px(x, i);
                    uint8_t* b = px(x, i + 1);
                    uint8_t* d = px(x, i / 2);
                    for (int k = 0; k < 3; ++k) d[k] = uint8_t((int(a[k]) + int(b[k])) / 2);
                }
            }
            if (height % 2) {
                for (int x = 0; x < cw; ++x) {
                    uint8_t* a = px(x, height - 1);
                    uint8_t* d = px(x, (height - 1) / 2);
                    for (int k = 0; k < 3; ++k) d[k] = a[k];
                }
            }
            ch = (height - 1) / 2 + 1;
        }

        float cb[64], cr[64];
        const int cBlocksAcross = (cw + 7) / 8;
        const int cBlocksDown = (ch + 7) / 8;
        for (int br = 0; br < cBlocksDown; ++br) {
            for (int bc = 0; bc < cBlocksAcross; ++bc) {
                for (int y = 0; y < 8; ++y) {
                    const int r = br * 8 + y;
                    for (int x = 0; x < 8; ++x) {
                        const int c = bc * 8 + x;
                        const uint8_t* p = px(std::min(c, cw - 1), std::min(r, ch - 1));
                        cb[y * 8 + x] = gCbr * p[2] + gCbg * p[1] + gCbb * p[0];
                        cr[y * 8 + x] = gCrr * p[2] + gCrg * p[1] + gCrb * p[0];
                    }
                }
                e.component = 1;
                // Luminance blocks of a unit go row by row, ahead of its Cb and Cr blocks. With
                // both directions halved, i = 0 to 3 gives (0,0), (0,1), (1,0) and (1,1). The
                // rounding up of bufWidth and bufHeight keeps lr and lc within lum.
                for (int i = 0; i < H * V; ++i) {
                    const int lr = br * V + i / H;
                    const int lc = bc * H + i % H;
                    const auto src = lum.begin() + (qsizetype(lr) * bufWidth + lc) * 64;
                    // These blocks are already transformed and quantised and only need coding,
                    // unlike the chroma blocks below.
                    std::copy(src, src + 64, e.block);
                    EncodeBlock(e);
                }
                e.component = 2;
                transformBlock(e, cb, 1);
                EncodeBlock(e);
                e.component = 3;
                transformBlock(e, cr, 1);
                EncodeBlock(e);
            }
        }
    }
    return FinishJpegFile(e);
}

bool SavePictureAsJpeg(const QImage& picture, const QString& path, long options)
{
    // A quality above 100 is refused here, whereas WriteJpegHeaders lowers it to 100 for callers
    // of SaveDibAsJpeg.
    if (picture.isNull() || (options & jpgopt::QualityMask) > 100) return false;
    // A bottom-up 24-bit bitmap of the picture, transparent parts on white.
    QImage rgb = picture;
    if (rgb.hasAlphaChannel()) {
        QImage flat(rgb.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, rgb);
        p.end();
        rgb = flat;
    }
    rgb = rgb.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width(), height = rgb.height();
    if (width > 65535 || height > 65535) return false;
    // Must match the row length SaveDibAsJpeg computes from the width and bit count, or the rows
    // would be read skewed.
    const qsizetype stride = ((qsizetype(width) * 24 + 31) & ~qsizetype(31)) / 8;
    std::vector<uint8_t> dib;
    try {
        dib.assign(size_t(stride) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int r = 0; r < height; ++r) {
        const uchar* src = rgb.constScanLine(r);
        // Rows are turned upside down and red and blue change places. The writer may overwrite
        // this buffer, and the caller's picture stays as it was.
        uint8_t* dst = dib.data() + qsizetype(height - 1 - r) * stride;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3 + 0];
        }
    }
    BitmapInfoHeader h;
    // Just the size is set here, so the type's own defaults have to supply 24 bits, one plane and
    // no compression to fit the rows laid out above.
    h.biWidth = width;
    h.biHeight = height;
    return SaveDibAsJpeg(&h, dib.data(), path, options);
}
