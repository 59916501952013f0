#pragma once
// The join button of a group's header: "听友会" on the join picture while the viewer has not
// joined (type 0), "已加入" on the joined picture for any other type. Its owner adds the
// join and leave action for touch-up-inside.
#include "platform/ui/Control.h"

#include <QPointer>

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQLGJoinButton : public ui::Control {
  Q_OBJECT
 public:
  ZQLGJoinButton(const QRectF& frame, quint64 type, QObject* parent = nullptr);

  quint64 type() const { return m_type; }
  void setType(quint64 type);
  ui::ImageView* joinImage() const;
  ui::ImageView* quitImage() const;

 private:
  quint64 m_type = 0;
  QPointer<ui::View> m_joinImage;
  QPointer<ui::View> m_quitImage;
};

}  // namespace zq
