// The web engine itself, headless: a page of the local service loads, its script reaches a
// native object over the web channel, the title can be read back, and the view renders
// the page's Chinese text into an image.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "support/TestSupport.h"

namespace {

class Probe : public QObject {
  Q_OBJECT
 public:
  QStringList received;
  Q_INVOKABLE void ping(const QString& text) { received << text; }
};

// Whether the image holds a pixel of the heading's red: text was drawn, not a blank page.
bool hasHeadingColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
    }
  return false;
}

TEST(WebEngineHeadless, ALocalPageTalksToNativeCodeAndRendersChineseText) {
  zq::test::LocalService service;
  ASSERT_TRUE(service.isRunning());

  QWebEngineView view;
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(375, 400);
  Probe probe;
  QWebChannel channel;
  channel.registerObject(QStringLiteral("probe"), &probe);
  view.page()->setWebChannel(&channel);
  QFile lib(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  ASSERT_TRUE(lib.open(QIODevice::ReadOnly));
  QWebEngineScript script;
  script.setSourceCode(QString::fromUtf8(lib.readAll()));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  view.page()->scripts().insert(script);

  bool finished = false, ok = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool success) {
    finished = true;
    ok = success;
  });
  view.show();
  view.load(QUrl(service.baseUrl() + QStringLiteral("/files/web/smoke.html")));
  ASSERT_TRUE(zq::test::spinUntil([&] { return finished; }));
  ASSERT_TRUE(ok);
  ASSERT_TRUE(zq::test::spinUntil([&] { return !probe.received.isEmpty(); }));
  EXPECT_EQ(probe.received, QStringList{QStringLiteral("你好，原生")});

  QVariant title;
  view.page()->runJavaScript(QStringLiteral("document.title"), [&](const QVariant& v) { title = v; });
  ASSERT_TRUE(zq::test::spinUntil([&] { return title.isValid(); }));
  EXPECT_EQ(title.toString(), QStringLiteral("墨鲸听书-网页"));

  QImage shot;
  ASSERT_TRUE(zq::test::spinUntil([&] {
    shot = view.grab().toImage();
    return hasHeadingColour(shot);
  }));
  EXPECT_TRUE(shot.save(zq::test::outputDir() + QStringLiteral("/webengine-smoke.png")));
}

}  // namespace

#include "WebEngineHeadlessTest.moc"
