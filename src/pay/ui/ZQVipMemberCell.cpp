/*
 * Shows one row of the membership page in a form fixed when the cell is made. The constructor
 * picks a builder by cell type, and the builder adds the subviews that kind uses, taken from
 * accessors that create them on first call. A configure method later fills a card or package row
 * and runs the same layout method that layoutSubviews runs, so new text is placed at once. The
 * privileges grid gets its content and frames while it is built and is not laid out again. Button
 * and link taps go to the delegate together with the cell.
 */
#include "pay/ui/ZQVipMemberCell.h"

#include <algorithm>
#include <cmath>

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQVipRights.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kDefaultHead = QStringLiteral("default_head");
const QString kPayButton = QStringLiteral("vip_pay_btn");
const QString kQuickPayButton = QStringLiteral("vip_quickpay_btn");
const ui::EdgeInsets kButtonCaps{0, 20, 0, 20};
constexpr double kCoverSize = 45;
constexpr double kButtonWidth = 72;
constexpr double kVipMemberCellButtonHeight = 28;
constexpr double kGridRowHeight = 70;
constexpr double kGridGap = 18;
constexpr double kLinkContentSpace = 12;

QFont vipMemberCellSystemFont(double size) { return ui::TextMetrics::shared().font(size); }

ui::Image buttonImage(const QString& name) {
  return ui::ImageStore::named(name).resizable(kButtonCaps, ui::Image::ResizingMode::Stretch);
}

// `text` with the first occurrence of `part` in the highlight colour.
ui::AttributedString highlighted(const QString& text, const QString& part, const QFont& font, const QColor& color) {
  // Only the first match is coloured. With "您的VIP会员将在30天后到期" and "30", the match is at index 9
  // with length 2, so just those two digits turn orange.
  ui::TextAttributes base;
  base.font = font;
  base.color = color;
  ui::AttributedString out(text, base);
  // indexOf finds an empty string at index 0, so an empty part is turned into -1 by hand and
  // treated like a part that does not occur: the text stays in its base colour.
  const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
  if (at >= 0) {
    ui::TextAttributes mark;
    mark.color = style::kOrange;
    out.addAttributes(int(at), int(part.size()), mark);
  }
  return out;
}
}  // namespace

// The art is registered before a builder asks the image store for pictures by name. A cell type
// outside the three kinds gives a white cell with no subviews.
ZQVipMemberCell::ZQVipMemberCell(Style style, const QString& reuseIdentifier, qint64 cellType, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent), m_cellType(cellType) {
  registerVipZoneArt();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  switch (cellType) {
    case kUserCard: buildUserCard(); break;
    case kPackage: buildPackageRow(); break;
    case kPrivileges: buildPrivileges(); break;
    default: break;
  }
}

// Like the other accessors, it creates the view on first call and returns the same one afterwards.
// It does not add the view to the cell; the builders do that, so a view asked for by a kind that
// does not use it stays out of the content view.
ui::ImageView* ZQVipMemberCell::userCoverImg() {
  if (!m_userCoverImg) {
    m_userCoverImg = new ui::ImageView(ui::ImageStore::named(kDefaultHead));
    m_userCoverImg->setFrame(QRectF(0, 0, kCoverSize, kCoverSize));
  }
  return m_userCoverImg;
}

ui::Label* ZQVipMemberCell::titleL() {
  if (!m_titleL) {
    m_titleL = new ui::Label();
    m_titleL->setBackgroundColor(style::kClear);
    m_titleL->setTextColor(style::kTextBlack);
  }
  return m_titleL;
}

ui::Label* ZQVipMemberCell::subTitleL() {
  if (!m_subTitleL) {
    m_subTitleL = new ui::Label();
    m_subTitleL->setBackgroundColor(style::kClear);
    m_subTitleL->setFont(vipMemberCellSystemFont(style::kCaptionFontSize));
  }
  return m_subTitleL;
}

ui::Button* ZQVipMemberCell::rightBtn() {
  if (!m_rightBtn) {
    m_rightBtn = new ui::Button(ui::Button::Type::Custom);
    m_rightBtn->setTitleColor(style::kWhite);
    m_rightBtn->setBackgroundImage(buttonImage(kPayButton));
    // The tap goes through didClickRightButton, so the one handler serves both the renew and the
    // buy button; the cell type tells the delegate which it was.
    m_rightBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickRightButton(m_rightBtn); });
  }
  return m_rightBtn;
}

