/*
 * Supplies the filter panel's rows and the header text, and translates the chosen positions into
 * settings of the book list's view model. Categories come from the opening parameters, the cached
 * reply or a request, and they all pass through setSubCategories, which keeps positions and
 * categories aligned. initialize must run before a filter change, since it creates the list's view
 * model and the command that leads to changeFilter. The opened id stays fixed for the cache key,
 * while the current id may be replaced by the parent's.
 */
#include "reader/store/ui/ZQRSubCategoryVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRCategoryApi.h"
#include "reader/store/ZQRVirtualCategoryApi.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"
#include "reader/store/ui/ZQRSubCategoryVC.h"

namespace zq {

namespace {
const QString kZQRSubCategoryAll = QStringLiteral("全部");
constexpr qint64 kZQRSubCategoryFold = 1;
constexpr qint64 kZQRSubCategoryParentFold = 2;

QList<ZQRCategoryPtr> zqrSubCategoriesOf(const QVariant& value) {
  QList<ZQRCategoryPtr> out;
  // A value of another type gives an empty list, and null entries are dropped so that later code
  // can dereference each category.
  for (const ZQRCategoryPtr& category : value.value<QList<ZQRCategoryPtr>>())
    if (category) out.append(category);
  return out;
}
}  // namespace

// m_openedCategoryId is copied from m_categoryId, so it must be declared after it in the class. A
// missing id parameter gives 0.
ZQRSubCategoryVM::ZQRSubCategoryVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRViewModel(token, services, params),
      m_categoryId(params.value(kZQRDataIdKey).toLongLong()),
      m_openedCategoryId(m_categoryId),
      m_listType(params.value(kZQRViewModelTypeKey).toULongLong()),
      m_subCategories(zqrSubCategoriesOf(params.value(kZQRRemoveDataKey))) {}

void ZQRSubCategoryVM::initialize() {
  ZQRViewModel::initialize();
  setShouldCustomLeftBarButtonItem(true);
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRSubCategoryVC, ZQRSubCategoryVM>(className());
  m_subListVM = ZQRViewModel::create<ZQRCategoryBookListVM>(
      services(), QVariantMap{{kZQRViewModelTypeKey, m_listType}, {kZQRDataIdKey, m_categoryId}});
  m_headerCategory = kZQRSubCategoryAll;
  m_subCategoryAndSortString.set(QStringLiteral("%1·%2").arg(kZQRSubCategoryAll, sortStringWithIndex(0)));
  QPointer<ZQRSubCategoryVM> self(this);
  m_didChangeFilterCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const QVariantList indexes = input.toList();
    // The command expects three positions in the order sub-category, state, sort; a shorter list
    // is ignored.
    if (!self || indexes.size() < 3) return;
    self->changeFilter(indexes.at(0).toLongLong(), indexes.at(1).toLongLong(), indexes.at(2).toLongLong());
  });
}

// Uses the opened id because applyCategories overwrites m_categoryId. A screen opened on 12 whose
// parent is 3 keeps its key with 12, and the next opening on 12 finds the same entry.
QString ZQRSubCategoryVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(
      QStringLiteral("%1_%2_%3").arg(className()).arg(m_listType).arg(m_openedCategoryId));
}

void ZQRSubCategoryVM::setSubCategories(const QList<ZQRCategoryPtr>& categories) {
  // The argument may be m_subCategories itself, as in fetchLocalData, so the filtered list is
  // built apart and assigned afterwards.
  QList<ZQRCategoryPtr> kept;
  for (const ZQRCategoryPtr& category : categories)
    if (category) kept.append(category);
  // Stored before the names are published, so an observer of the names finds the matching
  // categories.
  m_subCategories = kept;
  QStringList first{kZQRSubCategoryAll};
  for (const ZQRCategoryPtr& category : m_subCategories) first << category->name;
  m_subCategoryNames.set({first,
                          {kZQRSubCategoryAll, QStringLiteral("完结"), QStringLiteral("连载")},
                          {QStringLiteral("按热门"), QStringLiteral("按最新")}});
}

void ZQRSubCategoryVM::setupDefaultSelect() {
  qint64 index = 0;
  for (qsizetype i = 0; i < m_subCategories.size(); ++i)
    if (m_subCategories.at(i)->cId == m_categoryId) {
      // One more than the list index, because "全部" takes position 0. An id that is not in the list
      // leaves 0 selected.
      index = i + 1;
      break;
    }
  m_defaultSelectIndex.set(index);
}

QString ZQRSubCategoryVM::sortStringWithIndex(qint64 index) {
  return index == 0 ? QStringLiteral("热门") : QStringLiteral("最新");
}

// The panel's order and the values differ: position 1 (完结) gives 2 and position 2 (连载) gives 1.
qint64 ZQRSubCategoryVM::stateValueWithIndex(qint64 index) {
  switch (index) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return index;
  }
}

qint64 ZQRSubCategoryVM::sortValueWithIndex(qint64 index) { return index + 1; }

