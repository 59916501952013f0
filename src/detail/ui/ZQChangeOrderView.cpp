/*
 * Builds the order panel and reports the choices made on it. The constructor places the buttons,
 * sizes the white block around them, and only then derives the shadow from the final bounds. At
 * most one order button is selected; m_previousSelectedBtn, m_selectedIndex and the corner mark
 * follow it together on a tap, before the notification goes out. The panel ends its own life:
 * dismiss() deletes it after the fade.
 */
#include "detail/ui/ZQChangeOrderView.h"

#include "base/DeviceAddition.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQDetailStyle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPainterPath>

namespace zq {

namespace {
constexpr double kBorder = 1;
constexpr double kOrderRowHeight = 46;
constexpr double kSecondLineY = 48;
constexpr double kSwitchGap = 16;
constexpr double kSwitchHeight = 35;
constexpr double kBottomGap = 21;
// The three tables share one index, which is also the button's tag and the "index" value posted on
// a choice.
const char* const kOrderTitles[2] = {"更新时间顺序排列", "更新时间倒序排列"};
const char* const kOrderImages[2] = {"order_sequence", "order_reverse"};
const char* const kOrderImagesSelected[2] = {"order_sequence_highlight", "order_reverse_highlight"};
}  // namespace

ZQChangeOrderView::ZQChangeOrderView(const QRectF& frame, ZQChangeOrderViewDataSource* dataSource, qint64 totalSection,
                                     qint64 orderType, qint64 listType, QObject* parent)
    : ui::View(frame, parent), m_orderType(orderType), m_totalSection(totalSection) {
  registerDetailArt();
  setBackgroundColor(style::kClear);
  const double w = frame.width();
  const double top = currentResolution() == ZQDeviceResolutionLarger ? kWrapperTopLarger : kWrapperTop;
  // The height of 0 is provisional; the real one depends on whether the switch is shown.
  m_wrapper = new ZQBottomWrapper(QRectF(0, top, w, 0));
  m_wrapper->setBackgroundColor(style::kWhite);
  m_wrapper->setClipsToBounds(false);
  addSubview(m_wrapper);

  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  // Owned by the panel even when the switch is not shown (it then joins no view).
  m_btnChangeType = new ui::Button(ui::Button::Type::Custom, this);
  m_btnChangeType->titleLabel()->setFont(metrics.font(style::kBodyFontSize));
  m_btnChangeType->setTitleColor(blackTextColor());
  m_btnChangeType->layer().setBorderWidth(kBorder);
  m_btnChangeType->layer().setBorderColor(style::kLightBorder);
  m_btnChangeType->setBackgroundColor(style::detail::kSwitchBackground);
  const bool showSwitch = dataSource ? dataSource->enableBtnChangeType() : true;
  if (showSwitch) {
    m_wrapper->addSubview(m_btnChangeType);
    QPointer<ZQChangeOrderView> self(this);
    m_btnChangeType->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
      if (self) self->onBtnChangeTypeClicked();
    });
  }

  // Read before the buttons are built, since the loop compares each index with it. A value other
  // than 0 or 1 leaves no button selected.
  if (dataSource) m_selectedIndex = dataSource->getSelectedAreaIndex();

  // Neighbours overlap by one border so that they share a line. At a width of 375 each button is
  // 189 wide and the second runs from 188 to 377, so its right border falls outside the block; the
  // top borders lie at -1.
  const double bw = (w + 3 * kBorder) / 2;
  const double bh = kOrderRowHeight - kBorder;
  for (int i = 0; i < 2; ++i) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    b->setFrame(QRectF((i % 2) * (bw - kBorder), (i / 2) * bh - kBorder, bw, bh));
    b->titleLabel()->setFont(metrics.font(style::kSubheadFontSize));
    b->setBackgroundColor(style::kWhite);
    b->layer().setBorderWidth(kBorder);
    b->layer().setBorderColor(style::kLightBorder);
    b->setTitle(QString::fromUtf8(kOrderTitles[i]));
    b->setTitleColor(blackTextColor());
    b->setTitleColor(selectedTitleColor(), ui::StateSelected);
    b->setImage(ui::ImageStore::named(QString::fromLatin1(kOrderImages[i])));
    b->setImage(ui::ImageStore::named(QString::fromLatin1(kOrderImagesSelected[i])), ui::StateSelected);
    b->setTag(i);
    m_wrapper->addSubview(b);
    QPointer<ZQChangeOrderView> self(this);
    b->addTarget(this, ui::TouchUpInside, [self, b](ui::Control*) {
      if (self) self->onAreaButtonTouchEvent(b);
    });
    if (i == m_selectedIndex) {
      b->setSelected(true);
      b->setTitleColor(selectedTitleColor(), ui::StateHighlighted);
      m_previousSelectedBtn = b;
    }
    m_orderButtons[i] = b;
  }

  m_greenTriangle = new ui::ImageView(ui::ImageStore::named(QStringLiteral("highlight_area")));
  // With no selected button the mark goes to the block's origin.
  const QPointF mark = m_previousSelectedBtn ? m_previousSelectedBtn->frame().topLeft() : QPointF(0, 0);
  m_greenTriangle->setFrame(QRectF(mark, QSizeF(11, 12)));
  m_wrapper->addSubview(m_greenTriangle);

  for (double y : {0.0, kSecondLineY}) {
    auto* line = new ui::View(QRectF(0, y, w, kBorder));
    line->setBackgroundColor(style::kLightBorder);
    m_wrapper->addSubview(line);
  }

  // The height is summed from the second line down: 49 + 16 + 35 + 21 = 121 with the switch, 49 +
  // 21 = 70 without it.
  double y = kSecondLineY + kBorder;
  if (showSwitch) {
    y += kSwitchGap;
    m_btnChangeType->setFrame(QRectF(18, y, w - 36, kSwitchHeight));
    y += kSwitchHeight;
  }
  m_wrapper->setFrame(QRectF(0, top, w, y + kBottomGap));
  setListType(listType);

  ui::Layer& shadow = m_wrapper->layer();
  shadow.setShadowColor(style::kPlatformGrey);
  shadow.setShadowOffset(QSizeF(0, 4));
  shadow.setShadowOpacity(0.3);
  shadow.setShadowRadius(3);
  QPainterPath path;
  path.addRect(m_wrapper->bounds());
  shadow.setShadowPath(path);
}

