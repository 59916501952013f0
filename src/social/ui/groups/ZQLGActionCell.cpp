/*
 * Lays out three equal-looking buttons between two hairlines and fills them from a post and a bar
 * type. The constructor makes the views, setType picks the middle button's picture, and setDynamic
 * then sets titles, like state and top line according to that type, so setType has to come first.
 * Taps go out through the weakly held delegate together with the post last set. The like animation
 * runs apart from this, started by addAnimation and cleared by its own stop callback.
 */
#include "social/ui/groups/ZQLGActionCell.h"

#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

constexpr double kLGActionCellFont = style::kFootnoteFontSize;

// An empty title or a null image is left unset; the middle button is made that way because both
// depend on the type.
ui::Button* lgActionCellButton(const QString& title, const char* image, const ui::EdgeInsets& insets) {
  auto* b = new ui::Button(ui::Button::Type::Custom);
  b->setBackgroundColor(style::kWhite);
  if (!title.isEmpty()) b->setTitle(title);
  if (image) b->setImage(ui::ImageStore::named(QString::fromLatin1(image)));
  b->titleLabel()->setFont(ui::TextMetrics::shared().font(kLGActionCellFont));
  b->setTitleColor(style::kTextLightGrey);
  b->setImageEdgeInsets(insets);
  return b;
}

// Zero shows the button's word instead of a number: no likes reads "赞", no comments reads "评论".
QString lgActionCellCount(qint64 count, const QString& zero) {
  return count == 0 ? zero : formatStringWithNumber(count);
}

}  // namespace

ZQLGActionCell::ZQLGActionCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Has to come before the buttons are made, since they look their pictures up by name.
  registerGroupsArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);

  auto* top = new ui::View;
  top->setBackgroundColor(style::kSeparator);
  top->setHidden(true);
  contentView()->addSubview(top);
  m_topLine = top;

  m_likeButton = lgActionCellButton(QStringLiteral("赞"), "dynamic_list_praise", ui::EdgeInsets{0, 0, 1, 10});
  // Picture and title colour for the liked state hang on the selected state, so setDynamic
  // switches both with a single setSelected.
  m_likeButton->setImage(ui::ImageStore::named(QStringLiteral("dynamic_list_praise_click")), ui::StateSelected);
  m_likeButton->setTitleColor(style::kOrange, ui::StateSelected);
  // The second tap of a double tap would take the like back at once.
  m_likeButton->setIgnoresRepeatedTaps(true);
  m_likeButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { clickLikeButton(); });
  contentView()->addSubview(m_likeButton);

  m_middleButton = lgActionCellButton(QString(), nullptr, ui::EdgeInsets{1, 0, 0, 10});
  m_middleButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { clickMiddleButton(); });
  contentView()->addSubview(m_middleButton);

  m_shareButton = lgActionCellButton(QStringLiteral("分享"), "dynamic_list_share", ui::EdgeInsets{0, 0, 1, 10});
  m_shareButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { clickShareButton(); });
  contentView()->addSubview(m_shareButton);

  auto* bottom = new ui::View;
  bottom->setBackgroundColor(style::kSeparator);
  // Nothing in this class shows the bottom line; a host does so through bottomLine().
  bottom->setHidden(true);
  contentView()->addSubview(bottom);
  m_bottomLine = bottom;
}

void ZQLGActionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = Device::profile().width;
  const double h = bounds().height();
  const bool modern = Device::systemVersionAtLeast(QStringLiteral("7.0"));
  const double l = modern ? 0.5 : ZQTools::lineWidthBaseDevice();
  // From 7.0 on, the buttons start at 0.5 and are h - 0.5 high, so they reach the foot of the bar,
  // where the bottom line has its place too.
  const double b = modern ? h - 0.5 : h - 2;
  const double t = w / 3;
  contentView()->setFrame(QRectF(0, 0, w, h));
  m_topLine->setFrame(QRectF(0, 0, w, l));
  m_likeButton->setFrame(QRectF(0, l, t, b));
  // For a width of 375 and a line of 0.5, t is 125: the like button ends at 125, the middle one at
  // 249.5 and the share button at 374. The last point shows the white content view.
  m_middleButton->setFrame(QRectF(m_likeButton->frame().right(), l, t - l, b));
  m_shareButton->setFrame(QRectF(m_middleButton->frame().right(), l, t - l, b));
  m_bottomLine->setFrame(QRectF(0, h - l, w, l));
}

