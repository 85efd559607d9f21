// What the turtle commands do to the turtles and the page: motion with the
// wrapping page, the pens, stamps, dots, fills, labels.
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/qt/Cp1250Qt.h"
#include "world/PenStroke.h"
#include "world/Turtle.h"

namespace vidoka::world {

namespace {

constexpr double kPi = 3.1415926535897932385;

// Coordinates far outside any page are pinned before rounding, so that the
// integer page points stay defined.
int RoundCoord(double v) { return static_cast<int>(std::lrint(std::clamp(v, -1.0e9, 1.0e9))); }

// Walks up to this many steps go step by step; longer ones with the pen up
// jump once they are on the page.
constexpr int64_t kLongestExactWalk = 65536;

// A coordinate wrapped as a walk from the page wraps it: moving forwards
// (step > 0) the page coordinate v + origin ends in 0 .. side - 0 (reaching
// the side wraps to 0), moving backwards in 0 + 0 .. side (reaching 0 wraps
// to the side).
double WrapInto(double v, double step, int32_t origin, int32_t side) {
  double t = v + origin;
  if (step > 0 && (t >= side || t < 0)) {
    t = std::fmod(t, static_cast<double>(side));
    if (t < 0) t += side;
  } else if (step < 0 && (t > side || t <= 0)) {
    t = std::fmod(t, static_cast<double>(side));
    if (t <= 0) t += side;
  }
  return t - origin;
}

QRect StrokeBounds(int x0, int y0, int x1, int y1, int width) {
  const int reach = TipSide(pkRoundPen, width);
  return QRect(QPoint(std::min(x0, x1) - reach, std::min(y0, y1) - reach),
               QPoint(std::max(x0, x1) + reach, std::max(y0, y1) + reach));
}

// The font of the page canvas, used by LABEL.
QFont PageFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

void TTurtles::StrokeTo(TTurtle& turtle, int x0, int y0, int x1, int y1, QRect* dirty) {
  TLayer* layer = DrawLayer();
  if (!layer) return;
  switch (turtle.PenMode) {
    case pmErase:
      DrawPenLine(layer->Bitmap, x0, y0, x1, y1, pkRoundPen, turtle.PenWidth, 0, TStrokeMode::Erase);
      break;
    case pmReverse:
      // Collected in the scratch bitmap and applied once the walk is done,
      // so that overlapping parts of one walk reverse only once.
      DrawPenLine(scratch_, x0, y0, x1, y1, pkRoundPen, turtle.PenWidth, 0xFFFFFFFFu,
                  TStrokeMode::Paint);
      *dirty |= StrokeBounds(x0, y0, x1, y1, turtle.PenWidth) & scratch_.rect();
      break;
    default:
      DrawPenLine(layer->Bitmap, x0, y0, x1, y1, pkRoundPen, turtle.PenWidth,
                  WinColorToPixel(turtle.PenColor), TStrokeMode::Paint);
      break;
  }
}

void TTurtles::MoveTurtle(TTurtle& turtle, int32_t n) {
  const double h = turtle.Heading * kPi / 180.0;
  const double dx = n * std::sin(h);
  const double dy = n * std::cos(h);
  const double steps = std::nearbyint(std::sqrt(dx * dx + dy * dy));
  if (steps < 1.0) return;
  const double sx = dx / steps;
  const double sy = dy / steps;
  const bool draw = turtle.PenDown;
  TLayer* layer = DrawLayer();
  const bool reverse = draw && turtle.PenMode == pmReverse && layer;
  if (reverse && scratch_.size() != layer->Bitmap.size()) {
    scratch_ = QImage(layer->Bitmap.size(), QImage::Format_ARGB32);
    scratch_.fill(0xFF000000u);
  }
  QRect dirty;
  // A very long move goes round the page again and again and mostly draws
  // strokes it has drawn already; every pen mode gives the same pixels when
  // a stroke is drawn again, so repeats are skipped.
  std::set<std::array<int, 4>> drawn;
  int strokes = 0;
  auto stroke = [&](int x0, int y0, int x1, int y1) {
    if (++strokes > 16 && !drawn.insert({x0, y0, x1, y1}).second) return;
    StrokeTo(turtle, x0, y0, x1, y1, &dirty);
  };

  double x = turtle.X;
  double y = turtle.Y;
  int startX = RoundCoord(x) + OriginX;
  int startY = OriginY - RoundCoord(y);
  int px = startX;
  int py = startY;
  const auto count = static_cast<int64_t>(steps);
  for (int64_t i = 0; i < count; ++i) {
    // With the pen up a very long walk only goes round the page: once it is
    // on the page, the rest is one jump, wrapped into the page. Shorter
    // walks keep their exact step-by-step arithmetic.
    if (!draw && count - i > kLongestExactWalk && x + OriginX > 0 && x + OriginX < PageWidth &&
        y + OriginY > 0 && y + OriginY < PageHeight) {
      const double rest = static_cast<double>(count - i);
      x = WrapInto(x + rest * sx, sx, OriginX, PageWidth);
      y = WrapInto(y + rest * sy, sy, OriginY, PageHeight);
      break;
    }
    x += sx;
    y += sy;
    const bool wrapX = x + OriginX >= PageWidth || x + OriginX <= 0;
    const bool wrapY = y + OriginY >= PageHeight || y + OriginY <= 0;
    if (!wrapX && !wrapY) continue;
    // The page point reached before wrapping ends the stroke.
    px = RoundCoord(x) + OriginX;
    py = OriginY - RoundCoord(y);
    if (x + OriginX >= PageWidth) {
      x -= PageWidth;
    } else if (x + OriginX <= 0) {
      x += PageWidth;
    }
    if (y + OriginY >= PageHeight) {
      y -= PageHeight;
    } else if (y + OriginY <= 0) {
      y += PageHeight;
    }
    if (draw) stroke(startX, startY, px, py);
    startX = px = RoundCoord(x) + OriginX;
    startY = py = OriginY - RoundCoord(y);
  }
  // The last page point (after a wrap on the last step, the new start).
  px = RoundCoord(x) + OriginX;
  py = OriginY - RoundCoord(y);
  if (draw) stroke(startX, startY, px, py);

  if (reverse && !dirty.isEmpty()) {
    for (int ry = dirty.top(); ry <= dirty.bottom(); ++ry) {
      auto* dst = reinterpret_cast<QRgb*>(layer->Bitmap.scanLine(ry));
      auto* mask = reinterpret_cast<QRgb*>(scratch_.scanLine(ry));
      for (int rx = dirty.left(); rx <= dirty.right(); ++rx) {
        dst[rx] ^= mask[rx] & 0x00FFFFFFu;
        mask[rx] = 0xFF000000u;
      }
    }
  }
  turtle.SetX(x);
  turtle.SetY(y);
}

void TTurtles::Forward(int32_t n, int32_t filter) {
  if (n == 0) return;
  ForEachAddressed(filter, [&](TTurtle& t) { MoveTurtle(t, n); });
  Modified = true;
}

void TTurtles::Turn(int32_t degrees, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.SetHeading(NormalHeading(int64_t{t.Heading} + degrees)); });
  Modified = true;
}

