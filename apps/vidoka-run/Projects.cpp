#include "Projects.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <string>

#include "engine/Logo.h"
#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Project.h"

namespace vidoka::run {

namespace {

bool Load(engine::TLogo& logo, const std::string& name, QString& error) {
  std::string reason;
  if (logo.LoadProject(name, &reason)) return true;
  error = platform::FromCp1250(reason);
  return false;
}

}  // namespace

bool OpenProject(engine::TLogo& logo, world::TTurtles&, const QString& file, QString& error) {
  // Made absolute, so that the engine does not take it as relative to the
  // project folder.
  const QString path = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
  return Load(logo, platform::ToCp1250(path), error);
}

bool SaveProject(engine::TLogo& logo, world::TTurtles& turtles, const QString& file,
                 QString& error) {
  return world::SaveProjectFile(turtles, logo.StoreRun->Source, file, &error);
}

bool LoadRequestedProject(engine::TLogo& logo, world::TTurtles&, QString& error) {
  return Load(logo, logo.FileArg, error);
}

bool SaveRequestedProject(engine::TLogo& logo, world::TTurtles& turtles, QString& error) {
  // The reader upper-cases names: an existing file that differs only in
  // letter case is the one saved over, as on the file systems the names
  // come from.
  const std::string name = platform::FindFileNoCase(logo.FileArg).value_or(logo.FileArg);
  const QString path = QString::fromStdString(platform::ToFileSystemPath(name).string());
  return world::SaveProjectFile(turtles, logo.StoreRun->Source, path, &error);
}

}  // namespace vidoka::run
