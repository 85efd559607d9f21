/*
 * Supplies what the media dialogs share: a Qt file dialog for the file hook, message helpers that
 * send language-table texts through a message hook, and button icons painted as vector shapes. The
 * message hook starts as controls::ShowMsgDialog, and with no hook set the helpers show nothing.
 * Each icon is drawn into transparent pixmaps at two scales, so one drawing serves both normal and
 * high-density screens.
 */
#include "media/ui/MediaDialogs.h"

#include <QFileDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "appkit/Language.h"
#include "controls/frmMsgBox.h"

namespace vidoka::media::ui {

using appkit::LangText;

QString RealFileDialog(QWidget* parent, bool save, const QString& folder, const QString& filter,
                       const QString& defaultSuffix) {
  QFileDialog dialog(parent, QString(), folder, appkit::FileDialogFilter(filter));
  // A save dialog accepts any name, while an open dialog accepts only an existing file.
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // Cancelling or closing the dialog gives an empty string, and so does an empty selection below.
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

// ---- Messages ----------------------------------------------------------------------

TMediaMessages::TMediaMessages() : hook_(&controls::ShowMsgDialog) {}

void TMediaMessages::FileError(QWidget* owner, const char* id, const char* defaultText,
                               const QString& file) const {
  if (!hook_) return;
  hook_(owner, LangText(id, defaultText) + QStringLiteral("\r\n") + file, LangText("103", "Hiba!"),
        controls::kMbOk | controls::kMbIconError, 0, appkit::InterfaceCharSet(), LangText("MB_OK", "&OK"));
}

void TMediaMessages::Warning(QWidget* owner, const char* id, const char* defaultText) const {
  if (!hook_) return;
  hook_(owner, LangText(id, defaultText), LangText("101", "Figyelem"), controls::kMbOk | controls::kMbIconWarning,
        0, appkit::InterfaceCharSet(), LangText("MB_OK", "&OK"));
}

bool TMediaMessages::AskYesNo(QWidget* owner, const char* id, const char* defaultText, const QString& file) const {
  // With no hook the answer is false, the same as No.
  if (!hook_) return false;
  // Only the Yes result gives true; any other result gives false.
  return hook_(owner, LangText(id, defaultText) + QStringLiteral("\r\n") + file, LangText("101", "Figyelem"),
               controls::kMbYesNo | controls::kMbIconQuestion, 0, appkit::InterfaceCharSet(),
               LangText("MB_YESNO", "&Igen|&Nem")) == controls::kIdYes;
}

// ---- Button pictures -------------------------------------------------------------------

namespace {

constexpr int kIconSide = 24;

// Paints one icon in a 24 x 24 coordinate space, which MediaIcon scales for larger pixmaps. Names
// must match exactly, and an unknown name paints nothing, leaving the pixmap transparent.
void DrawIcon(QPainter& p, const QString& name) {
  const QColor dark(40, 40, 40);
  p.setRenderHint(QPainter::Antialiasing);
  if (name == u"play") {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 130, 40));
    p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(20, 12), QPointF(7, 20)}));
  } else if (name == u"pause") {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 150));
    p.drawRect(QRectF(6, 5, 4, 14));
    p.drawRect(QRectF(14, 5, 4, 14));
  } else if (name == u"stop") {
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRect(QRectF(6, 6, 12, 12));
  } else if (name == u"record") {
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(215, 25, 25));
    p.drawEllipse(QRectF(5, 5, 14, 14));
  } else if (name == u"open") {
    p.setPen(QPen(QColor(140, 100, 20), 1.2));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(9, 7), QPointF(11, 9), QPointF(20, 9), QPointF(20, 19),
                             QPointF(3, 19)}));
    p.setBrush(QColor(250, 222, 130));
    p.drawPolygon(QPolygonF({QPointF(6, 12), QPointF(22, 12), QPointF(20, 19), QPointF(3, 19)}));
  } else if (name == u"save") {
    p.setPen(QPen(QColor(20, 40, 90), 1.2));
    p.setBrush(QColor(60, 100, 190));
    p.drawRect(QRectF(4, 4, 16, 16));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 4, 10, 6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(7, 13, 10, 7));
  } else if (name == u"undo") {
    // The arrow is a curved stroke with round caps plus a filled triangle at its left end for the
    // head. The brush is cleared first so the open path is not filled.
    QPainterPath arc;
    arc.moveTo(8, 9);
    arc.cubicTo(14, 4, 22, 9, 19, 16);
    arc.cubicTo(17, 20, 12, 20, 10, 19);
    p.setPen(QPen(QColor(30, 60, 150), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 150));
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(11, 4), QPointF(11, 14)}));
  } else if (name == u"clear") {
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
  } else if (name == u"piano") {
    // Half-pixel coordinates centre 1-pixel outlines on pixel rows and columns. The four white
    // keys, 5 wide from x 2.5, are drawn first, so the black keys lie on top of them.
    p.setPen(QPen(dark, 1));
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(2.5 + 5 * i, 5.5, 5, 13));
    p.setBrush(dark);
    for (int i : {0, 1, 3}) p.drawRect(QRectF(5.5 + 5 * i, 5.5, 3, 7));
  } else if (name == u"flute") {
    // The rotation is around the centre (12, 12) and is undone by restore, so it cannot tilt other
    // drawing done with this painter.
    p.save();
    p.translate(12, 12);
    p.rotate(-35);
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(QColor(200, 205, 215));
    p.drawRoundedRect(QRectF(-11, -2.5, 22, 5), 2, 2);
    p.setBrush(dark);
    // Four finger holes sit 3.5 apart along the tube, from x -4 to 6.5, with a larger mouth hole
    // at -8.5.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(-4 + 3.5 * i, 0), 0.9, 0.9);
    p.drawEllipse(QPointF(-8.5, 0), 1.1, 1.1);
    p.restore();
  } else if (name == u"guitar") {
    p.save();
    p.translate(12, 12);
    // The neck comes first, then the body as two overlapping circles, then the sound hole, so each
    // later shape covers the earlier ones.
    p.rotate(40);
    p.setPen(QPen(QColor(90, 50, 10), 1));
    p.setBrush(QColor(150, 90, 30));
    p.drawRect(QRectF(-1.2, -11, 2.4, 11));
    p.setBrush(QColor(215, 140, 50));
    p.drawEllipse(QPointF(0, 2), 4.5, 4.5);
    p.drawEllipse(QPointF(0, 7), 5.5, 4.5);
    p.setBrush(dark);
    p.drawEllipse(QPointF(0, 3), 1.5, 1.5);
    p.restore();
  } else if (name == u"organ") {
    p.setPen(QPen(QColor(120, 100, 40), 1));
    p.setBrush(QColor(225, 195, 90));
    // The pipes share a bottom at y 20.5 and each is drawn upward by its height, so the middle
    // pipe is the tallest.
    const int heights[] = {9, 13, 17, 13, 9};
    for (int i = 0; i < 5; ++i) p.drawRect(QRectF(2.5 + 4 * i, 20.5 - heights[i], 3, heights[i]));
    p.setBrush(QColor(140, 80, 40));
    p.drawRect(QRectF(1.5, 19.5, 21, 3));
  } else if (name == u"drum") {
    p.setPen(QPen(QColor(110, 20, 20), 1));
    p.setBrush(QColor(200, 50, 50));
    p.drawRect(QRectF(4, 11, 16, 8));
    // The bottom ellipse drawn after the body rounds its lower edge, and the pale top ellipse
    // comes last so it covers the body's upper edge.
    p.drawEllipse(QRectF(4, 16, 16, 6));
    p.setBrush(QColor(240, 235, 220));
    p.drawEllipse(QRectF(4, 8, 16, 6));
    p.setPen(QPen(QColor(120, 80, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 2), QPointF(11, 10));
    p.drawLine(QPointF(19, 2), QPointF(13, 10));
  }
}

}  // namespace

QIcon MediaIcon(const QString& name) {
  QIcon icon;
  // Each icon gets a 24-pixel and a 48-pixel version. The 48-pixel one has device pixel ratio 2,
  // so QIcon uses it on high-density screens at 24 logical pixels.
  for (int scale : {1, 2}) {
    QPixmap pixmap(kIconSide * scale, kIconSide * scale);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.scale(scale, scale);
      DrawIcon(p, name);
    }
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace vidoka::media::ui
