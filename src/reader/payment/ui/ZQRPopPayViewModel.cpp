/*
 * Runs a book purchase from price load to payment and keeps the local database in step with it. A
 * load comes from the cached reply or a gateway call, goes through one parser and then
 * bookPriceWithDatas, which stores fresh chapters before calculatePrices reads the unpaid ones
 * back to build options. checkFree runs after that, since it judges by the prices just written.
 * Selecting an option copies its price into m_rawAmount, from which amount, the discount line and
 * the balance check are derived. A purchase sends order and payment together, and its success
 * updates chapters, balances and bookshelf before the delegate hears of it.
 */
#include "reader/payment/ui/ZQRPopPayViewModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "API/ZQForIAPRegisterApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQUserInfoApi.h"
#include "account/ZQUserManager.h"
#include "base/FormatNumber.h"
#include "base/Money.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"
#include "reader/framework/network/ZQRGatewaySerialApi.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "reader/payment/ZQRBookPriceCombineParser.h"
#include "reader/payment/ZQRPaymentCoinPayApi.h"
#include "reader/payment/ZQRPaymentOrderApi.h"
#include "reader/payment/ZQRPaymentSerialParser.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterListApi.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/payment/ui/ZQRRechargeVM.h"

// Lets the guest login command carry its user inside a QVariant. The macro specializes a Qt
// template, so it has to stand outside the namespace.
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQUser>)

