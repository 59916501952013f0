#include "platform/testing/WindowDriver.h"

#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>
#include <algorithm>

namespace zq::ui {

namespace {
// Window points are the host's widget coordinates; the platform's events carry whole ones.
QPoint windowPixel(const QPointF& p) { return p.toPoint(); }
}  // namespace

WindowDriver::WindowDriver(UiDriver& driver) : m_driver(driver), m_host(std::make_unique<WindowHost>()) {
  m_host->show();
  m_host->activateWindow();
  QApplication::setActiveWindow(m_host.get());
  if (!m_driver.runUntil([this] { return m_host->windowHandle() && m_host->windowHandle()->isExposed(); }, 5000))
    m_lastFailure = QStringLiteral("the window host was never exposed");
  m_touchScreen = QTest::createTouchDevice();
  settle();
}

// The touch screen made for this driver is its own; deleting it takes it off the window
// system's list of devices.
WindowDriver::~WindowDriver() { delete m_touchScreen; }

void WindowDriver::settle() {
  m_driver.settle();
  m_host->followViews();
  m_driver.settle();
}

void WindowDriver::pause() {
  if (m_pauseMs > 0) m_driver.advance(m_pauseMs);
  settle();
}

void WindowDriver::press(const QPointF& p) {
  QTest::mousePress(m_host->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPixel(p));
  m_driver.settle();
}

void WindowDriver::move(const QPointF& p) {
  QTest::mouseMove(m_host->windowHandle(), windowPixel(p));
  m_driver.settle();
}

void WindowDriver::release(const QPointF& p) {
  QTest::mouseRelease(m_host->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPixel(p));
  settle();
}

void WindowDriver::click(const QPointF& p) {
  settle();
  press(p);
  m_driver.advance(50);
  release(p);
  pause();
}

void WindowDriver::doubleClick(const QPointF& p) {
  settle();
  // Qt's double click: press, release, press (reported as a double click too), release.
  QTest::mouseDClick(m_host->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPixel(p));
  settle();
  pause();
}

bool WindowDriver::tappableAt(View* view, QPointF* point) {
  m_lastFailure.clear();
  settle();
  m_lastFailure = m_driver.whyNotTappable(view, point);
  return m_lastFailure.isEmpty();
}

bool WindowDriver::tap(View* view) {
  QPointF p;
  if (!tappableAt(view, &p)) return false;
  click(p);
  return true;
}

bool WindowDriver::doubleTap(View* view) {
  QPointF p;
  if (!tappableAt(view, &p)) return false;
  doubleClick(p);
  return true;
}

bool WindowDriver::tapText(const QString& text) {
  settle();
  View* v = m_driver.findByText(text);
  if (!v) {
    m_lastFailure = QStringLiteral("not found: no view shows the text \"%1\"").arg(text);
    return false;
  }
  return tap(v);
}

void WindowDriver::drag(const QPointF& from, const QPointF& to, int steps, qint64 durationMs) {
  settle();
  steps = std::max(1, steps);
  press(from);
  for (int i = 1; i <= steps; ++i) {
    m_driver.advance(durationMs / steps);
    move(from + (to - from) * (double(i) / steps));
  }
  release(to);
  pause();
}

void WindowDriver::touchTap(const QPointF& p) {
  settle();
  QTest::touchEvent(m_host->windowHandle(), m_touchScreen).press(0, windowPixel(p));
  m_driver.advance(50);
  QTest::touchEvent(m_host->windowHandle(), m_touchScreen).release(0, windowPixel(p));
  pause();
}

void WindowDriver::touchDrag(const QPointF& from, const QPointF& to, int steps, qint64 durationMs) {
  settle();
  steps = std::max(1, steps);
  QTest::touchEvent(m_host->windowHandle(), m_touchScreen).press(0, windowPixel(from));
  m_driver.settle();
  for (int i = 1; i <= steps; ++i) {
    m_driver.advance(durationMs / steps);
    QTest::touchEvent(m_host->windowHandle(), m_touchScreen).move(0, windowPixel(from + (to - from) * (double(i) / steps)));
    m_driver.settle();
  }
  QTest::touchEvent(m_host->windowHandle(), m_touchScreen).release(0, windowPixel(to));
  pause();
}

QWidget* WindowDriver::focusWidget() const {
  QWidget* w = QApplication::focusWidget();
  return w && (w == m_host.get() || m_host->isAncestorOf(w)) ? w : nullptr;
}

void WindowDriver::typeKeys(const QString& text) {
  settle();
  for (const QChar c : text) {
    // Key events go to the host's window, as the desktop sends them to the window that has
    // the focus, and Qt hands them to that window's focused widget; a character no key
    // makes comes from the input method as a commit to the window's focus object.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(m_host->windowHandle(), char(c.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QObject* target = m_host->windowHandle()->focusObject();
      QCoreApplication::sendEvent(target ? target : m_host.get(), &commit);
    }
    m_driver.settle();
  }
  pause();
}

void WindowDriver::pressKey(int key) {
  settle();
  QTest::keyClick(m_host->windowHandle(), Qt::Key(key));
  pause();
}

void WindowDriver::pasteText(const QString& text) {
  settle();
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(m_host->windowHandle(), Qt::Key_V, Qt::ControlModifier);
  pause();
}

QImage WindowDriver::grab() const {
  m_host->followViews();
  // At the device's scale, as the phone's screen shows it, with the editors laid over.
  const double scale = Device::profile().scale;
  QImage image(m_host->size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  m_host->render(&image);
  return image;
}

QString WindowDriver::savePng(const QString& folder, const QString& name) const {
  const QString path = QDir(folder).filePath(name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png"));
  QDir().mkpath(folder);
  const UiDriver::PictureTime fixedTime;
  return ui::savePng(grab(), path) ? path : QString();
}

}  // namespace zq::ui
