/*
 * Builds the panel of chapter ranges and turns taps on it into notifications. The constructor does
 * nearly all the work: it questions the data source, lays out the buttons and adds up the heights
 * from top to bottom in m_maxHeight, from which the panel's frame and shadow follow. Taps then
 * move the selection, held jointly by m_previousSelectedBtn, m_selectedIndex and the green
 * triangle. Grid positions and flags count from 0, while button tags, m_selectedIndex and the
 * posted index count from 1.
 */
#include "detail/ui/ZQChooseArea.h"

#include "base/DeviceAddition.h"
#include "base/Saturated.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQDetailStyle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"

#include <QPainterPath>
#include <QPointer>
#include <algorithm>

namespace zq {

namespace {
constexpr double kShowSeconds = 0.3;
constexpr double kDismissDelay = 0.1;
constexpr double kDismissSeconds = 0.2;

ui::AnimationOptions linear() {
  ui::AnimationOptions o;
  o.curve = ui::AnimationCurve::Linear;
  return o;
}
}  // namespace

// Rounds up through the remainder, since adding areaSize - 1 first could overflow for a huge
// total: 120 chapters at 50 give 2 + 1 = 3 ranges.
qint64 ZQChooseArea::areaCount(qint64 total, qint64 areaSize) {
  if (areaSize <= 0 || total <= 0) return 0;
  return std::min(kMaxAreas, total / areaSize + (total % areaSize != 0 ? 1 : 0));
}

// Works out the range in ascending order, then mirrors both ends for orderType 1. With 120
// chapters at 50, index 2 gives 101~120, its end cut from 150 to the total; mirrored it reads
// 20~1. The saturated arithmetic keeps extreme counts from overflowing.
QString ZQChooseArea::areaTitle(qint64 index, qint64 areaSize, qint64 total, qint64 orderType) {
  qint64 first = saturatedAdd(saturatedMul(index, areaSize), 1);
  qint64 last = std::min(saturatedMul(saturatedAdd(index, 1), areaSize), total);
  if (orderType == 1) {
    first = saturatedAdd(saturatedSub(total, first), 1);
    last = saturatedAdd(saturatedSub(total, last), 1);
  }
  // A last range of one chapter lands here: with 101 chapters at 50, index 2 is titled 101.
  if (first == last) return QString::number(first);
  return QStringLiteral("%1~%2").arg(first).arg(last);
}

ZQChooseArea::ZQChooseArea(const QRectF& frame, qint64 totalSection, qint64 areaSize, qint64 type,
                           ZQChooseAreaDataSource* dataSource, QObject* owner, qint64 orderType, QObject* parent)
    : ui::View(frame, parent),
      m_totalSection(totalSection),
      m_areaSize(areaSize),
      m_orderType(orderType) {
  registerDetailArt();
  m_dataSource.set(dataSource, owner);
  setBackgroundColor(style::kClear);
  const double w = frame.width();
  const double top = currentResolution() == ZQDeviceResolutionLarger ? kPanelTopLarge : kPanelTop;

  m_wrapper = new ZQWrapper(QRectF(0, top, w, 0));
  m_wrapper->setBackgroundColor(style::kWhite);
  m_wrapper->setClipsToBounds(false);
  addSubview(m_wrapper);

  m_contentWrapper = new ui::ScrollView;
  m_contentWrapper->setBackgroundColor(style::kWhite);
  m_wrapper->addSubview(m_contentWrapper);

  // The source is questioned during construction and not again, so a change in its answers needs a
  // new chooser. Without a source the switch is still built and range 1 is preselected.
  ZQChooseAreaDataSource* source = m_dataSource.get();
  if (!source || source->enableBtnChangeType()) {
    m_btnChangeType = new ui::Button(ui::Button::Type::Custom);
    m_btnChangeType->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
    m_btnChangeType->setTitleColor(blackTextColor());
    m_btnChangeType->setBackgroundColor(style::detail::kSwitchBackground);
    m_btnChangeType->layer().setBorderColor(style::kLightBorder);
    m_btnChangeType->layer().setBorderWidth(1);
    QPointer<ZQChooseArea> self(this);
    m_btnChangeType->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
      if (self) self->onBtnChangeTypeClicked();
    });
    m_wrapper->addSubview(m_btnChangeType);
  }

  const qint64 count = areaCount(totalSection, areaSize);
  if (source) {
    m_disableArray = source->disableArrayWithAreaCount(count, areaSize);
    m_selectedIndex = source->getSelectedAreaIndex();
  }

  // Four a row, neighbours overlapping by one point so their borders coincide; the width
  // stays exact (94.5 at 375 points).
  const double bw = (w + 3) / 4;
  const QFont font = ui::TextMetrics::shared().font(style::kFootnoteFontSize);
  QPointer<ZQChooseArea> self(this);
  for (qint64 i = 0; i < count; ++i) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    // At 375 points a button is 94.5 wide and steps by 93.5, so the fourth ends at 280.5 + 94.5 =
    // 375. Rows step by 51 at a height of 52. The first starts at -1, and topLine stands in for
    // its cut-off top border.
    b->setFrame(QRectF(double(i % 4) * (bw - 1), double(i / 4) * kRowStep - 1, bw, kButtonHeight));
    b->titleLabel()->setFont(font);
    b->setBackgroundColor(style::kWhite);
    b->layer().setBorderWidth(1);
    b->layer().setBorderColor(style::kLightBorder);
    b->setTitle(areaTitle(i, areaSize, totalSection, orderType));
    b->setTitleColor(blackTextColor());
    b->setTitleColor(style::detail::kSelectedTitle, ui::StateSelected);
    b->setTitleColor(style::detail::kSelectedTitle, ui::StateHighlighted);
    b->setTag(int(i + 1));
    // A preselected index outside 1 to count matches no button; the triangle then stays hidden
    // until the first tap.
    if (i + 1 == m_selectedIndex) {
      b->setSelected(true);
      m_previousSelectedBtn = b;
    }
    // A false flag greys the title but the button still takes taps; the flag is posted as "enable"
    // for the observer to judge. Ranges beyond a short flag list stay black.
    if (type == 1 && i < m_disableArray.size() && !m_disableArray.at(i)) b->setTitleColor(style::kPlaceholderGrey);
    b->addTarget(this, ui::TouchUpInside, [self, b](ui::Control*) {
      if (self) self->onAreaButtonTouchEvent(b);
    });
    m_contentWrapper->addSubview(b);
    m_areaButtons.append(b);
  }

  m_greenTriangle = new ui::ImageView(ui::ImageStore::named(QStringLiteral("highlight_area")));
  const QPointF markAt = m_previousSelectedBtn ? m_previousSelectedBtn->frame().topLeft() : QPointF(0, 0);
  m_greenTriangle->setFrame(QRectF(markAt, QSizeF(11, 12)));
  m_greenTriangle->setHidden(!m_previousSelectedBtn);
  m_contentWrapper->addSubview(m_greenTriangle);

  const qint64 rows = (count + 3) / 4;
  // Three rows need 152 points and fit; four need 203, so the grid stops at 160 and scrolls. The
  // subtracted point leaves the last row's bottom border to gridLine, and an empty grid keeps one
  // row's height.
  const double content = rows == 0 ? kRowStep : double(rows) * kRowStep - 1;
  const double visibleHeight = std::min(content, kMaxGridHeight);
  m_contentWrapper->setFrame(QRectF(0, 0, w, visibleHeight));
  m_contentWrapper->setContentSize(QSizeF(w, content));
  m_contentWrapper->panGestureRecognizer()->setDelaysTouchesBegan(m_contentWrapper->delaysContentTouches());
  m_maxHeight = visibleHeight;

  auto* topLine = new ui::View(QRectF(0, 0, w, 1));
  topLine->setBackgroundColor(style::kLightBorder);
  m_wrapper->addSubview(topLine);
  auto* gridLine = new ui::View(QRectF(0, visibleHeight, w, 1));
  gridLine->setBackgroundColor(style::kLightBorder);
  m_wrapper->addSubview(gridLine);

  if (m_btnChangeType) {
    // With three rows the switch sits at 152 + 16 = 168 and the panel ends at 168 + 35 + 16 = 219.
    m_maxHeight += kSwitchGap;
    m_btnChangeType->setFrame(QRectF(18, m_maxHeight, w - 36, kSwitchHeight));
    m_maxHeight += kSwitchHeight + kSwitchGap;
  }
  m_wrapper->setFrame(QRectF(0, top, w, m_maxHeight));
  setType(type);

  m_wrapper->layer().setShadowColor(style::kPlatformGrey);
  m_wrapper->layer().setShadowOffset(QSizeF(0, 4));
  m_wrapper->layer().setShadowOpacity(0.3);
  m_wrapper->layer().setShadowRadius(3);
  QPainterPath path;
  // The path is taken from the final bounds, so it must follow setFrame; resizing the panel later
  // would need a new path.
  path.addRect(m_wrapper->bounds());
  m_wrapper->layer().setShadowPath(path);
}

