/*
 * Draws the account page's top in two parts: a band with the avatar, the name or login prompt and
 * the sign button, and below it a bar of four counters. The constructor creates the views for both
 * the signed-in and the signed-out state; updateHeader then reads the active user and shows the
 * matching set. Frames are set in layoutSubviews alone, so a change of text has to request a
 * layout. Taps are passed on through callbacks that may be empty.
 */
#include "mine/ui/ZQAccountHeaderView.h"

#include "account/ZQUserManager.h"
#include "base/ImageWebCache.h"
#include "mine/ui/ZQAccountArt.h"
#include "mine/ui/ZQMineStyle.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQSignButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/controls/ZQRectButton.h"

namespace zq {

namespace {
constexpr double kAccountHeaderBand = 120;
constexpr double kAccountHeaderAvatar = 60;
}  // namespace

ZQAccountHeaderView::ZQAccountHeaderView(double width, QObject* parent)
    : View(QRectF(0, 0, width, kHeight), parent) {
  registerAccountArt();
  setBackgroundColor(style::kPageBackground);
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  m_band = new ui::View;
  m_band->setBackgroundColor(style::mine::kHeaderGreen);
  addSubview(m_band);

  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  // Half of the 60-point side is a radius of 30, which makes the square a circle; clipping cuts
  // the picture to it.
  m_coverImage->layer().setCornerRadius(kAccountHeaderAvatar / 2);
  m_coverImage->setClipsToBounds(true);
  m_coverImage->layer().setBorderWidth(2);
  m_coverImage->layer().setBorderColor(style::mine::kHeaderCoverBorder);
  m_band->addSubview(m_coverImage);
  m_vipIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  m_band->addSubview(m_vipIcon);
  m_nameLabel = new ui::Label;
  m_nameLabel->setFont(metrics.font(style::kHeadlineFontSize, true));
  m_nameLabel->setTextColor(style::kWhite);
  m_band->addSubview(m_nameLabel);
  m_memberIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  m_memberIcon->setHidden(true);
  m_band->addSubview(m_memberIcon);
  m_settingInfoView = new ui::Label(QStringLiteral("编辑个人资料 ›"));
  // The casts rely on the ui::Label created just above; storing another kind of view in this
  // member would break them.
  static_cast<ui::Label*>(m_settingInfoView)->setFont(metrics.font(style::kCaptionFontSize));
  static_cast<ui::Label*>(m_settingInfoView)->setTextColor(style::mine::kHeaderText);
  m_band->addSubview(m_settingInfoView);
  m_loginLabel = new ui::Label(QStringLiteral("点击登录"));
  m_loginLabel->setFont(metrics.font(style::kHeadlineFontSize, true));
  m_loginLabel->setTextColor(style::kWhite);
  m_band->addSubview(m_loginLabel);
  m_loginInfoLabel = new ui::Label(QStringLiteral("登录后赚积分换会员"));
  m_loginInfoLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_loginInfoLabel->setTextColor(style::mine::kHeaderText);
  m_band->addSubview(m_loginInfoLabel);

  // The user area: avatar, name or login prompt.
  m_userArea = new ui::Button(ui::Button::Type::Custom);
  m_userArea->setAccessibilityLabel(QStringLiteral("个人信息"));
  // The callback is looked up at the tap, so it may be set after construction or left empty.
  m_userArea->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_clickHeader) m_clickHeader();
  });
  // Added after the avatar and the texts so that it lies over them and takes their taps. The sign
  // button comes later still.
  m_band->addSubview(m_userArea);

  m_signButton = new ZQSignButton;
  m_signButton->setImageEdgeInsets(ui::EdgeInsets{0, 1, 0, 0});
  m_signButton->setBackgroundColor(style::kWhite);
  m_band->addSubview(m_signButton);

  m_counterBar = new ui::View;
  m_counterBar->setBackgroundColor(style::mine::kHeaderCounterBar);
  addSubview(m_counterBar);
  const QList<std::pair<QString, QString>> counters = {{QStringLiteral("动态"), QStringLiteral("icon_account_dynamic")},
                                                       {QStringLiteral("关注"), QStringLiteral("icon_account_attention")},
                                                       {QStringLiteral("粉丝"), QStringLiteral("icon_account_fans")},
                                                       {QStringLiteral("消息"), QStringLiteral("icon_account_message")}};
  // Tags count up from kDynamicTag in list order, so reordering the counters changes which tag
  // each one carries.
  int tag = kDynamicTag;
  for (const auto& [title, image] : counters) {
    auto* b = new ZQRectButton(QRectF(), ui::ImageStore::named(image), title);
    b->setTag(tag++);
    b->setTitleColor(style::kWhite);
    b->titleLabel()->setFont(metrics.font(style::kFootnoteFontSize));
    b->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      if (m_clickTab) m_clickTab(qobject_cast<ZQRectButton*>(sender));
    });
    m_counterBar->addSubview(b);
    m_counters << b;
  }
  for (int i = 0; i < 3; ++i) {
    auto* line = new ui::View;
    line->setBackgroundColor(style::mine::kHeaderLine);
    m_counterBar->addSubview(line);
    m_lines << line;
  }
  // Comes last because it hides, fills and reveals views that must all exist by now.
  updateHeader();
}

