#include "reader/reading/ZQRReaderServices.h"

#include "account/ZQUserManager.h"
#include "data/ZQDataManager.h"
#include "models/ZQEntityType.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/bookshelf/ZQRBoughtBookStoreHelper.h"
#include "reader/payment/ZQRAutoPurchase.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/reading/ZQRBookDownloadRunner.h"
#include "reader/reading/ZQRReadDataPrepareHandler.h"
#include "reader/reading/ZQRReadingConstants.h"
#include "reader/text/ZQREncryptHelper.h"
#include "reader/text/ZQRBookDownloader.h"
#include "reader/text/ZQRReadStorageHelper.h"

namespace zq {

void ZQRReaderServices::install() {
  ZQRReadStorageHooks hooks;
  hooks.isBookOnShelf = [](qint64 bookId) { return ZQRBookShelfStoreHelper::isAddedBookShelfForBookId(bookId); };
  hooks.historyBookIds = [] {
    QList<qint64> ids;
    for (const auto& info : ZQRBookHistoryInfo::getBookHistoryInfoListForLength(ZQRBookHistoryInfo::kMaxEntries)) {
      if (info) ids.append(info->bookId);
    }
    return ids;
  };
  hooks.removeHardAllBoughtBook = [] { ZQRBoughtBookStoreHelper::removeHardAllBoughtBook(); };
  hooks.removeHardAllBookInfo = [] { ZQRBookShelfStoreHelper::removeHardAllBookInfo(); };
  hooks.deleteAllReadPriceList = [] { ZQRPriceListCache::deleteAllReadPriceList(); };
  ZQRReadStorageHelper::setHooks(std::move(hooks));

  ZQRBookDownloadRunner::setDownloadableCountSink([](qint64 bookId, qint64 count) {
    ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithDownloadCount(bookId, count);
  });
  ZQRBookDownloader::shareDownloader().setChapterRunner(
      [](const std::shared_ptr<ZQRBookDownloadTask>& task) { return ZQRBookDownloadRunner::run(task); });

  // A book read with automatic purchase on buys each chapter it is about to show; the
  // balances the payment reported become the user's.
  ZQRReadDataPrepareHandler::setAutoPurchaseStep(
      [](const ZQRPrepareJob& job, std::optional<ZQRError>* error) -> std::optional<ZQRSourcePath> {
        const qint64 section = job.chapter.serverSection;
        auto path = std::make_shared<ZQRResourcePathApi>(job.bookId, EntityTypeReaderBook, kZQRReaderSectionType,
                                                         QList<qint64>{section, section},
                                                         ZQREncryptHelper::securityVersion(), kZQRReadOperationType);
        const ZQRAutoPurchaseResult result = zqrAutoPurchaseChapter(job.bookId, job.userId, section, std::move(path));
        if (result.error) {
          if (error) *error = result.error;
          return std::nullopt;
        }
        zqrApplyReportedBalances(job.userId, result.balances);
        return result.sourcePath;
      });

  ZQSessionServices services = ZQUserManager::shareUserManager().services();
  services.readerUserChange = [](qint64 oldUserId, qint64 newUserId) {
    ZQRReadStorageHelper::handleUserLoginWithOldUserId(oldUserId, newUserId);
  };
  ZQUserManager::shareUserManager().setServices(std::move(services));
  ZQDataManager::shareDataManger().setReaderCacheCleaner([] {
    ZQRReadStorageHelper::cleanAllBookInfoAndChapters();
    ZQRReadStorageHelper::cleanAllBookContentWithoutShelf();
  });
}

}  // namespace zq
