/*
 * Shows a topic's description and carries its like state, which is spread over the button, the
 * topic record and ZQLikeManager. setTopicInfo loads button and record from the manager; a tap
 * then changes the button and both counts ahead of the request, and the reply either confirms the
 * record's isLike or takes the count back. Row height and layout measure the same styled text, so
 * the row fits its label.
 */
#include "store/ui/rankings/ZQTopicDescCell.h"

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "base/Saturated.h"
#include "models/ZQEntityType.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQLikeManager.h"
#include "social/ui/share/ZQShareManager.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr double kButtonInset = 3.75;

// Shared by the label and both measurements. A font or line spacing changed in only one of them
// would make the row too short or too tall for its text.
ui::AttributedString styledDescription(const QString& text) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kBodyFontSize);
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 6;
  attributes.paragraph = paragraph;
  return ui::AttributedString(text, attributes);
}

ui::Button* makeButton(const QString& image, const QString& title) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setImage(ui::ImageStore::named(image));
  button->setTitle(title);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  button->setTitleColor(style::kTextBlack, ui::StateNormal);
  // The two insets mirror each other: the title moves 3.75 right and the image 3.75 left, which
  // opens a 7.5-point gap. Each pair sums to zero, so the content's total width is not changed.
  button->setTitleEdgeInsets(ui::EdgeInsets{0, kButtonInset, 0, -kButtonInset});
  button->setImageEdgeInsets(ui::EdgeInsets{0, -kButtonInset, 0, kButtonInset});
  return button;
}
}  // namespace

ZQTopicDescCell::ZQTopicDescCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  m_contentLabel = new ui::Label;
  m_contentLabel->setNumberOfLines(0);
  contentView()->addSubview(m_contentLabel);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_bottomLine);
  m_shareBtn = makeButton(QStringLiteral("shareTopic"), QStringLiteral("分享"));
  contentView()->addSubview(m_shareBtn);
  m_separateLine = new ui::View;
  m_separateLine->setBackgroundColor(style::kTextGrey);
  contentView()->addSubview(m_separateLine);
  m_likeBtn = makeButton(QStringLiteral("praise"), QStringLiteral("0人赞"));
  // With a picture per state, setSelected alone is enough to switch between the liked and the
  // plain look.
  m_likeBtn->setImage(ui::ImageStore::named(QStringLiteral("praised")), ui::StateSelected);
  contentView()->addSubview(m_likeBtn);
  QPointer<ZQTopicDescCell> self(this);
  m_likeBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->likeBtnDidClicked();
  });
  m_shareBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->shareBtnDidClicked();
  });
}

double ZQTopicDescCell::heightWithTopicInfo(ui::TableView* table, const std::shared_ptr<ZQTopic>& topic) {
  // A table 320 wide wraps the text at 300; text 60 high then gives 60 + 30 + 32.5 = 122.5.
  // Without a table the screen's width stands in.
  const double width = (table ? table->frame().width() : Device::profile().width) - 2 * kMargin;
  const QRectF r = ui::TextMetrics::shared().boundingRect(styledDescription(topic ? topic->desc : QString()),
                                                          QSizeF(std::max(1.0, width), 1e7));
  return r.height() + 2 * kTopMargin + kButtonsHeight;
}

void ZQTopicDescCell::showLikeCount(qint64 count) {
  m_likeBtn->setTitle(QStringLiteral("%1人赞").arg(count));
  // The like button is as wide as its content, so a count that gains a digit needs a new layout.
  setNeedsLayout();
}

void ZQTopicDescCell::setTopicInfo(const std::shared_ptr<ZQTopic>& topic) {
  m_topic = topic;
  m_contentLabel->setAttributedText(styledDescription(topic ? topic->desc : QString()));
  if (!topic) return;
  auto& likes = ZQLikeManager::shareLikeManager();
  m_likeBtn->setSelected(likes.isCachedlikeEntity(topic));
  // The manager's count replaces the one in the record, and a topic it has no count for shows 0.
  const qint64 count = likes.likeCountForTopicId(topic->tId).value_or(0);
  topic->likeCount = count;
  topic->isLike = m_likeBtn->isSelected() ? 1 : 0;
  showLikeCount(count);
}

