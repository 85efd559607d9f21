// VidokaLogo: the Logo environment with its main window.
#include "shell/ui/AppStart.h"

int main(int argc, char** argv) {
  return vidoka::shell::ui::RunVidokaLogo(argc, argv, QStringLiteral(VIDOKA_VERSION));
}
