// main() of the test programs that need a Qt application object: text
// rendering and fonts need a QGuiApplication, widgets a QApplication. The
// tests run on the platform that QT_QPA_PLATFORM names (offscreen in CTest).
#include <gtest/gtest.h>

#ifdef VIDOKA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  // Listing the tests happens outside CTest's environment too: never
  // reach for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
