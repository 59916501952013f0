#pragma once
// The footer under a comment list: "正在加载评论" until its host says the entity has no
// comments (type 0), then "还木有人评论，快来抢沙发", 66 high; any other type makes it 44
// high and keeps its text. Its grey indicator is made stopped and never started.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ActivityIndicatorView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQCommentTableFooter;

class ZQCommentTableFooterDelegate {
 public:
  virtual ~ZQCommentTableFooterDelegate() = default;
  // Never sent by the footer itself.
  virtual void commentFooterTapEvent(ZQCommentTableFooter*) {}
};

class ZQCommentTableFooter : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kEmptyHeight = 66;
  static constexpr double kOtherHeight = 44;

  explicit ZQCommentTableFooter(const QRectF& frame, QObject* parent = nullptr);
  ~ZQCommentTableFooter() override;

  ui::Label* message() const { return m_message; }
  qint64 type() const { return m_type; }
  ui::ActivityIndicatorView* loadingView() const { return m_loadingView; }
  ZQCommentTableFooterDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQCommentTableFooterDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void changeFooterDisplayWithType(qint64 type);
  void layoutSubviews() override;

 private:
  ui::Label* m_message = nullptr;
  qint64 m_type = 0;
  ui::WeakDelegate<ZQCommentTableFooterDelegate> m_delegate;
  ui::ActivityIndicatorView* m_loadingView = nullptr;
};

}  // namespace zq
