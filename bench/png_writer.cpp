/*
 * Builds a whole PNG file in memory and writes it in one go. WritePng puts a filter byte before
 * each row, ZlibDeflate packs the rows into a zlib stream, and PutChunk wraps each part with its
 * length and checksum. The coder looks for repeats at just two distances and sends matches and
 * literals through BitWriter, which appends to the same vector that later takes the checksum.
 */
#include "bench/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::uint32_t kAdlerModulus = 65521;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kBitDepth = 8;

// The complement on entry undoes the one on exit, so passing an earlier result as crc continues
// that checksum over more data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // The polynomial is bit-reversed, so bits leave at the low end. Each entry is the effect of
      // one whole byte, which saves eight steps per byte in the loop below.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, while the checksum covers the type and the data. IEND thus
  // has length 0 but still a checksum over its four letters.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, Crc32(body.data(), body.size()));
}

// Writes bits the way deflate packs them: from the lowest bit of each byte up.
class BitWriter {
 public:
  // Keeps a reference, so the vector must outlive the writer, and nothing else may append to it
  // before Flush.
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) PutBit((value >> i) & 1);
  }
  // Huffman codes go most significant bit first.
  void PutCode(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1);
  }
  // Pads a partial byte with zero bits and does nothing on a byte boundary. PutBit uses it for
  // full bytes too.
  void Flush() {
    if (used_) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void PutBit(std::uint32_t bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) Flush();
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed Huffman code of a literal/length symbol (RFC 1951, 3.2.6).
void PutSymbol(BitWriter& bits, std::uint32_t symbol) {
  // The code lengths differ by range, so the offsets matter: 143 is the last literal in 8 bits,
  // 144 starts the 9-bit codes at 0x190, and 256, the end mark, is seven zero bits.
  if (symbol < 144)
    bits.PutCode(0x30 + symbol, 8);
  else if (symbol < 256)
    bits.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    bits.PutCode(symbol - 256, 7);
  else
    bits.PutCode(0xC0 + symbol - 280, 8);
}

constexpr std::uint16_t kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// Needs a length of 3 to 258 and a distance of 1 to 32768. Each search takes the last base not
// above the value, and the remainder goes into extra bits. Length 20 has base 19 at index 12:
// symbol 269, then 1 in two bits. Distance 694 has base 513 at index 18: code 18, then 181 in
// eight bits.
void PutMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
  std::size_t code = 0;
  while (code + 1 < std::size(kLengthBase) && kLengthBase[code + 1] <= length) ++code;
  PutSymbol(bits, static_cast<std::uint32_t>(257 + code));
  bits.Put(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
  code = 0;
  while (code + 1 < std::size(kDistanceBase) && kDistanceBase[code + 1] <= distance) ++code;
  // Distance codes have a fixed five bits but still go highest bit first, unlike the extra bits
  // after them.
  bits.PutCode(static_cast<std::uint32_t>(code), 5);
  bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[code]), kDistanceExtra[code]);
}

// One fixed-Huffman deflate block. A chart is mostly runs of one colour and
// rows like the one above, so matches at the distance of one pixel and of one
// row are nearly all the compression there is to get.
std::vector<std::uint8_t> ZlibDeflate(const std::vector<std::uint8_t>& raw, std::size_t rowLength) {
  // The zlib header: deflate with a 32 KB window, the second byte making the pair divisible by 31.
  std::vector<std::uint8_t> out = {0x78, 0x01};
  BitWriter bits(out);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // fixed Huffman codes
  // The row length includes the filter byte; without it, the match would point one byte off the
  // pixel above.
  const std::size_t distances[] = {3, rowLength};
  std::size_t at = 0;
  while (at < raw.size()) {
    std::size_t bestLength = 0, bestDistance = 0;
    for (std::size_t distance : distances) {
      // A match may not reach back before the start. Rows longer than the window lose only the
      // match to the row above.
      if (distance > at || distance > kMaxDistance) continue;
      std::size_t length = 0;
      // The source may overlap the bytes being matched: at distance 3, one pixel repeats for up to
      // 258 bytes, as a decoder copies byte by byte.
      while (length < kMaxMatch && at + length < raw.size() &&
             raw[at + length] == raw[at + length - distance])
        ++length;
      // On a tie the first, nearer distance stays, as it needs no extra bits.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= kMinMatch) {
      PutMatch(bits, bestLength, bestDistance);
      at += bestLength;
    } else {
      PutSymbol(bits, raw[at++]);
    }
  }
  PutSymbol(bits, 256);
  // The checksum must start on a byte boundary, so the last bits are padded out first.
  bits.Flush();
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    // Adler-32 runs over the unpacked bytes. Reducing at every step keeps both sums below 65521,
    // so each fits its 16 bits.
    a = (a + byte) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WritePng(const std::string& path, std::uint32_t width, std::uint32_t height,
              const std::vector<std::uint8_t>& rgb) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  // The exact size also guards the row copies below, which index rgb without further checks.
  if (width == 0 || height == 0 || rgb.size() != rowBytes * height) return false;
  // Each row starts with its filter type; 0 is none.
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
               rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes));
  }
  std::vector<std::uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", ZlibDeflate(raw, rowBytes + 1));
  PutChunk(file, "IEND", {});

  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // Closing comes first in the expression, so the file is closed even after a short write.
  return std::fclose(out) == 0 && written;
}
