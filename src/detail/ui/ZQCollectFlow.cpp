/*
 * Files a book or programme into one of the user's collections, or takes it out again after a
 * confirmation. run checks the item and picks the direction; collecting opens a chooser sheet
 * whose rows lead to an existing collection or to the screen that creates one. The user's answers
 * arrive in callbacks, which capture the host by value so that it outlives run. Saving and
 * removing go through store(), and markCallback hears the new state once a step has gone through.
 */
#include "detail/ui/ZQCollectFlow.h"

#include <QDebug>

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQDetailArt.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQUserCollectionSync.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {


std::shared_ptr<ZQCollectStore>& storeSlot() {
  static std::shared_ptr<ZQCollectStore> store;
  return store;
}

// An empty slot means the standard store, so setStore with null goes back to it. The slot is read
// on each call, so a replacement also applies to a dialog that is already open.
ZQCollectStore& store() {
  static ZQCollectStore standard;
  return storeSlot() ? *storeSlot() : standard;
}

// (id, entity type) of the item; type 0 for a record the flow does not file.
std::pair<qint64, qint64> identity(const ZQBaseModel* item) {
  // The item's class decides its type. A null item fails both casts and ends as type 0 as well.
  if (const auto* book = dynamic_cast<const ZQBookDetail*>(item)) return {book->bId, ZQPlayerEntityBook};
  if (const auto* programme = dynamic_cast<const ZQProgramme*>(item)) return {programme->pId, ZQPlayerEntityProgramme};
  return {0, 0};
}

void postItemsChanged() {
  NotificationCenter::defaultCenter().postOnMainNextTurn(QString::fromLatin1(kCollectionItemsChangedNotification));
}

void showFailureTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); }

}  // namespace

bool ZQCollectStore::save(const ZQBaseModel& item, const ZQListenCollection& collection) {
  if (const auto* book = dynamic_cast<const ZQBookDetail*>(&item)) return saveCollectionWithBookDetail(*book, &collection);
  if (const auto* programme = dynamic_cast<const ZQProgramme*>(&item)) {
    return saveCollectionWithProgramme(*programme, &collection);
  }
  // Counts as a failed save, so the callers show their tip and leave the mark alone.
  return false;
}

bool ZQCollectStore::remove(const std::shared_ptr<ZQCollection>& stored) { return deleteWithCollection(stored); }

void ZQCollectFlow::setStore(std::shared_ptr<ZQCollectStore> store) { storeSlot() = std::move(store); }

void ZQCollectFlow::run(const ZQCollectHost& host, bool collected) {
  // The later steps dereference host.item unchecked and rely on this test. A refused item ends
  // silently, with no dialog and no callback.
  if (!host.item || identity(host.item.get()).second == 0) return;
  registerDetailArt();
  if (collected) {
    uncollect(host);
  } else {
    collect(host);
  }
}

void ZQCollectFlow::collect(const ZQCollectHost& host) {
  ZQListenCollectionManager::getListenCollectionsFromLocalWithType(1, [host](const ZQList<ZQListenCollection>& list) {
    auto* chooser = new ZQChooseListenCollectionView(list);
    QPointer<ZQChooseListenCollectionView> guard(chooser);
    // The sheet has begun to close when it reports the row.
    chooser->setSeletedBlk([host, list](quint64 index) {
      // Row 0 creates a collection and row n stands for list entry n - 1: with three collections,
      // row 3 is entry 2 and row 4 is ignored. The handler captures the list the sheet was built
      // from, so the rows keep matching it.
      if (index == 0) {
        createCollection(host);
      } else if (index <= quint64(list.size())) {
        fileInto(host, list.at(qsizetype(index) - 1));
      }
    });
    ZQTranslucenceView::showCustomView(chooser, true, 1, [guard](ZQTranslucenceView*, ui::View*) {
      if (guard) guard->dismiss();
    });
  });
}

void ZQCollectFlow::fileInto(const ZQCollectHost& host, const std::shared_ptr<ZQListenCollection>& collection) {
  if (!collection) return;
  // The count comes from the local records, not from collection->itemsCount, and a collection
  // already holding kItemsLimit items is refused before anything is written.
  if (ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(*collection) >= kItemsLimit) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("目标听单书籍数将超出100本，请修改后重试"));
    return;
  }
  if (!store().save(*host.item, *collection)) {
    showFailureTip(QStringLiteral("收藏失败，请稍后重试"));
    return;
  }
  ui::ProgressHud::showImage(ui::ImageStore::named(QStringLiteral("add_like")),
                             QStringLiteral("已成功添加到%1").arg(collection->collectionName));
  // An itemsCount of 0 makes this the collection's first item, the one case here that refreshes
  // the cover. The test comes before the count is raised.
  if (collection->itemsCount == 0) ZQListenCollectionManager::updateListenCollectionCoverWithId(collection->folderId);
  ZQListenCollectionManager::changeListenCollection(*collection, saturatedAdd(collection->itemsCount, 1));
  postItemsChanged();
  if (host.markCallback) host.markCallback(true);
}

void ZQCollectFlow::createCollection(const ZQCollectHost& host) {
  ui::ViewController* screen = host.hostScreen;
  if (!screen) return;
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    // Only a login happens here; the item is not collected after it.
    checkloginWithVC(screen, [](bool) {});
    if (host.presentedHook) host.presentedHook();
    return;
  }
  auto* create = new ZQCreateListenCollectionVC;
  create->setEntity(host.item);
  if (host.presentedHook) host.presentedHook();
  create->setCreateResult([host](const std::shared_ptr<ZQListenCollection>& collection) {
    // Without a collection there is nothing to file into, so the item is not saved and the mark
    // stays as it was.
    if (!collection) return;
    if (!store().save(*host.item, *collection)) {
      showFailureTip(QStringLiteral("收藏失败，请稍后重试"));
      return;
    }
    ZQListenCollectionManager::updateListenCollectionCoverWithId(collection->folderId);
    if (host.markCallback) host.markCallback(true);
  });
  if (ui::NavigationController* nav = screen->navigationController()) {
    nav->pushViewController(create, true);
  } else {
    // With no navigation controller to take the new screen, it is deleted here rather than leaked.
    delete create;
  }
}

void ZQCollectFlow::uncollect(const ZQCollectHost& host) {
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  const QString message =
      host.removalMessage.isEmpty() ? QStringLiteral("真的要取消收藏这本书么？") : host.removalMessage;
  auto* alert = new ZQAlertView(QStringLiteral("提示"), message,
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [host](qint64 index) {
                                  // Button 1 is 确定; any other answer leaves the item collected.
                                  if (index != 1) return;
                                  const auto [id, type] = identity(host.item.get());
                                  // The record is looked up on confirmation, not when the dialog
                                  // opens, so a removal made in between is noticed.
                                  const auto stored = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(id, type);
                                  if (!stored) {
                                    // Nothing stored: the item is not collected, which the mark now shows.
                                    qDebug() << "collection is nil";
                                  } else if (!store().remove(stored)) {
                                    // A failed removal returns before the mark and the
                                    // notification, so the item goes on showing as collected.
                                    showFailureTip(QStringLiteral("取消收藏失败，请稍后重试"));
                                    return;
                                  }
                                  ui::ProgressHud::showSuccess(QStringLiteral("取消收藏"));
                                  if (host.markCallback) host.markCallback(false);
                                  postItemsChanged();
                                });
  overlay->showView(alert, 0);
}

}  // namespace zq
