/*
 * Turns a list of announcer ids into paged cards. Setting the ids queries the local store, the
 * records are put into id order, and the cycle view's reload gets a fresh card for each page from
 * pageAtIndex. Records handed straight to setAnnouncers show up only if their ids were set before.
 * A follow change notification runs the same path again, while a tap on a follow button goes to
 * the follow manager and on success toggles just the tapped card. Cards take the host and the
 * clear style when they are built, so both belong before the ids.
 */
#include "social/ui/announcers/ZQMutiAnnouncerCell.h"

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerScreensArt.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/ZQSocialStyle.h"
#include "widgets/ui/banners/ZQPageControl.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kMutiAnnouncerNoNetwork = QStringLiteral("无可用网络，请检查您的网络！");

// An id given as a number or as digit text; none for anything else.
std::optional<qint64> mutiAnnouncerIdValue(const QVariant& id) {
  // ok stays false when neither branch runs, so a variant of another kind ends as none. Text " 42
  // " gives 42, while "12a" and empty text give none.
  bool ok = false;
  qint64 value = 0;
  if (id.typeId() == QMetaType::QString || id.typeId() == QMetaType::QByteArray) {
    const QString text = id.toString().trimmed();
    value = text.toLongLong(&ok);
  } else if (id.canConvert<qint64>()) {
    value = id.toLongLong(&ok);
  }
  if (!ok) return std::nullopt;
  return value;
}

// The network is asked at the moment of the failure: when it is down, the error's own text gives
// way to the offline tip. A null error shows an empty title.
void mutiAnnouncerFailureTip(const ZQErrorPtr& error) {
  if (ZQNetManager::networkIsAvailable())
    ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
  else
    ZQTranslucenceView::showTipsWithTitle(kMutiAnnouncerNoNetwork, QStringLiteral("wifi_home"));
}
}  // namespace

ZQMutiAnnouncerCell::ZQMutiAnnouncerCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerAnnouncerScreensArt();
  // A starting size only: setAnnouncers works out the card frame again at each fill.
  m_cellFrame = QRectF(0, 0, Device::profile().width, kPagedCardHeight);
  m_cycleView = new XLCycleScrollView(m_cellFrame);
  if (ZQPageControl* dots = m_cycleView->pageControl()) {
    dots->setImagePageStateNormal(ui::Image());
    dots->setImagePageStateHighlight(ui::Image());
    dots->setPageIndicatorTintColor(style::social::kPageDot);
    dots->setCurrentPageIndicatorTintColor(style::kLightOrange);
  }
  m_cycleView->stopTimer();
  m_cycleView->setEnableAutoScroll(false);
  m_cycleView->setDataource(this, this);
  m_cycleView->setDelegate(this, this);
  contentView()->addSubview(m_cycleView);
  setClearStyle(false);
  // The lambda holds a bare this, so the removal in the destructor, under the same observer and
  // name, has to stay paired with it; without it a later follow change would call into a deleted
  // row.
  NotificationCenter::defaultCenter().addObserver(
      this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
      [this](const Notification& n) { handleFollowStateChangedNotification(n); });
}

ZQMutiAnnouncerCell::~ZQMutiAnnouncerCell() {
  NotificationCenter::defaultCenter().removeObserver(this,
                                                     QString::fromLatin1(FollowManagerNotificationFollowStateDidChange));
  if (m_cycleView) m_cycleView->stopTimer();
}

// Colours the row at once, but cards already built keep their look until the next rebuild. The
// flag also picks the route didClickPage takes.
void ZQMutiAnnouncerCell::setClearStyle(bool clear) {
  m_clearStyle = clear;
  const QColor back = clear ? style::kClear : style::kWhite;
  setBackgroundColor(back);
  contentView()->setBackgroundColor(back);
}

void ZQMutiAnnouncerCell::setAnnouncerIds(const QList<qint64>& ids) {
  QVariantList list;
  for (qint64 id : ids) list.append(id);
  setAnnouncerIds(list);
}

void ZQMutiAnnouncerCell::setAnnouncerIds(const QVariantList& ids) {
  m_announcerIds = ids;
  // An empty list is stored but starts no query, so the cards of the earlier ids stay.
  if (!ids.isEmpty()) reloadFromStore();
}

