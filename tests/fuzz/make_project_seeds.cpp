// Writes the seed corpus of fuzz_project: small projects saved by our own
// writer on a 32 x 24 page, and a few damaged ones made from them (named
// broken_*). Usage: make_project_seeds FOLDER
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <memory>
#include <string>

#include "world/Project.h"

using namespace vidoka::world;

namespace {

// Colour channels come from x, y and the seed mod 256, and alpha is 0 where (x + y) % 3 == 0. With
// seed 1, pixel (0,0) is transparent and (1,0) is qRgba(51, 1, 1, 255).
QImage Tiny(int w, int h, int seed) {
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.setPixel(x, y,
                     qRgba((x * 50 + seed) % 256, (y * 70 + seed) % 256, seed % 256,
                           (x + y) % 3 == 0 ? 0 : 255));
    }
  }
  return image;
}

// Gives the turtle a 5 x 4 costume marked as loaded and sizes the turtle to match. It then hands
// the turtle to its owner's UpdateTurtleLayer, after all of these changes.
void SmallCostume(TTurtle& turtle, int seed) {
  turtle.Costume->Picture = Tiny(5, 4, seed);
  turtle.Costume->FileName = "figure" + std::to_string(seed) + ".bmp";
  turtle.Costume->Loaded = 1;
  turtle.Width = 5;
  turtle.Height = 4;
  turtle.Owner->UpdateTurtleLayer(turtle);
}

// Returns the saved bytes. On failure it prints the stream's error and ends the run with exit code
// 1.
QByteArray Saved(TTurtles& turtles, const std::string& program) {
  TaggedStream stream;
  if (!SaveProject(turtles, program, stream)) {
    std::fprintf(stderr, "cannot save: %s\n", stream.Error().toUtf8().constData());
    std::exit(1);
  }
  return stream.Data();
}

bool Write(const QDir& folder, const char* name, const QByteArray& bytes) {
  QFile file(folder.filePath(QString::fromLatin1(name)));
  // Truncate makes a rerun replace an older, longer seed. A failure is reported and returned, so
  // the other seeds are still written.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", name);
    return false;
  }
  return true;
}

