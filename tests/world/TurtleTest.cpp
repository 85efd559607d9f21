// The turtle model: names, numbers, layers, picking, stamping and copying.
#include <QTemporaryDir>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "platform/qt/BmpFile.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"

namespace vidoka::world::test {
namespace {

TEST_F(WorldTest, StartsWithOneTurtleAtTheCentreAboveTheFixedLayers) {
  EXPECT_EQ(turtles.PageWidth, 600);
  EXPECT_EQ(turtles.PageHeight, 350);
  EXPECT_EQ(turtles.OriginX, 300);
  EXPECT_EQ(turtles.OriginY, 175);
  ASSERT_EQ(turtles.View.LayerCount(), 4);
  EXPECT_EQ(turtles.View.LayerAt(0)->Name, "DrawLayer");
  EXPECT_EQ(turtles.View.LayerAt(1)->Name, "TempLayer");
  EXPECT_EQ(turtles.View.LayerAt(2)->Name, "SelectLayer");
  EXPECT_EQ(turtles.View.LayerAt(3)->Name, "Teki1");
  EXPECT_TRUE(turtles.SelectLayer()->Bitmap.isNull());
  EXPECT_EQ(turtles.DrawLayer()->Bitmap.size(), QSize(600, 350));
  EXPECT_EQ(first->Number, 1);
  EXPECT_FALSE(first->PenDown);
  EXPECT_EQ(first->Width, 20);
  EXPECT_EQ(first->Costume->Picture.size(), QSize(25, 25));
  // The corner colour of the built-in picture is transparent.
  EXPECT_EQ(qAlpha(first->Costume->Picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(first->Costume->Picture.pixel(12, 12)), 255);
  EXPECT_EQ(turtles.LayerIndex("teki1"), -1);  // layer names are case-sensitive
}

TEST_F(WorldTest, NamesAndNumbers) {
  TTurtle* second = turtles.NewTurtle("", 10, 20, 0);
  EXPECT_EQ(second->Name, "Teki2");
  EXPECT_EQ(second->Number, 2);

  // The name of an existing turtle, in any letter case, reuses it.
  TTurtle* again = turtles.NewTurtle("TEKI2", 30, 40, 90.4);
  EXPECT_EQ(again, second);
  EXPECT_EQ(turtles.Count(), 2);
  EXPECT_EQ(second->Name, "TEKI2");
  EXPECT_DOUBLE_EQ(second->HomeX, 30.0);
  EXPECT_EQ(second->Heading, 90);
  // ... and its layer follows the new spelling.
  ASSERT_NE(turtles.FindLayer("TEKI2"), nullptr);
  EXPECT_DOUBLE_EQ(turtles.FindLayer("TEKI2")->X, 330.0);

  // The fixed layers' names are never taken.
  for (const char* reserved : {"drawlayer", "DrawLayer", "TEMPLAYER", "SelectLayer"}) {
    SCOPED_TRACE(reserved);
    TTurtle* t = turtles.NewTurtle(reserved, 0, 0, 0);
    EXPECT_EQ(t->Name.rfind("Teki", 0), 0u);
  }
  EXPECT_EQ(turtles.View.LayerIndex("DrawLayer"), 0);

  // Deleting Teki1 frees its name and number for the next unnamed turtle.
  TTurtle* victim = turtles.TurtleByName("teki1");
  turtles.DeleteTurtle(victim);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(turtles.FindLayer("Teki1"), nullptr);
  TTurtle* fresh = turtles.NewTurtle("", 0, 0, 0);
  EXPECT_EQ(fresh->Name, "Teki1");
  EXPECT_EQ(fresh->Number, 1);
  EXPECT_EQ(turtles.View.LayerAt(turtles.View.LayerCount() - 1)->Name, "Teki1");

  EXPECT_EQ(turtles.TurtleByIndex(99), turtles.List.front().get());
  EXPECT_EQ(turtles.TurtleByIndex(-1), turtles.List.front().get());
  EXPECT_TRUE(turtles.EraseTurtle("TEKI2"));
  EXPECT_FALSE(turtles.EraseTurtle("TEKI2"));
  turtles.DeleteAllTurtles();
  EXPECT_EQ(turtles.TurtleByIndex(0), nullptr);
  EXPECT_EQ(turtles.View.LayerCount(), 3);
}

TEST_F(WorldTest, AddressingFollowsActiveFlagsAndTheFilter) {
  TTurtle* second = turtles.NewTurtle("B", 5, 6, 0);
  engine::TTurtleState state;
  ASSERT_TRUE(turtles.FirstAddressed(0, state));
  EXPECT_EQ(state.X, 0.0);
  ASSERT_TRUE(turtles.FirstAddressed(second->Number, state));
  EXPECT_EQ(state.X, 5.0);
  EXPECT_TRUE(turtles.SetActiveByName("teki1", false));
  EXPECT_FALSE(turtles.SetActiveByName("nobody", false));
  ASSERT_TRUE(turtles.FirstAddressed(0, state));
  EXPECT_EQ(state.X, 5.0);
  EXPECT_FALSE(turtles.FirstAddressed(first->Number, state));
  turtles.SetAllActive(false);
  EXPECT_FALSE(turtles.FirstAddressed(0, state));
  turtles.ActivateNumber(1);
  EXPECT_TRUE(first->Active);
  EXPECT_FALSE(second->Active);
}

TEST_F(WorldTest, HitTestSeesOnlyOpaquePixelsOfShownTurtles) {
  // The built-in picture's centre (12.5, 12.5) lies on the turtle's page
  // point (300, 175), so page pixel (300, 175) shows picture pixel (13, 13);
  // the corner pixel is transparent.
  EXPECT_EQ(turtles.HitTest(0, 0), 1);
  EXPECT_EQ(turtles.HitTest(-12, 12), 0);  // picture pixel (0, 0)
  EXPECT_EQ(turtles.HitTest(40, 0), 0);

  // The picture turns with the heading: the head (top rows) points right.
  turtles.SetHeadingOf(90, 0);
  const QImage& picture = first->Costume->Picture;
  int hits = 0;
  for (int v = 0; v < 25; ++v) {
    for (int u = 0; u < 25; ++u) {
      // Turned clockwise by 90 degrees, picture pixel (u, v) shows at page
      // pixel (312 - v, 162 + u).
      const bool opaque = qAlpha(picture.pixel(u, v)) != 0;
      EXPECT_EQ(first->HitTest(312 - v, 162 + u), opaque) << u << "," << v;
      hits += opaque;
    }
  }
  EXPECT_GT(hits, 100);

  // Hidden turtles cannot be picked unless hidden turtles are shown.
  turtles.SetShown(false, 0);
  EXPECT_EQ(turtles.HitTest(0, 0), 0);
  turtles.ShowHidden = true;
  EXPECT_EQ(turtles.HitTest(0, 0), 1);

  // The turtle on top (the later one) wins.
  turtles.NewTurtle("", 3, 0, 0);
  EXPECT_EQ(turtles.HitTest(1, 0), 2);
}

TEST_F(WorldTest, HitTestFollowsTheZoom) {
  first->Costume->Zoom = 2.0;
  turtles.UpdateTurtleLayer(*first);
  // Zoomed twice, page pixel (279, 175) shows picture pixel
  // (12.5 + (279.5 - 300) / 2, 12.5 + 0.5 / 2) = (2.25, 12.75) -> (2, 12).
  const bool opaque = qAlpha(first->Costume->Picture.pixel(2, 12)) != 0;
  EXPECT_EQ(first->HitTest(300 - 21, 175), opaque);
  EXPECT_FALSE(first->HitTest(300 - 26, 175));
  EXPECT_TRUE(first->HitTest(300, 175));
}

TEST_F(WorldTest, StampDrawsTheTurtleExactlyAsShown) {
  for (int heading : {0, 90, 33, -135}) {
    SCOPED_TRACE(heading);
    turtles.ClearScreen();
    first->SetXY(17, -9);
    first->SetHeading(heading);
    first->Costume->Zoom = heading == 33 ? 1.5 : 1.0;
    turtles.UpdateTurtleLayer(*first);
    const QImage shown = turtles.ComposePage();

    turtles.Stamp(0);
    turtles.SetShown(false, 0);
    EXPECT_EQ(turtles.ComposePage(), shown);
    turtles.SetShown(true, 0);
  }
  // A hidden turtle leaves no stamp.
  turtles.ClearScreen();
  turtles.SetShown(false, 0);
  turtles.Stamp(0);
  EXPECT_TRUE(OpaquePixels(Drawing()).empty());
}

TEST_F(WorldTest, DuplicateAndRestoreKeepNamesAndNumbersUnique) {
  first->PenColor = 0x123456;
  first->PenWidth = 7;
  first->SetXY(10, 10);
  first->SetHeading(45);
  first->SetCommand("FD 10");
  TTurtle* copy = turtles.Duplicate(*first);
  EXPECT_EQ(copy->Name, "Teki2");
  EXPECT_EQ(copy->Number, 2);
  EXPECT_EQ(copy->PenColor, 0x123456u);
  EXPECT_EQ(copy->PenWidth, 7);
  EXPECT_EQ(copy->Heading, 45);
  EXPECT_EQ(copy->GetCommand(), "FD 10");
  EXPECT_DOUBLE_EQ(copy->X, 30.0);
  EXPECT_DOUBLE_EQ(copy->Y, -10.0);
  EXPECT_DOUBLE_EQ(turtles.FindLayer("Teki2")->X, 330.0);
  EXPECT_EQ(turtles.FindLayer("Teki1")->Angle, -45.0);

  // Cut Teki1 and undo: it comes back under its name and number.
  turtles.SaveDeleted(*first);
  TTurtle* victim = first;
  turtles.DeleteTurtle(victim);
  TTurtle* back = turtles.RestoreDeleted();
  EXPECT_EQ(back->Name, "Teki1");
  EXPECT_EQ(back->Number, 1);
  EXPECT_EQ(back->PenWidth, 7);
  ASSERT_NE(turtles.FindLayer("Teki1"), nullptr);
  EXPECT_EQ(turtles.FindLayer("Teki1")->Angle, -45.0);

  // If the name and number were taken meanwhile, the restored turtle keeps
  // fresh ones instead of doubling them.
  turtles.SaveDeleted(*back);
  turtles.DeleteTurtle(back);
  TTurtle* usurper = turtles.NewTurtle("", 0, 0, 0);
  ASSERT_EQ(usurper->Name, "Teki1");
  TTurtle* restored = turtles.RestoreDeleted();
  EXPECT_NE(restored->Number, usurper->Number);
  EXPECT_FALSE(restored->Name == "Teki1");
  EXPECT_NE(turtles.FindLayer(restored->Name), nullptr);
  EXPECT_NE(turtles.FindLayer("Teki1"), turtles.FindLayer(restored->Name));
}

// Layers are found by name and turtles by number through indexes; after
// every kind of change they must answer exactly as a search would.
TEST_F(WorldTest, LookupsByNameAndNumberAnswerAsASearchAfterEveryChange) {
  std::mt19937 random(20261213);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto anyTurtle = [&]() -> TTurtle* {
    return turtles.Count() == 0 ? nullptr : turtles.TurtleByIndex(pick(turtles.Count()));
  };
  const std::vector<std::string> spellings = {"Anna", "ANNA", "Bori", "bori", "Teki3", "TEKI3", "Cili"};
  for (int step = 0; step < 1500; ++step) {
    switch (pick(7)) {
      case 0: turtles.NewTurtle("", pick(100), pick(100), 0); break;
      // A name that exists in another spelling renames the turtle and its layer.
      case 1: turtles.NewTurtle(spellings[static_cast<std::size_t>(pick(7))], 0, 0, 0); break;
      case 2:
        if (TTurtle* t = anyTurtle(); t && turtles.Count() > 1) turtles.DeleteTurtle(t);
        break;
      case 3:
        if (TTurtle* t = anyTurtle()) turtles.Duplicate(*t);
        break;
      case 4:
        if (TTurtle* t = anyTurtle(); t && turtles.Count() > 1) {
          turtles.SaveDeleted(*t);
          turtles.DeleteTurtle(t);
          turtles.RestoreDeleted();
        }
        break;
      case 5:
        if (TTurtle* t = anyTurtle()) t->Active = !t->Active;
        break;
      default: turtles.ReleaseDeleted(); break;
    }
    SCOPED_TRACE(step);
    // Names: every layer's, and spellings that may have no layer.
    std::vector<std::string> names = spellings;
    for (int i = 0; i < turtles.View.LayerCount(); ++i) names.push_back(turtles.View.LayerAt(i)->Name);
    for (const std::string& name : names) {
      int expected = -1;
      for (int i = 0; i < turtles.View.LayerCount() && expected < 0; ++i) {
        if (turtles.View.LayerAt(i)->Name == name) expected = i;
      }
      ASSERT_EQ(turtles.LayerIndex(name), expected) << name;
    }
    // Numbers: each filter reaches exactly the turtles a search addresses.
    for (int32_t filter = 0; filter <= turtles.Count() + 1; ++filter) {
      std::vector<const TTurtle*> expected;
      for (const auto& t : turtles.List) {
        if (turtles.IsAddressed(*t, filter)) expected.push_back(t.get());
      }
      std::vector<const TTurtle*> reached;
      turtles.ForEachAddressed(filter, [&](TTurtle& t) { reached.push_back(&t); });
      ASSERT_EQ(reached, expected) << "filter " << filter;
      engine::TTurtleState state;
      ASSERT_EQ(turtles.FirstAddressed(filter, state), !expected.empty());
      if (!expected.empty()) {
        ASSERT_EQ(state.X, expected.front()->X);
      }
    }
  }
}

TEST_F(WorldTest, AssignFromATurtleWithoutCostumeDropsTheCostume) {
  TTurtle bare(&turtles);
  bare.Costume.reset();
  bare.Rotating = false;
  TTurtle* second = turtles.NewTurtle("", 0, 0, 0);
  second->Assign(bare);
  EXPECT_EQ(second->Costume, nullptr);
  EXPECT_FALSE(second->Rotating);
}

TEST_F(WorldTest, StartCommandPushesOneBaseFrame) {
  first->StartCommand();  // no text: nothing
  EXPECT_FALSE(first->Run->Running);
  first->SetCommand("FD 10 RT 90");
  first->Repeat = true;
  first->StartCommand();
  EXPECT_TRUE(first->Run->Running);
  EXPECT_TRUE(first->Run->Repeating);
  EXPECT_EQ(first->Run->Filter, first->Number);
  ASSERT_EQ(first->Run->Frames.size(), 1u);
  EXPECT_EQ(first->Run->Frames[0].EndPos, static_cast<int>(first->Run->Tokens.size()) - 1);
}

TEST_F(WorldTest, CostumeFromAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(30, 10, QImage::Format_ARGB32);
  picture.fill(qRgb(255, 0, 255));
  picture.setPixel(15, 5, qRgb(0, 0, 0));
  const QString file = dir.filePath("Ruha.bmp");
  ASSERT_TRUE(platform::WriteBmpFile(file, picture, 24));

  // A missing file changes only the file name.
  first->LoadCostume(dir.filePath("nincs.bmp"));
  EXPECT_EQ(first->Costume->FileName, platform::ToCp1250(dir.filePath("nincs.bmp")));
  EXPECT_EQ(first->Costume->Loaded, 0);
  EXPECT_EQ(first->Costume->Picture.size(), QSize(25, 25));

  first->SetHeading(30);
  first->LoadCostume(file);
  EXPECT_EQ(first->Costume->Loaded, 1);
  EXPECT_EQ(first->Width, 30);
  EXPECT_EQ(first->Height, 10);
  EXPECT_EQ(first->Costume->Angle, 30.0);
  EXPECT_EQ(qAlpha(first->Costume->Picture.pixel(0, 0)), 0);
  EXPECT_EQ(first->Costume->Picture.pixel(15, 5), 0xFF000000u);
  EXPECT_EQ(turtles.FindLayer("Teki1")->Bitmap.size(), QSize(30, 10));
  EXPECT_DOUBLE_EQ(turtles.FindLayer("Teki1")->CentreX, 15.0);
  // The thumbnail holds the picture shrunk to the 40-pixel box.
  EXPECT_EQ(first->Costume->Thumbnail.size(), QSize(40, 40));
}

// SETSHAPE reads the file once: the turtles that put it on share one
// picture (and its layer bitmaps show it), and a change to one turtle's
// picture copies it for that turtle only. Inactive turtles keep theirs.
TEST_F(WorldTest, TurtlesShareOneCostumePicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(30, 10, QImage::Format_ARGB32);
  picture.fill(qRgb(255, 0, 255));
  picture.setPixel(15, 5, qRgb(0, 0, 0));
  const QString file = dir.filePath("Ruha.bmp");
  ASSERT_TRUE(platform::WriteBmpFile(file, picture, 24));
  TTurtle* second = turtles.NewTurtle("", 0, 0, 0);
  TTurtle* idle = turtles.NewTurtle("", 0, 0, 0);
  idle->Active = false;

  ASSERT_TRUE(turtles.SetShape(platform::ToCp1250(file)));
  const QImage& shared = first->Costume->Picture;
  EXPECT_EQ(shared.size(), QSize(30, 10));
  EXPECT_EQ(second->Costume->Picture.constBits(), shared.constBits());
  EXPECT_EQ(turtles.FindLayer(second->Name)->Bitmap.constBits(), shared.constBits());
  EXPECT_EQ(second->Costume->Loaded, 1);
  EXPECT_EQ(second->Width, 30);
  EXPECT_EQ(idle->Costume->Picture.size(), QSize(25, 25));

  second->Costume->Picture.setPixel(0, 0, 0xFF00FF00u);
  EXPECT_NE(second->Costume->Picture.constBits(), first->Costume->Picture.constBits());
  EXPECT_EQ(qAlpha(first->Costume->Picture.pixel(0, 0)), 0);
}

// Costumes are held to the size of page objects: a picture wider or
// taller than that is not read (from its header), and the turtle keeps the
// picture it wears.
TEST_F(WorldTest, CostumesLargerThanAPageObjectAreNotRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* file;
    QSize size;
    bool read;
  };
  const Case cases[] = {
      {"Edge.bmp", {kMaxItemSide, 1}, true},
      {"Wide.bmp", {kMaxItemSide + 1, 1}, false},
      {"Tall.png", {1, kMaxItemSide + 1}, false},
      {"Tall.bmp", {1, kMaxItemSide + 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QImage picture(c.size, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    const QString file = dir.filePath(c.file);
    ASSERT_TRUE(picture.save(file));
    TTurtle* turtle = turtles.NewTurtle("", 0, 0, 0);  // wearing the built-in picture
    turtle->LoadCostume(file);
    EXPECT_EQ(turtle->Costume->Loaded, c.read ? 1 : 0);
    EXPECT_EQ(turtle->Costume->Picture.size(), c.read ? c.size : QSize(25, 25));
  }
}

TEST(Costume, MakeCornerTransparentKeysOnTheWholePixel) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x80FF0000u);
  image.setPixel(1, 0, 0xFFFF0000u);  // same colour, other alpha: not the key
  image.setPixel(2, 0, 0x80FF0000u);
  MakeCornerTransparent(image);
  EXPECT_EQ(image.pixel(0, 0), 0x00FF0000u);
  EXPECT_EQ(image.pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(2, 0), 0x00FF0000u);
}

TEST(Costume, FitThumbnailPlacesThePhase) {
  struct Case {
    QSize strip;
    int phases;
    QRect target;  // opaque area expected in the 40 x 40 box
  };
  const Case cases[] = {
      {{80, 40}, 1, QRect(0, 10, 40, 20)},   // wider: full width, centred
      {{30, 90}, 1, QRect(14, 0, 13, 40)},   // taller: width trunc(40/3) = 13, left round(13.5) = 14
      {{20, 10}, 1, QRect(10, 15, 20, 10)},  // smaller: centred at its size
      {{60, 10}, 3, QRect(10, 15, 20, 10)},  // the first of three phases
  };
  for (const Case& c : cases) {
    QImage strip(c.strip, QImage::Format_ARGB32);
    strip.fill(0xFF0000FFu);
    QImage box(40, 40, QImage::Format_ARGB32);
    FitThumbnail(strip, box, c.phases);
    QRect opaque;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (qAlpha(box.pixel(x, y)) != 0) opaque |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_EQ(opaque, c.target) << c.strip.width() << "x" << c.strip.height();
    EXPECT_EQ(box.pixel(0, 39), 0x00FFFFFFu);  // the cleared box
  }
}

}  // namespace
}  // namespace vidoka::world::test