namespace zq {

namespace {

// Coins of the coin ratio as an exact fraction (coins per yuan).
money::Fraction popPayRatio() {
  // A zero or negative denominator becomes 1, so the fraction stays usable as a divisor and cannot
  // flip the sign of the comparison in isBalanceEnough.
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  return money::Fraction{num, den > 0 ? den : 1};
}

// A price kept as a double of whole fen, back as an integer (cut toward zero, bounded).
qint64 popPayFen(double value) {
  // NaN and infinity count as 0, because converting them to an integer is undefined. The bound
  // lies below 2^53, where a double still holds whole numbers exactly. So 199.9 gives 199 and
  // -199.9 gives -199.
  if (!std::isfinite(value)) return 0;
  constexpr double kMax = 9.0e15;
  return qint64(std::trunc(std::clamp(value, -kMax, kMax)));
}

// `fen` × the plan's factor, cut to whole fen.
qint64 popPayDiscounted(qint64 fen, const ZQRDiscountPlan& plan) {
  // A plan without a factor leaves the price as it is. Otherwise the product is taken in tenths of
  // a fen and the division drops the last digit: 199 fen at 0.85 is 169.15, which ends as 169.
  const auto factor = plan.factor();
  if (!factor) return fen;
  return money::applyFactorTenths(fen, *factor) / 10;
}

// Shows tenths with at most the precision they have, rounding down so that a text never promises
// more than the number: 85 becomes 8.5. If formatting yields nothing, the text is empty.
QString popPayTenthsText(qint64 tenths) {
  return formatDoubleValue(money::tenthsToDouble(tenths), 1, RoundingMode::Down).value_or(QString());
}

}  // namespace

ZQRPopPayViewModel::ZQRPopPayViewModel(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  // Without a usable id the book stays 0, and text that is not a number also converts to 0.
  const QVariant id = params.value(kZQRDataIdKey);
  if (id.isValid() && !id.isNull()) m_bookId = id.toLongLong();
}

ZQRPopPayViewModel::~ZQRPopPayViewModel() {
  // The observation goes first, so stopping the requests below cannot start another price load
  // through it.
  m_guestObservation.cancel();
  if (m_fetchPriceApi) m_fetchPriceApi->stop();
  if (m_iapRegisterApi) m_iapRegisterApi->stop();
}

ZQRError ZQRPopPayViewModel::freeBookError() {
  // The separate domain lets a callback tell a book that became free from a failed request, as
  // both arrive as errors.
  return ZQRError{QString::fromLatin1(kZQRPaymentErrorDomainFree), -1, QStringLiteral("该书籍已经免费了"),
                  QStringLiteral("该书籍已经免费了")};
}

QString ZQRPopPayViewModel::priceListSimpleCacheKey(qint64 bookId) {
  return ZQRPriceListCache::priceListSimpleCacheKey(bookId);
}

void ZQRPopPayViewModel::deleteAllReadPriceList() { ZQRPriceListCache::deleteAllReadPriceList(); }

// ---- commands ----

void ZQRPopPayViewModel::initialize() {
  // The commands are built here and not in the constructor because shared_from_this needs an
  // object that a shared_ptr already owns. Their handlers hold the model weakly: the model owns
  // the commands, and a strong pointer in them would keep both alive for good.
  ZQRViewModel::initialize();
  std::weak_ptr<ZQRPopPayViewModel> weak = std::static_pointer_cast<ZQRPopPayViewModel>(shared_from_this());

  // The command is completed even when there is no service to push with, so it does not stay in
  // its executing state.
  m_didClickedRechargeCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion done) {
    const auto self = weak.lock();
    if (self && self->services()) {
      self->services()->pushViewModel(ZQRViewModel::create<ZQRRechargeVM>(self->services(), QVariantMap()), true);
    }
    done({}, {});
  });
  // The selected path is read when the command runs, so the purchase follows the latest choice.
  // The finished serial request becomes the command's value.
  m_sendPayRequestCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion done) {
    const auto self = weak.lock();
    if (!self) return;
    self->sendPaymentRequestToRemoteWithIndexPath(
        self->m_selectedIndexPath.get(),
        [done](const std::optional<ZQRError>& error, const std::shared_ptr<ZQRGatewaySerialApi>& request) {
          done(ZQRCommandError(error), request ? QVariant::fromValue(request) : QVariant());
        });
  });
  // Loads with forceFetch false, so a valid cache entry answers without a request. The second
  // handler stops the running gateway call and clears the loading flag itself, without relying on
  // the call's own handlers to do so.
  m_calculatePriceCommand = ZQRCommand::initWithConsumeHandler(
      [weak](const QVariant& input, ZQRCommand::Completion done) {
        const auto self = weak.lock();
        if (!self) return;
        self->remotePriceData(input, false,
                              [done](const std::optional<ZQRError>& error,
                                     const std::shared_ptr<ZQRBookPriceCombineParser>& parser) {
                                done(ZQRCommandError(error), parser ? QVariant::fromValue(parser) : QVariant());
                              });
      },
      [weak] {
        const auto self = weak.lock();
        if (!self || !self->m_fetchPriceApi) return;
        self->m_fetchPriceApi->stop();
        self->m_calculating.set(false);
      });
  m_guestLogingCommand = ZQRCommand::initWithConsumeHandler(
      [weak](const QVariant&, ZQRCommand::Completion done) {
        const auto self = weak.lock();
        if (!self) return;
        self->guestLogingWithCallBack([done](const std::optional<ZQRError>& error, const std::shared_ptr<ZQUser>& user) {
          done(ZQRCommandError(error), user ? QVariant::fromValue(user) : QVariant());
        });
      },
      [weak] {
        const auto self = weak.lock();
        if (self && self->m_iapRegisterApi) self->m_iapRegisterApi->stop();
      });
  m_didClickedToBeVIPCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion done) {
    const auto self = weak.lock();
    if (self && self->services()) {
      // The new controller belongs to this code until a model wraps it. When no model is created,
      // it has to be deleted here.
      auto* vip = new ZQVipMemberVC();
      if (auto model = ZQRNormalViewControllerModel::initWithServices(self->services(), vip)) {
        self->services()->pushViewModel(model, true);
      } else {
        delete vip;
      }
    }
    done({}, {});
  });

  // Every end of a guest login (a success or not) loads the prices for whoever is then
  // the active user; the sheet shows its loading state meanwhile.
  m_guestObservation = m_guestLogingCommand->executing().observe(nullptr, [weak](const bool& now, const bool&) {
    const auto self = weak.lock();
    if (!self) return;
    if (now) {
      self->m_calculating.set(true);
    } else if (self->m_guestLogingCommand->result().get()) {
      self->m_calculatePriceCommand->execute(QVariant());
    }
  });
}

// ---- prices ----

std::shared_ptr<ZQRBookDetail> ZQRPopPayViewModel::workingDetail() const {
  // A held detail wins. Without one, each call asks the database again, so a caller that needs one
  // consistent object should keep the returned pointer.
  if (m_bookDetail) return m_bookDetail;
  return ZQRBookDetail::readBookDetailFromDBWithID(m_bookId);
}

qint64 ZQRPopPayViewModel::wordPriceNow() const {
  // An existing detail decides even when its wordPrice is 0. The price record is asked only when
  // there is no detail at all.
  if (const auto detail = workingDetail()) return detail->wordPrice;
  return m_bookPrice ? popPayFen(m_bookPrice->wordsPrice) : 0;
}

