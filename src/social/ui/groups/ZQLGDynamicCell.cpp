/*
 * Shows one group post as a table row, in a list or in detail, from a frame object that carries
 * both the post and the rectangles worked out for it. setDynamicFrame observes the frame's
 * revision and calls apply, which binds the count observers, places the subviews and then fills
 * them; a new revision runs apply again. Placing comes before filling because the fold of long
 * list text is read off a label that already has its size. Taps on the avatar, the name and the
 * resend button go out as notifications, while the other controls call the delegate.
 */
#include "social/ui/groups/ZQLGDynamicCell.h"

#include <QPointer>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QVariantMap>

#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "base/LabelMeasure.h"
#include "base/ZQAddition.h"
#include "models/ZQEntityType.h"
#include "models/ZQLGDynamicFrame.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/messages/ZQMessagesArt.h"
#include "social/ui/ZQSocialStyle.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "social/ui/groups/ZQLGRectButton.h"

namespace zq {

namespace {

// Serves both as the list label's line limit and as the threshold of the fold. The two must agree,
// or the mark could land on a line that is not drawn.
constexpr int kLGDynamicCellListLines = 4;
// Eight characters, the last a line break. That break pushes the text left after the fold onto a
// further line, past the four the label draws.
const QString kLGDynamicCellMore = QStringLiteral("...[全部]\n");

// A null name gives a view without a picture, as the content image needs until its post is known.
ui::ImageView* lgDynamicCellImage(const char* name, bool hidden) {
  auto* v = new ui::ImageView(name ? ui::ImageStore::named(QString::fromLatin1(name)) : ui::Image());
  v->setHidden(hidden);
  return v;
}

ui::Label* lgDynamicCellLabel(double size, const QColor& color) {
  auto* l = new ui::Label;
  l->setFont(ui::TextMetrics::shared().font(size));
  l->setTextColor(color);
  l->setBackgroundColor(style::kClear);
  return l;
}

ui::RichLabel* lgDynamicCellRichLabel(double size, int lines, ui::LineBreakMode mode) {
  auto* l = new ui::RichLabel;
  l->setFont(ui::TextMetrics::shared().font(size));
  l->setTextColor(style::kTextGrey102);
  l->setNumberOfLines(lines);
  l->setLineBreakMode(mode);
  l->setBackgroundColor(style::kClear);
  // The text is styled directly: the label's own link looks are off.
  l->setLinkAttributes(std::nullopt);
  l->setActiveLinkAttributes(std::nullopt);
  return l;
}

// Turns interaction on as well, since the recognizer depends on the view receiving touches. The
// actions passed in hold the bare cell pointer, and the views they sit on live inside that cell.
void lgDynamicCellOnTap(ui::View* view, std::function<void()> action) {
  view->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([action = std::move(action)](ui::GestureRecognizer*) { action(); });
  view->addGestureRecognizer(tap);
}

// The text with the topics (and the link, when given) styled and linked.
struct LGDynamicCellStyled {
  ui::AttributedString text;
  QList<ui::RichLabel::Link> links;
};
// The link's look is set before the topics', so on a shared stretch the topics' colour is written
// last. A range that does not fit the text is skipped for both the look and the tap.
LGDynamicCellStyled lgDynamicCellStyle(const QString& text, const QList<ZQAttributeNode>& topics,
                                       const std::optional<std::pair<ZQRange, QString>>& link) {
  LGDynamicCellStyled out;
  out.text = ui::AttributedString(text);
  const int size = int(text.size());
  // In a text of 10 characters a range at 8 of length 2 fits, and one of length 3 does not. The
  // start is tested by itself too: with unsigned values a huge start plus a length could wrap
  // round to a small end.
  auto fits = [size](ZQRange r) { return r.location <= quint64(size) && r.end() <= quint64(size) && r.length > 0; };
  if (link && fits(link->first)) {
    ui::TextAttributes a;
    a.color = style::kThemeGreen;
    a.underline = ui::UnderlineStyle::Dotted;
    a.underlineColor = style::kThemeGreen;
    out.text.addAttributes(int(link->first.location), int(link->first.length), a);
  }
  for (const ZQAttributeNode& topic : topics) {
    if (!fits(topic.matchRange)) continue;
    ui::TextAttributes a;
    a.color = style::kThemeGreen;
    out.text.addAttributes(int(topic.matchRange.location), int(topic.matchRange.length), a);
  }
  if (link && fits(link->first))
    out.links.append({int(link->first.location), int(link->first.length), link->second});
  for (const ZQAttributeNode& topic : topics)
    if (fits(topic.matchRange))
      out.links.append(
          {int(topic.matchRange.location), int(topic.matchRange.length), topicLinkAddress(topic.matchStr)});
  return out;
}

// The order matters: links are positions in the text, so the old ones go before the new text is
// set and the new ones come after it.
void lgDynamicCellSetStyled(ui::RichLabel* label, const LGDynamicCellStyled& styled) {
  label->clearLinks();
  label->setAttributedText(styled.text);
  for (const auto& link : styled.links) label->addLink(link.start, link.length, link.address);
}

// Text made of blanks counts as missing, but a name with blanks around it is returned untrimmed.
QString lgDynamicCellOrUnknown(const QString& announcer) {
  return announcer.trimmed().isEmpty() ? QStringLiteral("佚名") : announcer;
}

}  // namespace

// The subviews are built once; a reused cell is later placed, filled, shown or hidden with the
// same views. Optional marks and buttons start hidden. List text and detail text have a label
// each, because their font and line limit differ.
ZQLGDynamicCell::ZQLGDynamicCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerGroupsArt();
  registerMessagesArt();  // the deleted-post mark is the messages table's
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);

  m_avatarImage = lgDynamicCellImage("default_head", false);
  m_avatarImage->setClipsToBounds(true);
  lgDynamicCellOnTap(m_avatarImage, [this] { headClick(); });
  content->addSubview(m_avatarImage);
  m_vipIcon = lgDynamicCellImage("dv_icon", true);
  content->addSubview(m_vipIcon);
  m_memberIcon = lgDynamicCellImage("new_member_icon", true);
  content->addSubview(m_memberIcon);

  m_nickNameLabel = lgDynamicCellLabel(style::kSubheadFontSize, style::kThemeGreen);
  lgDynamicCellOnTap(m_nickNameLabel, [this] { headClick(); });
  content->addSubview(m_nickNameLabel);
  m_createDateLabel = lgDynamicCellLabel(style::kTinyFontSize, style::kTextLightGrey);
  m_createDateLabel->setTextAlignment(ui::TextAlignment::Right);
  content->addSubview(m_createDateLabel);
  m_recommendIcon = lgDynamicCellImage("recommend", true);
  content->addSubview(m_recommendIcon);

  // Wrapped by word, as its frame is measured: a Latin word that fits a line stays whole,
  // and the lines drawn are the lines the frame holds and the fold counts.
  m_descLabel = lgDynamicCellRichLabel(ZQLGDynamicFrame::kListTextFontSize, kLGDynamicCellListLines,
                                       ui::LineBreakMode::WordWrap);
  m_descLabelForDetail =
      lgDynamicCellRichLabel(ZQLGDynamicFrame::kDetailTextFontSize, 0, ui::LineBreakMode::WordWrap);
  for (ui::RichLabel* label : {m_descLabel.data(), m_descLabelForDetail.data()}) {
    label->didSelectLink = [this](ui::RichLabel*, const QString& address) { linkTapped(address); };
    content->addSubview(label);
  }

  m_contentImage = lgDynamicCellImage(nullptr, false);
  m_contentImage->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_contentImage->setClipsToBounds(true);
  // Delegate and post are looked up at the tap, so a reused cell reports the post it shows then,
  // and a missing delegate is ignored.
  lgDynamicCellOnTap(m_contentImage, [this] {
    if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickContentImage(this, post());
  });
  content->addSubview(m_contentImage);

  m_entityView = new ui::View;
  m_entityView->setBackgroundColor(style::kSoftBackground);
  lgDynamicCellOnTap(m_entityView, [this] {
    if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickEntiyView(this, post());
  });
  content->addSubview(m_entityView);
  m_entityCoverImage = lgDynamicCellImage("square_default", false);
  m_entityCoverImage->setClipsToBounds(true);
  m_entityView->addSubview(m_entityCoverImage);
  // The play mark lies over the cover and has a tap action of its own, apart from that of the
  // entity view around it.
  m_entityCoverMaskImage = lgDynamicCellImage("play_btn_small", false);
  m_entityCoverMaskImage->setContentMode(ui::ContentMode::Center);
  lgDynamicCellOnTap(m_entityCoverMaskImage, [this] {
    if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickEntityCover(this, post());
  });
  m_entityView->addSubview(m_entityCoverMaskImage);
  m_entityNameLabel = lgDynamicCellLabel(style::kHeadlineFontSize, style::kTextBlack);
  m_entityView->addSubview(m_entityNameLabel);
  m_subTitleLabel = lgDynamicCellLabel(style::kCaptionFontSize, style::kTextGrey168);
  m_entityView->addSubview(m_subTitleLabel);

  m_noEntityView = new ui::View;
  m_noEntityView->setBackgroundColor(style::kSoftBackground);
  m_noEntityView->setHidden(true);
  auto* gone = new ui::Button(ui::Button::Type::Custom);
  // The tag lets placeSubviews find this button again to centre it, as the pointer here is local.
  gone->setTag(1);
  gone->setTitle(QStringLiteral(" 该资源不存在或已被删除"));
  gone->setImage(ui::ImageStore::named(QStringLiteral("gambit_delete_tips")));
  gone->setTitleColor(style::kTextGrey);
  gone->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  gone->setUserInteractionEnabled(false);
  m_noEntityView->addSubview(gone);
  content->addSubview(m_noEntityView);

  m_actionCell = new ZQLGActionCell(Style::Default, QString::fromLatin1(ZQLGActionCell::kListIdentifier));
  // The cell is the bar's delegate and passes the like, middle and share taps on to its own
  // delegate, adding which one it was.
  m_actionCell->setDelegate(this, this);
  m_actionCell->setType(ZQLGActionCell::kTypeList);
  content->addSubview(m_actionCell);

  m_middleLine = new ui::View;
  m_middleLine->setBackgroundColor(style::kHairline);
  m_middleLine->setHidden(true);
  content->addSubview(m_middleLine);
  m_republishBtn = new ui::Button(ui::Button::Type::Custom);
  m_republishBtn->setTitle(QStringLiteral("发送失败，请点击重发"));
  m_republishBtn->setTitleColor(style::social::kRepublish);
  m_republishBtn->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_republishBtn->setBackgroundColor(style::kWhite);
  m_republishBtn->setHidden(true);
  // The resend notification carries the cell itself as a QObject, not the post.
  m_republishBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kZQLGRepublisBtnClickNotify), this,
        QVariantMap{{QString::fromLatin1(kZQLGRepublishBtnClickInfoKey), QVariant::fromValue<QObject*>(this)}});
  });
  content->addSubview(m_republishBtn);
  m_spaceView = new ui::View;
  m_spaceView->setBackgroundColor(style::kPageBackground);
  content->addSubview(m_spaceView);

  m_deleteButton = new ZQLGRectButton;
  m_deleteButton->setTitle(QStringLiteral("删除"));
  m_upTopButton = new ZQLGRectButton;
  m_upTopButton->setTitle(QStringLiteral("置顶"));
  m_upTopButton->setTitle(QStringLiteral("已置顶"), ui::StateSelected);
  m_recommendButton = new ZQLGRectButton;
  m_recommendButton->setTitle(QStringLiteral("推荐"));
  m_recommendButton->setTitle(QStringLiteral("已推荐"), ui::StateSelected);
  using Officer = void (ZQLGDynamicCellDelegate::*)(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&);
  // Each button is paired with a delegate method, so one loop and one handler serve all three.
  // fillSubviews does not touch their hidden state, so showing them is up to the host.
  const std::pair<ZQLGRectButton*, Officer> officers[] = {
      {m_deleteButton, &ZQLGDynamicCellDelegate::LGDynamicCell_didClickDeleteButton},
      {m_upTopButton, &ZQLGDynamicCellDelegate::LGDynamicCell_didClickUpTopButton},
      {m_recommendButton, &ZQLGDynamicCellDelegate::LGDynamicCell_didClickRecommendButton},
  };
  for (const auto& [button, method] : officers) {
    button->setHidden(true);
    button->addTarget(this, ui::TouchUpInside, [this, method](ui::Control*) {
      if (auto* d = m_delegate.get()) (d->*method)(this, post());
    });
    content->addSubview(button);
  }
}

