#pragma once
// The white bar under a collection page's band: edit (own collection, type 0) or collect
// (anyone else's), share and comment, each an icon above its title. A tap reports the
// button's tag; the screen decides what it does.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQListenCollectionDetailActionBar : public ui::View {
  Q_OBJECT
 public:
  enum Tag { EditTag = 229, CollectTag = 230, ShareTag = 231, CommentTag = 232 };
  static constexpr double kHeight = 59;

  ZQListenCollectionDetailActionBar(const QRectF& frame, qint64 actionBarType, QObject* parent = nullptr);

  void setListenCollectionAction(std::function<void(qint64 tag)> action) { m_action = std::move(action); }
  // Type 0 shows edit and hides collect; any other type the reverse.
  void refreshActionBarBtnWithType(qint64 type);
  void setCollectedMark(bool collected);

  ui::Button* editButton() const { return m_edit; }
  ui::Button* collectButton() const { return m_collect; }
  ui::Button* shareButton() const { return m_share; }
  ui::Button* commentButton() const { return m_comment; }

 private:
  ui::Button* makeButton(int tag, const QString& title, const QString& image, double x, double w);
  void buttonClicked(ui::Button* button);

  std::function<void(qint64)> m_action;
  ui::Button* m_edit = nullptr;
  ui::Button* m_collect = nullptr;
  ui::Button* m_share = nullptr;
  ui::Button* m_comment = nullptr;
};

}  // namespace zq
