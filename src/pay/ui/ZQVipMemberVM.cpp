#include "pay/ui/ZQVipMemberVM.h"

#include <QLoggingCategory>
#include <algorithm>
#include <QPointer>

#include "API/ZQGetBannerByTypeApi.h"
#include "API/ZQUserInfoApi.h"
#include "account/ZQUserManager.h"
#include "app/ZQStrategyStore.h"
#include "base/DeviceAddition.h"
#include "base/InternalNullExtention.h"
#include "base/Saturated.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"

Q_LOGGING_CATEGORY(lcVipMember, "zq.pay.vipmember")

namespace zq {

namespace {
const QString kPackagesMark = QStringLiteral("ios_freeAdvert");
const QString kStandardMark = QStringLiteral("ios_freeAdvert_standard");
const QString kCoinRatioMark = QStringLiteral("MoneyExchangeCoin");
const QString kDaysMark = QStringLiteral("DayMemberMonth");
const QString kCacheSeed = QStringLiteral("ZQVipMemberVM");
// Server numbers are read within this range, so that products of two never overflow.
constexpr qint64 kNumberLimit = 1'000'000'000;

qint64 vipMemberVMIntegerValue(const QString& text) { return leadingInteger(text, -kNumberLimit, kNumberLimit); }

// The integer value of the first or last record of a mark; 0 without records. A negative
// count or price of these marks means nothing here and reads as 0 as well.
qint64 markValue(const QString& mark, bool last) {
  const ZQStrategyList list = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(mark);
  if (list.isEmpty()) return 0;
  const auto& record = last ? list.last() : list.first();
  return record ? std::max<qint64>(0, vipMemberVMIntegerValue(record->incDecValue)) : 0;
}
}  // namespace

ZQVipMemberVM::ZQVipMemberVM(QObject* parent) : ZQBaseVCModel(parent) {
  setVipProductsDataSource();
  setSectionTitles();
}

QString ZQVipMemberVM::cacheKey() const { return ZQSimpleDBCache::buildCacheKeyWithSeed(kCacheSeed); }

void ZQVipMemberVM::setVipProductsDataSource() {
  const ZQStrategyList records = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(kPackagesMark);
  // Coins per yuan: the first record, as the account's coin conversion reads it.
  const qint64 ratio = markValue(kCoinRatioMark, false);
  ZQList<ZQStrategy> products;
  for (const auto& record : records) {
    if (!record) continue;
    const qint64 price = vipMemberVMIntegerValue(record->incDecValue);
    // A package of no days or a negative price cannot be bought; showing it would only
    // lead to a failed order.
    if (record->quantity < 1 || price < 0) {
      qCWarning(lcVipMember) << "package skipped: quantity" << record->quantity << "price" << record->incDecValue;
      continue;
    }
    record->name = getDiscountNameWithStrategy(*record);
    record->displayName = getDisplayNameWithStrategy(*record);
    record->money = double(price);
    record->coin = double(price) * double(ratio);
    record->type = kOrderType;
    record->productId = QStringLiteral("dunecast.vip.%1").arg(record->quantity);
    products.prepend(record);
  }
  m_vipProducts = products;
}

void ZQVipMemberVM::setSectionTitles() {
  m_sectionHeaderTitles = {QStringLiteral(""), QStringLiteral("VIP会员套餐"), QStringLiteral("会员权益"), QStringLiteral("")};
  m_sectionFooterTitles = {QStringLiteral(""), QStringLiteral("我已阅读并同意付费会员服务器协议"), QStringLiteral(""),
                           QStringLiteral("")};
}

QString ZQVipMemberVM::getDisplayNameWithStrategy(const ZQStrategy& strategy) const {
  QString format;
  switch (strategy.quantity) {
    case 90: format = QStringLiteral("3个月%1元"); break;
    case 180: format = QStringLiteral("6个月%1元"); break;
    case 360: format = QStringLiteral("12个月%1元"); break;
    default: format = QStringLiteral("1个月%1元"); break;
  }
  return format.arg(strategy.incDecValue);
}

QString ZQVipMemberVM::getDiscountNameWithStrategy(const ZQStrategy& strategy) const {
  const qint64 price = vipMemberVMIntegerValue(strategy.incDecValue);
  if (strategy.quantity == 30) {
    const double perDay = double(price) / 31.0;
    const QString text = QString::asprintf("每天%.1f元", perDay);
    // Only a per-day price that prints as nothing is hidden ("每天10.0元" stays).
    return QString::asprintf("%.1f", perDay) == QLatin1String("0.0") ? QString() : text;
  }
  const qint64 months = std::min<qint64>(strategy.quantity / 30, kNumberLimit);
  const qint64 saving = months * markValue(kStandardMark, true) - price;
  return saving < 1 ? QString() : QStringLiteral("省%1元").arg(saving);
}

qint64 ZQVipMemberVM::purchasedDaysForStrategy(const ZQStrategy& strategy) {
  const qint64 months = std::clamp<qint64>(strategy.quantity / 30, 0, kNumberLimit);
  return months * markValue(kDaysMark, true);
}

void ZQVipMemberVM::addPurchasedDays(ZQUser& user, const ZQStrategy& strategy) {
  user.timeRemaining = saturatedAdd(user.timeRemaining, purchasedDaysForStrategy(strategy));
}

void ZQVipMemberVM::refreshVipBannersCallback(Callback callback) {
  const qint64 terminal = currentDeviceType() == ZQDeviceTypeOther ? 8 : 4;
  auto api = ZQGetBannerByTypeApi::initWithBannerType(kBannerType, terminal);
  if (const auto cached = getObjectFromCache(); cached && checkCacheValid()) {
    // A cached reply that does not parse gives no banners, as an empty one would.
    m_vipBanners = ZQEntity::parseDataFromRecommendBanner(*cached);
    if (callback) callback(!m_vipBanners->isEmpty());
    return;
  }
  const QPointer<ZQVipMemberVM> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, api, callback](ZQRequest& request) {
        if (!self) return;
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        self->m_vipBanners = api->banners;
        if (callback) callback(true);
      },
      [self, callback](ZQRequest&) {
        if (!self) return;
        if (callback) callback(false);
      });
}

void ZQVipMemberVM::refreshUserStateCallback(Callback callback) {
  const qint64 userId = ZQUserManager::shareUserManager().activeUserId();
  if (userId == kAnonymousUserId) return;
  auto api = std::make_shared<ZQUserInfoApi>(QVariantMap{{QStringLiteral("userId"), userId}});
  const QPointer<ZQVipMemberVM> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, userId, callback](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        auto user = reply ? ZQUser::getUserWithDatasource(*reply) : nullptr;
        if (!user || user->userId == 0) {
          qCWarning(lcVipMember) << "user information without a user";
          return;
        }
        auto& session = ZQUserManager::shareUserManager();
        const auto active = session.activeUser();
        if (user->userId != userId) {
          qCWarning(lcVipMember) << "user information of another user dropped";
        } else if (active && active->userId == userId) {
          user->bookCount = active->bookCount;
          user->token = active->token;
          session.setActiveUser(user);
          NotificationCenter::defaultCenter().postOnMainNextTurn(QString::fromLatin1(kUserInfoChangeNotice));
        }
        if (callback) callback(true);
      },
      [self, callback](ZQRequest&) {
        if (!self) return;
        if (callback) callback(false);
      });
}

}  // namespace zq