void ZQChooseArea::setType(qint64 type) {
  m_type = type;
  if (!m_btnChangeType) return;
  m_btnChangeType->setTitle(type == 0 ? QStringLiteral("切换至已下载章节列表")
                                      : QStringLiteral("切换至在线章节列表查看全部%1集").arg(m_totalSection));
}

void ZQChooseArea::show() {
  m_visible = true;
  ui::Animator::animate(kShowSeconds, 0, linear(), [this] { setAlpha(1); });
}

// The chooser deletes itself once the fade ends, so it must live on the heap, and callers must not
// keep a bare pointer to it after this call.
void ZQChooseArea::dismiss() {
  m_visible = false;
  QPointer<ZQChooseArea> self(this);
  ui::Animator::animate(kDismissSeconds, kDismissDelay, linear(), [this] { setAlpha(0); }, [self](bool) {
    if (!self) return;
    self->removeFromSuperview();
    self->deleteLater();
  });
}

void ZQChooseArea::post(const char* name, const std::optional<QVariantMap>& userInfo) {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(name), this, userInfo);
}

void ZQChooseArea::onAreaButtonTouchEvent(ui::Button* button) {
  if (!button) return;
  // A tap on the current range changes no state and has a notification of its own, so observers
  // can tell it from a new choice.
  if (button == m_previousSelectedBtn) {
    post(ZQChooseAreaNotificationDidSelectedSameArea);
    return;
  }
  button->setSelected(true);
  m_greenTriangle->setFrame(QRectF(button->frame().topLeft(), QSizeF(11, 12)));
  m_greenTriangle->setHidden(false);
  if (m_previousSelectedBtn) {
    m_previousSelectedBtn->setSelected(false);
    m_previousSelectedBtn->setTitleColor(blackTextColor());
    m_previousSelectedBtn->setTitleColor(style::detail::kSelectedTitle, ui::StateHighlighted);
  }
  m_previousSelectedBtn = button;
  // The selection is complete before the notification goes out, so an observer that reads
  // selectedIndex() sees the new range. Tag 3 is posted as index 3 but looks up flag 2.
  m_selectedIndex = button->tag();
  const qint64 index = m_selectedIndex - 1;
  // A source that gave no flag for this range (none does for the chapter list) lets it be.
  const bool enable = index >= 0 && index < m_disableArray.size() ? m_disableArray.at(index) : true;
  post(ZQChooseAreaNotificationDidSelectedArea, QVariantMap{{QStringLiteral("index"), m_selectedIndex},
                                                            {QStringLiteral("size"), m_areaSize},
                                                            {QStringLiteral("order"), m_orderType},
                                                            {QStringLiteral("type"), m_type},
                                                            {QStringLiteral("enable"), enable}});
}

void ZQChooseArea::onBtnChangeTypeClicked() { post(ZQChooseAreaNotificationChangeListType); }

void ZQChooseArea::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  ui::View::touchesBegan(touches, event);
  if (touches.isEmpty()) return;
  const QPointF inPanel = touches.first()->locationInView(m_wrapper);
  // The point is converted to the panel's coordinates for its hit test, which also finds controls
  // beyond its bounds. A miss means the touch fell on the clear overlay.
  if (!m_wrapper->hitTest(inPanel, event)) post(ZQChooseAreaNotificationDissmissDoNothing);
}

}  // namespace zq
