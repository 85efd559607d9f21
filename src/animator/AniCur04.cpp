/*
 * Reads and writes single icon and cursor files and animated cursors in the RIFF "ACON" form.
 * TSubCursor::Read takes the first directory entry and decodes either a PNG image or a DIB, whose
 * colour rows are rewrapped as a standalone bitmap file for the platform bitmap reader. It builds
 * a one-bit mask from the AND rows or from alpha, then paints kTransparentPixel into Image
 * wherever that mask is set. TAniCursor::Read walks the RIFF chunks, reads each frame with
 * TSubCursor::Read and works out per-frame rates; input that is not RIFF is read as one cursor
 * into Current. Write and WriteAnimated build the matching bytes.
 */
#include "animator/AniCur04.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "animator/AnimatorTypes.h"
#include "animator/Dib.h"
#include "animator/PictureUtil.h"
#include "platform/qt/BmpFile.h"

namespace vidoka::animator {

namespace {

// Stores the message only when a destination is given and always returns false, so callers can
// write `return Fail(...)`.
bool Fail(QString* error, const QString& message) {
  if (error != nullptr) *error = message;
  return false;
}

// Data shorter than the eight signature bytes is never taken as PNG.
bool IsPng(QByteArrayView data) { return data.size() >= 8 && data.first(8) == "\x89PNG\r\n\x1a\n"; }

// PNG stores its integers most significant byte first.
uint32_t GetU32BigEndian(const char* p) {
  const auto* b = reinterpret_cast<const uint8_t*>(p);
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}

// A PNG image of an icon: its declared size is checked before anything is
// decoded.
bool DecodePng(QByteArrayView data, QImage& image, QString* error) {
  // The IHDR type sits at bytes 12 to 15, followed by width and height; 24 bytes are needed to
  // read both.
  if (data.size() < 24 || data.sliced(12, 4) != "IHDR") {
    return Fail(error, QStringLiteral("PNG image of the icon is truncated"));
  }
  const uint32_t w = GetU32BigEndian(data.data() + 16);
  const uint32_t h = GetU32BigEndian(data.data() + 20);
  // Checking the declared size before decoding keeps an oversized PNG from reaching the decoder at
  // all.
  if (w < 1 || h < 1 || w > TSubCursor::kMaxSide || h > TSubCursor::kMaxSide) {
    return Fail(error, QStringLiteral("PNG image of %1 x %2 pixels is not an icon size").arg(w).arg(h));
  }
  // Copied because QBuffer works on a QByteArray, not on a view.
  QByteArray bytes(data.data(), data.size());
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "png");
  QImage decoded;
  // A decoded size that differs from the IHDR size is treated as a failed decode.
  if (!reader.read(&decoded) || decoded.width() != static_cast<int>(w) ||
      decoded.height() != static_cast<int>(h)) {
    return Fail(error, QStringLiteral("PNG image of the icon cannot be decoded"));
  }
  // ARGB32 lets the later loops read every scanline as QRgb values.
  image = decoded.convertToFormat(QImage::Format_ARGB32);
  return true;
}

}  // namespace

