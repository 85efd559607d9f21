/*
 * Implements the page objects: the kind names and name prefixes, the factory, the built-in
 * pictures built from character rows, and each kind's picture and playing. A label measures its
 * text, takes that size as Width and Height and draws an ARGB picture; a button draws an opaque
 * face from its size, glyph and caption. Melody objects drive the owner's MIDI driver, and sound
 * and media objects find their file regardless of letter case before driving their player. Every
 * call into the driver or a player runs inside Quietly, so no exception from them leaves these
 * methods.
 */
#include "world/LogoItem.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Paths.h"
#include "platform/core/WinColor.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"
#include "world/PenStroke.h"

namespace vidoka::world {

namespace {

// Failures of players and of the MIDI driver never reach the caller.
template <class F>
void Quietly(F&& action) noexcept {
  // Exceptions of every type end here, and the function is noexcept, so nothing escapes it.
  try {
    action();
  } catch (...) {
  }
}

// Narrows a 64-bit value by clamping, not wrapping: 3000000000 becomes 2147483647.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// One axis of MoveTo: not before -half, then not beyond +half.
int32_t ClampAxis(int32_t position, int32_t size, int32_t half) {
  // Working in 64 bits keeps -half and p + size from overflowing. Example: half 200, size 50,
  // position 180: the first test passes, then 180 + 50 > 200 sets p to 150. With size 500 the
  // second rule sets p to -300, below -half, so the right edge wins.
  int64_t p = position;
  if (p < -static_cast<int64_t>(half)) p = -static_cast<int64_t>(half);
  if (p + size > half) p = static_cast<int64_t>(half) - size;
  return Saturate(p);
}

// Negative sides become 0 and oversized ones kMaxItemSide, so a picture is never allocated from an
// unchecked size.
int PictureSide(int64_t side) {
  return static_cast<int>(std::clamp<int64_t>(side, 0, kMaxItemSide));
}

// ---- Built-in pictures --------------------------------------------------------
// '.' is the background colour, which the corner rule makes transparent.

constexpr const char* kMidiRows[25] = {
    ".........................",
    ".........................",
    "...........bbbbbbbbbbbb..",
    "...........bbbbbbbbbbbb..",
    "...........bbbbbbbbbbbb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "...........bbbbbbbbbbbb..",
    "...........bbbbbbbbbbbb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "...........bb........bb..",
    "........bbbbb.....bbbbb..",
    "......bbbbbbb...bbbbbbb..",
    ".....bbhhbbbb..bbhhbbbb..",
    "....bhhbbbbb..bhhbbbbb...",
    "....bbbbbbb...bbbbbbb....",
    ".....bbbb......bbbb......",
    ".........................",
    ".........................",
    ".........................",
};

constexpr const char* kSoundRows[22] = {
    "......................",
    "........kkkkkk........",
    ".......kmmgmmgk.......",
    ".......kgmmgmmk.......",
    ".......kmmgmmgk.......",
    ".......kgmmgmmk.......",
    ".....r.kmmgmmgk.r.....",
    ".....r.kgmmgmmk.r.....",
    ".....r.kmmgmmgk.r.....",
    ".....r.kgmmgmmk.r.....",
    ".....r..kkkkkk..r.....",
    ".....rr........rr.....",
    "......rr......rr......",
    ".......rrrrrrrr.......",
    "..........rr..........",
    "..........rr..........",
    "..........rr..........",
    "..........rr..........",
    "......rrrrrrrrrr......",
    "......rrrrrrrrrr......",
    "......................",
    "......................",
};

constexpr const char* kMciRows[22] = {
    "......................",
    "......................",
    "......................",
    ".kkkkkkkkkkkkkkkkkkkk.",
    ".kwwkkwwkkwwkkwwkkwwk.",
    ".kkkkkkkkkkkkkkkkkkkk.",
    ".kbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbyybbbbbbbbbbbk.",
    ".kbbbbbyyyybbbbbbbbbk.",
    ".kbbbbbyyyyyybbbbbbbk.",
    ".kbbbbbyyyyyyyybbbbbk.",
    ".kbbbbbyyyyyyyybbbbbk.",
    ".kbbbbbyyyyyybbbbbbbk.",
    ".kbbbbbyyyybbbbbbbbbk.",
    ".kbbbbbyybbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbk.",
    ".kkkkkkkkkkkkkkkkkkkk.",
    ".kwwkkwwkkwwkkwwkkwwk.",
    ".kkkkkkkkkkkkkkkkkkkk.",
    "......................",
    "......................",
    "......................",
};

// Every character not listed, '.' included, gives opaque white; all four corners of each built-in
// picture are '.', so white is the corner colour.
QRgb IconColour(char c) {
  switch (c) {
    case 'b': return qRgb(0x2E, 0x5C, 0xC8);  // note ink; film picture
    case 'h': return qRgb(0x9C, 0xC0, 0xFF);  // shine on the note heads
    case 'k': return qRgb(0x28, 0x28, 0x30);  // outlines, film
    case 'm': return qRgb(0xC0, 0xC4, 0xCC);  // microphone mesh
    case 'g': return qRgb(0x74, 0x78, 0x84);  // mesh holes
    case 'r': return qRgb(0xD0, 0x30, 0x30);  // microphone stand
    case 'w': return qRgb(0xEC, 0xEC, 0xEC);  // film perforation
    case 'y': return qRgb(0xFF, 0xD4, 0x2A);  // play sign
    default: return qRgb(0xFF, 0xFF, 0xFF);   // background
  }
}

// Reads N characters from each of the N rows, so each row needs at least N characters; the picture
// is N x N.
template <std::size_t N>
QImage IconFromRows(const char* const (&rows)[N]) {
  const int side = static_cast<int>(N);
  // setPixel with qRgb values makes every pixel fully opaque before the corner rule runs.
  QImage picture(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) picture.setPixel(x, y, IconColour(rows[y][x]));
  }
  MakeCornerTransparent(picture);
  return picture;
}

// ---- Text ---------------------------------------------------------------------

// The label font at the pixel size a 96-dpi screen gives its point size, so
// that pictures do not depend on the display.
QFont RenderFont(const QFont& font) {
  // Point sizes become pixels at 96 dpi, rounded: 8 pt gives 8 * 96 / 72 = 10.67, so 11 pixels. A
  // font with neither size set gets 0 pixels, which the clamp raises to 1.
  QFont f(font);
  double pixels = 0.0;
  if (font.pointSizeF() > 0) {
    pixels = std::nearbyint(font.pointSizeF() * 96.0 / 72.0);
  } else if (font.pixelSize() > 0) {
    pixels = font.pixelSize();
  }
  f.setPixelSize(static_cast<int>(std::clamp(pixels, 1.0, 1024.0)));
  // Without subpixel antialiasing the three colour channels of a drawn text pixel stay equal,
  // which the several-line label relies on when it reads only blue.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  return f;
}

// CR LF, CR and LF each end one line.
QString WithLineFeeds(const QString& text) {
  QString result = text;
  // The pair must go first: replacing lone CRs first would turn each CR LF into two line feeds and
  // leave an empty line between.
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

// The font of a fresh picture canvas, used for button captions.
QFont CanvasFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

// ---- Kinds ----------------------------------------------------------------------

std::string_view ItemKindName(TItemKind kind) {
  // Every enumerator has a case; a value outside the enumeration gives an empty view.
  switch (kind) {
    case TItemKind::Label: return "LABEL";
    case TItemKind::Button: return "BUTTON";
    case TItemKind::Midi: return "MIDI";
    case TItemKind::Sound: return "SOUND";
    case TItemKind::MCI: return "MCI";
  }
  return {};
}

std::optional<TItemKind> ItemKindFromName(std::string_view name) {
  // Tries each kind in turn with an exact byte comparison, so "label" gives none.
  for (TItemKind kind : {TItemKind::Label, TItemKind::Button, TItemKind::Midi, TItemKind::Sound,
                         TItemKind::MCI}) {
    if (ItemKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::string_view ItemNamePrefix(TItemKind kind) {
  switch (kind) {
    case TItemKind::Label: return "Cimke";
    case TItemKind::Button: return "Gomb";
    case TItemKind::Midi: return "Midi";
    case TItemKind::Sound: return "Hang";
    case TItemKind::MCI: return "Mci";
  }
  return {};
}

// Null only for a value outside the enumeration.
std::unique_ptr<TLogoItem> CreateItem(TItemKind kind, TItemHost* owner) {
  switch (kind) {
    case TItemKind::Label: return std::make_unique<TLabelItem>(owner);
    case TItemKind::Button: return std::make_unique<TButtonItem>(owner);
    case TItemKind::Midi: return std::make_unique<TMidiItem>(owner);
    case TItemKind::Sound: return std::make_unique<TSoundItem>(owner);
    case TItemKind::MCI: return std::make_unique<TMCIItem>(owner);
  }
  return nullptr;
}

const QImage& BuiltInMidiPicture() {
  // Built on the first call and kept for the program's life; the constructors below assign it to
  // their Picture.
  static const QImage picture = IconFromRows(kMidiRows);
  return picture;
}

const QImage& BuiltInSoundPicture() {
  static const QImage picture = IconFromRows(kSoundRows);
  return picture;
}

const QImage& BuiltInMciPicture() {
  static const QImage picture = IconFromRows(kMciRows);
  return picture;
}

// ---- TLogoItem ----------------------------------------------------------------------

TLogoItem::~TLogoItem() = default;

// The base has no record; each kind has its own (world/Project.cpp).
void TLogoItem::SaveToStream(TaggedStream& /*stream*/) {}

void TLogoItem::LoadFromStream(TaggedStream& /*stream*/) {}

void TLogoItem::Assign(const TLogoItem& source) {
  // Self-assignment returns at once; Picture and Owner of the target stay as they were.
  if (&source == this) return;
  X = source.X;
  Y = source.Y;
  Width = source.Width;
  Height = source.Height;
  Name = source.Name;
  Visible = source.Visible;
  Locked = source.Locked;
}

void TLogoItem::MoveTo(int32_t x, int32_t y) {
  X = x;
  Y = y;
  // Without an owner the position is kept unclamped. The half sizes use integer division: a page
  // width of 401 gives 200, so X runs from -200 to 200 - Width.
  if (!Owner) return;
  X = ClampAxis(X, Width, Owner->PageWidth / 2);
  Y = ClampAxis(Y, Height, Owner->PageHeight / 2);
}

// ---- Label --------------------------------------------------------------------------

TItemFont::TItemFont() : Font(QStringLiteral("Arial")), Color(platform::clBlack) { Font.setPointSize(8); }

TLabelItem::TLabelItem(TItemHost* owner) : TLogoItem(owner) {
  Width = 60;
  Height = 10;
}

void TLabelItem::Assign(const TLogoItem& source) {
  TLogoItem::Assign(source);
  // The kind's fields come only from another label; from any other kind only the base fields
  // arrive.
  if (const auto* label = dynamic_cast<const TLabelItem*>(&source); label && label != this) {
    Alignment = label->Alignment;
    Text = label->Text;
    Font = label->Font;
  }
}

void TLabelItem::Refresh() {
  const QFont font = RenderFont(Font.Font);
  const QFontMetrics metrics(font);
  // The alpha byte is forced to 255, so the ink is opaque whatever WinColorToPixel leaves in it.
  const QRgb ink = WinColorToPixel(Font.Color) | 0xFF000000u;
  // Only a CR makes the text several lines; a text with line feeds alone takes the one-line path.
  const bool severalLines = Text.find('\r') != std::string::npos;
  const QString text = severalLines ? WithLineFeeds(platform::FromCp1250(Text))
                                    : platform::FromCp1250(Text);
  QRect extent;
  int flags = 0;
  if (severalLines) {
    switch (Alignment) {
      case 1: flags = Qt::AlignRight; break;
      case 2: flags = Qt::AlignHCenter; break;
      default: flags = Qt::AlignLeft; break;
    }
    flags |= Qt::AlignTop | Qt::TextExpandTabs;
    // Measuring from an empty rectangle with the same flags gives the extent the aligned,
    // tab-expanded lines need, which the drawing below then fills.
    extent = metrics.boundingRect(QRect(0, 0, 0, 0), flags, text);
  } else {
    extent = QRect(0, 0, metrics.horizontalAdvance(text), metrics.height());
  }
  // The extent is cut to kMaxItemSide and Width and Height take the cut size; an empty text gives
  // 0 x 0 and a null picture.
  const int w = PictureSide(extent.width());
  const int h = PictureSide(extent.height());
  Width = w;
  Height = h;
  if (w == 0 || h == 0) {
    Picture = QImage();
    return;
  }

  if (!severalLines) {
    Picture = QImage(w, h, QImage::Format_ARGB32);
    // A fully transparent start: only the antialiased ink, with its own alpha, is drawn, its
    // baseline at the ascent.
    Picture.fill(0u);
    QPainter painter(&Picture);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(ink));
    painter.drawText(QPointF(0, metrics.ascent()), text);
    return;
  }

  // White on black: each pixel's blue value is the text's coverage there.
  QImage coverage(w, h, QImage::Format_RGB32);
  // Opaque black, so any pixel the white text does not touch reads as 0 below.
  coverage.fill(0xFF000000u);
  {
    QPainter painter(&coverage);
    painter.setFont(font);
    painter.setPen(QColor(Qt::white));
    painter.drawText(QRect(0, 0, w, h), flags, text);
  }
  Picture = QImage(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(Picture.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // The canvas alpha is masked off. Black stays fully transparent; any other pixel becomes the
      // ink colour with its blue as alpha, so a coverage of 0x80 gives alpha 128.
      const QRgb c = src[x] & 0x00FFFFFFu;
      dst[x] = c == 0 ? 0u : ((ink & 0x00FFFFFFu) | (static_cast<QRgb>(qBlue(c)) << 24));
    }
  }
}

// ---- Button -----------------------------------------------------------------------------

TButtonItem::TButtonItem(TItemHost* owner) : TLogoItem(owner) {
  Width = 60;
  Height = 30;
  // A new button has its picture at once, drawn from the creation values.
  RenderButton();
}

void TButtonItem::Assign(const TLogoItem& source) {
  TLogoItem::Assign(source);
  if (const auto* button = dynamic_cast<const TButtonItem*>(&source); button && button != this) {
    Pressed = button->Pressed;
    Caption = button->Caption;
    Procedure = button->Procedure;
    Glyph = button->Glyph;
  }
}

void TButtonItem::RenderButton() {
  // The sides come from Width and Height cut to range; a zero side leaves a null picture.
  const int w = PictureSide(Width);
  const int h = PictureSide(Height);
  if (w == 0 || h == 0) {
    Picture = QImage();
    return;
  }
  constexpr QRgb kWhite = 0xFFFFFFFFu;
  constexpr QRgb kShadow = 0xFF7F7F7Fu;
  // A pressed button draws its glyph and caption one pixel right and down.
  const int shift = Pressed ? 1 : 0;
  Picture = QImage(w, h, QImage::Format_ARGB32);
  Picture.fill(0xFFC0C0C0u);
  if (!Glyph.isNull()) {
    QPainter painter(&Picture);
    // Converting to RGB32 drops the glyph's alpha, so it covers the face fully, stretched to w x
    // h; when pressed its last row and column fall outside the picture.
    painter.drawImage(QRect(shift, shift, w, h), Glyph.convertToFormat(QImage::Format_RGB32));
  }
  auto column = [&](int x, QRgb c) {
    for (int y = 0; y < h; ++y) Picture.setPixel(x, y, c);
  };
  auto row = [&](int y, QRgb c) {
    for (int x = 0; x < w; ++x) Picture.setPixel(x, y, c);
  };
  // Pressed: shadow on the top and left edges only. Raised: white top and left, shadow bottom and
  // right. The edges go after the glyph, so they lie over it, and before the caption.
  if (Pressed) {
    column(0, kShadow);
    row(0, kShadow);
  } else {
    column(0, kWhite);
    row(0, kWhite);
    row(h - 1, kShadow);
    column(w - 1, kShadow);
  }
  if (!Caption.empty()) {
    QPainter painter(&Picture);
    painter.setFont(CanvasFont());
    painter.setPen(QColor(Qt::black));
    painter.drawText(QRect(shift, shift, w, h), Qt::AlignCenter | Qt::TextSingleLine,
                     platform::FromCp1250(Caption));
  }
  // Every alpha byte is forced to 255, so the picture is opaque whatever the drawing left.
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(Picture.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] |= 0xFF000000u;
  }
}

// ---- Melody -------------------------------------------------------------------------------

TMidiItem::TMidiItem(TItemHost* owner) : TLogoItem(owner) {
  Width = 30;
  Height = 30;
  Picture = BuiltInMidiPicture();
}

void TMidiItem::Assign(const TLogoItem& source) {
  TLogoItem::Assign(source);
  if (const auto* midi = dynamic_cast<const TMidiItem*>(&source); midi && midi != this) {
    Song = midi->Song;
    Instrument = midi->Instrument;
    Channel = midi->Channel;
  }
}

void TMidiItem::Play() {
  // Only the beep; the song itself plays through PlayMelody.
  if (Owner && Owner->Beep) Owner->Beep();
}

void TMidiItem::Stop() {
  // Nothing without an owner or without a driver.
  if (TMidiOut* midi = Owner ? Owner->Midi : nullptr) Quietly([&] { midi->Stop(); });
}

void TMidiItem::PlayMelody() {
  TMidiOut* midi = Owner ? Owner->Midi : nullptr;
  if (!midi) return;
  Quietly([&] {
    // The old tune is stopped and pending messages run before the channel changes and the new song
    // starts; a throw at any step skips the steps after it.
    midi->Stop();
    midi->ProcessPending();
    midi->SetChannel(Channel);
    midi->PlaySong(Song, Instrument);
  });
}

// ---- Sound and media ------------------------------------------------------------------------

void TPlayerItem::Assign(const TLogoItem& source) {
  TLogoItem::Assign(source);
  // FileName is copied only between objects of the same kind, so a sound's file never passes to a
  // media object; Player is not copied.
  if (const auto* item = dynamic_cast<const TPlayerItem*>(&source);
      item && item != this && item->Kind() == Kind()) {
    FileName = item->FileName;
  }
}

void TPlayerItem::Play() {
  if (FileName.empty() || !Player) return;
  // Names from projects made elsewhere may differ from the disk in letter case.
  const std::optional<std::string> found = platform::FindFileNoCase(FileName);
  if (!found) return;
  std::error_code error;
  // The found name must be a regular file; a directory, or a failing check reported through error
  // instead of an exception, ends here.
  if (!std::filesystem::is_regular_file(platform::ToFileSystemPath(*found), error)) return;
  TMediaPlayer& player = *Player;
  Quietly([&] {
    // A player already set to the found file is not closed, only opened and played again. A
    // throwing Close is swallowed on its own, so SetFileName still runs.
    if (player.FileName() != *found) {
      Quietly([&] { player.Close(); });
      player.SetFileName(*found);
    }
    player.Open();
    player.Play();
  });
}

TSoundItem::TSoundItem(TItemHost* owner) : TPlayerItem(owner) {
  Width = 30;
  Height = 30;
  Picture = BuiltInSoundPicture();
}

void TSoundItem::Stop() {
  if (Player) Quietly([&] { Player->Stop(); });
}

TMCIItem::TMCIItem(TItemHost* owner) : TPlayerItem(owner) {
  Width = 30;
  Height = 30;
  Picture = BuiltInMciPicture();
}

// Unlike a sound, a media object's Stop closes its player; Play opens it again each time.
void TMCIItem::Stop() {
  if (Player) Quietly([&] { Player->Close(); });
}

}  // namespace vidoka::world