void ZQRPopPayViewModel::remotePriceData(const QVariant& input, bool forceFetch, PriceCallback callBackBlock) {
  Q_UNUSED(input);
  if (!isMainThread()) {
    // The sheet observes what a load changes: all of it happens on the main thread.
    std::weak_ptr<ZQRPopPayViewModel> weak = std::static_pointer_cast<ZQRPopPayViewModel>(shared_from_this());
    // The model is held weakly while the load waits for the main thread. If it is gone by then,
    // the load is dropped and the callback is not called.
    dispatchMain([weak, forceFetch, callBackBlock = std::move(callBackBlock)]() mutable {
      if (const auto self = weak.lock()) self->loadOnMain(forceFetch, std::move(callBackBlock));
    });
    return;
  }
  loadOnMain(forceFetch, std::move(callBackBlock));
}

void ZQRPopPayViewModel::loadOnMain(bool forceFetch, PriceCallback callBackBlock) {
  m_calculating.set(true);
  setError(std::nullopt);
  // A stored whole-book price selects the whole-book layout before any data arrives. Once options
  // are built, bookPriceWithDatas sets the style again from the loaded record.
  if (const auto detail = workingDetail(); detail && detail->totalPrice != 0) m_style.set(1);

  // The cached reply takes the same parser as a fresh one, so both paths build options alike. This
  // branch finishes synchronously: on the main thread the callback runs before remotePriceData
  // returns.
  if (!forceFetch && checkCacheValid()) {
    const QString text = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(cacheKey());
    auto parser = std::make_shared<ZQRBookPriceCombineParser>(m_bookId);
    const QJsonDocument cached = QJsonDocument::fromJson(text.toUtf8());
    parser->parseWithJSONObject(cached.isObject() ? QJsonValue(cached.object()) : QJsonValue());
    bookPriceWithDatas(parser->datas(), true);
    // checkFree calls the callback itself with the free-book error, so the success call is made
    // only when it returns false. That keeps it to one call per load.
    if (!checkFree(callBackBlock) && callBackBlock) callBackBlock(std::nullopt, parser);
    m_calculating.set(false);
    return;
  }

  auto chapters = ZQRChapterListApi::initWithBookId(m_bookId, 0, 0, 100000);
  auto prices = std::make_shared<ZQRBookPriceApi>(QList<qint64>{m_bookId}, std::nullopt);
  auto api = ZQRGatewayParallelApi::initWithRequests({chapters, prices});
  // The field holds one call, the one that the cancel handler and the destructor can stop. An
  // earlier load is therefore stopped before it is replaced.
  if (m_fetchPriceApi) m_fetchPriceApi->stop();
  m_fetchPriceApi = api;
  auto parser = std::make_shared<ZQRBookPriceCombineParser>(m_bookId);
  std::weak_ptr<ZQRPopPayViewModel> weak = std::static_pointer_cast<ZQRPopPayViewModel>(shared_from_this());
  api->startWithParse(
      parser,
      [weak, parser, callBackBlock](ZQRRequest& request) {
        const auto self = weak.lock();
        if (!self) return;
        // The prices must be applied before checkFree, which reads them from the detail or from
        // m_bookPrice.
        self->bookPriceWithDatas(parser->datas(), false);
        if (!self->checkFree(callBackBlock)) {
          if (callBackBlock) callBackBlock(std::nullopt, parser);
          // The whole combined reply is stored, since that is what the cached branch parses again.
          // It happens only for a book that still costs something, because checkFree has just
          // deleted the entry of a free one.
          if (const auto reply = request.responseJSONObject(); reply && reply->isObject()) {
            ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
                self->cacheKey(), QString::fromUtf8(QJsonDocument(reply->toObject()).toJson(QJsonDocument::Compact)));
          }
        }
        self->m_calculating.set(false);
      },
      [weak, callBackBlock](ZQRRequest& request) {
        const auto self = weak.lock();
        if (!self) return;
        const std::optional<ZQRError> error = request.error();
        // The callback runs while the model's own error is still empty. Observers of the error
        // hear of it afterwards, and the loading state ends last.
        if (callBackBlock) callBackBlock(error, nullptr);
        self->setError(error);
        self->m_calculating.set(false);
      });
}

bool ZQRPopPayViewModel::checkFree(const PriceCallback& callBackBlock) {
  bool free = false;
  // Both prices must be 0: a book sold only as a whole has wordPrice 0 but a totalPrice, and is
  // not free.
  if (const auto detail = workingDetail()) {
    free = detail->wordPrice == 0 && detail->totalPrice == 0;
  } else {
    // Nothing stored of the book: the price record alone says.
    free = !m_bookPrice || (popPayFen(m_bookPrice->wordsPrice) == 0 && popPayFen(m_bookPrice->allPrice) == 0);
  }
  if (!free) return false;
  const ZQRError error = freeBookError();
  setError(error);
  if (callBackBlock) callBackBlock(error, nullptr);
  // The cached price list goes too, so that the next load asks the service again.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(cacheKey());
  if (auto* d = uiDelegate()) d->popPayViewFeeTypeChanged();
  return true;
}