// Starts from a default object, but on failure the fields read before the failing check stay set.
bool TSubCursor::Read(QByteArrayView file, QString* error) {
  *this = TSubCursor();
  if (file.size() < 6) return Fail(error, QStringLiteral("icon or cursor file is truncated"));
  Reserved = GetU16(file.data());
  Type = GetU16(file.data() + 2);
  ImageCount = GetU16(file.data() + 4);
  if (Type != kIcon && Type != kCursor) {
    return Fail(error, QStringLiteral("not an icon or cursor file (directory type %1)").arg(Type));
  }
  if (ImageCount == 0) return Fail(error, QStringLiteral("icon or cursor file holds no image"));
  // Six header bytes plus one 16-byte entry; only the first entry is ever read, even when
  // ImageCount is larger.
  if (file.size() < 6 + 16) return Fail(error, QStringLiteral("icon or cursor directory is truncated"));
  const char* e = file.data() + 6;
  EntryWidth = static_cast<uint8_t>(e[0]);
  EntryHeight = static_cast<uint8_t>(e[1]);
  ColorCount = static_cast<uint8_t>(e[2]);
  EntryReserved = static_cast<uint8_t>(e[3]);
  // In cursors these two words are the hot spot; for icons they are read but not kept.
  const uint16_t field1 = GetU16(e + 4);
  const uint16_t field2 = GetU16(e + 6);
  ImageBytes = GetU32(e + 8);
  ImageOffset = GetU32(e + 12);
  // Offset is checked first so that the subtraction cannot wrap; e.g. a 100-byte file with offset
  // 90 allows at most 10 image bytes, so 20 fails.
  if (ImageOffset > static_cast<uint64_t>(file.size()) || ImageBytes > file.size() - ImageOffset) {
    return Fail(error, QStringLiteral("icon image of %1 bytes at offset %2 lies beyond the %3 bytes of the file")
                           .arg(ImageBytes)
                           .arg(ImageOffset)
                           .arg(file.size()));
  }
  if (Type == kCursor) {
    HotSpotX = field1;
    HotSpotY = field2;
  }
  const QByteArrayView data = file.sliced(ImageOffset, ImageBytes);

  QImage colors;  // Format_ARGB32
  QImage mask;
  bool useAlpha = false;
  if (IsPng(data)) {
    if (!DecodePng(data, colors, error)) return false;
    BitCount = 32;
    useAlpha = true;
  } else {
    TDibInfo info;
    QString reason;
    if (!ReadDibInfo(data, info, &reason)) return Fail(error, QStringLiteral("icon image: %1").arg(reason));
    // 12 is the old core header size and 124 the largest info header; anything outside is refused.
    if (info.headerSize == 12 || info.headerSize > 124) {
      return Fail(error, QStringLiteral("icon image header of %1 bytes is not supported").arg(info.headerSize));
    }
    // Only uncompressed (0) and bit-field (3) pixel data are accepted.
    if (info.compression != 0 && info.compression != 3) {
      return Fail(error, QStringLiteral("icon image compression %1 is not supported").arg(info.compression));
    }
    const int w = info.width;
    // The DIB height counts colour and mask rows together, so a 32 x 32 icon declares 64; it must
    // be even and at most twice the side.
    if (w < 1 || w > kMaxSide || info.height < 2 || info.height > 2 * kMaxSide || info.height % 2 != 0) {
      return Fail(error, QStringLiteral("icon image of %1 x %2 pixels (colour and mask rows) is not an icon size")
                             .arg(info.width)
                             .arg(info.height));
    }
    const int h = info.height / 2;
    BitCount = info.bits;
    const qsizetype xorSize = static_cast<qsizetype>(DibStride(w, info.bits) * h);
    const qsizetype maskSize = static_cast<qsizetype>(DibStride(w, 1) * h);
    // tableEnd marks where the pixel rows begin, after the header and colour table.
    if (info.tableEnd + xorSize > data.size()) {
      return Fail(error, QStringLiteral("colour rows of the icon image are truncated"));
    }
    // Mask rows are padded to 4 bytes like any bitmap row; some writers
    // (Pillow among them) pack them to whole bytes only.
    int64_t maskStride = DibStride(w, 1);
    // E.g. w = 20, h = 20: padded mask rows need 4 x 20 = 80 bytes, packed ones 3 x 20 = 60, so a
    // 60-byte tail is still accepted as packed.
    bool hasMask = info.tableEnd + xorSize + maskSize <= data.size();
    if (!hasMask && info.tableEnd + xorSize + int64_t{(w + 7) / 8} * h <= data.size()) {
      hasMask = true;
      maskStride = (w + 7) / 8;
    }
    // A 32-bit image may lack mask rows, since its alpha can carry the transparency.
    if (!hasMask && info.bits != 32) {
      return Fail(error, QStringLiteral("mask rows of the icon image are truncated"));
    }
    // The colour part as a bitmap file of its own, read by the platform
    // bitmap reader.
    QByteArray bmp("BM");
    // File size, reserved word and pixel offset of the synthetic file; the mask rows are left out
    // of both the size and the copied bytes.
    AppendU32(bmp, static_cast<uint32_t>(kFileHeaderSize + info.tableEnd + xorSize));
    AppendU32(bmp, 0);
    AppendU32(bmp, static_cast<uint32_t>(kFileHeaderSize + info.tableEnd));
    QByteArray header(data.data(), info.tableEnd);
    const QByteArray height = [&] {
      QByteArray b;
      AppendU32(b, static_cast<uint32_t>(h));
      return b;
    }();
    // Height at offset 8 becomes h, so the reader sees only the colour rows, not the doubled
    // height.
    header.replace(8, 4, height);
    header.replace(12, 2, QByteArray("\x01\x00", 2));  // some writers leave the planes 0
    bmp += header;
    bmp.append(data.data() + info.tableEnd, xorSize);
    colors = platform::ReadBmp(bmp, &reason);
    if (colors.isNull()) return Fail(error, QStringLiteral("icon image: %1").arg(reason));
    Palette = TLogPalette::FromColors(info.palette);
    if (hasMask) {
      mask = QImage(w, h, QImage::Format_Mono);
      mask.fill(0);
      // DIB rows are stored bottom-up, so stored row r is image row h - 1 - r; bits are read most
      // significant first, and a set bit marks a transparent pixel.
      for (int row = 0; row < h; ++row) {
        const auto* bits =
            reinterpret_cast<const uint8_t*>(data.data() + info.tableEnd + xorSize + row * maskStride);
        for (int x = 0; x < w; ++x) {
          if (bits[x / 8] & (0x80 >> (x % 8))) mask.setPixel(x, h - 1 - row, 1);
        }
      }
    }
    // The scan stops at the end of the first row that contains any alpha other than 255.
    if (info.bits == 32) {
      // The reader makes a picture whose fourth bytes are all 0 opaque; any
      // other alpha is the image's own transparency.
      for (int y = 0; y < colors.height() && !useAlpha; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(colors.constScanLine(y));
        for (int x = 0; x < colors.width(); ++x) useAlpha = useAlpha || qAlpha(line[x]) != 255;
      }
    }
  }

  Width = colors.width();
  Height = colors.height();
  // With alpha in use, alpha replaces the AND mask: alpha 127 becomes transparent, 128 stays
  // opaque. Without alpha and without a mask, the mask stays all clear and every pixel is opaque.
  if (useAlpha || mask.isNull()) {
    mask = QImage(Width, Height, QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < Height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(colors.constScanLine(y));
      for (int x = 0; x < Width; ++x) {
        if (useAlpha && qAlpha(line[x]) < 128) mask.setPixel(x, y, 1);
      }
    }
  }
  Image = ToPhasePicture(colors);
  for (int y = 0; y < Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
    for (int x = 0; x < Width; ++x) {
      // Masked pixels take kTransparentPixel, which SetFromPicture and Write rely on to recover
      // the mask.
      if (mask.pixelIndex(x, y) == 1) line[x] = kTransparentPixel;
    }
  }
  MaskImage = mask;
  return true;
}

