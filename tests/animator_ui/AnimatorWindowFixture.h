// The Animator's main window on the offscreen platform with its modal parts
// answered by the test: a private program folder and registry, recorded
// messages, scripted file dialogs and dialog answers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

#include "animator/ui/CanvasView.h"
#include "animator/ui/frmAnimator.h"
#include "controls/frmMsgBox.h"

namespace vidoka::animator::ui::test {

// One recorded message box, holding the text and title it was shown with.
struct TMessage {
  QString text;
  QString title;
};

// Each test gets its own temporary folder, which serves as the program folder and holds the
// registry. The window's message, file, folder and modal dialogs are replaced by hooks that record
// each call and answer from queues the test fills.
class AnimatorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The variable is set before any window is built so registry data lands in the temporary
    // folder; TearDown unsets it.
    qputenv("VIDOKA_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toUtf8());
    place.programFolder = dir.path() + QStringLiteral("/");
    place.executablePath = dir.filePath(QStringLiteral("Animator"));
    // Every message is recorded. Queued answers are used front first, and once the queue is empty
    // each message returns kIdOk.
    hooks.msgDialog = [this](const QString& text, const QString& title, unsigned) {
      messages.push_back({text, title});
      if (answers.empty()) return controls::kIdOk;
      const int a = answers.front();
      answers.pop_front();
      return a;
    };
    // Each call records its kind, folder and filter index. The next queued path is returned, or an
    // empty string when the queue is empty.
    hooks.fileDialog = [this](TFileDialogKind kind, const QString& folder, int& filter) {
      fileDialogs.push_back({kind, folder, filter});
      if (files.empty()) return QString();
      const QString f = files.front();
      files.pop_front();
      return f;
    };
    hooks.folderDialog = [](const QString&) { return QString(); };
    // The dialog's object name is recorded and the next script step runs on it, setting controls
    // and choosing the result. With no step left the dialog counts as rejected.
    hooks.execDialog = [this](QDialog& dialog) {
      dialogsShown.push_back(dialog.objectName());
      if (dialogScript.empty()) return static_cast<int>(QDialog::Rejected);
      auto step = std::move(dialogScript.front());
      dialogScript.pop_front();
      return step(dialog);
    };
  }
  void TearDown() override {
    // Modified is cleared first so that destroying the window meets no unsaved changes.
    if (window) window->List().Modified = false;
    window.reset();
    qunsetenv("VIDOKA_REGISTRY_DIR");
  }

  TFormAnimator& Start(const QStringList& arguments) {
    // Events are processed after Start so that work queued during startup has run before the test
    // goes on.
    window = std::make_unique<TFormAnimator>(ParseAnimatorArguments(arguments), place, hooks);
    window->resize(700, 500);
    window->Start();
    QApplication::processEvents();
    return *window;
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  // Real mouse events on the canvas at picture points.
  QPoint At(QPoint picturePoint) const {
    // Half a zoom step is added to aim at the middle of the zoomed cell. At zoom 4, for example,
    // the point lands 2 pixels right of and below the cell's ViewportPoint.
    const int z = window->Canvas()->Zoom();
    return window->Canvas()->ViewportPoint(picturePoint) + QPoint(z / 2, z / 2);
  }
  void Mouse(QEvent::Type type, QPoint viewportPoint, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* target = nullptr) {
    // Events go to the canvas viewport unless another widget is given, and the global position is
    // mapped from whichever widget receives them.
    QWidget* w = target != nullptr ? target : window->Canvas()->viewport();
    QMouseEvent event(type, QPointF(viewportPoint), w->mapToGlobal(QPointF(viewportPoint)), button, buttons,
                      modifiers);
    QApplication::sendEvent(w, &event);
  }
  // Presses at the first point, moves with the button held through the others, and releases at the
  // last. A single point gives a press and a release at the same place.
  void DrawOnCanvas(const std::vector<QPoint>& points, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, At(points.front()), button, button);
    for (size_t i = 1; i < points.size(); ++i) Mouse(QEvent::MouseMove, At(points[i]), Qt::NoButton, button);
    Mouse(QEvent::MouseButtonRelease, At(points.back()), button, Qt::NoButton);
  }

  struct TFileDialogCall {
    TFileDialogKind kind;
    QString folder;
    int filter;
  };

  QTemporaryDir dir;
  TAnimatorPlace place;
  TFormAnimator::Hooks hooks;
  std::unique_ptr<TFormAnimator> window;
  std::vector<TMessage> messages;
  std::deque<int> answers;
  std::deque<QString> files;
  std::vector<TFileDialogCall> fileDialogs;
  std::vector<QString> dialogsShown;
  std::deque<std::function<int(QDialog&)>> dialogScript;
};

}  // namespace vidoka::animator::ui::test