// The observers hold the bare cell pointer, and the frame and the post can outlive the cell, so
// the observations are cancelled here.
ZQLGDynamicCell::~ZQLGDynamicCell() {
  m_frameObservation.cancel();
  m_commentObservation.cancel();
  m_likeObservation.cancel();
}

// Null both without a frame and with a frame that has no post, so one test covers the two cases. A
// post that is not null also proves that m_frame is set.
std::shared_ptr<ZQListenerGroupDynamic> ZQLGDynamicCell::post() const { return m_frame ? m_frame->dynamic() : nullptr; }

void ZQLGDynamicCell::setDynamicFrame(std::shared_ptr<ZQLGDynamicFrame> frame) {
  // Cancelled before the frame is replaced, or a reused cell would redraw for a frame it no longer
  // shows. A null frame is allowed: the call to apply then ends the count observers as well.
  m_frameObservation.cancel();
  m_frame = std::move(frame);
  if (m_frame)
    m_frameObservation = m_frame->revision.observe(this, [this](const quint64&, const quint64&) { apply(); });
  apply();
}

void ZQLGDynamicCell::apply() {
  // Runs even without a post, so that the observers of the former one end. In that case the
  // subviews keep their last content.
  bindCounts();
  if (!post()) return;
  placeSubviews();
  fillSubviews();
}

