/*
 * The about window, which doubles as the start-up splash, builds its widgets once in the
 * constructor and switches them between two layouts with SetSplashMode and SetAboutMode. The
 * constructor ends in splash mode, so the single-shot close timer starts at once; SetAboutMode
 * stops it and shows the picture label and OK button. In splash mode paintEvent draws the picture
 * itself, inside a silver frame. Each activation disables the main window's About button, and done
 * re-enables it the first time the window closes by any route.
 */
#include "shell/ui/frmLogoAbout.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "appkit/Language.h"
#include "appkit/StartUp.h"
#include "shell/ui/ShellResources.h"

namespace vidoka::shell::ui {

namespace {

// The glyph of OK buttons: the resource picture, else a green tick.
QPixmap OkGlyph() {
  const QPixmap resource = SvgPicture(QStringLiteral(":/icons/ImgOK.svg"), QSize(22, 22));
  // A null pixmap means the SVG could not be rendered; the fallback tick is drawn in the same 22 x
  // 22 box, so the button's icon size fits either one.
  if (!resource.isNull()) return resource;
  QPixmap pm(22, 22);
  // A new QPixmap's contents are undefined, so it is cleared before the tick is painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(30, 150, 50), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(4, 11.5);
  tick.lineTo(9, 16.5);
  tick.lineTo(18, 5.5);
  p.drawPath(tick);
  return pm;
}

// Our own splash picture: a sky, a meadow, a turtle and the star it drew.
QPixmap DrawnPicture() {
  const int w = TFormLogoAbout::kPictureWidth;
  const int h = TFormLogoAbout::kPictureHeight;
  // No fill is needed, because the sky gradient below covers the whole rectangle.
  QPixmap pm(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor(120, 190, 245));
  // Stops at 0.65 and 0.66 give an almost hard horizon about 156 px down (0.65 x 240), with sky
  // above and meadow below.
  sky.setColorAt(0.65, QColor(215, 238, 252));
  sky.setColorAt(0.66, QColor(150, 210, 110));
  sky.setColorAt(1.0, QColor(95, 170, 75));
  p.fillRect(0, 0, w, h, sky);

  // The star a turtle draws with REPEAT 36 [FD 100 RT 170].
  QPainterPath star;
  double x = 270;
  double y = 60;
  double heading = 0;
  star.moveTo(x, y);
  for (int i = 0; i < 36; ++i) {
    // Heading 0 moves straight up, since y decreases. Each step turns 170 degrees clockwise, and
    // 36 x 170 = 6120 = 17 full turns, so the path closes on itself.
    x += 90 * std::sin(heading * M_PI / 180);
    y -= 90 * std::cos(heading * M_PI / 180);
    star.lineTo(x, y);
    heading += 170;
  }
  // Centres the star's bounding box on (280, 115), right of the turtle, whatever the start point
  // was.
  const QPointF shift = QPointF(280, 115) - star.boundingRect().center();
  p.setPen(QPen(QColor(200, 60, 40), 1.4));
  p.drawPath(star.translated(shift));

  // The turtle.
  p.translate(95, 160);
  p.setPen(QPen(QColor(30, 90, 40), 2));
  p.setBrush(QColor(60, 150, 70));
  for (const QPointF leg : {QPointF(-26, -22), QPointF(26, -22), QPointF(-26, 22), QPointF(26, 22)}) {
    p.drawEllipse(leg, 9, 9);
  }
  p.drawEllipse(QPointF(0, -40), 11, 13);  // head
  p.setBrush(QColor(130, 200, 80));
  p.drawEllipse(QPointF(0, 0), 32, 36);  // shell
  p.setPen(QPen(QColor(30, 90, 40), 1.6));
  p.drawLine(QPointF(0, -36), QPointF(0, 36));
  p.drawLine(QPointF(-32, 0), QPointF(32, 0));
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(-4, -45), 2.5, 2.5);
  p.drawEllipse(QPointF(4, -45), 2.5, 2.5);
  // Drops the turtle offset so the title is placed in pixmap coordinates.
  p.resetTransform();

