/*
 * Turns the ';'-separated test script into real input on the Animator window. RunAnimatorScript
 * splits the script, RunCommand picks each command's action by its lowercased first word, and Drag
 * replays a path of picture points as mouse events on the canvas viewport, so the canvas's own
 * handlers drive the editor as they would for a user. Tool and save press the window's buttons;
 * colour and width write the editor's state directly. Each command stands alone: a failing one is
 * counted and reported, and the rest still run.
 */
#include "animator/ui/AnimatorScript.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <cstdio>
#include <vector>

#include "animator/ui/CanvasView.h"
#include "animator/ui/frmAnimator.h"

namespace vidoka::animator::ui {

namespace {

// Accepts exactly two integers, as in "X,Y"; "3" or "3,4,5" fails. point is assigned even when a
// part does not parse (that part becomes 0), so callers use it only on true.
bool ParsePoint(const QString& text, QPoint& point) {
  const QStringList parts = text.split(u',');
  if (parts.size() != 2) return false;
  bool okX = false;
  bool okY = false;
  point = QPoint(parts[0].toInt(&okX), parts[1].toInt(&okY));
  return okX && okY;
}

// sendEvent delivers the event synchronously, so the canvas has handled it before the next event
// is built.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Every word after the verb must be a point; one bad point rejects the whole drag before any event
// is sent.
bool Drag(TFormAnimator& window, const QStringList& words) {
  std::vector<QPoint> points;
  for (qsizetype i = 1; i < words.size(); ++i) {
    QPoint p;
    if (!ParsePoint(words[i], p)) return false;
    points.push_back(p);
  }
  if (points.empty()) return false;
  TCanvasView* canvas = window.Canvas();
  // half moves each point to the middle of its zoomed cell. Example: zoom 8, no scrolling, picture
  // point (2,3) gives ViewportPoint (16,24) plus (4,4), which is (20,28), and PicturePoint maps
  // that back to (2,3).
  const int half = canvas->Zoom() / 2;
  const auto at = [&](QPoint p) { return canvas->ViewportPoint(p) + QPoint(half, half); };
  QWidget* viewport = canvas->viewport();
  // A one-point drag is a press and a release at the same place, with no moves.
  SendMouse(viewport, QEvent::MouseButtonPress, at(points.front()), Qt::LeftButton, Qt::LeftButton);
  for (size_t i = 1; i < points.size(); ++i) {
    SendMouse(viewport, QEvent::MouseMove, at(points[i]), Qt::NoButton, Qt::LeftButton);
  }
  SendMouse(viewport, QEvent::MouseButtonRelease, at(points.back()), Qt::LeftButton, Qt::NoButton);
  return true;
}

bool RunCommand(TFormAnimator& window, const QString& command) {
  // simplified() collapses runs of blanks, so "drag  1,1   2,2" still splits into three words. A
  // blank command counts as done, so a trailing ';' is no failure.
  const QStringList words = command.simplified().split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return true;
  const QString verb = words[0].toLower();
  bool ok = false;
  if (verb == QLatin1String("tool") && words.size() == 2) {
    const int code = words[1].toInt(&ok);
    // A word that is not a number, or a code with no button, gives null and the command fails.
    QToolButton* button = ok ? window.ToolButton(static_cast<TToolCode>(code)) : nullptr;
    if (button == nullptr) return false;
    button->click();
    return true;
  }
  if (verb == QLatin1String("color") && words.size() == 2) {
    const QStringList rgb = words[1].split(u',');
    // A negative Foreground means there is no quick colour to change.
    if (rgb.size() != 3 || window.Editor().Foreground < 0) return false;
    int c[3];
    for (int i = 0; i < 3; ++i) {
      c[i] = rgb[i].toInt(&ok);
      if (!ok || c[i] < 0 || c[i] > 255) return false;
    }
    window.Editor().Quick.Colors[static_cast<size_t>(window.Editor().Foreground)] = qRgb(c[0], c[1], c[2]);
    window.UpdateAll();
    return true;
  }
  if (verb == QLatin1String("width") && words.size() == 2) {
    const int width = words[1].toInt(&ok);
    // Only the odd widths 1 to 9 are taken.
    if (!ok || width < 1 || width > 9 || width % 2 == 0) return false;
    window.Editor().PenWidth = width;
    return true;
  }
  if (verb == QLatin1String("drag")) return Drag(window, words);
  if (verb == QLatin1String("save") && words.size() == 1) {
    window.Button(QStringLiteral("btnSave"))->click();
    return true;
  }
  // Unknown verbs fail, and so do known verbs with the wrong number of words.
  return false;
}

}  // namespace

int RunAnimatorScript(TFormAnimator& window, const QString& script) {
  int failures = 0;
  for (const QString& command : script.split(u';')) {
    if (RunCommand(window, command)) continue;
    ++failures;
    // The message quotes the command trimmed, in the local 8-bit encoding.
    std::fprintf(stderr, "Animator script: cannot run \"%s\"\n", command.trimmed().toLocal8Bit().constData());
  }
  return failures;
}

}  // namespace vidoka::animator::ui