void ZQLGDynamicCell::bindCounts() {
  m_commentObservation.cancel();
  m_likeObservation.cancel();
  const auto p = post();
  if (!p) return;
  // A count changed on the shared post shows at once; a reused cell follows only its
  // current post.
  m_commentObservation = p->commentCount.observe(this, [this](const qint64& count, const qint64&) {
    m_actionCell->updateWithCommentCount(count);
  });
  // Without an entity there is no like count to follow; fillSubviews then shows 0.
  if (p->entity)
    m_likeObservation = p->entity->likeCount.observe(this, [this](const qint64& count, const qint64&) {
      m_actionCell->updateWithLikeCount(count);
    });
}

// Expects m_frame to be set, which apply has checked through post(). It moves views and leaves
// their content alone: both text labels get their places here, although fillText shows one of them
// at most.
void ZQLGDynamicCell::placeSubviews() {
  const ZQLGDynamicFrame& f = *m_frame;
  m_avatarImage->setFrame(f.userAvatarFrame);
  // Half the width makes a square avatar round: 40 wide gives a radius of 20.
  m_avatarImage->layer().setCornerRadius(f.userAvatarFrame.width() / 2);
  m_vipIcon->setFrame(f.vipIconFrame);
  m_memberIcon->setFrame(f.memberIconFrame);
  m_nickNameLabel->setFrame(f.userNameFrame);
  m_createDateLabel->setFrame(f.createTimeFrame);
  m_recommendIcon->setFrame(f.topIconFrame);
  m_descLabel->setFrame(f.descFrame);
  m_descLabelForDetail->setFrame(f.detailDescFrame);
  // The image view may still hold the former post's picture at this point; fillEntity places it
  // again after setting the new one.
  placeContentImage();
  m_entityView->setFrame(f.entityViewFrame);
  // A frame without an entity part leaves these four views where they were. fillEntity hides their
  // parent when the post has no entity.
  if (f.entityFrame) {
    m_entityCoverImage->setFrame(f.entityFrame->coverFrame);
    m_entityCoverMaskImage->setFrame(f.entityFrame->coverFrame);
    m_entityNameLabel->setFrame(f.entityFrame->entityNameFrame);
    m_subTitleLabel->setFrame(f.entityFrame->subTitleFrame);
  }
  m_noEntityView->setFrame(f.entityViewFrame);
  // Centres the button of 200 by 20: an area of 300 by 60 puts it at (50, 20).
  if (auto* gone = m_noEntityView->viewWithTag(1))
    gone->setFrame(QRectF((f.entityViewFrame.width() - 200) / 2, (f.entityViewFrame.height() - 20) / 2, 200, 20));
  m_actionCell->setFrame(f.actionCellFrame);
  m_middleLine->setFrame(f.middleLineFrame);
  m_republishBtn->setFrame(f.republishFrame);
  m_spaceView->setFrame(f.spaceViewFrame);
  m_deleteButton->setFrame(f.deleteButtonFrame);
  m_upTopButton->setFrame(f.upTopButtonFrame);
  m_recommendButton->setFrame(f.recommendButtonFrame);
}