// The title names the list a tap leads to, not the one on show. For a nonzero type and a total of
// 120 it ends in 全部120集.
void ZQChangeOrderView::setListType(qint64 listType) {
  m_listType = listType;
  m_btnChangeType->setTitle(listType == 0
                                ? QStringLiteral("切换至已下载章节列表")
                                : QStringLiteral("切换至在线章节列表查看全部%1集").arg(m_totalSection));
}

// Fades from whatever alpha the panel has at the call; the constructor sets none.
void ZQChangeOrderView::show() {
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::Linear;
  QPointer<ZQChangeOrderView> self(this);
  ui::Animator::animate(0.3, 0, options, [self] {
    if (self) self->setAlpha(1);
  });
}

void ZQChangeOrderView::dismiss() {
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::Linear;
  QPointer<ZQChangeOrderView> self(this);
  ui::Animator::animate(
      0.2, 0.1, options,
      [self] {
        if (self) self->setAlpha(0);
      },
      [self](bool) {
        // The completion ignores its flag, so the panel goes whether or not the fade ran to its
        // end. deleteLater() puts the destruction off until control is back in the event loop,
        // outside this callback.
        if (!self) return;
        self->removeFromSuperview();
        self->deleteLater();
      });
}

void ZQChangeOrderView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  ui::View::touchesBegan(touches, event);
  if (touches.isEmpty() || !touches.first()) return;
  // The touch is converted to the block's own coordinates because the hit test is made on the
  // block; a null result counts as a touch outside it.
  const QPointF point = touches.first()->locationInView(m_wrapper);
  if (!m_wrapper->hitTest(point, nullptr)) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQChangeOrderNotificationDissmissDoNothing), this);
  }
}

// Leaves m_listType and the title as they are; both change only through setListType().
void ZQChangeOrderView::onBtnChangeTypeClicked() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQChangeOrderNotificationChangeListType), this);
}

void ZQChangeOrderView::onAreaButtonTouchEvent(ui::Button* button) {
  if (!button) return;
  // A tap on the current order changes no state and posts its own notification, without a payload.
  if (button == m_previousSelectedBtn) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQChangeOrderNotificationDidSelectedSameBtn), this);
    return;
  }
  button->setSelected(true);
  m_greenTriangle->setFrame(QRectF(button->frame().topLeft(), QSizeF(11, 12)));
  if (m_previousSelectedBtn) {
    m_previousSelectedBtn->setSelected(false);
    m_previousSelectedBtn->setTitleColor(blackTextColor());
    m_previousSelectedBtn->setTitleColor(selectedTitleColor(), ui::StateHighlighted);
  }
  // State is updated before the post, so an observer that reads selectedIndex() gets the new
  // choice. In the payload "index" is that choice, while "order" is still the order type given at
  // construction.
  m_previousSelectedBtn = button;
  m_selectedIndex = button->tag();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQChangeOrderNotificationDidSelectedBtn), this,
                                           QVariantMap{{QStringLiteral("index"), m_selectedIndex},
                                                       {QStringLiteral("order"), m_orderType},
                                                       {QStringLiteral("type"), m_listType}});
}

}  // namespace zq
