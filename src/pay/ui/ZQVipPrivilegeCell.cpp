#include "pay/ui/ZQVipPrivilegeCell.h"

#include "app/ZQTools.h"
#include "pay/ui/ZQPayStyle.h"
#include "pay/ui/ZQVipRights.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
constexpr double kSpaceLineTop = 48;
constexpr double kScrollHeight = 97;
constexpr double kBottomLineHeight = 10;
// The strip: icons 45 × 69, 20 from both ends, 38 apart, 13 from the top.
constexpr double kLinkMargin = 20;
constexpr double kLinkGap = 38;
constexpr double kLinkTop = 13;
constexpr double kLinkWidth = 45;
constexpr double kLinkHeight = 69;
constexpr double kVipPrivilegeCellLinkContentSpace = 12;
}  // namespace

ZQVipPrivilegeCell::ZQVipPrivilegeCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerVipZoneArt();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);

  m_titleLabel = new ui::Label(QStringLiteral("会员特权"));
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  contentView()->addSubview(m_titleLabel);

  m_buyVipButton = new ui::Button(ui::Button::Type::Custom);
  m_buyVipButton->setBackgroundColor(style::pay::kPrivilegeButton);
  m_buyVipButton->layer().setCornerRadius(14);
  m_buyVipButton->setClipsToBounds(true);
  m_buyVipButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_buyVipButton->setTitle(QStringLiteral("开通会员"));
  m_buyVipButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (ZQVipPrivilegeCellDelegate* d = delegate()) d->didClickBuyVipButton();
  });
  contentView()->addSubview(m_buyVipButton);

  m_spaceLine = new ui::View();
  m_spaceLine->setBackgroundColor(style::kCellLine);
  contentView()->addSubview(m_spaceLine);

  m_contentScroll = new ui::ScrollView();
  m_contentScroll->setShowsHorizontalScrollIndicator(false);
  m_contentScroll->setShowsVerticalScrollIndicator(false);
  contentView()->addSubview(m_contentScroll);

  m_bottomLine = new ui::View();
  m_bottomLine->setBackgroundColor(style::kPageBackground);
  contentView()->addSubview(m_bottomLine);

  buildStrip();
}

void ZQVipPrivilegeCell::buildStrip() {
  m_container = new ui::View();
  m_contentScroll->addSubview(m_container);
  const QList<ZQVipRight> rights = loadVipRights();
  double x = kLinkMargin;
  for (const ZQVipRight& right : rights) {
    auto model = std::make_shared<ZQWebLinkViewModel>();
    model->imageName = right.icons.value(0);
    model->title = right.name;
    model->contentSpace = kVipPrivilegeCellLinkContentSpace;
    model->userInteractionEnabled = true;
    model->webAddress = vipRightWebAddress(right.webcode);
    auto* link = new ZQWebLinkView(model);
    link->setDelegate(this, this);
    link->setFrame(QRectF(x, kLinkTop, kLinkWidth, kLinkHeight));
    m_container->addSubview(link);
    m_linkViews << link;
    x += kLinkWidth + kLinkGap;
  }
  // The last link ends 20 inside the container, whose width is the content width.
  const double width = rights.isEmpty() ? 0 : x - kLinkGap + kLinkMargin;
  m_container->setFrame(QRectF(0, 0, width, kScrollHeight));
  m_contentScroll->setContentSize(QSizeF(width, kScrollHeight));
}

void ZQVipPrivilegeCell::setVipType(qint64 vipType) {
  m_vipType = vipType;
  m_buyVipButton->setTitle(vipType == 0 ? QStringLiteral("开通会员") : QStringLiteral("会员续费"));
}

void ZQVipPrivilegeCell::didTouchWebLinkView(ZQWebLinkView*, const std::shared_ptr<ZQWebLinkViewModel>& viewModle) {
  if (ZQVipPrivilegeCellDelegate* d = delegate()) d->didTouchVipIconWithWebAddress(viewModle ? viewModle->webAddress : QString());
}

void ZQVipPrivilegeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  const double height = contentView()->bounds().height();
  m_titleLabel->sizeToFit();
  m_titleLabel->setFrame(QRectF(15, 17, m_titleLabel->frame().width(), m_titleLabel->frame().height()));
  m_buyVipButton->setFrame(QRectF(width - 12 - 87, 10, 87, 28));
  const double line = ZQTools::lineWidthBaseDevice();
  m_spaceLine->setFrame(QRectF(0, kSpaceLineTop, width, line));
  m_contentScroll->setFrame(QRectF(0, kSpaceLineTop + line, width, kScrollHeight));
  m_bottomLine->setFrame(QRectF(0, height - kBottomLineHeight, width, kBottomLineHeight));
}

}  // namespace zq
