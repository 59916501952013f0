#pragma once
// The picture header of a group's page: the cover fills it, the name sits in a translucent
// box, the join button at the top right (hidden for a president). It also keeps the two
// marks about the pull-down on the page's outer scroll view from which the page decides
// to refresh.
#include "platform/ui/View.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQLGJoinButton;
class ZQListenerGroupDetail;

class ZQLGHeaderView : public ui::View {
 public:
  static constexpr double kVisibleHeight = 192;
  static constexpr double kRefreshPull = 40;
  explicit ZQLGHeaderView(const QRectF& frame, QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> detail);
  // Hides or shows the name, its box and the join button together.
  void setInfoWithHidden(bool hidden);

  void scrollViewDidScroll(ui::ScrollView* scrollView);
  void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool willDecelerate);
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView);
  bool isRefresh() const { return m_refresh; }
  bool isDownDrag() const { return m_downDrag; }

  ZQLGJoinButton* joinButton() const;
  ui::ImageView* bgImageView() const;
  ui::Label* titleLab() const;
  ui::View* titleBGView() const { return m_titleBGView; }
  double maxTitleWidth() const;

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  QPointer<ui::View> m_joinButton;
  QPointer<ui::View> m_bgImageView;
  QPointer<ui::View> m_titleLab;
  QPointer<ui::View> m_titleBGView;
  bool m_refresh = false;
  bool m_downDrag = false;
};

}  // namespace zq
