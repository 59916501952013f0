/*
 * Lays out one tip record with constraints and fills it from a ZQRewardRecord. The constructor
 * builds the views once; setDataSource then sets texts, marks and the two stored width constraints
 * again for the record it gets. The vertical constraints form an unbroken chain from the top of
 * the content to its bottom, which lets the row's height be derived from its texts. Taps on the
 * avatar leave through the delegate.
 */
#include "pay/ui/ZQRewardRecordCell.h"

#include "base/AddAttribute.h"
#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "pay/ui/ZQRewardArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// Clears the coin drawn in the badge picture: at the badge's height of 16 the coin covers 3 to 13
// from the left, so the text begins 5 after it.
constexpr double kRecordCellAmountLeft = 18;
constexpr double kRecordCellAmountRight = 5;

// Activates a constraint in the same statement that creates it; the two width constraints changed
// later are stored in members first.
void recordCellOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
}  // namespace

ZQRewardRecordCell::ZQRewardRecordCell(Style style, const QString& reuseIdentifier, unsigned cellType)
    : TableViewCell(style, reuseIdentifier), m_cellType(cellType) {
  // Must come before setupViews, which looks the badge picture up by name. Further cells repeat
  // the call at no cost, since the registration runs once.
  registerRewardArt();
  setupViews();
}

