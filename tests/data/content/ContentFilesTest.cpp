// The shipped content as files: costumes in the format the costume reader
// expects, backgrounds the page can show, program files in code page 1250
// that the reader takes as written, projects that open with everything a
// class needs, and a staged tree that holds all of it.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QSet>
#include <QStringDecoder>

#include <cstring>
#include <set>

#include "ContentFixture.h"
#include "engine/Run.h"
#include "platform/core/Cp1250.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"
#include "world/Gallery.h"
#include "world/Project.h"
#include "world/Turtle.h"

namespace vidoka::content::test {
namespace {

std::string Bytes(const QByteArray& data) { return std::string(data.constData(), static_cast<std::size_t>(data.size())); }

// Keywords in the wrong language, or words nothing defines.
void ExpectNone(const QStringList& found, const char* where = "") {
  EXPECT_TRUE(found.isEmpty()) << where << " " << Listed(found);
}

int OpaqueCount(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
  }
  return count;
}

// ---- Costumes ---------------------------------------------------------------------------

// Costumes are 24-bit bitmaps whose corner is white, strips of square
// phases. Each phase holds a figure of a sensible size that nothing cuts off
// at its sides (a figure touching its side would run into the next phase).
TEST(Costumes, AreStripsOfSquarePhasesOnAWhiteCorner) {
  const QStringList files = FilesOf(QStringLiteral("Clothes"), QStringLiteral("*"));
  ASSERT_GE(files.size(), 12);
  int strips = 0;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(name.endsWith(QLatin1String(".bmp"))) << "the gallery lists *.bmp only";
    const QByteArray data = ReadBytes(kData + QStringLiteral("Clothes/") + name);
    ASSERT_GE(data.size(), 54);
    uint16_t bits = 0;
    std::memcpy(&bits, data.constData() + 28, 2);
    EXPECT_EQ(bits, 24) << "a costume is a 24-bit bitmap, as the Animator saves it";
    QString error;
    QImage picture = platform::ReadBmp(data, &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFFFFFFu) << "white corner";
    ASSERT_EQ(picture.width() % picture.height(), 0) << "square phases side by side";
    const int side = picture.height();
    const int phases = picture.width() / side;
    if (phases > 1) ++strips;
    world::MakeCornerTransparent(picture);
    for (int phase = 0; phase < phases; ++phase) {
      SCOPED_TRACE(phase);
      const QRect cell(phase * side, 0, side, side);
      const int opaque = OpaqueCount(picture, cell);
      EXPECT_GE(opaque, side * side / 6) << "too little to see";
      EXPECT_LE(opaque, side * side * 9 / 10) << "a box, not a figure";
      EXPECT_EQ(OpaqueCount(picture, QRect(cell.left(), 0, 1, side)), 0) << "cut off at the left";
      EXPECT_EQ(OpaqueCount(picture, QRect(cell.right(), 0, 1, side)), 0) << "cut off at the right";
    }
  }
  EXPECT_GE(strips, 3) << "some costumes are films of several phases";
}

// The gallery of the "Turtles" page reads every costume, with a thumbnail.
TEST(Costumes, FillTheGallery) {
  world::TClothesGallery gallery;
  gallery.ReloadGallery(kData + QStringLiteral("Clothes/"));
  ASSERT_EQ(gallery.Count(), FilesOf(QStringLiteral("Clothes"), QStringLiteral("*.bmp")).size());
  for (const auto& entry : gallery.Entries) {
    SCOPED_TRACE(entry->FileName);
    EXPECT_EQ(entry->Loaded, 1);
    EXPECT_GT(OpaqueCount(entry->Thumbnail, entry->Thumbnail.rect()), 100);
  }
}

// ---- Backgrounds --------------------------------------------------------------------------

// Page-sized JPEG pictures that LOADPIC finds by name (it tries .bmp, then
// .jpg) and the page draws filling the whole start-up page.
TEST(Backgrounds, FillTheStartUpPage) {
  const QStringList files = FilesOf(QStringLiteral("Background"), QStringLiteral("*"));
  ASSERT_GE(files.size(), 3);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(name.endsWith(QLatin1String(".jpg")));
    const QByteArray data = ReadBytes(kData + QStringLiteral("Background/") + name);
    ASSERT_TRUE(data.startsWith("\xFF\xD8\xFF")) << "a JPEG file";
    world::TTurtles turtles;
    QString error;
    ASSERT_TRUE(turtles.LoadBackground(kData + QStringLiteral("Background/") + name, &error)) << error.toStdString();
    EXPECT_EQ(turtles.BackPicture.size(), QSize(600, 350));
    // The picture covers the page: no white border around it.
    const QImage& page = turtles.View.Page;
    for (const QPoint& p : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 349), QPoint(599, 349), QPoint(300, 175)}) {
      EXPECT_EQ(page.pixel(p), turtles.BackPicture.pixel(p));
    }
  }
}

