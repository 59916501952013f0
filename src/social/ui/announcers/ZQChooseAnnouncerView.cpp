/*
 * Offers announcers in a grid of badges and keeps the list of those chosen until the enter button
 * hands it over. setDataSourceArray marks the offered records as followed, starts the chosen list
 * from them and fills the badges. On a tap the badge first flips the shared record and then calls
 * chosenChanged, which edits the list by the new state. bntClick passes the list to the enter
 * block.
 */
#include "social/ui/announcers/ZQChooseAnnouncerView.h"

#include "base/DeviceAddition.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnouncerScreensArt.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

// The grid's top and the room below it depend on both inputs, the row gap and the button's place
// on the resolution alone. On a 480-high view with resolution 2 and a type other than 3, the grid
// runs from 90 to 400 and the button starts at 420; three rows take 3 * 90 + 2 * 15 = 300 of those
// 310 points.
ZQChooseAnnouncerView::Layout ZQChooseAnnouncerView::layoutFor(int deviceType, int resolution) {
  const bool tall = resolution > 2;
  Layout l;
  l.groupTop = deviceType == 3 ? 230 : (tall ? 110 : 90);
  l.keptBelow = deviceType == 3 ? 240 : (tall ? 240 : 170);
  l.rowGap = tall ? 25 : 15;
  l.enterFromBottom = tall ? 80 : 60;
  return l;
}

ZQChooseAnnouncerView::ZQChooseAnnouncerView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerAnnouncerScreensArt();
  setBackgroundColor(style::kPageBackground);
  createTitleLabel();
  createAnnouncerViewGroups();
  createEnterListenBtn();
}

ZQChooseAnnouncerView::ZQChooseAnnouncerView(const QRectF& frame, EnterBlock enterBlock, QObject* parent)
    : ZQChooseAnnouncerView(frame, parent) {
  m_enterTap = std::move(enterBlock);
}

void ZQChooseAnnouncerView::createTitleLabel() {
  const double x = Device::profile().width / 2;
  const QString texts[] = {QStringLiteral("关注感兴趣的主播"), QStringLiteral("随时了解Ta们的最新动态")};
  const double centres[] = {50, 75};
  for (int i = 0; i < 2; ++i) {
    auto* label = new ui::Label;
    label->setFrame(QRectF(0, 0, 200, 30));
    label->setCenter(QPointF(x, centres[i]));
    label->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
    label->setTextColor(style::kThemeGreen);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(style::kClear);
    label->setText(texts[i]);
    addSubview(label);
  }
}

void ZQChooseAnnouncerView::createAnnouncerViewGroups() {
  const QRectF b = bounds();
  const Layout l = layoutFor(currentDeviceType(), currentResolution());
  m_announcerGrounpView = new ui::View(QRectF(0, l.groupTop, b.width(), b.height() - l.keptBelow));
  m_announcerGrounpView->setBackgroundColor(style::kClear);
  addSubview(m_announcerGrounpView);
  const double C = b.width() / 4;
  for (int k = 0; k < kBadgeCount; ++k) {
    // An empty frame gives the badge its default 65 by 90. Touch scene 1 makes its tap flip
    // isFollow, and the tag lets badgeAt find it again.
    auto* badge = new ZQAnnouncerView(QRectF(), true);
    badge->setTouchScene(1);
    badge->setTag(kFirstBadgeTag + k);
    const int i = k / 4, j = k % 4;
    const double h = badge->frame().height();
    // On a 320-wide view with a gap of 15, badge 5 is in row 1, column 1, with its centre at (120,
    // 150).
    badge->setCenter(QPointF(C * j + C / 2, (h + l.rowGap) * i + h / 2));
    m_announcerGrounpView->addSubview(badge);
  }
}

void ZQChooseAnnouncerView::createEnterListenBtn() {
  const QRectF b = bounds();
  const Layout l = layoutFor(currentDeviceType(), currentResolution());
  m_enterButton = new ui::Button(ui::Button::Type::Custom);
  m_enterButton->setFrame(QRectF(20, b.height() - l.enterFromBottom, b.width() - 40, 40));
  m_enterButton->setTitle(QStringLiteral("进入收听"));
  m_enterButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  // Faces drawn at the size shown: they stretch as the caps would.
  m_enterButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("enterbtn2")));
  m_enterButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("enterbtn2_cover")), ui::StateHighlighted);
  QPointer<ZQChooseAnnouncerView> self(this);
  m_enterButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->bntClick();
  });
  addSubview(m_enterButton);
}

ZQAnnouncerView* ZQChooseAnnouncerView::badgeAt(int index) const {
  if (!m_announcerGrounpView) return nullptr;
  return qobject_cast<ZQAnnouncerView*>(m_announcerGrounpView->viewWithTag(kFirstBadgeTag + index));
}

void ZQChooseAnnouncerView::setDataSourceArray(const ZQOptionalList<ZQAnnouncer>& announcers) {
  // The chosen list and the badges keep their earlier state here, so the enter button still hands
  // over the old choice.
  if (!announcers) {
    m_dataSourceArray.reset();
    return;
  }
  m_dataSourceArray = announcers;
  // Every non-null record is marked before the badges are filled, since a badge draws its mark
  // from isFollow at the fill. The records are shared, so their other holders see the 1 too.
  for (const auto& a : *announcers)
    if (a) a->isFollow = 1;
  ZQList<ZQAnnouncer> chosen;
  for (const auto& a : *announcers)
    if (a) chosen.append(a);
  m_attentedAnnouncerArray = chosen;
  // The grid shows exactly twelve; a shorter list fills none, and announcers past the
  // twelfth stay chosen unseen.
  if (announcers->size() < kBadgeCount) return;
  QPointer<ZQChooseAnnouncerView> self(this);
  for (int k = 0; k < kBadgeCount; ++k) {
    ZQAnnouncerView* badge = badgeAt(k);
    if (!badge || !announcers->at(k)) continue;
    badge->setDatasource(announcers->at(k), [self](const std::shared_ptr<ZQAnnouncer>& announcer) {
      if (self) self->chosenChanged(announcer);
    });
  }
}

void ZQChooseAnnouncerView::chosenChanged(const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!announcer || !m_attentedAnnouncerArray) return;
  ZQList<ZQAnnouncer>& chosen = *m_attentedAnnouncerArray;
  // Removing before appending keeps a re-chosen announcer from standing twice and moves it to the
  // end: from A, B, C a tap on B gives A, C, and a second tap A, C, B.
  chosen.removeAll(announcer);
  if (announcer->isFollow) chosen.append(announcer);
}

void ZQChooseAnnouncerView::bntClick() {
  // Before the first offer arrives there is no chosen list, and the block gets an empty one.
  if (m_enterTap) m_enterTap(m_attentedAnnouncerArray.value_or(ZQList<ZQAnnouncer>()));
}

}  // namespace zq
