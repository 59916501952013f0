/*
 * Shows one weekday as a title with a mark. The day and the sign state are set independently:
 * setDayOfWeek changes only the title, setSignState only the mark, the colours and the border.
 */
#include "pay/ui/ZQSignOneDayButton.h"

#include "pay/ui/ZQPayStyle.h"
#include "pay/ui/ZQPointsArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQSignOneDayButton::ZQSignOneDayButton(QObject* parent) : ZQChangeImagePositionButton(Type::Custom, parent) {
  registerPointsArt();
  setImagePosition(2);
  setImagePositionInsets(ui::EdgeInsets{2, 0, 0, 0});
  setSignState(0);
}

void ZQSignOneDayButton::setDayOfWeek(qint64 day) {
  m_dayOfWeek = day;
  static const QStringList names = {"一", "二", "三", "四", "五", "六", "日"};
  // Day 0 gives "周一" and 6 gives "周日"; -1 or 7 gives an empty title instead of reading past the
  // list.
  setTitle(day >= 0 && day < names.size() ? QStringLiteral("周%1").arg(names.at(int(day))) : QString());
}

// Each branch sets the image, background, border and title colour, so nothing of the previous
// state is left when a button is reused. A new state must set all four as well.
void ZQSignOneDayButton::setSignState(qint64 state) {
  m_signState = state;
  layer().setCornerRadius(4);
  layer().setBorderWidth(0.5);
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kTinyFontSize));
  switch (state) {
    case 0:
      setImage(ui::ImageStore::named(QStringLiteral("icon_account_Sign_orange")));
      setBackgroundColor(style::kWhite);
      layer().setBorderColor(style::pay::kSignOrange);
      setTitleColor(style::pay::kSignOrange);
      break;
    case 1:
      setImage(ui::ImageStore::named(QStringLiteral("icon_coupon_signin_checked")));
      setBackgroundColor(style::pay::kSignOrange);
      layer().setBorderColor(style::pay::kSignedBorder);
      setTitleColor(style::kWhite);
      break;
    case 2:
      setImage(ui::ImageStore::named(QStringLiteral("icon_account_Sign_gray")));
      setBackgroundColor(style::kWhite);
      layer().setBorderColor(style::kDisabledGrey);
      setTitleColor(style::kDisabledGrey);
      break;
    // The title text is kept but drawn in a clear colour, so the day still holds its place in the
    // row.
    default:
      setImage(ui::Image());
      setBackgroundColor(style::kClear);
      layer().setBorderColor(style::kClear);
      setTitleColor(style::kClear);
      break;
  }
  setNeedsLayout();
}

}  // namespace zq
