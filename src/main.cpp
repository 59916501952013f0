// Process entry: parses the command line, points the app at its root and window, and
// hands control to the application object's launch sequence.
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// Shown until the app's root screen exists: the phone-sized window with the app's name.
class LaunchWindow : public QWidget {
 public:
  LaunchWindow() {
    const auto& profile = zq::Device::profile();
    setFixedSize(int(profile.width), int(profile.height));
    setWindowTitle(QStringLiteral("墨鲸听书"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xf5, 0xf5, 0xf5));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(28);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("墨鲸听书"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("dunecast"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "墨鲸听书 — audiobooks and programmes, streamed or downloaded.\n"
      "Without a display (or with --screenshot) it renders its first screen to a PNG and exits."));
  parser.addHelpOption();
  QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("Folder for the app's documents, caches and settings."),
                                QStringLiteral("dir"));
  QCommandLineOption shotOption(QStringLiteral("screenshot"), QStringLiteral("Write the first screen to this PNG and exit."),
                                QStringLiteral("png"));
  parser.addOption(rootOption);
  parser.addOption(shotOption);
  parser.process(app);

  if (parser.isSet(rootOption)) zq::Paths::setRoot(parser.value(rootOption));
  zq::Random::seedRandomly();

  auto& application = zq::Application::shared();
  application.finishLaunching();

  LaunchWindow window;
  if (parser.isSet(shotOption)) {
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::processEvents();
    const qreal scale = zq::Device::profile().scale;
    QPixmap pixmap(QSize(int(window.width() * scale), int(window.height() * scale)));
    pixmap.setDevicePixelRatio(scale);
    window.render(&pixmap);
    const QString path = parser.value(shotOption);
    if (!pixmap.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("first screen written to %s\n", qPrintable(path));
    application.terminate();
    return 0;
  }

  window.show();
  application.becomeActive();
  QObject::connect(&app, &QApplication::aboutToQuit, [&] { application.terminate(); });
  return app.exec();
}