// Needed for list bars as well, because the constructor gives the middle button no picture. For a
// list the middle title is left to setDynamic, which knows the comment count.
void ZQLGActionCell::setType(quint64 type) {
  m_type = type;
  const QFont font = ui::TextMetrics::shared().font(kLGActionCellFont);
  for (ui::Button* b : {m_likeButton.data(), m_middleButton.data(), m_shareButton.data()}) b->titleLabel()->setFont(font);
  if (type == kTypeDetail) {
    m_middleButton->setImage(ui::ImageStore::named(QStringLiteral("report_icon")));
    m_middleButton->setTitle(QStringLiteral("举报"));
  } else {
    m_middleButton->setImage(ui::ImageStore::named(QStringLiteral("dynamic_list_comment")));
  }
  m_shareButton->setImage(ui::ImageStore::named(QStringLiteral("dynamic_list_share")));
}

// A null post is allowed and gives the plain words and an unselected like button; a post without
// an entity counts as having no likes.
void ZQLGActionCell::setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) {
  m_dynamic = std::move(dynamic);
  const qint64 likes = m_dynamic && m_dynamic->entity ? m_dynamic->entity->likeCount.get() : 0;
  m_likeButton->setTitle(lgActionCellCount(likes, QStringLiteral("赞")));
  if (m_type == kTypeDetail)
    m_middleButton->setTitle(QStringLiteral("举报"));
  else
    m_middleButton->setTitle(lgActionCellCount(m_dynamic ? m_dynamic->commentCount.get() : 0, QStringLiteral("评论")));
  m_likeButton->setSelected(likeButtonStatusWithTopic(m_dynamic));
  const bool topic = m_dynamic && m_dynamic->contentSource == ZQListenerGroupDynamic::kSourceTopic;
  // List bars show the top line for every post, detail bars only for one whose source is a topic.
  m_topLine->setHidden(!(m_type == kTypeList || topic));
}

// Changes the title only. The post held is not updated, so the next setDynamic shows that post's
// own count again.
void ZQLGActionCell::updateWithLikeCount(qint64 count) {
  if (m_type != kTypeList) return;
  m_likeButton->setTitle(lgActionCellCount(count, QStringLiteral("赞")));
}

void ZQLGActionCell::updateWithCommentCount(qint64 count) {
  // On the detail screen the middle button reads "举报", which a count must not overwrite.
  if (m_type != kTypeList) return;
  m_middleButton->setTitle(lgActionCellCount(count, QStringLiteral("评论")));
}

bool ZQLGActionCell::likeButtonStatusWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) {
  return dynamic && dynamic->entity && dynamic->entity->isLiked();
}

void ZQLGActionCell::addAnimation() {
  auto pop = ui::LayerAnimation::keyframe(QStringLiteral("transform.scale"));
  pop->values = {1.0, 1.5, 1.0};
  pop->duration = 0.25;
  pop->fillMode = ui::LayerAnimation::FillMode::Forwards;
  // Together with the forwards fill this keeps the finished pop on the layer until
  // animationDidStop removes it. The last scale is 1.0, so the removal causes no visible jump.
  pop->removedOnCompletion = false;
  QPointer<ZQLGActionCell> self(this);
  pop->didStop = [self](bool finished) {
    // The bar may be gone by the time the animation stops, hence the guarded pointer.
    if (self) self->animationDidStop(finished);
  };
  m_likeButton->imageView()->layer().addAnimation(pop, QString::fromLatin1(kLikeAnimationKey));
}

// All pops share one key, so removing it after an interrupted pop would take away the newer one.
void ZQLGActionCell::animationDidStop(bool finished) {
  // An interrupted pop (replaced by the next) stays; the new one removes itself.
  if (finished) m_likeButton->imageView()->layer().removeAnimation(QString::fromLatin1(kLikeAnimationKey));
}

// Without a delegate the tap is dropped. The post passed on is null if none has been set.
void ZQLGActionCell::clickLikeButton() {
  if (auto* d = m_delegate.get()) d->ZQLGActionCell_didClickLikeButtonWithDynamic(this, m_dynamic);
}

// Sent for comments and reports alike; the delegate tells them apart by the cell's type().
void ZQLGActionCell::clickMiddleButton() {
  if (auto* d = m_delegate.get()) d->ZQLGActionCell_didClickMiddleButtonWithDynamic(this, m_dynamic);
}

void ZQLGActionCell::clickShareButton() {
  if (auto* d = m_delegate.get()) d->ZQLGActionCell_didClickShareButtonWithDynamic(this, m_dynamic);
}

}  // namespace zq
