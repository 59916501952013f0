// The cache-then-request load of the view-model base: the stored copy answered first (at
// once, or only when fresh), the reply replacing it, the stale-cache fallback of a failed
// request and a stored entry the model cannot use. The model keeps a list of names in the
// JSON cache; its request waits until the test answers it.
#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQError.h"
#include "data/Cache.h"
#include "data/ZQSimpleDBCache.h"
#include "screen/ui/ZQBaseVCModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zq::test::cached_load_test {
namespace {

// A model whose request is answered by hand. A load goes through the base's loadWithCache(), which
// may call send(); that parks the two blocks, and reply() or fail() later runs one of them. A test
// can thus look at the state between the request and its answer.
class NamesModel : public ZQBaseVCModel, public ObjectCache {
 public:
  using ZQBaseVCModel::answering;
  using ZQBaseVCModel::CachedAnswer;
  using ZQBaseVCModel::failingWith;

  // The key is the same for each instance, which lets one model read what another stored; store()
  // and the second model of the first test depend on it.
  QString cacheKey() const override { return QStringLiteral("CachedLoadTest_names"); }

  // Copied into the request when load() is called, so it must be set beforehand. When false, a
  // stale copy still fills names but the success block is not run for it.
  bool answerStaleCopy = true;
  bool fallsBack = false;  // a failed request answers with the stored copy
  // Unlike answerStaleCopy this is read through a lambda, at the moment the base asks whether it
  // may answer.
  bool active = true;

  QStringList names;
  int requests = 0;
  // Room for one request: a second one sent before the first is answered would overwrite its
  // blocks, and the first would never be answered.
  Success pendingSuccess;
  Failure pendingFailure;

  CachedAnswer load(Success success, Failure failure, bool ignoreCache = false) {
    return loadWithCache({.readCache = [this] { return readNames(); },
                          .cacheIsValid = [this] { return checkCacheValid(); },
                          .request = [this](Success s, Failure f) { send(std::move(s), std::move(f)); },
                          .answerStaleCopy = answerStaleCopy,
                          .answersNow = [this] { return active; }},
                         std::move(success), std::move(failure), ignoreCache);
  }

  // A load that reads only a fresh copy; its request is counted and never answered.
  CachedAnswer loadFreshOnly(Success success) {
    // Validity is tested first, and the && stops there for a stale or missing entry, so such a
    // copy never reaches names. No failure block is needed because nothing ever answers this
    // request.
    return loadWithCache(freshCopyOr([this] { return checkCacheValid() && readNames(); }, [this] { ++requests; }),
                         std::move(success), nullptr);
  }

  // The server's answer to the pending request: the names, stored as the reply.
  void reply(const QStringList& replied) {
    const QJsonObject json{{QStringLiteral("names"), QJsonArray::fromStringList(replied)}};
    // The cache and names are both updated before the success block runs, because the block reads
    // names straight away and may start another load that looks in the cache.
    cacheDataWithJsonObject(json);
    names = replied;
    // The model travels as a plain QObject pointer, the type that the success block in Calls takes
    // out of the variant again.
    take(pendingSuccess)(QVariant::fromValue(static_cast<QObject*>(this)));
  }
  void fail() { take(pendingFailure)(ZQError::defaultNetworkError()); }