// Each pass starts from the frame's full date rectangle, so the date widens again once a button is
// hidden. `time` is carried through the loop, so with several buttons in the way the leftmost one
// decides.
void ZQLGDynamicCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!m_frame) return;
  QRectF time = m_frame->createTimeFrame;
  for (const ZQLGRectButton* officer : {m_recommendButton.data(), m_upTopButton.data(), m_deleteButton.data()}) {
    if (!officer || officer->isHidden()) continue;
    const QRectF b = officer->frame();
    // Cuts the date when a button shares its height and starts left of its right edge. For a date
    // from 200 to 300, a button at 250 moves the right edge to 242; a button at 195 leaves a width
    // of 0, not a negative one.
    if (b.top() < time.bottom() && b.bottom() > time.top() && b.left() < time.right())
      time.setRight(std::max(time.left(), b.left() - 8));
  }
  m_createDateLabel->setFrame(time);
}

void ZQLGDynamicCell::fillSubviews() {
  const auto p = post();
  const bool detail = m_frame->isForDetail();
  zq_setAvatorWithURL(m_avatarImage, p->userCover, ui::ImageStore::named(QStringLiteral("default_head")));
  m_vipIcon->setHidden(!p->isVip());
  m_memberIcon->setHidden(!p->isMember());
  m_nickNameLabel->setText(p->userNick);
  // The closure keeps the time as a number and has no hold on the post. The division turns
  // 1700000000000 into 1700000000, as the formatter takes seconds.
  m_createDateLabel->setTimedText([t = p->createTime / 1000]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t);
  });
  m_createDateLabel->setTextAlignment(detail ? ui::TextAlignment::Left : ui::TextAlignment::Right);
  // The bar gets the post first and the counts after it; later changes of a count reach the bar
  // through the observers from bindCounts.
  m_actionCell->setDynamic(p);
  m_actionCell->updateWithCommentCount(p->commentCount);
  m_actionCell->updateWithLikeCount(p->entity ? p->entity->likeCount.get() : 0);
  // Both conditions must hold; either one alone keeps the mark hidden.
  m_recommendIcon->setHidden(!(p->contentType == ZQListenerGroupDynamic::kContentRecommended && m_showTopIcon));
  fillText();
  fillEntity();
  m_spaceView->setHidden(detail);
  m_republishBtn->setHidden(!p->showRepublish);
  m_middleLine->setHidden(!p->showRepublish);
}

