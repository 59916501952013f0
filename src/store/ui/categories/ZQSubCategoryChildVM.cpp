/*
 * Builds the requests for one category's or organisation's book page and divides the returned
 * books between grid and list. The base class holds the page, sort and both lists, and reaches
 * this class through the overridden hooks. rebuildApiArray creates the requests that
 * recommendListApi and bookListApi then hand out, and pageDataOf unpacks their replies.
 */
#include "store/ui/categories/ZQSubCategoryChildVM.h"

#include "API/ZQReplyValues.h"
#include "API/ZQSubCategoryBookListApi.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "platform/foundation/Device.h"
#include "store/ui/categories/ZQSubCategoryChildVC.h"

namespace zq {

namespace {
// The recommendation request keeps this sort whatever the user has chosen for the list.
constexpr quint64 kRecommendSort = 1;
// Added to the grid size when asking for recommendations: 8 + 4 = 12 on wide screens, 6 + 4 = 10
// on narrow ones.
constexpr qint64 kRecommendExtra = 4;
constexpr qint64 kMergeThreshold = 20;
}  // namespace

ZQSubCategoryChildVM::ZQSubCategoryChildVM(std::shared_ptr<ZQBaseCategory> category, quint64 vmType, QObject* parent)
    : ZQCategoryBookListVM(parent), m_category(std::move(category)), m_vmType(vmType) {}

QString ZQSubCategoryChildVM::segmentName() const { return m_category ? m_category->cName : QString(); }

ZQSegBarPageScreenClass ZQSubCategoryChildVM::viewControllerClass() const {
  return {QStringLiteral("ZQSubCategoryChildVC"), [] { return new ZQSubCategoryChildVC; }};
}

QVariant ZQSubCategoryChildVM::trackCategoryId() const { return m_category ? QVariant(m_category->cId) : QVariant(); }

// True only for a ZQCategory; another kind of base category, or null, gives false.
bool ZQSubCategoryChildVM::trackHasCategory() const { return std::dynamic_pointer_cast<ZQCategory>(m_category) != nullptr; }

QString ZQSubCategoryChildVM::headerTitleInSection(qint64 section) const {
  // Without recommendations section 0 falls through to the book title as well.
  if (section == 0 && !recommendList().isEmpty()) return QStringLiteral("听友推荐");
  return QStringLiteral("分类书籍");
}

qint64 ZQSubCategoryChildVM::recommendCount() const { return Device::profile().width > 320 ? 8 : 6; }

QString ZQSubCategoryChildVM::listId() const {
  if (!m_category) return QString();
  return m_vmType == kTypeCategory ? QString::number(m_category->cId) : m_category->url;
}

std::shared_ptr<ZQSubCategoryBookListApi> ZQSubCategoryChildVM::listRequest(qint64 pageSize, quint64 sort) const {
  const qint64 t = m_vmType == kTypeCategory ? 0 : 1;
  qint64 id = 0;
  // A null category, or a url that yields no integer, leads to id 0. The current page is read as
  // the request is built, so it must be set beforehand.
  if (m_category) id = m_vmType == kTypeCategory ? m_category->cId : replyInteger(QJsonValue(m_category->url)).value_or(0);
  return ZQSubCategoryBookListApi::initWithT(t, id, curPage(), pageSize, sort);
}

QList<std::shared_ptr<ZQRequest>> ZQSubCategoryChildVM::rebuildApiArray() {
  if (m_vmType == kTypeCategory) {
    m_recommendListApi = listRequest(recommendCount() + kRecommendExtra, kRecommendSort);
    m_bookListApi = listRequest(kPageSize, sortType());
    m_apiArray = {m_recommendListApi, m_bookListApi};
  } else if (m_vmType == kTypeOrganisation) {
    // Drops any earlier request so that recommendListApi returns null for an organisation.
    m_recommendListApi.reset();
    m_bookListApi = listRequest(kPageSize, sortType());
    m_apiArray = {m_bookListApi};
  }
  return m_apiArray;
}

std::shared_ptr<ZQRequest> ZQSubCategoryChildVM::recommendListApi() const { return m_recommendListApi; }

std::shared_ptr<ZQRequest> ZQSubCategoryChildVM::bookListApi() const { return m_bookListApi; }

// Uses the sort currently set, and leaves the stored m_bookListApi untouched.
std::shared_ptr<ZQRequest> ZQSubCategoryChildVM::newestBookListApi() { return listRequest(kPageSize, sortType()); }

std::shared_ptr<ZQRequest> ZQSubCategoryChildVM::idsRequest(const QList<qint64>& ids) {
  return ZQSubCategoryBookListApi::initWithIds(ids);
}

ZQCategoryBookListVM::PageData ZQSubCategoryChildVM::pageDataOf(const std::shared_ptr<ZQRequest>& request) const {
  const auto api = std::dynamic_pointer_cast<ZQSubCategoryBookListApi>(request);
  // A null request or one of another class gives empty page data.
  if (!api) return {};
  return {api->ids, api->bookList, api->totalBooksCount};
}

void ZQSubCategoryChildVM::handleRecommendData() {
  const ZQList<ZQBookDetail> merged = mergedRecommendAndBooks();
  // With 25 merged books and a grid of 8, the list gets the other 17; with 19 it gets them all.
  // Both branches set both lists, so no earlier grid survives.
  if (merged.size() >= kMergeThreshold) {
    const qint64 count = std::min<qint64>(recommendCount(), merged.size());
    setRecommendList(merged.mid(0, count));
    setBookList(merged.mid(count));
  } else {
    setBookList(merged);
    setRecommendList({});
  }
}

}  // namespace zq