// The inverse of the last step of Read: the mask is rebuilt from kTransparentPixel after the
// conversion.
void TSubCursor::SetFromPicture(const QImage& picture) {
  Image = ToPhasePicture(picture);
  Width = Image.width();
  Height = Image.height();
  MaskImage = QImage(Width, Height, QImage::Format_Mono);
  MaskImage.fill(0);
  for (int y = 0; y < Height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
    for (int x = 0; x < Width; ++x) {
      if (line[x] == kTransparentPixel) MaskImage.setPixel(x, y, 1);
    }
  }
}

// Returns an empty array on every failure, with the reason in `error` when given.
QByteArray TSubCursor::Write(int bits, QString* error) const {
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
    Fail(error, QStringLiteral("icons and cursors are written with 1, 4, 8 or 24 bits per pixel, not %1").arg(bits));
    return {};
  }
  const int w = Image.width();
  const int h = Image.height();
  if (Image.isNull() || w > kMaxSide || h > kMaxSide) {
    Fail(error, QStringLiteral("an icon or cursor is at most %1 x %1 pixels, not %2 x %3").arg(kMaxSide).arg(w).arg(h));
    return {};
  }
  QList<QRgb> palette;
  if (bits <= 8) {
    TColorDepth depth;
    DepthOfBits(bits, depth);
    // The palette is cut to 2^bits entries, e.g. the first 16 for 4 bits, and falls back to the
    // standard palette when the cursor has none.
    palette = Palette.Colors().mid(0, 1 << bits);
    if (palette.isEmpty()) palette = StandardPalette(depth).Colors();
  }
  // A mask whose size differs from the image is ignored, and an all-zero mask is written in its
  // place.
  const QImage mask = MaskImage.size() == Image.size() ? MaskImage : QImage();
  const QByteArray colorRows = PackColorRows(Image, bits, palette, mask);
  QImage clear;
  if (mask.isNull()) {
    clear = QImage(w, h, QImage::Format_Mono);
    clear.fill(0);
  }
  const QByteArray maskRows = PackMaskRows(mask.isNull() ? clear : mask);
  const QByteArray table = bits <= 8 ? ColorTable(palette, bits) : QByteArray();
  const uint32_t imageBytes =
      kInfoHeaderSize + static_cast<uint32_t>(table.size() + colorRows.size() + maskRows.size());

  QByteArray out;
  AppendU16(out, 0);
  AppendU16(out, Type);
  AppendU16(out, 1);
  // The entry's width and height bytes hold 256 as 0.
  out.append(static_cast<char>(w & 0xFF));  // 256 is written as 0
  out.append(static_cast<char>(h & 0xFF));
  // The colour count is 2^bits below 8 bits; 256 colours do not fit a byte, so 8 and 24 bits write
  // 0.
  out.append(static_cast<char>(bits < 8 ? 1 << bits : 0));
  out.append('\0');
  // Cursors put the hot spot where icons keep planes and bit count.
  if (Type == kCursor) {
    AppendU16(out, static_cast<uint32_t>(HotSpotX));
    AppendU16(out, static_cast<uint32_t>(HotSpotY));
  } else {
    AppendU16(out, 1);  // planes
    AppendU16(out, static_cast<uint32_t>(bits));
  }
  AppendU32(out, imageBytes);
  // 6 header bytes plus the single 16-byte entry, so the image follows the directory directly.
  AppendU32(out, 22);
  // The DIB height is doubled to cover the colour rows and the mask rows.
  out += InfoHeader(w, 2 * h, bits);
  out += table;
  out += colorRows;
  out += maskRows;
  return out;
}