ui::View* ZQVipMemberCell::bottomLineV() {
  if (!m_bottomLineV) {
    m_bottomLineV = new ui::View();
    m_bottomLineV->setBackgroundColor(style::kSeparator);
  }
  return m_bottomLineV;
}

// Replaces the default button art with the quick-pay one. The button starts hidden because no user
// is known yet; configureUserInfoWithUser shows it for members.
void ZQVipMemberCell::buildUserCard() {
  contentView()->addSubview(titleL());
  contentView()->addSubview(subTitleL());
  contentView()->addSubview(rightBtn());
  contentView()->addSubview(userCoverImg());
  titleL()->setFont(vipMemberCellSystemFont(style::kSubheadFontSize));
  subTitleL()->setTextColor(style::kTextGrey102);
  rightBtn()->setTitle(QStringLiteral("续费"));
  rightBtn()->titleLabel()->setFont(vipMemberCellSystemFont(style::kSubheadFontSize));
  rightBtn()->setBackgroundImage(buttonImage(kQuickPayButton));
  rightBtn()->setHidden(true);
  // layoutCard measures the texts from this frame's right edge, 12 + 45 = 57, so moving or
  // resizing the picture moves the name and the state line too.
  userCoverImg()->setFrame(QRectF(12, 10, kCoverSize, kCoverSize));
  layoutCard();
}

void ZQVipMemberCell::buildPackageRow() {
  contentView()->addSubview(titleL());
  contentView()->addSubview(subTitleL());
  contentView()->addSubview(rightBtn());
  contentView()->addSubview(bottomLineV());
  titleL()->setFont(vipMemberCellSystemFont(style::kBodyFontSize));
  subTitleL()->setTextColor(style::kTextGrey168);
  rightBtn()->setTitle(QStringLiteral("开通"));
  rightBtn()->titleLabel()->setFont(vipMemberCellSystemFont(style::kBodyFontSize));
  layoutPackageRow();
}

void ZQVipMemberCell::buildPrivileges() {
  // The grid is as wide as the screen when the cell is made; reuse keeps it, its links and
  // the token in them.
  const double width = Device::profile().width / 4;
  const QList<ZQVipRight> rights = loadVipRights();
  for (qsizetype i = 0; i < rights.size(); ++i) {
    const ZQVipRight& right = rights.at(i);
    auto model = std::make_shared<ZQWebLinkViewModel>();
    // value(0) gives an empty name when a right has no icon, where at(0) would be out of range.
    model->imageName = right.icons.value(0);
    model->title = right.name;
    model->contentSpace = kLinkContentSpace;
    model->userInteractionEnabled = true;
    model->webAddress = vipRightWebAddress(right.webcode);
    auto* link = new ZQWebLinkView(model);
    link->setDelegate(this, this);
    // Four links a row, with an 18 gap above each row. Links 0 to 3 get 0 * 70 + 1 * 18 = 18, and
    // links 4 to 7 get 1 * 70 + 2 * 18 = 106. The i + 1 inside the ceil makes the fourth link of a
    // row count the same gaps as the first.
    const double top = std::floor(double(i) / 4) * kGridRowHeight + std::ceil(double(i + 1) / 4) * kGridGap;
    link->setFrame(QRectF(double(i % 4) * width, top, width, kGridRowHeight));
    contentView()->addSubview(link);
    m_linkViews << link;
  }
}

// Covers three states: nobody logged in, a member, and a user without membership. Each one sets
// the picture, both texts and the button's visibility, because a refilled cell still holds what
// the previous user left in it.
void ZQVipMemberCell::configureUserInfoWithUser(const std::shared_ptr<ZQUser>& user) {
  const QString offer = QStringLiteral("开通会员尊享免广告、折扣、赠券等特权");
  if (!user || user->userId < 1) {
    userCoverImg()->setImage(ui::ImageStore::named(kDefaultHead));
    titleL()->setText(QStringLiteral("点击登录"));
    subTitleL()->setText(offer);
    rightBtn()->setHidden(true);
  } else {
    zq_setAvatorWithURL(userCoverImg(), user->cover, ui::ImageStore::named(kDefaultHead), false);
    titleL()->setText(user->nickname);
    if (user->isVipMember()) {
      rightBtn()->setHidden(false);
      const QString days = QString::number(user->timeRemaining);
      subTitleL()->setAttributedText(highlighted(QStringLiteral("您的VIP会员将在%1天后到期").arg(days), days,
                                                 vipMemberCellSystemFont(style::kCaptionFontSize), style::kTextGrey102));
    } else {
      rightBtn()->setHidden(true);
      subTitleL()->setText(offer);
    }
  }
  // The width left for the texts depends on whether the button is hidden, so the layout runs after
  // that has been decided.
  layoutCard();
}

