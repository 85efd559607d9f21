// What the property dialog tests share: acting on a modal dialog once it
// runs (with a watchdog, so a test that leaves it open fails instead of
// hanging), and a record of the messages a dialog showed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

#include "controls/frmMsgBox.h"
#include "world/ui/PropertyDialogs.h"

namespace vidoka::world::ui::test {

// Once the modal window of type T is active, `act` works on it; `open`
// shows the dialog and its result is returned. A dialog still open after
// ten seconds is ended with -1.
template <typename T>
int WhileModal(const std::function<int()>& open, const std::function<void(T&)>& act) {
  bool acted = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      acted = true;
      act(*dialog);
    }
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(-1);
  });
  watchdog.start(10000);
  const int result = open();
  EXPECT_TRUE(acted) << "the dialog never became the active modal window";
  return result;
}

// Once a modal window of type T is active, `act` works on it (for a dialog
// that the code under test opens itself).
template <typename T>
void WhenModal(std::function<void(T&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

// One message a dialog showed.
struct TShownMessage {
  QString text;
  QString title;
  unsigned style = 0;
  QString buttons;
};

// Answers every message with OK and keeps them.
struct TMessageLog {
  std::vector<TShownMessage> shown;

  MessageHook Hook() {
    return [this](QWidget*, const QString& text, const QString& title, unsigned style, int, int,
                  const QString& buttons) {
      shown.push_back({text, title, style, buttons});
      return controls::kIdOk;
    };
  }
};

}  // namespace vidoka::world::ui::test
