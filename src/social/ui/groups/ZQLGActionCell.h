#pragma once
// The action bar at the foot of a post: "赞" (like), a middle button ("评论" with the
// comment count in lists, "举报" on the detail screen) and "分享". It shows the counts and
// the viewer's like state, pops the like icon when a host asks, and hands every tap to
// its delegate; it changes nothing itself on a tap. Used as a plain subview of the post
// cell, never as a table row.
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQLGActionCell;
class ZQListenerGroupDynamic;

// Every method is sent only where the delegate overrides it (the defaults do nothing).
class ZQLGActionCellDelegate {
 public:
  virtual ~ZQLGActionCellDelegate() = default;
  virtual void ZQLGActionCell_didClickLikeButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void ZQLGActionCell_didClickMiddleButtonWithDynamic(ZQLGActionCell*,
                                                              const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void ZQLGActionCell_didClickShareButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
};

class ZQLGActionCell : public ui::TableViewCell {
 public:
  static constexpr const char* kListIdentifier = "lgActionCellForList";
  static constexpr const char* kLikeAnimationKey = "LikeButtonAnimationKey";
  enum : quint64 { kTypeList = 0, kTypeDetail = 1 };

  explicit ZQLGActionCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                          QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_dynamic; }
  void setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic);
  quint64 type() const { return m_type; }
  void setType(quint64 type);
  ZQLGActionCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQLGActionCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  // List bars only: one title, never the selected state.
  void updateWithLikeCount(qint64 count);
  void updateWithCommentCount(qint64 count);
  static bool likeButtonStatusWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic);
  // The like icon's pop (scale 1, 1.5, 1 over 0.25 s); a second replaces the first.
  void addAnimation();

  ui::Button* likeButton() const { return m_likeButton; }
  ui::Button* middleButton() const { return m_middleButton; }
  ui::Button* shareButton() const { return m_shareButton; }
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  void clickLikeButton();
  void clickMiddleButton();
  void clickShareButton();
  void animationDidStop(bool finished);

  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
  ui::WeakDelegate<ZQLGActionCellDelegate> m_delegate;
  quint64 m_type = kTypeList;
  QPointer<ui::Button> m_likeButton;
  QPointer<ui::Button> m_middleButton;
  QPointer<ui::Button> m_shareButton;
  QPointer<ui::View> m_topLine;
  QPointer<ui::View> m_bottomLine;
};

}  // namespace zq
