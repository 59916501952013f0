// The stand-ins' interactive mode: an outcome not scripted is asked through a "【模拟】…"
// alert, and the button the developer taps decides it. Driven through the UI driver, as
// a person would at the window.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/device/FakePhotoLibrary.h"
#include "platform/device/ImagePicker.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/services/AlertStandinPrompt.h"
#include "platform/services/ServiceSetup.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// Keeps the outcome of each callback: no value means success, a string is the error text. The
// sizes of the lists show how often a callback came.
struct Delegate : FeedbackDelegate {
  std::vector<std::optional<QString>> fetches, posts;
  void fetchCompleted(const std::optional<QString>& e) override { fetches.push_back(e); }
  void postCompleted(const std::optional<QString>& e) override { posts.push_back(e); }
};

class InteractiveStandin : public ::testing::Test {
 protected:
  void TearDown() override {
    // Nothing may stay on screen for the next test.
    while (auto* alert = ui::AlertController::visibleAlert()) {
      alert->tapAction(0);
      driver.settle();
    }
    // Uninstalls the analytics service that a test may have installed, so its interactive mode
    // does not reach the next one.
    ServiceRegistry::install<Analytics>(nullptr);
  }
  QString visibleTitle() const {
    auto* alert = ui::AlertController::visibleAlert();
    // An empty string stands for no alert, which is why tests compare with "" to show that nothing
    // is being asked.
    return alert ? alert->alertTitle() : QString();
  }
  ui::UiDriver driver;
};

TEST_F(InteractiveStandin, TheTappedButtonDecidesFetchPostAndTheReplyCheck) {
  Config::set("services.analytics", "interactive");
  ServiceSetup::installFromConfig();
  // Taken after the installation, so the reference is to the interactive service and not to one
  // installed earlier.
  auto& analytics = Analytics::shared();
  Delegate delegate;
  analytics.setupFeedback("feedback-key", &delegate);

  analytics.fetch();
  // Lets the pending UI work run so that the alert is on screen before it is inspected. The same
  // step after a tap lets the answer reach the delegate.
  driver.settle();
  EXPECT_EQ(visibleTitle(), "【模拟】获取反馈对话");
  EXPECT_TRUE(delegate.fetches.empty());  // waits for the developer
  EXPECT_FALSE(driver.savePng(test::outputDir(), "standin-alert").isEmpty());  // for a person to look at
  ASSERT_TRUE(driver.tapText("失败"));
  driver.settle();
  ASSERT_EQ(delegate.fetches.size(), 1u);
  // The delegate gets an error text, not the label of the tapped button. Comparing the optional
  // with a string also fails if it holds no value.
  EXPECT_EQ(delegate.fetches[0], "模拟的失败");
  EXPECT_EQ(visibleTitle(), "");

  analytics.post({{"content", "听不了第三章"}});
  driver.settle();
  EXPECT_EQ(visibleTitle(), "【模拟】提交反馈");
  ASSERT_TRUE(driver.tapText("成功"));
  driver.settle();
  ASSERT_EQ(delegate.posts.size(), 1u);
  // Success is the absence of an error text.
  EXPECT_FALSE(delegate.posts[0].has_value());

  QVariantList replies;
  // Counted apart from the replies: a notification without user info yields an empty list, which
  // would otherwise look the same as no notification at all.
  int checks = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(kFeedbackCheckFinishedNotification, nullptr,
                                                               [&](const Notification& n) {
                                                                 ++checks;
                                                                 replies = n.userInfo ? n.userInfo->value("newReplies").toList() : QVariantList();
                                                               });
  analytics.checkNewReplies("feedback-key");
  driver.settle();
  EXPECT_EQ(visibleTitle(), "【模拟】检查客服回复");
  ASSERT_TRUE(driver.tapText("收到一条客服回复"));
  driver.settle();
  // The lambda refers to locals of this test, so it is unregistered once the answer has been
  // delivered.
  NotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_EQ(checks, 1);
  ASSERT_EQ(replies.size(), 1);
  EXPECT_EQ(replies[0].toMap().value("type"), "dev_reply");

  // The conversation now holds the post and the staff reply, oldest first.
  analytics.fetch();
  // The fetch asks again, because the earlier answers settled just their own requests. It has to
  // be answered with success before the conversation is read.
  driver.settle();
  ASSERT_TRUE(driver.tapText("成功"));
  driver.settle();
  const QVariantList conversation = analytics.conversation();
  ASSERT_EQ(conversation.size(), 2);
  EXPECT_EQ(conversation[0].toMap().value("content"), "听不了第三章");
  EXPECT_EQ(conversation[1].toMap().value("type"), "dev_reply");
  EXPECT_EQ(misuseCount(), 0);  // every text came from the resource file
}

TEST_F(InteractiveStandin, AScriptedOutcomeIsNotAskedAndALateAnswerIsDropped) {
  Delegate delegate;
  {
    // Built directly instead of through ServiceSetup, so that the closing brace destroys it while
    // its question is open. The delegate lives outside the block and can still be inspected
    // afterwards.
    FakeAnalytics analytics;
    analytics.setPrompt(std::make_shared<AlertStandinPrompt>());
    analytics.setupFeedback("k", &delegate);
    // Scripts the outcome of the next fetch, so no alert appears and the text goes straight to the
    // delegate. The post further down has no scripted outcome and is therefore asked.
    analytics.failNextFetch("scripted");
    analytics.fetch();
    driver.settle();
    EXPECT_EQ(visibleTitle(), "");
    ASSERT_EQ(delegate.fetches.size(), 1u);
    EXPECT_EQ(delegate.fetches[0], "scripted");

    analytics.post({{"content", "x"}});
    driver.settle();
    // Must hold before the block ends; without an open question, the late tap below would prove
    // nothing.
    ASSERT_EQ(visibleTitle(), "【模拟】提交反馈");
  }
  // The stand-in is gone while its question is on screen: the answer does nothing.
  ASSERT_TRUE(driver.tapText("成功"));
  driver.settle();
  EXPECT_TRUE(delegate.posts.empty());
}

