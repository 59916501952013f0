/*
 * Turns four replies about one category into the rows of its recommend page. The requests are
 * created once, in a fixed order, and setupDataFromApi later reads the same objects back by
 * position, keeps what it needs in members and calls createCellModel. The rows are therefore
 * rebuilt from the stored members, not from the requests. A part whose data is missing adds no
 * rows.
 */
#include "store/ui/categories/ZQSubCategoryRecommendVM.h"

#include "API/ZQBookRecommendTypesApi.h"
#include "API/ZQGetBannerByTypeApi.h"
#include "API/ZQGetGroupListApi.h"
#include "ads/ZQOpenAdRequest.h"
#include "base/DeviceAddition.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "store/ui/categories/ZQCategoryArt.h"
#include "store/ui/categories/ZQSubCategoryRecommendVC.h"

namespace zq {

namespace {
constexpr qint64 kBannerType = 14;
constexpr quint64 kPicksType = 7;
constexpr qint64 kPicksSize = 8;
constexpr quint64 kGroupType = 3;
constexpr quint64 kSectionsType = 2;
const QString kPicksTitle = QStringLiteral("听友推荐");
}  // namespace

ui::Image ZQSubCategoryRecommendVM::selectButtonIcon() const {
  registerCategoryArt();
  return ui::ImageStore::named(QStringLiteral("subclassification_hot_icon"));
}

ZQSegBarPageScreenClass ZQSubCategoryRecommendVM::viewControllerClass() const {
  return {QStringLiteral("ZQSubCategoryRecommendVC"), [] { return new ZQSubCategoryRecommendVC; }};
}

qint64 ZQSubCategoryRecommendVM::recommendCount() const {
  const double height = Device::profile().height;
  return height == 667 || height == 736 ? 4 : 3;
}

QString ZQSubCategoryRecommendVM::cacheKey() const {
  return QStringLiteral("%1_category%2").arg(QStringLiteral("ZQSubCategoryRecommendVM")).arg(category() ? category()->cId : 0);
}

// The list is filled on the first call and returned unchanged afterwards, so the caller that sends
// the requests and setupDataFromApi see the same objects. The category id and the section count
// are fixed at that moment; without a category the id is 0.
const QList<std::shared_ptr<ZQRequest>>& ZQSubCategoryRecommendVM::apiArray() {
  if (m_apiArray.isEmpty()) {
    const qint64 id = category() ? category()->cId : 0;
    const qint64 terminal = currentDeviceType() == ZQDeviceTypeOther ? 8 : 4;
    m_apiArray = {ZQGetBannerByTypeApi::initWithBannerType(kBannerType, id, terminal),
                  ZQBookRecommendTypesApi::initWithType(kPicksType, id, kPicksSize),
                  ZQGetGroupListApi::initWithType(kGroupType, id),
                  ZQBookRecommendTypesApi::initWithType(kSectionsType, id, recommendCount())};
  }
  return m_apiArray;
}

void ZQSubCategoryRecommendVM::setupDataFromApi() {
  const auto& apis = apiArray();
  // The casts are unchecked, so each index must match the type at that position in apiArray.
  // Reordering or inserting a request there means changing these four lines as well.
  const auto banners = std::static_pointer_cast<ZQGetBannerByTypeApi>(apis.at(0));
  const auto picks = std::static_pointer_cast<ZQBookRecommendTypesApi>(apis.at(1));
  const auto groups = std::static_pointer_cast<ZQGetGroupListApi>(apis.at(2));
  const auto sections = std::static_pointer_cast<ZQBookRecommendTypesApi>(apis.at(3));

  ZQList<ZQBookDetail> books;
  // Just the first recommendation of this reply is used, and null entities are dropped, so the
  // stored list holds converted books without gaps.
  if (!picks->recommends.isEmpty() && picks->recommends.first())
    for (const auto& entity : picks->recommends.first()->entityList)
      if (entity) books.append(ZQBookDetail::convertToBookDetailFromEntity(*entity));
  m_recommendBookList = books;
  const auto& ads = adBannerApi()->openAdList();
  // A null ad list is replaced by an empty one, so the category's own banners are still passed on
  // when there are no ads.
  setBannerList(ZQLaunchAd::combineRawBanner(banners->banners, ads ? *ads : ZQList<ZQLaunchAd>()));
  m_recommendGroup = groups->groupList.isEmpty() ? nullptr : groups->groupList.first();
  m_recommendList = sections->recommends;
  createCellModel();
}

void ZQSubCategoryRecommendVM::createCellModel() {
  ZQCellModelSections sections;
  if (!m_recommendBookList.isEmpty())
    sections.append({row(kSpacer), row(kTitle, kPicksTitle), row(kGrid, ZQList<ZQBaseModel>(m_recommendBookList.begin(), m_recommendBookList.end()), kPicksTitle), row(kSpacer)});
  if (m_recommendGroup) sections.append({row(kGroup, m_recommendGroup), row(kSpacer)});
  for (const auto& recommend : m_recommendList) {
    if (!recommend) continue;
    const QString title = recommend->recommendEntity ? recommend->recommendEntity->et_name : QString();
    // A section without an entity, or whose name is null, gets an empty but non-null title for its
    // grid row.
    sections.append({row(kSectionTitle, recommend), row(kGrid, recommend, title.isNull() ? QStringLiteral("") : title), row(kSpacer)});
  }
  // Which block comes first depends on the data: the picks begin with a spacer, while the group
  // and the sections do not. The adjustment therefore has to wait until all blocks are in the
  // list.
  fixLeadingSpacer(sections);
  setCellModels(sections);
}

}  // namespace zq