// ---- Program files --------------------------------------------------------------------------

// Every program file is in the table of samples, and every sample exists.
TEST(Programs, AreExactlyTheSamplesTested) {
  QStringList expected;
  for (const TSample& sample : Samples()) expected << QString::fromLatin1(sample.File);
  EXPECT_EQ(FilesOf(QStringLiteral("Logo"), QStringLiteral("*.LGO")), expected);
  std::set<TLanguage> languages;
  for (const TSample& sample : Samples()) languages.insert(sample.Language);
  EXPECT_EQ(languages.size(), 2u) << "samples in Hungarian and in English keywords";
}

// Code page 1250 with CR LF, as the reader needs it: a lone LF sticks to the
// next word, a tab in front of a keyword makes it an unknown word, and a
// UTF-8 file shows its accents as two wrong letters each.
TEST(Programs, AreCodePage1250WithCrLf) {
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.File);
    const QByteArray data = ReadBytes(kData + QStringLiteral("Logo/") + QLatin1String(sample.File));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_FALSE(data.contains('\t'));
    for (qsizetype i = 0; i < data.size(); ++i) {
      if (data[i] == '\n') {
        EXPECT_TRUE(i > 0 && data[i - 1] == '\r') << "a lone LF at byte " << i;
      } else if (data[i] == '\r') {
        EXPECT_TRUE(i + 1 < data.size() && data[i + 1] == '\n') << "a lone CR at byte " << i;
      }
    }
    EXPECT_TRUE(data.endsWith("\r\n"));
    EXPECT_FALSE(QString::fromStdString(platform::Cp1250ToUtf8(Bytes(data))).contains(QChar(0xFFFD)))
        << "a byte code page 1250 does not define";
    const bool ascii = std::all_of(data.begin(), data.end(), [](char c) { return (c & 0x80) == 0; });
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(data);
    EXPECT_TRUE(ascii || utf8.hasError()) << "UTF-8, not code page 1250";
    if (sample.Language == TLanguage::Hungarian) {
      EXPECT_FALSE(ascii) << "Hungarian text has accents";
    }
  }
}

// The reader finds what the header promises: every TO has its END, the
// procedures the pupil is told to type exist, and the header names them.
TEST(Programs, DefineTheProceduresTheirHeaderNames) {
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.File);
    const std::string text = Bytes(ReadBytes(kData + QStringLiteral("Logo/") + QLatin1String(sample.File)));
    engine::TRun store(nullptr, engine::mStore);
    store.SetText(text);
    int toLines = 0;
    for (const engine::TTokenRef token : store.Tokens) toLines += token.Code() == engine::cTo ? 1 : 0;
    EXPECT_EQ(static_cast<int>(store.Procs.size()), toLines) << "an END without its TO, or one too many";
    for (const engine::TProc& proc : store.Procs) EXPECT_FALSE(proc.Name.empty());
    // The header: the comment lines before the first procedure.
    const QString utf8 = platform::FromCp1250(text);
    const QString header = utf8.left(utf8.indexOf(sample.Language == TLanguage::Hungarian ? QStringLiteral("\r\nTANULD ")
                                                                                         : QStringLiteral("\r\nTO ")));
    for (const char* line : sample.Lines) {
      const QString command = QString::fromUtf8(line).section(QLatin1Char(' '), 0, 0);
      EXPECT_GE(store.FindProc(platform::ToCp1250(command)), 0) << line;
      EXPECT_TRUE(header.contains(command)) << line << " is not named in the header";
    }
  }
}

// A Hungarian sample says ELŐRE, an English one FD: every keyword in the
// spelling of the sample's language wherever the language has one.
TEST(Programs, UseTheKeywordsOfTheirLanguage) {
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.File);
    const std::string text = Bytes(ReadBytes(kData + QStringLiteral("Logo/") + QLatin1String(sample.File)));
    ExpectNone(ForeignKeywords(text, sample.Language));
  }
}

// ---- Projects -------------------------------------------------------------------------------

TEST(Projects, AreExactlyTheProjectsTested) {
  QStringList expected;
  for (const TProjectCase& project : Projects()) expected << QString::fromLatin1(project.File);
  EXPECT_EQ(FilesOf(QStringLiteral("Logo"), QStringLiteral("*.lgx")), expected);
}

// Lines of a melody object's song: "key_length", keys of the keyboard
// (38 .. 66) or -1 for a rest, the five lengths of the editor.
void ExpectPlayableSong(const std::string& song) {
  const QStringList lines = QString::fromStdString(song).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.back(), QString()) << "every line ends with CR LF";
  EXPECT_LE(lines.size() - 1, 65) << "the editor holds 65 notes";
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QStringList parts = lines[i].split(QLatin1Char('_'));
    ASSERT_EQ(parts.size(), 2) << lines[i].toStdString();
    const int key = parts[0].toInt();
    const int length = parts[1].toInt();
    EXPECT_TRUE(key == -1 || (key >= 38 && key <= 66)) << lines[i].toStdString();
    EXPECT_TRUE(QSet<int>({16, 32, 48, 64, 132}).contains(length)) << lines[i].toStdString();
  }
}

