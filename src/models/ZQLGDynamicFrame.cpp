/*
 * Computes the rectangles of a post row from the screen width, the measured texts and the mode.
 * setDynamic stores the post and runs layout, which works downwards: avatar and name, text,
 * picture, attached entity, action bar, closing lines. Most blocks start from the bottom edge of
 * an earlier one, so the order of the steps matters. The mode is read only during layout; changing
 * it later moves nothing until a post is set again. contentImageFrameForPicture works afterwards
 * from the picture box and text width that layout left behind.
 */
#include "models/ZQLGDynamicFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {

struct LGDynamicFrameMode {
  double margin, top, avatar, verified, actionBar;
};
constexpr LGDynamicFrameMode kLGDynamicFrameList{12, 15, 26, 10, 38};
constexpr LGDynamicFrameMode kLGDynamicFrameDetail{10, 10, 41, 14, 52};

constexpr double kLGDynamicFrameNameMaxWidth = 200;
constexpr double kLGDynamicFrameNameMaxHeight = 15;
constexpr double kLGDynamicFrameNameFontSize = 14;

QSizeF lgDynamicFrameMeasure(const QString& text, double fontSize, const QSizeF& box, int maxLines) {
  // An empty text takes no room, so whatever is placed from its edges closes up to where it would
  // have started.
  if (text.isEmpty()) return {0, 0};
  auto& metrics = ui::TextMetrics::shared();
  ui::TextAttributes attributes;
  attributes.font = metrics.font(fontSize);
  ui::TextLayoutOptions options;
  options.maxSize = box;
  options.lineBreak = ui::LineBreakMode::WordWrap;
  options.maxLines = maxLines;
  return metrics.layout(ui::AttributedString(text, attributes), options).size;
}

double maxX(const QRectF& r) { return r.x() + r.width(); }
double maxY(const QRectF& r) { return r.y() + r.height(); }

}  // namespace

void ZQLGDynamicEntityFrame::setEntity(std::shared_ptr<ZQLGDynamicEntity> entity) {
  m_entity = std::move(entity);
  const double w = Device::profile().width;
  coverFrame = QRectF(0, 0, 60, 60);
  // The view is w − 24 wide. At a screen width of 375 the name starts at 70 and is 273 wide, so it
  // ends at 343, 8 short of the view's edge at 351.
  entityNameFrame = QRectF(maxX(coverFrame) + 10, 12, w - 70 - 10 - 12 - 10, 17);
  subTitleFrame = QRectF(entityNameFrame.x(), maxY(entityNameFrame) + 6, entityNameFrame.width(), 12);
}

void ZQLGDynamicFrame::setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) {
  m_dynamic = std::move(dynamic);
  layout();
  // Raised last, so that whoever follows the counter finds the new frames already in place.
  revision.set(revision.get() + 1);
}

