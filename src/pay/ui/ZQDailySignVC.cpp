/*
 * Builds the sign-in pop-up, fills it from the service's text pairs and runs its life from fade-in
 * to deletion. The expected order is dailySignVC, setupData, showInDelegateVC; the close button,
 * the mission button and a touch on the veil then all end in dismiss. Loading the view creates the
 * window and every control, so the methods that need them call view() first. The delegate hears of
 * the closing before the fade-out starts and is let go when it ends.
 */
#include "pay/ui/ZQDailySignVC.h"

#include "base/ImageWebCache.h"
#include "pay/ui/ZQPayStyle.h"
#include "pay/ui/ZQPointsArt.h"
#include "pay/ui/ZQSignOneDayButton.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/controls/ZQRoundRectImageLabel.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"

namespace zq {

namespace {
// Shared by the fade-in and the fade-out.
constexpr double kDailySignFade = 0.25;
}  // namespace

ZQDailySignVC::ZQDailySignVC(QObject* parent) : ZQBaseVC(parent) {}

ZQDailySignVC::~ZQDailySignVC() = default;

// Asking for the view here loads it, which runs viewDidLoad. Alpha 0 is where the fade in
// showInDelegateVC starts. The object has no parent and is deleted at the end of dismiss, so a
// caller must not use a plain pointer to it after that.
ZQDailySignVC* ZQDailySignVC::dailySignVC() {
  auto* vc = new ZQDailySignVC;
  vc->view()->setAlpha(0);
  return vc;
}

void ZQDailySignVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerPointsArt();
  m_window = std::make_unique<ui::Window>();
  ui::View* root = view();
  root->setFrame(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  root->setBackgroundColor(style::pay::kSignVeil);
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();

  const QRectF b = root->bounds();
  m_dialog = new ui::View(QRectF((b.width() - kDialogWidth) / 2, (b.height() - kDialogHeight) / 2, kDialogWidth, kDialogHeight));
  root->addSubview(m_dialog);
  m_topBGImageView = new ZQDialogImageView(QRectF(0, 0, kDialogWidth, 110));
  m_topBGImageView->setImage(ui::ImageStore::named(QStringLiteral("icon_coupon_signin_success")));
  m_topBGImageView->setContentMode(ui::ContentMode::Center);
  m_topBGImageView->closeButton()->setImage(ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage")));
  m_topBGImageView->closeButton()->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismiss(); });
  m_dialog->addSubview(m_topBGImageView);
  m_bottomBGImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("icon_coupon_signin_success_bottom")));
  m_bottomBGImageView->setFrame(QRectF(0, 110, kDialogWidth, kDialogHeight - 110));
  m_bottomBGImageView->setUserInteractionEnabled(true);
  m_dialog->addSubview(m_bottomBGImageView);

  auto* tip = new ui::Label;
  tip->setFont(metrics.font(style::kTinyFontSize));
  tip->setTextColor(style::kWhite);
  tip->setTextAlignment(ui::TextAlignment::Center);
  m_topTipImageLabel = new ZQRoundRectImageLabel(QRectF(), tip);
  m_topTipImageLabel->setImage(ui::ImageStore::named(QStringLiteral("img_coupon_success_bg")));
  m_dialog->addSubview(m_topTipImageLabel);

  m_rewardImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("icon_coupon_signin_reward_default")));
  m_rewardImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_rewardImageView->setClipsToBounds(true);
  // From here down each piece hangs from the bottom of the one above, so changing one height moves
  // all that follow: picture 129 to 174, title 183 to 200, message 216 to 229, week row 246 to
  // 278, button 292 to 332. That leaves 21 points of the 353.
  m_rewardImageView->setFrame(QRectF((kDialogWidth - 94) / 2, 110 + 19, 94, 45));
  m_dialog->addSubview(m_rewardImageView);
  m_mainTitle = new ui::Label;
  m_mainTitle->setFont(metrics.font(style::kCalloutFontSize));
  m_mainTitle->setTextAlignment(ui::TextAlignment::Center);
  m_mainTitle->setFrame(QRectF(0, m_rewardImageView->frame().bottom() + 9, kDialogWidth, 17));
  m_dialog->addSubview(m_mainTitle);
  m_message = new ui::Label;
  m_message->setFont(metrics.font(style::kCaptionFontSize));
  m_message->setTextColor(style::kTextLightGrey);
  m_message->setTextAlignment(ui::TextAlignment::Center);
  m_message->setFrame(QRectF(0, m_mainTitle->frame().bottom() + 16, kDialogWidth, 13));
  m_dialog->addSubview(m_message);

  auto* row = new ui::View(QRectF(17, m_message->frame().bottom() + 17, kDialogWidth - 34, 32));
  m_dialog->addSubview(row);
  createWeekdaysSignButton(row);

  m_missionButton = new ui::Button(ui::Button::Type::Custom);
  m_missionButton->setTitle(QStringLiteral("去做任务，赚积分兑换会员"));
  m_missionButton->setTitleColor(style::kWhite);
  m_missionButton->titleLabel()->setFont(metrics.font(style::kHeadlineFontSize));
  m_missionButton->setBackgroundColor(style::kOrange);
  m_missionButton->layer().setCornerRadius(4);
  m_missionButton->setFrame(QRectF(21, row->frame().bottom() + 14, kDialogWidth - 42, 40));
  m_missionButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    // Read before dismiss, whose completion clears m_delegate. The delegate gets
    // dailySignVCWillDisappear first and the tap second.
    ZQDailySignVCDelegate* d = m_delegate.get();
    ui::Button* button = m_missionButton;
    dismiss();
    if (d) d->missionButtonDidTap(button);
  });
  m_dialog->addSubview(m_missionButton);
}