// Each project opens completely on its background, with turtles in
// shipped costumes that have programs of their own, buttons whose
// procedures the project defines, a label and a melody, all in the
// project's language and well inside the page.
TEST(Projects, OpenWithEverythingAClassNeeds) {
  for (const TProjectCase& project : Projects()) {
    SCOPED_TRACE(project.File);
    world::TTurtles turtles;
    world::TProjectLoad load;
    ASSERT_TRUE(world::OpenProject(turtles, kData + QStringLiteral("Logo/") + QLatin1String(project.File), load))
        << load.Error.toStdString();
    ASSERT_TRUE(load.HasProgram);
    const std::string& program = load.ProgramText;
    ExpectNone(ForeignKeywords(program, project.Language), "program");

    // The background is one of ours.
    bool shipped = false;
    for (const QString& name : FilesOf(QStringLiteral("Background"), QStringLiteral("*.jpg"))) {
      world::TTurtles reference;
      reference.LoadBackground(kData + QStringLiteral("Background/") + name);
      shipped = shipped || reference.BackPicture == turtles.BackPicture;
    }
    EXPECT_TRUE(shipped) << "the background is not a shipped one";

    int actors = 0;
    QStringList names;
    for (const auto& turtle : turtles.List) {
      names << platform::FromCp1250(turtle->Name).toUpper();
      if (!turtle->Costume || turtle->Costume->Loaded != 1) continue;
      SCOPED_TRACE(turtle->Name);
      // The costume it wears ships, and is the picture that file holds.
      const QString file = platform::FromCp1250(turtle->Costume->FileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
      ASSERT_TRUE(file.startsWith(QLatin1String("Clothes/"))) << file.toStdString();
      QImage shippedPicture = platform::ReadBmpFile(kData + file);
      world::MakeCornerTransparent(shippedPicture);
      EXPECT_TRUE(shippedPicture == turtle->Costume->Picture) << file.toStdString();
      const std::string command = turtle->GetCommand();
      if (command.empty()) continue;
      ++actors;
      ExpectNone(ForeignKeywords(command, project.Language));
      ExpectNone(UndefinedWords(command, program));
      EXPECT_FALSE(turtle->Repeat) << "RUN must come to an end";
    }
    EXPECT_GE(actors, 2) << "turtles in costumes with programs of their own";

    int buttons = 0, labels = 0, melodies = 0;
    const int hw = turtles.PageWidth / 2;
    const int hh = turtles.PageHeight / 2;
    for (const auto& item : turtles.Items) {
      // Room to spare, so that no machine's fonts push an object back
      // onto the page somewhere else.
      EXPECT_GE(item->X, -hw + 4);
      EXPECT_GE(item->Y, -hh + 4);
      EXPECT_LE(item->X + item->Width, hw);
      EXPECT_LE(item->Y + item->Height, hh - 4);
      if (const auto* button = dynamic_cast<const world::TButtonItem*>(item.get())) {
        ++buttons;
        SCOPED_TRACE(button->Caption);
        EXPECT_FALSE(button->Caption.empty());
        EXPECT_FALSE(button->Procedure.empty());
        ExpectNone(ForeignKeywords(button->Procedure, project.Language));
        ExpectNone(UndefinedWords(button->Procedure, program));
      } else if (const auto* label = dynamic_cast<const world::TLabelItem*>(item.get())) {
        ++labels;
        EXPECT_FALSE(label->Text.empty());
      } else if (const auto* melody = dynamic_cast<const world::TMidiItem*>(item.get())) {
        ++melodies;
        SCOPED_TRACE(melody->Name);
        ExpectPlayableSong(melody->Song);
      }
    }
    EXPECT_GE(buttons, 3);
    EXPECT_GE(labels, 1);
    EXPECT_GE(melodies, 1);
  }
}

// ---- The staged tree ---------------------------------------------------------------------------

// The runnable tree next to the executables holds every shipped file as it
// is in data/.
TEST(Staging, CopiesTheContent) {
  for (const QString& folder : {QStringLiteral("Clothes"), QStringLiteral("Background"), QStringLiteral("Logo")}) {
    const QStringList files = FilesOf(folder, QStringLiteral("*"));
    EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QString& name : files) {
      const QString relative = folder + QLatin1Char('/') + name;
      SCOPED_TRACE(relative.toStdString());
      EXPECT_TRUE(ReadBytes(kStage + relative) == ReadBytes(kData + relative));
    }
  }
}

}  // namespace
}  // namespace vidoka::content::test