void TTurtles::SetHeadingOf(int32_t degrees, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.SetHeading(NormalHeading(degrees)); });
}

void TTurtles::SetXOf(int32_t x, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.SetX(x); });
  Modified = true;
}

void TTurtles::SetYOf(int32_t y, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.SetY(y); });
  Modified = true;
}

void TTurtles::SetXYOf(int32_t x, int32_t y, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.SetXY(x, y); });
  Modified = true;
}

void TTurtles::Home(int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) {
    if (t.PenDown) {
      // A solid line on the page bitmap; the reverse pen draws it with the
      // not-exclusive-or raster operation.
      const QPoint from(t.PageX(), t.PageY());
      const QPoint to(RoundCoord(t.HomeX) + OriginX, OriginY - RoundCoord(t.HomeY));
      const int width = std::clamp(t.PenWidth, 1, 4096);
      const QRgb colour = WinColorToPixel(t.PenColor);
      QImage mask(View.Page.size(), QImage::Format_ARGB32);
      mask.fill(0u);
      {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(Qt::white), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(from, to);
      }
      const bool notXor = t.PenMode == pmReverse;
      for (int y = 0; y < mask.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(View.Page.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
          if (qAlpha(m[x]) == 0) continue;
          dst[x] = notXor ? (~(colour ^ dst[x]) | 0xFF000000u) : colour;
        }
      }
    }
    t.SetX(t.HomeX);
    t.SetY(t.HomeY);
    t.SetHeading(0);
  });
  Modified = true;
}

