// Smoke test on a real X server (Xvfb): the real VidokaLogo, set to copy
// unsaved work every second, gets two typed lines; once its recovery copy
// is on disk the process is killed with SIGKILL. The program started again
// shows the offer in place of its splash picture (kept as a screenshot
// artefact), Yes brings the work back, and the restored work is the new
// run's own copy.
//
// The keys are X key events sent to the program's windows (xcb), so the
// program runs exactly as a pupil starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "appkit/Config.h"
#include "platform/qt/Registry.h"
#include "world/Project.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui {
namespace {

constexpr xcb_keysym_t kReturn = 0xff0d;

// Another program's windows on the display, and keys sent to them.
class XDisplay {
 public:
  XDisplay() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~XDisplay() { xcb_disconnect(connection_); }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Usable() const { return xcb_connection_has_error(connection_) == 0; }

  // The viewable top-level window of process `pid` whose title contains
  // `title`.
  std::optional<xcb_window_t> FindWindow(qint64 pid, const QString& title) {
    const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
    const xcb_atom_t nameAtom = Atom("_NET_WM_NAME");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, Root()), nullptr);
    if (!tree) return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
      const xcb_window_t w = children[i];
      xcb_get_window_attributes_reply_t* attributes =
          xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w), nullptr);
      const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(attributes);
      if (!viewable) continue;
      const QByteArray owner = Property(w, pidAtom);
      if (owner.size() != 4 || *reinterpret_cast<const quint32*>(owner.constData()) != pid) continue;
      if (QString::fromUtf8(Property(w, nameAtom)).contains(title)) found = w;
    }
    std::free(tree);
    return found;
  }

  // Gives `window` the keyboard and types `text` (lower-case letters,
  // digits, spaces) into it, then the Enter key when `enter`.
  void Type(xcb_window_t window, const QString& text, bool enter) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    QTest::qWait(200);
    for (const QChar c : text) Key(window, c.unicode());
    if (enter) Key(window, kReturn);
    xcb_flush(connection_);
  }

 private:
  xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  QByteArray Property(xcb_window_t window, xcb_atom_t atom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    QByteArray value;
    if (reply) {
      value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                         xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
  }

  // The key code that gives `keysym` without modifiers.
  xcb_keycode_t KeyCode(xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    xcb_keycode_t code = 0;
    if (map) {
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      for (int k = 0; k < count && code == 0; ++k) {
        if (syms[k * map->keysyms_per_keycode] == keysym) code = static_cast<xcb_keycode_t>(setup->min_keycode + k);
      }
    }
    std::free(map);
    return code;
  }

  void Key(xcb_window_t window, xcb_keysym_t keysym) {
    const xcb_keycode_t code = KeyCode(keysym);
    ASSERT_NE(code, 0) << "no key for keysym " << keysym;
    for (const uint8_t type : {uint8_t{XCB_KEY_PRESS}, uint8_t{XCB_KEY_RELEASE}}) {
      xcb_key_press_event_t event{};
      event.response_type = type;
      event.detail = code;
      event.time = XCB_CURRENT_TIME;
      event.root = Root();
      event.event = window;
      event.child = XCB_NONE;
      event.same_screen = 1;
      xcb_send_event(connection_, 0, window,
                     type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection_);
    QTest::qWait(15);
  }

  xcb_connection_t* connection_;
};

class RecoverySmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "no X display: run under xvfb-run";
    }
    ASSERT_TRUE(display_.Usable());
    // The program's settings: a one-second recovery interval, the shipped
    // language files, and every folder it writes in a temporary place.
    qputenv("VIDOKA_REGISTRY_DIR", registry_.path().toLocal8Bit());
    platform::Registry machine(platform::RegistryRoot::Machine);
    ASSERT_TRUE(machine.OpenKey(appkit::SettingsKey(), true));
    ASSERT_TRUE(machine.WriteInteger(QStringLiteral("RecoveryInterval"), 1));
    ASSERT_TRUE(machine.WriteString(QStringLiteral("pathSystem"), QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/")));
    for (const char* value : {"pathBackground", "pathClothes", "pathSound", "pathButton", "pathProgram"}) {
      ASSERT_TRUE(machine.WriteString(QLatin1String(value), work_.filePath(QLatin1String(value))));
    }
    machine.CloseKey();
  }

  void TearDown() override {
    for (QProcess* p : {&first_, &second_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(10000);
      }
    }
  }

  void Launch(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIDOKA_REGISTRY_DIR"), registry_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(VIDOKALOGO_EXE), arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  // Waits for a window of `process` with `title` in its caption.
  xcb_window_t WaitForWindow(QProcess& process, const QString& title) {
    std::optional<xcb_window_t> window;
    const bool found =
        QTest::qWaitFor([&] { return (window = display_.FindWindow(process.processId(), title)).has_value(); }, 30000);
    EXPECT_TRUE(found) << "no window \"" << title.toStdString() << "\"";
    return window.value_or(XCB_NONE);
  }

  QFileInfoList Copies() const {
    return QDir(data_.filePath(QStringLiteral("vidoka/recovery")))
        .entryInfoList({QStringLiteral("*.lgx")}, QDir::Files);
  }

  static QString Artifact(const char* name) {
    const QString artifacts = QStringLiteral(VIDOKA_ARTIFACT_DIR);
    QDir().mkpath(artifacts);
    return artifacts + u'/' + QLatin1String(name);
  }

  XDisplay display_;
  QTemporaryDir registry_;
  QTemporaryDir data_;
  QTemporaryDir work_;
  QProcess first_;
  QProcess second_;
};

TEST_F(RecoverySmokeTest, KilledWorkIsOfferedAndRestoredAtTheNextStart) {
  Launch(first_, {QStringLiteral("/NOSPLASH")});
  const xcb_window_t main = WaitForWindow(first_, QStringLiteral("VidokaLOGO"));
  ASSERT_NE(main, XCB_NONE);
  display_.Type(main, QStringLiteral("fd 50"), true);
  display_.Type(main, QStringLiteral("rt 90"), true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Copies().size() == 1 && Copies()[0].size() > 0; }, 20000))
      << "no recovery copy appeared";
  // A second and a half more: the copy holds the last line too.
  QTest::qWait(2500);
  const QString copy = Copies()[0].filePath();

  first_.kill();
  ASSERT_TRUE(first_.waitForFinished(10000));
  EXPECT_EQ(first_.exitStatus(), QProcess::CrashExit);
  ASSERT_TRUE(QFileInfo::exists(copy));

  // Started as a pupil starts it, splash picture and all.
  Launch(second_, {});
  const xcb_window_t offer = WaitForWindow(second_, QStringLiteral("Figyelem"));
  ASSERT_NE(offer, XCB_NONE);
  QTest::qWait(300);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(Artifact("recovery_offer.png")));
  display_.Type(offer, QString(), true);  // Enter: the default button, Yes

  // The old copy goes once the restored work is the new run's own copy.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(copy) && Copies().size() == 1; }, 20000))
      << "the work was not restored";
  world::TTurtles restored;
  world::TProjectLoad result;
  ASSERT_TRUE(world::OpenProject(restored, Copies()[0].filePath(), result)) << result.Error.toStdString();
  ASSERT_EQ(restored.List.size(), 1u);
  EXPECT_DOUBLE_EQ(restored.List[0]->X, 0.0);
  EXPECT_DOUBLE_EQ(restored.List[0]->Y, 50.0);
  EXPECT_EQ(restored.List[0]->Heading, 90);
  EXPECT_TRUE(display_.FindWindow(second_.processId(), QStringLiteral("VidokaLOGO")).has_value());
}

}  // namespace
}  // namespace vidoka::shell::ui

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Only with a display: the test is about the real window system.
  std::unique_ptr<QGuiApplication> app;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