void ZQTopicDescCell::likeBtnDidClicked() {
  if (!m_topic) return;
  // Login and network are checked before anything changes, so a tap stopped here leaves nothing to
  // undo.
  if (!checkloginWithVC(m_currentVC.data())) return;
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络！"), QStringLiteral("wifi_home"));
    return;
  }
  auto& likes = ZQLikeManager::shareLikeManager();
  // The direction comes from the button, because the record's isLike changes only when a request
  // succeeds and lags behind until then.
  const bool liked = !m_likeBtn->isSelected();
  m_likeBtn->setSelected(liked);
  m_topic->likeCount = saturatedAdd(m_topic->likeCount, liked ? 1 : -1);
  // Cached at once, so that setTopicInfo reads the new count if the topic is shown again before
  // the reply.
  likes.cacheTopicId(m_topic->tId, m_topic->likeCount);
  showLikeCount(m_topic->likeCount);
  QPointer<ZQTopicDescCell> self(this);
  // The callbacks hold the record itself, as the cell may be gone or carry another topic when the
  // reply comes.
  const std::shared_ptr<ZQTopic> topic = m_topic;
  likes.likeEntity(
      topic, liked, EntityTypeTopic,
      [topic, liked] { topic->isLike = liked ? 1 : 0; },
      [self, topic](const ZQErrorPtr& error) {
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        // The row may show another topic by now: the count is put back on the record either way.
        const bool shownHere = self && self->m_topic == topic;
        // Two ways to find the state to return to: the visible button is flipped back, while for a
        // topic no longer shown isLike still has the value from before the tap. A like that took 5
        // to 6 gives false either way, and the count returns to 5; a failed unlike adds the 1
        // back.
        const bool nowSelected = shownHere ? !self->m_likeBtn->isSelected() : topic->isLike != 0;
        if (shownHere) self->m_likeBtn->setSelected(nowSelected);
        topic->likeCount = saturatedAdd(topic->likeCount, nowSelected ? 1 : -1);
        ZQLikeManager::shareLikeManager().cacheTopicId(topic->tId, topic->likeCount);
        if (shownHere) self->showLikeCount(topic->likeCount);
      });
}

void ZQTopicDescCell::shareBtnDidClicked() {
  auto& share = ZQShareManager::defaultShareManeger();
  // On a tablet the share panel is anchored to the button; elsewhere the view set by the owner is
  // passed, which is null if none was set or it has been destroyed.
  share.setPopFromView(Device::profile().isTablet() ? static_cast<ui::View*>(m_shareBtn) : m_shareReferView.data());
  share.shareTopicDetail(m_topic);
}

void ZQTopicDescCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // One device pixel in points, 0.5 at scale 2, for hairlines; the lower bound rules out a
  // division by zero.
  const double pixel = 1.0 / std::max(1.0, Device::profile().scale);
  const double textWidth = b.width() - 2 * kMargin;
  const QRectF text = ui::TextMetrics::shared().boundingRect(styledDescription(m_topic ? m_topic->desc : QString()),
                                                             QSizeF(std::max(1.0, textWidth), 1e7));
  m_contentLabel->setFrame(QRectF(kMargin, kTopMargin, textWidth, text.height()));
  m_bottomLine->setFrame(QRectF(0, b.height() - pixel, b.width(), pixel));
  const QSizeF shareSize = m_shareBtn->intrinsicContentSize();
  // The buttons are placed from right to left, each from its neighbour, so this order matters. In
  // a row 320 wide at scale 2, the share button starts at 236.25, the line at 232, and the like
  // button ends at 213.25, growing leftwards with its title.
  m_shareBtn->setFrame(QRectF(b.width() - kButtonInset - 80, m_contentLabel->frame().bottom(), 80, shareSize.height() + 30));
  const QRectF share = m_shareBtn->frame();
  m_separateLine->setFrame(QRectF(share.left() - kButtonInset - pixel, share.center().y() - 7, pixel, 14));
  const QSizeF likeSize = m_likeBtn->intrinsicContentSize();
  m_likeBtn->setFrame(QRectF(m_separateLine->frame().left() - 18.75 - likeSize.width(), share.top(), likeSize.width(),
                             likeSize.height() + 30));
}

}  // namespace zq