// --- Animated cursors ---------------------------------------------------------

const std::array<const char*, 22>& TAniCursor::InfoTags() {
  // Index t of this list is index t of Info in both Read and WriteAnimated, so the order must not
  // change.
  static const std::array<const char*, 22> tags = {"IARL", "IART", "ICMS", "ICOP", "ICRD", "ICRP", "IDIM", "IDPI",
                                                   "IEND", "IGNR", "IKEY", "ILGT", "IMED", "INAM", "IPLT", "IPRD",
                                                   "ISBJ", "ISFT", "ISHP", "ISRC", "ISRF", "ITCH"};
  return tags;
}

// Converts milliseconds into 1/60-second units, rounded, with negatives taken as 0 and a floor of
// 1: 100 ms gives 6, 5 ms gives 0 and then 1.
uint32_t DelayToJiffies(int32_t ms) {
  const double jiffies = std::nearbyint(std::max<int32_t>(ms, 0) * 60.0 / 1000.0);
  return std::max<uint32_t>(1, static_cast<uint32_t>(jiffies));
}

int32_t JiffiesToDelay(uint32_t jiffies) {
  // The inverse rounding: 6 jiffies give 100 ms; the cap keeps the result inside int32.
  return static_cast<int32_t>(std::min<double>(std::nearbyint(jiffies * 1000.0 / 60.0), 1e9));
}

