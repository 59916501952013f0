/*
 * Splits the screen width into three equal slots and puts four buttons into them, with edit and
 * collect sharing the first. The constructor creates the buttons through makeButton and then picks
 * the visible one of that pair, so the later refresh and mark calls can rely on the pointers being
 * set. A tap runs from the button's closure to buttonClicked, which hands the tag to the stored
 * action.
 */
#include "social/ui/collections/ZQListenCollectionDetailActionBar.h"

#include <QPointer>

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// The icon above the title.
constexpr ui::EdgeInsets kImageInsets{-20, 28, 0, 0};
// Goes with the three-character collected title; the left inset is 10 points larger than for the
// two-character titles.
constexpr ui::EdgeInsets kCollectedImageInsets{-20, 38, 0, 0};
constexpr ui::EdgeInsets kTitleInsets{33, -22, 0, 0};
}  // namespace

ZQListenCollectionDetailActionBar::ZQListenCollectionDetailActionBar(const QRectF& frame, qint64 actionBarType,
                                                                     QObject* parent)
    : ui::View(frame, parent) {
  registerListenCollectionArt();
  setBackgroundColor(style::kWhite);
  const double width = Device::profile().width;
  const double w = width / 3;
  // Edit and collect both start at x 0 and cover each other, so refreshActionBarBtnWithType has to
  // hide one of them. On a screen 375 points wide, w is 125 and the slots start at 0, 125 and 250.
  m_edit = makeButton(EditTag, QStringLiteral("编辑"), QStringLiteral("hear_compile_icon"), 0, w);
  m_collect = makeButton(CollectTag, QStringLiteral("收藏"), QStringLiteral("hear_list_icon_collect_nor"), 0, w);
  m_share = makeButton(ShareTag, QStringLiteral("分享"), QStringLiteral("hear_list_icon_share"), w, w);
  m_comment = makeButton(CommentTag, QStringLiteral("评论"), QStringLiteral("hear_comment_icon"), 2 * w, w);
  for (double x : {w, 2 * w}) {
    auto* separator = new ui::View(QRectF(x, 10, 0.5, 39));
    separator->setBackgroundColor(style::kLine);
    addSubview(separator);
  }
  // Starts at 58 and is 1 high, so it ends exactly at kHeight, 59; change the two together.
  auto* line = new ui::View(QRectF(0, 58, width, 1));
  line->setBackgroundColor(style::kSeparator);
  addSubview(line);
  refreshActionBarBtnWithType(actionBarType);
}

ui::Button* ZQListenCollectionDetailActionBar::makeButton(int tag, const QString& title, const QString& image,
                                                          double x, double w) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTag(tag);
  button->setFrame(QRectF(x, 0, w, kHeight));
  button->setTitle(title);
  button->setTitleColor(style::kTextGrey102);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  button->setImage(ui::ImageStore::named(image));
  button->setImageEdgeInsets(kImageInsets);
  button->setTitleEdgeInsets(kTitleInsets);
  // The closure holds the bar weakly and checks it before touching the button, so a tap delivered
  // after the bar is gone does nothing.
  QPointer<ZQListenCollectionDetailActionBar> self(this);
  button->addTarget(this, ui::TouchUpInside, [self, button](ui::Control*) {
    if (self) self->buttonClicked(button);
  });
  addSubview(button);
  return button;
}

void ZQListenCollectionDetailActionBar::buttonClicked(ui::Button* button) {
  // With no action set, the tap is dropped.
  if (m_action) m_action(button->tag());
}

void ZQListenCollectionDetailActionBar::refreshActionBarBtnWithType(qint64 type) {
  m_edit->setHidden(type != 0);
  m_collect->setHidden(type == 0);
}

// Changes the look of the collect button but not whether it is shown, so it may also be called for
// type 0, while the button is hidden.
void ZQListenCollectionDetailActionBar::setCollectedMark(bool collected) {
  m_collect->setTitle(collected ? QStringLiteral("已收藏") : QStringLiteral("收藏"));
  m_collect->setImage(ui::ImageStore::named(collected ? QStringLiteral("hear_list_icon_collect_pre")
                                                      : QStringLiteral("hear_list_icon_collect_nor")));
  m_collect->setImageEdgeInsets(collected ? kCollectedImageInsets : kImageInsets);
  m_collect->setTitleColor(style::kTextGrey102);
}

}  // namespace zq