// Answers the start and end of the one character that the fold mark replaces, or nothing when the
// text has four lines or fewer. `lines` holds the start and length of each line, so it must have
// been measured on this very `text`.
std::optional<std::pair<qsizetype, qsizetype>> ZQLGDynamicCell::listCutRange(const QString& text,
                                                                             const QList<std::pair<int, int>>& lines) {
  if (lines.size() <= kLGDynamicCellListLines) return std::nullopt;
  const auto [l, n] = lines.at(kLGDynamicCellListLines - 1);
  // A fourth line that starts at 60 with 20 characters is cut at 75, five from its end, to make
  // room for the mark. One with 6 characters is cut at its last, 65.
  const int at = n < 10 ? l + n - 1 : l + n - 5;
  if (at < 0 || at >= text.size()) return std::nullopt;
  // The whole character at the cut goes, so that no half of a pair or of a composed
  // character is left behind.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  graphemes.setPosition(at);
  // If position 75 is the second half of an emoji stored at 74 and 75, the start moves back to 74
  // and the end becomes 76. The finder answers -1 when it has no boundary to give, which the test
  // below turns into no fold.
  const qsizetype start = graphemes.isAtBoundary() ? at : graphemes.toPreviousBoundary();
  graphemes.setPosition(start);
  const qsizetype end = graphemes.toNextBoundary();
  if (start < 0 || end <= start) return std::nullopt;
  return std::make_pair(start, end);
}

// The text after the cut stays in the result behind the mark's line break. Replacing one character
// in a text of 100 gives 100 - 1 + 8 = 107.
QString ZQLGDynamicCell::cutListText(const QString& text, const QList<std::pair<int, int>>& lines) {
  const auto cut = listCutRange(text, lines);
  if (!cut) return text;
  QString folded = text;
  folded.replace(cut->first, cut->second - cut->first, kLGDynamicCellMore);
  return folded;
}

