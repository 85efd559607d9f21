/*
 * Builds a fixed-size, auto-raised tool button owned by the parent, with the icon shrunk by 4
 * pixels, so a 32 x 32 button shows a 28 x 28 icon.
 */
#include "controls/ToolButton.h"

#include <QToolButton>

namespace vidoka::controls {

QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QIcon& icon, int width, int height) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setFixedSize(width, height);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIcon(icon);
  button->setIconSize(QSize(width - 4, height - 4));
  return button;
}

}  // namespace vidoka::controls