bool ZQRPopPayViewModel::bookPriceWithDatas(const QVariantList& datas, bool useCache) {
  if (datas.isEmpty()) return false;
  std::optional<ZQList<ZQRChapter>> chapters;
  std::shared_ptr<ZQRBookPrice> price;
  // Groups are recognized by the type of their first entry, so their order does not matter. Empty
  // groups are skipped, and a second group of the same type replaces the first.
  for (const QVariant& entry : datas) {
    const QVariantList list = entry.toList();
    if (list.isEmpty()) continue;
    if (list.first().canConvert<std::shared_ptr<ZQRChapter>>() && list.first().value<std::shared_ptr<ZQRChapter>>()) {
      ZQList<ZQRChapter> parsed;
      for (const QVariant& v : list) {
        if (auto c = v.value<std::shared_ptr<ZQRChapter>>()) parsed.append(c);
      }
      chapters = parsed;
    } else if (list.first().canConvert<std::shared_ptr<ZQRBookPrice>>()) {
      if (auto p = list.first().value<std::shared_ptr<ZQRBookPrice>>()) price = p;
    }
  }
  // The member keeps its last record when this data brings none, while the steps below use only
  // the record that came with this data.
  if (price) m_bookPrice = price;
  const std::shared_ptr<ZQRBookPrice> record = price;

  if (chapters) {
    for (const auto& chapter : *chapters) {
      // Prices are looked up by the chapter id written as text. A chapter missing from the list
      // gets 0.
      chapter->price = record ? record->resDict.value(QString::number(chapter->chapterId), 0) : 0;
    }
  }
  const auto detail = workingDetail();
  if (detail) {
    detail->totalPrice = record ? popPayFen(record->allPrice) : 0;
    detail->wordPrice = record ? popPayFen(record->wordsPrice) : 0;
  }
  // Storing has to come before calculatePrices, which reads the unpaid chapters from the database
  // and not from this list. Cached data writes nothing and relies on the rows that are already
  // stored.
  if (!useCache) {
    if (chapters && !chapters->isEmpty()) ZQRChapterStore::saveChaptersIntoDB(*chapters);
    if (detail) detail->saveBookDetailToDB();
  }

  bool built = false;
  // Chapter options come first when a book has both prices: with wordsPrice 5, allPrice 1999 and a
  // chapter list, the sheet gets style 0. The whole-book item is built only when there is no word
  // price or no chapters.
  if (record && popPayFen(record->wordsPrice) != 0 && chapters && !chapters->isEmpty()) {
    // Selected before the options are built, because calculatePrices ends by taking m_rawAmount
    // from the selected row.
    m_selectedIndexPath.set(ui::IndexPath(0, 0));
    calculatePrices();
    m_style.set(0);
    built = true;
  } else if (record && popPayFen(record->allPrice) != 0) {
    // The amount is set directly here, since this branch does not go through calculatePrices or a
    // selection.
    m_rawAmount = double(popPayFen(record->allPrice));
    auto whole = std::make_shared<ZQRPayItem>();
    whole->title = QStringLiteral("购买整本");
    whole->price = m_rawAmount;
    whole->action = ZQRPayItem::kActionBuy;
    m_dataSources.set(Sections{{whole}});
    m_style.set(1);
    built = true;
  }
  if (!useCache) {
    if (auto* d = uiDelegate()) d->popPayViewDidUpdateChapters();
  }
  return built;
}

