/*
 * Loads a listen collection's items and tells the page about them through hooks, which may be
 * unset and are tested before each call. A load goes one of two ways by detailViewType: the store
 * first and then perhaps the server, or the detail first and then its pages of items. Either way
 * the show state is set before the items are announced, and that announcement also rebuilds the
 * selection flags. Server answers reach the object through a QPointer, so one that arrives after
 * the page is gone is dropped.
 */
#include "social/ui/collections/ZQListenCollectionDetailVCModel.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>

#include "account/ZQUserManager.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/image/ImageDownloader.h"
#include "social/ZQListenCollectionManager.h"

namespace zq {

namespace {
// "H" goes with reference id 0 and asks for a first page; "T" goes with the last item's collectId
// and asks for the page after it.
const QString kFirstPage = QStringLiteral("H");
const QString kNextPage = QStringLiteral("T");
// The author id of the placeholder detail shown when the detail could not be loaded.
constexpr qint64 kUnknownAuthorId = -10000;

double listenCollectionDetailVCModelNowSeconds() { return Clock::current()->nowSeconds(); }
}  // namespace

// The user id is read once here and serves the requests for the user's own items; loadOther
// instead compares the author with whoever is active when the detail arrives.
ZQListenCollectionDetailVCModel::ZQListenCollectionDetailVCModel(QObject* parent) : QObject(parent) {
  curUserId = ZQUserManager::shareUserManager().activeUserId();
}

void ZQListenCollectionDetailVCModel::setupFlagsArray() {
  flagArray.clear();
  for (qsizetype i = 0; i < collectionItems.size(); ++i) flagArray.append(QStringLiteral("0"));
}

// Rebuilding the flags sets each one to "0", so any change of items, even a page appended by
// loadMore, clears the selection. flagArray must stay parallel to collectionItems, as one index
// addresses both.
void ZQListenCollectionDetailVCModel::itemsChanged() {
  if (onItems) onItems();
  setupFlagsArray();
}

QList<int> ZQListenCollectionDetailVCModel::getSelectedItems() const {
  QList<int> selected;
  for (int i = 0; i < flagArray.size(); ++i) {
    if (flagArray.at(i).toInt() != 0) selected.append(i);
  }
  return selected;
}

std::optional<bool> ZQListenCollectionDetailVCModel::toggleFlag(int index) {
  if (index < 0 || index >= flagArray.size()) return std::nullopt;
  const bool selected = flagArray.at(index).toInt() == 0;
  flagArray[index] = selected ? QStringLiteral("1") : QStringLiteral("0");
  return selected;
}

// The positions are collected before anything is removed, so they refer to the list as it was.
// itemsChanged is not called: the flags are cut together with the items, and the caller gets the
// old positions back.
QList<int> ZQListenCollectionDetailVCModel::removeSelection() {
  const QList<int> selected = getSelectedItems();
  editingSelectedItems.clear();
  for (int i : selected) {
    if (i < collectionItems.size()) editingSelectedItems.append(collectionItems.at(i));
  }
  // Going from the highest position down keeps the remaining ones valid. With 1 and 3 selected out
  // of five items, 3 goes first and 1 still names the same item; in ascending order, removing 1
  // would shift the item at 3 to 2.
  for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
    if (*it < collectionItems.size()) collectionItems.removeAt(*it);
    if (*it < flagArray.size()) flagArray.removeAt(*it);
  }
  return selected;
}

bool ZQListenCollectionDetailVCModel::hasActionBar() const {
  return !(detailViewType == 1 && curListenCollection && curListenCollection->authorId < 1);
}

// The address comes from the record, while the result is written to the detail. With an empty or
// invalid address the hook runs before this method returns, otherwise once the download answers.
void ZQListenCollectionDetailVCModel::checkCover(const std::shared_ptr<ZQListenCollectionDetail>& detail) {
  if (!detail) return;
  const QString cover = curListenCollection ? curListenCollection->collectionCover : QString();
  const QUrl url(cover);
  if (cover.isEmpty() || !url.isValid()) {
    detail->coverValid = false;
    if (onCoverChecked) onCoverChecked();
    return;
  }
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  // The weak pointer lets a detail that has since been replaced and released drop its late answer,
  // instead of being kept alive by the download.
  std::weak_ptr<ZQListenCollectionDetail> weak = detail;
  ImageDownloader::shared().load(url, 0,
                                 [self, weak](const QImage& image, const std::optional<NetError>& error,
                                              ImageCacheType, const QUrl&) {
                                   auto d = weak.lock();
                                   if (!self || !d) return;
                                   d->coverValid = !image.isNull() && !error;
                                   if (self->onCoverChecked) self->onCoverChecked();
                                 });
}