namespace {

// One RIFF chunk inside [begin, end) of the file.
struct Chunk {
  QByteArray id;
  // Offset of the chunk's payload in the file.
  qsizetype data = 0;
  qsizetype size = 0;
  // Offset of the following chunk, past any pad byte.
  qsizetype next = 0;
};

// Reads the chunk header at `pos`; false when fewer than 8 bytes remain (the
// end of the list) or, with `error`, when its data runs past `end`.
bool NextChunk(QByteArrayView file, qsizetype pos, qsizetype end, Chunk& chunk, QString* error, bool& damaged) {
  // Both the end of a list and damage return false; `damaged` tells the caller which one happened.
  damaged = false;
  if (end - pos < 8) return false;
  chunk.id = QByteArray(file.data() + pos, 4);
  const uint32_t size = GetU32(file.data() + pos + 4);
  if (size > static_cast<uint64_t>(end - pos - 8)) {
    damaged = true;
    return Fail(error, QStringLiteral("chunk \"%1\" of %2 bytes at offset %3 runs past the end of its list")
                           .arg(QString::fromLatin1(chunk.id.toHex()))
                           .arg(size)
                           .arg(pos));
  }
  chunk.data = pos + 8;
  chunk.size = size;
  // Odd sizes are padded to an even length, clamped to `end` so that a final chunk without its pad
  // byte still ends in range.
  chunk.next = std::min<qsizetype>(end, chunk.data + size + (size & 1));
  return true;
}

std::vector<uint32_t> ReadWords(QByteArrayView file, const Chunk& chunk) {
  std::vector<uint32_t> words;
  // At most kMaxPhases * 16 words are read, and trailing bytes short of a whole word are ignored.
  const qsizetype n = std::min<qsizetype>(chunk.size / 4, kMaxPhases * 16);
  words.reserve(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) words.push_back(GetU32(file.data() + chunk.data + i * 4));
  return words;
}

}  // namespace

bool TAniCursor::Read(QByteArrayView file, QString* error) {
  Frames.clear();
  Current = TSubCursor();
  CurrentIndex = 0;
  Anih.clear();
  Info = {};
  FrameRates.clear();
  // Clears frames, rates and Current; Anih and Info may keep what was read before the failure.
  const auto fail = [&](const QString& message) {
    Frames.clear();
    FrameRates.clear();
    Current = TSubCursor();
    return Fail(error, message);
  };
  // Input that is not RIFF is read as one plain icon or cursor into Current, leaving Frames empty.
  if (file.size() < 4 || file.first(4) != "RIFF") {
    QString reason;
    if (!Current.Read(file, &reason)) return fail(reason);
    return true;
  }
  if (file.size() < 12 || file.sliced(8, 4) != "ACON") {
    return fail(QStringLiteral("RIFF file is not an animated cursor (no \"ACON\" form)"));
  }
  // Writers get the RIFF size wrong often enough: the chunks end where the
  // file ends, and every chunk is checked against that.
  const qsizetype end = file.size();
  std::vector<uint32_t> rates;
  std::vector<uint32_t> sequence;
  uint32_t defaultRate = 0;
  int64_t pixels = 0;
  QString reason;
  bool damaged = false;
  Chunk chunk;
  // The loop ends at the list's end or at a damaged chunk; damage is checked after the loop.
  for (qsizetype pos = 12; NextChunk(file, pos, end, chunk, &reason, damaged); pos = chunk.next) {
    if (chunk.id == "anih") {
      if (chunk.size < kAnihSize) return fail(QStringLiteral("\"anih\" header of %1 bytes is too short").arg(chunk.size));
      Anih = QByteArray(file.data() + chunk.data, kAnihSize);
      // Offset 28 of the header holds the default rate, as WriteAnimated lays it out.
      defaultRate = GetU32(Anih.constData() + 28);
    } else if (chunk.id == "rate") {
      rates = ReadWords(file, chunk);
    } else if (chunk.id == "seq ") {
      sequence = ReadWords(file, chunk);
    } else if (chunk.id == "LIST" && chunk.size >= 4) {
      // The first four bytes of a LIST payload name its form.
      const QByteArray form(file.data() + chunk.data, 4);
      const qsizetype listEnd = chunk.data + chunk.size;
      Chunk sub;
      bool subDamaged = false;
      for (qsizetype at = chunk.data + 4; NextChunk(file, at, listEnd, sub, &reason, subDamaged); at = sub.next) {
        if (form == "INFO") {
          const auto& tags = InfoTags();
          for (size_t t = 0; t < tags.size(); ++t) {
            // INFO values are kept as raw bytes, including any terminator they carry.
            if (sub.id == tags[t]) Info[t] = QByteArray(file.data() + sub.data, sub.size);
          }
        } else if (form == "fram" && sub.id == "icon") {
          // The frame limit is checked before the frame is decoded.
          if (static_cast<int>(Frames.size()) >= kMaxPhases) {
            return fail(QStringLiteral("animated cursor has more than %1 frames").arg(kMaxPhases));
          }
          TSubCursor frame;
          if (!frame.Read(file.sliced(sub.data, sub.size), &reason)) {
            return fail(QStringLiteral("frame %1: %2").arg(Frames.size() + 1).arg(reason));
          }
          pixels += int64_t{frame.Width} * frame.Height;
          // The pixel total runs over all frames, so many small frames are limited as well as one
          // large frame.
          if (pixels > kMaxDocumentPixels) return fail(QStringLiteral("animated cursor is too large"));
          Frames.push_back(std::move(frame));
        }
      }
      // Damage inside a list fails the read even when the outer chunks are intact.
      if (subDamaged) return fail(reason);
    }
  }
  if (damaged) return fail(reason);
  if (Frames.empty()) return fail(QStringLiteral("animated cursor holds no frames"));
  Current = Frames.front();
  // With a sequence, each frame takes the rate of the first step that shows it. E.g. seq {2, 0, 1}
  // and rates {5, 6, 7} give frame 0 rate 6, frame 1 rate 7 and frame 2 rate 5. A frame missing
  // from the sequence gets the header's default rate.
  for (size_t i = 0; i < Frames.size(); ++i) {
    size_t step = i;
    if (!sequence.empty()) {
      const auto it = std::find(sequence.begin(), sequence.end(), static_cast<uint32_t>(i));
      step = it == sequence.end() ? rates.size() : static_cast<size_t>(it - sequence.begin());
    }
    FrameRates.push_back(step < rates.size() ? rates[step] : defaultRate);
  }
  return true;
}