// Treats the anonymous user like no user at all, so setupUIWithUser has only two cases to tell
// apart. Call it again after the active user or their details change.
void ZQAccountHeaderView::updateHeader() {
  std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  if (!user || user->userId == kAnonymousUserId) user = nullptr;
  setupUIWithUser(user);
  // The member mark sits right behind the name, so a new nickname moves it.
  setNeedsLayout();
}

// Both branches set the two marks and the picture, so nothing of the previous user stays visible
// after a switch or a sign-out. The old nickname remains in its label, which is hidden then.
void ZQAccountHeaderView::setupUIWithUser(const std::shared_ptr<ZQUser>& user) {
  const bool in = user != nullptr;
  m_loginLabel->setHidden(in);
  m_loginInfoLabel->setHidden(in);
  m_nameLabel->setHidden(!in);
  m_settingInfoView->setHidden(!in);
  if (in) {
    m_nameLabel->setText(user->nickname);
    m_vipIcon->setHidden(user->isV == 0);
    m_memberIcon->setHidden(!user->isVipMember());
    zq_setImageWithURL(m_coverImage, user->cover, ui::ImageStore::named(QStringLiteral("default_head")));
  } else {
    m_vipIcon->setHidden(true);
    m_memberIcon->setHidden(true);
    m_coverImage->setImage(ui::ImageStore::named(QStringLiteral("default_head")));
  }
}

void ZQAccountHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  m_band->setFrame(QRectF(0, 0, w, kAccountHeaderBand));
  const double avatarY = (kAccountHeaderBand - kAccountHeaderAvatar) / 2;
  m_coverImage->setFrame(QRectF(15, avatarY, kAccountHeaderAvatar, kAccountHeaderAvatar));
  // Puts the 16-point mark in the avatar's lower right corner: both end at x = 75 and y = 90.
  m_vipIcon->setFrame(QRectF(15 + kAccountHeaderAvatar - 16, avatarY + kAccountHeaderAvatar - 16, 16, 16));
  const double textX = 15 + kAccountHeaderAvatar + 12;
  const double signW = 72, signH = 28;
  m_signButton->setFrame(QRectF(w - 15 - signW, (kAccountHeaderBand - signH) / 2, signW, signH));
  // Width left for the name, with 30 points kept back for the member mark (a gap of 4 and 25 for
  // the picture). At a width of 375 the button starts at 288 and the text at 87, so 288 - 10 - 87
  // - 30 = 161 remain. A very narrow view gives 0 instead of a negative width.
  const double room = std::max(0.0, m_signButton->frame().left() - 10 - textX - 30);
  // Rounded up so that a fractional text width is not cut: 80.2 becomes 81 and the mark starts at
  // 87 + 81 + 4 = 172. A longer name is held to the room.
  const double nameW = std::min(room, std::ceil(metrics.singleLineSize(m_nameLabel->text(), m_nameLabel->font()).width()));
  m_nameLabel->setFrame(QRectF(textX, avatarY + 8, nameW, 22));
  m_memberIcon->setFrame(QRectF(textX + nameW + 4, avatarY + 12, 25, 14));
  m_settingInfoView->setFrame(QRectF(textX, avatarY + 36, room + 30, 16));
  m_loginLabel->setFrame(QRectF(textX, avatarY + 8, room + 30, 22));
  m_loginInfoLabel->setFrame(QRectF(textX, avatarY + 36, room + 30, 16));
  // Ends 5 points before the sign button, so the two touch areas do not overlap.
  m_userArea->setFrame(QRectF(0, 0, m_signButton->frame().left() - 5, kAccountHeaderBand));

  // The 10 points left at the bottom show the page background as a gap below the bar.
  m_counterBar->setFrame(QRectF(0, kAccountHeaderBand, w, kHeight - kAccountHeaderBand - 10));
  // Three points go to the dividing lines. At a width of 375 each button is 93 wide and they start
  // at 0, 94, 188 and 282.
  const double bw = (w - 3) / 4;
  const double bh = m_counterBar->frame().height();
  for (int i = 0; i < m_counters.size(); ++i) {
    m_counters[i]->setFrame(QRectF(i * (bw + 1), 0, bw, bh));
    m_counters[i]->updateBadgeFrame();
  }
  // The lines fill the gaps between the buttons, at 93, 187 and 281 for that width, and cover the
  // middle 40 % of the bar's height.
  for (int i = 0; i < m_lines.size(); ++i) m_lines[i]->setFrame(QRectF((i + 1) * bw + i, bh * 0.3, 1, bh * 0.4));
}

}  // namespace zq
