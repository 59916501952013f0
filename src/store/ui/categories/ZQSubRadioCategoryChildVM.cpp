/*
 * Fills the lists behind one category page, either from a stored batch reply or from the network.
 * applyCachedReply and requestDataWithSuccessBlock both work on the three request objects that
 * apiArray makes once: they clear the old results, let the batch parse a reply into them, and end
 * in handleRequestData, which copies the results into the lists. Further pages use a request of
 * their own and go straight into the list of their kind. The completion handlers store results
 * even when no page is active and call back only when one is.
 */
#include "store/ui/categories/ZQSubRadioCategoryChildVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "API/ZQGetRecommendUserApi.h"
#include "API/ZQProgramListApi.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "store/ui/categories/ZQSubRadioCategoryChildVC.h"

#include <QPointer>

namespace zq {

namespace {
constexpr qint64 kSubRadioCategoryChildVMPageSize = 20;
constexpr qint64 kSubRadioCategoryChildVMAnnouncerCount = 10;
}  // namespace

ZQSubRadioCategoryChildVM::ZQSubRadioCategoryChildVM(std::shared_ptr<ZQRadioCategory> category, QObject* parent)
    : ZQSegBarBaseChildVM(parent), m_category(std::move(category)) {}

QString ZQSubRadioCategoryChildVM::segmentName() const { return m_category ? m_category->cName : QString(); }

ZQSegBarPageScreenClass ZQSubRadioCategoryChildVM::viewControllerClass() const {
  return {QStringLiteral("ZQSubRadioCategoryChildVC"), [] { return new ZQSubRadioCategoryChildVC; }};
}

// An invalid QVariant means there is no category, which keeps that case apart from a category
// whose id is 0.
QVariant ZQSubRadioCategoryChildVM::trackCategoryId() const { return m_category ? QVariant(m_category->cId) : QVariant(); }

// The id keeps each category's reply in its own entry: category 12 is stored under a key ending in
// "categoryId12". Without a category the id counts as 0.
QString ZQSubRadioCategoryChildVM::cacheKey() const {
  return QStringLiteral("%1_categoryId%2").arg(QStringLiteral("ZQSubRadioCategoryChildVM")).arg(m_category ? m_category->cId : 0);
}

// referId is the id of the last programme already held, and 0 asks for the first page. type is
// kHottest or kNewest.
std::shared_ptr<ZQProgramListApi> ZQSubRadioCategoryChildVM::programmeRequest(qint64 referId, qint64 type) const {
  return std::make_shared<ZQProgramListApi>(QVariantMap{
      {QStringLiteral("opType"), QStringLiteral("H")}, {QStringLiteral("referId"), referId},
      {QStringLiteral("size"), kSubRadioCategoryChildVMPageSize},             {QStringLiteral("type"), type},
      {QStringLiteral("needFlag"), 0},                 {QStringLiteral("typeId"), m_category ? m_category->cId : 0}});
}

const QList<std::shared_ptr<ZQRequest>>& ZQSubRadioCategoryChildVM::apiArray() {
  if (m_apiArray.isEmpty()) {
    m_recommandAnnApi = ZQGetRecommendUserApi::initRecommendUserWithParams(
        {{QStringLiteral("opType"), QStringLiteral("H")}, {QStringLiteral("referId"), 0},
         {QStringLiteral("size"), kSubRadioCategoryChildVMAnnouncerCount},       {QStringLiteral("type"), 1},
         {QStringLiteral("needAlbum"), 0},                {QStringLiteral("needFollow"), 0},
         {QStringLiteral("typeId"), m_category ? m_category->cId : 0}});
    m_hotestProgramApi = programmeRequest(0, kHottest);
    m_newestProgramApi = programmeRequest(0, kNewest);
    // Filled last, so a non-empty array means that the three typed pointers are set as well.
    m_apiArray = {m_recommandAnnApi, m_hotestProgramApi, m_newestProgramApi};
  }
  return m_apiArray;
}

// The two kinds of result are treated differently. Announcers are replaced each time, so a reply
// without them empties the strip, while a programme list is replaced only by a non-empty one and
// otherwise keeps what it had.
void ZQSubRadioCategoryChildVM::handleRequestData() {
  m_recommendAnns = m_recommandAnnApi ? m_recommandAnnApi->announcerList.value_or(ZQList<ZQAnnouncer>()) : ZQList<ZQAnnouncer>();
  if (m_hotestProgramApi && m_hotestProgramApi->prigramList && !m_hotestProgramApi->prigramList->isEmpty())
    m_hottest = *m_hotestProgramApi->prigramList;
  if (m_newestProgramApi && m_newestProgramApi->prigramList && !m_newestProgramApi->prigramList->isEmpty())
    m_newest = *m_newestProgramApi->prigramList;
}

bool ZQSubRadioCategoryChildVM::applyCachedReply() {
  // The stored reply is looked up before the requests are touched, so a miss leaves both their
  // results and the lists as they were.
  const auto stored = getObjectFromCache();
  if (!stored) return false;
  const QList<std::shared_ptr<ZQRequest>> apis = apiArray();
  // The requests are reused: what an earlier reply left in them must not pass for this one.
  m_recommandAnnApi->announcerList.reset();
  m_hotestProgramApi->prigramList.reset();
  m_newestProgramApi->prigramList.reset();
  ZQBatchOperationApi batch(apis);
  batch.parseResponseWithJSONObject(*stored);
  handleRequestData();
  return true;
}

void ZQSubRadioCategoryChildVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  // Only a fresh entry is used; a stale one is not applied at all.
  CachedLoad load = cachedLoadOf(this);
  // The age check comes first: applyCachedReply overwrites the lists, so it must not run for an
  // entry that is then refused.
  load.readCache = [this] { return checkCacheValid() && applyCachedReply(); };
  load.answersNow = [this] { return isActive(); };
  loadWithCache(load, std::move(success), std::move(failure));
}

void ZQSubRadioCategoryChildVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  // apiArray has to run before the resets below, because on the first load it is what creates the
  // three requests they dereference.
  const QList<std::shared_ptr<ZQRequest>> apis = apiArray();
  m_recommandAnnApi->announcerList.reset();
  m_hotestProgramApi->prigramList.reset();
  m_newestProgramApi->prigramList.reset();
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apis);
  // ZQSubRadioCategoryVM::createViewModels deletes replaced page models, which can happen while a
  // request is out, so the handlers check this pointer before touching a member.
  const QPointer<ZQSubRadioCategoryChildVM> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        self->handleRequestData();
        // The batch reply is stored whole because applyCachedReply hands it back to a batch of the
        // same requests.
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        if (success && self->isActive()) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
        self->m_isDoingRequest = false;
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure && self->isActive()) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
        self->m_isDoingRequest = false;
      });
}

void ZQSubRadioCategoryChildVM::loadMoreDataWithSuccessListBlock(PageBlock success, Failure failure) {
  if (m_isDoingRequest) return;
  // The page belongs to the kind asked for, whatever kind is shown when it arrives.
  const qint64 type = m_recommendProType;
  const ZQList<ZQProgramme>& list = programmesOfType(type);
  // An empty list, or one whose last entry is null, restarts at the first page. If the hottest
  // list ends with programme 57, the request asks for what follows 57.
  const qint64 referId = list.isEmpty() || !list.last() ? 0 : list.last()->pId;
  m_isDoingRequest = true;
  auto api = programmeRequest(referId, type);
  const QPointer<ZQSubRadioCategoryChildVM> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, type, referId](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        const ZQList<ZQProgramme> page =
            reply ? ZQProgramme::getProgramsListWithData(*reply).value_or(ZQList<ZQProgramme>()) : ZQList<ZQProgramme>();
        if (!page.isEmpty()) {
          // The list is chosen again on arrival, by the captured type. If the user switches to
          // newest while a hottest page is loading, that page still joins the hottest list.
          ZQList<ZQProgramme>& target = type == kHottest ? self->m_hottest : self->m_newest;
          // A page asked for with referId 0 is a first page, so it replaces what the list holds by
          // now; appending could show the same programmes twice.
          if (referId == 0) target.clear();
          target.append(page);
        }
        // Cleared whether or not a page is active, since a flag left set would block later
        // load-more calls. It comes before the callback so that the callback may ask for the next
        // page itself. An empty page is reported too, with the list unchanged.
        self->m_isDoingRequest = false;
        if (success && self->isActive()) success(page, type);
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        self->m_isDoingRequest = false;
        if (failure && self->isActive()) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