void ZQDailySignVC::createWeekdaysSignButton(ui::View* row) {
  // Seven 32-point squares with equal spaces between them and at both ends.
  const double side = 32;
  // With the 268-point row from viewDidLoad: (268 - 224) / 8 = 5.5, so the squares start at 5.5,
  // 43, 80.5 and so on, and the last ends at 262.5.
  const double space = (row->bounds().width() - 7 * side) / 8;
  for (qint64 day = 0; day < 7; ++day) {
    auto* b = new ZQSignOneDayButton;
    b->setDayOfWeek(day);
    b->setSignState(0);
    b->setFrame(QRectF(space + double(day) * (side + space), (row->bounds().height() - side) / 2, side, side));
    row->addSubview(b);
    m_buttons << b;
  }
}

// The signed list is checked first, so a signed day is never shown as missed. With today 3 and
// days 1 and 3 signed, days 1 to 4 give 1, 2, 1, 0; today itself, while unsigned, is still to come
// and not missed.
qint64 ZQDailySignVC::analyseWeekdayStateWithSignDays(const QStringList& signedDays, qint64 today, qint64 dayNumber) {
  if (signedDays.contains(QString::number(dayNumber))) return 1;
  if (dayNumber < today) return 2;
  return 0;
}

void ZQDailySignVC::setupData(const QMap<QString, QString>& attach) {
  // Makes sure the labels and day buttons exist before they are filled.
  view();
  m_topTipImageLabel->title()->setText(attach.value(QStringLiteral("signDesc")));
  // The strip is as wide as its text plus 30 points, so it is measured after the text is set. It
  // is then centred, from 84 to 100, ending 10 points above the seam between the two background
  // pictures.
  const double tipWidth =
      ui::TextMetrics::shared().singleLineSize(m_topTipImageLabel->title()->text(), m_topTipImageLabel->title()->font()).width() + 30;
  m_topTipImageLabel->setFrame(QRectF((kDialogWidth - tipWidth) / 2, 110 - 10 - 16, tipWidth, 16));
  m_message->setText(attach.value(QStringLiteral("signNum")));
  zq_setImageWithURL(m_rewardImageView, attach.value(QStringLiteral("giftCover")),
                     ui::ImageStore::named(QStringLiteral("icon_coupon_signin_reward_default")));
  const QString title = attach.value(QStringLiteral("signedDesc"));
  if (title.isEmpty()) {
    m_mainTitle->setText(QString());
  } else {
    ui::TextAttributes all;
    all.color = style::kTextBlack;
    all.font = ui::TextMetrics::shared().font(style::kCalloutFontSize);
    ui::AttributedString text(title, all);
    // Recolours the digits 0 to 9 one character at a time over the black base; in "已签到3天" only
    // index 3 turns orange. Full-width digits stay black.
    for (int i = 0; i < title.size(); ++i) {
      if (title.at(i) >= QLatin1Char('0') && title.at(i) <= QLatin1Char('9')) {
        ui::TextAttributes digit;
        digit.color = style::kOrange;
        text.addAttributes(i, 1, digit);
      }
    }
    m_mainTitle->setAttributedText(text);
  }
  bool ok = false;
  const qint64 today = attach.value(QStringLiteral("week")).trimmed().toLongLong(&ok);
  const QStringList days = attach.value(QStringLiteral("weekNum")).split(QLatin1Char(','));
  // Buttons count days from 0 and the service from 1, hence the + 1. When "week" is no number,
  // today becomes 0 and no day counts as missed; an empty "weekNum" splits into one empty entry,
  // which matches no day.
  for (ZQSignOneDayButton* b : m_buttons) {
    b->setSignState(analyseWeekdayStateWithSignDays(days, ok ? today : 0, b->dayOfWeek() + 1));
  }
}

void ZQDailySignVC::showInDelegateVC(ZQDailySignVCDelegate* delegate, QObject* owner) {
  ui::View* root = view();
  m_window->addSubview(root);
  // One above the alert level, so the pop-up also covers alerts.
  m_window->setWindowLevel(ui::kWindowLevelAlert + 1);
  m_window->makeKeyAndVisible();
  m_delegate.set(delegate, owner);
  ui::Animator::animate(kDailySignFade, [root] { root->setAlpha(1); });
}

void ZQDailySignVC::dismiss() {
  // Several controls lead here and stay touchable during the fade. Without this guard a second tap
  // would notify the delegate again and start a second fade. The flag is never reset, so a pop-up
  // serves for one showing.
  if (m_dismissing) return;
  m_dismissing = true;
  if (ZQDailySignVCDelegate* d = m_delegate.get()) d->dailySignVCWillDisappear();
  ui::View* root = view();
  // The pop-up may be destroyed by other code during the fade; the completion then does nothing.
  QPointer<ZQDailySignVC> self(this);
  ui::Animator::animate(kDailySignFade, [root] { root->setAlpha(0); }, [self](bool) {
    if (!self) return;
    self->view()->removeFromSuperview();
    self->m_delegate.set(nullptr, nullptr);
    if (self->m_window) self->m_window->setWindowHidden(true);
    // Nobody keeps the pop-up: it goes with its window.
    self->deleteLater();
  });
}

void ZQDailySignVC::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent*) {
  for (ui::Touch* touch : touches) {
    // Only a touch on the veil itself closes the pop-up; one on the dialog or its controls reports
    // another view.
    if (touch->view == view()) {
      dismiss();
      return;
    }
  }
}

}  // namespace zq
