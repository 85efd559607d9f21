// Building a sample project with the world model and its project writer.
#include "Projects.h"

#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "platform/core/Cp1250.h"
#include "world/LogoItem.h"
#include "world/Project.h"
#include "world/Turtle.h"

namespace vidoka::content {

namespace {

// UTF-8 with "\n" -> code page 1250 with CR LF.
std::string LogoText(const char* utf8) {
  // Adds '\r' before every '\n' and then converts, e.g. "a\nb" becomes "a\r\nb" in code page 1250;
  // an empty input gives an empty string.
  std::string text;
  for (const char* p = utf8; *p != '\0'; ++p) {
    if (*p == '\n') text += '\r';
    text += *p;
  }
  return platform::Utf8ToCp1250(text);
}

}  // namespace

std::string SongText(const std::vector<std::pair<int, int>>& notes) {
  std::string song;
  // E.g. {{40, 32}, {-1, 16}} gives "40_32\r\n-1_16\r\n"; no notes give an empty song.
  for (const auto& [key, length] : notes) song += std::to_string(key) + "_" + std::to_string(length) + "\r\n";
  return song;
}

QByteArray BuildProject(const TSampleProject& project, const QString& data, QString& error) {
  world::TTurtles turtles;
  // The background is loaded only when one is named; on failure the result is empty, with error
  // passed to LoadBackground for the reason.
  if (!project.Background.isEmpty() &&
      !turtles.LoadBackground(data + QStringLiteral("/Background/") + project.Background + QStringLiteral(".jpg"),
                              &error)) {
    return {};
  }

  for (const TSampleTurtle& spec : project.Turtles) {
    world::TTurtle* turtle = turtles.NewTurtle(LogoText(spec.Name), spec.X, spec.Y, spec.Heading);
    if (!spec.Costume.isEmpty()) {
      const QString file = data + QStringLiteral("/Clothes/") + spec.Costume + QStringLiteral(".bmp");
      turtle->LoadCostume(file);
      // The costume counts as read only when Loaded is exactly 1.
      if (turtle->Costume->Loaded != 1) {
        error = QStringLiteral("costume %1 cannot be read").arg(file);
        return {};
      }
      // The file as it lies next to the program, not on this machine.
      turtle->Costume->FileName = platform::Utf8ToCp1250("Clothes\\" + spec.Costume.toStdString() + ".bmp");
    }
    turtle->SetRotating(spec.Rotating);
    turtle->Speed = spec.Speed;
    turtle->Visible = spec.Visible;
    turtle->SetCommand(LogoText(spec.Command));
  }

  for (const TSampleLabel& spec : project.Labels) {
    auto label = std::make_unique<world::TLabelItem>(&turtles);
    label->Text = LogoText(spec.Text);
    label->Font.Font = QFont(QStringLiteral("Arial"));
    label->Font.Font.setPointSize(spec.PointSize);
    label->Font.Font.setBold(true);
    label->Font.Color = spec.Colour;
    // Refresh runs once the text and font are final, and before the position is set.
    label->Refresh();
    label->X = spec.X;
    label->Y = spec.Y;
    turtles.AddItem(std::move(label));
  }

  for (const TSampleButton& spec : project.Buttons) {
    auto button = std::make_unique<world::TButtonItem>(&turtles);
    button->Caption = LogoText(spec.Caption);
    button->Procedure = LogoText(spec.Procedure);
    button->Width = spec.Width;
    button->Height = spec.Height;
    // RenderButton runs after the size is set, and the position is assigned after it.
    button->RenderButton();
    button->X = spec.X;
    button->Y = spec.Y;
    turtles.AddItem(std::move(button));
  }

  for (const TSampleMelody& spec : project.Melodies) {
    auto melody = std::make_unique<world::TMidiItem>(&turtles);
    melody->Name = LogoText(spec.Name);
    melody->Song = SongText(spec.Notes);
    melody->Instrument = spec.Instrument;
    melody->X = spec.X;
    melody->Y = spec.Y;
    turtles.AddItem(std::move(melody));
  }
  turtles.SetVisibility('A');

  // The writer saves to a scratch folder and the file is read back as bytes; the folder is removed
  // when scratch goes out of scope.
  QTemporaryDir scratch;
  const QString path = scratch.filePath(QStringLiteral("project.lgx"));
  if (!scratch.isValid() || !world::SaveProjectFile(turtles, LogoText(project.Program), path, &error)) {
    // When the folder could not be made, SaveProjectFile is never called and error is still empty,
    // so the folder's own message is used.
    if (error.isEmpty()) error = scratch.errorString();
    return {};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return {};
  }
  return file.readAll();
}

}  // namespace vidoka::content
