// The program editor's test fixture: an editor on the offscreen platform
// whose beeps are counted, driven by real key, mouse and wheel events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/prgEditor.h"

namespace vidoka::engine::ui {

// Defined with the editor's key tests.
void PrintTo(const TTextPoint& p, std::ostream* os);

namespace test {

using Lines = std::vector<std::string>;

// An editor whose beeps are counted instead of sounded.
class TestEditor : public TPrgEditor {
 public:
  int beeps = 0;

 protected:
  void Beep() override { ++beeps; }
};

inline std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// One step of a key sequence: a key with modifiers, or typed text.
struct Step {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  QString text;
};
inline Step K(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {key, mods, {}}; }
inline Step T(const char* utf8) { return {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8)}; }

// Typed characters arrive as key events carrying their text, one per
// character, as a keyboard produces them.
inline void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

inline void Play(QWidget* w, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.key == Qt::Key_unknown) {
      Type(w, s.text);
    } else {
      QTest::keyClick(w, s.key, s.mods);
    }
  }
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ed.resize(400, 300);
    ed.show();
    QApplication::clipboard()->clear();
  }

  // The left edge of a text cell at half its height, in widget coordinates
  // (the view's first row and column taken into account).
  QPoint CellPoint(int col, int row) const {
    return {TPrgEditor::kMargin + (col - ed.FirstColumn()) * ed.CharWidth(),
            (row - ed.FirstRow()) * ed.LineHeight() + ed.LineHeight() / 2};
  }

  void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), QPointF(ed.mapToGlobal(pos)), button, held, mods);
    QApplication::sendEvent(&ed, &e);
  }
  void Press(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
  }
  void Drag(QPoint pos) { Mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton); }
  void Release(QPoint pos) { Mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
  void Wheel(int angle) {
    const QPoint at(50, 50);
    QWheelEvent e(QPointF(at), QPointF(ed.mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&ed, &e);
  }

  // The run of `row` among the visible rows that starts at column `col`.
  TStyleRun RunAt(int row, int col) const {
    for (const TRowStyle& r : ed.VisibleStyles()) {
      if (r.Row != row) continue;
      for (const TStyleRun& run : r.Runs) {
        if (run.Start == col) return run;
      }
    }
    ADD_FAILURE() << "no run at row " << row << " column " << col;
    return {};
  }

  TestEditor ed;
};

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

}  // namespace test
}  // namespace vidoka::engine::ui
