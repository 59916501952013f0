/*
 * Fetches one recommendation slot in a single request and shows its books as cover rows. The
 * constructor takes the slot's type from the parameters, and that type goes into both the request
 * and the cache key. Cached text and network replies pass through the same parser and the same row
 * builder, so both give the same rows. A successful reply is stored as JSON for the next local
 * fetch.
 */
#include "reader/store/ui/ZQRRecommendMoreListVM.h"

#include <QJsonDocument>
#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRWithCoverBookItemVM.h"
#include "reader/store/ui/ZQRWithCoverCellReformer.h"
#include "reader/book/ui/ZQRBookDetailVM.h"

namespace zq {

namespace {
constexpr qint64 kRecommendMoreListSize = 200;
}  // namespace

ZQRRecommendMoreListVM::ZQRRecommendMoreListVM(Token token, ZQRViewModelServiceProtocol* services,
                                               const QVariantMap& params)
    : ZQRTableViewModel(token, services, params) {
  // A missing parameter gives type 0 and an empty name.
  m_type = params.value(QStringLiteral("listTypeValue")).toLongLong();
  m_typeName = params.value(QStringLiteral("listTypeName")).toString();
}

void ZQRRecommendMoreListVM::initialize() {
  ZQRTableViewModel::initialize();
  // The generic list screen is bound under this class's own name and typed to the base table view
  // model, so it must not count on anything specific to this class.
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRGeneralBookListVC, ZQRTableViewModel>(className());
  setShouldPullToRefresh(true);
  ZQRViewModelServiceProtocol* navigation = services();
  setDidSelectCommand(ZQRCommand::initWithConsumeHandler([navigation](const QVariant& input, auto completion) {
    const auto item = input.value<std::shared_ptr<ZQRItemViewModel>>();
    if (item && navigation) {
      const QVariantMap params{{kZQRDataIdKey, item->data().value(QStringLiteral("entityId")).toLongLong()}};
      navigation->pushViewModel(ZQRViewModel::create<ZQRBookDetailVM>(navigation, params), true);
    }
    // Completes even when there was no item to open, so that a selection does not leave the
    // command running.
    completion({}, {});
  }));
}

QString ZQRRecommendMoreListVM::cacheKey() const {
  // The type is part of the seed, so that slots do not overwrite each other's replies: type 3
  // gives "ZQRRecommendMoreListVM_3".
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("%1_%2").arg(className()).arg(m_type));
}

ZQRTableDataSource ZQRRecommendMoreListVM::dataSourceWithModels(const QList<ZQList<ZQRRecommendBook>>& sections) {
  const ZQRWithCoverCellReformer reformer;
  ZQRTableDataSource result;
  for (const auto& books : sections) {
    if (books.isEmpty()) continue;
    ZQRTableSection rows;
    for (const auto& book : books) {
      // A book the reformer can't turn into a dictionary still gets a row, made from an empty map,
      // so a section has as many rows as books.
      rows.append(ZQRWithCoverBookItemVM::initWithDict(
          reformer.reformerDataWithModle(std::static_pointer_cast<const ZQBaseModel>(book)).value_or(QVariantMap())));
    }
    result.append(rows);
  }
  // Calling last() is valid here because empty sections were skipped above, so a section in the
  // result has at least one row.
  if (!result.isEmpty()) result.first().last()->setIsLastOne(true);
  return result;
}

void ZQRRecommendMoreListVM::fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchLocalData(input, completion);
  const QString cached = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
  ZQRRecommendBookListParser parser;
  // Without cached text, or when it does not parse, the present rows stay; the completion below is
  // called either way.
  if (!cached.isNull() && parser.parseWithJSONObject(QJsonDocument::fromJson(cached.toUtf8()).object()))
    setDataSource(dataSourceWithModels(parser.slotBooks()));
  if (completion) completion({}, {});
}

void ZQRRecommendMoreListVM::fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) {
  ZQRTableViewModel::fetchRemoteData(input, completion);
  // A valid cache ends the command as a success without a request, leaving in place the rows the
  // local fetch has set. A forced fetch goes past this test.
  if (!forceGetRemoteData() && checkCacheValid()) {
    completion({}, {});
    return;
  }
  // The types go out as a bracketed list, here with a single entry such as "[3]". The size of 200
  // is the upper limit of what the screen can show, since no further page is requested.
  auto api = ZQRRecommendBookListApi::initWithTypes(QStringLiteral("[%1]").arg(m_type), QStringLiteral(""),
                                                    kRecommendMoreListSize);
  auto parser = std::make_shared<ZQRRecommendBookListParser>();
  QPointer<ZQRRecommendMoreListVM> self(this);
  // Taken before the request so that the reply can be stored under the right key even if the view
  // model is gone by then.
  const QString key = cacheKey();
  api->startWithParse(
      parser,
      [self, parser, completion, api, key](ZQRRequest& request) {
        if (self) self->setDataSource(dataSourceWithModels(parser->slotBooks()));
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
            key, QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact)));
        if (self) self->fetchDataSuccess();
        completion({}, QVariant());
      },
      [self, completion](ZQRRequest& request) {
        if (self) self->fetchDataFailure();
        completion(ZQRCommandError::status(request.responseStatusCode()), QVariant());
      });
}

}  // namespace zq
