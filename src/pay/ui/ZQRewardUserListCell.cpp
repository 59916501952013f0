/*
 * Shows one slot of the supporter strip: a round portrait with an amount below it, or the "more"
 * entry in the same two views. setEnableMoreType and setDataSource both write to those views, so
 * the later call decides what is seen. Sizes depend on whether the screen is the 3.5 inch one.
 */
#include "pay/ui/ZQRewardUserListCell.h"

#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQRewardRecord.h"
#include "pay/ui/ZQRewardArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

void userListCellOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
}  // namespace

ZQRewardUserListCell::ZQRewardUserListCell(const QString& reuseIdentifier, QObject* parent)
    : CollectionViewCell(reuseIdentifier, parent) {
  registerRewardArt();
  const bool smallest = is3Dot5InchScreen();
  // layoutSubviews rounds the portrait with half of these values, so both places must change
  // together.
  const double side = smallest ? 29 : 34;
  setBackgroundColor(style::kPageBackground);
  contentView()->setBackgroundColor(style::kPageBackground);

  m_portraitImageView = new ui::ImageView;
  // Without clipping, the corner radius would not cut the picture to a circle.
  m_portraitImageView->setClipsToBounds(true);
  m_portraitImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
  contentView()->addSubview(m_portraitImageView);
  userListCellOn(m_portraitImageView->topAnchor().constraintEqualTo(contentView()->topAnchor()));
  userListCellOn(m_portraitImageView->centerXAnchor().constraintEqualTo(contentView()->centerXAnchor()));
  userListCellOn(m_portraitImageView->widthAnchor().constraintEqualToConstant(side));
  userListCellOn(m_portraitImageView->heightAnchor().constraintEqualToConstant(side));

  m_moneyLabel = new ui::Label(QStringLiteral("￥88888"));
  m_moneyLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_moneyLabel->setTextColor(style::kTextGrey);
  m_moneyLabel->setTextAlignment(ui::TextAlignment::Center);
  m_moneyLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  contentView()->addSubview(m_moneyLabel);
  userListCellOn(m_moneyLabel->topAnchor().constraintEqualTo(m_portraitImageView->bottomAnchor(), smallest ? 3 : 9));
  userListCellOn(m_moneyLabel->centerXAnchor().constraintEqualTo(contentView()->centerXAnchor()));
  userListCellOn(m_moneyLabel->widthAnchor().constraintEqualTo(contentView()->widthAnchor()));
  userListCellOn(m_moneyLabel->heightAnchor().constraintEqualToConstant(14));
}

// The width of a sample amount in the same font as the amount label, one digit shorter on 3.5 and
// 4 inch screens. It needs no cell, so a strip can be sized before one exists.
double ZQRewardUserListCell::referenceWidth() {
  const ZQScreenSizeClass size = currentScreenSizeClass();
  const bool small = size == ZQScreenSizeClass::Inch3_5 || size == ZQScreenSizeClass::Inch4;
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  return metrics.singleLineSize(small ? QStringLiteral("￥8888") : QStringLiteral("￥88888"), metrics.font(style::kCaptionFontSize)).width();
}

// Works in whole fen, so no rounding occurs, and drops trailing zeros: 500 gives ￥5, 550 gives
// ￥5.5, 505 gives ￥5.05 and 5 gives ￥0.05. Zero gives an empty text.
QString ZQRewardUserListCell::moneyText(quint64 fen) {
  if (fen == 0) return QString();
  const quint64 cents = fen % 100;
  QString text = QStringLiteral("￥%1").arg(fen / 100);
  if (cents != 0) {
    text += QLatin1Char('.');
    text += QLatin1Char(char('0' + cents / 10));
    if (cents % 10 != 0) text += QLatin1Char(char('0' + cents % 10));
  }
  return text;
}

// Switching off clears both views, so for a normal slot this has to come before setDataSource;
// called afterwards it would wipe the supporter just shown.
void ZQRewardUserListCell::setEnableMoreType(bool on) {
  m_enableMoreType = on;
  if (on) {
    m_portraitImageView->setImage(ui::ImageStore::named(QStringLiteral("icon_more_list_reward_encourage")));
    m_moneyLabel->setText(QStringLiteral("更多"));
  } else {
    m_portraitImageView->setImage(ui::Image());
    m_moneyLabel->setText(QString());
  }
}

void ZQRewardUserListCell::setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource) {
  m_dataSource = dataSource;
  auto record = std::dynamic_pointer_cast<ZQRewardRecord>(dataSource);
  // Null or a model of another type is still stored, but the portrait and amount keep what they
  // showed before.
  if (!record) return;
  zq_setAvatorWithURL(m_portraitImageView, record->userCover, ui::ImageStore::named(QStringLiteral("avatar-default")));
  m_moneyLabel->setText(moneyText(record->rewardAmount));
}

void ZQRewardUserListCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  // Half the portrait's side, 29 or 34, which makes the square a circle.
  m_portraitImageView->layer().setCornerRadius(is3Dot5InchScreen() ? 14.5 : 17);
}

}  // namespace zq