void ZQRPopPayViewModel::calculatePrices() {
  // Counting starts at the current chapter, or at section 0 when none is set, so unpaid chapters
  // before the reading position are not offered.
  const qint64 from = m_curChapter ? m_curChapter->section : 0;
  const ZQList<ZQRChapter> unpaid = ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(m_bookId, from);
  const qsizetype n = unpaid.size();
  m_remainChapterCount = n;
  if (n > 0) {
    m_paymentStartChapter = unpaid.first();
    // True only when the current chapter itself is the first unpaid one. If it is already bought
    // or free, the list starts further on and no single-chapter option is made.
    m_buyCurChapter = m_curChapter && unpaid.first()->section == m_curChapter->section;

    QList<ZQRPayItemPtr> options;
    QList<qint64> servers;
    QList<qint64> locals;
    qint64 sum = 0;
    // Copies the lists and the sum as they stand at the moment of the call, so it must be called
    // after chapter k has been added to all three.
    const auto option = [&](const QString& title) {
      auto item = std::make_shared<ZQRPayItem>();
      item->title = title;
      item->price = double(sum);
      item->setSections(servers);
      item->setModelSections(locals);
      options.append(item);
    };
    for (qsizetype k = 1; k <= n; ++k) {
      const auto& chapter = unpaid.at(k - 1);
      servers.append(chapter->serverSection);
      locals.append(chapter->section);
      // Each price was checked when it was parsed; the sum stays far inside 64 bits.
      sum += chapter->price;
      // With 35 unpaid chapters and the current one among them, the options are this chapter, 10
      // and the remaining 35. If the current one is not for sale, they are 10, 20 and the
      // remaining 35.
      if (k == 1 && m_buyCurChapter) option(QStringLiteral("购买本章"));
      else if (k == 10) option(QStringLiteral("后10章"));
      else if (k == 20 && !m_buyCurChapter) option(QStringLiteral("后20章"));
      else if (k == 50) option(QStringLiteral("后50章"));
    }
    if (n < 50) {
      option(QStringLiteral("剩余%1章").arg(n));
    } else {
      // The custom option starts with price 0 and without the buy action.
      // changeCustomItmTextWithCount supplies both once a count is chosen.
      option(QStringLiteral("自定义"));
      options.last()->action = ZQRPayItem::kActionCustom;
      options.last()->price = 0;
    }
    // Drops one of two final options that cover equally many chapters. With 20 unpaid and the
    // current one not for sale, the 20 option goes and the remaining 20 stays. With only the
    // current chapter unpaid, the remainder goes instead, so the sheet still says that it buys
    // this chapter.
    if (options.size() >= 2) {
      const auto& last = options.last();
      const auto& before = options.at(options.size() - 2);
      if (last->sections().size() == before->sections().size()) {
        if (options.size() == 2 && before->sections().size() == 1) options.removeLast();
        else options.removeAt(options.size() - 2);
      }
    }
    // Published only after the duplicate is removed, so observers see the finished list.
    m_dataSources.set(Sections{options});
  }
  const ui::IndexPath selected = m_selectedIndexPath.get();
  const auto section = firstSection();
  // A rebuild may leave fewer rows than before, so the selected row is checked against the new
  // list before its price is taken.
  if (wordPriceNow() != 0 && selected.section == 0 && selected.row >= 0 && selected.row < section.size()) {
    m_rawAmount = section.at(selected.row)->price;
  }
}

QList<ZQRPayItemPtr> ZQRPopPayViewModel::firstSection() const {
  // The list is a copy but its items are shared pointers, so a change to an item is seen in
  // m_dataSources as well.
  const Sections& sections = m_dataSources.get();
  return sections.isEmpty() ? QList<ZQRPayItemPtr>() : sections.first();
}

void ZQRPopPayViewModel::upadtePlayItemPrice(ZQRPayItem& item, qint64 count) {
  const qint64 from = m_curChapter ? m_curChapter->section : 0;
  const ZQList<ZQRChapter> unpaid = ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(m_bookId, from);
  qint64 sum = 0;
  // A count beyond the unpaid chapters sums what there is, and 0 or less gives 0. With prices 5, 6
  // and 7, a count of 2 gives 11 and a count of 9 gives 18.
  for (qsizetype i = 0; i < unpaid.size() && i < count; ++i) sum += unpaid.at(i)->price;
  item.price = double(sum);
}

void ZQRPopPayViewModel::changeCustomItmTextWithCount(qint64 count) {
  const auto section = firstSection();
  // Searches from the end because calculatePrices appends the custom option last. Without such an
  // option nothing changes.
  for (qsizetype row = section.size() - 1; row >= 0; --row) {
    const auto& item = section.at(row);
    if (!item->isCustom()) continue;
    item->title = QStringLiteral("后%1章").arg(count);
    // Adds the buy bit and keeps the bits already set, so the item does not lose its custom
    // action.
    item->action |= ZQRPayItem::kActionBuy;
    item->payCount = count;
    upadtePlayItemPrice(*item, count);
    // Selecting comes last because it copies the item's price into m_rawAmount. It is also the
    // only signal to observers, as the item was edited in place and m_dataSources was not set.
    setSelectedIndexPath(ui::IndexPath(0, int(row)));
    return;
  }
}

