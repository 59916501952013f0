#pragma once
// What the membership page computes: the packages for sale ("ios_freeAdvert", longest
// first) with their titles and saving or per-day texts, the table's section titles, the
// page's banners (type 17, cached for a day) and the refresh of the active user's
// membership from the service. Main thread.
#include <QStringList>
#include <functional>
#include <optional>

#include "data/Cache.h"
#include "models/ZQStrategy.h"
#include "screen/ui/ZQBaseVCModel.h"

namespace zq {

class ZQEntity;
class ZQUser;

class ZQVipMemberVM : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  using Callback = std::function<void(bool)>;

  static constexpr qint64 kBannerType = 17;
  static constexpr qint64 kOrderType = 23;

  // Builds the packages and the section titles from the strategies stored now; no request.
  explicit ZQVipMemberVM(QObject* parent = nullptr);

  const ZQList<ZQStrategy>& vipProducts() const { return m_vipProducts; }
  // None until a load succeeds.
  const std::optional<ZQList<ZQEntity>>& vipBanners() const { return m_vipBanners; }
  const QStringList& sectionHeaderTitles() const { return m_sectionHeaderTitles; }
  const QStringList& sectionFooterTitles() const { return m_sectionFooterTitles; }

  void setVipProductsDataSource();
  void setSectionTitles();
  // "1个月18元" and the like: the price as the server sent it.
  QString getDisplayNameWithStrategy(const ZQStrategy& strategy) const;
  // "每天0.6元" for 30 days, "省9元" for longer packages; empty when there is nothing to show.
  QString getDiscountNameWithStrategy(const ZQStrategy& strategy) const;

  // Fresh cache: used, no request. Otherwise the service: success stores the reply and
  // answers YES (also for an empty list), failure answers NO and keeps vipBanners.
  void refreshVipBannersCallback(Callback callback);
  // Nothing for the anonymous user or a reply without a user. A reply is taken only while
  // the active user is still the one asked about and the reply is about that user; the
  // callback answers YES whether it was taken or dropped, NO on failure.
  void refreshUserStateCallback(Callback callback);

  // Days a bought package adds: quantity / 30 × the "DayMemberMonth" days (0 without them).
  static qint64 purchasedDaysForStrategy(const ZQStrategy& strategy);
  // Adds those days to `user`'s remaining membership in memory (saturating).
  static void addPurchasedDays(ZQUser& user, const ZQStrategy& strategy);

  // The literal seed, so that the key does not depend on how the compiler names the type.
  QString cacheKey() const override;

 private:
  ZQList<ZQStrategy> m_vipProducts;
  std::optional<ZQList<ZQEntity>> m_vipBanners;
  QStringList m_sectionHeaderTitles;
  QStringList m_sectionFooterTitles;
};

}  // namespace zq
