/*
 * Builds the wizard's pages as Qt widgets. A common group box holds a picture and a read-only
 * text. Each subclass shrinks the text with SetTextHeight and places its own controls below it at
 * fixed pixel positions inside the 200-pixel text area. Fill sets the caption, picture, text and
 * labels from PageContent. Colours arrive as Windows colour values, and WindowsColour turns them
 * into QColor.
 */
#include "install/ui/InstallPages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>

namespace vidoka::install::ui {
namespace {

// The page box size and the shared height of the picture and text area.
constexpr int kPageWidth = 460;
constexpr int kPageHeight = 240;
constexpr int kTextHeight = 200;

}  // namespace

// The value is laid out as 0x00BBGGRR, with red in the lowest byte: 0x0000FF gives pure red, and
// 0xFF0000 gives pure blue.
QColor WindowsColour(uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// ---- Strips -------------------------------------------------------------------

TStrips::TStrips(QWidget* parent) : QWidget(parent) { setFixedSize(55, 40); }

void TStrips::SetColours(const WizardColours& colours) {
  colours_ = colours;
  update();
}

void TStrips::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  static constexpr int kWidths[4] = {40, 45, 50, 55};
  // The widest strip is painted first and each narrower one is painted over it. strips[0] fills
  // the left 40 pixels, and each later colour shows as a 5-pixel band to its right.
  for (int i = 3; i >= 0; --i) painter.fillRect(0, 0, kWidths[i], height(), WindowsColour(colours_.strips[i]));
}

// ---- The common page ------------------------------------------------------------

TInstallPage::TInstallPage(const QString& name, QWidget* parent, bool wide)
    : QGroupBox(parent), name_(name), wide_(wide) {
  setObjectName(name);
  setGeometry(10, 10, kPageWidth, kPageHeight);
  imgPicture = new QLabel(this);
  imgPicture->setObjectName(QStringLiteral("imgPicture"));
  // On a wide page the picture spans most of the box; otherwise it is 160 pixels wide at the left,
  // beside the text.
  imgPicture->setGeometry(wide ? 15 : 10, kTextTop, wide ? 430 : 160, kTextHeight);
  imgPicture->setAlignment(Qt::AlignCenter);
  mText = new QPlainTextEdit(this);
  mText->setObjectName(QStringLiteral("mText"));
  mText->setReadOnly(true);
  mText->setFrameShape(QFrame::NoFrame);
  if (wide) {
    // In the picture's place: shown only when there is no picture.
    mText->setGeometry(imgPicture->geometry());
  } else {
    mText->setGeometry(kTextLeft, kTextTop, kTextWidth, kTextHeight);
  }
}

void TInstallPage::Fill(const PageContent& content) {
  setTitle(content.caption);
  // A null picture clears the label. Otherwise the picture is scaled to fit the label and keeps
  // its aspect ratio.
  if (content.picture.isNull()) {
    imgPicture->clear();
  } else {
    imgPicture->setPixmap(QPixmap::fromImage(content.picture.scaled(
        imgPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
  mText->setPlainText(content.memo);
  // On a wide page the text shares the picture's place, so it is shown only when there is no
  // picture.
  if (wide_) mText->setVisible(content.picture.isNull());
}

void TInstallPage::SetTextHeight(int height) {
  // Ignored on wide pages, where the text keeps the picture's geometry.
  if (!wide_) mText->setFixedHeight(height);
}

// ---- EULA -------------------------------------------------------------------------

TEulaPage::TEulaPage(QWidget* parent) : TInstallPage(QStringLiteral("EULA"), parent) {
  // The text takes 172 pixels, and the checkbox sits at 180, ending at the area's 200-pixel
  // bottom.
  SetTextHeight(172);
  cbLicence = new QCheckBox(this);
  cbLicence->setObjectName(QStringLiteral("cbLicence"));
  cbLicence->setGeometry(kTextLeft, kTextTop + 180, kTextWidth, 20);
}

void TEulaPage::Fill(const PageContent& content) {
  TInstallPage::Fill(content);
  cbLicence->setText(content.labels.value(QStringLiteral("LICENCE")));
}

// ---- PLACE ------------------------------------------------------------------------

TPlacePage::TPlacePage(QWidget* parent) : TInstallPage(QStringLiteral("PLACE"), parent) {
  SetTextHeight(168);
  ePath = new QLineEdit(this);
  ePath->setObjectName(QStringLiteral("ePath"));
  // The path box leaves 30 pixels. The 25-pixel browse button sits flush at the right, with a
  // 5-pixel gap.
  ePath->setGeometry(kTextLeft, kTextTop + 177, kTextWidth - 30, 23);
  btnBrowse = new QPushButton(QStringLiteral("..."), this);
  btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
  btnBrowse->setGeometry(kTextLeft + kTextWidth - 25, kTextTop + 177, 25, 23);
}

// ---- MODULES ----------------------------------------------------------------------

TModulesPage::TModulesPage(QWidget* parent) : TInstallPage(QStringLiteral("MODULES"), parent) {
  // The text takes 60 pixels, the list runs from 64 to 154, and the wrapped info label runs from
  // 158 to 200.
  SetTextHeight(60);
  lbModules = new QListWidget(this);
  lbModules->setObjectName(QStringLiteral("lbModules"));
  lbModules->setGeometry(kTextLeft, kTextTop + 64, kTextWidth, 90);
  lblModuleInfo = new QLabel(this);
  lblModuleInfo->setObjectName(QStringLiteral("lblModuleInfo"));
  lblModuleInfo->setGeometry(kTextLeft, kTextTop + 158, kTextWidth, 42);
  lblModuleInfo->setWordWrap(true);
  lblModuleInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// ---- DOCUMENTS --------------------------------------------------------------------

TDocumentsPage::TDocumentsPage(QWidget* parent) : TInstallPage(QStringLiteral("DOCUMENTS"), parent) {
  SetTextHeight(122);
  for (int i = 0; i < 3; ++i) {
    rbDocuments[i] = new QRadioButton(this);
    rbDocuments[i]->setObjectName(QStringLiteral("rbDocuments%1").arg(i + 1));
    // The three buttons sit at 128, 152 and 176, each 22 pixels high. The first one starts
    // checked.
    rbDocuments[i]->setGeometry(kTextLeft, kTextTop + 128 + 24 * i, kTextWidth, 22);
  }
  rbDocuments[0]->setChecked(true);
}

void TDocumentsPage::Fill(const PageContent& content) {
  TInstallPage::Fill(content);
  // The labels RB1, RB2 and RB3 name the buttons in order.
  for (int i = 0; i < 3; ++i) rbDocuments[i]->setText(content.labels.value(QStringLiteral("RB%1").arg(i + 1)));
}

// ---- ASSOC ------------------------------------------------------------------------

TAssocPage::TAssocPage(QWidget* parent) : TInstallPage(QStringLiteral("ASSOC"), parent) {
  SetTextHeight(100);
  for (int i = 0; i < kBoxes; ++i) {
    cbAssoc[i] = new QCheckBox(this);
    cbAssoc[i]->setObjectName(QStringLiteral("cbAssoc%1").arg(i + 1));
    // Rows are 24 pixels apart from 104. Each row has a 170-pixel checkbox, with its "vacant"
    // label just to the right.
    cbAssoc[i]->setGeometry(kTextLeft, kTextTop + 104 + 24 * i, 170, 22);
    lblVacant[i] = new QLabel(this);
    lblVacant[i]->setObjectName(QStringLiteral("lblVacant%1").arg(i + 1));
    lblVacant[i]->setGeometry(kTextLeft + 172, kTextTop + 104 + 24 * i, kTextWidth - 172, 22);
  }
}

void TAssocPage::Fill(const PageContent& content) {
  TInstallPage::Fill(content);
  vacant_ = content.labels.value(QStringLiteral("labelVacant"));
}

// Rows beyond the item count are hidden. The vacant label shows only for an extension marked
// taken, and items[i] is read only for rows in use.
void TAssocPage::ShowAssociations(const QVector<AssociationItem>& items) {
  for (int i = 0; i < kBoxes; ++i) {
    const bool used = i < items.size();
    cbAssoc[i]->setVisible(used);
    lblVacant[i]->setVisible(used && items[i].taken);
    if (!used) continue;
    // " *.ext – description"
    cbAssoc[i]->setText(QStringLiteral(" *%1 \u2013 %2").arg(items[i].extension, items[i].description));
    cbAssoc[i]->setChecked(items[i].checked);
    lblVacant[i]->setText(vacant_);
  }
}

// ---- PROCESS and ABORT ------------------------------------------------------------

TProgressPage::TProgressPage(const QString& name, QWidget* parent) : TInstallPage(name, parent) {
  SetTextHeight(150);
  lblProgress = new QLabel(this);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  lblProgress->setGeometry(kTextLeft, kTextTop + 156, kTextWidth, 18);
  pbProgress = new QProgressBar(this);
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setGeometry(kTextLeft, kTextTop + 178, kTextWidth, 18);
  pbProgress->setTextVisible(false);
  // A range of 0 to 1 at value 0 shows an empty bar until the first SetProgress.
  pbProgress->setRange(0, 1);
  pbProgress->setValue(0);
}

void TProgressPage::SetColours(const WizardColours& colours) {
  // The bar's background and filled part take the gauge colours, converted from Windows values.
  pbProgress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid gray; }"
                                           " QProgressBar::chunk { background: %2; }")
                                .arg(WindowsColour(colours.gaugeBack).name(), WindowsColour(colours.gauge).name()));
}

void TProgressPage::SetProgress(qint64 position, qint64 maximum) {
  // The bar counts in int; large sizes are shown in larger units.
  const qint64 limit = std::numeric_limits<int>::max();
  // For a maximum of 5,000,000,000 the unit is 5,000,000,000 / 2,147,483,647 + 1 = 3. That gives a
  // top of 1,666,666,666, and a position of 2,500,000,000 shows as 833,333,333.
  const qint64 unit = maximum > limit ? maximum / limit + 1 : 1;
  // A maximum of zero still gives a range of 0 to 1, and the position is clamped into the range.
  const int top = static_cast<int>(std::max<qint64>(maximum / unit, 1));
  const int value = static_cast<int>(std::clamp<qint64>(position / unit, 0, top));
  pbProgress->setRange(0, top);
  pbProgress->setValue(value);
}

}  // namespace vidoka::install::ui