void ZQLGDynamicCell::fillText() {
  const auto p = post();
  const bool detail = m_frame->isForDetail();
  // Both labels lose their links before a branch is chosen, since a reused cell may hold those of
  // another post and the plain text branches set none.
  m_descLabel->clearLinks();
  m_descLabelForDetail->clearLinks();
  if (p->dynamicDesc.isEmpty()) {
    m_descLabel->setHidden(true);
    m_descLabelForDetail->setHidden(true);
    return;
  }
  m_descLabel->setHidden(detail);
  m_descLabelForDetail->setHidden(!detail);
  if (detail) {
    const QString& text = p->dynamicDescForDetail;
    if (!p->haveLink && p->attributiesForDetail.isEmpty()) {
      m_descLabelForDetail->setText(text);
      return;
    }
    std::optional<std::pair<ZQRange, QString>> link;
    const bool officer = p->userRoleType == 1 || p->userRoleType == 2;
    // The link takes part when the post's user role is 1 or 2; otherwise the topics alone are
    // styled. Link and topics can claim the same characters, so linkAgainstTopics decides before
    // either is drawn.
    if (p->haveLink && officer && !text.isNull()) {
      QList<ZQRange> topics;
      for (const auto& node : p->attributiesForDetail) topics.append(node.matchRange);
      const ZQLinkDecision decision = linkAgainstTopics(p->linkStrRange, topics);
      if (decision.allowed) {
        // Goes from the last dropped index to the first, so that with rising indices a removal
        // does not shift one still to come: dropping 1 and 3 removes 3, then 1. The post itself is
        // changed, so these topics are absent at the next fill too.
        for (auto it = decision.droppedTopics.rbegin(); it != decision.droppedTopics.rend(); ++it)
          p->attributiesForDetail.removeAt(*it);
        link = std::make_pair(p->linkStrRange, p->linkAddress);
      }
    }
    lgDynamicCellSetStyled(m_descLabelForDetail, lgDynamicCellStyle(text, p->attributiesForDetail, link));
    return;
  }
  if (p->attributies.isEmpty()) {
    const QString listText = stringByRemoveBlankLins(p->dynamicDesc);
    // The full text has to be in the label before its lines are measured; the folded text then
    // replaces it. Measuring and cutting use the same string, already without blank lines, so that
    // the positions match.
    m_descLabel->setText(listText);
    m_descLabel->setText(cutListText(listText, getSeparatedLinesRange(*m_descLabel)));
    return;
  }
  // With topics the text is styled as it stands (the topics' places are in it); folded, it
  // says so too, keeping the topics that end before the fold.
  const QString& text = p->dynamicDesc;
  lgDynamicCellSetStyled(m_descLabel, lgDynamicCellStyle(text, p->attributies, std::nullopt));
  const auto cut = listCutRange(text, getSeparatedLinesRange(*m_descLabel));
  if (!cut) return;
  // With the cut at 75 a topic that ends at 75 stays, and one from 74 to 78 loses its colour and
  // link. The kept ranges still fit the folded text because nothing before the cut moves.
  QList<ZQAttributeNode> kept;
  for (const ZQAttributeNode& topic : p->attributies)
    if (topic.matchRange.end() <= quint64(cut->first)) kept.append(topic);
  QString folded = text;
  folded.replace(cut->first, cut->second - cut->first, kLGDynamicCellMore);
  lgDynamicCellSetStyled(m_descLabel, lgDynamicCellStyle(folded, kept, std::nullopt));
}

// Takes the size of whichever picture is shown, or an empty size without one. It runs when the
// cell is placed, when it is filled and when a download ends, because the shown picture can differ
// at each of these moments.
void ZQLGDynamicCell::placeContentImage() {
  if (!m_frame) return;
  const ui::Image shown = m_contentImage->image();
  m_contentImage->setFrame(m_frame->contentImageFrameForPicture(shown.isNull() ? QSizeF() : shown.size()));
}

