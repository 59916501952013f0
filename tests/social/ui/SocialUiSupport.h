#pragma once
// A phone-sized window with the test driver and a navigation controller, the database,
// a logged-in user and a recording login presenter, on top of the request layer's set-up
// against the local service, for the listen-collection views and screens.
#include <QUrl>
#include <functional>
#include <memory>

#include "ApiTestSupport.h"
#include "account/CheckAccountLogin.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"
#include "support/PicturesArrived.h"

namespace zq {
class ZQListenCollection;
class ZQListenerGroupTopVC;
namespace ui {
class NavigationController;
class TableView;
class ViewController;
}  // namespace ui
}  // namespace zq

namespace zq::test {

class RecordingLogin : public ZQLoginPresenter {
 public:
  int presented = 0;
  void presentLoginFrom(QObject*, std::function<void(bool)>) override { ++presented; }
};

// A recommended-announcer reply of `count` announcers from `first` on ("主播<id>",
// "简介<id>", every second one with a latest programme "节目<id>"); `followed` ids come
// followed.
QString recommendedUsersReply(qint64 first, int count, const QList<qint64>& followed = {});

// Keeps every post of one notice (default centre) while it lives.
class NoticeRecorder : public QObject {
 public:
  explicit NoticeRecorder(const QString& name);
  QList<Notification> seen;
};

class SocialUiTest : public ActionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void becomeUser(qint64 id);
  // A new window of the profile's size; the test's profile goes back at tear-down.
  void useProfile(const DeviceProfile& profile);
  // A navigation controller in the window with a plain first screen, `top` pushed on it.
  ui::NavigationController* showPushed(ui::ViewController* top);
  // Replaces the next reply of `path` with `body`.
  void answerNext(const QString& path, const QString& body) { failNext(path, contentRule(body)); }
  // The service rule that answers with `body` (for holdNext).
  static QString contentRule(const QString& body) {
    return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
  }
  // Makes the reply to an earlier request of `path` land after a newer one's: holds the next
  // reply (ended as `heldRule` says), runs `earlier` until its request reaches the service,
  // scripts `newerBody`, runs `newer` until `newerShown` holds, then lets the held reply go
  // and waits until all it may deliver has been handled. Fails where a wait does, or when
  // `newerShown` no longer holds at the end.
  ::testing::AssertionResult earlierReplyLandsLast(const QString& path, const QString& heldRule,
                                                   const std::function<void()>& earlier, const QString& newerBody,
                                                   const std::function<void()>& newer,
                                                   const std::function<bool()>& newerShown);
  // Saves the screen (or `view`) as <name>.png under the output folder's "social" once the
  // pictures asked for have come, expecting none on one of `placeholders` (savePicture).
  QString save(const QString& name, ui::View* view = nullptr, const QStringList& placeholders = kCoverPlaceholders);
  // The same under "social/groups".
  QString saveGroups(const QString& name, ui::View* view = nullptr,
                     const QStringList& placeholders = kCoverPlaceholders);
  // Scrolls a group screen's current page (its list `table`) to its very end as a finger
  // would: the screen up until the segment bar pins, then the list to its last offset,
  // again while load-more brings further rows. False when the list cannot get there.
  bool scrollGroupPageToEnd(ZQListenerGroupTopVC* group, ui::TableView* table);
  // The tip shows, then goes after its time, uncovering what lay under it.
  bool tipShown(const QString& text);
  // Some view on screen (shown, in a window, not clipped away) shows a text holding `text`.
  bool onScreen(const QString& text) const;
  // Once the pictures asked for have come, the cover placeholders still on screen are one
  // beside each of `names` (in the view that holds the name's label): the rows whose
  // picture shows by rule whatever their cover (an empty collection, the default one), and
  // no other.
  ::testing::AssertionResult placeholdersOnlyBeside(const QStringList& names);
  // An own collection stored locally with `items` live items of its own.
  static std::shared_ptr<ZQListenCollection> storeOwnFolder(qint64 folderId, const QString& name, int items,
                                                            qint64 backFolderType = 0);
  static void storeItems(qint64 folderId, int count);
  // A collected (type 2) collection stored locally.
  static std::shared_ptr<ZQListenCollection> storeCollectedFolder(qint64 folderId, const QString& name);

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  std::shared_ptr<RecordingLogin> login;
  DeviceProfile savedProfile;
};

}  // namespace zq::test