void ZQMutiAnnouncerCell::reloadFromStore() {
  // The store reads ids as numbers: text that is not one is left out of the query.
  QVariantList numbers;
  for (const QVariant& id : std::as_const(m_announcerIds))
    if (const auto value = mutiAnnouncerIdValue(id)) numbers.append(*value);
  // A query without a result counts as an empty list, which empties the row instead of keeping old
  // cards.
  setAnnouncers(ZQDBManager::shareDBManager().queryAnnouncersDetailWithIds(numbers).value_or(ZQList<ZQAnnouncer>()));
}

ZQList<ZQAnnouncer> ZQMutiAnnouncerCell::announcersRangedByAnnoouncerIds(const ZQList<ZQAnnouncer>& announcers,
                                                                        const QVariantList& ids) {
  ZQList<ZQAnnouncer> ordered;
  // Each record serves one id at most: ids 7, 7 give two cards only if two records have aId 7.
  // Records 7, 5, 7 with ids 5, 7, 9 give 5 and then the first 7.
  QList<bool> taken(announcers.size(), false);
  for (const QVariant& id : ids) {
    const auto value = mutiAnnouncerIdValue(id);
    if (!value) continue;
    for (qsizetype i = 0; i < announcers.size(); ++i) {
      if (taken[i] || !announcers[i] || announcers[i]->aId != *value) continue;
      taken[i] = true;
      ordered.append(announcers[i]);
      break;
    }
  }
  return ordered;
}

void ZQMutiAnnouncerCell::setAnnouncers(const ZQList<ZQAnnouncer>& records) {
  m_announcers = announcersRangedByAnnoouncerIds(records, m_announcerIds);
  if (!m_cycleView) return;
  const bool paged = records.size() > 1;
  m_cycleView->scrollView()->setScrollEnabled(paged);
  // A card is one page of the cycle view, whose width it takes: the row may not have been
  // given its table's width yet when it is filled.
  const qreal width = m_cycleView->bounds().width();
  // Has to be set before reloadData, because pageAtIndex builds the cards with this frame. One
  // record gives a height of 60, two or more give 70.
  m_cellFrame = QRectF(0, 0, width > 0 ? width : Device::profile().width, paged ? kPagedCardHeight : kSingleCardHeight);
  m_cycleView->reloadData();
  // After the reload, which counts the dots anew.
  m_cycleView->pageControl()->setHidden(!paged);
}

qint64 ZQMutiAnnouncerCell::numberOfPages() { return m_announcers.size(); }

ui::View* ZQMutiAnnouncerCell::pageAtIndex(qint64 index) {
  auto* card = new ZQSingleAnnouncerView(m_cellFrame);
  // An index outside the list still yields a card, bound to null, so the pager never gets a null
  // view.
  card->bindAnnouncerData(index >= 0 && index < m_announcers.size() ? m_announcers.at(index) : nullptr);
  card->setDelegate(this, this);
  card->setClearStyle(m_clearStyle);
  handleAnnouncerTypeWithAnnouncerView(card);
  return card;
}

std::optional<qint64> ZQMutiAnnouncerCell::announcerTypeForHost(ui::ViewController* host, qint64 playingEntityType) {
  if (qobject_cast<ZQLProgrammeDetailVC*>(host)) return 1;
  if (qobject_cast<ZQPlaySoloVC*>(host)) {
    if (playingEntityType == ZQPlayerEntityBook) return 0;
    if (playingEntityType == ZQPlayerEntityProgramme) return 1;
  }
  return std::nullopt;
}

void ZQMutiAnnouncerCell::handleAnnouncerTypeWithAnnouncerView(ZQSingleAnnouncerView* view) {
  // The play manager is asked only on the player: other hosts must not make it.
  const bool player = qobject_cast<ZQPlaySoloVC*>(m_jumpVC.data()) != nullptr;
  // The 0 is a filler: announcerTypeForHost looks at the playing type only when the host is the
  // player.
  const qint64 playing = player ? ZQAudioPlayManager::shareInstance().apm_entityType() : 0;
  if (const auto type = announcerTypeForHost(m_jumpVC, playing)) view->setAnnouncerType(*type);
}

