#pragma once
// The collection screens' set-up (window, test driver, database, user, recording login
// presenter, the local service) with what the mine tab's tests add: users of a role,
// history rows, finished downloads and own collections with updates.
#include <memory>

#include "SocialUiSupport.h"

namespace zq {
class ZQListenCollection;
}

namespace zq::test {

class MineUiTest : public SocialUiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a user with these counts the active one (an announcer when `announcer`).
  static void becomeMineUser(qint64 id, bool announcer = false, quint64 bbCount = 0);
  static void becomeAnonymous();
  // `root` as the first screen of a navigation controller in the window.
  ui::NavigationController* showRoot(ui::ViewController* root);
  QString saveMine(const QString& name) { return saveAs(QStringLiteral("mine"), name); }

  // A history row; `updateTime` in seconds since 1970.
  static void storeHistory(qint64 entityId, qint64 type, double updateTime, qint64 audioId = 0, qint64 index = 1,
                           double progress = 0, qint64 updateState = 0, qint64 recordState = 1,
                           const QString& title = QString());
  // A finished download of one chapter or audio.
  static void storeDownload(qint64 entityId, qint64 type, qint64 audioId);
  static void setUpdateCount(qint64 folderId, qint64 count);

 private:
  QString saveAs(const QString& folder, const QString& name);
};

}  // namespace zq::test