QByteArray Le32(uint32_t v) {
  QByteArray b;
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_project_seeds FOLDER\n");
    return 2;
  }
  // Uses the offscreen platform when none is chosen, so the tool runs without a display. A
  // platform set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt sees only the program name, and the folder argument stays out of its parsing.
  // QGuiApplication keeps a reference to this count, so it must live as long as app.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) return 1;
  bool ok = true;

  {
    TTurtles turtles;
    turtles.SetPageSize(32, 24);
    SmallCostume(*turtles.NewTurtle("", 0, 0, 0), 1);
    ok &= Write(folder, "startup.lgx", Saved(turtles, ""));
  }

  QByteArray full;
  {
    TTurtles turtles;
    turtles.SetPageSize(32, 24);
    // Tiny leaves some pixels transparent. The loop ORs full alpha into every pixel, so the saved
    // background is opaque before it is redrawn.
    turtles.BackPicture = Tiny(8, 6, 40);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x)
        turtles.BackPicture.setPixel(x, y, turtles.BackPicture.pixel(x, y) | 0xFF000000u);
    }
    turtles.RedrawBackground();
    TTurtle* a = turtles.NewTurtle("", 0, 0, 0);
    SmallCostume(*a, 2);
    // Pen down, 8 steps forward, a 90 degree turn, then 6 more steps. This leaves a drawn path in
    // the saved project.
    turtles.SetPenDown(true, 0);
    turtles.SetPenColor(0x0000FF, 0);
    turtles.Forward(8, 0);
    turtles.Turn(90, 0);
    turtles.Forward(6, 0);
    a->SetCommand("REPEAT 4 [FD 5 RT 90]");
    a->Repeat = true;
    // The turtle is off the origin at (-7, 5), heading -45, and its name holds the single byte
    // 0xC1.
    TTurtle* b = turtles.NewTurtle("\xC1gnes", -7, 5, -45);  // "Ágnes"
    SmallCostume(*b, 3);
    // 1.5625 is 25/16, which a double holds exactly.
    b->Costume->Zoom = 1.5625;
    b->Visible = false;
    b->Active = false;
    b->Speed = 50;
    b->PenMode = 2;
    b->SetRotating(false);
    // One item of each kind follows: label, button, MIDI, sound and MCI.
    auto label = std::make_unique<TLabelItem>();
    label->Text = "a\r\nb";
    label->Alignment = 2;
    label->Font.Font.setPointSize(5);
    label->Refresh();
    turtles.AddItem(std::move(label));
    auto button = std::make_unique<TButtonItem>();
    button->Caption = "Go";
    button->Procedure = "FD 1";
    button->Width = 10;
    button->Height = 6;
    button->Glyph = Tiny(3, 3, 9);
    button->Locked = true;
    button->RenderButton();
    turtles.AddItem(std::move(button));
    auto midi = std::make_unique<TMidiItem>();
    midi->Song = "C4_4\r\n";
    midi->Instrument = 3;
    midi->Channel = 2;
    turtles.AddItem(std::move(midi));
    auto sound = std::make_unique<TSoundItem>();
    sound->FileName = "a.wav";
    turtles.AddItem(std::move(sound));
    auto mci = std::make_unique<TMCIItem>();
    mci->Name = "Film";
    mci->FileName = "a.avi";
    mci->Visible = false;
    turtles.AddItem(std::move(mci));
    // The full project is kept for the damaged copies below.
    full = Saved(turtles, "TO SQ :N\r\nREPEAT 4 [FD :N RT 90]\r\nEND\r\n");
    ok &= Write(folder, "full.lgx", full);
  }

  {
    TTurtles turtles;
    turtles.SetPageSize(32, 24);
    // Three rounds: label font sizes 4, 5 and 6 with only the middle one bold, and button widths
    // 4, 5 and 6.
    for (int i = 0; i < 3; ++i) {
      auto label = std::make_unique<TLabelItem>();
      label->Text = "x";
      label->Font.Font.setPointSize(4 + i);
      label->Font.Font.setBold(i == 1);
      label->Refresh();
      turtles.AddItem(std::move(label));
      auto button = std::make_unique<TButtonItem>();
      button->Width = 4 + i;
      button->Height = 3;
      button->RenderButton();
      turtles.AddItem(std::move(button));
    }
    turtles.AddItem(std::make_unique<TLabelItem>());  // no text: its kind alone
    ok &= Write(folder, "objects.lgx", Saved(turtles, "PRINT 1"));
  }

  // Damaged files.
  ok &= Write(folder, "broken_header_only.lgx", full.left(kProjectHeaderSize));
  // Cuts 40 bytes past the first "!TEKI", inside the first turtle section.
  ok &= Write(folder, "broken_cut_turtle.lgx", full.left(full.indexOf("!TEKI") + 40));
  ok &= Write(folder, "broken_cut_objects.lgx", full.left(full.indexOf("!OBJS") + 60));
  {
    QByteArray b = full;
    // 14 bytes past the tag means five tag letters, four bytes, then a five-letter field tag. In
    // the layout the costume case below builds, the four replaced bytes are that first field's
    // length, now 0x7FFFFFFF.
    b.replace(b.indexOf("!DRAW") + 14, 4, Le32(0x7FFFFFFF));
    ok &= Write(folder, "broken_length_prefix.lgx", b);
  }
  {
    QByteArray b = full;
    const qsizetype objs = b.indexOf("!OBJS");
    // Inserts a second objects section before the real one. Its six-byte kind text is "SPRITE".
    b.insert(objs, QByteArray("!OBJS\0\0\0\0", 9) + Le32(6) + "SPRITE");
    ok &= Write(folder, "broken_unknown_kind.lgx", b);
  }
  {
    // Fields and a section a later version might write: skipped.
    QByteArray b = full;
    const QByteArray extra = QByteArray(".XTRA") + Le32(3) + "abc";
    // The second indexOf argument finds the first .NAME after "!TEKI" and the first .POSX after
    // "!OBJS". Each gets a field of three bytes.
    b.insert(b.indexOf(".NAME", b.indexOf("!TEKI")), extra);
    b.insert(b.indexOf(".POSX", b.indexOf("!OBJS")), extra);
    b.insert(b.indexOf("!PROG"), QByteArray("!NEWS\0\0\0\0", 9) + extra);
    ok &= Write(folder, "broken_unknown_fields.lgx", b);
  }
  {
    // A 4000 x 4000 run-length costume in 60 bytes.
    QByteArray bmp = QByteArray("BM") + Le32(60) + Le32(0) + Le32(58) + Le32(40) + Le32(4000) +
                     Le32(4000) + QByteArray("\x01\x00\x08\x00", 4) + Le32(1) + Le32(2) + Le32(0) +
                     Le32(0) + Le32(1) + Le32(0) + Le32(0) + QByteArray("\x00\x01", 2);
    // The turtle section's .CLOT field carries a BMP of 60 bytes. The 14-byte file header, 40-byte
    // info header and one 4-byte palette entry give the data offset 58. Then come two RLE8 bytes,
    // 0 and 1, which end the bitmap. Yet 4000 x 4000 at 8 bits describes 16,000,000 pixels.
    QByteArray b = full.left(kProjectHeaderSize) + QByteArray("!TEKI\0\0\0\0.CLOT", 14) + Le32(0) +
                   Le32(1) + QByteArray(1, '\0') + Le32(static_cast<uint32_t>(bmp.size())) + bmp;
    ok &= Write(folder, "broken_rle_costume.lgx", b);
  }
  return ok ? 0 : 1;
}
