/*
 * Fills one row of supporters from the first page of a work's tipping records and turns taps into
 * page pushes. Once the entity id and type are both set, a fetch starts; its reply replaces the
 * record list and reloads the collection view, which then asks for the item count and the cells.
 * The count step also trims the list, so the cell and tap handlers take an index beyond the
 * records to be the "更多" slot. A tip added locally goes through the same reload.
 */
#include "pay/ui/ZQRewardUserListView.h"

#include <algorithm>
#include <cmath>

#include "API/ZQRewardRecordApi.h"
#include "account/ZQUserManager.h"
#include "base/DeviceAddition.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQEntityType.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQAlbumRewardRecordVC.h"
#include "pay/ui/ZQRewardUserListCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kUserListTitleHeight = 16;
}  // namespace

ZQRewardUserListView::ZQRewardUserListView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  const bool smallest = is3Dot5InchScreen();
  const double w = frame.width();
  const double rw = ZQRewardUserListCell::referenceWidth();
  // At least two slots, so the spacing formula and the cut before "更多" keep a meaning.
  m_maxListCount = std::max<qint64>(2, rw > 0 ? qint64(std::floor(w / rw)) : 2);
  // The divisor is at least 1 because the slot count is at least 2. The slots' total width comes
  // off the strip's width less 15, and a tenth of the remainder is spread over the gaps.
  m_portraitInnerSpace = ((w - 15) - double(m_maxListCount) * rw) * 0.1 / double(m_maxListCount - 1);
  m_itemHeight = smallest ? 46 : 57;

  m_titleLabel = new ui::Label(QStringLiteral("你们的支持，会让我们走的更远"));
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_titleLabel->setTextColor(style::kTextLightGrey);
  const double left = m_portraitInnerSpace + 7.7;
  m_titleLabel->setFrame(QRectF(left, 0, std::max(0.0, w - left), kUserListTitleHeight));
  addSubview(m_titleLabel);

  ui::CollectionViewFlowLayout layout;
  layout.minimumInteritemSpacing = m_portraitInnerSpace;
  layout.minimumLineSpacing = 0;
  layout.itemSize = QSizeF(rw, m_itemHeight);
  m_collectionView = new ui::CollectionView(layout);
  m_collectionView->registerCellClass<ZQRewardUserListCell>(QString::fromLatin1(kReuseId));
  m_collectionView->setDataSource(this, this);
  m_collectionView->setDelegate(this, this);
  m_collectionView->setContentInset(ui::EdgeInsets{0, m_portraitInnerSpace / 2, 0, m_portraitInnerSpace / 2});
  m_collectionView->setBackgroundColor(style::kPageBackground);
  m_collectionView->setShowsHorizontalScrollIndicator(false);
  m_collectionView->setShowsVerticalScrollIndicator(false);
  m_collectionView->setFrame(QRectF(0, kUserListTitleHeight + (smallest ? 10 : 12), w, m_itemHeight));
  addSubview(m_collectionView);
  setHidden(true);
}

// Whichever setter supplies the second of the two values starts the fetch; setting either again
// while both are usable fetches again.
void ZQRewardUserListView::setEntityId(qint64 entityId) {
  m_entityId = entityId;
  fetchIfReady();
}

void ZQRewardUserListView::setEntityType(qint64 entityType) {
  m_entityType = entityType;
  fetchIfReady();
}

void ZQRewardUserListView::fetchIfReady() {
  if (m_entityId == 0 || m_entityType == ZQPlayerEntityNone) return;
  const quint64 pageSize = currentScreenSizeClass() == ZQScreenSizeClass::Other ? 20 : 10;
  auto api = ZQRewardRecordApi::initRewardRecordWithEntityType(quint64(m_entityType), quint64(m_entityId), 0, pageSize);
  QPointer<ZQRewardUserListView> self(this);
  // A failed fetch shows nothing and changes nothing.
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        // The reply can arrive after the strip is gone, so the guarded pointer is tested before
        // use.
        if (!self) return;
        self->m_rewardRecordList = static_cast<ZQRewardRecordApi&>(request).rewardRecordList;
        // An empty page skips the reload and leaves a hidden strip hidden.
        if (!self->m_rewardRecordList.isEmpty()) {
          self->m_collectionView->reloadData();
          self->setHidden(false);
        }
      },
      nullptr);
}

