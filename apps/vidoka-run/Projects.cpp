#include "Projects.h"

namespace vidoka::run {

namespace {

bool Unsupported(QString& error) {
  error = QStringLiteral("projects are not supported yet");
  return false;
}

}  // namespace

bool OpenProject(engine::TLogo&, world::TTurtles&, const QString&, QString& error) {
  return Unsupported(error);
}

bool SaveProject(engine::TLogo&, world::TTurtles&, const QString&, QString& error) {
  return Unsupported(error);
}

bool LoadRequestedProject(engine::TLogo&, world::TTurtles&, QString& error) {
  return Unsupported(error);
}

bool SaveRequestedProject(engine::TLogo&, world::TTurtles&, QString& error) {
  return Unsupported(error);
}

}  // namespace vidoka::run
