// Draws the pictures of the installer's pages (data/Setup/!INSTALL/*.jpg):
// a turtle and the figure its pen leaves, one figure per page, on the
// installer's light blue. Run it again when the pictures should change:
//
//   make_setup_pictures data/Setup/!INSTALL
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

// The pen path of a Logo figure: `steps` times FORWARD length, RIGHT angle,
// the length growing by `grow` each time, from (x, y) heading up.
QPainterPath Figure(double x, double y, int steps, double length, double grow, double angle) {
  // The path starts at (x, y), and each step appends one line. Heading 0 points up because y
  // shrinks, and sin/cos make headings turn clockwise like Logo's RIGHT, so at heading 90 only x
  // grows. The turn comes after each move, so the first line always goes straight up.
  QPainterPath path(QPointF(x, y));
  double heading = 0;
  for (int i = 0; i < steps; ++i) {
    x += length * qSin(qDegreesToRadians(heading));
    y -= length * qCos(qDegreesToRadians(heading));
    path.lineTo(x, y);
    heading += angle;
    length += grow;
  }
  return path;
}

// save and restore keep the translate and rotate away from later drawing. All sizes are fractions
// of size. The legs are drawn before the shell, which covers them, and the head sits at -0.62 ×
// size, straight up before rotation, so heading 0 faces the same way as in Figure.
void DrawTurtle(QPainter& p, QPointF at, double size, double heading) {
  p.save();
  p.translate(at);
  p.rotate(heading);
  p.setPen(QPen(QColor(30, 90, 30), size / 12));
  p.setBrush(QColor(90, 170, 70));
  for (const QPointF leg : {QPointF(-0.45, -0.3), QPointF(0.45, -0.3), QPointF(-0.45, 0.35), QPointF(0.45, 0.35)}) {
    p.drawEllipse(QPointF(leg.x() * size, leg.y() * size), size * 0.16, size * 0.16);
  }
  p.drawEllipse(QPointF(0, -0.62 * size), size * 0.2, size * 0.22);
  p.setBrush(QColor(60, 140, 60));
  p.drawEllipse(QPointF(0, 0), size * 0.42, size * 0.52);
  p.setPen(QPen(QColor(200, 230, 150), size / 14));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), size * 0.2, size * 0.26);
  p.restore();
}

QImage Page(int width, int height, int figure) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(223, 223, 255));
  sky.setColorAt(1, QColor(255, 255, 255));
  p.fillRect(image.rect(), sky);
  struct Shape {
    int steps;
    double length, grow, angle;
    QColor colour;
  };
  const Shape shapes[] = {
      {72, 4, 1.7, 89, QColor(40, 80, 220)},    // square spiral
      {40, 60, 0, 144, QColor(220, 60, 60)},    // star
      {36, 8, 1.6, 121, QColor(230, 140, 20)},  // triangle spiral
      {60, 10, 0, 60, QColor(20, 150, 120)},    // hexagon
      {90, 2, 1.2, 61, QColor(150, 50, 180)},   // hexagon spiral
      {36, 50, 0, 170, QColor(30, 120, 200)},   // sun
      {24, 55, 0, 105, QColor(200, 50, 120)},   // flower
  };
  // figure wraps at 7, the number of shapes.
  const Shape& s = shapes[figure % 7];
  const double cx = width > 300 ? width * 0.7 : width * 0.5;
  const double cy = height * 0.45;
  QPainterPath path = Figure(0, 0, s.steps, s.length, s.grow, s.angle);
  const QRectF box = path.boundingRect();
  // The figure is built at its own coordinates, then scaled by the smaller of two ratios so its
  // bounding box fits its share of the width and 62% of the height. On a 160 × 200 page that is at
  // most 136 × 124 pixels. The translation puts the box centre on (cx, cy).
  const double fit = std::min((width > 300 ? width * 0.5 : width * 0.85) / box.width(), height * 0.62 / box.height());
  p.translate(cx - box.center().x() * fit, cy - box.center().y() * fit);
  p.scale(fit, fit);
  // The pen width is divided by fit so the line is 2.2 pixels wide after scaling.
  p.setPen(QPen(s.colour, 2.2 / fit));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  // The transform is reset so the turtle is drawn unscaled, in page coordinates.
  p.resetTransform();
  // A heading of 35 + figure × 40 gives 35, 75 … 235 across the six pictures.
  DrawTurtle(p, QPointF(width > 300 ? width * 0.42 : width * 0.78, height * 0.84), 26, 35 + figure * 40);
  if (width > 300) {
    QFont font(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(40, 60, 160));
    p.drawText(QRectF(16, 20, width * 0.6, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vidoka LOGO"));
    font.setPointSize(14);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(18, 72, width * 0.45, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2.0"));
  }
  return image;
}

}  // namespace

// The offscreen platform is chosen only if none is set, and it must be chosen before
// QGuiApplication exists, because fonts and text need a GUI application. argc is checked after the
// constructor, which removes Qt's own options from it.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("Usage: make_setup_pictures FOLDER\n", stderr);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  struct Picture {
    const char* name;
    int width;
  };
  const Picture pictures[] = {{"start.jpg", 430}, {"place.jpg", 160}, {"documents.jpg", 160},
                              {"assoc.jpg", 160}, {"process.jpg", 160}, {"ready.jpg", 160}};
  int figure = 0;
  for (const Picture& picture : pictures) {
    const QString path = dir.filePath(QString::fromLatin1(picture.name));
    // figure++ gives the pictures shapes 0 to 5 in list order, all 200 high. The folder is not
    // created here, so a missing folder makes the save fail and the program exit with 1.
    if (!Page(picture.width, 200, figure++).save(path, "JPG", 90)) {
      std::fprintf(stderr, "make_setup_pictures: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
