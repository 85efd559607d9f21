// The pages of the installer's wizard. Each page is a group box of 460 x 240
// with, as a rule, a picture of 160 x 200 at its left and a text box at its
// right; the START page shows one picture of 430 x 200 (its text only when
// there is no picture). The pages that take an answer add their own
// controls below the text box, which is shortened for them:
//
//   EULA       the accept box
//   PLACE      the path box and the browse button "..."
//   MODULES    the module list with check boxes and the selected module's
//              description below it
//   DOCUMENTS  the three choices of the documents folder
//   ASSOC      four association boxes, each with the "taken" label beside it
//   PROCESS, ABORT  the progress label and bar
//
// The pages only show; the wizard window wires them to the session.
#pragma once

#include <QGroupBox>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "install/InstallSession.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vidoka::install::ui {

// A Windows colour value (0x00BBGGRR) as a Qt colour.
QColor WindowsColour(uint32_t value);

// The four coloured strips at the left of the button row: from the widest
// (55 pixels, COLOR_STRIP4) at the back to the narrowest (40, COLOR_STRIP1)
// in front.
class TStrips : public QWidget {
 public:
  explicit TStrips(QWidget* parent);
  void SetColours(const WizardColours& colours);
  const WizardColours& Colours() const { return colours_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WizardColours colours_;
};

class TInstallPage : public QGroupBox {
  Q_OBJECT

 public:
  // `wide`: one picture of 430 x 200 (the START page).
  TInstallPage(const QString& name, QWidget* parent, bool wide = false);

  QString Name() const { return name_; }
  // The group box's caption, the picture and the text.
  virtual void Fill(const PageContent& content);
  // The text box's height (the rest of the page is the page's own).
  void SetTextHeight(int height);

  QLabel* imgPicture = nullptr;
  QPlainTextEdit* mText = nullptr;

 protected:
  static constexpr int kTextLeft = 180;
  static constexpr int kTextTop = 22;
  static constexpr int kTextWidth = 270;

 private:
  QString name_;
  bool wide_;
};

class TEulaPage : public TInstallPage {
  Q_OBJECT

 public:
  explicit TEulaPage(QWidget* parent);
  void Fill(const PageContent& content) override;
  QCheckBox* cbLicence = nullptr;
};

class TPlacePage : public TInstallPage {
  Q_OBJECT

 public:
  explicit TPlacePage(QWidget* parent);
  QLineEdit* ePath = nullptr;
  QPushButton* btnBrowse = nullptr;
};

class TModulesPage : public TInstallPage {
  Q_OBJECT

 public:
  explicit TModulesPage(QWidget* parent);
  QListWidget* lbModules = nullptr;
  QLabel* lblModuleInfo = nullptr;
};

class TDocumentsPage : public TInstallPage {
  Q_OBJECT

 public:
  explicit TDocumentsPage(QWidget* parent);
  void Fill(const PageContent& content) override;
  // Program folder, user's documents, shared documents.
  std::array<QRadioButton*, 3> rbDocuments{};
};

class TAssocPage : public TInstallPage {
  Q_OBJECT

 public:
  static constexpr int kBoxes = 4;
  explicit TAssocPage(QWidget* parent);
  void Fill(const PageContent& content) override;
  // One box per association (at most four); unused boxes hidden.
  void ShowAssociations(const QVector<AssociationItem>& items);
  std::array<QCheckBox*, kBoxes> cbAssoc{};
  std::array<QLabel*, kBoxes> lblVacant{};

 private:
  QString vacant_;
};

// PROCESS and ABORT: the text, the progress label and the progress bar.
class TProgressPage : public TInstallPage {
  Q_OBJECT

 public:
  TProgressPage(const QString& name, QWidget* parent);
  void SetColours(const WizardColours& colours);
  // Shows a position of a maximum on the bar (scaled to the bar's range).
  void SetProgress(qint64 position, qint64 maximum);
  QLabel* lblProgress = nullptr;
  QProgressBar* pbProgress = nullptr;
};

}  // namespace vidoka::install::ui
