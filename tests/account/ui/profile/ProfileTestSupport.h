#pragma once
// The profile screens on a phone window against the local service: the demo user (2001)
// active with chosen profile values, the editor pushed on its own navigation controller,
// and a resource folder of the test's own when a test replaces the city list.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "account/ui/profile/ZQCityList.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "account/ui/security/SecurityTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Animation.h"

namespace zq::test {

inline const QString kEditPath = QStringLiteral("/zzharu/userclient/ClientEditUser.action");
inline const QString kUserInfoPath = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");
inline const QString kUploadTokenPath = QStringLiteral("/zzharu/usercenter/ClientGetUploadToken.action");
inline const QString kUploadPath = QStringLiteral("/upload/store");

class ProfileTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    Config::set(QStringLiteral("upload.storeAddress"), service->baseUrl() + kUploadPath);
    fixClock();
  }
  // A fixed moment: 2026-03-15 10:00 in the device's zone (UTC+8).
  void fixClock() { driver->clock().setNow(QDateTime(QDate(2026, 3, 15), QTime(2, 0), QTimeZone::utc())); }
  // A new window of `profile`. The driver it replaces leaves the animation mode as it found
  // it when it goes, after the new one set it: instant again for this one.
  void showAt(const DeviceProfile& profile) {
    show(profile);
    ui::Animator::setMode(ui::Animator::Mode::Instant);
    fixClock();
  }
  void TearDown() override {
    if (m_resources) {
      qunsetenv("ZQ_RESOURCES");
      m_resources.reset();
      ZQCityList::reload();
    }
    SecurityTest::TearDown();
  }

  // The demo user with the profile values a test gives; the rest as the service has it.
  std::shared_ptr<ZQUser> profileUser(const std::function<void(ZQUser&)>& edit = {}) {
    auto user = signIn(2001, 2054, QStringLiteral("demo"), QStringLiteral("demo@example.com"));
    user->gender = 2;
    user->birthday = QStringLiteral("1995-05-01");
    user->areaIds = QStringLiteral("444401");
    user->desrc = QStringLiteral("爱听书的人");
    user->cover = service->baseUrl() + QStringLiteral("/files/images/cover-3.bmp");
    if (edit) edit(*user);
    ZQDBManager::shareDBManager().modifyUser(*user, 0);
    return user;
  }

  ZQPersonalInfoVC* openEditor() {
    auto* editor = push(new ZQPersonalInfoVC);
    driver->settle();
    return editor;
  }

  // The city list read from a folder of the test's own holding `content`, or no file at all.
  void useCityList(const std::optional<QByteArray>& content) {
    m_resources = std::make_unique<QTemporaryDir>();
    if (content) {
      QFile file(QDir(m_resources->path()).filePath(QStringLiteral("city_list.txt")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*content);
    }
    qputenv("ZQ_RESOURCES", m_resources->path().toUtf8());
    ZQCityList::reload();
  }

  // Requests to the user editing route and the parameters of each.
  qsizetype edits() const { return received(kEditPath).size(); }
  QVariantMap lastEdit() const { return lastParams(kEditPath); }
  // The last edit carried exactly these profile fields (the session's own parameters aside).
  ::testing::AssertionResult sentOnly(const QVariantMap& expected) const {
    const QVariantMap got = lastEdit();
    for (const char* key : {"nickName", "sex", "birthday", "areaIds", "description", "email", "cover"})
      if (got.contains(key) && !expected.contains(key))
        return ::testing::AssertionFailure() << "also sent " << key << "=" << got.value(key).toString().toStdString();
    return hasParams(got, expected);
  }
  // No new edit request arrives within a short real-time window.
  bool noEditBeyond(qsizetype count) {
    const bool more = driver->runUntil([&] { return edits() > count; }, 300);
    return !more && edits() == count;
  }

  // The nickname row's field as the screen shows it: a reply that reloads the table lays
  // its rows out again on the next layout pass, which the test may not have reached yet.
  ui::TextField* nicknameField(ZQPersonalInfoVC* editor) {
    editor->tableView()->layoutIfNeeded();
    auto* cell = qobject_cast<ZQPersonalViewCell*>(editor->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 3}));
    return cell ? cell->cellTextField() : nullptr;
  }
  QString nicknameText(ZQPersonalInfoVC* editor) {
    ui::TextField* field = nicknameField(editor);
    return field ? field->text() : QStringLiteral("<no nickname row>");
  }
  ui::TableViewCell* row(ZQPersonalInfoVC* editor, int r) {
    return driver->cellAt(editor->tableView(), ui::IndexPath{0, r});
  }

 private:
  std::unique_ptr<QTemporaryDir> m_resources;
};

}  // namespace zq::test