// Colours the price where it occurs in the display name. A null strategy empties both texts
// instead of leaving those of the row shown before. The layout follows because the label widths
// come from the texts.
void ZQVipMemberCell::configureVipInfoCellWithStrategy(const std::shared_ptr<ZQStrategy>& strategy) {
  const QString title = strategy ? strategy->displayName : QString();
  const QString price = strategy ? strategy->incDecValue : QString();
  titleL()->setAttributedText(highlighted(title, price, vipMemberCellSystemFont(style::kBodyFontSize), style::kTextBlack));
  subTitleL()->setText(strategy ? strategy->name : QString());
  layoutPackageRow();
}

void ZQVipMemberCell::showBottonLine(bool show) { bottomLineV()->setHidden(!show); }

// Without a delegate the tap is dropped.
void ZQVipMemberCell::didClickRightButton(ui::Button* button) {
  if (ZQVipMemberCellDelegate* d = delegate()) d->vipMemberCellButtonDidEndClick(this, button);
}

void ZQVipMemberCell::didTouchWebLinkView(ZQWebLinkView*, const std::shared_ptr<ZQWebLinkViewModel>& viewModle) {
  if (ZQVipMemberCellDelegate* d = delegate()) d->vipMemberCellVipRightViewClick(this, viewModle);
}

// The base class runs first, since both layouts read the content view's bounds. The privileges
// grid is skipped because its links keep the frames given in buildPrivileges.
void ZQVipMemberCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (m_cellType == kUserCard) layoutCard();
  else if (m_cellType == kPackage) layoutPackageRow();
}

// With a width of 375 the texts start at 57 + 10 = 67. While the button is hidden they end at 370
// and are 303 wide; once it shows at 375 - 15 - 72 = 288, they end at 293 and are 226 wide.
void ZQVipMemberCell::layoutCard() {
  const QRectF b = contentView()->bounds();
  const double left = userCoverImg()->frame().right() + 10;
  double right = b.width() - 5;
  if (!rightBtn()->isHidden()) {
    rightBtn()->setFrame(QRectF(b.width() - 15 - kButtonWidth, 18, kButtonWidth, kVipMemberCellButtonHeight));
    right = rightBtn()->frame().left() + 5;
  }
  // Before the cell has a size the bounds may be narrower than the left offset, so the width is
  // held at zero.
  const double width = std::max(0.0, right - left);
  titleL()->setFrame(QRectF(left, 15.5, width, 14));
  subTitleL()->setFrame(QRectF(left, b.height() - 15.5 - 12, width, 12));
}

// The title is placed first because the subtitle starts 15 after its right edge. In a row 49 high,
// the button's 10.5 + 28 leaves 10.5 below it, which centres it.
void ZQVipMemberCell::layoutPackageRow() {
  const QRectF b = contentView()->bounds();
  // One line each, as wide as their texts (a refill may lengthen them).
  const QSizeF title = titleL()->intrinsicContentSize();
  titleL()->setFrame(QRectF(15, 17, title.width(), title.height()));
  const QSizeF subtitle = subTitleL()->intrinsicContentSize();
  subTitleL()->setFrame(QRectF(titleL()->frame().right() + 15, 18.5, subtitle.width(), subtitle.height()));
  rightBtn()->setFrame(QRectF(b.width() - 15 - kButtonWidth, 10.5, kButtonWidth, kVipMemberCellButtonHeight));
  const double line = ZQTools::lineWidthBaseDevice();
  bottomLineV()->setFrame(QRectF(15, b.height() - line, std::max(0.0, b.width() - 15), line));
}

}  // namespace zq