void ZQMutiAnnouncerCell::tellDidPresent(ui::ViewController* host) {
  // The cast gives null for a null host and for one without this interface, and both are passed
  // over.
  if (auto* aware = dynamic_cast<ZQDidPresentAware*>(host)) aware->setDidPresentVC(true);
}

void ZQMutiAnnouncerCell::didClickPage(XLCycleScrollView*, qint64 index) {
  if (index < 0 || index >= m_announcers.size() || !m_jumpVC) return;
  // The centre is made without a parent, so each path below that does not get it onto a navigation
  // stack has to delete it.
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(m_announcers.at(index));
  if (m_clearStyle) {
    // From the player: it goes down and the tab bar's stack opens the centre.
    if (!ZQShell::shared().dismissSoloPlayerVCAndPushVC(centre)) centre->deleteLater();
    // Runs whether or not the push worked. The shell's pointer to the player is cleared in the
    // callback, not before the dismissal is asked for.
    m_jumpVC->dismissViewController(true, [] {
      ZQShell::shared().setDisplayedSoloPlayVC(nullptr);
    });
  } else if (ui::NavigationController* nav = m_jumpVC->navigationController()) {
    nav->pushViewController(centre, true);
  } else {
    centre->deleteLater();
    return;
  }
  tellDidPresent(m_jumpVC);
}

void ZQMutiAnnouncerCell::followButtonDidTouchInAnnouncerView(ZQSingleAnnouncerView* view,
                                                               const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!view || !announcer) return;
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    // The login check tells the host it presented.
    checkloginWithVC(m_jumpVC.data());
    return;
  }
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(kMutiAnnouncerNoNetwork, QStringLiteral("wifi_home"));
    return;
  }
  if (m_followsInFlight.contains(announcer->aId)) return;
  // The answer may come after the row is gone or its cards were rebuilt, hence the weak pointers.
  // The tip is shown in either case.
  QPointer<ZQSingleAnnouncerView> card(view);
  QPointer<ZQMutiAnnouncerCell> self(this);
  const qint64 id = announcer->aId;
  // The guard holds from the tap until the service's answer, whichever way it goes.
  auto answered = [self, id] {
    if (self) self->m_followsInFlight.remove(id);
  };
  if (announcer->isFollow == 1) {
    auto* alert = new ZQAlertView(
        QStringLiteral("提示"), QStringLiteral("是否确定取消关注?"), {QStringLiteral("取消"), QStringLiteral("确定")},
        [self, card, announcer, id, answered](qint64 index) {
          // Buttons count from 0, so 1 is the confirming one; any other answer leaves the follow
          // as it is.
          if (index != 1) return;
          // Marked only once confirmed: marked before the alert, the id would stay in the set
          // after a cancel and later taps for this announcer would be dropped.
          if (self) self->m_followsInFlight.insert(id);
          ZQFollowManager::shareFollowManager().cancelFollowAnnouncer(
              announcer,
              [card, answered] {
                answered();
                ZQTranslucenceView::showTipsWithTitle(QStringLiteral("取消关注成功"), QString());
                if (card) card->toggleFollowButtonState();
              },
              [answered](const ZQErrorPtr& error) {
                answered();
                mutiAnnouncerFailureTip(error);
              });
        });
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    overlay->showView(alert, 0);
    return;
  }
  // Comes before the request: if the answer arrived within the call, it would remove the id first
  // and the insert would then leave it there for good.
  m_followsInFlight.insert(id);
  ZQFollowManager::shareFollowManager().followAnnouncer(
      announcer,
      [card, answered] {
        answered();
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("关注成功"), QString());
        if (card) card->toggleFollowButtonState();
      },
      [answered](const ZQErrorPtr& error) {
        answered();
        mutiAnnouncerFailureTip(error);
      });
}

void ZQMutiAnnouncerCell::handleFollowStateChangedNotification(const Notification&) {
  // The notification's content is not read; the whole row is filled again from the store. Without
  // ids there is nothing to query.
  if (!m_announcerIds.isEmpty()) reloadFromStore();
}

}  // namespace zq
