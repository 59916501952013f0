#include "platform/ui/WindowHost.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace zq::ui {

WindowHost::WindowHost(QWidget* parent) : QWidget(parent) {
  const auto& profile = Device::profile();
  setFixedSize(int(profile.width), int(profile.height));
  setMouseTracking(false);
  Window::setDisplayRequestHandler([self = QPointer<WindowHost>(this)] {
    if (self) self->update();
  });
  Window::addFirstResponderHook(this, [this](Window*, Responder*) { followFirstResponder(); });
  // The keyboard service follows first responders from launch, so its notices are
  // posted before any screen asks for the keyboard.
  Keyboard::shared();
  // While anything animates, redraw at 60 Hz; the editor follows its field's frame.
  m_frameTimer = new QTimer(this);
  m_frameTimer->setInterval(16);
  connect(m_frameTimer, &QTimer::timeout, this, [this] {
    if (Animator::hasRunningAnimations()) update();
    if (m_field) placeEditor();
  });
  m_frameTimer->start();
  m_wheelEnd = new QTimer(this);
  m_wheelEnd->setSingleShot(true);
  m_wheelEnd->setInterval(150);
  connect(m_wheelEnd, &QTimer::timeout, this, &WindowHost::endWheelDrag);
}

WindowHost::~WindowHost() { Window::setDisplayRequestHandler({}); }

void WindowHost::paintEvent(QPaintEvent*) {
  const double scale = Device::profile().scale;
  QImage screen = renderScreen(scale, true);
  screen.setDevicePixelRatio(scale);
  QPainter p(this);
  p.drawImage(QPointF(0, 0), screen);
}

void WindowHost::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Window::dispatchTouch(0, TouchPhase::Began, e->position());
}

void WindowHost::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) Window::dispatchTouch(0, TouchPhase::Moved, e->position());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Window::dispatchTouch(0, TouchPhase::Ended, e->position());
}

void WindowHost::wheelEvent(QWheelEvent* e) {
  if (!m_wheelTarget) {
    // The innermost scroll view under the pointer takes the wheel as a drag.
    const auto stacked = Window::stackedWindows();
    for (auto it = stacked.crbegin(); it != stacked.crend() && !m_wheelTarget; ++it) {
      View* hit = (*it)->hitTest((*it)->convertPointFrom(e->position(), nullptr), nullptr);
      for (View* v = hit; v && !m_wheelTarget; v = v->superview())
        if (auto* sv = qobject_cast<ScrollView*>(v); sv && sv->isScrollEnabled()) m_wheelTarget = sv;
      if (hit) break;
    }
    if (!m_wheelTarget) return;
    m_wheelTranslation = QPointF();
    m_wheelTarget->beginDragging();
  }
  const QPoint delta = e->pixelDelta().isNull() ? e->angleDelta() / 4 : e->pixelDelta();
  m_wheelTranslation += QPointF(delta);
  m_wheelTarget->dragTo(m_wheelTranslation);
  m_wheelEnd->start();
}

void WindowHost::endWheelDrag() {
  if (m_wheelTarget) m_wheelTarget->endDragging(QPointF(0, 0));
  m_wheelTarget = nullptr;
}

void WindowHost::followFirstResponder() {
  Window* key = Window::keyWindow();
  auto* field = key ? qobject_cast<TextField*>(key->firstResponder()) : nullptr;
  if (m_field && m_field != field) m_field->setHostEditorActive(false);
  if (!field) {
    m_field = nullptr;
    if (m_editor) m_editor->hide();
    return;
  }
  m_field = field;
  if (!m_editor) {
    m_editor = new QLineEdit(this);
    m_editor->setFrame(false);
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& now) {
      if (!m_field || m_updating) return;
      // The change as one replaced range: common prefix and suffix stay.
      const QString before = m_field->text();
      int pre = 0;
      while (pre < before.size() && pre < now.size() && before[pre] == now[pre]) ++pre;
      int suf = 0;
      while (suf < before.size() - pre && suf < now.size() - pre &&
             before[before.size() - 1 - suf] == now[now.size() - 1 - suf])
        ++suf;
      const bool ok = m_field->replaceRange(pre, int(before.size()) - pre - suf, now.mid(pre, now.size() - pre - suf));
      if (!ok && m_field) {
        m_updating = true;
        m_editor->setText(m_field->text());
        m_updating = false;
      }
    });
    connect(m_editor, &QLineEdit::returnPressed, this, [this] {
      if (m_field) m_field->pressReturn();
    });
  }
  m_updating = true;
  m_editor->setText(field->text());
  m_editor->setEchoMode(field->isSecureTextEntry() ? QLineEdit::Password : QLineEdit::Normal);
  m_updating = false;
  field->setHostEditorActive(true);
  placeEditor();
  m_editor->show();
  m_editor->setFocus();
}

void WindowHost::placeEditor() {
  if (!m_field || !m_editor) return;
  const QRectF r = m_field->convertRectTo(m_field->textRectForBounds(m_field->bounds()), nullptr);
  m_editor->setGeometry(r.toAlignedRect());
  QFont f = m_field->font();
  // Widget fonts are in the screen's points; ours are in view points at 72 dpi.
  f.setPointSizeF(f.pointSizeF() * 72.0 / logicalDpiY());
  m_editor->setFont(f);
  QPalette pal = m_editor->palette();
  pal.setColor(QPalette::Text, m_field->textColor());
  pal.setColor(QPalette::Base, Qt::transparent);
  m_editor->setPalette(pal);
}

}  // namespace zq::ui
