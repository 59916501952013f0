#pragma once
// The older empty-state panel: the "nothing_hint" picture, a fixed title and one message
// of the caller's choosing wrapped within 263 points; no button.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQNothingHintView : public ui::View {
  Q_OBJECT
 public:
  ZQNothingHintView(const QRectF& frame, const QString& message, QObject* parent = nullptr);

  ui::ImageView* hintImage() const { return m_hintImage; }
  ui::Label* msgLabel() const { return m_msgLabel; }

 private:
  ui::ImageView* m_hintImage = nullptr;
  ui::Label* m_msgLabel = nullptr;
};

}  // namespace zq