// Changes state as well as counting: it shows a hidden strip that has records and cuts a list that
// is too long. With 5 slots and 20 records the list is cut to 4 and 5 is returned, so index 4
// becomes "更多". With 5 records or fewer and no earlier cut, every record gets a slot.
int ZQRewardUserListView::numberOfItemsInSection(ui::CollectionView*, int) {
  if (!m_rewardRecordList.isEmpty() && isHidden()) setHidden(false);
  const qint64 count = m_rewardRecordList.size();
  if (count <= m_maxListCount && !m_isNeedDisplayMore) return int(count);
  // Stays set from here on: the cut list is shorter than the row, so the next count would
  // otherwise take the early return and lose the "更多" slot.
  m_isNeedDisplayMore = true;
  if (count > m_maxListCount - 1) m_rewardRecordList = m_rewardRecordList.mid(0, qsizetype(m_maxListCount - 1));
  return int(m_maxListCount);
}

ui::CollectionViewCell* ZQRewardUserListView::cellForItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) {
  auto* cell = view->dequeueReusableCell<ZQRewardUserListCell>(QString::fromLatin1(kReuseId), p);
  if (!cell) return nullptr;
  if (p.item() >= 0 && p.item() < m_rewardRecordList.size()) {
    // Cells are reused, so both branches set the mode; a former "更多" cell would otherwise keep it.
    cell->setEnableMoreType(false);
    cell->setDataSource(m_rewardRecordList.at(p.item()));
  } else {
    cell->setEnableMoreType(true);
  }
  return cell;
}

void ZQRewardUserListView::didSelectItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) {
  auto* cell = qobject_cast<ZQRewardUserListCell*>(view->cellForItemAtIndexPath(p));
  // When the view returns no cell of this class for the index, the index itself decides.
  const bool more = cell ? cell->enableMoreType() : p.item() >= m_rewardRecordList.size();
  if (more) {
    pushToViewController(new ZQAlbumRewardRecordVC(quint64(m_entityId), quint64(m_entityType)));
    return;
  }
  if (p.item() < 0 || p.item() >= m_rewardRecordList.size()) return;
  const auto& record = m_rewardRecordList.at(p.item());
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = qint64(record->userId);
  announcer->nickName = record->userNick;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  pushToViewController(centre);
}

// Takes ownership of `vc`: it goes to the shell or to a navigation stack, and is deleted here when
// neither takes it.
void ZQRewardUserListView::pushToViewController(ui::ViewController* vc) {
  if (!vc) return;
  ui::ViewController* jump = m_jumpVC;
  ui::NavigationController* nav = jump ? jump->navigationController() : nullptr;
  if (nav && !nav->viewControllers().isEmpty() && qobject_cast<ZQPlaySoloVC*>(nav->viewControllers().first())) {
    if (!ZQShell::shared().dismissSoloPlayerVCAndPushVC(vc)) {
      delete vc;
      return;
    }
    jump->dismissViewController(true);
    return;
  }
  if (nav) nav->pushViewController(vc, true);
  else delete vc;
}

// Changes the list on screen only; nothing is sent from here. The reload runs the count step
// again, which shows a hidden strip and trims a full one: with 5 slots, 5 records plus this one
// become 4 and "更多".
void ZQRewardUserListView::addRewardRecordWithMoneyAmount(quint64 amount) {
  auto record = std::make_shared<ZQRewardRecord>();
  if (std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser()) {
    record->userId = quint64(user->userId);
    record->userNick = user->nickname;
    record->userCover = user->cover;
  }
  record->rewardAmount = amount;
  ZQList<ZQRewardRecord> list{record};
  list.append(m_rewardRecordList);
  m_rewardRecordList = list;
  m_collectionView->reloadData();
}

}  // namespace zq