void ZQRPopPayViewModel::setSelectedIndexPath(const ui::IndexPath& indexPath) {
  const Sections& sections = m_dataSources.get();
  if (indexPath.section >= 0 && indexPath.section < sections.size()) {
    const auto& rows = sections.at(indexPath.section);
    // The amount is updated before the selection is announced, so an observer that asks for the
    // price gets the new one. A path outside the options leaves the amount alone but is still
    // stored.
    if (indexPath.row >= 0 && indexPath.row < rows.size()) m_rawAmount = rows.at(indexPath.row)->price;
  }
  // Every choice is heard, the same row again included (the custom count re-selects it).
  m_selectedIndexPath.setSilently(ui::IndexPath());
  m_selectedIndexPath.set(indexPath);
}

std::optional<ZQRDiscountPlan> ZQRPopPayViewModel::discountPlanOfCurrentUser() const {
  if (!m_bookPrice) return std::nullopt;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // No active user counts as a non-member. A member without a usable plan of type 11 gets none at
  // all, not the plan of type 0.
  const qint64 type = user && user->isVipMember() ? 11 : 0;
  const auto plan = m_bookPrice->discountPlanWithType(type);
  if (!plan || !plan->isUsable()) return std::nullopt;
  return plan;
}

std::optional<ZQRDiscountPlan> ZQRPopPayViewModel::vipDiscountPlan() const {
  if (!m_bookPrice) return std::nullopt;
  // Ignores who is logged in, so the member price can also be shown to someone who is not a
  // member.
  const auto plan = m_bookPrice->discountPlanWithType(11);
  if (!plan || !plan->isUsable()) return std::nullopt;
  return plan;
}

bool ZQRPopPayViewModel::haveDiscountPlan() const {
  if (!m_bookPrice) return false;
  for (const ZQRDiscountPlan& plan : m_bookPrice->discountPlans) {
    if (plan.isUsable()) return true;
  }
  return false;
}

qint64 ZQRPopPayViewModel::amount() const {
  // The price is cut to whole fen before the discount and again after it: 1234 fen at 0.8 is
  // 987.2, so 987. The purchase computes its total in the same order, and the two have to stay
  // alike.
  const qint64 raw = popPayFen(m_rawAmount);
  const auto plan = discountPlanOfCurrentUser();
  return plan ? popPayDiscounted(raw, *plan) : raw;
}

QString ZQRPopPayViewModel::discountText() const {
  // Also covers a missing price record, which the loop further down dereferences without a check
  // of its own.
  if (!haveDiscountPlan()) return QString();
  const auto user = ZQUserManager::shareUserManager().activeUser();
  const auto plan = discountPlanOfCurrentUser();
  if (user && user->isVipMember() && plan && plan->planType == 11) {
    // The original price is shown in coins. At 10 coins per yuan, 1234 fen are 1234 tenths of a
    // coin, shown as 123.4. The discount is ten times the factor, so 0.85 reads as 8.5.
    const qint64 coinTenths = money::coinTenthsFromFen(popPayFen(m_rawAmount), popPayRatio());
    return QStringLiteral("原价%1墨鲸币，VIP会员%2折购买")
        .arg(popPayTenthsText(coinTenths), popPayTenthsText(money::applyFactorTenths(10, *plan->factor())));
  }
  // Other users see the first usable plan in list order, whatever its type.
  for (const ZQRDiscountPlan& first : m_bookPrice->discountPlans) {
    if (!first.isUsable()) continue;
    return QStringLiteral("成为VIP会员，%1折购买阅读书籍").arg(popPayTenthsText(money::applyFactorTenths(10, *first.factor())));
  }
  return QString();
}

double ZQRPopPayViewModel::balanceCoin() const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->coin : 0;
}

double ZQRPopPayViewModel::balanceTicketRMB() const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->ticketConvertToRMB() : 0;
}

double ZQRPopPayViewModel::balanceTicketCoint() const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->ticketConvertToCoin() : 0;
}

bool ZQRPopPayViewModel::isBalanceEnough() const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // Coins become whole tenths, and a negative or non-finite balance counts as 0. The cap keeps the
  // value times ten inside 64 bits.
  const qint64 coinTenths = user && std::isfinite(user->coin) ? qint64(std::llround(std::clamp(user->coin, 0.0, 1e15) * 10)) : 0;
  const qint64 tickets = user ? qint64(std::min<quint64>(user->ticketBalance, quint64(1) << 53)) : 0;
  const money::Fraction ratio = popPayRatio();
  // coins × 100 ≥ (amount − tickets) × ratio, with the coins in tenths and the ratio a fraction.
  const __int128 have = __int128(coinTenths) * 100 * ratio.den;
  const __int128 need = __int128(amount() - tickets) * ratio.num * 10;
  return have >= need;
}