void ZQRewardRecordCell::setupViews() {
  ui::View* content = contentView();
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  auto pinned = [content](ui::View* v) {
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(v);
    return v;
  };

  m_userCoverImg = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  // The tap recognizer added further down sits on this image view, so the view has to take
  // touches.
  m_userCoverImg->setUserInteractionEnabled(true);
  m_userCoverImg->setAccessibilityLabel(QStringLiteral("打赏者头像"));
  pinned(m_userCoverImg);
  m_vMarkImgV = new ui::ImageView(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  pinned(m_vMarkImgV);
  m_userNameL = new ui::Label;
  m_userNameL->setFont(metrics.font(style::kSubheadFontSize));
  m_userNameL->setTextColor(style::kTextBlack);
  m_userNameL->setNumberOfLines(1);
  pinned(m_userNameL);
  m_vipMarkImgV = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  pinned(m_vipMarkImgV);
  m_timeL = new ui::Label;
  m_timeL->setFont(metrics.font(style::kTinyFontSize));
  m_timeL->setTextColor(style::kTextLightGrey);
  m_timeL->setTextAlignment(ui::TextAlignment::Right);
  pinned(m_timeL);
  m_amountV = new ui::View;
  pinned(m_amountV);
  m_amountBg = new ui::ImageView(ui::ImageStore::named(QStringLiteral("view_money_reward_encourage")));
  m_amountBg->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_amountV->addSubview(m_amountBg);
  m_amountL = new ui::Label;
  m_amountL->setFont(metrics.font(style::kTinyFontSize));
  m_amountL->setTextColor(style::kOrange);
  m_amountL->setTextAlignment(ui::TextAlignment::Center);
  m_amountL->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_amountV->addSubview(m_amountL);
  m_rewardMsgL = new ui::Label;
  m_rewardMsgL->setFont(metrics.font(style::kBodyFontSize));
  m_rewardMsgL->setTextColor(style::kTextGrey);
  m_rewardMsgL->setNumberOfLines(0);
  pinned(m_rewardMsgL);
  // In the other variant m_rewardNameL stays null, and the code below tests that pointer instead
  // of the cell type.
  if (m_cellType == kWithWorkName) {
    m_rewardNameL = new ui::Label;
    m_rewardNameL->setFont(metrics.font(style::kCaptionFontSize));
    m_rewardNameL->setTextColor(style::kTextLightGrey);
    m_rewardNameL->setNumberOfLines(0);
    pinned(m_rewardNameL);
  }

  // The handler holds a guarded pointer, so a tap delivered after the cell is gone does nothing.
  QPointer<ZQRewardRecordCell> self(this);
  auto* tap = new ui::TapGestureRecognizer(m_userCoverImg);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->userCoverSingleTap();
  });
  m_userCoverImg->addGestureRecognizer(tap);

  recordCellOn(m_userCoverImg->leftAnchor().constraintEqualTo(content->leftAnchor(), 10));
  recordCellOn(m_userCoverImg->topAnchor().constraintEqualTo(content->topAnchor(), 12));
  recordCellOn(m_userCoverImg->widthAnchor().constraintEqualToConstant(40));
  recordCellOn(m_userCoverImg->heightAnchor().constraintEqualToConstant(40));
  // Placed from the content's edges, not from the avatar's. The avatar covers 10 to 50 across and
  // 12 to 52 down, and the mark 36 to 50 and 38 to 52, so it sits flush in the lower right corner.
  // Moving or resizing the avatar means changing these numbers too.
  recordCellOn(m_vMarkImgV->leftAnchor().constraintEqualTo(content->leftAnchor(), 36));
  recordCellOn(m_vMarkImgV->topAnchor().constraintEqualTo(content->topAnchor(), 38));
  recordCellOn(m_vMarkImgV->widthAnchor().constraintEqualToConstant(14));
  recordCellOn(m_vMarkImgV->heightAnchor().constraintEqualToConstant(14));
  recordCellOn(m_timeL->rightAnchor().constraintEqualTo(content->rightAnchor(), -12));
  recordCellOn(m_timeL->topAnchor().constraintEqualTo(content->topAnchor(), 15));
  recordCellOn(m_timeL->widthAnchor().constraintEqualToConstant(70));
  recordCellOn(m_timeL->heightAnchor().constraintEqualToConstant(16));
  recordCellOn(m_userNameL->leftAnchor().constraintEqualTo(m_userCoverImg->rightAnchor(), 10));
  // As wide as the name, up to 10 short of the time.
  m_nameWidth = m_userNameL->widthAnchor().constraintEqualToConstant(0);
  // Starts at 0 and stays there until setDataSource measures a name.
  recordCellOn(m_nameWidth);
  recordCellOn(m_userNameL->topAnchor().constraintEqualTo(content->topAnchor(), 15));
  recordCellOn(m_userNameL->heightAnchor().constraintEqualToConstant(16));
  recordCellOn(m_vipMarkImgV->leftAnchor().constraintEqualTo(m_userNameL->rightAnchor(), 2));
  recordCellOn(m_vipMarkImgV->topAnchor().constraintEqualTo(m_timeL->topAnchor(), 1));
  recordCellOn(m_vipMarkImgV->widthAnchor().constraintEqualToConstant(25));
  recordCellOn(m_vipMarkImgV->heightAnchor().constraintEqualToConstant(14));
  recordCellOn(m_amountV->leftAnchor().constraintEqualTo(m_userNameL->leftAnchor()));
  recordCellOn(m_amountV->topAnchor().constraintEqualTo(m_userNameL->bottomAnchor(), 5));
  recordCellOn(m_amountV->heightAnchor().constraintEqualToConstant(16));
  // The badge's width follows its text: the label's insets plus the text's own width.
  m_amountWidth = m_amountV->widthAnchor().constraintEqualToConstant(kRecordCellAmountLeft + kRecordCellAmountRight);
  recordCellOn(m_amountWidth);
  recordCellOn(m_amountBg->leftAnchor().constraintEqualTo(m_amountV->leftAnchor()));
  recordCellOn(m_amountBg->rightAnchor().constraintEqualTo(m_amountV->rightAnchor()));
  recordCellOn(m_amountBg->topAnchor().constraintEqualTo(m_amountV->topAnchor()));
  recordCellOn(m_amountBg->bottomAnchor().constraintEqualTo(m_amountV->bottomAnchor()));
  recordCellOn(m_amountL->leftAnchor().constraintEqualTo(m_amountV->leftAnchor(), kRecordCellAmountLeft));
  recordCellOn(m_amountL->rightAnchor().constraintEqualTo(m_amountV->rightAnchor(), -kRecordCellAmountRight));
  recordCellOn(m_amountL->topAnchor().constraintEqualTo(m_amountV->topAnchor()));
  recordCellOn(m_amountL->bottomAnchor().constraintEqualTo(m_amountV->bottomAnchor()));
  recordCellOn(m_rewardMsgL->leftAnchor().constraintEqualTo(m_userNameL->leftAnchor()));
  recordCellOn(m_rewardMsgL->topAnchor().constraintEqualTo(m_amountV->bottomAnchor(), 13));
  recordCellOn(m_rewardMsgL->rightAnchor().constraintEqualTo(content->rightAnchor(), -25));
  // The last label must be tied to the content's bottom, or the fitted height has nothing to
  // follow. Down to the message the fixed parts are 15 + 16 + 5 + 16 + 13 = 65. With a work name,
  // 13 and 11 more give 89 plus both texts; without one, 11 more gives 76 plus the message.
  if (m_rewardNameL) {
    recordCellOn(m_rewardNameL->leftAnchor().constraintEqualTo(m_userNameL->leftAnchor()));
    recordCellOn(m_rewardNameL->rightAnchor().constraintEqualTo(m_rewardMsgL->rightAnchor()));
    recordCellOn(m_rewardNameL->topAnchor().constraintEqualTo(m_rewardMsgL->bottomAnchor(), 13));
    recordCellOn(m_rewardNameL->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -11));
  } else {
    recordCellOn(m_rewardMsgL->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -11));
  }
}

