#include "reader/reading/ZQRReaderServices.h"

#include "account/ZQUserManager.h"
#include "data/ZQDataManager.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/text/ZQRReadStorageHelper.h"

namespace zq {

void ZQRReaderServices::install() {
  ZQRReadStorageHooks hooks;
  hooks.deleteAllReadPriceList = [] { ZQRPriceListCache::deleteAllReadPriceList(); };
  ZQRReadStorageHelper::setHooks(std::move(hooks));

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