bool ZQRPopPayViewModel::isBuyCurrentChapter() const {
  const auto section = firstSection();
  if (section.isEmpty()) return false;
  const ui::IndexPath selected = m_selectedIndexPath.get();
  if (selected.row < 0 || selected.row >= section.size()) return false;
  // Judged by the option holding exactly one chapter; m_buyCurChapter is not consulted.
  return section.at(selected.row)->sections().size() == 1;
}

QString ZQRPopPayViewModel::chapterTitlePaymentStart() const {
  return m_paymentStartChapter ? m_paymentStartChapter->title : QString();
}

// ---- purchase ----

void ZQRPopPayViewModel::sendPaymentRequestToRemoteWithIndexPath(const ui::IndexPath& indexPath,
                                                                 PaymentCallback callBackBlock) {
  const auto detail = workingDetail();
  // A whole-book price on the detail decides the order type, and indexPath is then not looked at.
  const bool whole = detail && detail->totalPrice != 0;
  qint64 type = kZQROrderTypeWholeBook;
  qint64 num = 1;
  QList<qint64> items{m_bookId};
  qint64 total = whole ? detail->totalPrice : 0;
  if (!whole) {
    const Sections& sections = m_dataSources.get();
    if (indexPath.section < 0 || indexPath.section >= sections.size() || indexPath.row < 0 ||
        indexPath.row >= sections.at(indexPath.section).size()) {
      // Nothing to buy: the options are gone or the choice is not one of them.
      if (callBackBlock) callBackBlock(ZQRApiError::errorArgumentWrong(), nullptr);
      return;
    }
    const auto& option = sections.at(indexPath.section).at(indexPath.row);
    type = kZQROrderTypeChapters;
    // These are the server's section numbers, not the local ones. The same list goes into the
    // order and later marks the chapters as bought.
    items = option->sections();
    num = items.size();
    total = popPayFen(option->price);
  }
  const auto plan = discountPlanOfCurrentUser();
  if (plan) total = popPayDiscounted(total, *plan);

  const auto user = ZQUserManager::shareUserManager().activeUser();
  // Created once and given to both requests, so that the payment refers to the order sent just
  // before it.
  const QString clientOrderNo =
      ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(ZQUserManager::shareUserManager().activeUserId());
  auto order = std::make_shared<ZQRPaymentOrderApi>(clientOrderNo, m_bookId, type, 3,
                                                    ZQRPaymentOrderApi::serialItems(items, 3), num, total);
  if (plan) order->dicountsIds = {plan->planId};
  const qint64 tickets = user ? qint64(std::min<quint64>(user->ticketBalance, quint64(1) << 53)) : 0;
  // Tickets are used up first and coins pay the rest, never less than 0. A total of 987 with 300
  // in tickets leaves 687; with 2000 in tickets it leaves 0.
  const qint64 coin = std::max<qint64>(0, total - tickets);
  auto pay = std::make_shared<ZQRPaymentCoinPayApi>(QString(), clientOrderNo, coin);
  auto api = ZQRGatewaySerialApi::initWithRequests({order, pay}, 1);
  auto parser = std::make_shared<ZQRPaymentSerialParser>();
  std::weak_ptr<ZQRPopPayViewModel> weak = std::static_pointer_cast<ZQRPopPayViewModel>(shared_from_this());
  // Held by the failure handler, this keeps the model alive for as long as the request keeps its
  // handlers, so the result is still processed after the sheet has let go of the model.
  auto strong = std::static_pointer_cast<ZQRPopPayViewModel>(shared_from_this());
  api->startWithParse(
      parser,
      [weak, type, items, num, parser, callBackBlock, api](ZQRRequest&) {
        // Local state is updated before the callback, so a caller that reads the chapters there
        // already finds them bought.
        if (const auto self = weak.lock()) self->purchaseSucceeded(type, items, num, *parser);
        if (callBackBlock) callBackBlock(std::nullopt, api);
      },
      [strong, callBackBlock](ZQRRequest& request) {
        if (callBackBlock) callBackBlock(request.error(), nullptr);
        // A failed purchase drops the cached price list, so the next load fetches current prices
        // and does not offer the same ones from the cache.
        ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(strong->cacheKey());
      });
}