void ZQRSubCategoryVM::applyCategories(const QList<ZQRCategoryPtr>& categories) {
  if (m_listType != kSubCategoryList) {
    setSubCategories(categories);
    return;
  }
  // A sub-category's reply begins with its parent, whose sub-categories are offered.
  const ZQRCategoryPtr parent = categories.value(0);
  if (!parent) {
    setSubCategories({});
    return;
  }
  // The order matters. Opened on 12 with parent 3 holding 11 and 12, the names go out first, then
  // 12 is found at position 2, and only then does m_categoryId become 3, so that "全部" afterwards
  // lists the parent. Replacing the id earlier would lose the preselection.
  setSubCategories(parent->subCategories.value_or(QList<ZQRCategoryPtr>()));
  setTitle(parent->name);
  setupDefaultSelect();
  m_categoryId = parent->cId;
}

void ZQRSubCategoryVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchLocalData(input, completion);
  // Categories already held, such as those handed over on opening, take precedence over the cache.
  if (!m_subCategories.isEmpty()) {
    setSubCategories(m_subCategories);
    return;
  }
  if (!checkCacheValid()) return;
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  const QJsonDocument reply = QJsonDocument::fromJson(cached.toUtf8());
  if (!reply.isObject()) return;
  ZQRVirtualCategoryParser channelParser;
  ZQRCategoryParser categoryParser;
  // The cache holds the server's reply as JSON, so it is read with the same choice of parser as in
  // fetchRemoteData.
  ZQRCategoryParser& parser = isChannel() ? channelParser : categoryParser;
  if (parser.parseWithJSONObject(reply.object())) applyCategories(parser.categories());
}

void ZQRSubCategoryVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRViewModel::fetchRemoteData(input, completion);
  // A channel goes on to the checks below even when it holds categories; other list types publish
  // what they have and finish without a request.
  if (!m_subCategories.isEmpty() && !isChannel()) {
    setSubCategories(m_subCategories);
    completion({}, QVariant());
    return;
  }
  // A valid cache has been left to fetchLocalData, so this step completes without a request unless
  // one is forced.
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, QVariant());
    return;
  }
  std::shared_ptr<ZQRRequest> api;
  std::shared_ptr<ZQRCategoryParser> parser;
  if (isChannel()) {
    auto channel = std::make_shared<ZQRVirtualCategoryApi>();
    channel->type = qint64(m_listType);
    api = channel;
    parser = std::make_shared<ZQRVirtualCategoryParser>();
  } else {
    auto category = std::make_shared<ZQRCategoryApi>();
    category->categoryId = m_categoryId;
    category->fold = m_listType == kSubCategoryList ? kZQRSubCategoryParentFold : kZQRSubCategoryFold;
    category->type = m_listType == kSubCategoryList ? 1 : 0;
    api = category;
    parser = std::make_shared<ZQRCategoryParser>();
  }
  QPointer<ZQRSubCategoryVM> self(this);
  const QString key = cacheKey();
  api->startWithParse(
      parser,
      [self, parser, completion, key](ZQRRequest& request) {
        // When the view model is gone by the time the reply comes, nothing is cached and the
        // completion is not called.
        if (!self) return;
        self->applyCategories(parser->categories());
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
            key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        completion({}, QVariant());
      },
      [self, completion](ZQRRequest& request) {
        if (!self) return;
        self->fetchDataFailure();
        completion(ZQRCommandError::status(request.responseStatusCode()), QVariant());
      });
}

// With sub-categories A (11) and B (12), positions 2, 1, 0 set the list to category 12, state 2
// and sort 1, and the header reads "B·热门".
void ZQRSubCategoryVM::changeFilter(qint64 subIndex, qint64 stateIndex, qint64 sortIndex) {
  const QString sortText = sortStringWithIndex(sortIndex);
  if (subIndex == 0) {
    if (isChannel()) {
      // For a channel "全部" means the channel's own list, selected by its type with −1 in place of
      // a category id. Choosing a sub-category switches the type to kCategoryList, so it has to be
      // set back here.
      m_subListVM->setListType(m_listType);
      m_subListVM->setCategoryId(-1);
    } else {
      m_subListVM->setListType(kCategoryList);
      m_subListVM->setCategoryId(m_categoryId);
    }
    m_headerCategory = kZQRSubCategoryAll;
  } else if (subIndex > 0 && subIndex <= m_subCategories.size()) {
    // Position 1 is the first sub-category, hence the − 1; the bounds check above keeps the access
    // in range.
    const ZQRCategoryPtr& chosen = m_subCategories.at(subIndex - 1);
    m_subListVM->setListType(kCategoryList);
    m_subListVM->setCategoryId(chosen->cId);
    m_headerCategory = chosen->name;
  }
  // A position beyond the sub-categories picks none: the list keeps its category.
  m_subCategoryAndSortString.set(QStringLiteral("%1·%2").arg(m_headerCategory, sortText));
  m_subListVM->setState(quint64(stateValueWithIndex(stateIndex)));
  m_subListVM->setSort(quint64(sortValueWithIndex(sortIndex)));
}

}  // namespace zq
