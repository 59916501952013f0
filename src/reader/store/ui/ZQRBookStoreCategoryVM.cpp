/*
 * Turns the category tree into table sections and opens a row's children when it is tapped. The
 * cached reply and the service's reply go through the same parser and end in show(), which
 * replaces the sections and keeps the tree. The tap command depends on that kept tree: it looks up
 * the tapped row's entityId there, because a row carries only its own data.
 */
#include "reader/store/ui/ZQRBookStoreCategoryVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRCategoryApi.h"
#include "reader/store/ui/ZQRBookStoreCategoryVC.h"
#include "reader/store/ui/ZQRSmallCoverCategoryItemVM.h"
#include "reader/store/ui/ZQRSmallCoverCategoryReformer.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"

namespace zq {

void ZQRBookStoreCategoryVM::initialize() {
  ZQRTableViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookStoreCategoryVC, ZQRBookStoreCategoryVM>(className());
  setShouldPullToRefresh(true);
  // The command outlives this call, so it holds the view model weakly and checks it on each tap.
  QPointer<ZQRBookStoreCategoryVM> self(this);
  setDidSelectCommand(ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto row =
        std::dynamic_pointer_cast<ZQRSmallCoverCategoryItemVM>(input.value<std::shared_ptr<ZQRItemViewModel>>());
    // An input that is not a small-cover row casts to null, and the tap then does nothing.
    if (!self || !row || !self->services()) return;
    const qint64 id = row->data().value(QStringLiteral("entityId")).toLongLong();
    QVariantMap params{{kZQRViewModelTypeKey, 0},
                       {kZQRDataIdKey, id},
                       {kZQRViewModelTitleKey, row->data().value(QStringLiteral("title"))}};
    const auto third = self->thirdCategoriesWithSecondCategoryId(id);
    // The key is added only for a non-empty list; otherwise the next page gets just the id and
    // title.
    if (third && !third->isEmpty()) params.insert(kZQRRemoveDataKey, QVariant::fromValue(*third));
    self->services()->pushViewModel(ZQRViewModel::create<ZQRSubCategoryVM>(self->services(), params), true);
  }));
}

// The section titles are set while the argument is built, so they are in place before
// setDataSource runs. An empty list clears the table.
void ZQRBookStoreCategoryVM::show(const QList<ZQRCategoryPtr>& categories) {
  setDataSource(dataSourceWithDatas(categories).value_or(ZQRTableDataSource()));
  m_categories = categories;
}

void ZQRBookStoreCategoryVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchLocalData(input, completion);
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  if (cached.isNull()) return;
  const QJsonDocument reply = QJsonDocument::fromJson(cached.toUtf8());
  ZQRCategoryParser parser;
  // Text that is not a JSON object, or that the parser rejects, leaves the current sections alone.
  if (reply.isObject() && parser.parseWithJSONObject(reply.object())) show(parser.categories());
}

void ZQRBookStoreCategoryVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, {});
    return;
  }
  auto parser = std::make_shared<ZQRCategoryParser>();
  auto api = std::make_shared<ZQRCategoryApi>();
  api->categoryId = kRootCategoryId;
  api->fold = kFold;
  QPointer<ZQRBookStoreCategoryVM> self(this);
  const QString key = cacheKey();
  api->startWithParse(
      parser,
      [self, parser, completion, key](ZQRRequest& request) {
        if (!self) return;
        self->show(parser->categories());
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        // The reply is stored whole, not as parsed categories, so that fetchLocalData can run the
        // same parser over it.
        ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
            key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        self->fetchDataSuccess();
        completion({}, QVariant());
      },
      [self, completion](ZQRRequest& request) {
        if (!self) return;
        self->fetchDataFailure();
        completion(ZQRCommandError::status(request.responseStatusCode()), QVariant());
      });
}

// Categories without children are left out at both levels. For example, a top-level category with
// three children, the second of them childless, gives a section of two rows; one whose children
// are all childless gives no section.
std::optional<ZQRTableDataSource> ZQRBookStoreCategoryVM::dataSourceWithDatas(const QList<ZQRCategoryPtr>& categories) {
  if (categories.isEmpty()) return std::nullopt;
  const ZQRSmallCoverCategoryReformer reformer;
  ZQRTableDataSource sections;
  QStringList titles;
  for (const ZQRCategoryPtr& top : categories) {
    if (!top || !top->subCategories || top->subCategories->isEmpty()) continue;
    ZQRTableSection rows;
    const QList<ZQRCategoryPtr>& children = *top->subCategories;
    for (qsizetype i = 0; i < children.size(); ++i) {
      const ZQRCategoryPtr& child = children.at(i);
      if (!child || !child->subCategories || child->subCategories->isEmpty()) continue;
      auto row = ZQRSmallCoverCategoryItemVM::initWithDict(reformer.reformerDataWithModle(child).value_or(QVariantMap()));
      row->setIsLastOne(i == children.size() - 1);
      rows.append(row);
    }
    // Skipping before both appends keeps titles and sections the same length, so a title's index
    // is its section's index.
    if (rows.isEmpty()) continue;
    titles << top->name;
    sections.append(rows);
  }
  setSectionTitles(titles);
  return sections;
}

// A match that has no child list gives the same nullopt as no match at all, so the caller needs
// one check for both.
std::optional<QList<ZQRCategoryPtr>> ZQRBookStoreCategoryVM::thirdCategoriesWithSecondCategoryId(qint64 categoryId) const {
  for (const ZQRCategoryPtr& top : m_categories) {
    if (!top || !top->subCategories) continue;
    for (const ZQRCategoryPtr& second : *top->subCategories)
      if (second && second->cId == categoryId) return second->subCategories;
  }
  return std::nullopt;
}

}  // namespace zq