void ZQLGDynamicFrame::layout() {
  if (!m_dynamic) return;
  const ZQListenerGroupDynamic& d = *m_dynamic;
  const LGDynamicFrameMode& k = m_forDetail ? kLGDynamicFrameDetail : kLGDynamicFrameList;
  const double w = Device::profile().width;
  const double m = k.margin;

  userAvatarFrame = QRectF(m, k.top, k.avatar, k.avatar);

  const QSizeF name = lgDynamicFrameMeasure(d.userNick, kLGDynamicFrameNameFontSize,
                                            QSizeF(kLGDynamicFrameNameMaxWidth, kLGDynamicFrameNameMaxHeight), 0);
  // In a list the name is centred on the avatar: 15 high beside the 26-point avatar, it starts at
  // 15 + 5.5 = 20.5. In detail it sits near the avatar's top, which leaves room for the time below
  // it.
  const double yn = m_forDetail ? k.top + 5 : k.top + (k.avatar - name.height()) / 2;
  userNameFrame = QRectF(m + k.avatar + 9, yn, name.width(), name.height());

  const double timeX = maxX(userNameFrame) + 20;
  createTimeFrame = m_forDetail ? QRectF(m + k.avatar + 9, maxY(userNameFrame) + 5, w - timeX - m, 11)
                                : QRectF(timeX, yn + (name.height() - 11) / 2, w - timeX - m, 11);
  memberIconFrame = QRectF(maxX(userNameFrame) + 5, yn + (name.height() - 14) / 2, 25, 14);
  // The badge shares the avatar's bottom right corner; in a list it starts at 12 + 26 − 10 = 28
  // across and 15 + 26 − 10 = 31 down.
  vipIconFrame = QRectF(m + k.avatar - k.verified, k.top + k.avatar - k.verified, k.verified, k.verified);
  topIconFrame = QRectF(w - 23, 0, 23, 13);
  // The three buttons are placed from the right edge inwards, each 40 wide with gaps of 10: at a
  // width of 375 they start at 325, 275 and 225.
  deleteButtonFrame = QRectF(w - 10 - 40, 20, 40, 25);
  upTopButtonFrame = QRectF(w - 10 - 40 - 10 - 40, 20, 40, 25);
  recommendButtonFrame = QRectF(w - 10 - 40 - 2 * (10 + 40), 20, 40, 25);

  const double textY = maxY(userAvatarFrame) + 14;
  const double textWidth = w - 24;
  m_textWidth = textWidth;
  QRectF r;
  if (m_forDetail) {
    if (!d.dynamicDescForDetail.isNull()) {
      // The detail shows the whole post: its text is measured without a height or line
      // limit (a bound of 1,000 points cut a long post after some forty lines).
      const QSizeF size = lgDynamicFrameMeasure(d.dynamicDescForDetail, kDetailTextFontSize,
                                                QSizeF(textWidth, std::numeric_limits<double>::infinity()), 0);
      detailDescFrame = QRectF(m, textY, std::min(size.width(), textWidth), size.height());
    } else {
      // Even without a text the frame keeps its position, because the picture below takes its x
      // and bottom edge from it.
      detailDescFrame = QRectF(m, textY, 0, 0);
    }
    descFrame = QRectF();
    r = detailDescFrame;
  } else {
    // 80 points hold the four lines the row shows where a line is at most 20 high; a font
    // with taller lines still gets its four.
    auto& metrics = ui::TextMetrics::shared();
    const double fourLines = 4 * metrics.lineHeight(metrics.font(kListTextFontSize));
    const QSizeF size = lgDynamicFrameMeasure(d.dynamicDesc, kListTextFontSize,
                                              QSizeF(textWidth, std::max(kListTextMaxHeight, fourLines)), 0);
    descFrame = QRectF(m, textY, std::min(size.width(), textWidth), size.height());
    detailDescFrame = QRectF();
    r = descFrame;
  }

  contentImageFrame = d.hasPicture() ? QRectF(r.x(), maxY(r) + 10, 60, 60) : QRectF();

  const double ye = d.dynamicDesc.isEmpty() ? maxY(userAvatarFrame) + 14 : maxY(r) + 12;
  entityViewFrame = QRectF(m, ye, w - 24, 60);
  entityFrame = std::make_shared<ZQLGDynamicEntityFrame>();
  entityFrame->setEntity(d.entity);

  double ya;
  // A topic post reserves no height for the attached entity: its action bar follows the picture,
  // or the text when there is no picture.
  if (d.contentSource == ZQListenerGroupDynamic::kSourceTopic)
    ya = (d.hasPicture() ? maxY(contentImageFrame) : maxY(r)) + 15;
  else
    ya = maxY(entityViewFrame) + (m_forDetail ? 0 : 15);
  actionCellFrame = QRectF(0, ya, w, k.actionBar);
  middleLineFrame = QRectF(0, maxY(actionCellFrame), w, 1);
  republishFrame = QRectF(0, maxY(middleLineFrame), w, 44);
  // The republish strip adds height only when it is shown. With the action bar ending at 300, the
  // bottom line lies at 345 with the strip and at 300 without it.
  bottomLineFrame = QRectF(0, d.showRepublish ? maxY(republishFrame) : maxY(actionCellFrame), w, 2);
  spaceViewFrame = QRectF(0, maxY(bottomLineFrame), w, 10);
  // In detail mode the space is not shown and the last line reaches a point into the next row.
  cellHeight = m_forDetail ? maxY(bottomLineFrame) - 1 : maxY(spaceViewFrame);
}

QRectF ZQLGDynamicFrame::contentImageFrameForPicture(const QSizeF& pixels) const {
  const QRectF box = contentImageFrame;
  if (box.isEmpty() || !(pixels.width() > 0) || !(pixels.height() > 0)) return box;
  const double aspect = pixels.width() / pixels.height();
  // The negated comparison also catches an aspect that is not a number. For the 60 × 60 box, a
  // 1200 × 400 picture has aspect 3 and becomes 180 × 60; one of 6000 × 400 would need 900 and is
  // held to the text width.
  if (!(aspect > box.width() / box.height()) || !std::isfinite(aspect)) return box;
  const double width = std::min(box.height() * aspect, std::max(box.width(), m_textWidth));
  return QRectF(box.x(), box.y(), width, box.height());
}

}  // namespace zq
