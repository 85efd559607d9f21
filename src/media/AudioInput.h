// The sound input of the recorder: 16-bit mono PCM at 22050 Hz pushed into
// a device as it comes from the microphone.
#pragma once

#include <QString>

#include <memory>

class QAudioSource;
class QIODevice;

namespace vidoka::media {

inline constexpr int kRecordRate = 22050;
inline constexpr int kRecordChannels = 1;
inline constexpr int kRecordBits = 16;

class TAudioInput {
 public:
  virtual ~TAudioInput() = default;
  // Whether the machine has a sound input at all.
  virtual bool Available() const = 0;
  // Starts writing the samples into the sink. False with the reason when
  // recording cannot start.
  virtual bool Start(QIODevice* sink, QString& error) = 0;
  // Stops; every sample taken so far has been written when this returns.
  virtual void Stop() = 0;
};

// The system's default sound input through Qt Multimedia.
class TQtAudioInput final : public TAudioInput {
 public:
  TQtAudioInput();
  ~TQtAudioInput() override;
  bool Available() const override;
  bool Start(QIODevice* sink, QString& error) override;
  void Stop() override;

 private:
  std::unique_ptr<QAudioSource> source_;
};

}  // namespace vidoka::media