// A page opened by folder id alone has no record yet, so one is made and treated as someone
// else's. loadOther may set the kind to 0 once the author is known, and a later call then takes
// the loadOwn path.
void ZQListenCollectionDetailVCModel::loadCollectionItemsData() {
  if (!curListenCollection) {
    curListenCollection = std::make_shared<ZQListenCollection>();
    curListenCollection->folderId = curFolderId;
    detailViewType = 1;
  }
  if (detailViewType == 1) {
    loadOther();
  } else {
    loadOwn();
  }
}

// The stored items are shown at once, and the server is asked only when the last update is old
// enough and the folder id is not 0. An empty answer here leaves the stored items on the page but
// still counts as an update. A failure leaves entityUpdateTime as it was, so the next load may ask
// again.
void ZQListenCollectionDetailVCModel::loadOwn() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  passDetail = ZQListenCollectionDetail::constructWithListenCollection(*curListenCollection, user ? *user : ZQUser());
  if (onDetail) onDetail(passDetail);
  collectionItems = ZQListenCollectionManager::getAllItemsInListenCollection(*curListenCollection);
  setShow(collectionItems.isEmpty() ? ShowEmpty : ShowItems);
  checkCover(passDetail);
  itemsChanged();
  if (!ZQListenCollectionManager::isNeedGetListenCollectionsEntityListForServer(curListenCollection->entityUpdateTime) ||
      curListenCollection->folderId == 0) {
    return;
  }
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  const auto record = curListenCollection;
  ZQListenCollectionManager::getEntitiesOfListenCollectionWithId(
      record->folderId, curUserId, 0, kFirstPage, kOwnPageSize,
      [self, record](const ZQList<ZQCollection>& items) {
        if (!self) return;
        record->entityUpdateTime = listenCollectionDetailVCModelNowSeconds();
        if (items.isEmpty()) return;
        self->collectionItems = items;
        self->setShow(ShowItems);
        self->itemsChanged();
      },
      [self](const ZQErrorPtr&) {
        if (!self) return;
        self->setShow(self->collectionItems.isEmpty() ? ShowFailed : ShowItems);
      });
}

// Two requests run in sequence: the detail, then the first page of items. The second needs the
// author id that the first writes into the record, so they cannot run side by side.
void ZQListenCollectionDetailVCModel::loadOther() {
  if (collectionItems.isEmpty()) setShow(ShowLoading);
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  const auto record = curListenCollection;
  // A failed load still gives the head something to show: a placeholder carrying the record's name
  // and an author id of -10000. The record's own authorId is left alone, so the placeholder does
  // not affect hasActionBar. Error code 3 shows the not-found state; any other code, including the
  // -1 used when there is no error object, shows the failed state.
  const auto failed = [self, record](qint64 code) {
    if (!self) return;
    auto placeholder = std::make_shared<ZQListenCollectionDetail>();
    placeholder->authorId = kUnknownAuthorId;
    placeholder->collectionName = record->collectionName;
    self->passDetail = placeholder;
    if (self->onDetail) self->onDetail(placeholder);
    self->checkCover(placeholder);
    self->setShow(code == kNotFoundErrorCode ? ShowNotFound : ShowFailed);
  };
  ZQListenCollectionManager::getListenCollectionDetailWithId(
      record->folderId,
      [self, record, failed](const ZQList<ZQListenCollectionDetail>& details) {
        if (!self) return;
        // A reply that carries no detail is no detail at all: a failure.
        if (details.isEmpty() || !details.first()) {
          failed(-1);
          return;
        }
        const auto d = details.first();
        d->folderId = record->folderId;
        d->backFolderType = record->backFolderType;
        d->coverValid = record->isCoverValid();
        record->authorId = d->authorId;
        record->collectionName = d->collectionName;
        self->detailViewType = record->authorId == ZQUserManager::shareUserManager().activeUserId() ? 0 : 1;
        self->passDetail = d;
        if (self->onDetail) self->onDetail(d);
        self->checkCover(d);
        self->requestFirstPage(false);
      },
      [failed](const ZQErrorPtr& error) { failed(error ? error->errorCode() : -1); });
}

