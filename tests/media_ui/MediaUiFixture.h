// What the media dialog tests share: a sound folder of their own, a record
// of the messages the dialogs show (answered by the test), a stand-in for
// the microphone, and files.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "controls/frmMsgBox.h"
#include "media/AudioInput.h"
#include "media/SoundRecorder.h"
#include "media/mWave.h"
#include "media/ui/MediaDialogs.h"

namespace vidoka::media::ui::test {

// One message a dialog showed.
struct TShownMessage {
  QString text;
  QString title;
  unsigned style;
  QString buttons;
};

// Answers every message with `answer` and keeps them.
struct TMessageLog {
  std::vector<TShownMessage> shown;
  int answer = controls::kIdOk;

  MsgDialogHook Hook() {
    return [this](QWidget*, const QString& text, const QString& title, unsigned style, int, int,
                  const QString& buttons) {
      shown.push_back({text, title, style, buttons});
      return answer;
    };
  }
};

// Answers every file dialog with `answer` and keeps what it was asked.
struct TFileDialogLog {
  QString answer;
  bool save = false;
  QString folder;
  QString filter;
  QString suffix;
  int calls = 0;

  FileDialogHook Hook() {
    return [this](QWidget*, bool s, const QString& f, const QString& fl, const QString& sx) {
      ++calls;
      save = s;
      folder = f;
      filter = fl;
      suffix = sx;
      return answer;
    };
  }
};

// Stands in for the microphone this machine lacks: on Start it writes a
// 440 Hz tone of the given length into the recording at once.
class TToneInput : public TAudioInput {
 public:
  explicit TToneInput(bool available = true, int ms = 800) : available_(available), ms_(ms) {}
  bool Available() const override { return available_; }
  bool Start(QIODevice* sink, QString&) override {
    std::vector<int16_t> tone(static_cast<std::size_t>(kRecordRate) * ms_ / 1000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
      tone[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / kRecordRate));
    }
    sink->write(reinterpret_cast<const char*>(tone.data()), static_cast<qint64>(tone.size() * 2));
    return true;
  }
  void Stop() override {}

 private:
  bool available_;
  int ms_;
};

// A private sound folder as the configured one, and the built-in texts.
class MediaDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    appkit::CurrentLanguage().UseBuiltIn();
    soundFolder = dir.path() + u'/';
    savedFolder = appkit::AppConfig().SoundFolder;
    appkit::AppConfig().SoundFolder = soundFolder;
  }
  void TearDown() override { appkit::AppConfig().SoundFolder = savedFolder; }

  static bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A mono 16-bit wave of silence, ms long.
  static bool WriteWave(const QString& path, int ms) {
    TWaveWriter writer(path, 1, 22050);
    QString error;
    if (!writer.Open(error)) return false;
    const std::vector<int16_t> samples(static_cast<std::size_t>(22050) * ms / 1000, 0);
    writer.Write(samples.data(), samples.size());
    return writer.Commit(error);
  }

  QTemporaryDir dir;
  QString soundFolder;
  QString savedFolder;
  TMessageLog messages;
  TFileDialogLog files;
};

}  // namespace vidoka::media::ui::test
