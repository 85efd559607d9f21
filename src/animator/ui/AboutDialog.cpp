/*
 * Builds the about window, which also appears as a splash window. The constructor lays out a drawn
 * picture, the title, the version and the advanced checkbox above an OK button. PrepareSplash
 * hides the button and the checkbox. PrepareAbout shows the button, shows the checkbox only
 * outside costume mode and sets its state, which Advanced reads back. Any key closes the window.
 */
#include "animator/ui/AboutDialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "animator/ui/AnimatorTexts.h"

namespace vidoka::animator::ui {

namespace {

// The about picture: a film strip with three turtle-green phases.
QPixmap AboutPicture() {
  QPixmap pixmap(240, 90);
  pixmap.fill(QColor(131, 156, 156));
  QPainter p(&pixmap);
  // This is the black band of the film. The frames are 60 pixels wide with 10 pixels between them,
  // at x 20, 90 and 160.
  p.fillRect(QRect(10, 10, 220, 70), Qt::black);
  for (int i = 0; i < 3; ++i) {
    const QRect frame(20 + 70 * i, 22, 60, 46);
    p.fillRect(frame, Qt::white);
    p.setBrush(QColor(0, 128, 0));
    p.setPen(Qt::NoPen);
    // The ellipse starts 12 pixels left of the frame's centre and moves 8 pixels right in each
    // later frame, so the figure shifts from phase to phase.
    p.drawEllipse(frame.center() + QPoint(-12 + 8 * i, 0), 14, 10);
  }
  p.setPen(Qt::white);
  // Perforation holes every 10 pixels along the top and bottom of the band.
  for (int x = 14; x < 230; x += 10) {
    p.drawRect(x, 13, 4, 4);
    p.drawRect(x, 73, 4, 4);
  }
  return pixmap;
}

}  // namespace

TFormAnimatorAbout::TFormAnimatorAbout(const QString& version, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAnimatorAbout"));
  setWindowTitle(QStringLiteral(" Névjegy"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture());
  layout->addWidget(picture);
  auto* title = new QLabel(Text::kProgramTitle, this);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  title->setFont(big);
  layout->addWidget(title);
  lblVersion = new QLabel(QStringLiteral("Verzió: ") + version, this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  layout->addWidget(lblVersion);
  cbAdvanced = new QCheckBox(QStringLiteral("Haladó felhasználóknak"), this);
  cbAdvanced->setObjectName(QStringLiteral("cbAdvanced"));
  layout->addWidget(cbAdvanced);
  btnOK = new QPushButton(Text::kOk, this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  layout->addWidget(btnOK, 0, Qt::AlignRight);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormAnimatorAbout::PrepareSplash() {
  btnOK->hide();
  cbAdvanced->hide();
}

void TFormAnimatorAbout::PrepareAbout(bool advanced, bool costumeMode) {
  btnOK->show();
  cbAdvanced->setVisible(!costumeMode);
  cbAdvanced->setChecked(advanced);
}

bool TFormAnimatorAbout::Advanced() const { return cbAdvanced->isChecked(); }

void TFormAnimatorAbout::keyPressEvent(QKeyEvent* event) {
  // Any key closes the window, as OK does.
  if (event->key() == Qt::Key_Space && cbAdvanced->hasFocus()) {
    QDialog::keyPressEvent(event);
    return;
  }
  accept();
}

}  // namespace vidoka::animator::ui