void ZQRPopPayViewModel::purchaseSucceeded(qint64 type, const QList<qint64>& items, qint64 num,
                                           const ZQRPaymentSerialParser& parser) {
  if (type == kZQROrderTypeChapters) {
    ZQRChapterStore::updateChapterBuyState(1, m_bookId, items);
  } else {
    // Both the stored detail and the held one are marked, since the held object is a separate copy
    // in memory that workingDetail prefers.
    ZQRChapterStore::updateAllChapterBuyState(1, m_bookId);
    ZQRBookDetail::upadteBookdetailBuyState(m_bookId, 1);
    if (m_bookDetail) m_bookDetail->buyState = 1;
  }

  // The balances are the service's; one it did not report is fetched again.
  auto& manager = ZQUserManager::shareUserManager();
  const ZQRReportedBalances& balances = parser.balances();
  if (const auto user = manager.activeUser()) {
    // Only the balances the service reported are set; the others stay unset in the change. The
    // ticket value is bounded before its conversion, because a double outside the integer's range
    // has no defined result.
    ZQBalanceChange change;
    if (balances.hasBalance) change.coin = balances.balance;
    if (balances.hasTicket) change.tickets = qint64(std::clamp(balances.ticket, 0.0, 9.0e15));
    manager.updateUserBalance(change);
    if (!balances.hasBalance || !balances.hasTicket) {
      const qint64 userId = user->userId;
      auto refresh = std::make_shared<ZQUserInfoApi>(QVariantMap{{QStringLiteral("userId"), userId}});
      // The handlers capture the user id and not the model, so the refresh can finish after the
      // sheet has closed.
      refresh->startWithProcessedCompletionBlockWithSuccess(
          [userId, refresh](ZQRequest& request) {
            const auto reply = request.responseJSONObject();
            const auto fresh = reply ? ZQUser::getUserWithDatasource(*reply) : nullptr;
            auto& users = ZQUserManager::shareUserManager();
            const auto active = users.activeUser();
            // The active user may have changed while the request ran. A reply is applied only if
            // it belongs to the user who paid and who is still active, otherwise one account would
            // get another's balance.
            if (!fresh || !active || active->userId != userId || fresh->userId != userId) return;
            const qint64 tickets = qint64(std::min<quint64>(fresh->ticketBalance, quint64(1) << 53));
            users.updateUserBalance(ZQBalanceChange().withCoin(fresh->coin).withTickets(tickets));
            NotificationCenter::defaultCenter().post(QString::fromLatin1(kUserInfoChangeNotice));
          },
          [refresh](ZQRequest&) {});
    }
  }

  // The bookshelf is updated only when a detail was set on the model. A whole-book purchase raises
  // the count by 1, a chapter purchase by the number of chapters.
  if (m_bookDetail) {
    ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithIncreaseCount(m_bookId, num);
    ZQRBookShelfStoreHelper::updateBookBoughtStateLocalForId(m_bookId);
  }
  // Told last, so the reading screen finds the new buy states when it reads the chapters again.
  if (auto* d = uiDelegate()) d->popPayViewDidUpdateChapters();
}

// ---- guest login ----

void ZQRPopPayViewModel::guestLogingWithCallBack(GuestCallback callBackBlock) {
  // The request computes the password (the device identifier's MD5) when it is sent.
  auto api = std::make_shared<ZQForIAPRegisterApi>();
  // Only one registration is kept at a time; an earlier one is stopped before the field lets go of
  // it.
  if (m_iapRegisterApi) m_iapRegisterApi->stop();
  m_iapRegisterApi = api;
  api->startWithProcessedCompletionBlockWithSuccess(
      [callBackBlock, api](ZQRequest& request) {
        const auto reply = request.responseJSONObject();
        auto user = reply ? ZQUser::getUserWithDatasource(*reply) : nullptr;
        if (user) {
          // The user is switched before the notice is posted, so a listener that asks for the
          // active user gets the new one. The price load that follows the command depends on this
          // too, for the discount type.
          ZQUserManager::shareUserManager().setActiveUser(user);
          ZQUserManager::shareUserManager().setActiveUserChange(true);
        }
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
        if (callBackBlock) callBackBlock(std::nullopt, user);
      },
      [callBackBlock, api](ZQRequest& request) {
        // Starts as an unknown error and is replaced when the request carries its own, so the
        // callback gets an error on every failure.
        ZQRError error = ZQRApiError::errorUnknown();
        if (request.error()) error = ZQRApiError::errorWithZQError(*request.error());
        if (callBackBlock) callBackBlock(error, nullptr);
      });
}

}  // namespace zq
