#include "ads/ui/ZQOpenAdLook.h"

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq::openad {

bool activeUserIsVip() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user && user->isVipMember();
}

QString launchPictureName(int screenClass) {
  static const char* const names[] = {"launch3_ad_bg", "launch4_ad_bg", "launch5_ad_bg", "launch6_ad_bg",
                                      "launch6p_ad_bg", "launchIpad2_ad_bg", "launchIpad3_ad_bg"};
  if (screenClass < 1 || screenClass > 7) return {};
  return QString::fromLatin1(names[screenClass - 1]);
}

ui::Image launchPicture() {
  registerScreenArt();
  const QString name = launchPictureName(currentResolution());
  return name.isEmpty() ? ui::Image() : ui::ImageStore::named(name);
}

ui::Button* makeRoundTextButton(const QString& text, double width) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setFrame(QRectF(width - 56, 20, 36, 36));
  button->setBackgroundColor(style::kClear);
  auto* label = new ui::Label(text);
  label->setFrame(QRectF(0, 0, 36, 36));
  label->layer().setCornerRadius(18);
  label->setClipsToBounds(true);
  label->setBackgroundColor(style::kBlack);
  label->setAlpha(0.7);
  label->setTextColor(style::kWhite);
  label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setUserInteractionEnabled(false);
  button->addSubview(label);
  return button;
}

ui::Label* makeTagLabel() {
  auto* tag = new ui::Label(QStringLiteral("广告"));
  tag->setFrame(QRectF(0, 0, 40, 18));
  tag->setTextColor(style::kWhite);
  tag->setBackgroundColor(style::kBlack);
  tag->setAlpha(0.7);
  tag->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  tag->setTextAlignment(ui::TextAlignment::Center);
  return tag;
}

AdArea makeAdArea(ui::View* parent, const QRectF& frame, std::function<void()> onTap) {
  AdArea made;
  made.area = new ui::View;
  made.area->setFrame(frame);
  parent->addSubview(made.area);
  made.picture = new ui::ImageView;
  made.picture->setFrame(made.area->bounds());
  made.picture->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer(made.picture);
  tap->addTarget([onTap = std::move(onTap)](ui::GestureRecognizer* g) {
    if (g->state() == ui::GestureState::Ended && onTap) onTap();
  });
  made.picture->addGestureRecognizer(tap);
  made.area->addSubview(made.picture);
  return made;
}

ui::Button* makeEnterBar(QObject* owner, double width, double areaHeight) {
  auto* bar = new ui::Button(ui::Button::Type::Custom, owner);
  bar->setFrame(QRectF(0, areaHeight - 34, width, 34));
  bar->setBackgroundColor(style::kLightDimOverlay);
  bar->setTitleColor(style::kWhite);
  bar->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  return bar;
}

void fillAdArea(const ZQLaunchAd* ad, ui::ImageView* picture, ui::View* area, ui::Button* enterBar, QObject* owner) {
  const QImage cached = ad ? ZQTools::getLaunchAdWithCover(ad->adIcon) : QImage();
  picture->setImage(cached.isNull() ? ui::Image() : ui::Image(cached, Device::profile().scale));
  if (ad && !ad->adTitle.isEmpty()) {
    enterBar->setTitle(ad->adTitle);
    if (enterBar->superview() != area) area->addSubview(enterBar);
  } else if (enterBar->superview()) {
    // Taken out of the view tree it would be nobody's.
    enterBar->removeFromSuperview();
    enterBar->setParent(owner);
  }
}

}  // namespace zq::openad