// The integer division drops the part below one yuan: 1999 fen shows as ¥19, and 50 fen as ¥0.
QString ZQRewardRecordCell::amountText(quint64 fen) {
  return QStringLiteral("\u00A5%1").arg(fen / 100);
}

// Takes milliseconds, while both formatters take seconds. m_needFormatTime selects the relative
// form; otherwise a date is shown.
QString ZQRewardRecordCell::timeText(double milliseconds) const {
  const double seconds = milliseconds / 1000;
  return m_needFormatTime ? autoBeforeTimeStringFormatFromSeconds(seconds) : formatSecondsToDate(seconds, false);
}

// A null record is shown as a default-constructed one, so the same path also resets the row. The
// template cell that measures row heights goes through here as well, which means a change in
// layout inputs affects both the shown row and its height.
void ZQRewardRecordCell::setDataSource(const std::shared_ptr<ZQRewardRecord>& record) {
  m_record = record;
  const ZQRewardRecord empty;
  const ZQRewardRecord& r = record ? *record : empty;
  zq_setAvatorWithURL(m_userCoverImg, r.userCover, ui::ImageStore::named(QStringLiteral("default_head")));
  // A row spans its table, which spans the screen until the table has placed it.
  const double cellWidth = contentView()->bounds().width() > 0 ? contentView()->bounds().width() : Device::profile().width;
  m_userNameL->setText(r.userNick);
  // What is left between the name's left edge and the time: 60 is the avatar's 10 + 40 plus a gap
  // of 10, 12 + 70 is the time with its right margin, and the last 10 is the gap before it. A 375
  // wide cell leaves 223. The lower bound of 0 keeps a very narrow cell from producing a negative
  // width.
  const double nameRoom = std::max(0.0, cellWidth - 60 - 12 - 70 - 10);
  // Rounded up so that a fractional text width does not cut off the end of the name.
  m_nameWidth->setConstant(
      std::min(nameRoom, std::ceil(ui::TextMetrics::shared().singleLineSize(r.userNick, m_userNameL->font()).width())));
  m_rewardMsgL->setText(r.rewardMsg);
  // The message wraps at the width its constraints give: the content less 85.
  const double width = std::max(0.0, cellWidth - 85);
  // The 85 is the message's left edge at 60 plus its right margin of 25, so a 375 wide cell wraps
  // at 290. It has to change together with those constraints, or the measured height no longer
  // fits the lines shown.
  m_rewardMsgL->setPreferredMaxLayoutWidth(width);
  const double oneLine = ui::TextMetrics::shared().singleLineSize(r.rewardMsg, m_rewardMsgL->font()).width();
  // Line spacing is added only when the text is too wide for one line. It is applied to the
  // label's current attributed text, so this must follow setText.
  if (!r.rewardMsg.isEmpty() && width < oneLine) {
    const double spacing = Device::profile().height == 480 ? 3 : 5;
    m_rewardMsgL->setAttributedText(addLineSpaceAttribute(m_rewardMsgL->attributedText())(spacing));
  }
  if (m_rewardNameL) {
    m_rewardNameL->setText(r.recordName);
    m_rewardNameL->setPreferredMaxLayoutWidth(width);
  }
  // The label gets a function instead of a fixed string. The record's time is captured by value,
  // but m_needFormatTime is read through the cell whenever the function runs.
  m_timeL->setTimedText([this, t = r.rewardTime]() -> QString { return timeText(t); });
  const QString amount = amountText(r.rewardAmount);
  m_amountL->setText(amount);
  // Insets plus the text width rounded up: a text 30.2 wide gives 18 + 5 + 31 = 54.
  m_amountWidth->setConstant(kRecordCellAmountLeft + kRecordCellAmountRight +
                             std::ceil(ui::TextMetrics::shared().singleLineSize(amount, m_amountL->font()).width()));
  // The two marks are separate bits of userFlag, so a supporter can show both, one or neither.
  m_vMarkImgV->setHidden((r.userFlag & ZQRewardRecord::kFlagVerified) == 0);
  m_vipMarkImgV->setHidden((r.userFlag & ZQRewardRecord::kFlagMember) == 0);
  contentView()->setNeedsLayout();
}

// The delegate is held weakly and looked up at the time of the tap; without one the tap is
// ignored.
void ZQRewardRecordCell::userCoverSingleTap() {
  if (RewardRecordCellDelegate* d = m_delegate.get()) d->userCoverTap(this);
}

}  // namespace zq
