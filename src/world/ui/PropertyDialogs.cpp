/*
 * Holds helpers the property dialogs share: a modal open-file dialog, padded group captions, drawn
 * tick and cross icons, and the wiring of OK and Cancel. It also holds a colour-chooser link that
 * creates one chooser dialog lazily or reuses a given one, and converts colours between Windows
 * values and pixels around each use.
 */
#include "world/ui/PropertyDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "appkit/Language.h"
#include "controls/frmColorBasic.h"
#include "platform/core/WinColor.h"

namespace vidoka::world::ui {

QString RealOpenFileDialog(QWidget* parent, const QString& folder, const QString& filter) {
  QFileDialog dialog(parent, QString(), folder, appkit::FileDialogFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Cancelling, or accepting with no selection, yields an empty string, which callers read as
  // nothing chosen.
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

QString GroupCaption(const QString& text) {
  return text.isEmpty() ? QString() : QLatin1Char(' ') + text + QLatin1Char(' ');
}

namespace {

constexpr int kIconSide = 16;

// Draws on a transparent 16 x 16 pixmap. The painter is ended before the pixmap is wrapped in an
// icon, so every stroke is in it.
QIcon DrawnIcon(bool ok) {
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (ok) {
    p.setPen(QPen(QColor(20, 140, 40), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(3, 8.5);
    tick.lineTo(6.5, 12);
    tick.lineTo(13, 4);
    p.drawPath(tick);
  } else {
    p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon OkIcon() {
  // Drawn on the first call and kept afterwards; because it builds a QPixmap, a Qt GUI application
  // must already exist.
  static const QIcon icon = DrawnIcon(true);
  return icon;
}

QIcon CancelIcon() {
  static const QIcon icon = DrawnIcon(false);
  return icon;
}

void SetUpOkCancel(QDialog* dialog, QPushButton* ok, QPushButton* cancel, const char* okDefault) {
  ok->setObjectName(QStringLiteral("btnOK"));
  cancel->setObjectName(QStringLiteral("btnCancel"));
  ok->setIcon(OkIcon());
  cancel->setIcon(CancelIcon());
  ok->setText(appkit::DisplayText(appkit::LangText("11", okDefault)));
  cancel->setText(appkit::DisplayText(appkit::LangText("12", "Mégsem")));
  // Making OK the default button lets Enter in the dialog trigger it and so accept.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

controls::TFormColorBasic* TColorChooserLink::Dialog(QWidget* owner) {
  // Created on first use with that call's owner as parent. Later calls return the same dialog
  // whatever owner they pass, unless Set has replaced it.
  if (dialog_ == nullptr) dialog_ = new controls::TFormColorBasic(owner);
  return dialog_;
}

bool TColorChooserLink::Choose(QWidget* owner, uint32_t& color) {
  controls::TFormColorBasic* dialog = Dialog(owner);
  dialog->SetColor(platform::WinColorToPixel(color));
  // On cancel `color` is left untouched; only an accepted chooser writes back the converted
  // colour.
  if (dialog->Edit() != QDialog::Accepted) return false;
  color = platform::PixelToWinColor(dialog->Color());
  return true;
}

}  // namespace vidoka::world::ui