QByteArray TAniCursor::WriteAnimated(const std::vector<QByteArray>& frames, const std::vector<uint32_t>& rates,
                                     const std::array<QByteArray, 22>& info) {
  // Pads odd payloads to an even length, matching NextChunk.
  const auto chunk = [](const char* id, const QByteArray& data) {
    QByteArray out(id, 4);
    AppendU32(out, static_cast<uint32_t>(data.size()));
    out += data;
    if (data.size() % 2 != 0) out.append('\0');
    return out;
  };
  const uint32_t n = static_cast<uint32_t>(frames.size());
  QByteArray body("ACON");
  QByteArray infoList("INFO");
  for (size_t t = 0; t < info.size(); ++t) {
    if (!info[t].isEmpty()) infoList += chunk(InfoTags()[t], info[t]);
  }
  // The INFO list is written only when at least one tag has a value.
  if (infoList.size() > 4) body += chunk("LIST", infoList);
  QByteArray anih;
  AppendU32(anih, kAnihSize);
  AppendU32(anih, n);  // frames
  AppendU32(anih, n);  // steps
  for (int i = 0; i < 4; ++i) AppendU32(anih, 0);  // width, height, bit count, planes: from the frames
  // With no rates given, the header's default rate is 1.
  AppendU32(anih, rates.empty() ? 1 : rates.front());
  AppendU32(anih, 1);  // the frames are icon or cursor files
  body += chunk("anih", anih);
  QByteArray rate;
  // No "seq " chunk is written; each frame gets its own rate, and missing ones become 1.
  for (uint32_t i = 0; i < n; ++i) AppendU32(rate, i < rates.size() ? rates[i] : 1);
  body += chunk("rate", rate);
  QByteArray fram("fram");
  for (const QByteArray& frame : frames) fram += chunk("icon", frame);
  body += chunk("LIST", fram);
  QByteArray out("RIFF");
  // The RIFF size counts the body from "ACON" onwards, not the eight bytes of the RIFF header.
  AppendU32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

}  // namespace vidoka::animator
