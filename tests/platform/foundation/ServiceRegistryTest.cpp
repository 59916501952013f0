// The service registry: one slot per interface type, replaced and emptied by install,
// and safe to use from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"

namespace {

struct Greeter {
  virtual ~Greeter() = default;
  virtual int id() const = 0;
};
struct First : Greeter {
  int id() const override { return 1; }
};
struct Second : Greeter {
  int id() const override { return 2; }
};
using Maker = std::function<int()>;

// The registry outlives a test, so the first expectation needs the Greeter slot to be empty
// already. That is why a test has to empty the slots it filled before it ends.
TEST(ServiceRegistry, SlotsAreKeyedByInterfaceAndReplaceable) {
  EXPECT_EQ(zq::ServiceRegistry::get<Greeter>(), nullptr);
  zq::ServiceRegistry::install<Greeter>(std::make_shared<First>());
  zq::ServiceRegistry::install<Maker>(std::make_shared<Maker>([] { return 7; }));
  EXPECT_EQ(zq::ServiceRegistry::get<Greeter>()->id(), 1);
  EXPECT_EQ((*zq::ServiceRegistry::get<Maker>())(), 7);

  const auto kept = zq::ServiceRegistry::get<Greeter>();
  zq::ServiceRegistry::install<Greeter>(std::make_shared<Second>());
  EXPECT_EQ(zq::ServiceRegistry::get<Greeter>()->id(), 2);
  EXPECT_EQ(kept->id(), 1);  // a holder keeps the replaced service alive

  zq::ServiceRegistry::install<Greeter>(nullptr);
  EXPECT_EQ(zq::ServiceRegistry::get<Greeter>(), nullptr);
  // Emptying the Greeter slot must leave the Maker slot alone.
  EXPECT_NE(zq::ServiceRegistry::get<Maker>(), nullptr);
  zq::ServiceRegistry::install<Maker>(nullptr);
}

TEST(ServiceRegistry, ConcurrentInstallsAndLookupsNeverSeeAHalfWrittenSlot) {
  std::vector<std::thread> threads;
  std::atomic<int> bad{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &bad] {
      for (int i = 0; i < 2000; ++i) {
        // Threads 1 and 3 install, taking First for odd i and Second for even i, while threads 0
        // and 2 look up. A null result is accepted, since a lookup can run before the first
        // install. The shared pointer g keeps its service alive through the id() calls even if a
        // writer replaces it meanwhile.
        if (t % 2) {
          // The explicit conversion gives both arms a common type; shared pointers to First and to
          // Second do not convert to each other.
          zq::ServiceRegistry::install<Greeter>(i % 2 ? std::shared_ptr<Greeter>(std::make_shared<First>())
                                                      : std::make_shared<Second>());
        } else if (const auto g = zq::ServiceRegistry::get<Greeter>(); g && g->id() != 1 && g->id() != 2) {
          ++bad;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(bad.load(), 0);
  zq::ServiceRegistry::install<Greeter>(nullptr);
}

TEST(ServiceRegistry, FirstCallersOfGetOrInstallShareOneDefaultAndAnInstalledOneWins) {
  std::atomic<int> made{0};
  const auto make = [&made] {
    ++made;
    return std::make_shared<First>();
  };
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread assigns its own element and the vector never
  // reallocates under them.
  std::vector<std::shared_ptr<Greeter>> seen(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &seen, &make] { seen[t] = zq::ServiceRegistry::getOrInstall<Greeter>(make); });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(made.load(), 1);
  // Shared pointers compare by address, so this demands the same object, not merely an equal id.
  for (const auto& g : seen) EXPECT_EQ(g, seen[0]);
  EXPECT_EQ(zq::ServiceRegistry::get<Greeter>(), seen[0]);

  zq::ServiceRegistry::install<Greeter>(std::make_shared<Second>());
  EXPECT_EQ(zq::ServiceRegistry::getOrInstall<Greeter>(make)->id(), 2);
  EXPECT_EQ(made.load(), 1);
  zq::ServiceRegistry::install<Greeter>(nullptr);
}

// A service that records its release and, like the device identifiers, removes its
// notification observer in its destructor.
struct Recorder {
  Recorder(std::vector<int>& log, int id) : log(log), id(id) {
    token = zq::NotificationCenter::defaultCenter().addObserver("RegistryTestNote", nullptr, [](const auto&) {});
  }
  ~Recorder() {
    zq::NotificationCenter::defaultCenter().removeObserver(token);
    log.push_back(id);
  }
  // A reference: the vector must outlive the recorder, also while the registry is the one holding
  // it.
  std::vector<int>& log;
  int id;
  zq::ObserverToken token;
};
// Each N is a distinct type and so gets a slot of its own.
template <int N>
struct Slot : Recorder {
  using Recorder::Recorder;
};
// Installs another service while it is being released.
struct LateInstaller : Recorder {
  using Recorder::Recorder;
  // This body runs before ~Recorder, so log is still usable and 9 is installed before 4 is logged.
  // The registry must therefore accept an install while it is destroying a service.
  ~LateInstaller() { zq::ServiceRegistry::install<Slot<9>>(std::make_shared<Slot<9>>(log, 9)); }
};

TEST(ServiceRegistry, ReleaseAllDropsServicesInReverseInstallationOrder) {
  std::vector<int> released;
  const int observers = zq::NotificationCenter::defaultCenter().observerCount();
  zq::ServiceRegistry::install<Slot<1>>(std::make_shared<Slot<1>>(released, 1));
  zq::ServiceRegistry::getOrInstall<Slot<2>>([&] {
    // A default that asks for another service while it is made: that one is installed first.
    zq::ServiceRegistry::install<Slot<3>>(std::make_shared<Slot<3>>(released, 3));
    return std::make_shared<Slot<2>>(released, 2);
  });
  zq::ServiceRegistry::install<LateInstaller>(std::make_shared<LateInstaller>(released, 4));
  // A replacement is a new installation; the replaced one goes at once.
  zq::ServiceRegistry::install<Slot<1>>(std::make_shared<Slot<1>>(released, 5));
  EXPECT_EQ(released, (std::vector<int>{1}));

  zq::ServiceRegistry::releaseAll();
  // The 1 was logged at its replacement. The remaining installations were made in the order 3, 2,
  // 4, 5 and go in reverse. Slot 9 appears only while 4 is being released, so releaseAll has to go
  // on until nothing is left.
  EXPECT_EQ(released, (std::vector<int>{1, 5, 4, 2, 3, 9}));
  EXPECT_EQ(zq::ServiceRegistry::get<Slot<1>>(), nullptr);
  EXPECT_EQ(zq::ServiceRegistry::get<Slot<9>>(), nullptr);
  EXPECT_EQ(zq::NotificationCenter::defaultCenter().observerCount(), observers);
}

}  // namespace
