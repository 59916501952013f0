/*
 * Supplies the category book list with paid-book requests and splits their results into a
 * recommended row and a list. Requests are built for the current page and kept, so that the
 * accessors return the same objects that were sent. handleRecommendData() then decides whether the
 * row is shown, and the section titles follow from that.
 */
#include "store/ui/zones/ZQChargeZoneCategoryVM.h"

#include "API/ZQChargeBookListApi.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "platform/foundation/Device.h"
#include "store/ui/zones/ZQChargeZoneCategoryVC.h"

namespace zq {

namespace {
constexpr quint64 kRecommendSort = 1;
// Asked for beyond what the row shows: 9 recommendations for a row of 4, 8 for a row of 3.
constexpr qint64 kRecommendExtra = 5;
}  // namespace

ZQChargeZoneCategoryVM::ZQChargeZoneCategoryVM(std::shared_ptr<ZQCategory> category, QObject* parent)
    : ZQCategoryBookListVM(parent), m_category(std::move(category)) {}

// A null category is allowed throughout: the name is then a null string, the tracking id an
// invalid QVariant and the request id 0.
QString ZQChargeZoneCategoryVM::segmentName() const { return m_category ? m_category->cName : QString(); }

ZQSegBarPageScreenClass ZQChargeZoneCategoryVM::viewControllerClass() const {
  return {QStringLiteral("ZQChargeZoneCategoryVC"), [] { return new ZQChargeZoneCategoryVC; }};
}

QVariant ZQChargeZoneCategoryVM::trackCategoryId() const { return m_category ? QVariant(m_category->cId) : QVariant(); }

QString ZQChargeZoneCategoryVM::headerTitleInSection(qint64 section) const {
  // Without recommendations the book list itself is section 0 and takes the other title.
  if (section == 0 && !recommendList().isEmpty()) return QStringLiteral("精品推荐");
  return QStringLiteral("分类精品");
}

qint64 ZQChargeZoneCategoryVM::recommendCount() const { return Device::profile().width > 320 ? 4 : 3; }

QString ZQChargeZoneCategoryVM::listId() const { return QString::number(m_category ? m_category->cId : 0); }

// Replaces both kept requests, recommendations first; recommendListApi() and bookListApi() return
// the new ones from then on.
QList<std::shared_ptr<ZQRequest>> ZQChargeZoneCategoryVM::rebuildApiArray() {
  const qint64 id = m_category ? m_category->cId : 0;
  m_recommendListApi = ZQChargeBookListApi::initWithCategoryId(id, curPage(), recommendCount() + kRecommendExtra, kRecommendSort);
  m_bookListApi = ZQChargeBookListApi::initWithCategoryId(id, curPage(), kPageSize, sortType());
  return {m_recommendListApi, m_bookListApi};
}

std::shared_ptr<ZQRequest> ZQChargeZoneCategoryVM::recommendListApi() const { return m_recommendListApi; }

std::shared_ptr<ZQRequest> ZQChargeZoneCategoryVM::bookListApi() const { return m_bookListApi; }

// Makes a separate request on each call and leaves m_bookListApi as it is.
std::shared_ptr<ZQRequest> ZQChargeZoneCategoryVM::newestBookListApi() {
  return ZQChargeBookListApi::initWithCategoryId(m_category ? m_category->cId : 0, curPage(), kPageSize, sortType());
}

std::shared_ptr<ZQRequest> ZQChargeZoneCategoryVM::idsRequest(const QList<qint64>& ids) {
  return ZQChargeBookListApi::initWithIds(ids);
}

ZQCategoryBookListVM::PageData ZQChargeZoneCategoryVM::pageDataOf(const std::shared_ptr<ZQRequest>& request) const {
  const auto api = std::dynamic_pointer_cast<ZQChargeBookListApi>(request);
  // Null or a request of another type yields empty page data.
  if (!api) return {};
  return {api->ids, api->bookList, api->totalBooksCount};
}

void ZQChargeZoneCategoryVM::handleRecommendData() {
  const qint64 rc = recommendCount();
  // Merged into a list of its own before the setters below overwrite the two sources.
  const ZQList<ZQBookDetail> all = mergedRecommendAndBooks();
  // With a row of 4, 6 recommendations and 26 merged books give 4 in the row and 22 in the list.
  // Exactly 4 merged books all go to the list, which would otherwise be empty.
  if (recommendList().size() >= rc && all.size() > rc) {
    setRecommendList(all.mid(0, rc));
    setBookList(all.mid(rc));
  } else {
    setBookList(all);
    setRecommendList({});
  }
}

}  // namespace zq