 private:
  // Empties the member before the block is run. A block that starts a new load can then park a
  // fresh pair without having it wiped afterwards. A moved-from object is not guaranteed to be
  // empty, hence the explicit null.
  template <class Block>
  static Block take(Block& block) {
    Block taken = std::move(block);
    block = nullptr;
    return taken;
  }
  // Returns whether a usable list was stored, and leaves names untouched when it was not.
  bool readNames() {
    const auto stored = getObjectFromCache();
    // A missing entry gives an undefined value, and so does one that is no object, such as [7];
    // {"names":3} gives a number. None of them is an array, so the next line turns them all down.
    const QJsonValue list = stored ? stored->toObject().value(QLatin1String("names")) : QJsonValue();
    if (!list.isArray()) return false;
    // Cleared after the checks, so that a failed read keeps the old names, and before the loop, so
    // that a second read does not append to the first.
    names.clear();
    for (const QJsonValue& name : list.toArray()) names.append(name.toString());
    return true;
  }
  void send(Success success, Failure failure) {
    ++requests;
    // The success block is handed over as a copy, not moved, since both paths need it: the
    // fallback answers through it and reply() calls it directly. Wrapping has to come before the
    // moves below, which empty it.
    if (fallsBack) failure = fallingBackToCache([this] { return readNames(); }, success, std::move(failure));
    pendingSuccess = std::move(success);
    pendingFailure = std::move(failure);
  }
};

// What the blocks received: the names shown at each success, in order, and the failures.
struct Calls {
  QList<QStringList> shown{};
  int failures = 0;
  NamesModel* model = nullptr;
  ZQBaseVCModel::Success success() {
    // The block keeps a pointer to this object, so a Calls must stay alive and in place until the
    // last answer has arrived, and its model must be set before then.
    return [this](const QVariant& data) {
      EXPECT_EQ(data.value<QObject*>(), model);
      shown.append(model->names);
    };
  }
  ZQBaseVCModel::Failure failure() {
    return [this](const std::shared_ptr<const ZQError>& error) {
      EXPECT_TRUE(error);
      ++failures;
    };
  }
};

// Writes through a short-lived model, which works because the key is shared. Expiring the entry
// leaves its text readable, and that is what makes a copy stale instead of missing.
void store(const QStringList& names, bool fresh) {
  NamesModel writer;
  writer.cacheDataWithJsonObject(QJsonObject{{QStringLiteral("names"), QJsonArray::fromStringList(names)}});
  if (!fresh) ZQSimpleDBCache::shareSimpleDBCache().markCacheExpiredWithKey(writer.cacheKey());
}

TEST(CachedLoad, NothingStoredWaitsForTheReplyAndStoresIt) {
  NamesModel model;
  Calls calls{.model = &model};
  EXPECT_EQ(model.load(calls.success(), calls.failure()), NamesModel::CachedAnswer::None);
  EXPECT_EQ(model.requests, 1);
  EXPECT_TRUE(calls.shown.isEmpty());
  model.reply({"a", "b"});
  EXPECT_EQ(calls.shown, (QList<QStringList>{{"a", "b"}}));

  // The next model answers from that copy alone.
  NamesModel next;
  Calls again{.model = &next};
  // Fresh means the load is complete: the block has already run and no request follows, so there
  // is nothing to reply to here.
  EXPECT_EQ(next.load(again.success(), again.failure()), NamesModel::CachedAnswer::Fresh);
  EXPECT_EQ(next.requests, 0);
  EXPECT_EQ(again.shown, (QList<QStringList>{{"a", "b"}}));
}

TEST(CachedLoad, StaleCopyFirstThenTheReplyReplacesIt) {
  store({"old"}, false);
  NamesModel model;
  Calls calls{.model = &model};
  // Stale tells the caller that success has run once and will run again when the reply comes.
  EXPECT_EQ(model.load(calls.success(), calls.failure()), NamesModel::CachedAnswer::Stale);
  EXPECT_EQ(calls.shown, (QList<QStringList>{{"old"}}));
  ASSERT_EQ(model.requests, 1);
  model.reply({"new"});
  EXPECT_EQ(calls.shown, (QList<QStringList>{{"old"}, {"new"}}));
  EXPECT_EQ(calls.failures, 0);
}

TEST(CachedLoad, HiddenStaleCopyIsAppliedButTheReplyAnswers) {
  store({"old"}, false);
  NamesModel model;
  model.answerStaleCopy = false;
  Calls calls{.model = &model};
  // None although a copy was found and read into names: a copy that is kept from the success block
  // does not count as an answer.
  EXPECT_EQ(model.load(calls.success(), calls.failure()), NamesModel::CachedAnswer::None);
  EXPECT_TRUE(calls.shown.isEmpty());
  EXPECT_EQ(model.names, QStringList{"old"});
  model.reply({"new"});
  EXPECT_EQ(calls.shown, (QList<QStringList>{{"new"}}));
}

TEST(CachedLoad, IgnoringTheCacheRequestsEvenWhenFresh) {
  store({"kept"}, true);
  NamesModel model;
  Calls calls{.model = &model};
  EXPECT_EQ(model.load(calls.success(), calls.failure(), true), NamesModel::CachedAnswer::None);
  EXPECT_EQ(model.requests, 1);
  // Ignoring the cache skips the read as well as the answer, so the stored names don't even appear
  // in the model.
  EXPECT_TRUE(model.names.isEmpty());
}

// A failed request, with and without the fallback, by what is stored and how it loaded.
TEST(CachedLoad, FailedRequestFallsBackOnlyWhereAskedTo) {
  struct Case {
    const char* name;
    bool fallsBack;
    bool stored;
    bool answerStaleCopy;
    bool ignoreCache;
    QList<QStringList> shown;  // every success, in order
    int failures;
  };
  // In "shown copy answered again" the load answers with "old", then the failure reads the cache
  // once more and answers "old" a second time, so two successes and no error. With the load
  // ignoring the cache the first of these drops out and one remains.
  const QList<Case> cases = {
      {"no fallback, stale copy shown, then the error", false, true, true, false, {{"old"}}, 1},
      {"no fallback, hidden copy: only the error", false, true, false, false, {}, 1},
      {"hidden copy stands in", true, true, false, false, {{"old"}}, 0},
      {"shown copy answered again", true, true, true, false, {{"old"}, {"old"}}, 0},
      {"copy read at the failure though the load ignored it", true, true, true, true, {{"old"}}, 0},
      {"nothing stored", true, false, true, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one key, so the copy stored by the previous case would otherwise turn up in
    // "nothing stored".
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    if (c.stored) store({"old"}, false);
    NamesModel model;
    model.fallsBack = c.fallsBack;
    model.answerStaleCopy = c.answerStaleCopy;
    Calls calls{.model = &model};
    model.load(calls.success(), calls.failure(), c.ignoreCache);
    ASSERT_EQ(model.requests, 1);
    model.fail();
    EXPECT_EQ(calls.shown, c.shown);
    EXPECT_EQ(calls.failures, c.failures);
  }
}

TEST(CachedLoad, UnusableEntryCountsAsNothingStored) {
  for (const QString& text : {QStringLiteral("{not json"), QStringLiteral("{\"names\":3}"), QStringLiteral("[7]")}) {
    SCOPED_TRACE(text.toStdString());
    NamesModel model;
    // Stored as raw text past the model's own JSON writer, which could not produce the first of
    // these entries.
    ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(model.cacheKey(), text);
    // With the fallback on, the entry is tried twice, at the load and again at the failure. It
    // must be turned down both times, which leaves no success and one error.
    model.fallsBack = true;
    Calls calls{.model = &model};
    EXPECT_EQ(model.load(calls.success(), calls.failure()), NamesModel::CachedAnswer::None);
    EXPECT_EQ(model.requests, 1);
    model.fail();
    EXPECT_TRUE(calls.shown.isEmpty());
    EXPECT_EQ(calls.failures, 1);
  }
}

TEST(CachedLoad, FreshOnlyLoadRequestsUnlessTheCopyIsFresh) {
  struct Case {
    const char* name;
    bool stored;
    bool fresh;
    NamesModel::CachedAnswer answer;
    QList<QStringList> shown;
    int requests;
  };
  // The request count is the complement of the answer: a fresh copy makes it 0, and anything else
  // makes it 1 with nothing shown, as this load never answers from a stale copy.
  const QList<Case> cases = {
      {"fresh copy stands alone", true, true, NamesModel::CachedAnswer::Fresh, {{"kept"}}, 0},
      {"stale copy is not read", true, false, NamesModel::CachedAnswer::None, {}, 1},
      {"nothing stored", false, false, NamesModel::CachedAnswer::None, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    if (c.stored) store({"kept"}, c.fresh);
    NamesModel model;
    Calls calls{.model = &model};
    EXPECT_EQ(model.loadFreshOnly(calls.success()), c.answer);
    EXPECT_EQ(calls.shown, c.shown);
    EXPECT_EQ(model.requests, c.requests);
  }
}

// A model's own blocks, which take the model as its type, through the adapters.
TEST(CachedLoad, ModelsOwnBlocksGetTheModel) {
  store({"old"}, false);
  NamesModel model;
  QList<QStringList> shown;
  QList<NamesModel*> failedWith;
  const auto load = [&] {
    // The success adapter needs no instance because the model arrives inside the answer. A failure
    // brings just the error, so its adapter is called on the model that is to be passed along.
    model.load(NamesModel::answering<NamesModel>([&](NamesModel* m) { shown.append(m->names); }),
               model.failingWith<NamesModel>([&](const std::shared_ptr<const ZQError>& error, NamesModel* m) {
                 EXPECT_TRUE(error);
                 failedWith.append(m);
               }));
  };
  load();
  model.reply({"new"});
  EXPECT_EQ(shown, (QList<QStringList>{{"old"}, {"new"}}));

  // The reply above stored a fresh copy. Left fresh, it would answer the second load without a
  // request, and fail() would have no parked block to run.
  ZQSimpleDBCache::shareSimpleDBCache().markCacheExpiredWithKey(model.cacheKey());
  load();
  model.fail();
  EXPECT_EQ(failedWith, QList<NamesModel*>{&model});

  // Missing blocks stay missing, so the model's own checks still see none.
  EXPECT_FALSE(NamesModel::answering<NamesModel>(nullptr));
  EXPECT_FALSE(model.failingWith<NamesModel>(nullptr));
}

TEST(CachedLoad, PageOffScreenTakesTheCopySilently) {
  store({"old"}, true);
  NamesModel model;
  model.active = false;
  Calls calls{.model = &model};
  // The result reports the state of the copy, not that the block ran: Fresh is returned and names
  // are filled, yet success is withheld while the page is inactive.
  EXPECT_EQ(model.load(calls.success(), calls.failure()), NamesModel::CachedAnswer::Fresh);
  EXPECT_TRUE(calls.shown.isEmpty());
  EXPECT_EQ(model.names, QStringList{"old"});
}

}  // namespace
}  // namespace zq::test::cached_load_test