void ZQLGDynamicCell::fillEntity() {
  const auto p = post();
  const auto& e = p->entity;
  // A post of this source shows its picture at most. The entity view and the notice are hidden
  // here, as a reused cell may still show them.
  if (p->contentSource == ZQListenerGroupDynamic::kSourceTopic) {
    m_entityView->setHidden(true);
    m_noEntityView->setHidden(true);
    const bool picture = p->hasPicture();
    m_contentImage->setHidden(!picture);
    if (!picture) return;
    if (!p->topicPic.isEmpty()) {
      QPointer<ZQLGDynamicCell> self(this);
      // The download may end after the cell is gone, hence the guarded pointer. Until then the
      // view is placed by the picture it already holds, and the callback places it again by the
      // one shown at that time.
      zq_setImageWithURL(m_contentImage, p->topicPic, ui::ImageStore::named(QStringLiteral("square_default")),
                         [self](const ui::Image&, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
                           if (self) self->placeContentImage();
                         });
    } else {
      // With no picture address the picture is read from the local file, so its size is known by
      // the call below.
      m_contentImage->setImage(ui::Image::fromFile(p->imageFilePath));
    }
    placeContentImage();
    return;
  }
  m_contentImage->setHidden(true);
  // A null name counts as a missing entity, the same as no entity at all. A name that is empty but
  // not null still shows the entity view.
  if (!e || e->entityName.isNull()) {
    m_noEntityView->setHidden(false);
    m_entityView->setHidden(true);
    return;
  }
  m_noEntityView->setHidden(true);
  m_entityView->setHidden(false);
  if (e->entityType == ZQLGPostEntityRecording)
    m_entityCoverImage->setImage(ui::ImageStore::named(QStringLiteral("tacitly_voice")));
  else
    zq_setImageWithURL(m_entityCoverImage, e->entityCover, ui::ImageStore::named(QStringLiteral("square_default")));
  m_entityCoverMaskImage->setImage(ui::ImageStore::named(QStringLiteral("play_btn_small")));
  m_entityNameLabel->setText(e->entityName);
  // The subtitle is written in each case, by default with an empty string, so that a reused cell
  // does not keep the former one.
  switch (e->entityType) {
    case 4:
      m_subTitleLabel->setText(QStringLiteral("主播：") + lgDynamicCellOrUnknown(e->announcer));
      break;
    case 2:
      m_subTitleLabel->setText(QStringLiteral("上传：") + lgDynamicCellOrUnknown(e->announcer));
      break;
    case 1:
      m_subTitleLabel->setText(QStringLiteral("时长：%1").arg(formatSecondsToString(double(e->playTime))));
      break;
    default:
      m_subTitleLabel->setText(QString());
  }
}

// Serves the taps on both the avatar and the name. The post travels inside the notification, so
// without a post nothing is sent.
void ZQLGDynamicCell::headClick() {
  const auto p = post();
  if (!p) return;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQLGDynamicHeadClickNotify), this,
                                           QVariantMap{{QString::fromLatin1(kZQLGDynamicHeadClickInfoKey), lgDynamicVariant(p)}});
}

void ZQLGDynamicCell::linkTapped(const QString& address) {
  // The address is percent-decoded for the delegate, so "a%20b" arrives as "a b". This applies to
  // topics and the post's own link alike.
  if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickLinkWithUrl(this, QUrl::fromPercentEncoding(address.toUtf8()));
}

// The post argument of the bar is not used; the delegate gets the cell, the bar and the kind of
// tap. The two methods below work the same way.
void ZQLGDynamicCell::ZQLGActionCell_didClickLikeButtonWithDynamic(ZQLGActionCell* bar,
                                                                    const std::shared_ptr<ZQListenerGroupDynamic>&) {
  if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickActionCell(this, bar, kActionLike);
}

void ZQLGDynamicCell::ZQLGActionCell_didClickMiddleButtonWithDynamic(ZQLGActionCell* bar,
                                                                      const std::shared_ptr<ZQListenerGroupDynamic>&) {
  if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickActionCell(this, bar, kActionMiddle);
}

void ZQLGDynamicCell::ZQLGActionCell_didClickShareButtonWithDynamic(ZQLGActionCell* bar,
                                                                     const std::shared_ptr<ZQListenerGroupDynamic>&) {
  if (auto* d = m_delegate.get()) d->LGDynamicCell_didClickActionCell(this, bar, kActionShare);
}

}  // namespace zq