void TTurtles::SetHomeOf(int32_t x, int32_t y, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) {
    t.HomeX = x;
    t.HomeY = y;
  });
}

void TTurtles::SetPenDown(bool down, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.PenDown = down; });
}

void TTurtles::SetPenMode(int32_t mode, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.PenMode = mode; });
}

void TTurtles::SetPenColor(uint32_t color, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.PenColor = color; });
}

void TTurtles::SetPenSize(int32_t width, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) { t.PenWidth = width; });
}

void TTurtles::SetShown(bool visible, int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) {
    t.Visible = visible;
    if (TLayer* layer = t.Name.empty() ? nullptr : View.FindLayer(t.Name)) {
      layer->Visible = Shown(t);
    }
  });
  Modified = true;
}

void TTurtles::Stamp(int32_t filter) {
  TLayer* target = DrawLayer();
  if (!target) return;
  ForEachAddressed(filter, [&](TTurtle& t) {
    if (!Shown(t)) return;
    const TLayer* layer = t.Name.empty() ? nullptr : View.FindLayer(t.Name);
    if (!layer) return;
    // Exactly the pixels the turtle shows.
    layer->BlendOnto(target->Bitmap, target->Bitmap.rect());
  });
}

void TTurtles::Dot(int32_t filter) {
  QImage& page = View.Page;
  ForEachAddressed(filter, [&](TTurtle& t) {
    if (!Shown(t)) return;
    const int px = t.PageX();
    const int py = t.PageY();
    const QRgb colour = WinColorToPixel(t.PenColor);
    const int width = std::min(t.PenWidth, 4096);
    if (width < 2) {
      if (page.rect().contains(px, py)) page.setPixel(px, py, colour);
      return;
    }
    // The filled circle of the pen's size in a (width + 2)-pixel square.
    const int a = (width + 1) / 2;
    const int side = width + 2;
    const int left = px - a - 1;
    const int top = py - a - 1;
    for (int row = std::max(0, -top); row < side && top + row < page.height(); ++row) {
      int l = 0;
      int r = 0;
      if (!TipRowSpan(side, row, &l, &r)) continue;
      auto* dst = reinterpret_cast<QRgb*>(page.scanLine(top + row));
      for (int x = std::max(left + l, 0); x <= std::min(left + r, page.width() - 1); ++x) {
        dst[x] = colour;
      }
    }
  });
}

void TTurtles::Fill(int32_t filter) {
  ForEachAddressed(filter, [&](TTurtle& t) {
    FloodFillExact(View.Page, t.PageX(), t.PageY(), WinColorToPixel(t.PenColor));
  });
  Modified = true;
}

void TTurtles::Label(std::string_view text, int32_t filter) {
  const QString shown = platform::FromCp1250(text);
  QPainter painter(&View.Page);
  painter.setFont(PageFont());
  painter.setPen(QColor(Qt::black));
  ForEachAddressed(filter, [&](TTurtle& t) {
    painter.drawText(QRect(t.PageX(), t.PageY(), 1 << 20, 1 << 20),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
  });
  painter.end();
  Modified = true;
}

bool TTurtles::SetActiveByName(std::string_view name, bool active) {
  TTurtle* t = TurtleByName(name);
  if (!t) return false;
  t->Active = active;
  return true;
}

void TTurtles::SetAllActive(bool active) {
  for (const auto& t : List) t->Active = active;
}

void TTurtles::ActivateNumber(int32_t number) {
  for (const auto& t : List) {
    if (t->Number == number) t->Active = true;
  }
}

bool TTurtles::EraseTurtle(std::string_view name) {
  TTurtle* t = TurtleByName(name);
  if (!t) return false;
  DeleteTurtle(t);
  return true;
}

}  // namespace vidoka::world