// A failed first load has nothing to show and turns to the failed state. A failed pull leaves the
// current rows in place, gives the message as a tip and still has to end the refresh, or isLoading
// would block later pulls.
void ZQListenCollectionDetailVCModel::requestFirstPage(bool fromPull) {
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  const auto record = curListenCollection;
  ZQListenCollectionManager::getEntitiesOfListenCollectionWithId(
      record->folderId, record->authorId, 0, kFirstPage, kPageSize,
      [self, fromPull](const ZQList<ZQCollection>& page) {
        if (!self) return;
        self->applyFirstPage(page, fromPull);
        if (fromPull) self->stopRefresh();
      },
      [self, fromPull](const ZQErrorPtr& error) {
        if (!self) return;
        if (fromPull) {
          if (self->onTip) self->onTip(error ? error->errorMessage() : QString());
          self->stopRefresh();
        } else {
          self->setShow(ShowFailed);
        }
      });
}

void ZQListenCollectionDetailVCModel::applyFirstPage(const ZQList<ZQCollection>& page, bool fromPull) {
  if (!page.isEmpty()) {
    collectionItems = page;
    setShow(ShowItems);
    // The footer is attached on a first load and before its state is set; a pull finds it attached
    // already. A full page of 20 suggests there is more, while 19 items mean the end has been
    // reached.
    if (onFooter) {
      if (!fromPull) onFooter(Footer::Attach);
      onFooter(page.size() >= kPageSize ? Footer::ShowMore : Footer::Hide);
    }
  } else {
    // The page drops what it showed: its state row says the collection is empty.
    collectionItems.clear();
    setShow(ShowEmpty);
    if (passDetail) passDetail->collectionCover.clear();
    if (!fromPull && onFooter) onFooter(Footer::Hide);
  }
  itemsChanged();
}

// The last item's collectId marks where the next page starts. When the total is an exact multiple
// of 20, say 40, the footer stays after the second page and one more request returns nothing,
// which then hides it. While editing, the footer is stopped without a request, as new items would
// reset the flags.
void ZQListenCollectionDetailVCModel::loadMore() {
  if (isForEditing || !curListenCollection) {
    if (onFooter) onFooter(Footer::StopRefreshing);
    return;
  }
  const qint64 referId = collectionItems.isEmpty() ? 0 : collectionItems.last()->collectId;
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  ZQListenCollectionManager::getEntitiesOfListenCollectionWithId(
      curListenCollection->folderId, curListenCollection->authorId, referId, kNextPage, kPageSize,
      [self](const ZQList<ZQCollection>& page) {
        if (!self) return;
        if (self->onFooter) self->onFooter(Footer::StopRefreshing);
        if (!page.isEmpty()) {
          self->collectionItems.append(page);
          self->setShow(ShowItems);
          if (self->onFooter) self->onFooter(page.size() >= kPageSize ? Footer::ShowMore : Footer::Hide);
        } else if (self->onFooter) {
          self->onFooter(Footer::Hide);
        }
        self->itemsChanged();
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        if (self->onFooter) self->onFooter(Footer::StopRefreshing);
        if (self->onTip) self->onTip(error ? error->errorMessage() : QString());
      });
}

bool ZQListenCollectionDetailVCModel::pullToRefresh() {
  if (isLoading || !curListenCollection) return false;
  isLoading = true;
  if (detailViewType == 1) {
    requestFirstPage(true);
    return true;
  }
  const auto record = curListenCollection;
  // When no request is due, the pull still counts as started: the indicator turns for the usual
  // delay and then rests, and the result is true.
  if (!ZQListenCollectionManager::isNeedGetListenCollectionsEntityListForServer(record->entityUpdateTime) ||
      record->folderId == 0) {
    stopRefresh();
    return true;
  }
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  ZQListenCollectionManager::getEntitiesOfListenCollectionWithId(
      record->folderId, curUserId, 0, kFirstPage, kOwnPageSize,
      [self, record](const ZQList<ZQCollection>& items) {
        if (!self) return;
        record->entityUpdateTime = listenCollectionDetailVCModelNowSeconds();
        // Unlike loadOwn, a pull accepts an empty answer as the truth, so the rows go and the
        // empty state shows.
        self->collectionItems = items;
        self->setShow(items.isEmpty() ? ShowEmpty : ShowItems);
        self->itemsChanged();
        self->stopRefresh();
      },
      [self](const ZQErrorPtr&) {
        if (!self) return;
        self->setShow(self->collectionItems.isEmpty() ? ShowFailed : ShowItems);
        self->stopRefresh();
      });
  return true;
}

// isLoading stays true until the delay of 1500 ms has passed, so a pull made in that time is
// refused even though the answer is already in.
void ZQListenCollectionDetailVCModel::stopRefresh() {
  QPointer<ZQListenCollectionDetailVCModel> self(this);
  dispatchAfter(kRefreshRestDelayMs, [self] {
    if (!self) return;
    self->isLoading = false;
    if (self->onRefreshStopped) self->onRefreshStopped();
  });
}

}  // namespace zq