// Collects the picks and counts the cancels, so a callback that came twice would show.
struct PickerDelegate : ImagePickerDelegate {
  std::vector<ImagePickerInfo> picked;
  int cancels = 0;
  void imagePickerDidFinishPicking(ImagePicker*, const ImagePickerInfo& info) override { picked.push_back(info); }
  void imagePickerDidCancel(ImagePicker*) override { ++cancels; }
};

TEST_F(InteractiveStandin, TheCameraAndTheLibraryAccessAskTheDeveloper) {
  Config::set("services.photoLibrary", "interactive");
  ServiceSetup::installFromConfig();
  // The cast proves that the configuration installed the fake library, and gives access to the
  // setters that the PhotoLibrary interface is not used for here.
  auto* library = dynamic_cast<FakePhotoLibrary*>(&PhotoLibrary::shared());
  ASSERT_NE(library, nullptr);
  library->setCameraAvailable(true);
  // The picture is marked Right instead of upright so that the check after the second picker can
  // tell whether the orientation survived picking.
  library->setImages({{"测试图片.png", ui::Image(QImage(8, 8, QImage::Format_RGB32), 1, ui::Image::Orientation::Right),
                       QUrl("assets-library://asset/asset.PNG?id=1")}});
  ui::Window window;
  auto* presenter = new ui::ViewController;
  ui::ViewController::setRootViewController(&window, presenter);
  // The picker is presented from this window's root controller, so the window has to be on screen
  // first.
  window.makeKeyAndVisible();
  PickerDelegate delegate;

  auto* picker = new ImagePicker(ImageSourceType::Camera);
  picker->setDelegate(&delegate);
  presenter->presentViewController(picker, true);
  driver.settle();
  EXPECT_EQ(visibleTitle(), "【模拟】拍照");
  EXPECT_FALSE(driver.savePng(test::outputDir(), "image-picker-prompt").isEmpty());  // for a person to look at
  ASSERT_TRUE(driver.tapText("取消拍照"));
  driver.settle();
  EXPECT_EQ(delegate.cancels, 1);
  // The delegate records the cancel without closing anything, so the test dismisses the picker
  // itself before presenting another from the same controller.
  presenter->dismissViewController(false);
  driver.settle();

  // A second picker reports to the same delegate, which now gets a picture where the first round
  // gave a cancel.
  picker = new ImagePicker(ImageSourceType::Camera);
  picker->setDelegate(&delegate);
  presenter->presentViewController(picker, true);
  driver.settle();
  ASSERT_TRUE(driver.tapText("使用第一张测试图片"));
  driver.settle();
  ASSERT_EQ(delegate.picked.size(), 1u);
  EXPECT_EQ(delegate.picked[0].originalImage.orientation(), ui::Image::Orientation::Right);

  QStringList outcomes;
  // Both callbacks write to one list, so a single entry shows that the refusal reached the error
  // callback and that no asset was delivered as well. Access is refused here, so the empty URL
  // does not matter.
  library->assetForUrl(QUrl(), [&](const LibraryAsset&) { outcomes << "asset"; },
                       [&](const QString& e) { outcomes << e; });
  driver.settle();
  EXPECT_EQ(visibleTitle(), "【模拟】读取相册");
  ASSERT_TRUE(driver.tapText("拒绝访问"));
  driver.settle();
  EXPECT_EQ(outcomes, QStringList{"模拟的相册访问被拒绝"});
  EXPECT_EQ(misuseCount(), 0);  // every text came from the resource file
  // Detaches the presenter before the local window goes out of scope.
  ui::ViewController::setRootViewController(&window, nullptr);
  // The fixture's TearDown resets just the analytics service, so the photo library has to be
  // uninstalled here.
  PhotoLibrary::install(nullptr);
}

TEST(StandinPromptTexts, AMissingTextFallsBackToItsIdAndIsReported) {
  const auto known = StandinPrompt::question("analytics.checkReplies", {"none", "failure"});
  EXPECT_EQ(known.title, "【模拟】检查客服回复");
  EXPECT_EQ(known.choices, (QStringList{"没有新回复", "检查失败"}));
  // The baseline for the count at the end: texts that are found report nothing.
  EXPECT_EQ(misuseCount(), 0);

  const auto unknown = StandinPrompt::question("store.purchase", {"success", "cancel"});
  // The prefix is kept even when the text falls back to the id, so the alert is still recognisable
  // as simulated.
  EXPECT_EQ(unknown.title, "【模拟】store.purchase");
  EXPECT_EQ(unknown.choices, (QStringList{"success", "cancel"}));
  EXPECT_EQ(StandinPrompt::text("no.such.text"), "no.such.text");
  // One report per failed lookup: the title, its two choices and the direct text() call make 1 + 2
  // + 1 = 4.
  EXPECT_EQ(misuseCount(), 4);
}

}  // namespace
