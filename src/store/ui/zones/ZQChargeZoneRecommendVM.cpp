/*
 * Fetches banners, premium picks and recommendation sections as one batch and turns them into
 * table rows. apiArray() builds the three requests once, setupDataFromApi() reads the results out
 * of those same objects, and createCellModel() arranges them into sections. Request order is the
 * link between the first two steps.
 */
#include "store/ui/zones/ZQChargeZoneRecommendVM.h"

#include "API/ZQBookRecommendTypesApi.h"
#include "API/ZQBoutiqueBookApi.h"
#include "API/ZQGetBannerByTypeApi.h"
#include "base/DeviceAddition.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"
#include "store/ui/zones/ZQChargeZoneRecommendVC.h"

namespace zq {

namespace {
constexpr qint64 kBannerType = 15;
constexpr quint64 kSectionsType = 8;
// Serves both as the title row's text and as the name passed with the grid row.
const QString kBoutiqueName = QStringLiteral("精品优选");
}  // namespace

ZQSegBarPageScreenClass ZQChargeZoneRecommendVM::viewControllerClass() const {
  return {QStringLiteral("ZQChargeZoneRecommendVC"), [] { return new ZQChargeZoneRecommendVC; }};
}

qint64 ZQChargeZoneRecommendVM::recommendCount() const { return Device::profile().width > 320 ? 4 : 3; }

// The category id keeps the pages of different categories apart; without a category it is 0.
QString ZQChargeZoneRecommendVM::cacheKey() const {
  return QStringLiteral("%1_charge_category%2").arg(QStringLiteral("ZQChargeZoneRecommendVM")).arg(category() ? category()->cId : 0);
}

const QList<std::shared_ptr<ZQRequest>>& ZQChargeZoneRecommendVM::apiArray() {
  // Built on first use and then kept: setupDataFromApi() calls this again and must get the objects
  // that carry the replies, not new ones.
  if (m_apiArray.isEmpty()) {
    const qint64 id = category() ? category()->cId : 0;
    const qint64 terminal = currentDeviceType() == ZQDeviceTypeOther ? 8 : 4;
    auto picks = std::make_shared<ZQBoutiqueBookApi>();
    picks->pageSize = recommendCount();
    picks->pageNum = 1;
    // The positions are fixed: 0 banners, 1 picks, 2 sections. setupDataFromApi() casts by index
    // without a check, so a change of order has to be made in both places.
    m_apiArray = {ZQGetBannerByTypeApi::initWithBannerType(kBannerType, id, terminal), picks,
                  ZQBookRecommendTypesApi::initWithType(kSectionsType, id, recommendCount())};
  }
  return m_apiArray;
}

void ZQChargeZoneRecommendVM::setupDataFromApi() {
  const auto& apis = apiArray();
  const auto banners = std::static_pointer_cast<ZQGetBannerByTypeApi>(apis.at(0));
  const auto picks = std::static_pointer_cast<ZQBoutiqueBookApi>(apis.at(1));
  const auto sections = std::static_pointer_cast<ZQBookRecommendTypesApi>(apis.at(2));
  // A reply without picks becomes an empty list, which createCellModel() leaves out.
  m_boutiqueBookList = picks->boutiqueBooks.value_or(ZQList<ZQBoutiqueBook>());
  // The ad list of the first stage is kept but not shown: the strip holds the banners only.
  setBannerList(banners->banners);
  m_recommendList = sections->recommends;
  createCellModel();
}

// Works from the stored lists alone and replaces all sections, so it can be run again without a
// new request.
void ZQChargeZoneRecommendVM::createCellModel() {
  const qint64 rc = recommendCount();
  ZQCellModelSections sections;
  // Picks appear only if they fill a whole row: with a count of 4, three picks give no section.
  if (m_boutiqueBookList.size() >= rc)
    sections.append({row(kSpacer), row(kBoutiqueTitle, kBoutiqueName),
                     row(kGrid, ZQList<ZQBaseModel>(m_boutiqueBookList.begin(), m_boutiqueBookList.end()), kBoutiqueName),
                     row(kSpacer)});
  for (const auto& recommend : m_recommendList) {
    // The same rule for each recommendation: null entries and those with too few books are
    // skipped, title included.
    if (!recommend || recommend->entityList.size() < rc) continue;
    const QString title = recommend->recommendEntity ? recommend->recommendEntity->et_name : QString();
    // A null title is turned into an empty, non-null string before it goes into the grid row.
    sections.append({row(kSectionTitle, recommend), row(kGrid, recommend, title.isNull() ? QStringLiteral("") : title), row(kSpacer)});
  }
  // Called once the list is complete, because which section comes first depends on the picks:
  // theirs begins with a spacer, the recommendation sections with a title.
  fixLeadingSpacer(sections);
  setCellModels(sections);
}

}  // namespace zq
