// The reader view-model base: the two-step construction, the opening parameters, the
// remote command's cache bypass, the cache check on the virtual clock and the reports
// of fetches.
#include <gtest/gtest.h>

#include "ReaderScreenSupport.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Clock.h"

namespace zq::test::reader_screen {
namespace {

// Checks what a view model built through ZQRViewModel::create promises its subclasses and callers.
// One helper subclass records what its initialize hook can see, and a delegate counts the fetch
// reports it receives. The tests build their models over null services and read the result
// straight after the call, with no window involved. The cache test alone also depends on outside
// state: an entry in the shared store and a virtual clock that is moved by hand.
class OrderedVM : public ZQRViewModel {
 public:
  static constexpr const char* kClassName = "OrderedVM";
  OrderedVM(Token token, ZQRViewModelServiceProtocol* services, QString kind)
      : ZQRViewModel(token, services), m_kind(std::move(kind)) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  QStringList seen;

 protected:
  // Reads a member that this class's own constructor sets. A virtual call made from the base
  // constructor would not reach this override, so the recorded text shows that the hook runs after
  // construction is complete.
  void initialize() override {
    ZQRViewModel::initialize();
    seen << QStringLiteral("initialize sees %1").arg(m_kind);
  }

 private:
  QString m_kind;
};

class CountingDelegate : public ZQRViewModelDelegate {
 public:
  int successes = 0, failures = 0;
  void didFetchDataSuccess() override { ++successes; }
  void didFetchDataFailure() override { ++failures; }
};

TEST(ReaderViewModelTest, InitializeRunsOnceAfterTheOutermostConstructorWithCommands) {
  auto model = ZQRViewModel::create<OrderedVM>(nullptr, QStringLiteral("书单"));
  // Comparing the whole list proves two things: a second run would add an entry, and a run that
  // came too early would lack the kind.
  EXPECT_EQ(model->seen, QStringList{"initialize sees 书单"});
  ASSERT_TRUE(model->requestRemoteDataCommand());
  ASSERT_TRUE(model->requestLocalDataCommand());
  EXPECT_EQ(model->cacheKey(), "OrderedVM");
  EXPECT_EQ(model->cacheTime(), 86400);

  // Defaults of the flags.
  EXPECT_TRUE(model->shouldFetchLocalDataOnViewDidLoad());
  EXPECT_FALSE(model->shouldRequestRemoteDataOnViewDidLoad());
  EXPECT_TRUE(model->shouldRequestRemoteDataOnFirstViewWillAppear());
  EXPECT_TRUE(model->shouldCustomLeftBarButtonItem());
  EXPECT_TRUE(model->shouldHideBottomBarWhenPush());
  EXPECT_TRUE(model->shouldEnableLoadingView());
  EXPECT_TRUE(model->shouldEnableErrorView());
  EXPECT_FALSE(model->isDataEmpty());

  // The commands hold the view model weakly: a run after it is gone finds nobody.
  const auto command = model->requestRemoteDataCommand();
  // The local command outlives the model. If it captured the model strongly, the model would
  // survive the reset and the weak pointer would not expire.
  std::weak_ptr<OrderedVM> weak = model;
  model.reset();
  EXPECT_TRUE(weak.expired());
  command->execute(0);
  EXPECT_TRUE(command->isExecuting());  // nobody completes it
}

TEST(ReaderViewModelTest, TitleFromTheParameters) {
  EXPECT_EQ(ZQRViewModel::create<ZQRViewModel>(nullptr)->titleText(), QString());
  EXPECT_EQ(ZQRViewModel::create<ZQRViewModel>(nullptr, QVariantMap{{kZQRViewModelTitleKey, "新书"}})->titleText(), "新书");
  // A null under the title key stays in the parameters, hence the size of 1, but reads as a null
  // string.
  const auto marker = ZQRViewModel::create<ZQRViewModel>(nullptr, QVariantMap{{kZQRViewModelTitleKey, QVariant::fromValue(nullptr)}});
  EXPECT_TRUE(marker->titleText().isNull());
  EXPECT_EQ(marker->params().size(), 1);
}

TEST(ReaderViewModelTest, ForceGetRemoteDataComesFromADictionaryInputOnly) {
  const auto model = ZQRViewModel::create<ZQRViewModel>(nullptr);
  model->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, true}});
  EXPECT_TRUE(model->forceGetRemoteData());
  // The flag keeps its last value until a dictionary holding the key replaces it, so the order of
  // these four runs matters.
  model->requestRemoteDataCommand()->execute(0);  // not a dictionary: as it was
  EXPECT_TRUE(model->forceGetRemoteData());
  model->requestRemoteDataCommand()->execute(QVariantMap{{"other", 1}});
  EXPECT_TRUE(model->forceGetRemoteData());
  model->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, false}});
  EXPECT_FALSE(model->forceGetRemoteData());
}

TEST(ReaderViewModelTest, TheCacheIsValidForADayOnTheClock) {
  ScopedVirtualClock clock;
  const auto model = ZQRViewModel::create<OrderedVM>(nullptr, QString());
  EXPECT_FALSE(model->checkCacheValid());  // no entry
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(model->cacheKey(), QStringLiteral("{}"));
  // The clock moves in milliseconds and cacheTime is in seconds: 86400 * 1000 lands exactly on the
  // limit, which still counts as valid. One more second expires the entry.
  clock->advance(86400 * 1000);
  EXPECT_TRUE(model->checkCacheValid());
  clock->advance(1000);
  EXPECT_FALSE(model->checkCacheValid());
}

TEST(ReaderViewModelTest, FetchReportsReachTheDelegate) {
  const auto model = ZQRViewModel::create<ZQRViewModel>(nullptr);
  model->fetchDataFailure();  // no delegate: nothing
  model->fetchDataSuccess();
  EXPECT_EQ(model->fetchRemoteDataCount(), 1);
  CountingDelegate delegate;
  {
    QObject owner;
    // The registration lasts as long as owner does. The delegate is declared outside the block so
    // that its counts can still be read afterwards.
    model->setDelegate(&delegate, &owner);
    model->fetchDataSuccess();
    model->fetchDataFailure();
  }
  model->fetchDataSuccess();  // the owner went: not told
  EXPECT_EQ(delegate.successes, 1);
  EXPECT_EQ(delegate.failures, 1);
  // Successes alone are counted, with or without a delegate: three successes and two failures give
  // 3.
  EXPECT_EQ(model->fetchRemoteDataCount(), 3);
}

}  // namespace
}  // namespace zq::test::reader_screen
