#pragma once
// A phone window whose root is a navigation controller over a plain screen, the reader's
// services with a keeper that has that controller on its list, a play manager of the
// test's own (playing, so the bar shows its now-playing button), a fake network state,
// and a test pair of view model and screen that log what the framework runs on them.
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/Device.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/ReaderWindowSupport.h"
#include "support/TestSupport.h"

namespace zq::test::reader_screen {

// What the framework ran, in order, across the test pair.
inline QStringList& journal() {
  static QStringList entries;
  return entries;
}

class TestReaderVC;

// Its remote fetches wait for the test to complete them.
class TestReaderVM : public ZQRViewModel {
 public:
  static constexpr const char* kClassName = "TestReaderVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  bool empty = true;
  std::vector<QVariant> remoteInputs;
  std::vector<ZQRCommand::Completion> pending;

  bool isDataEmpty() const override { return empty; }
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override {
    ZQRViewModel::fetchRemoteData(input, completion);
    journal() << QStringLiteral("remote");
    remoteInputs.push_back(input);
    pending.push_back(std::move(completion));
  }
  void fetchLocalData(const QVariant&, ZQRCommand::Completion completion) override {
    journal() << QStringLiteral("local");
    completion({}, QVariant());
  }
  // Completes the oldest pending fetch.
  void complete(const ZQRCommandError& error, bool emptyAfterwards) {
    ASSERT_FALSE(pending.empty());
    empty = emptyAfterwards;
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done(error, QVariant());
  }

 protected:
  void initialize() override;
};

class TestReaderVC : public ZQRViewController {
 public:
  static constexpr const char* kClassName = "TestReaderVC";
  explicit TestReaderVC(std::shared_ptr<TestReaderVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<TestReaderVM> model() const { return viewModelAs<TestReaderVM>(); }

  int reloads = 0;
  void viewDidLoad() override {
    ZQRViewController::viewDidLoad();
    journal() << QStringLiteral("viewDidLoad");
  }
  void bindViewModel() override {
    ZQRViewController::bindViewModel();
    journal() << QStringLiteral("title ") + zqrTitle();
  }
  void reloadDataAfterDataEmpty() override { ++reloads; }
};

inline void TestReaderVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<TestReaderVC, TestReaderVM>(className());
}

class ReaderScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    network = std::make_shared<FakeNetworkInfo>();
    NetworkInfo::install(network);
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    manager = std::make_unique<ZQAudioPlayManager>();
    manager->apm_state().set(1);  // playing: the now-playing button shows and turns
    setScreensPlayManager(manager.get());
    openReaderWindow(driver, window, services, stacks, root, nav);
  }
  void TearDown() override {
    closeReaderWindow(*driver, window, services, stacks);
    driver.reset();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    NetworkInfo::install(nullptr);
  }
  std::shared_ptr<TestReaderVM> makeModel(const QVariantMap& params = {{kZQRViewModelTitleKey, QStringLiteral("书城")}}) {
    return ZQRViewModel::create<TestReaderVM>(services.get(), params);
  }
  // Pushes the model's screen through the services and lets the push settle.
  TestReaderVC* pushThroughServices(const std::shared_ptr<TestReaderVM>& model) {
    services->pushViewModel(model, false);
    driver->settle();
    return dynamic_cast<TestReaderVC*>(nav->topViewController());
  }
  // The screen as a picture under the output folder.
  void save(const QString& name) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/reader-framework", name).isEmpty()) << name.toStdString();
  }

  std::shared_ptr<FakeNetworkInfo> network;
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQRViewModelServicesImpl> services;
  std::unique_ptr<ZQRBookStoreNavigationControllerStacks> stacks;
  ui::ViewController* root = nullptr;
  ui::NavigationController* nav = nullptr;
};

}  // namespace zq::test::reader_screen