  // The name.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(40);
  font.setBold(true);
  p.setFont(font);
  // The title is drawn twice: a translucent white copy 2 px right and down as a highlight, then
  // the blue text on top.
  p.setPen(QColor(255, 255, 255, 220));
  p.drawText(QRect(2, 12, w, 50), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Vidoka Logo"));
  p.setPen(QColor(20, 70, 130));
  p.drawText(QRect(0, 10, w, 50), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Vidoka Logo"));
  return pm;
}

}  // namespace

TFormLogoAbout::TFormLogoAbout(QWidget* owner, QWidget* aboutButton)
    : QDialog(owner), picture_(Picture()), aboutButton_(aboutButton) {
  appkit::WriteLogLine(QStringLiteral("About create."));
  // The dialog is deleted after it closes, and the destructor then logs its line.
  setAttribute(Qt::WA_DeleteOnClose);

  imgPicture = new QLabel(this);
  imgPicture->setPixmap(picture_);
  imgPicture->setGeometry(0, 0, picture_.width(), kPictureHeight);

  lblVersion = new QLabel(this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setText(VersionLine());
  lblVersion->setStyleSheet(QStringLiteral("color: #14468a; background: transparent;"));
  // The label is sized to its text so that its width and height can place it at the bottom-right
  // corner.
  lblVersion->adjustSize();

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setIcon(OkGlyph());
  btnOK->setIconSize(QSize(22, 22));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(kSplashMilliseconds);
  // close() on a dialog ends in done(), so the timer follows the same closing path as OK and Esc.
  connect(timer_, &QTimer::timeout, this, &QWidget::close);

  ApplyTexts();
  SetSplashMode();
}

TFormLogoAbout::~TFormLogoAbout() { appkit::WriteLogLine(QStringLiteral("About destroy.")); }

QPixmap TFormLogoAbout::Picture() {
  const QPixmap resource = SvgPicture(QStringLiteral(":/splash.svg"), QSize(kPictureWidth, kPictureHeight));
  return resource.isNull() ? DrawnPicture() : resource;
}

QString TFormLogoAbout::VersionLine() {
  return appkit::LangText(QStringLiteral("1002"), QStringLiteral("verzió:")) + u' ' +
         appkit::VersionText(QCoreApplication::applicationVersion());
}

void TFormLogoAbout::SetSplashMode() {
  splash_ = true;
  // In front of the main window, which appears while the splash is up,
  // until the splash closes.
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setModal(false);
  // The picture is painted on the window itself, inside a silver frame.
  imgPicture->hide();
  btnOK->hide();
  setFixedSize(picture_.width(), kPictureHeight);
  // Bottom-right placement: x = 380 - label width - 10 and y = 240 - label height - 8.
  lblVersion->move(picture_.width() - lblVersion->width() - 10, kPictureHeight - lblVersion->height() - 8);
  timer_->start();
}

void TFormLogoAbout::SetAboutMode() {
  splash_ = false;
  // Stops the timer so the about window does not close itself after 3 seconds.
  timer_->stop();
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  imgPicture->show();
  btnOK->show();
  setFixedSize(picture_.width(), kAboutHeight);
  lblVersion->move(picture_.width() - lblVersion->width() - 10, kPictureHeight - lblVersion->height() - 8);
  // Centres a 90 px button: x = (380 - 90) / 2 = 145. It spans y = 247 to 274 in the
  // 280-pixel-high window.
  btnOK->setGeometry((picture_.width() - 90) / 2, kPictureHeight + 7, 90, 27);
  btnOK->setDefault(true);
  ApplyTexts();
}

QWidget* TFormLogoAbout::AboutButton() const {
  // The QPointer turns null if the given button is deleted, and the search below is then used.
  if (aboutButton_) return aboutButton_;
  // At start-up the main window may appear while the splash is still up.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Returns the btnAbout child of the first top-level widget named FormLogo, or null if it has
    // none.
    if (w->objectName() == QLatin1String("FormLogo")) return w->findChild<QWidget*>(QStringLiteral("btnAbout"));
  }
  return nullptr;
}

void TFormLogoAbout::ApplyTexts() {
  setWindowTitle(appkit::LangText(QStringLiteral("1000"), QStringLiteral("Névjegy")));
  btnOK->setText(appkit::LangText(QStringLiteral("11"), QStringLiteral("OK")));
  lblVersion->setText(VersionLine());
  lblVersion->adjustSize();
}

bool TFormLogoAbout::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    appkit::WriteLogLine(QStringLiteral("About activate."));
    ApplyTexts();
    // An activation that arrives after the window was closed changes
    // nothing any more.
    if (!closing_) {
      // Disabled on every activation, so the button stays off while the window is open.
      if (QWidget* button = AboutButton()) button->setEnabled(false);
    }
  }
  return QDialog::event(event);
}

void TFormLogoAbout::done(int result) {
  // Every way of closing ends here: OK, Esc, the close box, the timer.
  if (!closing_) {
    // The flag makes logging and re-enabling happen only once, even if done is reached again.
    closing_ = true;
    appkit::WriteLogLine(QStringLiteral("About CloseQuery."));
    appkit::WriteLogLine(QStringLiteral("About close."));
    if (QWidget* button = AboutButton()) button->setEnabled(true);
  }
  QDialog::done(result);
}

void TFormLogoAbout::paintEvent(QPaintEvent* event) {
  // In about mode the picture label shows the picture, so default painting is enough.
  if (!splash_) {
    QDialog::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
  p.setPen(QColor(192, 192, 192));
  p.setBrush(Qt::NoBrush);
  // Shrinking by one pixel keeps the 1-px pen on the widget's last row and column.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vidoka::shell::ui
