/*
 * Shows a small window that stays on top and a 100 ms timer rebuilds its label from the editor's
 * undo steps, floating flag and selection; Refresh joins the lines from Lines into that label.
 */
#include "animator/ui/frmDebug.h"

#include <QLabel>
#include <QVBoxLayout>

#include "animator/Editor.h"

namespace vidoka::animator::ui {

TFormDebug::TFormDebug(const TEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("FormDebug"));
  setWindowTitle(QStringLiteral("Debug"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setFont(QFont(QStringLiteral("Monospace"), 9));
  layout->addWidget(text_);
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &TFormDebug::Refresh);
  timer_.start();
  Refresh();
}

QStringList TFormDebug::Lines() const {
  const QRect r = editor_.Selection.rect;
  // The third and fourth numbers are left plus width and top plus height, one past the last pixel:
  // a rectangle at 10,20 sized 5×3 reads 10,20,15,23 (5×3).
  return {QStringLiteral("Undo steps: %1").arg(editor_.UndoSteps.Count()),
          QStringLiteral("Flying sel: %1").arg(editor_.Floating ? 1 : 0),
          QStringLiteral("SelRect: %1,%2,%3,%4 (%5×%6)")
              .arg(r.left())
              .arg(r.top())
              .arg(r.left() + r.width())
              .arg(r.top() + r.height())
              .arg(r.width())
              .arg(r.height())};
}

void TFormDebug::Refresh() { text_->setText(Lines().join(u'\n')); }

}  // namespace vidoka::animator::ui
