#pragma once
// The precomputed layout of one post row, in list mode (post lists) or detail mode (the
// post detail screen): the frame of every part of the post cell and the row height,
// computed once when the post is set, at the main screen's width. Text is measured by the
// view layer's text metrics, the service the cell's labels draw with.
#include "models/ZQListenerGroupDynamic.h"

#include <QRectF>

namespace zq {

// The frames inside the attached-entity view.
class ZQLGDynamicEntityFrame : public ZQBaseModel {
 public:
  QRectF coverFrame;
  QRectF entityNameFrame;
  QRectF subTitleFrame;

  const std::shared_ptr<ZQLGDynamicEntity>& entity() const { return m_entity; }
  void setEntity(std::shared_ptr<ZQLGDynamicEntity> entity);

 private:
  std::shared_ptr<ZQLGDynamicEntity> m_entity;
};

class ZQLGDynamicFrame : public ZQBaseModel {
 public:
  QRectF userAvatarFrame;
  QRectF vipIconFrame;
  QRectF memberIconFrame;
  QRectF userNameFrame;
  QRectF topIconFrame;
  QRectF descFrame;        // list mode
  QRectF detailDescFrame;  // detail mode
  QRectF republishFrame;
  QRectF entityViewFrame;
  std::shared_ptr<ZQLGDynamicEntityFrame> entityFrame;
  QRectF deleteButtonFrame;
  QRectF upTopButtonFrame;
  QRectF recommendButtonFrame;
  QRectF createTimeFrame;
  QRectF contentImageFrame;
  QRectF actionCellFrame;
  QRectF middleLineFrame;
  QRectF spaceViewFrame;
  QRectF bottomLineFrame;
  double cellHeight = 0;

  bool isForDetail() const { return m_forDetail; }
  // Set before the post.
  void setIsForDetail(bool forDetail) { m_forDetail = forDetail; }

  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_dynamic; }
  // Stores the post and lays it out; setting it again lays it out again. A layout without
  // a post keeps zero frames.
  void setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic);
  // Where the post's picture of `pixels` (width × height) is shown, once its size is known:
  // it keeps the place and the height of contentImageFrame, so the row stays as laid out; a
  // picture wider than that square widens it to its own aspect, up to the text's width,
  // rather than shrink to a strip a few points high. A square or tall picture fits the
  // square. No picture box or no size: contentImageFrame.
  QRectF contentImageFrameForPicture(const QSizeF& pixels) const;
  // Counts every setDynamic, so that a view showing this layout follows a change of post.
  Observable<quint64> revision;

  // The text of the post's list row: 15-point system font, (W − 24) × 80 (or four lines of
  // a taller font), word wrap.
  static constexpr double kListTextFontSize = 15;
  static constexpr double kDetailTextFontSize = 17;
  static constexpr double kListTextMaxHeight = 80;

 private:
  void layout();
  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
  bool m_forDetail = false;
  double m_textWidth = 0;  // of the width laid out at
};

}  // namespace zq
