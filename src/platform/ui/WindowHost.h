#pragma once
// The real window on the desktop: shows every visible window of the view layer in one
// phone-sized area (points at the device profile's scale), turns the mouse into touches
// and the wheel into drags, and lays a Qt line editor over the focused text field.
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLineEdit;
class QTimer;

namespace zq::ui {

class ScrollView;
class TextField;

class WindowHost : public QWidget {
  Q_OBJECT
 public:
  explicit WindowHost(QWidget* parent = nullptr);
  ~WindowHost() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void followFirstResponder();
  void placeEditor();
  void endWheelDrag();
  QLineEdit* m_editor = nullptr;
  QPointer<TextField> m_field;
  QTimer* m_frameTimer = nullptr;
  QTimer* m_wheelEnd = nullptr;
  QPointer<ScrollView> m_wheelTarget;
  QPointF m_wheelTranslation;
  bool m_updating = false;
};

}  // namespace zq::ui
